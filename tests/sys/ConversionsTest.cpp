/*
 * Checks how typed text is converted: integers, floats with the decimal comma, numbers grouped by
 * thousands, dates, times, and the message a refused text carries. Each table pairs an input with
 * its expected value, or expects ConversionError. The ...Def variants must return the default they
 * are given for the same refused inputs. Date reading runs under a fixed clock, so a missing or
 * two-digit year always resolves the same way.
 */
#include <gtest/gtest.h>

#include "tests/sys/QtPrinters.h"

#include <limits>

#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"

namespace {

// The message the user reads when the text does not convert.
template <typename Conversion>
QString conversionMessage(Conversion convert) {
    // Returns the ConversionError's message, or "<converted>" when nothing is thrown. An accepted
    // text then shows up as a mismatched message instead of passing unnoticed.
    try {
        convert();
    } catch (const ConversionError& error) {
        return error.message();
    }
    return QStringLiteral("<converted>");
}

TEST(StrToInt, ReadsTypedIntegers) {
    // The cases cover surrounding blanks, both signs, and leading zeros read as decimal ("012" is
    // 12, not octal). They also cover hexadecimal written with "$" or "0x", and both ends of the
    // 32-bit int range.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  42 ", 42},
        {"-7", -7},
        {"+7", 7},
        {"0", 0},
        {"012", 12},
        {"$FF", 255},
        {"0x1A", 26},
        {"$00FFFFFF", 16777215},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StrToInt(QString::fromUtf8(text)), expected) << text;
}

TEST(StrToInt, RefusesAnythingElse) {
    // "2147483648" is one past int's maximum and must be refused rather than wrapped. Non-ASCII
    // digits are refused as well. Every text is checked both in the throwing form and in the form
    // that defaults to -1.
    for (const char* text :
         {"", " ", "12a", "1.5", "1,5", "2147483648", "0-5", "--1", "$", "12 3", "١٢"}) {
        EXPECT_THROW(StrToInt(QString::fromUtf8(text)), ConversionError) << text;
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(text), -1), -1) << text;
    }
    // The message quotes the text exactly as given, empty included, followed by a phrase naming
    // the expected kind of value.
    EXPECT_EQ(conversionMessage([] { StrToInt(""); }), "'' não é um valor inteiro válido");
    EXPECT_EQ(conversionMessage([] { StrToInt("0-5"); }), "'0-5' não é um valor inteiro válido");
}

TEST(StrToFloat, ReadsTheDecimalComma) {
    // Only the comma separates decimals. A missing integer part (",5") or a missing fraction
    // ("5,") is accepted, and so is an exponent with either case of E.
    const std::pair<const char*, double> cases[] = {
        {"12,5", 12.5},    {"-3", -3}, {",5", 0.5}, {"5,", 5},       {"1E3", 1000},
        {"1,5e-2", 0.015}, {" 7 ", 7}, {"0", 0},    {"+0,25", 0.25}, {"00012,50", 12.5},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(text)), expected) << text;
    EXPECT_DOUBLE_EQ(StrToFloatDef("1,5", 0), 1.5);
}

TEST(StrToFloat, RefusesOtherSeparatorsAndJunk) {
    // Any dot is refused, so "12.5" and "1.234,5" both fail. "1e400" overflows a double and is
    // refused instead of becoming infinity, and the words "NaN" and "inf" are not read.
    for (const char* text :
         {"12,3,4", "", "1.234,5", "12.5", "abc", "1E", "1e400", "-", ",", "NaN", "inf", "1 000"}) {
        EXPECT_THROW(StrToFloat(QString::fromUtf8(text)), ConversionError) << text;
        EXPECT_EQ(StrToFloatDef(QString::fromUtf8(text), -1), -1) << text;
    }
    EXPECT_EQ(conversionMessage([] { StrToFloat("12,3,4"); }),
              "'12,3,4' não é um valor de ponto flutuante válido");
}

