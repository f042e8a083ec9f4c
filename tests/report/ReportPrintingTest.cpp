/*
 * Prints reports through Report::Print and PrintPrepared with each job routed to a temporary PDF
 * by PrintRoute, then reads the file back with the PdfTools.h helpers. The tests check that Print
 * prepares the report again, that copies repeat pages in the file, and that each page keeps its
 * prepared size and orientation. Checks that need no PDF tools come before the skip, so they run
 * on every desktop.
 */
#include "platform/report/ReportPrinting.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/report/Report.h"
#include "platform/report/ReportUnits.h"
#include "tests/report/PdfTools.h"
#include "tests/report/TableDataset.h"

TEST(ReportPrintingTest, PrintingPreparesAgainAndGoesToTheRoutedFile) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("impressao.pdf"));
    PrintRoute route(file);
    TableDataset rows = numberedRows(80);
    Report report;
    report.setDataSet(&rows);
    int prepares = 0;
    report.BeforePrint = [&](Report&) { ++prepares; };
    report.addBand(BandType::Detail)->addDataText(QRectF(0, 0, 300, 18), QStringLiteral("TEXTO"));
    // The job counter is read before printing, so the check counts only this test's job.
    const int jobsBefore = ReportPrinting::printedJobCount();

    report.Print();

    EXPECT_EQ(prepares, 1);
    EXPECT_EQ(ReportPrinting::printedJobCount(), jobsBefore + 1);
    EXPECT_EQ(report.PageCount(), 2);
    // The skip comes after the preparation, job and page checks so those still run without
    // poppler-utils.
    if (!pdfToolsPresent()) {
        GTEST_SKIP() << "poppler-utils not installed";
    }
    EXPECT_EQ(pdfPageCount(file), 2);
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("Linha 80")));
}

TEST(ReportPrintingTest, CopiesRepeatThePagesWhenThePrinterCannotCopy) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("copias.pdf"));
    PrintRoute route(file);
    Report report;
    report.addBand(BandType::Title)->addLabel(QRectF(0, 0, 300, 18), QStringLiteral("Etiqueta"));
    report.setCopies(3);
    report.Prepare();

    report.PrintPrepared();

    if (!pdfToolsPresent()) {
        GTEST_SKIP() << "poppler-utils not installed";
    }
    // One prepared label page with three copies appears as three pages in the routed PDF.
    EXPECT_EQ(pdfPageCount(file), 3);
}

// Each page prints exactly as large as it was prepared, in its own orientation:
// a label sheet wider than tall is not turned, and a size near a standard paper
// is not taken for it. The printed file and the prepared page agree to the half
// point the print system counts page sizes in (0.18 mm).
TEST(ReportPrintingTest, PagesPrintAtTheirOwnSizeAndOrientation) {
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler-utils not installed";
    const struct {
        const char* name;
        QSizeF paperMm;
        QPageLayout::Orientation orientation;
        QSizeF printedMm;
    } cases[] = {
        {"a label sheet wider than tall", {100, 40}, QPageLayout::Portrait, {100, 40}},
        {"a price-label sheet of 150 x 60", {150, 60}, QPageLayout::Portrait, {150, 60}},
        {"an A4 label sheet near Letter",
         {215.64, 277.81},
         QPageLayout::Portrait,
         {215.64, 277.81}},
        {"a price-label sheet of 215.64 x 120",
         {215.64, 120},
         QPageLayout::Portrait,
         {215.64, 120}},
        {"A4 turned", {210, 297}, QPageLayout::Landscape, {297, 210}},
        {"A4", {210, 297}, QPageLayout::Portrait, {210, 297}},
    };
    // The prepared page must match the case's size within 0.001 mm, while the printed file gets
    // kHalfPointMm, 25.4 / 72 / 2, about 0.176 mm, because the print system rounds to whole
    // points.
    constexpr double kExact = 0.001;
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = folder.filePath(QStringLiteral("pagina.pdf"));
        // The route lives for one case only: each case overwrites pagina.pdf, and the destructor
        // restores the earlier route before the next case.
        PrintRoute route(file);
        Report report;
        report.setPaperSizeMm(c.paperMm.width(), c.paperMm.height());
        report.setOrientation(c.orientation);
        report.setMarginsMm(2, 2, 2, 2);
        report.addBand(BandType::Title)
            ->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Etiqueta"));
        report.Prepare();
        report.PrintPrepared();

        // For "A4 turned" the prepared page must already measure 297 x 210, so the landscape
        // orientation swaps the paper's sides during Prepare.
        const QSizeF prepared = report.prepared().page(1).size();
        EXPECT_NEAR(ReportUnits::dotsToMm(prepared.width()), c.printedMm.width(), kExact);
        EXPECT_NEAR(ReportUnits::dotsToMm(prepared.height()), c.printedMm.height(), kExact);
        const QSizeF printed = pdfPageSizeMm(file, 1);
        EXPECT_NEAR(printed.width(), c.printedMm.width(), kHalfPointMm);
        EXPECT_NEAR(printed.height(), c.printedMm.height(), kHalfPointMm);
    }
}
