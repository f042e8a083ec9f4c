// The settings object, typed text to numbers, dates and times, and calendar months.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"

// A function-local static, so every conversion in the process reads and changes the same settings,
// built on first use.
FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

ConversionError::ConversionError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Gives 0 to 15 for a hexadecimal digit of either case, e.g. 'b' gives 11, and -1 for anything
// else, which ends takeHexDigits.
int hexDigitValue(QChar c) {
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    const char16_t lower = c.toLower().unicode();
    return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
}

// Reads typed text from left to right.
class TextScanner {
  public:
    // Holds a reference to the text, so the text must outlive the scanner; each take method
    // advances the position only when it matches.
    explicit TextScanner(const QString& text) : m_text(text) {}

    bool atEnd() const { return m_position >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_position]; }

    void skipBlanks() {
        while (!atEnd() && peek().isSpace()) ++m_position;
    }

    bool take(QChar c) {
        if (atEnd() || peek() != c)
            return false;
        ++m_position;
        return true;
    }

    // Compares the next text.size() characters ignoring case; near the end mid yields fewer
    // characters, so the comparison fails and the position stays.
    bool takeCaseInsensitive(const QString& text) {
        if (m_text.mid(m_position, text.size()).compare(text, Qt::CaseInsensitive) != 0)
            return false;
        m_position += text.size();
        return true;
    }

    // The ASCII digits at the current position ("" when there are none).
    QString takeDigits() {
        const qsizetype start = m_position;
        while (!atEnd() && isAsciiDigit(peek())) ++m_position;
        return m_text.mid(start, m_position - start);
    }

    QString takeHexDigits() {
        const qsizetype start = m_position;
        while (!atEnd() && hexDigitValue(peek()) >= 0) ++m_position;
        return m_text.mid(start, m_position - start);
    }

    bool endsWithBlanksOnly() {
        skipBlanks();
        return atEnd();
    }

  private:
    const QString& m_text;
    qsizetype m_position = 0;
};

// A field of a date or time: digits with blanks around them.
std::optional<int> takeField(TextScanner& scanner) {
    scanner.skipBlanks();
    const QString digits = scanner.takeDigits();
    // At most four digits, so toInt cannot overflow; "12345" as a field is refused.
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    return digits.toInt();
}

// ---- integers ---------------------------------------------------------------------------

std::optional<qint64> hexValue(const QString& digits) {
    // At most eight digits keep the value within 32 bits; the signed reinterpretation makes
    // "$80000000" -2147483648.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    const quint32 value = digits.toUInt(nullptr, 16);
    return qint64(qint32(value));  // "$FFFFFFFF" is -1, as a 32-bit pattern
}

std::optional<qint64> decimalValue(const QString& digits) {
    // Ten digits always fit qint64; values such as "9999999999" pass here and scanInteger refuses
    // them by range.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    return digits.toLongLong();
}

