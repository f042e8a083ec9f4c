// The A4 barcode sheet: for each column choice the prepared sheet holds lines
// x columns barcodes of the current product at their places, and each one
// reads back as the product's code; the sample follows every choice; a code
// the symbology cannot encode, and a number of lines that is no number, are
// refused before any preview.
#include "stock/UFiltroDeEtiquetas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "forms/MenuWindows.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportUnits.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edit.h"
#include "stock/BarcodeSample.h"
#include "stock/MenuRegistrations.h"
#include "stock/UEtiquetas3.h"
#include "stock/UFiltroImpressaoEtiqueta.h"
#include "tests/report/PdfTools.h"
#include "tests/stock/LabelFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"

using ReportUnits::mmToDots;

namespace {

// The band's left edge on the page: the sheet's 5 mm margin.
const double kBandLeft = mmToDots(5.0);
const double kBandTop = mmToDots(15.0);
const double kLineHeight = mmToDots(26.2);
const double kBarcodeTop = mmToDots(3.97);

// The fixture opens the A4 sheet window once per test and keeps a reference to it. Tests set its
// boxes and choices directly and build the sheet without the preview, unless they check the
// preview itself.
class FiltroDeEtiquetas : public labels::LabelFixture {
  protected:
    FiltroDeEtiquetas() : window_(open(FFiltroDeEtiquetas)) {}

    // The sheet montar_relatorio builds for these lines and columns, prepared.
    const PreparedReport& prepare(const QString& lines, int columnItem) {
        // The copies box holds the number of lines. montar_relatorio must run after both choices
        // are set and before Prepare, which lays out on FEtiquetas3 what montar_relatorio built.
        window_.txtCopias->setText(lines);
        window_.RGColunas->choose(columnItem);
        window_.montar_relatorio();
        return FEtiquetas3->QuickRep1->Prepare();
    }

    // The form that open returned, which every test in this fixture works on.
    TFFiltroDeEtiquetas& window_;
};

}  // namespace

TEST_F(FiltroDeEtiquetas, EachColumnChoicePrintsLinesTimesColumnsReadableBarcodes) {
    struct Case {
        int item;
        // One entry per column, so the number of entries is the column count the choice gives.
        std::vector<double> lefts;  // dots from the band's left edge
    };
    // One, two or three columns per line; the three-column places are given in millimetres.
    const Case cases[] = {
        {0, {328.0}},
        {1, {192.0, 480.0}},
        {2, {mmToDots(19.05), mmToDots(86.78), mmToDots(153.72)}},
    };
    constexpr int kLines = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + 1);
        const PreparedReport& sheet = prepare(QString::number(kLines), c.item);
        ASSERT_EQ(sheet.PageCount(), 1);
        const std::vector<PageItem> barcodes = sheet.page(1).itemsOfKind(PageItem::Kind::Barcode);
        // One barcode per column per line: three columns and three lines give nine.
        ASSERT_EQ(barcodes.size(), c.lefts.size() * kLines);
        for (size_t i = 0; i < barcodes.size(); ++i) {
            const size_t line = i / c.lefts.size();
            EXPECT_NEAR(barcodes[i].rect.left(), kBandLeft + c.lefts[i % c.lefts.size()], 0.01);
            // The top depends only on the line, so every barcode in a line shares it.
            EXPECT_NEAR(barcodes[i].rect.top(), kBandTop + line * kLineHeight + kBarcodeTop, 0.01);
            EXPECT_EQ(barcodes[i].text, labels::kCodigoBarras);
        }
        // Reading the drawn page must give the product's code once per barcode, so every one
        // prints readably.
        EXPECT_EQ(labels::barcodesReadOn(sheet.page(1)),
                  QStringList(qsizetype(barcodes.size()), labels::kCodigoBarras));
    }
    // 86.78 mm is the 328 dots of the middle label.
    EXPECT_NEAR(mmToDots(86.78), 328.0, 0.02);
}

