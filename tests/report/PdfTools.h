#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>

#include "platform/report/ReportPrinting.h"

// Reading PDF files in tests with poppler's tools (tests skip when absent).
inline bool pdfToolsPresent() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pdfPageCount(const QString& file) {
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool(QStringLiteral("pdfinfo"), {file})).captured(1).toInt();
}

inline QString pdfPageSize(const QString& file, int page) {
    const QRegularExpression size(
        QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+ x [\\d.]+)").arg(page));
    return size
        .match(
            runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                                QStringLiteral("-l"), QString::number(page), file}))
        .captured(1);
}

// The print system (Qt's printer and PDF writer, CUPS) takes page sizes in whole points of
// 1/72 inch: a printed page is its prepared size to within half a point.
inline constexpr double kHalfPointMm = 25.4 / 72.0 / 2.0;

// A page's size in millimetres, as the PDF's page box gives it.
inline QSizeF pdfPageSizeMm(const QString& file, int page) {
    constexpr double kMmPerPoint = 25.4 / 72.0;
    const QStringList points = pdfPageSize(file, page).split(QStringLiteral(" x "));
    if (points.size() != 2)
        return {};
    return QSizeF(points[0].toDouble() * kMmPerPoint, points[1].toDouble() * kMmPerPoint);
}

inline QString pdfText(const QString& file) {
    return runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
}

// Routes print jobs to a file while it lives.
class PrintRoute {
  public:
    explicit PrintRoute(const QString& file) : previous_(ReportPrinting::outputFile()) {
        ReportPrinting::setOutputFile(file);
    }
    ~PrintRoute() { ReportPrinting::setOutputFile(previous_); }
    PrintRoute(const PrintRoute&) = delete;
    PrintRoute& operator=(const PrintRoute&) = delete;

  private:
    QString previous_;
};
