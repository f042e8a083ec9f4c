/*
 * Tests how TExportQR writes a report's pages to a PDF file: how the file name is completed, what
 * page count and page size result, whether each page's title is drawn dark, how the progress
 * window follows the pages, and how a preview source and a failed write behave. A helper report
 * repeats a bold title on every page and gives each page one tall block. The poppler tools pdfinfo
 * and pdftoppm read the PDF back. When they are missing, a test still checks that the file exists
 * and then skips.
 */
#include "forms/UExportQR.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "forms/UPrgrs.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "tests/support/SeamScript.h"

namespace {

// Both tools must be found, because pdfinfo gives the page count and size and pdftoppm rasterises
// pages.
bool popplerPresent() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Waits at most 60 seconds and returns only standard output, so a program that never starts yields
// an empty string.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// With no "Pages:" line the capture is empty and toInt gives 0, so the page-count checks fail
// instead of crashing.
int pageCount(const QString& pdf) {
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
        .match(run(QStringLiteral("pdfinfo"), {pdf}))
        .captured(1)
        .toInt();
}

// Captures the width and height as pdfinfo prints them, e.g. "790 x 1050"; it is empty when
// nothing matches.
QString pageSize(const QString& pdf) {
    return QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)"))
        .match(run(QStringLiteral("pdfinfo"), {pdf}))
        .captured(1);
}

// A report of `pages` pages, each with a large dark title.
struct PagedReport {
    Report report;
    explicit PagedReport(int pages) {
        // The page header repeats on every page, so each page carries the dark title that
        // darkestNearTop looks for.
        ReportBand* header = report.addBand(BandType::PageHeader);
        header->setHeight(60);
        QFont big(QStringLiteral("Arial"), 28);
        big.setBold(true);
        header->addLabel(QRectF(0, 0, 700, 50), QStringLiteral("RELATÓRIO EXPORTADO"))
            ->setFont(big);
        // One block per page: two blocks never fit on one page.
        for (int n = 0; n < pages; ++n) {
            // With 0.6 of the page height per block, two blocks need 1.2 pages, so n blocks make n
            // pages.
            report.addSubDetail(nullptr)->setHeight(report.pageSizeInDots().height() * 0.6);
        }
    }
};

// Darkest pixel lightness in the top fifth of a rasterised page.
int darkestNearTop(const QString& pdf, int page, const QString& folder) {
    const QString prefix = folder + QStringLiteral("/ras");
    // -r 40 keeps the image small, -f and -l pick a single page, and -singlefile names the output
    // prefix.png with no page suffix.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QString::number(page),
         QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, prefix});
    // If rasterising failed, the image is null and the loops never run, so the result stays 255
    // and any "below 80" check fails.
    const QImage image(prefix + QStringLiteral(".png"));
    int darkest = 255;
    // Only the top fifth is scanned, because that is where the header title lies.
    for (int y = 0; y < image.height() / 5; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            darkest = qMin(darkest, image.pixelColor(x, y).lightness());
        }
    }
    return darkest;
}

}  // namespace

// ".PDF" is added only when the name does not already end in ".pdf" in any letter case, so
// "rel.pdf.txt" still gets it.
TEST(UExportQRTest, PdfNameGetsTheExtensionOnlyWhenItLacksIt) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"/tmp/rel", "/tmp/rel.PDF"},
                 {"/tmp/rel.pdf", "/tmp/rel.pdf"},
                 {"/tmp/rel.Pdf", "/tmp/rel.Pdf"},
                 {"/tmp/rel.pdf.txt", "/tmp/rel.pdf.txt.PDF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TExportQR::pdfFileName(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.written));
    }
}

