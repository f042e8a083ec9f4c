// The price label list and its sheets: labels added one, n or none at a time
// (the quantity panel's conversion error), removed, the list emptied on every
// opening; lines of three or four labels with empty places after the last,
// prices shown or hidden; the sheet parameters saved in one go and moving the
// next preview, and an emptied parameter table refused on saving.
#include "stock/UFiltroEtiquetasPersonalizavel.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/data/ClientDataset.h"
#include "platform/report/ReportPrinting.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "stock/UImpressaoEtiquetasPersonalizavel.h"
#include "stock/UParametroEtiquetas.h"
#include "tests/stock/LabelFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// The second product's barcode, the same digits the fixture's constructor inserts as CODIGOBARRAS
// for product 2.
const QString kSegundoCodigo = QStringLiteral("7896543210982");
// The price text expected under each label of the fixture's first product, with a dot for
// thousands and a comma for cents, just as the second product's 89.9 is expected as "R$89,90".
const QString kPreco1 = QStringLiteral("R$1.234,50");

// Each test opens the custom label window on the fixture's database, with a second product added,
// and fills the label list through the window's own buttons and grids. It then checks the list
// dataset, the database table or the sheet the preview prepares.
class EtiquetasPersonalizavel : public labels::LabelFixture {
  protected:
    // Product 2 is found by "CORREDOR" and not by "PSX", and its stock of 12.5 is the fractional
    // quantity the quantity panel refuses.
    EtiquetasPersonalizavel() {
        executar(QStringLiteral(
            "insert into TPRODUTO (CODIGO, DESCRICAO, CODIGOBARRAS, REFERENCIA, PRECO_VENDA, "
            "ESTOQUEATUAL, POS_PRATELEIRA) values (2, 'ARRUELA LISA ZINCADA 5/16 POLEGADA', "
            "'7896543210982', 'ARL-516', 89.9, 12.5, 'CORREDOR 4')"));
    }
    TFFiltroEtiquetasPersonalizavel& janela() { return open(FFiltroEtiquetasPersonalizavel); }
    // The labels waiting to print; the tests count its records after each add or removal.
    ClientDataset& lista() { return *DM->TBTMP_ETI; }
    // Puts the product list on a product, found by the search box.
    void escolher(TFFiltroEtiquetasPersonalizavel& w, const QString& busca) {
        // Typing filters TBPRODUTO, and the check that exactly one product matches keeps a later
        // add from acting on the wrong row. A failed ASSERT here returns only from this helper, so
        // the test goes on.
        w.txtDescricao->setText(busca);
        ASSERT_EQ(w.TBPRODUTO->RecordCount(), 1) << busca.toStdString();
    }
    // The barcodes and price texts of the prepared sheet, in page order.
    static QStringList textos(const PreparedReport& folha, PageItem::Kind kind,
                              const QString& prefix) {
        // Pages are numbered from 1 to PageCount. Matching by name prefix collects QRBarcode1,
        // QRBarcode2 and so on, and a place left empty after the last label still counts, as an
        // empty text.
        QStringList texts;
        for (int page = 1; page <= folha.PageCount(); ++page)
            for (const PageItem& item : folha.page(page).itemsOfKind(kind))
                if (item.name.startsWith(prefix))
                    texts << item.text;
        return texts;
    }
    // What zbar reads of each barcode that prints a code, its quiet zones and
    // digits taken with it.
    static QStringList lidos(const PreparedPage& page) {
        // Beside: the quiet zones; above and below: less than the gap between lines.
        constexpr double kMargem = 30.0;
        constexpr double kMargemVertical = 6.0;
        // The page is drawn once. Each barcode's rectangle, in page units, is widened and
        // multiplied by kReadingScale to give the pixels that are cropped.
        const QImage drawn = page.toImage(labels::kReadingScale);
        QStringList read;
        for (const PageItem& barcode : page.itemsOfKind(PageItem::Kind::Barcode)) {
            // Empty places print no code, so they add no entry and the result lines up with the
            // labels actually printed.
            if (barcode.text.isEmpty())
                continue;
            // A barcode whose left edge is at 100 is cropped from 70 to its right edge plus 30,
            // and 6 above and below, before scaling.
            const QRectF around =
                barcode.rect.adjusted(-kMargem, -kMargemVertical, kMargem, kMargemVertical);
            const QRect pixels((around.topLeft() * labels::kReadingScale).toPoint(),
                               (around.bottomRight() * labels::kReadingScale).toPoint());
            // Several codes found in one crop are joined with "+" into a single entry, so a crop
            // that caught a neighbour fails the comparison instead of adding an extra entry.
            read << labels::readBarcodes(drawn.copy(pixels)).join("+");
        }
        return read;
    }
    // Chooses the format and the price option, then opens the preview, which the script must see
    // as a modal. Format 0 is three labels a line and format 1 is four, as the cases below show.
    // Returns the prepared sheet that the report built for the window's column count.
    const PreparedReport& preparar(TFFiltroEtiquetasPersonalizavel& w, int formato, int preco) {
        w.RGFormato->choose(formato);
        w.RGAparecerPreco->choose(preco);
        SeamScript script;
        script.expectModal("ReportPreview");
        w.btnVisualizar->click();
        script.verify();
        return FImpressaoEtiquetasPersonalizavel->report(w.colunas()).prepared();
    }
};

