/*
 * Checks FormatDateTime's picture letters and the short date and time forms against one fixed
 * moment, with Portuguese day and month names. Letters in a picture are specifiers, and quoted
 * text is copied as it stands. Separators come from formatSettings(). Tests that change the
 * settings copy them first and assign the copy back at the end.
 */
#include <gtest/gtest.h>

#include "tests/sys/QtPrinters.h"

#include "platform/sys/FormatSettings.h"

namespace {

struct DatePictureCase {
    const char* picture;
    const char* expected;
};

// Tuesday, 5 March 2024, 09:07:03.045
const QDateTime kMoment(QDate(2024, 3, 5), QTime(9, 7, 3, 45));

TEST(FormatDateTime, WritesEachSpecifier) {
    // "mm" means month, except right after an hour, where it means minutes. "ddddd" and "dddddd"
    // are the short and long date forms, "t" and "tt" the short and long times, and "c" is date
    // and time. The 45 ms are written as "045" under "zzz".
    const DatePictureCase cases[] = {
        {"DD/MM/YYYY", "05/03/2024"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"mm/yyyy", "03/2024"},
        {"hh:nn:ss", "09:07:03"},
        {"hh:nn", "09:07"},
        {"h:n:s", "9:7:3"},
        {"hh:mm", "09:07"},  // minutes right after an hour
        {"hh:nn:ss.zzz", "09:07:03.045"},
        {"dddd", "terça-feira"},
        {"ddd", "ter"},
        {"mmmm", "março"},
        {"mmm", "mar"},
        {"ddddd", "05/03/2024"},
        {"dddddd", "terça-feira, 5 de março de 2024"},
        {"t", "09:07"},
        {"tt", "09:07:03"},
        {"c", "05/03/2024 09:07:03"},
        {"'Data: 'dd/mm/yyyy", "Data: 05/03/2024"},
        {"\"dia\" d", "dia 5"},
        {"dd 'de' mmmm", "05 de março"},
    };
    for (const DatePictureCase& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.picture), kMoment),
                  QString::fromUtf8(c.expected))
            << c.picture;
}

// 3 March 2024 is a Sunday, so both ends of the week's names are checked.
TEST(FormatDateTime, DayNamesRunFromSundayToSaturday) {
    EXPECT_EQ(FormatDateTime("dddd", QDate(2024, 3, 3)), "domingo");
    EXPECT_EQ(FormatDateTime("dddd", QDate(2024, 3, 4)), "segunda-feira");
    EXPECT_EQ(FormatDateTime("dddd", QDate(2024, 3, 9)), "sábado");
    EXPECT_EQ(FormatDateTime("mmmm", QDate(2024, 12, 1)), "dezembro");
}

TEST(FormatDateTime, DateAndTimeOverloadsAndInvalidValues) {
    // A QDate alone is formatted as midnight. Any invalid value gives an empty string.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", QDate(2024, 2, 29)), "29/02/2024 00:00");
    EXPECT_EQ(FormatDateTime("hh:nn", QTime(23, 59, 59)), "23:59");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", QDate()), "");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", QDateTime()), "");
    EXPECT_EQ(FormatDateTime("hh:nn", QTime()), "");
}

TEST(FormatDateTime, SeparatorsComeFromTheSettings) {
    const FormatSettings saved = formatSettings();
    formatSettings().dateSeparator = u'-';
    formatSettings().timeSeparator = u'.';
    // An unquoted "/" or ":" in a picture stands for the settings' separator, while a quoted "/"
    // is written literally.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", kMoment), "05-03-2024 09.07");
    EXPECT_EQ(FormatDateTime("dd'/'mm", kMoment), "05/03");
    formatSettings() = saved;
}

TEST(DateToStr, ShortFormsOfTheSettings) {
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(TimeToStr(QTime(9, 5, 3)), "09:05:03");
    EXPECT_EQ(DateTimeToStr(kMoment), "05/03/2024 09:07:03");
    // A midnight time is left out of DateTimeToStr's text.
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "05/03/2024");
    EXPECT_EQ(DateToStr(QDate()), "");
}

}  // namespace