TEST_F(FiltroDeEtiquetas, TheSheetIsOfItsOwnPaperAndZeroLinesPrintOneEmptyPage) {
    // Zero lines still give one page, which is empty.
    const PreparedReport& sheet = prepare("0", 2);
    ASSERT_EQ(sheet.PageCount(), 1);
    EXPECT_TRUE(sheet.page(1).itemsOfKind(PageItem::Kind::Barcode).empty());
    // The page is the sheet's own size, 215.64 x 277.81 mm, not a standard paper.
    EXPECT_NEAR(sheet.page(1).size().width(), mmToDots(215.64), 0.01);
    EXPECT_NEAR(sheet.page(1).size().height(), mmToDots(277.81), 0.01);

    // Nine lines of 26.2 mm fit between the margins of a page; the tenth starts the next.
    EXPECT_EQ(prepare("9", 2).PageCount(), 1);
    EXPECT_EQ(prepare("10", 2).PageCount(), 2);
    // After 0, 9 and 10 lines, the table holds ten rows: each build replaced the job rather than
    // adding to it.
    EXPECT_EQ(Query::scalarInt(banco(), "select count(*) from TMP_ETIQUETAS"), 10);
}

TEST_F(FiltroDeEtiquetas, TheChosenSymbologyDigitsAndAngleGoToEveryBarcode) {
    // The type box's index is the BarcodeType value itself.
    window_.CBTipo->setCurrentIndex(int(BarcodeType::Code128B));
    window_.RadioGroup1->choose(1);  // "NÃO"
    window_.RadioGroup2->choose(2);  // "ACIMA À ESQUERDA"
    window_.txtAngulo->setText("90");
    prepare("1", 2);
    // Column choice 2 has three barcode controls, and each must carry every setting.
    for (int column = 1; column <= 3; ++column) {
        const Barcode& code = FEtiquetas3->barcode(column)->barcode();
        EXPECT_EQ(code.Typ, BarcodeType::Code128B);
        EXPECT_EQ(code.ShowText, BarcodeTextOption::None);
        EXPECT_EQ(code.ShowTextPosition, BarcodeTextPosition::TopLeft);
        EXPECT_EQ(code.Angle, 90.0);
    }
}

TEST_F(FiltroDeEtiquetas, TheSampleFollowsEveryChoiceAndMovesWhereClicked) {
    // The sample's barcode is read through this reference after each change, so the checks see the
    // settings as they were applied.
    const Barcode& sample = window_.Image1->barcode();
    // The window opens on CodeEAN13 with a fixed sample text, placed at 30, 50 with module 2,
    // drawn on a 200 x 200 picture.
    EXPECT_EQ(window_.CBTipo->currentText(), "CodeEAN13");
    EXPECT_EQ(sample.Text, "788115100");
    EXPECT_EQ(sample.TopLeft, QPointF(30, 50));
    EXPECT_EQ(sample.Module, 2.0);
    EXPECT_EQ(window_.Image1->picture().size(), QSize(200, 200));

    // A copy of the picture, to show that changing the type draws it again.
    const QImage before = window_.Image1->picture();
    window_.CBTipo->setCurrentIndex(int(BarcodeType::Code39));
    EXPECT_EQ(sample.Typ, BarcodeType::Code39);
    EXPECT_NE(window_.Image1->picture(), before);

    // The digits choice drives the print option combo, and the sample follows the combo: item 1
    // gives bcoNone and item 0 gives bcoCode.
    window_.RadioGroup1->choose(1);
    EXPECT_EQ(window_.CBImpressao->currentText(), "bcoNone");
    EXPECT_EQ(sample.ShowText, BarcodeTextOption::None);
    window_.RadioGroup1->choose(0);
    EXPECT_EQ(window_.CBImpressao->currentText(), "bcoCode");

    const struct {
        int item;
        const char* position;
    } alignments[] = {{0, "TopCenter"},    {1, "TopRight"},    {2, "TopLeft"},
                      {3, "BottomCenter"}, {4, "BottomRight"}, {5, "BottomLeft"}};
    // The radio's six items map onto the combo's text positions in a different order. The sample's
    // position enum equals the combo's index, so the combo lists the positions in the enum's
    // order.
    for (const auto& a : alignments) {
        SCOPED_TRACE(a.item);
        window_.RadioGroup2->choose(a.item);
        EXPECT_EQ(window_.CBAlinhamento->currentText(), a.position);
        EXPECT_EQ(int(sample.ShowTextPosition), window_.CBAlinhamento->currentIndex());
    }

    window_.txtAngulo->setText("45");
    EXPECT_EQ(sample.Angle, 45.0);
    // An angle that is no number gives 0, not an error.
    window_.txtAngulo->setText("quarenta");
    EXPECT_EQ(sample.Angle, 0.0);

    // A click on the picture moves the sample's top-left corner to the point clicked.
    QTest::mouseClick(window_.Image1, Qt::LeftButton, {}, QPoint(12, 140));
    EXPECT_EQ(sample.TopLeft, QPointF(12, 140));
}

