// The date texts of the usual periods, as the period boxes show them: today,
// the current month and the current year.
#pragma once

#include <QDate>
#include <QString>

struct PeriodTexts {
    QString inicial;
    QString final;
};
PeriodTexts periodoDia(const QDate& today);
PeriodTexts periodoMes(const QDate& today);
PeriodTexts periodoAno(const QDate& today);
