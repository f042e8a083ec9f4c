// Number, money, date and time texts of the system, and the conversions of typed text.
//
// Every format and conversion reads one settings object with Brazilian defaults; the desktop's
// locale (LANG, LC_*) never changes it. The free functions keep the names the business code
// is written with (FormatFloat, StrToDate, ...).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <stdexcept>

struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QString currencyString = QStringLiteral("R$");
    int currencyDecimals = 2;
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QStringList shortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
    QStringList longMonthNames = {"janeiro",  "fevereiro", "março",    "abril",
                                  "maio",     "junho",     "julho",    "agosto",
                                  "setembro", "outubro",   "novembro", "dezembro"};
    // Sunday first.
    QStringList shortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    QStringList longDayNames = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                "quinta-feira", "sexta-feira",   "sábado"};
    // A year typed with one or two digits falls within this many years before today's year and
    // the rest of the century after it.
    int twoDigitYearCenturyWindow = 50;
};

// The one settings object every function below reads.
FormatSettings& formatSettings();

// Raised when typed text is not a number, date or time; what() is the message for the user.
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// --- numbers to text ---------------------------------------------------------------------

// Picture semantics: '0' digit always shown, '#' digit shown when significant, '.' position of
// the decimal separator, ',' anywhere turns thousands separators on, '...' or "..." literal text,
// any other character literal; up to three sections "positive;negative;zero". Values are
// rounded half away from zero. An empty picture gives FloatToStr.
QString FormatFloat(const QString& picture, double value);

enum TFloatFormat { ffGeneral, ffFixed, ffNumber, ffCurrency };

// ffGeneral: shortest text of at most `precision` significant digits (digits ignored);
// ffFixed: `digits` decimals; ffNumber: the same with thousands separators;
// ffCurrency: as ffNumber with the currency sign, "R$ 1.234,50" / "-R$ 1.234,50".
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Shortest text of the value with up to 15 significant digits: "1,5", "0", "-3", "1E20".
QString FloatToStr(double value);
// A money value in plain form, at most four decimals: "1234,5".
QString CurrToStr(double value);
QString IntToStr(qint64 value);

// --- dates and times to text ---------------------------------------------------------------

// Specifiers (any letter case): d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right
// after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, '/' and ':' (the separators),
// '...' or "..." literal text. An invalid date or date-time gives an empty text.
QString FormatDateTime(const QString& picture, const QDateTime& value);
QString FormatDateTime(const QString& picture, const QDate& value);
QString FormatDateTime(const QString& picture, const QTime& value);

QString DateToStr(const QDate& value);          // "05/03/2024"
QString TimeToStr(const QTime& value);          // "09:05:03"
QString DateTimeToStr(const QDateTime& value);  // time left out at midnight
// A value as the system shows it: dates, times and numbers in the forms above,
// anything else as its own text.
QString VariantToStr(const QVariant& value);

// --- typed text to values (ConversionError on bad input) -----------------------------------

// Decimal digits with an optional sign, or hexadecimal after "$" or "0x"; blanks before it.
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int defaultValue);
// Digits with the decimal separator (no thousands separators), an optional sign and exponent.
double StrToFloat(const QString& text);
double StrToFloatDef(const QString& text, double defaultValue);
// A number as a person types it in a box: digits, an optional sign, thousands
// separators where the system itself prints them ("3.500,00", "1.234.567") and
// at most one decimal separator (none for TypedStrToInt). Anything else ("2e3",
// "$1F", "1.23,4", a second comma) raises ConversionError.
int TypedStrToInt(const QString& text);
double TypedStrToFloat(const QString& text);

// The largest magnitude a stored number keeps to the cent. The system's numbers
// are double-precision columns, exact to fifteen significant digits: a value of
// up to thirteen integer digits keeps its two decimals, and sums of such values
// stay exact to the cent. A larger typed or computed value is refused before it
// is stored.
inline constexpr double kLargestStoredNumber = 9'999'999'999'999.99;
// True when `value` is finite and within kLargestStoredNumber either way.
bool isStorableNumber(double value);
// The refusals of a number box, naming the box as the person reads it: a text
// that is no number as people type them, and a value beyond what is stored.
QString typedNumberRefusal(const QString& typed, const QString& boxName);
QString largeNumberRefusal(const QString& boxName);
// Day/month/year in the order of the short date format; without a year, the current year;
// a one- or two-digit year inside the century window.
QDate StrToDate(const QString& text);
// Hour, or hour:minute, or hour:minute:second.
QTime StrToTime(const QString& text);
// A date, optionally followed by blanks and a time.
QDateTime StrToDateTime(const QString& text);

// --- calendar months -------------------------------------------------------------------------

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
QDate FirstDayOfMonth(int year, int month);
QDate LastDayOfMonth(int year, int month);  // 29/02 in a leap year
