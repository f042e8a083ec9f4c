/*
 * Writes the prepared pages of a report, or of a preview, to a PDF with one page image per PDF
 * page. A progress window and the OnProgress callback report each page as it is written.
 * ExportToPDF wraps exportPages and turns any std::exception, including the missing-source
 * logic_error, into an error box. progress_ points at the window only while exportPages runs,
 * because the window is owned by a unique_ptr local to that call.
 */
#include "forms/UExportQR.h"

#include <QLabel>
#include <QProgressBar>
#include <memory>
#include <stdexcept>

#include "forms/UPrgrs.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WorkProgress.h"

namespace {

// Page sizes of the PDF in report mode, in PDF units.
constexpr double kShortSide = 790.0;
constexpr double kLongSide = 1050.0;
constexpr double kImageLeft = 52.0;
constexpr double kImageTop = 0.0;

}  // namespace

TExportQR::TExportQR(QObject* owner) : QObject(owner) {}

// The check ignores case: "a.pdf" stays as it is, while "a" becomes "a.PDF".
QString TExportQR::pdfFileName(const QString& fileName) {
    if (fileName.endsWith(QStringLiteral(".PDF"), Qt::CaseInsensitive)) {
        return fileName;
    }
    return fileName + QStringLiteral(".PDF");
}

void TExportQR::ExportToPDF(const QString& fileName, bool indexedImages, bool fromPreview) {
    try {
        exportPages(fileName, indexedImages, fromPreview);
    } catch (const std::exception&) {
        progress_ = nullptr;  // the window went with the failed export
        showError(QStringLiteral("Error exportando informe"));
    }
}

void TExportQR::exportPages(const QString& fileName, bool indexedImages, bool fromPreview) {
    if ((fromPreview && Preview == nullptr) || (!fromPreview && Report == nullptr)) {
        throw std::logic_error("no report to export");
    }
    const PreparedReport& pages = fromPreview ? Preview->pages() : Report->prepared();
    const int count = pages.PageCount();

    // The window that asked for the export is held and keeps painting while the pages are written.
    WindowThreadWork held(windowInFront());
    std::unique_ptr<TFPrgrs> progress = std::make_unique<TFPrgrs>(nullptr);
    progress_ = progress.get();
    progress->PB->setRange(0, qMax(0, count - 1));
    progress->PB->setValue(0);
    progress->Accion->setText(QStringLiteral("Página... 1 de") + QString::number(count));
    progress->show();
    held.turn();
    if (OnProgress) {
        OnProgress(0);
    }

    PdfWriter writer;
    writer.setFileName(pdfFileName(fileName));
    writer.BeginDoc();
    if (!fromPreview) {
        // Only a report export sets the page size, following its orientation: landscape is 1050
        // wide and 790 high, portrait the reverse. A preview export keeps the writer's own size.
        const bool landscape = Report->Orientation() == QPageLayout::Landscape;
        writer.setPageWidth(landscape ? kLongSide : kShortSide);
        writer.setPageHeight(landscape ? kShortSide : kLongSide);
    }
    const PdfWriter::ImageStorage storage =
        indexedImages ? PdfWriter::ImageStorage::Indexed : PdfWriter::ImageStorage::Jpeg;
    // Pages are numbered from 1 up to count; a report with no pages writes none.
    for (int n = 1; n <= count; ++n) {
        progress->Accion->setText(QStringLiteral("Página... %1 de %2").arg(n).arg(count));
        held.turn();
        QImage page = pages.page(n).toImage();
        if (!fromPreview) {
            // A report's pages, but not a preview's, are reduced to 8-bit indexed colour before
            // they are written, whichever storage was chosen.
            page = page.convertToFormat(QImage::Format_Indexed8);
        }
        writer.addImage(page, kImageLeft, kImageTop, storage);
        // A new page is started only between pages, so the document ends without a blank page.
        if (n < count) {
            writer.NewPage();
        }
        progress->PB->setValue(progress->PB->value() + 1);
        if (OnProgress) {
            OnProgress(n);
        }
    }
    writer.EndDoc();
    // The pointer is cleared before the unique_ptr destroys the window on return.
    progress_ = nullptr;
}