TEST_F(FiltroDeEtiquetas, ACodeTheSymbologyCannotEncodeIsReportedOnceAndNothingPreviews) {
    // A code with letters and hyphens, which CodeEAN13 cannot encode; Refresh makes the product
    // dataset see it.
    executar("update TPRODUTO set CODIGOBARRAS = 'PSX-M8-40'");
    DM->TBPRODUTOS->Refresh();
    window_.txtCopias->setText("2");
    SeamScript script;
    // A single error names the code and the type, and no preview opens.
    script.expectError("O código de barras \"PSX-M8-40\" não pode ser impresso no tipo CodeEAN13.");
    window_.btnVisualizar->click();
    script.verify();

    // Code 39 prints it.
    window_.CBTipo->setCurrentIndex(int(BarcodeType::Code39));
    // With Code 39, Imprimir opens the preview. Six barcodes are two lines of the column choice
    // the window opens with, three a line, and each reads back as the code.
    script.expectModal("ReportPreview", [](QDialog& preview) {
        auto& shown = static_cast<ReportPreview&>(preview);
        const auto barcodes = shown.pages().page(1).itemsOfKind(PageItem::Kind::Barcode);
        EXPECT_EQ(barcodes.size(), 6u);
        EXPECT_EQ(labels::barcodesReadOn(shown.pages().page(1)),
                  QStringList(6, QStringLiteral("PSX-M8-40")));
    });
    window_.btnImprimir->click();
    script.verify();
}

TEST_F(FiltroDeEtiquetas, LinesThatAreNoNumberEndWithTheConversionError) {
    // The same script is reused: each loop adds one expected error and verifies it.
    SeamScript script;
    // An empty box, a word and a decimal with a comma each fail the integer conversion.
    for (const char* lines : {"", "três", "2,5"}) {
        SCOPED_TRACE(lines);
        window_.txtCopias->setText(QString::fromUtf8(lines));
        script.expectErrorContaining("não é um");
        window_.btnVisualizar->click();
        script.verify();
    }
}

TEST_F(FiltroDeEtiquetas, ThePreviewShowsThePreparedSheetOfTheProductChosenInTheList) {
    // A second product is added; choosing it in the lookup box moves the product dataset to it, so
    // the sheet prints its code and not the first product's.
    executar(
        "insert into TPRODUTO (CODIGO, DESCRICAO, CODIGOBARRAS) values (2, 'ARRUELA LISA "
        "ZINCADA 3/8', '7890000000017')");
    DM->TBPRODUTOS->Refresh();
    window_.DBLookupComboBox1->choose(
        window_.DBLookupComboBox1->findText("ARRUELA LISA ZINCADA 3/8"));
    EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGO").AsInteger(), 2);
    window_.txtCopias->setText("1");
    // Two columns and one line give two barcodes.
    window_.RGColunas->choose(1);
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& preview) {
        auto& shown = static_cast<ReportPreview&>(preview);
        EXPECT_EQ(labels::barcodesReadOn(shown.pages().page(1)),
                  QStringList(2, QStringLiteral("7890000000017")));
    });
    window_.btnVisualizar->click();
    script.verify();
}

TEST_F(FiltroDeEtiquetas, BothLabelWindowsFitTheSmallestScreen) {
    // The window's preferred size must fit a 1366 x 768 screen, less the frame allowance on each
    // side and 32 more pixels of height.
    const QSize available(1366 - kWindowFrameAllowance.left() - kWindowFrameAllowance.right(),
                          768 - 32 - kWindowFrameAllowance.top() - kWindowFrameAllowance.bottom());
    EXPECT_TRUE(QRect(QPoint(), available).contains(QRect(QPoint(), window_.sizeHint())));
    TFFiltroImpressaoEtiqueta& configuravel = open(FFiltroImpressaoEtiqueta);
    EXPECT_TRUE(QRect(QPoint(), available).contains(QRect(QPoint(), configuravel.sizeHint())));
}

