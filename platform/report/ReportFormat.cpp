/*
 * Turns a report value into display text with a format picture: invalid or null values give an
 * empty string, dates and times go to FormatDateTime, text is returned unchanged, and other values
 * that convert to a double go to FormatFloat.
 */
#include "platform/report/ReportFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/sys/FormatSettings.h"

QString formatReportValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull()) {
        return QString();
    }
    switch (value.typeId()) {
        case QMetaType::QDate:
            return FormatDateTime(format, value.toDate());
        case QMetaType::QTime:
            return FormatDateTime(format, value.toTime());
        case QMetaType::QDateTime:
            return FormatDateTime(format, value.toDateTime());
        // Text returns before the number test, so a string such as "12" is never reformatted as a
        // number.
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return value.toString();
        default:
            break;
    }
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    return isNumber ? FormatFloat(format, number) : value.toString();
}
