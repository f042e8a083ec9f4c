// Dates and times to text: FormatDateTime pictures and the DateToStr family.
#include "platform/sys/FormatSettings.h"

namespace {

// The date of a time-only value.
const QDate kZeroDate(1899, 12, 30);

bool isQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

QString padded(int number, int width) {
    return QString::number(number).rightJustified(width, u'0');
}

// Counts the run of the same letter from start, ignoring case, so "yyYY" is one run of four and
// "ddMM" two runs of two.
qsizetype runLength(const QString& picture, qsizetype start) {
    const QChar first = picture[start].toUpper();
    qsizetype end = start + 1;
    while (end < picture.size() && picture[end].toUpper() == first) ++end;
    return end - start;
}

class DateTimeWriter {
  public:
    DateTimeWriter(const QDate& date, const QTime& time) : m_date(date), m_time(time) {}

    QString write(const QString& picture) {
        append(picture, 0);
        return m_out;
    }

  private:
    // Formats of the settings may name other formats; the depth stops a loop between them.
    void append(const QString& picture, int depth) {
        // Depth 0 is the caller's picture; named formats nest at most two levels below it, and
        // deeper ones print nothing.
        if (depth > 2)
            return;
        qsizetype i = 0;
        while (i < picture.size()) {
            if (isQuote(picture[i])) {
                i = appendQuoted(picture, i);
                continue;
            }
            const qsizetype count = runLength(picture, i);
            appendRun(picture.mid(i, count), depth);
            i += count;
        }
    }

    qsizetype appendQuoted(const QString& picture, qsizetype start) {
        // Only the same quote character closes the text, so the other kind stays literal inside
        // it; an unclosed quote runs to the end of the picture.
        qsizetype end = picture.indexOf(picture[start], start + 1);
        if (end < 0)
            end = picture.size();
        m_out += picture.mid(start + 1, end - start - 1);
        return end + 1;
    }

    QChar specifierOf(QChar c) {
        // Only letters update the last letter, so in "hh:mm" the colon does not interrupt and "mm"
        // means minutes, while in "dd/mm" it stays months.
        QChar letter = c.toUpper();
        if (!letter.isLetter())
            return letter;
        if (letter == u'M' && m_lastLetter == u'H')
            letter = u'N';
        m_lastLetter = letter;
        return letter;
    }

    void appendRun(const QString& run, int depth) {
        const FormatSettings& settings = formatSettings();
        const int count = int(run.size());
        switch (specifierOf(run[0]).unicode()) {
            case u'C':
                appendDateAndTime(depth);
                break;
            case u'D':
                appendDay(count, depth);
                break;
            case u'M':
                appendMonth(count);
                break;
            case u'N':
                m_out += padded(m_time.minute(), count > 1 ? 2 : 1);
                break;
            case u'Y':
                // One or two letters give the year's last two digits, three or more the year
                // padded to four.
                m_out += count <= 2 ? padded(m_date.year() % 100, 2) : padded(m_date.year(), 4);
                break;
            case u'H':
                m_out += padded(m_time.hour(), count > 1 ? 2 : 1);
                break;
            case u'S':
                m_out += padded(m_time.second(), count > 1 ? 2 : 1);
                break;
            case u'Z':
                // Three or more letters pad milliseconds to three digits; fewer print them
                // unpadded.
                m_out += padded(m_time.msec(), count > 2 ? 3 : 1);
                break;
            case u'T':
                append(count > 1 ? settings.longTimeFormat : settings.shortTimeFormat, depth + 1);
                break;
            case u'/':
                m_out += QString(count, settings.dateSeparator);
                break;
            case u':':
                m_out += QString(count, settings.timeSeparator);
                break;
            // Runs without meaning, such as "-" or "x", are copied as they are.
            default:
                m_out += run;
        }
    }

    void appendDateAndTime(int depth) {
        append(formatSettings().shortDateFormat, depth + 1);
        // The time is left out at exactly midnight, so a date-only value prints as its short date.
        if (m_time != QTime(0, 0)) {
            m_out += u' ';
            append(formatSettings().longTimeFormat, depth + 1);
        }
    }

    void appendDay(int count, int depth) {
        const FormatSettings& settings = formatSettings();
        // dayOfWeek runs from 1 for Monday to 7 for Sunday; the remainder turns Sunday into 0 for
        // the name lists, and value() on a short list yields empty text.
        const int weekday = m_date.dayOfWeek() % 7;  // Sunday first
        // One or two letters give the day number, three the short name, four the long name, five
        // the short date format and six or more the long date format.
        if (count <= 2)
            m_out += padded(m_date.day(), count);
        else if (count == 3)
            m_out += settings.shortDayNames.value(weekday);
        else if (count == 4)
            m_out += settings.longDayNames.value(weekday);
        else
            append(count == 5 ? settings.shortDateFormat : settings.longDateFormat, depth + 1);
    }

    void appendMonth(int count) {
        const FormatSettings& settings = formatSettings();
        if (count <= 2)
            m_out += padded(m_date.month(), count);
        else if (count == 3)
            m_out += settings.shortMonthNames.value(m_date.month() - 1);
        else
            m_out += settings.longMonthNames.value(m_date.month() - 1);
    }

    const QDate m_date;
    const QTime m_time;
    QString m_out;
    QChar m_lastLetter;
};

}  // namespace

QString FormatDateTime(const QString& picture, const QDateTime& value) {
    // Invalid values give empty text rather than a picture with missing fields.
    if (!value.isValid())
        return {};
    return DateTimeWriter(value.date(), value.time()).write(picture);
}

QString FormatDateTime(const QString& picture, const QDate& value) {
    if (!value.isValid())
        return {};
    return DateTimeWriter(value, QTime(0, 0)).write(picture);
}

QString FormatDateTime(const QString& picture, const QTime& value) {
    if (!value.isValid())
        return {};
    // A time alone is written on kZeroDate, which any date letters in the picture then print.
    return DateTimeWriter(kZeroDate, value).write(picture);
}

QString DateToStr(const QDate& value) {
    return FormatDateTime(formatSettings().shortDateFormat, value);
}

QString TimeToStr(const QTime& value) {
    return FormatDateTime(formatSettings().longTimeFormat, value);
}

QString DateTimeToStr(const QDateTime& value) {
    // The "c" picture prints the short date, followed by the long time unless the time is
    // midnight.
    return FormatDateTime(QStringLiteral("c"), value);
}

QString VariantToStr(const QVariant& value) {
    // Doubles go through FloatToStr so they use the settings' decimal separator; types not listed
    // use QVariant::toString.
    switch (value.typeId()) {
        case QMetaType::QDate:
            return DateToStr(value.toDate());
        case QMetaType::QTime:
            return TimeToStr(value.toTime());
        case QMetaType::QDateTime:
            return DateTimeToStr(value.toDateTime());
        case QMetaType::Double:
            return FloatToStr(value.toDouble());
        default:
            return value.toString();
    }
}
