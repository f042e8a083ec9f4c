#pragma once

#include <QString>
#include <QVariant>

// A value written with a display format: numbers with FormatFloat pictures,
// dates and times with FormatDateTime pictures; null prints nothing.
QString formatReportValue(const QVariant& value, const QString& format);