// What a person types in a number box: the system's own printed form, with
// thousands separators, is read back; separators out of their places are not.
TEST(TypedNumbers, ReadThousandsSeparatorsWhereTheSystemPrintsThem) {
    // Dots are accepted only between groups of exactly three digits, counted leftward from the
    // comma or from the end, as in "1.234.567,89". The joined literals give "03.500,00" and
    // "0350.000": a zero in front of a grouped number is still read.
    const std::pair<const char*, double> read[] = {
        {"3.500,00", 3500},
        {"1.234.567,89", 1234567.89},
        {"-2.000", -2000},
        {" 12.345 ", 12345},
        {"0"
         "3.500,00",
         3500},
        {"0"
         "350.000",
         350000},
        {"12,5", 12.5},
        {"7", 7},
        {"+1.000,5", 1000.5},
    };
    for (const auto& [text, expected] : read)
        EXPECT_DOUBLE_EQ(TypedStrToFloat(QString::fromUtf8(text)), expected) << text;
    EXPECT_EQ(TypedStrToInt("1.500"), 1500);
    EXPECT_EQ(TypedStrToInt("12"), 12);
    // Refused here: dot groups of the wrong length ("3.5000", "1.000.00"), a leading or doubled
    // dot, any exponent, hexadecimal forms, and blanks inside the sign.
    for (const char* text :
         {"12.5", "1.23,4", "3.5000", ".500", "1..000", "1.000.00", "abc", "", "2e3", "1E3",
          "1e308", "2,5e1", "1,2,3", "$1F", "0x10", "- 5", "+-5", "1 000"})
        EXPECT_THROW(TypedStrToFloat(QString::fromUtf8(text)), ConversionError) << text;
    // The integer reader refuses any comma or exponent, hexadecimal, out-of-range values such as
    // "99999999999", and a four-digit dot group.
    for (const char* text : {"1.5", "1,5", "2e3", "$10", "0x10", "99999999999", "1.0000"})
        EXPECT_THROW(TypedStrToInt(QString::fromUtf8(text)), ConversionError) << text;
    // The grouped form still reaches int's minimum without overflow.
    EXPECT_EQ(TypedStrToInt("-2.147.483.648"), -2147483648);
    EXPECT_EQ(conversionMessage([] { TypedStrToFloat("3.50,00"); }),
              "'3.50,00' não é um valor de ponto flutuante válido");
}

TEST(StrToFloat, ReadsBackWhatAPictureWithoutUnitsDigitWrote) {
    const std::pair<double, double> cases[] = {
        {0, 0}, {0.001, 0}, {0.5, 0.5}, {12.345, 12.35}, {-0.5, -0.5}, {1234.5, 1234.5},
    };
    // "####.00" writes no units digit, so values below one come out as ",50" or ",00". These are
    // read back directly, because a missing integer part is accepted: 0.001 becomes ",00" and then
    // 0, and 12.345 becomes "12,35".
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(StrToFloat(FormatFloat("####.00", value)), expected) << value;
    EXPECT_DOUBLE_EQ(StrToFloat("0" + QString()), 0);  // an empty box counts as 0
    // Putting "0" in front of a text keeps it readable: ",5" becomes "0,5".
    EXPECT_DOUBLE_EQ(StrToFloat("0" + QString(",5")), 0.5);
}