TEST(UExportQRTest, ATwoPageReportBecomesTwoReadablePdfPages) {
    PagedReport paged(2);
    paged.report.Prepare();
    ASSERT_EQ(paged.report.PageCount(), 2);
    QTemporaryDir folder;
    TExportQR export1;
    export1.Report = &paged.report;

    export1.ExportToPDF(folder.filePath(QStringLiteral("estoque")), false, false);

    const QString pdf = folder.filePath(QStringLiteral("estoque.PDF"));
    ASSERT_TRUE(QFile::exists(pdf));
    // The progress window must be gone once the export returns.
    EXPECT_EQ(export1.progressWindow(), nullptr);
    if (!popplerPresent()) {
        GTEST_SKIP() << "poppler-utils not installed";
    }
    EXPECT_EQ(pageCount(pdf), 2);
    // Portrait pages measure 790 x 1050; the landscape test expects the same numbers swapped.
    EXPECT_EQ(pageSize(pdf), QStringLiteral("790 x 1050"));
    EXPECT_LT(darkestNearTop(pdf, 1, folder.path()), 80);
    EXPECT_LT(darkestNearTop(pdf, 2, folder.path()), 80);
}

TEST(UExportQRTest, LandscapePagesAndIndexedImages) {
    PagedReport paged(1);
    paged.report.setOrientation(QPageLayout::Landscape);
    paged.report.Prepare();
    QTemporaryDir folder;
    TExportQR export1;
    export1.Report = &paged.report;

    // The name already ends in ".pdf", so the file is written under exactly this name.
    export1.ExportToPDF(folder.filePath(QStringLiteral("paisagem.pdf")), true, false);

    const QString pdf = folder.filePath(QStringLiteral("paisagem.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    if (!popplerPresent()) {
        GTEST_SKIP() << "poppler-utils not installed";
    }
    EXPECT_EQ(pageCount(pdf), 1);
    EXPECT_EQ(pageSize(pdf), QStringLiteral("1050 x 790"));
}

TEST(UExportQRTest, TheProgressWindowCountsThePages) {
    PagedReport paged(12);
    paged.report.Prepare();
    ASSERT_EQ(paged.report.PageCount(), 12);
    QTemporaryDir folder;
    TExportQR export1;
    export1.Report = &paged.report;
    QStringList labels;
    // The callback runs 13 times for 12 pages. The bar's maximum is 11, so its value is capped at
    // 11: page 12 expects 11.
    export1.OnProgress = [&](int page) {
        TFPrgrs* progress = export1.progressWindow();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->windowTitle(), QStringLiteral("Exportando..."));
        EXPECT_TRUE(progress->isVisible());
        EXPECT_EQ(progress->PB->maximum(), 11);
        EXPECT_EQ(progress->PB->value(), qMin(page, 11));
        labels << progress->Accion->text();
        if (page == 5) {
            progress->grab().save(QStringLiteral("/tmp/report-progress.png"));
        }
    };

    export1.ExportToPDF(folder.filePath(QStringLiteral("doze")), false, false);

    ASSERT_EQ(labels.size(), 13);
    EXPECT_EQ(labels.at(0), QStringLiteral("Página... 1 de12"));
    EXPECT_EQ(labels.at(5), QStringLiteral("Página... 5 de 12"));
    EXPECT_EQ(labels.at(12), QStringLiteral("Página... 12 de 12"));
}

TEST(UExportQRTest, PagesOfAPreviewAndAFailureShowTheErrorBox) {
    PagedReport paged(2);
    paged.report.Prepare();
    ReportPreview preview(paged.report, ReportPreview::PrintMode::PreparedPages);
    QTemporaryDir folder;
    TExportQR export1;
    export1.Preview = &preview;

    // This export takes its pages from the preview instead of the report.
    export1.ExportToPDF(folder.filePath(QStringLiteral("previa")), true, true);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("previa.PDF"))));

    SeamScript script;
    script.expectError(QStringLiteral("Error exportando informe"));
    // A folder that does not exist makes the write fail. The script expects the error box, and the
    // progress window must still be released.
    export1.ExportToPDF(QStringLiteral("/nonexistent-folder/previa"), true, true);
    script.verify();
    EXPECT_EQ(export1.progressWindow(), nullptr);
}
