#include "platform/report/ReportPrinting.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/report/Report.h"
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
    const int jobsBefore = ReportPrinting::printedJobCount();

    report.Print();

    EXPECT_EQ(prepares, 1);
    EXPECT_EQ(ReportPrinting::printedJobCount(), jobsBefore + 1);
    EXPECT_EQ(report.PageCount(), 2);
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
    EXPECT_EQ(pdfPageCount(file), 3);
}
