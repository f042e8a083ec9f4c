/*
 * Prints prepared report pages with QPrinter and QPainter, to a printer or, when a routed file
 * name is set, to a PDF file. Three pieces of module state are shared: routedFile (set by
 * setOutputFile), jobCount, and the replaceable print dialog. print checks for a default printer,
 * and printWithDialog asks through the dialog; both then draw through printOn, which sizes each
 * page from its own dimensions. A job is counted only after its setup or drawing returns without
 * throwing.
 */
#include "platform/report/ReportPrinting.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportUnits.h"

namespace {

// An empty name means real printers; any other name sends every job to that PDF file.
QString routedFile;
int jobCount = 0;

bool desktopPrintDialog(QPrinter& printer, int pageCount, QWidget* parent) {
    // With a routed file, the desktop dialog is skipped and counts as accepted, so the job goes
    // straight to the PDF. An installed dialog is still called.
    if (!routedFile.isEmpty())
        return true;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // qMax keeps the page range valid for a report with no pages.
    dialog.setMinMax(1, qMax(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

ReportPrinting::PrintDialog& printDialog() {
    // This is a function-local static, created on first use. installPrintDialog assigns through
    // the reference returned here.
    static ReportPrinting::PrintDialog dialog = desktopPrintDialog;
    return dialog;
}

void routeToFile(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(routedFile);
}

// Raises, in words the person can act on, when no printer can take a job.
void requireDefaultPrinter() {
    // No printer at all and no default printer raise different messages, each telling the person
    // what to do.
    if (QPrinterInfo::availablePrinters().isEmpty())
        throw std::runtime_error(
            "Nenhuma impressora está instalada neste computador. Para ver o relatório, use "
            "\"Visualizar\"; na visualização, \"Imprimir\" também grava o relatório em um "
            "arquivo PDF.");
    if (QPrinterInfo::defaultPrinter().isNull())
        throw std::runtime_error(
            "Nenhuma impressora padrão foi escolhida neste computador. Escolha uma nas "
            "configurações de impressão do sistema, ou use \"Visualizar\" e, na visualização, "
            "\"Imprimir\" para escolher a impressora.");
}

// The printed page is the prepared page: its own size (to the half point the
// print system counts page sizes in), never a standard paper near it (a label
// sheet of 215.64 x 277.81 mm is no Letter), and wider than tall exactly when
// the prepared page is, whatever orientation the report was given (a 100 x 40
// mm label sheet stays 100 mm wide).
QPageLayout layoutOf(const PreparedPage& page) {
    // The size is always given portrait (short side first), and the orientation carries the shape.
    // For example, a 377.95 x 151.18 dot page gives 40 x 100 mm with Landscape, and prints 100 mm
    // wide.
    const QSizeF dots = page.size();
    const QSizeF portraitMm(ReportUnits::dotsToMm(qMin(dots.width(), dots.height())),
                            ReportUnits::dotsToMm(qMax(dots.width(), dots.height())));
    const QPageLayout::Orientation orientation =
        dots.width() > dots.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(
        QPageSize(portraitMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), orientation,
        QMarginsF());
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
    // An empty report returns before the painter begins, so no blank page is sent.
    if (pages.isEmpty()) {
        return;
    }
    // Full page with no margins: each prepared page fills the sheet from its own corner.
    printer.setFullPage(true);
    printer.setResolution(PreparedPage::pictureResolution());
    printer.setPageLayout(layoutOf(pages.page(1)));
    printer.setCopyCount(qMax(1, copies));
    // A printer that copies by itself gets one run with the copy count set. Otherwise every page
    // is drawn once per copy; for example, 3 copies give 3 runs through the range.
    const int runs = printer.supportsMultipleCopies() ? 1 : qMax(1, copies);

    QPainter painter;
    // A failed begin throws, so callers never count the job.
    if (!painter.begin(&printer)) {
        throw std::runtime_error("Não foi possível iniciar a impressão: verifique a impressora.");
    }
    // Converts report dots to printer pixels; for example, at 300 dpi each dot becomes 300 / 96 =
    // 3.125 pixels.
    const double scale = printer.resolution() / ReportUnits::kDotsPerInch;
    // A fromPage of 0 means all pages. toPage is clamped to the page count, so a range of 2–9 on 5
    // pages prints 2 to 5.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    const int last = range ? qMin(printer.toPage(), pages.PageCount()) : pages.PageCount();
    bool firstPage = true;
    for (int run = 0; run < runs; ++run) {
        for (int number = first; number <= last; ++number) {
            const PreparedPage& page = pages.page(number);
            // The first page uses the layout set before begin. Each later page sets its own layout
            // before newPage, so pages of different sizes each print at their own size.
            if (!firstPage) {
                printer.setPageLayout(layoutOf(page));
                printer.newPage();
            }
            firstPage = false;
            // save and restore stop the scale from building up from page to page.
            painter.save();
            painter.scale(scale, scale);
            page.draw(painter);
            painter.restore();
        }
    }
    painter.end();
}

void print(const PreparedReport& pages, int copies, const QString& jobName) {
    QPrinter printer;
    printer.setDocName(jobName);
    if (!routedFile.isEmpty())
        routeToFile(printer);
    else
        requireDefaultPrinter();
    printOn(printer, pages, copies);
    // Counted only after printOn returns without throwing.
    ++jobCount;
}

void startJob(QPrinter& printer, const QString& jobName) {
    printer.setDocName(jobName);
    if (!routedFile.isEmpty())
        routeToFile(printer);
    else
        requireDefaultPrinter();
    // This job is counted at setup, before the caller draws anything.
    ++jobCount;
}

PrintDialog installPrintDialog(PrintDialog dialog) {
    PrintDialog previous = printDialog();
    // An empty function restores the desktop dialog. The previous dialog is returned so the caller
    // can put it back.
    printDialog() = dialog ? std::move(dialog) : PrintDialog(desktopPrintDialog);
    return previous;
}

bool printWithDialog(const PreparedReport& pages, int copies, const QString& jobName,
                     QWidget* parent) {
    QPrinter printer;
    printer.setDocName(jobName);
    // The copies are set before the dialog so it shows them; the person's choice is then read back
    // from copyCount.
    printer.setCopyCount(qMax(1, copies));
    if (!printDialog()(printer, pages.PageCount(), parent))
        return false;
    // The routed file is applied after the dialog, so it overrides any destination chosen there.
    if (!routedFile.isEmpty())
        routeToFile(printer);
    printOn(printer, pages, printer.copyCount());
    ++jobCount;
    return true;
}

}  // namespace ReportPrinting
