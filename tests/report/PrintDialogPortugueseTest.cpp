// The print dialog the preview opens speaks Brazilian Portuguese once the
// program's start has set its language; pictured in the temporary folder.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPrinting.h"
#include "tests/report/TableDataset.h"
#include "tests/support/DialogPictures.h"

namespace {

using namespace dialogpictures;

TEST(DialogosEmPortugues, ImprimirSemNenhumaPalavraEmIngles) {
    BrazilianPortuguese idioma;
    ASSERT_TRUE(ReportPrinting::outputFile().isEmpty());  // the desktop's dialog, not a routed file
    TableDataset rows = numberedRows(3);
    Report report;
    report.setDataSet(&rows);
    report.addBand(BandType::Detail)->addDataText(QRectF(0, 0, 100, 18), QStringLiteral("N"));
    report.Prepare();
    QStringList textos;
    bool impresso = true;
    const bool visto = lookAtModalDialog(
        [&] {
            impresso = ReportPrinting::printWithDialog(report.prepared(), 1,
                                                       QStringLiteral("Relatório"), nullptr);
        },
        [](QDialog&) { return true; },
        [&](QDialog& dialog) {
            textos = shownTexts(dialog);
            EXPECT_TRUE(dialog.grab().save(QDir::tempPath() +
                                           QStringLiteral("/report-dialogo-imprimir.png")));
        });
    ASSERT_TRUE(visto);
    EXPECT_FALSE(impresso);
    EXPECT_EQ(englishWordsIn(textos), QStringList());
    EXPECT_TRUE(textos.contains(QStringLiteral("Imprimir")));
}

}  // namespace