// Two desktops on one server database: while this desktop prints its sheet,
// the other's job, filled before and after, never reaches the sheet, and the
// sheet never empties it.
TEST(FiltroDeEtiquetasTwoDesktops, EachDesktopPrintsOnlyItsOwnLabels) {
    // The test needs a server database and is skipped without one.
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    testdb::ServerDesktop desktop;
    const QString& linha = desktop.linha;
    DM->SQLConnection1->ExecuteDirect(
        "insert into TPRODUTO (CODIGO, DESCRICAO, CODIGOBARRAS) values (1, 'TRINCO', "
        "'7891234567895')");

    // A second data module on the same database stands for the other desktop.
    TDM outro;
    outro.SQLConnection1->setDatabase(linha);
    outro.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    outro.SQLConnection1->Open();
    outro.TBTMP_ETI->Open();
    LabelLine alheia;
    alheia.codigoBarras = QStringLiteral("7890000000017");
    // The other desktop's job, five labels with another code, is in place before this desktop
    // builds its sheet.
    replaceLabelJob(*outro.TBTMP_ETI, std::vector<LabelLine>(5, alheia));
    {
        SeamScript script;
        TFFiltroDeEtiquetas& w = createForm(FFiltroDeEtiquetas, nullptr);
        w.show();
        w.txtCopias->setText("2");
        w.RGColunas->choose(0);
        // This desktop builds its two-line, one-column sheet. Only then does the other desktop
        // replace its job with seven labels, before Prepare reads the rows.
        w.montar_relatorio();
        replaceLabelJob(*outro.TBTMP_ETI, std::vector<LabelLine>(7, alheia));
        const PreparedReport& sheet = FEtiquetas3->QuickRep1->Prepare();
        // The prepared sheet holds only this desktop's two codes.
        EXPECT_EQ(labels::barcodesReadOn(sheet.page(1)), QStringList(2, labels::kCodigoBarras));
        // The form was made by createForm with no owner, so the test deletes it itself.
        delete &w;
    }
    // The other desktop still sees its seven rows and this one its two: building the sheet neither
    // read nor deleted the other's job.
    EXPECT_EQ(Query::scalarInt(*outro.SQLConnection1, "select count(*) from TMP_ETIQUETAS"), 7);
    EXPECT_EQ(Query::scalarInt(*DM->SQLConnection1, "select count(*) from TMP_ETIQUETAS"), 2);
}

TEST(FiltroDeEtiquetasMenu, BothLabelWindowsAreRegisteredForTheMainMenu) {
    // Registration runs first; each window is then found under its class name.
    registerStockWindows();
    EXPECT_TRUE(menuWindowRegistered("TFFiltroDeEtiquetas"));
    EXPECT_TRUE(menuWindowRegistered("TFFiltroImpressaoEtiqueta"));
}

// The A4 label sheet of 215.64 x 277.81 mm prints on its own paper, not on the
// standard paper near it (Letter, 215.9 x 279.4): the file printed from the
// preview reads back at the sheet's size, to the half point the print system
// counts in.
TEST_F(FiltroDeEtiquetas, TheSheetPrintsOnItsOwnPaperFromThePreview) {
    // Reading the PDF back needs the poppler tools; without them the test is skipped.
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("etiquetas.pdf");
    window_.txtCopias->setText("2");
    SeamScript script;
    // Inside the preview, the print goes to the file for as long as route lives.
    script.expectModal("ReportPreview", [&](QDialog& preview) {
        PrintRoute route(arquivo);
        static_cast<ReportPreview&>(preview).printReport();
    });
    window_.btnImprimir->click();
    script.verify();
    // The first page's size as written in the file, in millimetres.
    const QSizeF printed = pdfPageSizeMm(arquivo, 1);
    EXPECT_NEAR(printed.width(), 215.64, kHalfPointMm);
    EXPECT_NEAR(printed.height(), 277.81, kHalfPointMm);
}
