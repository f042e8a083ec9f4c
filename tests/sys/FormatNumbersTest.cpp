/*
 * Checks FormatFloat's pictures and the FloatToStr, FloatToStrF and CurrToStr forms, which write
 * comma decimals, dot thousands and "R$" under the default settings. Parameterised suites feed
 * PictureCase rows to one test body. Tests that change formatSettings() or Qt's default locale
 * save them first and put them back at the end.
 */
#include <gtest/gtest.h>

#include "tests/sys/QtPrinters.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "platform/sys/FormatSettings.h"

namespace {

struct PictureCase {
    const char* picture;
    double value;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup in the same namespace. A failing row
// is then named by its picture and value instead of a raw byte dump.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << '"' << c.picture << "\" with " << c.value;
}

class FormatFloatTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FormatFloatTest, WritesThePicture) {
    const PictureCase& c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.picture), c.value), QString::fromUtf8(c.expected));
}

// In a picture, "," asks for thousands grouping and "." marks the decimal place, while the
// characters written come from the settings. "#" is an optional digit and "0" a required one.
// Rounding is half away from zero on the decimal value, so 2.675 gives 2,68. A value that rounds
// to zero loses its sign (-0.004 gives "R$,00"). The minus sign goes before a literal prefix.
INSTANTIATE_TEST_SUITE_P(
    MoneyPictures, FormatFloatTest,
    ::testing::Values(
        // No units digit: a zero or a value below one has nothing before the comma.
        PictureCase{"R$###,###,###.00", 0, "R$,00"}, PictureCase{"R$###,###,###.00", 0.5, "R$,50"},
        PictureCase{"R$###,###,###.00", 1234.5, "R$1.234,50"},
        PictureCase{"R$###,###,###.00", 1234567.891, "R$1.234.567,89"},
        PictureCase{"R$###,###,###.00", -1234.5, "-R$1.234,50"},
        PictureCase{"R$###,###,###.00", 1e12, "R$1.000.000.000.000,00"},
        PictureCase{"R$###,###,###.00", 999.995, "R$1.000,00"},
        // Half away from zero, on the decimal value the user typed.
        PictureCase{"R$###,###,###.00", 2.675, "R$2,68"},
        PictureCase{"R$###,###,###.00", 1.005, "R$1,01"},
        PictureCase{"R$###,###,###.00", -2.675, "-R$2,68"},
        PictureCase{"R$###,###,###.00", 0.004, "R$,00"},
        PictureCase{"R$###,###,###.00", -0.004, "R$,00"},
        PictureCase{"R$###,###,##0.00", 0, "R$0,00"},
        PictureCase{"R$###,###,##0.00", 0.5, "R$0,50"},
        PictureCase{"R$###,###,##0.00", 123456.7, "R$123.456,70"},
        PictureCase{"R$###,###,###,###.00", 1234567890.12, "R$1.234.567.890,12"},
        PictureCase{"R$###,###,###,###.00", 0, "R$,00"},
        PictureCase{"R$###,###,###,##0.00", 0, "R$0,00"},
        PictureCase{"R$###,###,###,##0.00", -5, "-R$5,00"}));

// With only "#" digits, zero prints nothing at all. 0.0005 with three optional decimals rounds up
// to ",001". Required "0" digits pad but never cut: "00" with 5 gives "05", and with 123 gives
// "123". A trailing "%" is copied without scaling, so 12.5 gives "12,50%".
INSTANTIATE_TEST_SUITE_P(
    QuantityAndPlainPictures, FormatFloatTest,
    ::testing::Values(
        PictureCase{"###,###,###.###", 1234.5, "1.234,5"},
        PictureCase{"###,###,###.###", 1000, "1.000"}, PictureCase{"###,###,###.###", 0.25, ",25"},
        PictureCase{"###,###,###.###", 0.0005, ",001"}, PictureCase{"###,###,###.###", 0, ""},
        PictureCase{"###,###,###.###", -2.5, "-2,5"},
        PictureCase{"###,##0.###", 1234.5678, "1.234,568"}, PictureCase{"###,##0.###", 0, "0"},
        PictureCase{"0.00", 3.14159, "3,14"}, PictureCase{"0.00", 0, "0,00"},
        PictureCase{"0.00", -0.5, "-0,50"}, PictureCase{"#,##0.00", 1234567.891, "1.234.567,89"},
        PictureCase{"#,##0.00", 0, "0,00"}, PictureCase{"########0.00", 12.345, "12,35"},
        PictureCase{"########0.00", 1234567.5, "1234567,50"},
        PictureCase{"#######.00", 100.001, "100,00"}, PictureCase{"####.00", 2.5, "2,50"},
        PictureCase{"##.00", 10, "10,00"}, PictureCase{"##.00", 0, ",00"},
        PictureCase{"#0.00%", 12.5, "12,50%"}, PictureCase{"00", 5, "05"},
        PictureCase{"00", 123, "123"}, PictureCase{"0000000", 42, "0000042"},
        PictureCase{"00000", 123456, "123456"}, PictureCase{"0", 1e20, "100000000000000000000"},
        PictureCase{"0", -0.4, "0"}, PictureCase{"#", 0.4, ""}, PictureCase{"#", 0.5, "1"}));

