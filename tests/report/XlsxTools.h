#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// Reads the parts of an .xlsx file in tests (unzip).
inline QString xlsxPart(const QString& file, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The XML of one cell ("B2") of the first sheet, or "" when the cell is empty.
inline QString xlsxCell(const QString& sheetXml, const QString& reference) {
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(reference));
    return cell.match(sheetXml).captured(0);
}