TEST_F(EtiquetasPersonalizavel, LinesTakeThreeOrFourLabelsAndEmptyPlacesEndTheLast) {
    TFFiltroEtiquetasPersonalizavel& w = janela();
    escolher(w, "PSX");
    // Adding opens the quantity panel in place of the add button, with its box holding the stock
    // offered.
    w.btnAcrescentar->click();
    EXPECT_TRUE(w.pnlQuantidade->isVisible());
    EXPECT_FALSE(w.btnAcrescentar->isVisible());
    EXPECT_EQ(w.txtQuantidade->text(), "3500");
    // Six labels of the first product; saving hides the panel again and shows the remove button.
    w.txtQuantidade->setText("6");
    w.btnSalvar->click();
    EXPECT_FALSE(w.pnlQuantidade->isVisible());
    EXPECT_TRUE(w.btnRetirar->isVisible());
    escolher(w, "CORREDOR");
    // A double click on the product grid adds one label with no quantity asked, making seven.
    w.DBGrid1DblClick();
    ASSERT_EQ(lista().RecordCount(), 7);
    // Row 6, counted from 0, is the seventh: the label just added, so additions go to the end of
    // the list.
    EXPECT_EQ(w.DBGrid2->cellText(6, 1), "ARRUELA LISA ZINCADA 5/16 POLEGADA");

    const QString um = labels::kCodigoBarras;
    // Seven labels on lines of three fill three lines, nine places with two left empty. On lines
    // of four they fill two lines, eight places with one empty. Price option 1 drops the price
    // texts altogether rather than leaving them blank.
    const struct {
        int formato;
        int preco;
        QStringList barcodes;
        QStringList precos;
    } cases[] = {
        {0,
         0,
         {um, um, um, um, um, um, kSegundoCodigo, "", ""},
         {kPreco1, kPreco1, kPreco1, kPreco1, kPreco1, kPreco1, "R$89,90", "", ""}},
        {1,
         0,
         {um, um, um, um, um, um, kSegundoCodigo, ""},
         {kPreco1, kPreco1, kPreco1, kPreco1, kPreco1, kPreco1, "R$89,90", ""}},
        // "NÃO": no price, the same barcodes.
        {0, 1, {um, um, um, um, um, um, kSegundoCodigo, "", ""}, {}},
        {1, 1, {um, um, um, um, um, um, kSegundoCodigo, ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "formato " << c.formato << " preço " << c.preco);
        const PreparedReport& folha = preparar(w, c.formato, c.preco);
        // Both line lengths fit seven labels on one page.
        ASSERT_EQ(folha.PageCount(), 1);
        EXPECT_EQ(textos(folha, PageItem::Kind::Barcode, "QRBarcode"), c.barcodes);
        EXPECT_EQ(textos(folha, PageItem::Kind::Text, "QRLabelPreco"), c.precos);
        // Only the priceless sheets are read back; zbar must find the seven codes in page order,
        // with the empty places giving nothing.
        if (c.precos.isEmpty()) {
            EXPECT_EQ(lidos(folha.page(1)), QStringList({um, um, um, um, um, um, kSegundoCodigo}));
        }
    }

    // "Imprimir" prints the same sheet without a preview.
    QTemporaryDir pasta;
    // The print goes to a file in the temporary folder, and the job count must grow by exactly
    // one.
    ReportPrinting::setOutputFile(pasta.filePath("etiquetas.pdf"));
    const int jobs = ReportPrinting::printedJobCount();
    w.btnImprimir->click();
    // Clearing the output file before pasta goes out of scope and deletes its folder keeps later
    // prints from going there.
    ReportPrinting::setOutputFile(QString());
    EXPECT_EQ(ReportPrinting::printedJobCount(), jobs + 1);
}

TEST_F(EtiquetasPersonalizavel, RemovingAndReopeningLeaveTheListAsTheyShould) {
    {
        TFFiltroEtiquetasPersonalizavel& w = janela();
        escolher(w, "PSX");
        // Three labels of the first product.
        for (int i = 0; i < 3; ++i) w.DBGrid1DblClick();
        w.DBGrid2->setFocus();
        // Delete on the list grid removes one label and the double click on it removes another,
        // leaving one.
        QTest::keyClick(w.DBGrid2, Qt::Key_Delete);
        w.DBGrid2DblClick();
        EXPECT_EQ(lista().RecordCount(), 1);
        w.btnRetirar->click();
        EXPECT_EQ(lista().RecordCount(), 0);
        w.btnRetirar->click();  // nothing left to remove
        // Two labels are added and the window is closed without printing.
        for (int i = 0; i < 2; ++i) w.DBGrid1DblClick();
        w.close();
    }
    janela();  // not printed: the next opening starts empty all the same
    EXPECT_EQ(lista().RecordCount(), 0);
    // The database table is empty too, not only the dataset, so the leftover labels did not
    // survive in the table.
    EXPECT_EQ(Query::scalarInt(banco(), "select count(*) from TMP_ETIQUETAS"), 0);
}

TEST_F(EtiquetasPersonalizavel, AQuantityThatIsNoWholeNumberAddsNothing) {
    TFFiltroEtiquetasPersonalizavel& w = janela();
    // The error texts show the box converted with a 0 put in front. An empty box becomes 0 and
    // adds none. The stock 12,5 becomes 012,5 and -3 becomes 0-3; neither is a whole number, so
    // nothing is added.
    const struct {
        const char* busca;
        const char* typed;  // nullptr: the stock offered
        int added;
        const char* error;
    } cases[] = {
        {"PSX", "", 0, nullptr},  // an empty box is none
        {"PSX", "2", 2, nullptr},
        {"CORREDOR", nullptr, 0, "'012,5' não é um valor inteiro válido"},  // a fractional stock
        {"PSX", "-3", 0, "'0-3' não é um valor inteiro válido"},
    };
    // The list is not emptied between cases, so the expected count is the running sum: 0, 2, 2, 2.
    int total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busca);
        escolher(w, c.busca);
        w.btnAcrescentar->click();
        if (c.typed != nullptr)
            w.txtQuantidade->setText(c.typed);
        SeamScript script;
        // Only the failing cases register an error message before the click.
        if (c.error != nullptr)
            script.expectError(QString::fromUtf8(c.error));
        w.btnSalvar->click();
        script.verify();
        total += c.added;
        EXPECT_EQ(lista().RecordCount(), total);
        // Cancelling empties the box and brings back the add button, so each case starts from the
        // same panel state.
        w.btnCancelar->click();
        EXPECT_EQ(w.txtQuantidade->text(), "");
        EXPECT_TRUE(w.btnAcrescentar->isVisible());
    }
}

