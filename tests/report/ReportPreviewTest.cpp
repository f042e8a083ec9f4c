/*
 * Opens ReportPreview through Report::Preview and PreviewPrepared, with SeamScript running checks
 * inside the modal window before the call returns. The tests cover window state and buttons, page
 * browsing and zoom, and printing from the preview into a file routed by PrintRoute. Preparations
 * are counted through the BeforePrint hook, and PDF page counts are checked only when the PDF
 * tools are present.
 */
#include "platform/report/ReportPreview.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/report/Report.h"
#include "platform/report/ReportPrinting.h"
#include "tests/report/PdfTools.h"
#include "tests/report/TableDataset.h"
#include "tests/support/SeamScript.h"

namespace {

// Eighty numbered rows under a 40-dot title give the two pages the tests expect, and prepares
// counts each call of the BeforePrint hook, one per preparation.
struct PreviewFixture {
    TableDataset rows = numberedRows(80);
    Report report;
    int prepares = 0;

    PreviewFixture() {
        report.setReportTitle(QStringLiteral("Relatório de Teste"));
        report.setDataSet(&rows);
        report.BeforePrint = [this](Report&) { ++prepares; };
        ReportBand* title = report.addBand(BandType::Title);
        title->setHeight(40);
        QFont bold = report.Font();
        bold.setBold(true);
        title->addLabel(QRectF(0, 10, title->Width(), 20), QStringLiteral("Relatório de Teste"))
            ->setAlignment(Qt::AlignHCenter);
        report.addBand(BandType::Detail)
            ->addDataText(QRectF(0, 0, 300, 18), QStringLiteral("TEXTO"));
    }
};

}  // namespace

TEST(ReportPreviewTest, ModalMaximisedWithOnlyACloseBoxBrowsesZoomsAndPrintsAgain) {
    QTemporaryDir folder;
    // The route sends the print button's job to the temporary folder and is undone when the test
    // ends.
    PrintRoute route(folder.filePath(QStringLiteral("preview.pdf")));
    PreviewFixture fixture;
    SeamScript script;
    // The handler runs while the modal preview is open, so its checks happen before Preview
    // returns.
    script.expectModal(QStringLiteral("ReportPreview"), [&](QDialog& window) {
        auto& preview = dynamic_cast<ReportPreview&>(window);
        EXPECT_TRUE(preview.isModal());
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(preview.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(preview.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Relatório de Teste"));
        EXPECT_EQ(preview.pageLabel()->text(), QStringLiteral("Página 1 de 2"));
        // Page 5 is past the last page, and the preview is expected to stop at page 2.
        preview.goToPage(5);
        EXPECT_EQ(preview.currentPage(), 2);
        EXPECT_EQ(preview.pageLabel()->text(), QStringLiteral("Página 2 de 2"));
        const int widthAtOne = preview.pageView()->width();
        preview.setZoom(2.0);
        // Doubling the zoom should double the page view's width, give or take 2 pixels of
        // rounding.
        EXPECT_NEAR(preview.pageView()->width(), 2 * widthAtOne, 2);
        preview.goToPage(1);
        preview.setZoom(1.0);
        preview.resize(1000, 700);
        preview.grab().save(QStringLiteral("/tmp/report-preview.png"));
        preview.printButton()->click();
        // One preparation for the preview and a second one caused by printing from it.
        EXPECT_EQ(fixture.prepares, 2);
    });

    fixture.report.Preview();

    script.verify();
    EXPECT_EQ(fixture.prepares, 2);
}

TEST(ReportPreviewTest, AReportMayOpenItsPreviewInNormalSizeWithMinimiseAndMaximise) {
    PreviewFixture fixture;
    fixture.report.setPreviewMaximized(false);
    SeamScript script;
    script.expectModal(QStringLiteral("ReportPreview"), [&](QDialog& window) {
        auto& preview = dynamic_cast<ReportPreview&>(window);
        EXPECT_FALSE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(preview.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(preview.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(preview.pageLabel()->text(), QStringLiteral("Página 1 de 2"));
    });

    fixture.report.Preview();

    script.verify();
}

TEST(ReportPreviewTest, PreviewOfPreparedPagesPrintsThemWithoutPreparingAgain) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("prepared.pdf"));
    PrintRoute route(file);
    PreviewFixture fixture;
    // Two copies of two pages make the four pages checked at the end, and prepares stays 1 because
    // PreviewPrepared and printReport reuse the pages Prepare made.
    fixture.report.setCopies(2);
    fixture.report.Prepare();
    SeamScript script;
    script.expectModal(QStringLiteral("ReportPreview"), [&](QDialog& window) {
        dynamic_cast<ReportPreview&>(window).printReport();
    });

    fixture.report.PreviewPrepared();

    script.verify();
    EXPECT_EQ(fixture.prepares, 1);
    if (pdfToolsPresent()) {
        EXPECT_EQ(pdfPageCount(file), 4);
    }
}

// The preview prints through the desktop's print dialog: cancelled, nothing
// prints; accepted, the pages go where the dialog said (here the routed file),
// with the copies chosen there.
TEST(ReportPreviewTest, PrintButtonAsksThroughThePrintDialog) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("dialogo.pdf"));
    PrintRoute route(file);
    PreviewFixture fixture;
    int asked = 0;
    bool accept = false;
    // The installed dialog is handed the printer, the page count and a parent widget; it sets
    // three copies and returns accept. The returned previous dialog is put back after the script
    // so later tests get the former one.
    const auto previous =
        ReportPrinting::installPrintDialog([&](QPrinter& printer, int pageCount, QWidget* parent) {
            ++asked;
            EXPECT_EQ(pageCount, 2);
            EXPECT_NE(parent, nullptr);
            printer.setCopyCount(3);
            return accept;
        });
    SeamScript script;
    script.expectModal(QStringLiteral("ReportPreview"), [&](QDialog& window) {
        auto& preview = dynamic_cast<ReportPreview&>(window);
        const int jobs = ReportPrinting::printedJobCount();
        // The first click meets accept still false, so the dialog declines and no job is counted;
        // the second click accepts and adds one job.
        preview.printButton()->click();
        EXPECT_EQ(ReportPrinting::printedJobCount(), jobs);
        accept = true;
        preview.printButton()->click();
        EXPECT_EQ(ReportPrinting::printedJobCount(), jobs + 1);
    });
    fixture.report.Preview();
    script.verify();
    ReportPrinting::installPrintDialog(previous);
    EXPECT_EQ(asked, 2);
    if (pdfToolsPresent()) {
        // Two pages times the three copies the dialog chose give six pages in the routed file.
        EXPECT_EQ(pdfPageCount(file), 6);
    }
}

// Printing at once on a desktop without printers says what to do instead.
TEST(ReportPreviewTest, PrintingWithoutAPrinterPointsToThePreview) {
    // With any printer installed Print would reach it, so the test runs only on desktops without
    // one.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this desktop has printers";
    PreviewFixture fixture;
    try {
        fixture.report.Print();
        FAIL() << "printed without a printer";
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.startsWith("Nenhuma impressora está instalada neste computador."));
        EXPECT_TRUE(message.contains("\"Visualizar\""));
    }
}
