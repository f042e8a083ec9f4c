#include "platform/report/ReportPrinting.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportUnits.h"

namespace {

QString routedFile;
int jobCount = 0;

QPageLayout layoutOf(const PreparedPage& page) {
    const QSizeF portraitDots(qMin(page.size().width(), page.size().height()),
                              qMax(page.size().width(), page.size().height()));
    const QSizeF mm(ReportUnits::dotsToMm(portraitDots.width()),
                    ReportUnits::dotsToMm(portraitDots.height()));
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter), page.orientation(), QMarginsF());
}

}  // namespace

namespace ReportPrinting {

void setOutputFile(const QString& pdfFileName) {
    routedFile = pdfFileName;
}

QString outputFile() {
    return routedFile;
}

int printedJobCount() {
    return jobCount;
}

void printOn(QPrinter& printer, const PreparedReport& pages, int copies) {
    if (pages.isEmpty()) {
        return;
    }
    printer.setFullPage(true);
    printer.setResolution(PreparedPage::pictureResolution());
    printer.setPageLayout(layoutOf(pages.page(1)));
    printer.setCopyCount(qMax(1, copies));
    const int runs = printer.supportsMultipleCopies() ? 1 : qMax(1, copies);

    QPainter painter;
    if (!painter.begin(&printer)) {
        throw std::runtime_error("Não foi possível iniciar a impressão: verifique a impressora.");
    }
    const double scale = printer.resolution() / ReportUnits::kDotsPerInch;
    bool firstPage = true;
    for (int run = 0; run < runs; ++run) {
        for (const PreparedPage& page : pages.pages()) {
            if (!firstPage) {
                printer.setPageLayout(layoutOf(page));
                printer.newPage();
            }
            firstPage = false;
            painter.save();
            painter.scale(scale, scale);
            painter.drawPicture(0, 0, page.picture());
            painter.restore();
        }
    }
    painter.end();
}

void print(const PreparedReport& pages, int copies, const QString& jobName) {
    QPrinter printer;
    printer.setDocName(jobName);
    if (!routedFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(routedFile);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        throw std::runtime_error("Nenhuma impressora padrão está instalada.");
    }
    printOn(printer, pages, copies);
    ++jobCount;
}

}  // namespace ReportPrinting
