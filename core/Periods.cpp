/*
 * Builds the day, month and year period texts for a given date, each as an initial and a final
 * date text.
 */
#include "core/Periods.h"

#include "platform/sys/FormatSettings.h"

PeriodTexts periodoDia(const QDate& today) {
    return {DateToStr(today), DateToStr(today)};
}

PeriodTexts periodoMes(const QDate& today) {
    const QString mes = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    const QString ano = QString::number(today.year());
    return {QStringLiteral("01/") + mes + QLatin1Char('/') + ano,
            QString::number(today.daysInMonth()) + QLatin1Char('/') + mes + QLatin1Char('/') + ano};
}

PeriodTexts periodoAno(const QDate& today) {
    const QString ano = QString::number(today.year());
    return {QStringLiteral("01/01/") + ano, QStringLiteral("31/12/") + ano};
}