// Sections are split at ";" outside quotes. The second section is used for negatives and adds no
// sign of its own. An empty second section falls back to the first with a minus. The third section
// applies to values that round to zero. An empty picture gives the general form.
INSTANTIATE_TEST_SUITE_P(
    SectionsAndLiterals, FormatFloatTest,
    ::testing::Values(PictureCase{"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
                      PictureCase{"#,##0.00;(#,##0.00)", 1234.5, "1.234,50"},
                      PictureCase{"#,##0.00;;Zero", 0, "Zero"},
                      PictureCase{"#,##0.00;;Zero", 0.001, "Zero"},
                      PictureCase{"#,##0.00;;Zero", -3, "-3,00"},
                      PictureCase{"'Total: '0.00", 5, "Total: 5,00"},
                      PictureCase{"\"R$ \"#,##0.00", 1234, "R$ 1.234,00"},
                      PictureCase{"'a;b' 0", 7, "a;b 7"}, PictureCase{"", 1.5, "1,5"}));

TEST(FormatFloat, SpecialValues) {
    // NaN and the infinities skip the picture and come out as fixed words.
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

struct GeneralCase {
    double value;
    const char* expected;
};

TEST(FloatToStr, ShortestTextWithDecimalComma) {
    // The general form gives the shortest text, with at most 15 significant digits. 0.1+0.2 prints
    // "0,3", and 123456789012345678 becomes "1,23456789012346E17". Very large and very small
    // magnitudes switch to exponent form, with an uppercase E and no plus sign.
    const GeneralCase cases[] = {
        {1.5, "1,5"},
        {0, "0"},
        {-3, "-3"},
        {100, "100"},
        {0.1 + 0.2, "0,3"},
        {1.86, "1,86"},
        {1234567.125, "1234567,125"},
        {0.0001, "0,0001"},
        {1e20, "1E20"},
        {1.5e-7, "1,5E-7"},
        {-2.5e-9, "-2,5E-9"},
        {123456789012345678.0, "1,23456789012346E17"},
    };
    for (const GeneralCase& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST(FloatToStrF, FixedNumberAndCurrencyForms) {
    // ffFixed writes no grouping, and ffNumber groups thousands. ffCurrency adds the currency
    // string and a space, with the sign in front of both.
    EXPECT_EQ(FloatToStrF(1234.567, ffFixed, 15, 2), "1234,57");
    EXPECT_EQ(FloatToStrF(1234.567, ffNumber, 15, 2), "1.234,57");
    EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2), "R$ 1.234,50");
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-R$ 1.234,50");
    EXPECT_EQ(FloatToStrF(0, ffCurrency, 15, 2), "R$ 0,00");
    // -0.001 rounded to two places is zero and drops its sign.
    EXPECT_EQ(FloatToStrF(-0.001, ffFixed, 15, 2), "0,00");
    EXPECT_EQ(FloatToStrF(7, ffFixed, 15, 0), "7");
    // With ffGeneral, precision 4 keeps four significant digits.
    EXPECT_EQ(FloatToStrF(2.0 / 3.0, ffGeneral, 4, 0), "0,6667");
}

TEST(CurrToStr, PlainMoneyTextWithFourDecimalsAtMost) {
    // CurrToStr rounds to four decimals and drops trailing zeros: 0.12345 gives "0,1235".
    EXPECT_EQ(CurrToStr(1234.5), "1234,5");
    EXPECT_EQ(CurrToStr(0.12345), "0,1235");
    EXPECT_EQ(CurrToStr(-10), "-10");
    EXPECT_EQ(IntToStr(-42), "-42");
}

TEST(FormatSettings, EveryNumberTextReadsTheOneSettingsObject) {
    // Changing the one settings object switches output and reading together. The saved copy brings
    // the defaults back for later tests.
    const FormatSettings saved = formatSettings();
    formatSettings().decimalSeparator = u'.';
    formatSettings().thousandSeparator = u',';
    formatSettings().currencyString = "US$";
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1,234.50");
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2), "US$ 1,234.50");
    EXPECT_DOUBLE_EQ(StrToFloat("2.5"), 2.5);
    formatSettings() = saved;
}

TEST(FormatSettings, TheDesktopLocaleChangesNothing) {
    const QLocale saved;
    // Qt's default locale is set to US English, yet output and reading still follow
    // formatSettings(), not QLocale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatFloat("R$###,###,###.00", 1234.5), "R$1.234,50");
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    QLocale::setDefault(saved);
}

}  // namespace