TEST(StrToDate, ReadsDayMonthYear) {
    // Today is pinned at 15 June 2025. That fixes the year used when only day and month are typed,
    // and the window for two-digit years: from 2025, "75" goes to 1975 and "74" to 2074.
    const FixedClock clock(QDate(2025, 6, 15));
    const std::pair<const char*, QDate> cases[] = {
        {"05/03/2024", QDate(2024, 3, 5)},
        {"5/3/2024", QDate(2024, 3, 5)},
        {" 29/02/2024 ", QDate(2024, 2, 29)},
        {"31/12/2500", QDate(2500, 12, 31)},
        {"01/01/1900", QDate(1900, 1, 1)},
        {"05/03", QDate(2025, 3, 5)},  // this year
        {"01/02/24", QDate(2024, 2, 1)},
        {"01/02/75", QDate(1975, 2, 1)},  // the window starts 50 years back
        {"01/02/74", QDate(2074, 2, 1)},
        {"01/02/0024", QDate(24, 2, 1)},  // four digits typed: that very year
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StrToDate(QString::fromUtf8(text)), expected) << text;
}

TEST(StrToDate, RefusesDatesThatDoNotExist) {
    // The refusals cover impossible days (31 February, and 29 February in a non-leap year), a
    // blank masked date, a day or month that is zero or out of range, another separator, trailing
    // junk, too many parts, and a missing year.
    for (const char* text :
         {"31/02/2024", "29/02/2023", "  /  /    ", "", "32/01/2024", "01/13/2024", "00/01/2024",
          "01-02-2024", "01/02/2024x", "1/2/3/4", "01/02/", "2024"}) {
        EXPECT_THROW(StrToDate(QString::fromUtf8(text)), ConversionError) << text;
    }
    EXPECT_EQ(conversionMessage([] { StrToDate("31/02/2024"); }),
              "'31/02/2024' não é uma data válida");
}

TEST(StrToTime, ReadsHoursMinutesAndSeconds) {
    // An hour alone means that hour on the minute. Out-of-range fields, a dangling colon and
    // blanks are refused.
    EXPECT_EQ(StrToTime("14:30"), QTime(14, 30));
    EXPECT_EQ(StrToTime("14:30:15"), QTime(14, 30, 15));
    EXPECT_EQ(StrToTime("9:05"), QTime(9, 5));
    EXPECT_EQ(StrToTime("14"), QTime(14, 0));
    for (const char* text : {"25:00", "12:60", "", "12:", "ab", "12:30:60", " :  "})
        EXPECT_THROW(StrToTime(QString::fromUtf8(text)), ConversionError) << text;
    EXPECT_EQ(conversionMessage([] { StrToTime("25:00"); }), "'25:00' não é uma hora válida");
}

TEST(StrToDateTime, ReadsADateWithAnOptionalTime) {
    // A date with no time gives midnight. An invalid date or time anywhere in the text refuses the
    // whole value.
    EXPECT_EQ(StrToDateTime("05/03/2024 14:30"), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    EXPECT_EQ(StrToDateTime("05/03/2024"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    for (const char* text : {"05/03/2024 25:00", "05/03/2024x", "31/04/2024 10:00", ""})
        EXPECT_THROW(StrToDateTime(QString::fromUtf8(text)), ConversionError) << text;
    EXPECT_EQ(conversionMessage([] { StrToDateTime("x"); }), "'x' não é uma data e hora válida");
}

TEST(Months, RunFromTheFirstToTheLastCalendarDay) {
    // Leap years follow the Gregorian rule: 2000 is divisible by 400 and is leap, while 1900 and
    // 2100 are divisible by 100 only and are not.
    EXPECT_EQ(LastDayOfMonth(2024, 2), QDate(2024, 2, 29));
    EXPECT_EQ(LastDayOfMonth(2023, 2), QDate(2023, 2, 28));
    EXPECT_EQ(LastDayOfMonth(2000, 2), QDate(2000, 2, 29));
    EXPECT_EQ(LastDayOfMonth(1900, 2), QDate(1900, 2, 28));
    EXPECT_EQ(LastDayOfMonth(2024, 4), QDate(2024, 4, 30));
    EXPECT_EQ(LastDayOfMonth(2024, 12), QDate(2024, 12, 31));
    EXPECT_EQ(FirstDayOfMonth(2024, 2), QDate(2024, 2, 1));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2100));
}

}  // namespace