TEST_F(EtiquetasPersonalizavel, SavedParametersMoveTheNextSheetAndAnEmptiedTableIsRefused) {
    TFFiltroEtiquetasPersonalizavel& w = janela();
    escolher(w, "PSX");
    w.DBGrid1DblClick();
    // The rectangle of the first barcode on page 1, with prices shown, for either format.
    const auto barcode1 = [&](int formato) {
        const PreparedReport& folha = preparar(w, formato, 0);
        return folha.page(1).itemsOfKind(PageItem::Kind::Barcode).front().rect;
    };
    const QRectF antes3 = barcode1(0);
    const QRectF antes4 = barcode1(1);
    {
        SeamScript script;
        // The dialog edits both formats' tables, LEFT_1 and TOP_ET of the three-label one and
        // LEFT_1 of the four-label one, and saves them with a single click.
        script.expectModal("TFParametroEtiquetas", [](QDialog& dialog) {
            auto& p = static_cast<TFParametroEtiquetas&>(dialog);
            p.box(3, "LEFT_1")->setText("100");
            p.box(3, "TOP_ET")->setText("30");
            p.box(4, "LEFT_1")->setText("50");
            p.btnSalvar->click();
        });
        w.btnConfigurar->click();
        script.verify();
    }
    // Each edge moves by the typed value less a fixed amount, one dot per unit. LEFT_1 of 100 on
    // the three-label sheet moves the barcode 65 to the right, TOP_ET of 30 moves it 22 down, and
    // LEFT_1 of 50 on the four-label sheet moves it 42 to the right.
    EXPECT_NEAR(barcode1(0).left() - antes3.left(), 100 - 35, 0.01);
    EXPECT_NEAR(barcode1(0).top() - antes3.top(), 30 - 8, 0.01);
    EXPECT_NEAR(barcode1(1).left() - antes4.left(), 50 - 8, 0.01);
    // The four-label table holds the 50 typed, so the save reached the database.
    EXPECT_EQ(Query::scalarInt(banco(), "select LEFT_1 from TPARAMETRO_ETIQ04"), 50);

    // The three-label table is emptied and closed, so the dialog opens it afresh and finds no row.
    executar("delete from TPARAMETRO_ETIQ03");
    DM->TBPARAM_ETIQ_03->Close();  // as a table found empty on opening
    SeamScript script;
    // Saving is refused with an error naming CODIGO, and the dialog is then closed.
    script.expectModal("TFParametroEtiquetas", [](QDialog& dialog) {
        auto& p = static_cast<TFParametroEtiquetas&>(dialog);
        SeamScript inner;
        inner.expectErrorContaining("CODIGO");
        p.btnSalvar->click();
        inner.verify();
        p.close();  // closing drops both edits
    });
    w.btnConfigurar->click();
    script.verify();
    // Neither table was written: the three-label one is still empty and the four-label one keeps
    // the 50 saved earlier.
    EXPECT_EQ(Query::scalarInt(banco(), "select count(*) from TPARAMETRO_ETIQ03"), 0);
    EXPECT_EQ(Query::scalarInt(banco(), "select LEFT_1 from TPARAMETRO_ETIQ04"), 50);
}

}  // namespace
