// Products: the in-store barcode and its parameter, prices and margin, the
// stock with its movement row (and another desktop's sale kept), the photo,
// the search cascade, the picker protocol, deletion with the composition, and
// the lookups of the record.
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/MenuLayout.h"
#include "app/UMenu.h"
#include "core/Globals.h"
#include "core/StockMovement.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/MenuRegistrations.h"
#include "registrations/UFornecedor.h"
#include "registrations/UParametros.h"
#include "registrations/UProdutos.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Typing.h"

namespace {

// Shown instead of the delete confirm when the current login may not delete products.
const QString kSemDireito =
    QStringLiteral("É necessário estar logado como administrador para excluir produtos!");
// The first information box shown when a product referred to elsewhere is refused deletion.
const QString kComMovimentacoes = QStringLiteral(
    "Não é possível excluir este produto pois ele está ligado a movimentações no sistema!");

class Produtos : public RegistrationFixture {
  protected:
    // Writes parameter row 2 straight to the database and refreshes the shared parameter dataset
    // when it is open, so a window that reads that dataset sees the new value.
    void setParametro(const QString& valor) {
        Query update(banco());
        update.setSQL("update TPARAMETROS set DESCRICAO = :v where CODIGO = 2");
        update.ParamByName("v").setAsString(valor);
        update.ExecSQL();
        if (DM->TBPARAMETROS->Active())
            DM->TBPARAMETROS->Refresh();
    }
    // Inserts a product with its stock and prices, which default to 0.
    void produto(qint64 codigo, const QString& descricao, double estoque = 0, double compra = 0,
                 double venda = 0) {
        Query insert(banco());
        insert.setSQL(
            "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, PRECO_COMPRA, PRECO_VENDA) "
            "values (:c, :d, :e, :pc, :pv)");
        insert.ParamByName("c").setAsInteger(codigo);
        insert.ParamByName("d").setAsString(descricao);
        insert.ParamByName("e").setAsFloat(estoque);
        insert.ParamByName("pc").setAsFloat(compra);
        insert.ParamByName("pv").setAsFloat(venda);
        insert.ExecSQL();
    }
    double real(const QString& sql) { return Query::scalarFloat(banco(), sql); }
    // Types into a box as the person does and leaves it with Enter.
    void digitar(QWidget* box, const QString& text) {
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        typeText(box, text);
        // Enter leaves the box, so the window's handling of a left box runs as it does for the
        // person.
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Writes a square RGB888 BMP. At side 300 the pixel data is 270,000 bytes; at side 820 it is
    // 2,017,200 bytes, above one megabyte.
    static void saveBitmap(const QString& file, int side) {
        QImage image(side, side, QImage::Format_RGB888);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(file, "BMP"));
    }
};

// The barcode is "20", the code padded with zeros to ten digits, then a check digit with weights 1
// and 3 alternating from the left. For code 5: 2·1 + 5·3 = 17, and the check digit is 20 − 17 = 3.
TEST(ProdutosCodigoBarras, InStoreCodeIsTwentyThePaddedCodeAndTheCheckDigit) {
    const struct {
        qint64 codigo;
        const char* barras;
    } cases[] = {
        {5, "2000000000053"},
        {123, "2000000001234"},
        {0, "2000000000008"},
        {987654, "2000009876543"},
        // Ten digits: one zero still goes before the code.
        {1234567890, "20012345678903"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFProdutos::gerar_codbarras(c.codigo), c.barras) << c.codigo;
}

// Parameter row 2, changed in the parameters window, decides whether a new
// product gets its barcode and whether the barcode button is offered.
TEST_F(Produtos, TheBarcodeParameterSwitchesTheAutomaticBarcodeAndItsButton) {
    produto(1, "CAMISA");
    // Value "1" switches the automatic barcode on.
    setParametro("1");
    TFProdutos& w = open(FProdutos);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Produtos");
    EXPECT_FALSE(w.btnCodigoBarras->isHidden());
    EXPECT_TRUE(w.btnCodigoBarras->isEnabled());
    SeamScript script;
    w.btnNovo->click();
    // Product 1 exists, so the new product gets code 2.
    EXPECT_EQ(w.currentCode(), 2);
    // The barcode of code 2: 2·1 + 2·3 = 8, so the check digit is 2.
    EXPECT_EQ(w.DBEdit2->text(), "2000000000022");
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    // A new product starts with the unit UN.
    EXPECT_EQ(w.DBComboBox1->Text(), "UN");
    // The button recomputes a barcode typed over.
    digitar(w.DBEdit2, "123");
    EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGOBARRAS").AsString(), "123");
    // The button overwrites the typed "123" with the barcode of the current code.
    w.btnCodigoBarras->click();
    EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGOBARRAS").AsString(), "2000000000022");
    w.btnSalvar->click();
    EXPECT_EQ(texto("select CODIGOBARRAS from TPRODUTO where CODIGO = 2"), "2000000000022");

    // Opens the parameters window modally over the products window, changes row 2, and closes it.
    // The list, then a double-click back to the data page, makes the products window read the
    // parameter again.
    const auto mudarParametro = [&](const QString& valor) {
        script.expectModal("TFParametros", [&](QDialog& dialog) {
            auto& p = static_cast<TFParametros&>(dialog);
            activate(&p);  // as the person's click would
            ASSERT_TRUE(DM->TBPARAMETROS->Locate("CODIGO", 2));
            p.btnAlterar->click();
            digitar(p.DBEdit2, valor);
            p.btnSalvar->click();
            p.close();
        });
        TFParametros& parametros = createForm(FParametros, &w);
        showModal(parametros);
        script.verify();
        // The data page shown again reads the parameter.
        w.btnConsultar->click();
        emit w.DBGrid1->DblClick();
        ASSERT_EQ(w.PageControl1->currentIndex(), 0);
    };

    // With "2", the button is hidden and disabled, and a new product gets no barcode.
    mudarParametro("2");
    EXPECT_TRUE(w.btnCodigoBarras->isHidden());
    EXPECT_FALSE(w.btnCodigoBarras->isEnabled());
    w.btnNovo->click();
    EXPECT_EQ(w.currentCode(), 3);
    EXPECT_EQ(w.DBEdit2->text(), "");
    EXPECT_FALSE(w.btnCodigoBarras->isEnabled());
    w.btnSalvar->click();
    // Code 3 is stored with no barcode, either null or empty.
    EXPECT_EQ(texto("select coalesce(CODIGOBARRAS, '') from TPRODUTO where CODIGO = 3"), "");

    // Any other value: no barcode, and the button stays as it was (hidden).
    mudarParametro("3");
    EXPECT_TRUE(w.btnCodigoBarras->isHidden());
    w.btnNovo->click();
    EXPECT_EQ(w.DBEdit2->text(), "");
    // Cancelar still uses up code 4, as the check below shows.
    w.btnCancelar->click();

    mudarParametro("1");
    EXPECT_FALSE(w.btnCodigoBarras->isHidden());
    EXPECT_TRUE(w.btnCodigoBarras->isEnabled());
    w.btnNovo->click();
    EXPECT_EQ(w.currentCode(), 5);  // the cancelled product's code 4 is not given again
    // The barcode follows the new code 5.
    EXPECT_EQ(w.DBEdit2->text(), TFProdutos::gerar_codbarras(5));
    w.btnCancelar->click();
    script.verify();
}

// Without parameter row 2, no barcode is generated, but the button stays visible, unlike with
// value "2".
TEST_F(Produtos, WithoutTheParameterRowNewProductsGetNoBarcode) {
    executar("delete from TPARAMETROS where CODIGO = 2");
    TFProdutos& w = open(FProdutos);
    EXPECT_FALSE(w.btnCodigoBarras->isHidden());
    w.btnNovo->click();
    EXPECT_EQ(w.DBEdit2->text(), "");
    w.btnCancelar->click();
    // The cancelled product leaves no row.
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO"), 0);
}

TEST_F(Produtos, PricesFollowTheCostsAndTheMarginTakenToTwoDecimals) {
    TFProdutos& w = open(FProdutos);
    SeamScript script;
    w.btnNovo->click();
    ClientDataset& p = *DM->TBPRODUTOS;
    // The two cost boxes add up to the purchase price: 6 + 4 = 10.
    digitar(w.DBEdit9, "6");
    digitar(w.DBEdit10, "4");
    EXPECT_DOUBLE_EQ(p.FieldByName("PRECO_COMPRA").AsFloat(), 10);
    // A margin of 30 on a cost of 10 gives a sale price of 10 × 1.30 = 13.
    digitar(w.DBEdit12, "30");
    EXPECT_DOUBLE_EQ(p.FieldByName("PRECO_VENDA").AsFloat(), 13);
    // A sale price of 12.5 on a cost of 10 gives a margin of (12.5 / 10 − 1) × 100 = 25. Enter
    // then moves focus to DBEdit14.
    digitar(w.DBEdit13, "12,5");
    EXPECT_TRUE(w.DBEdit14->hasFocus());
    EXPECT_DOUBLE_EQ(p.FieldByName("MARGEM_LUCRO").AsFloat(), 25);
    // A typed cost price does not recompute the sale price.
    digitar(w.DBEdit11, "20");
    EXPECT_DOUBLE_EQ(p.FieldByName("PRECO_VENDA").AsFloat(), 12.5);
    // Two decimals: 3 + 33,333% is 3,99999, stored as 4.
    digitar(w.DBEdit11, "3");
    digitar(w.DBEdit12, "33,333");
    EXPECT_DOUBLE_EQ(p.FieldByName("PRECO_VENDA").AsFloat(), 4);
    // (3.5 / 3 − 1) × 100 = 16.666…, kept as 16.67.
    digitar(w.DBEdit13, "3,5");
    EXPECT_DOUBLE_EQ(p.FieldByName("MARGEM_LUCRO").AsFloat(), 16.67);
    // Below one, and negative: a sale price under the cost.
    digitar(w.DBEdit13, "2,985");
    EXPECT_DOUBLE_EQ(p.FieldByName("MARGEM_LUCRO").AsFloat(), -0.5);
    // 3 × 1.005 = 3.015, kept as 3.02.
    digitar(w.DBEdit12, "0,5");
    EXPECT_DOUBLE_EQ(p.FieldByName("PRECO_VENDA").AsFloat(), 3.02);
    // With no positive margin a typed sale price leaves the margin alone.
    digitar(w.DBEdit12, "0");
    digitar(w.DBEdit13, "50");
    EXPECT_DOUBLE_EQ(p.FieldByName("MARGEM_LUCRO").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(p.FieldByName("PRECO_VENDA").AsFloat(), 50);
    // The stock valued at cost and at sale price.
    digitar(w.DBEdit5, "5");
    EXPECT_EQ(w.lblEstoqueCompra->text(), "R$15,00");
    EXPECT_EQ(w.lblEstoqueVenda->text(), "R$250,00");
    w.btnSalvar->click();
    script.verify();
    // The stored prices are the last ones typed, so the purchase price 3 is not the sum of the
    // costs 6 and 4.
    EXPECT_DOUBLE_EQ(real("select PRECO_VENDA from TPRODUTO where CODIGO = 1"), 50);
    EXPECT_DOUBLE_EQ(real("select PRECO_COMPRA from TPRODUTO where CODIGO = 1"), 3);
    EXPECT_DOUBLE_EQ(real("select CUSTO_EM_MATERIA from TPRODUTO where CODIGO = 1"), 6);
}

// Every field of the record, the photo and the initial stock, stored; an
// initial stock writes no movement.
TEST_F(Produtos, ANewProductIsStoredWithItsRecordPhotoAndInitialStock) {
    executar("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (7, 'TECELAGEM SUL')");
    executar("insert into TGRUPO (CODIGO, DESCRICAO) values (1, 'ROUPAS')");
    executar("insert into TGRUPO (CODIGO, DESCRICAO) values (2, 'CALÇADOS')");
    executar("insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO) values (1, 'CAMISAS', 1)");
    executar("insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO) values (2, 'TÊNIS', 2)");
    // ROUPAS has two subgroups, CAMISAS and CALÇAS; CALÇADOS has only TÊNIS.
    executar("insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO) values (3, 'CALÇAS', 1)");
    // The barcode parameter is on, so the product gets its barcode.
    setParametro("1");
    QTemporaryDir dir;
    const QString foto = dir.filePath("foto.bmp");
    saveBitmap(foto, 300);

    TFProdutos& w = open(FProdutos);
    SeamScript script;
    w.btnNovo->click();
    // Typed in lower case and stored upper-cased as CAM-01.
    digitar(w.DBEdit3, "cam-01");
    w.DBComboBox1->setFocus();
    // Picks CX as the person would: the index is set, then activated is emitted.
    w.DBComboBox1->setCurrentIndex(w.DBComboBox1->findText("CX"));
    emit w.DBComboBox1->activated(w.DBComboBox1->currentIndex());
    digitar(w.DBEdit4, "camisa pólo algodão");
    digitar(w.DBEdit5, "12");
    digitar(w.DBEdit6, "2");
    digitar(w.DBEdit7, "40");
    digitar(w.DBEdit8, "7");
    // The supplier code 7 typed into DBEdit8 shows in the lookup as TECELAGEM SUL.
    EXPECT_EQ(w.DBLookupComboBox1->Text(), "TECELAGEM SUL");
    EXPECT_TRUE(w.DBLookupComboBox1->hasFocus());  // Enter goes on in the record's order
    digitar(w.DBEdit9, "10");
    digitar(w.DBEdit10, "5");
    // The cost is 10 + 5 = 15, and a margin of 40 gives a sale price of 21.
    digitar(w.DBEdit12, "40");
    digitar(w.DBEdit14, "a-3");
    // Choosing a group lists only its subgroups.
    w.DBLookupComboBox2->choose(w.DBLookupComboBox2->findText("ROUPAS"));
    // Only CAMISAS and CALÇAS, the subgroups of ROUPAS, are listed.
    EXPECT_EQ(w.DBLookupComboBox3->count(), 2);
    EXPECT_LT(w.DBLookupComboBox3->findText("TÊNIS"), 0);
    w.DBLookupComboBox3->choose(w.DBLookupComboBox3->findText("CAMISAS"));
    digitar(w.DBEdit17, "m");
    digitar(w.DBEdit18, "azul");
    digitar(w.DBEdit19, "slim");
    digitar(w.DBEdit20, "18");
    digitar(w.DBEdit21, "12");
    // Entering the tax situation offers its panel.
    EXPECT_TRUE(w.DBEdit22->hasFocus());
    EXPECT_TRUE(w.PanelSituacao->isVisible());
    // The tax situation comes from its panel.
    w.btnSituacao->click();
    EXPECT_TRUE(w.PanelSituacao->isVisible());
    // Option 3 writes "Tributação com ICMS" into the tax situation box.
    w.RadioGroup1->choose(3);
    EXPECT_EQ(w.DBEdit22->text(), "Tributação com ICMS");
    w.btnFecharSituacao->click();
    EXPECT_FALSE(w.PanelSituacao->isVisible());
    // Closing the panel puts focus back on DBEdit20.
    EXPECT_TRUE(w.DBEdit20->hasFocus());
    w.DBMemo1->setFocus();
    typeText(w.DBMemo1, "Lavar à mão");

    // The open-file box returns the bitmap, and the save confirm is answered yes.
    script.expectOpenFile(foto).expectConfirm(kConfirmaSalvarImagem, true);
    w.DBImage1Click();
    script.verify();
    EXPECT_EQ(w.DBImage1->picture().size(), QSize(300, 300));
    // 12 units at a cost of 15 are worth R$180,00.
    EXPECT_EQ(w.lblEstoqueCompra->text(), "R$180,00");
    w.btnSalvar->click();
    script.verify();
    EXPECT_FALSE(w.btnSalvar->isEnabled());

    Query q(banco());
    q.setSQL("select * from TPRODUTO where CODIGO = 1");
    q.Open();
    // Code 1 gives 2·1 + 1·3 = 5, so the check digit is 5.
    EXPECT_EQ(q.FieldByName("CODIGOBARRAS").AsString(), "2000000000015");
    EXPECT_EQ(q.FieldByName("REFERENCIA").AsString(), "CAM-01");
    EXPECT_EQ(q.FieldByName("UNIDADE").AsString(), "CX");
    EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "CAMISA PÓLO ALGODÃO");
    EXPECT_DOUBLE_EQ(q.FieldByName("ESTOQUEATUAL").AsFloat(), 12);
    EXPECT_DOUBLE_EQ(q.FieldByName("ESTOQUE_MINIMO").AsFloat(), 2);
    EXPECT_DOUBLE_EQ(q.FieldByName("ESTOQUE_MAXIMO").AsFloat(), 40);
    EXPECT_EQ(q.FieldByName("FORNECEDOR").AsInteger(), 7);
    EXPECT_DOUBLE_EQ(q.FieldByName("PRECO_COMPRA").AsFloat(), 15);
    EXPECT_DOUBLE_EQ(q.FieldByName("MARGEM_LUCRO").AsFloat(), 40);
    EXPECT_DOUBLE_EQ(q.FieldByName("PRECO_VENDA").AsFloat(), 21);
    EXPECT_EQ(q.FieldByName("POS_PRATELEIRA").AsString(), "A-3");
    EXPECT_EQ(q.FieldByName("GRUPO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("SUBGRUPO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("TAMANHO").AsString(), "M");
    EXPECT_EQ(q.FieldByName("COR").AsString(), "AZUL");
    EXPECT_EQ(q.FieldByName("MODELO").AsString(), "SLIM");
    EXPECT_DOUBLE_EQ(q.FieldByName("ALIQUOTA").AsFloat(), 18);
    EXPECT_DOUBLE_EQ(q.FieldByName("ICMS").AsFloat(), 12);
    EXPECT_EQ(q.FieldByName("SITUACAO_TRIBUTARIA").AsString(), "Tributação com ICMS");
    EXPECT_EQ(q.FieldByName("OBS").AsString(), "Lavar à mão");
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(q.FieldByName("FOTO").AsBlob()));
    EXPECT_EQ(stored.size(), QSize(300, 300));
    // A new product's initial stock writes no movement.
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO"), 0);

    // Screenshots of the window, its tax panel and its list are saved under the temp folder.
    QDir().mkpath(QDir::tempPath() + "/products");
    w.resize(w.sizeHint());
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/products/TFProdutos.png"));
    w.btnAlterar->click();
    w.btnSituacao->click();
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/products/TFProdutos-situacao.png"));
    w.btnCancelar->click();
    w.btnConsultar->click();
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/products/TFProdutos-consulta.png"));
}

TEST_F(Produtos, APictureAboveOneMegabyteAsksTwiceAndIsStoredAtOnce) {
    produto(1, "CAMISA");
    QTemporaryDir dir;
    const QString grande = dir.filePath("grande.bmp");
    saveBitmap(grande, 820);
    // The BMP must exceed 1048576 bytes to trigger the large-picture confirm.
    ASSERT_GT(QFileInfo(grande).size(), 1048576);
    // A file with a .bmp name whose content is text, not an image.
    const QString texto_ = dir.filePath("nota.bmp");
    {
        QFile file(texto_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("não sou uma imagem");
    }
    TFProdutos& w = open(FProdutos);
    SeamScript script;
    w.DBImage1Click();  // browsing: nothing asked
    w.btnAlterar->click();

    // Declining the large-picture confirm stops there, and no save confirm follows.
    script.expectOpenFile(grande).expectConfirm(kImagemGrande, false);
    w.DBImage1Click();
    script.verify();
    // Accepting the size but declining the save leaves no photo stored.
    script.expectOpenFile(grande)
        .expectConfirm(kImagemGrande, true)
        .expectConfirm(kConfirmaSalvarImagem, false);
    w.DBImage1Click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO where FOTO is not null"), 0);

    // A click on the photo: what cannot be read goes to the error box.
    script.expectOpenFile(texto_).expectErrorContaining("não é uma imagem válida");
    // A mouse click takes the same path as DBImage1Click. An unreadable file ends in an error
    // naming it as an invalid image.
    QTest::mouseClick(w.DBImage1, Qt::LeftButton);
    script.verify();
    // A file that does not exist gives an error containing its name.
    script.expectOpenFile(dir.filePath("sumiu.bmp")).expectErrorContaining("sumiu.bmp");
    QTest::mouseClick(w.DBImage1, Qt::LeftButton);
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO where FOTO is not null"), 0);

    // With both confirms accepted, the picture is shown and written to the row at once.
    script.expectOpenFile(grande)
        .expectConfirm(kImagemGrande, true)
        .expectConfirm(kConfirmaSalvarImagem, true);
    w.DBImage1Click();
    script.verify();
    EXPECT_EQ(w.DBImage1->picture().size(), QSize(820, 820));
    // Stored at once: Cancelar keeps it.
    w.btnCancelar->click();
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO where FOTO is not null"), 1);
    EXPECT_EQ(w.DBImage1->picture().size(), QSize(820, 820));
}

TEST_F(Produtos, AStockChangedInTheWindowWritesOneMovementWithTheSignedQuantity) {
    produto(1, "CAMISA", 10, 20, 35);
    // Fixes the time the movement's DATA and HORARIO are taken from.
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    TFProdutos& w = open(FProdutos);
    SeamScript script;
    // Each case holds the stock typed, the expected movement type, the signed quantity, and the
    // unit price. A SAIDA is priced at the sale price 35, an ENTRADA at the purchase price 20.
    const struct {
        const char* estoque;
        const char* tipo;
        double quantidade;
        double unitario;
    } cases[] = {
        {"7", "SAIDA", -3, 35},
        {"10", "ENTRADA", 3, 20},
        {"10", nullptr, 0, 0},  // unchanged: nothing written
        {"9,5", "SAIDA", -0.5, 35},
    };
    // Counts the movement rows expected so far. Movement codes run 1, 2, 3, so CODIGO = linhas is
    // the latest row.
    int linhas = 0;
    for (const auto& c : cases) {
        w.btnAlterar->click();
        EXPECT_TRUE(w.DBEdit5->isEnabled());
        digitar(w.DBEdit5, c.estoque);
        w.btnSalvar->click();
        EXPECT_FALSE(w.btnSalvar->isEnabled());
        if (c.tipo)
            ++linhas;
        ASSERT_EQ(inteiro("select count(*) from TMOVIMENTACAO"), linhas) << c.estoque;
        if (!c.tipo)
            continue;
        Query m(banco());
        m.setSQL("select * from TMOVIMENTACAO where CODIGO = :c");
        // For example, the second case goes from 7 back to 10: an ENTRADA of 3 at 20, with a total
        // of 60.
        m.ParamByName("c").setAsInteger(linhas);
        m.Open();
        EXPECT_EQ(m.FieldByName("TIPO").AsString(), c.tipo);
        EXPECT_EQ(m.FieldByName("PRODUTO").AsInteger(), 1);
        EXPECT_DOUBLE_EQ(m.FieldByName("QUANTIDADE").AsFloat(), c.quantidade);
        EXPECT_DOUBLE_EQ(m.FieldByName("PRECO_UNITARIO").AsFloat(), c.unitario);
        EXPECT_DOUBLE_EQ(m.FieldByName("PRECO_TOTAL").AsFloat(), c.quantidade * c.unitario);
        EXPECT_EQ(m.FieldByName("DATA").AsDate(), QDate(2024, 3, 5));
        EXPECT_EQ(m.FieldByName("HORARIO").AsTime(), QTime(14, 30, 15));
        EXPECT_EQ(m.FieldByName("OBSERVACAO").AsString(), kAlteracaoManualEstoque);
        // A manual stock change fills none of these references.
        for (const char* vazia : {"GRUPO", "SUBGRUPO", "FORNECEDOR", "CLIENTE", "CENTRO_CUSTO",
                                  "VENDA", "COMPRA", "NOTA_COMPRA", "DESC_PRODUTO"})
            EXPECT_TRUE(m.FieldByName(vazia).IsNull()) << vazia;
    }
    EXPECT_DOUBLE_EQ(real("select ESTOQUEATUAL from TPRODUTO where CODIGO = 1"), 9.5);
    EXPECT_DOUBLE_EQ(DM->TBPRODUTOS->FieldByName("ESTOQUEATUAL").AsFloat(), 9.5);
    script.verify();
}

// Another desktop changed the stock after this one loaded its rows: Alterar
// shows the stored stock, and the change typed is measured against it.
TEST_F(Produtos, TheStockAtEditStartIsReadWhenAlterarBegins) {
    produto(1, "CAMISA", 10, 20, 35);
    // Opened so the test can check that the new movement reaches the loaded dataset.
    DM->TBMOVIMENTACAO->Open();
    TFProdutos& w = open(FProdutos);
    std::unique_ptr<Connection> outro = testdb::openConnection(module_.mainPath(), "OUTRO");
    // The stored stock drops from 10 to 8 after this window loaded 10.
    outro->ExecuteDirect("update TPRODUTO set ESTOQUEATUAL = ESTOQUEATUAL - 2 where CODIGO = 1");
    w.btnAlterar->click();
    // Alterar reads the stored stock, 8, as the stock at the start of the edit.
    EXPECT_DOUBLE_EQ(w.estoqueInicioEdicao(), 8);
    EXPECT_EQ(w.DBEdit5->text(), "8");
    digitar(w.DBEdit5, "12");
    w.btnSalvar->click();
    EXPECT_DOUBLE_EQ(real("select ESTOQUEATUAL from TPRODUTO where CODIGO = 1"), 12);
    // The movement is 12 − 8 = 4, measured against the stored stock, not the loaded 10.
    EXPECT_DOUBLE_EQ(real("select QUANTIDADE from TMOVIMENTACAO where PRODUTO = 1"), 4);
    // The loaded movements show the new row.
    EXPECT_TRUE(DM->TBMOVIMENTACAO->Locate("PRODUTO", 1));
}

// A sale on another desktop holds the product's row through the whole save:
// nothing is stored and the box says so, the record stays in editing as
// typed; once the sale is committed, Salvar again stores the typed change as
// its difference with one movement, so that the initial stock plus the
// movements is the stock.
TEST_F(Produtos, ASaveThatCouldNotBeStoredKeepsTheTypedChangeForTheNextSalvar) {
    produto(1, "CAMISA", 10, 20, 35);
    TFProdutos& w = open(FProdutos);
    // With a lock timeout of 1, the save gives up quickly on the held row instead of waiting for
    // the sale.
    banco().setLockTimeout(1);  // the held row gives up at once
    SeamScript script;
    w.btnAlterar->click();
    digitar(w.DBEdit5, "15");
    digitar(w.DBEdit4, "CAMISA POLO");
    std::unique_ptr<Connection> outro = testdb::openConnection(module_.mainPath(), "OUTRO");
    // The open transaction holds the product row until Commit.
    auto venda = std::make_unique<TransactionScope>(*outro);
    outro->ExecuteDirect("update TPRODUTO set ESTOQUEATUAL = ESTOQUEATUAL - 2 where CODIGO = 1");
    outro->ExecuteDirect(
        "insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, TIPO) values (1, 1, -2, 'SAIDA')");

    // The whole save fails with the concurrent-change message.
    script.expectError(ConcurrentChangeError().message());
    w.btnSalvar->click();
    script.verify();
    // The record stays in editing with both typed values.
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_EQ(w.DBEdit5->text(), "15");
    EXPECT_EQ(w.DBEdit4->text(), "CAMISA POLO");
    venda->Commit();
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO"), 1);
    // The description was not stored either: nothing of the failed save remains.
    EXPECT_EQ(texto("select DESCRICAO from TPRODUTO"), "CAMISA");

    w.btnSalvar->click();
    script.verify();
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    // The typed change is 15 − 10 = 5, taken against the stock at edit start and applied to the
    // stored 8, giving 13.
    EXPECT_DOUBLE_EQ(real("select ESTOQUEATUAL from TPRODUTO"), 13);
    EXPECT_DOUBLE_EQ(real("select QUANTIDADE from TMOVIMENTACAO where CODIGO = 2"), 5);
    // 10 + (−2 + 5) = 13: the initial stock plus the movements matches the stock.
    EXPECT_DOUBLE_EQ(real("select 10 + sum(QUANTIDADE) from TMOVIMENTACAO"), 13);
    EXPECT_EQ(texto("select DESCRICAO from TPRODUTO"), "CAMISA POLO");
    EXPECT_DOUBLE_EQ(DM->TBPRODUTOS->FieldByName("ESTOQUEATUAL").AsFloat(), 13);
}

TEST_F(Produtos, WithoutTheStockRightOnlyANewProductTakesAStock) {
    produto(1, "CAMISA", 10);
    // Signs in VENDEDOR, whose row is then given EDITAR_ESTOQUE = 'NAO'.
    signIn("VENDEDOR", "USUARIO", "NAO");
    executar("update TUSUARIO set EDITAR_ESTOQUE = 'NAO' where LOGIN = 'VENDEDOR'");
    TFProdutos& w = open(FProdutos);
    SeamScript script;
    w.btnNovo->click();
    // A new product still takes a stock without the right.
    EXPECT_TRUE(w.DBEdit5->isEnabled());
    digitar(w.DBEdit5, "4");
    w.btnSalvar->click();
    EXPECT_DOUBLE_EQ(real("select ESTOQUEATUAL from TPRODUTO where CODIGO = 2"), 4);
    w.btnAlterar->click();
    // Alterar keeps the stock box disabled but leaves the other boxes enabled.
    EXPECT_FALSE(w.DBEdit5->isEnabled());
    EXPECT_TRUE(w.DBEdit4->isEnabled());
    w.btnCancelar->click();

    const struct {
        const char* login;
        bool enabled;
    } users[] = {{"CHEFE", true}, {"NINGUEM", false}};  // CHEFE's right is empty
    for (const auto& user : users) {
        LoginUsuario = user.login;
        w.btnAlterar->click();
        EXPECT_EQ(w.DBEdit5->isEnabled(), user.enabled) << user.login;
        w.btnCancelar->click();
    }
    script.verify();
    // The new product's stock wrote no movement.
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO"), 0);
}

TEST_F(Produtos, ANewProductsReferenceMustBeFree) {
    produto(1, "CAMISA");
    executar("update TPRODUTO set REFERENCIA = 'CAM-01' where CODIGO = 1");
    produto(2, "CALÇA");
    TFProdutos& w = open(FProdutos);
    SeamScript script;
    w.btnNovo->click();
    digitar(w.DBEdit3, "cam-01");
    // The reference is compared upper-cased, so "cam-01" collides with CAM-01. Salvar is refused,
    // and focus goes back to the reference box.
    script.expectInformation(kReferenciaJaCadastrada);
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_TRUE(w.DBEdit3->hasFocus());
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO where REFERENCIA = 'CAM-01'"), 1);
    digitar(w.DBEdit3, "cam-03");
    w.btnSalvar->click();
    // Products 1 and 2 exist, so the accepted product gets code 3.
    EXPECT_EQ(texto("select REFERENCIA from TPRODUTO where CODIGO = 3"), "CAM-03");

    // A changed product is not checked.
    ASSERT_TRUE(DM->TBPRODUTOS->Locate("CODIGO", 2));
    w.btnAlterar->click();
    digitar(w.DBEdit3, "cam-01");
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO where REFERENCIA = 'CAM-01'"), 2);
}

TEST_F(Produtos, DeletionIsRefusedForMovedProductsAndTakesTheComposition) {
    produto(1, "CAMISA");
    produto(2, "CALÇA");
    // Product 1 is referred to by a movement, a sale item and composition row 3. Product 2 is
    // referred to only by composition rows 1 and 2.
    executar("insert into TMOVIMENTACAO (CODIGO, PRODUTO, TIPO) values (1, 1, 'ENTRADA')");
    executar("insert into ITEN_VENDAS (CODIGO, PRODUTO) values (1, 1)");
    executar("insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA) values (1, 2, 1)");
    executar("insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA) values (2, 2, 2)");
    executar("insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA) values (3, 1, 2)");
    // Opened so the test can check that the composition rows leave the loaded dataset as well.
    DM->TBITEM_MAT_PROD->Open();
    TFProdutos& w = open(FProdutos);
    SeamScript script;

    ASSERT_TRUE(DM->TBPRODUTOS->Locate("CODIGO", 1));
    script.expectConfirm(kConfirmaExclusao, true)
        .expectInformation(kComMovimentacoes)
        .expectInformation(kTabelasRelacionadas + ", Itens de Vendas, Movimentações no Estoque");
    w.btnExcluir->click();
    script.verify();

    signIn("ANA", "ADMINISTRADOR", "sim");
    ASSERT_TRUE(DM->TBPRODUTOS->Locate("CODIGO", 2));
    // This login gets kSemDireito before any confirm, and nothing is deleted.
    script.expectInformation(kSemDireito);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO"), 2);

    LoginUsuario = "CHEFE";
    // The delete confirm is answered yes, and no success box follows.
    script.expectConfirm(kConfirmaExclusao, true);  // no success box
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO where CODIGO = 2"), 0);
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO where PRODUTO = 2"), 0);
    // Only row 3, which belongs to product 1, is left.
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO"), 1);
    EXPECT_FALSE(DM->TBITEM_MAT_PROD->Locate("PRODUTO", 2));

    // The code freed is taken by the next product, which starts with no composition.
    w.btnNovo->click();
    // Product 2 is deleted and product 1 remains, so code 2 is given again.
    EXPECT_EQ(w.currentCode(), 2);
    w.btnSalvar->click();
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO where PRODUTO = 2"), 0);
}

TEST_F(Produtos, ACancelledNewProductLeavesNoRowAndNoComposition) {
    produto(1, "CAMISA");
    // A stray composition row already points at code 2 before Novo.
    executar("insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA) values (1, 2, 1)");
    TFProdutos& w = open(FProdutos);
    w.btnNovo->click();
    EXPECT_EQ(w.currentCode(), 2);
    // Novo stores the new row at once, so two rows are counted.
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO"), 2);
    // Escape cancels. The stored row is removed with every composition row for code 2, including
    // the one seeded before.
    w.triggerShortcut(QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO"), 1);
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO"), 0);
    EXPECT_TRUE(w.btnNovo->isEnabled());

    // Closing while a new product is edited does the same.
    w.btnNovo->click();
    w.close();
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO"), 1);
    // Closing hands no product code over.
    EXPECT_EQ(CodigoProdutoSelecionado, 0);
}

TEST_F(Produtos, TheSearchTriesReferenceBarcodeCodeDescriptionAndShelfInTurn) {
    executar(
        "insert into TPRODUTO (CODIGO, DESCRICAO, REFERENCIA, CODIGOBARRAS, POS_PRATELEIRA) "
        "values (1, 'CAMISA ABC', 'XA', '789', 'A1')");
    executar(
        "insert into TPRODUTO (CODIGO, DESCRICAO, REFERENCIA, CODIGOBARRAS, POS_PRATELEIRA) "
        "values (2, 'CALÇA', 'ABC-D', '555', 'B2')");
    // A reference with a quote and an empty barcode.
    executar(
        "insert into TPRODUTO (CODIGO, DESCRICAO, REFERENCIA, CODIGOBARRAS, POS_PRATELEIRA) "
        "values (3, 'MEIA', 'O''B', '', 'PRAT-9')");
    // A description with a percent sign and no reference, barcode or shelf.
    executar("insert into TPRODUTO (CODIGO, DESCRICAO) values (4, 'BONÉ 3%')");
    TFProdutos& w = open(FProdutos);
    w.btnConsultar->click();
    ASSERT_EQ(w.PageControl1->currentIndex(), 1);
    // The data page is hidden while the list is shown.
    EXPECT_FALSE(w.PageControl1->isTabVisible(0));
    EXPECT_TRUE(w.txtBusca->hasFocus());
    EXPECT_EQ(w.txtBusca->objectName(), "txtDescricao");
    EXPECT_EQ(w.DBGrid1->cellText(0, 1), "BONÉ 3%");  // ordered by description

    ClientDataset& p = *DM->TBPRODUTOS;
    // The search tries reference, barcode, code, description, then shelf, and keeps the first
    // match. "3" finds code 3 even though "BONÉ 3%" contains a 3, and "abc" finds the reference
    // ABC-D, not CAMISA ABC.
    const struct {
        const char* typed;
        std::vector<qint64> codes;
    } cases[] = {
        {"abc", {2}},           // the reference first, not the description
        {"789", {1}},           // the barcode, exactly
        {"3", {3}},             // the code
        {"cal", {2}},           // the description
        {"prat", {3}},          // the shelf position
        {"o'b", {3}},           // a quote is just a character
        {"%", {4}},             // and so is a percent sign
        {"zzz", {4, 2, 1, 3}},  // nothing: every product
        {"", {4, 2, 1, 3}},
    };
    for (const auto& c : cases) {
        w.txtBusca->clear();
        typeText(w.txtBusca, QString::fromUtf8(c.typed));
        std::vector<qint64> codes;
        // Reads the codes of the filtered rows in the grid's order.
        for (int row = 0; row < p.RecordCount(); ++row)
            codes.push_back(w.DBGrid1->cellText(row, 0).toLongLong());
        EXPECT_EQ(codes, c.codes) << c.typed;
    }
    // Ordering by another column.
    w.RadioGroup2->choose(0);
    EXPECT_EQ(w.DBGrid1->cellText(0, 0), "1");
    w.RadioGroup2->choose(1);
    // Option 0 puts code 1 first and option 1 puts code 4 first, so the order changes with the
    // choice.
    EXPECT_EQ(w.DBGrid1->cellText(0, 0), "4");
}

TEST_F(Produtos, TheListPicksForACallerOrShowsTheRecord) {
    produto(1, "CAMISA");
    produto(2, "CALÇA");
    {
        // Not a picker: Enter shows the record without handing the code over.
        TFProdutos& w = open(FProdutos);
        w.btnConsultar->click();
        typeText(w.txtBusca, "cami");
        w.DBGrid1->setFocus();
        // Outside picking, Enter shows the record with no code handed over. It clears the search
        // and its filter, and hides the list page again.
        QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        EXPECT_EQ(CodigoProdutoSelecionado, 0);
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        EXPECT_FALSE(w.PageControl1->isTabVisible(1));
        EXPECT_EQ(w.txtBusca->text(), "");
        EXPECT_EQ(DM->TBPRODUTOS->RecordCount(), 2);
        EXPECT_EQ(w.currentCode(), 1);
        EXPECT_EQ(w.DBEdit4->text(), "CAMISA");
        // A double-click always hands the code over.
        w.btnConsultar->click();
        ASSERT_TRUE(DM->TBPRODUTOS->Locate("CODIGO", 2));
        emit w.DBGrid1->DblClick();
        EXPECT_EQ(CodigoProdutoSelecionado, 2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        w.close();
    }
    struct Case {
        bool doubleClick;
    };
    // In picking mode, both a double-click and Enter hand over the code and close the window.
    for (const Case c : {Case{true}, Case{false}}) {
        CodigoProdutoSelecionado = 0;
        ModoPesquisa = true;
        TFProdutos& w = open(FProdutos, 1);
        EXPECT_EQ(w.PageControl1->currentIndex(), 1);
        EXPECT_FALSE(w.PageControl1->isTabVisible(0));
        typeText(w.txtBusca, "cal");
        // Only CALÇA, code 2, matches "cal".
        ASSERT_EQ(DM->TBPRODUTOS->RecordCount(), 1);
        if (c.doubleClick) {
            emit w.DBGrid1->DblClick();
        } else {
            w.DBGrid1->setFocus();
            QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(CodigoProdutoSelecionado, 2);
        // The window removes its filter on closing, and ModoPesquisa is left as the caller set it.
        EXPECT_FALSE(DM->TBPRODUTOS->Filtered());
        EXPECT_TRUE(ModoPesquisa);
    }
}

TEST_F(Produtos, TheSupplierButtonTakesTheSupplierCurrentWhenItsWindowCloses) {
    executar("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (1, 'ALFA')");
    executar("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (2, 'BETA')");
    produto(1, "CAMISA");
    TFProdutos& w = open(FProdutos);
    SeamScript script;
    w.btnAlterar->click();
    // The supplier window opens in picking mode on its list, and BETA is made current before it
    // closes.
    script.expectModal("TFFornecedor", [](QDialog& dialog) {
        auto& f = static_cast<TFFornecedor&>(dialog);
        EXPECT_TRUE(ModoPesquisa);
        EXPECT_EQ(f.PageControl1->currentIndex(), 1);
        ASSERT_TRUE(DM->TBFORNECEDOR->Locate("CODIGO", 2));
    });
    w.btnFornecedor->click();
    script.verify();
    EXPECT_FALSE(ModoPesquisa);  // as the main window left it
    // The supplier that is current when the window closes, BETA, code 2, is taken into the
    // product.
    EXPECT_EQ(w.DBLookupComboBox1->Text(), "BETA");
    w.btnSalvar->click();
    EXPECT_EQ(inteiro("select FORNECEDOR from TPRODUTO where CODIGO = 1"), 2);
}

// The main window's "Produtos" item and button open the window as no picker;
// "Parâmetros do Sistema" opens the parameters.
TEST_F(Produtos, TheMainWindowOpensProductsAndParameters) {
    LoginUsuario = QStringLiteral("ADMIN");
    registerRegistrationWindows();
    TFMenu menu;
    FMenu = &menu;
    menu.show();
    EXPECT_TRUE(menu.button("btnProdutos")->isEnabled());
    EXPECT_TRUE(menu.menu().reachable(menu.item("Parâmetros do Sistema")));
    SeamScript script;
    // Set beforehand, and checked in the callback to be false, so the button cleared it.
    ModoPesquisa = true;
    script.expectModal("TFProdutos", [](QDialog& w) {
        EXPECT_EQ(&w, FProdutos.data());
        EXPECT_FALSE(ModoPesquisa);
    });
    menu.button("btnProdutos")->click();
    // The menu item must open the products window too.
    script.expectModal("TFProdutos");
    menu.item("Produtos")->trigger();
    script.expectModal("TFParametros", [](QDialog& w) { EXPECT_EQ(&w, FParametros.data()); });
    menu.item("Parâmetros do Sistema")->trigger();
    script.verify();
    menu.hide();
    FMenu = nullptr;
}

// Two desktops on one server database: a sale concluded on the other desktop
// while this one edits the stock is kept.
TEST(ProdutosTwoDesktops, AStockTypedOnOneDesktopKeepsASaleOfTheOther) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    // Sets up this desktop's data module on the server database and gives the connection line.
    testdb::ServerDesktop desktop;
    const QString& linha = desktop.linha;
    LoginUsuario = "ADMIN";
    Connection& banco = *DM->SQLConnection1;
    banco.ExecuteDirect(
        "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, PRECO_COMPRA, PRECO_VENDA) "
        "values (1, 'CAMISA', 10, 20, 35)");

    Connection outro("SEGUNDO_DESKTOP");
    outro.setDatabase(linha);
    outro.setAccount(TestDatabase::user(), TestDatabase::password());
    outro.Open();
    {
        SeamScript script;  // an error box would fail the test
        TFProdutos& w = createForm(FProdutos, nullptr);
        w.show();
        activate(&w);
        // A sale on the other desktop after the rows were loaded...
        outro.ExecuteDirect("update TPRODUTO set ESTOQUEATUAL = ESTOQUEATUAL - 1 where CODIGO = 1");
        w.btnAlterar->click();
        // Alterar reads the stock at edit start from the database: 9.
        EXPECT_DOUBLE_EQ(w.estoqueInicioEdicao(), 9);
        w.DBEdit5->setFocus();
        w.DBEdit5->selectAll();
        QTest::keyClicks(w.DBEdit5, "15");
        // ...and another while the stock is being typed.
        outro.ExecuteDirect("update TPRODUTO set ESTOQUEATUAL = ESTOQUEATUAL - 2 where CODIGO = 1");
        w.btnSalvar->click();
        script.verify();
        // The change 15 − 9 = 6 is applied to the stored 7, giving 13, so neither sale is lost.
        EXPECT_DOUBLE_EQ(DM->TBPRODUTOS->FieldByName("ESTOQUEATUAL").AsFloat(), 13);
        delete &w;
    }
    EXPECT_DOUBLE_EQ(
        Query::scalarFloat(outro, "select ESTOQUEATUAL from TPRODUTO where CODIGO = 1"), 13);
    EXPECT_EQ(Query::scalarInt(outro, "select count(*) from TMOVIMENTACAO"), 1);
    // One ENTRADA movement of 6 is written, as seen from the other desktop.
    EXPECT_DOUBLE_EQ(Query::scalarFloat(outro, "select QUANTIDADE from TMOVIMENTACAO"), 6);
    EXPECT_EQ(Query::scalarInt(outro, "select count(*) from TMOVIMENTACAO where TIPO = 'ENTRADA'"),
              1);
    outro.Close();
    LoginUsuario.clear();
}

}  // namespace