std::optional<int> scanInteger(const QString& text) {
    TextScanner scanner(text);
    scanner.skipBlanks();
    // Only one sign: in "-+5" the '+' is never taken, so no digits follow and the text is refused.
    const bool negative = scanner.take(u'-');
    if (!negative)
        scanner.take(u'+');
    // '$' or "0x" selects hexadecimal after the sign: "-$10" gives -16.
    const bool hex = scanner.take(u'$') || scanner.takeCaseInsensitive(QStringLiteral("0x"));
    const std::optional<qint64> magnitude =
        hex ? hexValue(scanner.takeHexDigits()) : decimalValue(scanner.takeDigits());
    if (!magnitude || !scanner.endsWithBlanksOnly())
        return std::nullopt;
    const qint64 value = negative ? -*magnitude : *magnitude;
    // The range check comes after negating, so "-2147483648" is admitted while "2147483648" is
    // refused.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// ---- floats -----------------------------------------------------------------------------

// Rewrites the typed number in the C form ("-12.5e3") or returns nothing.
std::optional<QString> plainFloatText(const QString& text) {
    // The decimal separator comes from the settings, and a '0' is always appended after the
    // fraction so the C form has digits on both sides: with ',' as separator " -12,5e3 " becomes
    // "-12.50e3" and ",5" becomes "0.50".
    TextScanner scanner(text);
    scanner.skipBlanks();
    QString plain;
    if (scanner.take(u'-'))
        plain += u'-';
    else
        scanner.take(u'+');
    const QString integer = scanner.takeDigits();
    QString fraction;
    if (scanner.take(formatSettings().decimalSeparator))
        fraction = scanner.takeDigits();
    if (integer.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    plain += (integer.isEmpty() ? QStringLiteral("0") : integer) + u'.' + fraction + u'0';
    if (scanner.take(u'e') || scanner.take(u'E')) {
        plain += u'e';
        if (scanner.take(u'-'))
            plain += u'-';
        else
            scanner.take(u'+');
        const QString exponent = scanner.takeDigits();
        // An 'e' without exponent digits, as in "1e", is refused.
        if (exponent.isEmpty())
            return std::nullopt;
        plain += exponent;
    }
    if (!scanner.endsWithBlanksOnly())
        return std::nullopt;
    return plain;
}

std::optional<double> scanFloat(const QString& text) {
    const std::optional<QString> plain = plainFloatText(text);
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const double value = plain->toDouble(&ok);
    // A result beyond double's range, such as from "1e400", is refused rather than returned as
    // infinity.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// ---- dates and times --------------------------------------------------------------------

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// Decides the order from where 'd', 'm' and 'y' first occur in the short date format: "yyyy-mm-dd"
// gives YearMonthDay, "mm/dd/yy" MonthDayYear, and "dd/mm/yyyy" or a format without 'm'
// DayMonthYear.
DateOrder dateOrder() {
    const QString format = formatSettings().shortDateFormat.toLower();
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'm');
    const qsizetype year = format.indexOf(u'y');
    if (year >= 0 && year < month && year < day)
        return DateOrder::YearMonthDay;
    return month >= 0 && month < day ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
}

int expandedYear(int year, qsizetype typedDigits) {
    // Three or four typed digits are taken as the year itself, so "0024" stays 24.
    if (typedDigits > 2)
        return year;
    const int window = formatSettings().twoDigitYearCenturyWindow;
    const int windowStart = Clock::today().year() - window;
    // Puts the year in the century where the window starts, then one century later if it falls
    // before the start: with today's year 2040 and a window of 50 the start is 1990, so "30"
    // becomes 1930 and then 2030, while "95" becomes 1995. A window of 0 puts the year in the
    // current century.
    year += windowStart / 100 * 100;
    if (window > 0 && year < windowStart)
        year += 100;
    return year;
}

// The two or three numbers of a typed date, in the order they were typed.
struct TypedDateFields {
    // lengths keep how many digits each field had, which expandedYear needs to tell a two-digit
    // year from a full one.
    int values[3] = {0, 0, 0};
    qsizetype lengths[3] = {0, 0, 0};
    int count = 0;
};

std::optional<TypedDateFields> takeDateFields(TextScanner& scanner) {
    TypedDateFields fields;
    // Reads up to three fields joined by the date separator, with blanks allowed around each; a
    // separator after the third field is left untaken, so the caller's end check then refuses the
    // text.
    do {
        scanner.skipBlanks();
        const QString digits = scanner.takeDigits();
        if (digits.isEmpty() || digits.size() > 4)
            return std::nullopt;
        fields.values[fields.count] = digits.toInt();
        fields.lengths[fields.count] = digits.size();
        ++fields.count;
        scanner.skipBlanks();
    } while (fields.count < 3 && scanner.take(formatSettings().dateSeparator));
    // A single number such as "15" is not a date.
    if (fields.count < 2)
        return std::nullopt;
    return fields;
}

std::optional<QDate> dateOfFields(const TypedDateFields& fields) {
    const int* v = fields.values;
    const bool withYear = fields.count == 3;
    const int thisYear = Clock::today().year();
    // Two fields mean the current year: with DayMonthYear "5/3" is day 5 of month 3 this year.
    // Out-of-range parts give an invalid QDate that takeDate refuses.
    switch (dateOrder()) {
        case DateOrder::DayMonthYear:
            return QDate(withYear ? expandedYear(v[2], fields.lengths[2]) : thisYear, v[1], v[0]);
        case DateOrder::MonthDayYear:
            return QDate(withYear ? expandedYear(v[2], fields.lengths[2]) : thisYear, v[0], v[1]);
        case DateOrder::YearMonthDay:
            if (!withYear)
                return QDate(thisYear, v[0], v[1]);
            return QDate(expandedYear(v[0], fields.lengths[0]), v[1], v[2]);
    }
    return std::nullopt;
}

std::optional<QDate> takeDate(TextScanner& scanner) {
    const std::optional<TypedDateFields> fields = takeDateFields(scanner);
    if (!fields)
        return std::nullopt;
    const std::optional<QDate> date = dateOfFields(*fields);
    // Day 31 of month 4 and similar give an invalid QDate and are refused here, as is any year
    // below 1.
    if (!date || !date->isValid() || date->year() < 1)
        return std::nullopt;
    return date;
}

std::optional<QTime> takeTime(TextScanner& scanner) {
    // Minutes and seconds are optional: "9" is 09:00:00 and "9:30" 09:30:00; QTime's validity
    // check refuses values such as "25:00" or "9:61".
    const std::optional<int> hour = takeField(scanner);
    if (!hour)
        return std::nullopt;
    int minute = 0, second = 0;
    const QChar separator = formatSettings().timeSeparator;
    scanner.skipBlanks();
    if (scanner.take(separator)) {
        const std::optional<int> typedMinute = takeField(scanner);
        if (!typedMinute)
            return std::nullopt;
        minute = *typedMinute;
        scanner.skipBlanks();
        if (scanner.take(separator)) {
            const std::optional<int> typedSecond = takeField(scanner);
            if (!typedSecond)
                return std::nullopt;
            second = *typedSecond;
        }
    }
    const QTime time(*hour, minute, second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// ---- numbers as typed --------------------------------------------------------------------

bool allDigits(const QString& text) {
    // Empty text counts as all digits; callers test for emptiness themselves.
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// The integer part's groups "1.234.567": a first group of one to three digits
// (leading zeros aside), then groups of exactly three.
bool groupedAsPrinted(const QStringList& groups) {
    // Leading zeros are removed only for the length check, so "0001.234" is accepted while
    // "1234.567" and "12.34" are refused.
    QString first = groups.front();
    while (first.size() > 1 && first.front() == u'0') first.remove(0, 1);
    if (groups.front().isEmpty() || !allDigits(groups.front()) || first.size() > 3)
        return false;
    return std::all_of(groups.begin() + 1, groups.end(),
                       [](const QString& group) { return group.size() == 3 && allDigits(group); });
}

// A number as a person types it, in the C form ("-1234.5"): blanks around it,
// an optional sign, the integer part as plain digits or grouped by thousands
// where the system prints them ("1.234.567"), then at most one decimal
// separator and its digits. Nothing else: no exponent ("2e3"), no hexadecimal,
// no second separator. `decimals` false refuses the decimal separator.
std::optional<QString> typedNumberText(const QString& text, bool decimals) {
    const FormatSettings& settings = formatSettings();
    // Blanks are trimmed only at the ends, so "- 5" keeps a blank after the sign and the digit
    // check refuses it.
    QString typed = text.trimmed();
    QString plain;
    if (typed.startsWith(u'-') || typed.startsWith(u'+')) {
        if (typed.front() == u'-')
            plain += u'-';
        typed.remove(0, 1);
    }
    // Only the first decimal separator splits the text; a second one stays in the fraction and
    // fails the digit check, so "1,2,3" is refused. With decimals false any separator refuses the
    // text.
    const qsizetype decimal = typed.indexOf(settings.decimalSeparator);
    if (decimal >= 0 && !decimals)
        return std::nullopt;
    const QString integerPart = decimal < 0 ? typed : typed.left(decimal);
    const QString fraction = decimal < 0 ? QString() : typed.mid(decimal + 1);
    // With '.' for thousands and ',' for decimals, "1.234.567,89" splits into "1", "234", "567"
    // and fraction "89", giving "1234567.89"; text without a thousand separator is one group of
    // plain digits.
    const QStringList groups = integerPart.split(settings.thousandSeparator);
    const bool integerRead = groups.size() > 1 ? groupedAsPrinted(groups) : allDigits(integerPart);
    if (!integerRead || !allDigits(fraction))
        return std::nullopt;
    const QString digits = groups.join(QString());
    // A lone sign or separator is refused; ",5" becomes "0.5".
    if (digits.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    plain += (digits.isEmpty() ? QStringLiteral("0") : digits);
    if (!fraction.isEmpty())
        plain += u'.' + fraction;
    return plain;
}

std::optional<double> typedFloat(const QString& text) {
    const std::optional<QString> plain = typedNumberText(text, true);
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const double value = plain->toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> typedInteger(const QString& text) {
    const std::optional<QString> plain = typedNumberText(text, false);
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const int value = plain->toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Throws ConversionError with the original text put in the pattern's %1 when the value is missing.
template <typename Value>
Value orConversionError(const std::optional<Value>& value, const char* messagePattern,
                        const QString& text) {
    if (!value)
        throw ConversionError(QString::fromUtf8(messagePattern).arg(text));
    return *value;
}

}  // namespace

// Accepts the scanInteger forms, hexadecimal included, but no thousand grouping; TypedStrToInt
// accepts grouping but no hexadecimal.
int StrToInt(const QString& text) {
    return orConversionError(scanInteger(text), "'%1' não é um valor inteiro válido", text);
}

// Any text scanInteger refuses, empty text included, gives the default instead of an exception.
int StrToIntDef(const QString& text, int defaultValue) {
    return scanInteger(text).value_or(defaultValue);
}

double StrToFloat(const QString& text) {
    return orConversionError(scanFloat(text), "'%1' não é um valor de ponto flutuante válido",
                             text);
}

double StrToFloatDef(const QString& text, double defaultValue) {
    return scanFloat(text).value_or(defaultValue);
}

int TypedStrToInt(const QString& text) {
    return orConversionError(typedInteger(text), "'%1' não é um valor inteiro válido", text);
}

double TypedStrToFloat(const QString& text) {
    return orConversionError(typedFloat(text), "'%1' não é um valor de ponto flutuante válido",
                             text);
}

// NaN and infinities are never storable; finite values must not exceed kLargestStoredNumber in
// magnitude.
bool isStorableNumber(double value) {
    return std::isfinite(value) && std::abs(value) <= kLargestStoredNumber;
}

QString typedNumberRefusal(const QString& typed, const QString& boxName) {
    return QStringLiteral(
               "'%1' não é um número válido em %2: digite só algarismos, com uma "
               "vírgula antes dos decimais e, se quiser, pontos de milhar.")
        .arg(typed.trimmed(), boxName);
}

// The limit is shown through the "#,##0.00" picture, grouped with two decimals.
QString largeNumberRefusal(const QString& boxName) {
    return QStringLiteral("O valor em %1 é grande demais: o maior aceito é %2.")
        .arg(boxName, FormatFloat(QStringLiteral("#,##0.00"), kLargestStoredNumber));
}

QDate StrToDate(const QString& text) {
    TextScanner scanner(text);
    std::optional<QDate> date = takeDate(scanner);
    // Text after a valid date, as in "5/3x", makes the whole text invalid.
    if (!scanner.endsWithBlanksOnly())
        date.reset();
    return orConversionError(date, "'%1' não é uma data válida", text);
}

QTime StrToTime(const QString& text) {
    TextScanner scanner(text);
    std::optional<QTime> time = takeTime(scanner);
    if (!scanner.endsWithBlanksOnly())
        time.reset();
    return orConversionError(time, "'%1' não é uma hora válida", text);
}

QDateTime StrToDateTime(const QString& text) {
    TextScanner scanner(text);
    std::optional<QDateTime> value;
    if (const std::optional<QDate> date = takeDate(scanner)) {
        // A date alone gives midnight; otherwise a time must follow after blanks, and nothing may
        // follow the time.
        const std::optional<QTime> time =
            scanner.endsWithBlanksOnly() ? QTime(0, 0) : takeTime(scanner);
        if (time && scanner.endsWithBlanksOnly())
            value = QDateTime(*date, *time);
    }
    return orConversionError(value, "'%1' não é uma data e hora válida", text);
}

bool IsLeapYear(int year) {
    return QDate::isLeapYear(year);
}

// A month outside 1 to 12 makes the QDate invalid, for which daysInMonth gives 0, so
// LastDayOfMonth then gives an invalid date too.
int DaysInAMonth(int year, int month) {
    return QDate(year, month, 1).daysInMonth();
}

QDate FirstDayOfMonth(int year, int month) {
    return QDate(year, month, 1);
}

QDate LastDayOfMonth(int year, int month) {
    return QDate(year, month, DaysInAMonth(year, month));
}
