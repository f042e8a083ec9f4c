// The sale window on a header stored as the main window's "Venda Produtos"
// stores it: credit and cash sales concluded (items, stock, "SAIDA" rows,
// titles, cash posting), the cancellation by Esc, by a close and after a
// refused conclusion, a failure forced inside the conclusion, the stock check
// of "Salvar Item", the note number, the credit question, titles of an older
// total written again, an item whose product is gone, and the rights on the
// pickers.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <functional>

#include "core/DocumentEntry.h"
#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "forms/ParcelasPanel.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "sales/UNovaVenda.h"
#include "sales/UPromissoria.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/Typing.h"

namespace {

using testdb::lines;

// Folder for the screenshots RendersWithLongValues saves; the fixture creates it.
const QString kPngFolder = QStringLiteral("/work/notes/png/i29");
// Date written on every header abrirVenda creates; the test on lagging generators selects cash
// rows of 2026-12-15.
const QDate kDataVenda(2026, 12, 15);
// Client 7, inserted by the fixture with LIMITE_CREDITO 0, which the credit test treats as no
// limit.
constexpr int kCliente = 7;
constexpr int kCadeira = 1;  // stock 50, 1247.05, barcode 7891234567895
constexpr int kMesa = 2;     // stock 10, 2389.90

// Each test gets its own module_, then client 7, seller 3 and the two products. module_ is a
// member, so it is built before the constructor body runs, and DM and its connection exist for the
// inserts.
class NovaVenda : public ::testing::Test {
  public:
    NovaVenda() {
        for (const char* sql : {
                 "insert into TCLIENTE (CODIGO, NOME, LIMITE_CREDITO) values (7, 'MARIA "
                 "APARECIDA DOS SANTOS OLIVEIRA COSTA', 0)",
                 "insert into TVENDEDOR (CODIGO, NOME) values (3, 'CARLOS EDUARDO PEREIRA DA "
                 "SILVA JUNIOR')",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, CODIGOBARRAS, PRECO_VENDA, "
                 "ESTOQUEATUAL) values (1, 'CADEIRA GIRATÓRIA PRESIDENTE COM BRAÇOS', "
                 "'7891234567895', 1247.05, 50)",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, CODIGOBARRAS, PRECO_VENDA, "
                 "ESTOQUEATUAL) values (2, 'MESA DE ESCRITÓRIO EM L 160X150 NOGUEIRA', "
                 "'7891234567000', 2389.9, 10)",
             })
            banco().ExecuteDirect(QString::fromUtf8(sql));
        // ADMIN is the login the rights checks read; the picker test changes it per case.
        LoginUsuario = QStringLiteral("ADMIN");
        QDir().mkpath(kPngFolder);
    }
    // The sale window is owned through FNovaVenda and deleted here; module_ is destroyed after
    // this body.
    ~NovaVenda() override {
        delete FNovaVenda.data();
        LoginUsuario.clear();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    // Rows come back as pipe-joined text with comma decimals and no trailing zeros, e.g. "1697,8",
    // which is why the expected rows are written that way.
    QStringList rows(const char* sql) { return testdb::rows(banco(), QString::fromUtf8(sql)); }

    // What the main window's new-sale button does before showing the window.
    TFNovaVenda& abrirVenda() {
        ClientDataset& venda = *DM->TBVENDA;
        if (!venda.Active())
            venda.Open();
        venda.setFiltered(false);
        codigo_ = appendWithNewCode(venda, [](ClientDataset& row) {
            row.FieldByName("TIPO").setAsString(QStringLiteral("À VISTA"));
            row.FieldByName("DATA").setAsDate(kDataVenda);
            markBeingEntered(row);
        });
        venda.Locate("CODIGO", codigo_);
        venda.Edit();
        // createForm keeps the window in FNovaVenda; w() dereferences it and the destructor
        // deletes it.
        TFNovaVenda& window = createForm(FNovaVenda, nullptr);
        // The list shows the same type the row was given, so the window opens consistent with
        // TIPO.
        window.DBComboBox1->setCurrentText(QStringLiteral("À VISTA"));
        window.show();
        // The wait for the window to be exposed lets later focus changes and key clicks reach it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }
    TFNovaVenda& w() { return *FNovaVenda; }
    Field& campo(const char* name) { return DM->TBVENDA->FieldByName(name); }

    // The steps follow a person entering an item. DBEdit13Exit is called as leaving the product
    // box would, so the item takes the product's price before the quantity is set and the item
    // saved. The totals checked later depend on that price.
    void item(int produto, double quantidade) {
        w().btnNovoIten->click();
        ClientDataset& item = *DM->TBITENVENDA;
        item.FieldByName("PRODUTO").setAsInteger(produto);
        w().DBEdit13Exit();
        item.FieldByName("QUANTIDADE").setAsFloat(quantidade);
        w().btnSalvarIten->click();
    }
    // As the person chooses in the list, which writes TIPO.
    void pagamento(const QString& tipo, int parcelas, double entrada) {
        w().DBComboBox1->setCurrentText(tipo);
        // TIPO is also written on the field directly, not left to the list's change.
        campo("TIPO").setAsString(tipo);
        campo("NR_PREST").setAsInteger(parcelas);
        // The due day is always 10 here; the refused-plan test overrides it with 40.
        campo("DIA_VENC").setAsInteger(10);
        campo("VALOR_ENTRADA").setAsFloat(entrada);
    }
    // F5 concludes. The script expects the success message, then answers no to printing the
    // voucher, and the window must be hidden afterwards.
    void concluir() {
        SeamScript script;
        script.expectInformation(QStringLiteral("Venda Realizada com Sucesso !"))
            .expectConfirm(kImprimirComprovante, false);
        w().triggerShortcut(QKeySequence(Qt::Key_F5));
        script.verify();
        EXPECT_FALSE(w().isVisible());
    }

    QStringList estoque() { return rows("select CODIGO, ESTOQUEATUAL from TPRODUTO order by 1"); }
    // Only the header count is limited to this sale's code. Items, titles, stock movements and
    // cash postings are counted over the whole table, so zeros prove nothing at all was stored.
    QStringList vestigios() {
        return testdb::rows(banco(),
                            QStringLiteral("select 'V', count(*) from TVENDAS where CODIGO = %1 "
                                           "union all select 'I', count(*) from ITEN_VENDAS "
                                           "union all select 'T', count(*) from TCONTREC "
                                           "union all select 'M', count(*) from TMOVIMENTACAO "
                                           "union all select 'C', count(*) from TMOV_CAIXA")
                                .arg(codigo_));
    }

    testdb::TestDataModule module_;
    // Code of the header created by the latest abrirVenda; 0 until then.
    qint64 codigo_ = 0;
};

TEST_F(NovaVenda, CreditAndCashSalesConcludeWithStockMovementsTitlesAndCash) {
    const struct {
        const char* name;
        QString tipo;
        int parcelas;
        double entrada;
        QStringList titulos;
        QStringList caixa;
    } cases[] = {
        {"credit, two instalments and a down payment",
         QStringLiteral("À PRAZO"),
         2,
         1000,
         {"1697,8|ABERTO|1ª PARCELA", "1697,8|ABERTO|2ª PARCELA", "1000|PAGO|ENTRADA - VENDA %1"},
         {"1|NV 0000%1|1000|VENDA %1"}},
        {"cash without a down payment",
         QStringLiteral("À VISTA"),
         0,
         0,
         {"4395,6|PAGO|VENDA À VISTA"},
         {"1|NV 0000%1|4395,6|VENDA %1"}},
    };
    // Credit case: 4884 less 10% is 4395,60. The 1000 down payment leaves 3395,60, so there are
    // two open titles of 1697,80, a PAGO entry title of 1000, and a cash posting of 1000. Cash
    // case: one PAGO title of the whole 4395,60, and a posting of the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cash postings are emptied per case, so the comparison below sees only this case's
        // posting.
        banco().ExecuteDirect("delete from TMOV_CAIXA");
        const QStringList antes = estoque();
        TFNovaVenda& window = abrirVenda();
        // The note number shown is the code with "0000" in front. The same text appears later in
        // NR_NOTA, NOTA_COMPRA and the cash DOCUMENTO.
        EXPECT_EQ(window.DBEdit2->text(), QStringLiteral("0000%1").arg(codigo_));
        campo("CLIENTE").setAsInteger(kCliente);
        campo("VENDEDOR").setAsInteger(3);
        item(kCadeira, 2);
        item(kMesa, 1);
        // 2 x 1247,05 + 1 x 2389,90 = 2494,10 + 2389,90 = 4884.
        EXPECT_DOUBLE_EQ(campo("TOTAL_BRUTO").AsFloat(), 4884);
        campo("DESCONTO_PORC").setAsFloat(10);  // 488.40 off at the conclusion
        pagamento(c.tipo, c.parcelas, c.entrada);
        concluir();

        const QString v = QString::number(codigo_);
        EXPECT_EQ(
            lines(testdb::rows(banco(), "select PRODUTO, VENDA from ITEN_VENDAS where VENDA = " +
                                            v + " order by CODIGO")),
            lines({"1|" + v, "2|" + v}));
        EXPECT_TRUE(rows("select CODIGO from ITEN_VENDAS where VENDA is null").isEmpty());
        // Stock after the sale: 50 - 2 = 48 chairs and 10 - 1 = 9 tables.
        EXPECT_EQ(lines(estoque()), lines({"1|48", "2|9"}));
        // The snapshot taken before opening the sale shows the stock did change, not just that it
        // ends at these values.
        EXPECT_NE(lines(estoque()), lines(antes));
        // One SAIDA movement per item. PRECO_TOTAL is quantity times unit price before the
        // discount (2 x 1247,05 = 2494,1).
        EXPECT_EQ(lines(testdb::rows(banco(),
                                     "select PRODUTO, QUANTIDADE, PRECO_TOTAL, CLIENTE, "
                                     "NOTA_COMPRA, TIPO, OBSERVACAO from TMOVIMENTACAO where "
                                     "VENDA = " +
                                         v + " order by CODIGO")),
                  lines({"1|2|2494,1|7|0000" + v + "|SAIDA|Venda - " + v + " Nota 0000" + v,
                         "2|1|2389,9|7|0000" + v + "|SAIDA|Venda - " + v + " Nota 0000" + v}));
        QStringList titulos;
        // Expected rows carry %1 for the sale code, filled in here because the code is known only
        // after abrirVenda.
        for (const QString& t : c.titulos) titulos << QString(t).replace("%1", v);
        EXPECT_EQ(lines(testdb::rows(banco(),
                                     "select VALOR, ESTADO, DESCRICAO from TCONTREC "
                                     "where VENDA = " +
                                         v + " order by CODIGO")),
                  lines(titulos));
        QStringList caixa;
        for (const QString& t : c.caixa) caixa << QString(t).replace("%1", v);
        EXPECT_EQ(lines(rows("select CONTA, DOCUMENTO, VALOR, DESCRICAO from TMOV_CAIXA")),
                  lines(caixa));
        EXPECT_EQ(lines(testdb::rows(banco(),
                                     "select NR_NOTA, TIPO, CLIENTE, VENDEDOR, "
                                     "TOTAL_BRUTO, VALOR_DESCONTOS, VALOR_TOTAL from "
                                     "TVENDAS where CODIGO = " +
                                         v)),
                  lines({"0000" + v + "|" + c.tipo + "|7|3|4884|488,4|4395,6"}));
        // Stock is put back for the next case. Earlier sales' rows stay, but every query above
        // filters by this sale's code, except the cash one emptied at the start.
        banco().ExecuteDirect(
            "update TPRODUTO set ESTOQUEATUAL = case CODIGO when 1 then 50 "
            "else 10 end");
    }
}

// On a database whose code generators are behind its codes (a sale, its
// item, title and stock movement and a cash book of more days than a posting
// used to try, all imported with codes of their own), a credit sale with a
// down payment concludes: every row past the imported codes, the down
// payment in a new day row.
TEST_F(NovaVenda, ASaleConcludesOnADatabaseWhoseGeneratorsAreBehindItsCodes) {
    // Imported rows, each with code 1, leave the generators behind the stored codes once
    // leaveGeneratorsBehind runs.
    for (const char* sql : {
             "insert into TVENDAS (CODIGO, NR_NOTA, CLIENTE, DATA) values (1, '000001', 7, "
             "'2001-01-01')",
             "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE) values (1, 1, 1, 1)",
             "insert into TCONTREC (CODIGO, VALOR, VENDA, CLIENTE, ESTADO) values (1, 100, 1, 7, "
             "'PAGO')",
             "insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, TIPO, VENDA) values (1, 1, "
             "1, 'SAIDA', 1)",
         })
        banco().ExecuteDirect(QString::fromUtf8(sql));
    testdb::leaveGeneratorsBehind(banco());
    abrirVenda();
    // The new header must skip the imported code 1.
    EXPECT_EQ(codigo_, 2);
    campo("CLIENTE").setAsInteger(kCliente);
    campo("VENDEDOR").setAsInteger(3);
    item(kCadeira, 2);
    // 2 x 1247,05 = 2494,10, less the 500 down payment = 1994,10, so two instalments of 997,05.
    pagamento(QStringLiteral("À PRAZO"), 2, 500);
    concluir();

    EXPECT_EQ(lines(rows("select VENDA, PRODUTO, QUANTIDADE from ITEN_VENDAS where CODIGO > 1")),
              lines({"2|1|2"}));
    EXPECT_EQ(lines(rows("select CODIGO, PRODUTO, QUANTIDADE from TMOVIMENTACAO where VENDA = 2")),
              lines({"2|1|2"}));
    // Titles 2 and 3 are the instalments and 4 is the paid down payment; none reuses the imported
    // code 1.
    EXPECT_EQ(lines(rows("select CODIGO, VALOR, ESTADO from TCONTREC where VENDA = 2 "
                         "order by CODIGO")),
              lines({"2|997,05|ABERTO", "3|997,05|ABERTO", "4|500|PAGO"}));
    // The posting is joined to its day row. The day code must be one past the kOldCashDays
    // imported days, and hold the 500 as its entries.
    EXPECT_EQ(
        lines(rows("select d.CODIGO, d.DATA, d.VALOR_ENTRADAS, m.CODIGO, m.DOCUMENTO from "
                   "TMOV_CAIXA m join TCAIXA_DIARIO d on d.CODIGO = m.CAIXA_DIARIO "
                   "where m.DATA = '2026-12-15'")),
        lines({QStringLiteral("%1|15/12/2026|500|%1|NV 00002").arg(testdb::kOldCashDays + 1)}));
    // Only the chair moved: 50 - 2 = 48; the table keeps 10.
    EXPECT_EQ(lines(estoque()), lines({"1|48", "2|10"}));
}

TEST_F(NovaVenda, ACancelledSaleLeavesNothingBehind) {
    const struct {
        const char* name;
        std::function<void(NovaVenda&)> cancelar;
    } cases[] = {
        {"Esc", [](NovaVenda& t) { t.w().triggerShortcut(QKeySequence(Qt::Key_Escape)); }},
        {"a close by the window manager", [](NovaVenda& t) { t.w().close(); }},
        {"a refused conclusion, then Esc",
         [](NovaVenda& t) {
             // With the client cleared, the conclusion is refused, which is what this case needs
             // before Esc.
             t.campo("CLIENTE").Clear();
             SeamScript script;
             script.expectInformation(
                 QStringLiteral("Informe o cliente antes de concluir a venda!"));
             t.w().btnConcluir->click();
             script.verify();
             EXPECT_TRUE(t.w().isVisible());
             t.w().triggerShortcut(QKeySequence(Qt::Key_Escape));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        abrirVenda();
        campo("CLIENTE").setAsInteger(kCliente);
        item(kCadeira, 3);
        pagamento(QStringLiteral("À PRAZO"), 3, 0);
        // Instalments are generated and an empty item is left open, so each cancellation must also
        // discard both.
        w().parcelas->btnGerarParcelas->click();
        w().btnNovoIten->click();  // a placeholder left open
        // The instalments are kept with the window, none stored yet.
        ASSERT_EQ(w().parcelas->TBPARCELA->RecordCount(), 3);
        ASSERT_EQ(rows("select count(*) from TCONTREC").front(), "0");
        c.cancelar(*this);
        EXPECT_FALSE(w().isVisible());
        // All counts are over whole tables except V, so zeros mean each cancellation also removed
        // its saved item.
        EXPECT_EQ(lines(vestigios()), lines({"V|0", "I|0", "T|0", "M|0", "C|0"}));
        EXPECT_EQ(lines(estoque()), lines({"1|50", "2|10"}));
        // The header is gone from the client dataset too, not only from the database.
        EXPECT_FALSE(DM->TBVENDA->Locate("CODIGO", codigo_));
    }
}

// Everything the conclusion writes is one operation: the header's update
// failing last leaves neither stock, movements nor cash, and the window open.
TEST_F(NovaVenda, AFailureDuringTheConclusionStoresNothingAndKeepsTheWindowOpen) {
    // The trigger raises on any update of TVENDAS that sets NR_NOTA. That is the header update
    // made last in the conclusion, after stock, movements and cash have been written.
    banco().ExecuteDirect("create exception E_FALHA_TESTE 'falha forçada na conclusão'");
    banco().ExecuteDirect(
        "create trigger T_FALHA_TESTE for TVENDAS before update as begin "
        "if (new.NR_NOTA is not null) then exception E_FALHA_TESTE; end");
    abrirVenda();
    campo("CLIENTE").setAsInteger(kCliente);
    item(kCadeira, 4);
    // The header as stored before F5, compared afterwards to show it was not changed.
    const QStringList cabecalho =
        rows("select CODIGO, NR_NOTA, TIPO, TOTAL_BRUTO, CLIENTE from TVENDAS");

    SeamScript script;
    script.expectErrorContaining(QStringLiteral("falha forçada"));
    w().triggerShortcut(QKeySequence(Qt::Key_F5));
    script.verify();

    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(lines(estoque()), lines({"1|50", "2|10"}));
    EXPECT_TRUE(rows("select CODIGO from TMOVIMENTACAO").isEmpty());
    EXPECT_TRUE(rows("select CODIGO from TMOV_CAIXA").isEmpty());
    EXPECT_EQ(lines(rows("select CODIGO, NR_NOTA, TIPO, TOTAL_BRUTO, CLIENTE from TVENDAS")),
              lines(cabecalho));
    // The window still holds the unconcluded sale, and Esc removes it.
    EXPECT_EQ(DM->TBVENDA->State(), DatasetState::Edit);
    // The header in the dataset still holds 4 x 1247,05 = 4988,2.
    EXPECT_DOUBLE_EQ(campo("TOTAL_BRUTO").AsFloat(), 4988.2);
    w().triggerShortcut(QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(lines(vestigios()), lines({"V|0", "I|0", "T|0", "M|0", "C|0"}));
}

// Row 3 of TPARAMETROS holds the switch in DESCRICAO: '1' saves beyond stock, while no row or '0'
// checks it. Each case uses the 10 tables in stock, and a quantity of 0 is refused either way.
TEST_F(NovaVenda, SalvarItemChecksTheStockUnlessParameterRowThreeSaysOne) {
    const struct {
        const char* name;
        const char* parametro;  // null: no row 3
        double primeiro;        // saved first, of the 10 in stock
        double quantidade;
        const char* mensagem;  // null: saved
    } cases[] = {
        {"no row, within stock", nullptr, 0, 10, nullptr},
        {"no row, beyond stock", nullptr, 0, 11, "Estoque insuficiente!"},
        {"the same product twice counts both", nullptr, 6, 5, "Estoque insuficiente!"},
        {"the same product twice within stock", "0", 6, 4, nullptr},
        {"row says 1: beyond stock is saved", "1", 0, 25, nullptr},
        {"row says 1: quantity 0 refused", "1", 0, 0, "Informe uma quantidade!"},
        {"quantity 0 within stock", nullptr, 0, 0, "Informe uma quantidade!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 3 is removed each case, then inserted only when the case gives a value.
        banco().ExecuteDirect("delete from TPARAMETROS where CODIGO = 3");
        if (c.parametro != nullptr)
            banco().ExecuteDirect(
                QStringLiteral("insert into TPARAMETROS (CODIGO, DESCRICAO) values (3, '%1')")
                    .arg(QString::fromLatin1(c.parametro)));
        abrirVenda();
        // A first item of the same product is saved before the one checked; the second case shows
        // the two quantities are added (6 + 5 = 11 > 10 refused, 6 + 4 = 10 saved).
        if (c.primeiro > 0)
            item(kMesa, c.primeiro);
        SeamScript script;
        if (c.mensagem != nullptr)
            script.expectInformation(QString::fromUtf8(c.mensagem));
        item(kMesa, c.quantidade);
        script.verify();
        // Saved items: the first, if any, plus the checked one if no message was expected. For
        // example, 6 then 5 gives 1 + 0 = 1.
        const int salvos = (c.primeiro > 0 ? 1 : 0) + (c.mensagem == nullptr ? 1 : 0);
        EXPECT_EQ(w().TBITEN->RecordCount(), salvos);
        // After a refusal the item is still being entered, so the save button stays enabled.
        EXPECT_EQ(w().btnSalvarIten->isEnabled(), c.mensagem != nullptr);
        // Esc throws each case's sale away before the next one opens.
        w().triggerShortcut(QKeySequence(Qt::Key_Escape));
    }
}

// A scan: Enter in the barcode box starts an item and takes the product
// scanned; Enter in the subtotal saves it, and the sale's total follows.
TEST_F(NovaVenda, EnterInTheBarcodeBoxStartsAnItemWithTheScannedProduct) {
    abrirVenda();
    // The window must be active for the key clicks below to be delivered to its boxes.
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    w().Edit3->setFocus();
    w().Edit3->setText(QStringLiteral("7891234567895"));
    // Enter looks the barcode up: an item is started with the chair and its price, and the box is
    // cleared for the next scan.
    QTest::keyClick(w().Edit3, Qt::Key_Return);
    EXPECT_TRUE(w().btnSalvarIten->isEnabled());
    EXPECT_EQ(DM->TBITENVENDA->FieldByName("PRODUTO").AsInteger(), kCadeira);
    EXPECT_DOUBLE_EQ(DM->TBITENVENDA->FieldByName("PRECO_UNIT").AsFloat(), 1247.05);
    EXPECT_TRUE(w().Edit3->text().isEmpty());

    DM->TBITENVENDA->FieldByName("QUANTIDADE").setAsFloat(3);
    // Enter in DBEdit11 saves the item.
    QTest::keyClick(w().DBEdit11, Qt::Key_Return);
    EXPECT_EQ(w().TBITEN->RecordCount(), 1);
    // 3 x 1247,05 = 3741,15.
    EXPECT_DOUBLE_EQ(campo("TOTAL_BRUTO").AsFloat(), 3 * 1247.05);
    EXPECT_TRUE(w().btnNovoIten->isEnabled());
    w().triggerShortcut(QKeySequence(Qt::Key_Escape));
}

TEST_F(NovaVenda, ANoteNumberAlreadyStoredStopsTheConclusion) {
    // Sale 90 already holds note 12345, so the note typed below repeats it.
    banco().ExecuteDirect("insert into TVENDAS (CODIGO, NR_NOTA) values (90, '12345')");
    abrirVenda();
    campo("CLIENTE").setAsInteger(kCliente);
    item(kCadeira, 1);
    campo("NR_NOTA").setAsString(QStringLiteral("12345"));
    SeamScript script;
    script.expectInformation(QStringLiteral("Nota já foi lançada!"));
    w().btnConcluir->click();
    script.verify();
    EXPECT_TRUE(w().isVisible());
    // The refusal comes before any stock is moved.
    EXPECT_EQ(lines(estoque()), lines({"1|50", "2|10"}));
}

// The limit must be greater than what is open, this sale's titles included.
TEST_F(NovaVenda, TheCreditQuestionDecidesWhenTheOpenTitlesReachTheLimit) {
    // The single credit title is 1247,05 with no down payment. A limit of 1247,06 is above it, so
    // the question is not asked. A limit of exactly 1247,05 is reached, so it is asked, and the
    // answer decides the sale.
    const struct {
        const char* name;
        double limite;
        bool perguntada;
        bool aprovada;
    } cases[] = {
        {"no limit: never asked", 0, false, true},
        {"limit above what is open", 1247.06, false, true},
        {"limit reached exactly, approved", 1247.05, true, true},
        {"limit reached exactly, refused", 1247.05, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The update has no filter; client 7 is the only client.
        banco().ExecuteDirect(
            QStringLiteral("update TCLIENTE set LIMITE_CREDITO = %1").arg(c.limite));
        abrirVenda();
        campo("CLIENTE").setAsInteger(kCliente);
        item(kCadeira, 1);
        pagamento(QStringLiteral("À PRAZO"), 1, 0);
        SeamScript script;
        if (c.perguntada)
            script.expectConfirm(kLimiteUltrapassado, c.aprovada);
        // The messages expected depend on the answer: success and the voucher question when
        // approved, kVendaNaoAprovada otherwise.
        if (c.aprovada)
            script.expectInformation(QStringLiteral("Venda Realizada com Sucesso !"))
                .expectConfirm(kImprimirComprovante, false);
        else
            script.expectInformation(kVendaNaoAprovada);
        w().btnConcluir->click();
        script.verify();
        // A refused sale leaves the window open, so it is closed with Esc here.
        EXPECT_EQ(w().isVisible(), !c.aprovada);
        if (!c.aprovada)
            w().triggerShortcut(QKeySequence(Qt::Key_Escape));
        // Titles are removed each case, so the next case's open total is only its own sale.
        banco().ExecuteDirect("delete from TCONTREC");
    }
}

// Instalments generated before an item was added are of an older total: the
// conclusion writes them again, with the hand-set due date no reason to.
TEST_F(NovaVenda, TitlesOfAnOlderTotalAreWrittenAgainAtTheConclusion) {
    abrirVenda();
    campo("CLIENTE").setAsInteger(kCliente);
    item(kCadeira, 1);
    pagamento(QStringLiteral("À PRAZO"), 2, 0);
    w().parcelas->btnGerarParcelas->click();
    ClientDataset& guardadas = *w().parcelas->TBPARCELA;
    QStringList valores;
    for (guardadas.First(); !guardadas.Eof(); guardadas.Next())
        valores << guardadas.FieldByName("VALOR").AsString();
    EXPECT_EQ(valores, QStringList({"623,53", "623,52"}));  // 1.247,05 in two, in cents
    EXPECT_EQ(rows("select count(*) from TCONTREC").front(), "0");
    // The table added after generation makes the total 1247,05 + 2389,90 = 3636,95. Stored in two,
    // that is 1818,48 + 1818,47, not the 623,53 + 623,52 kept before.
    item(kMesa, 1);
    concluir();
    EXPECT_EQ(lines(rows("select VALOR, DESCRICAO from TCONTREC order by CODIGO")),
              lines({"1818,48|1ª PARCELA", "1818,47|2ª PARCELA"}));
}

// Esc typed in the due-date box drops the date change and nothing else; Esc
// typed anywhere else in the window still throws the sale away.
TEST_F(NovaVenda, EscInTheDueDateBoxDropsOnlyTheDateChange) {
    abrirVenda();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    campo("CLIENTE").setAsInteger(kCliente);
    item(kCadeira, 2);
    pagamento(QStringLiteral("À PRAZO"), 2, 0);
    w().parcelas->btnGerarParcelas->click();
    // The instalments the panel keeps until the conclusion stores them.
    auto parcelas = [this] {
        QStringList kept;
        ClientDataset& grade = *w().parcelas->TBPARCELA;
        for (grade.First(); !grade.Eof(); grade.Next())
            kept << grade.FieldByName("VALOR").AsString() + "|" +
                        grade.FieldByName("DATA_VENCIMENTO").AsString();
        return kept;
    };
    const QStringList titulos = parcelas();
    ASSERT_EQ(titulos.size(), 2);

    // The due-date panel opens with the focus in its date box.
    w().parcelas->btnAlterarVenc->click();
    Edit* data = w().parcelas->txtDataVencimento;
    ASSERT_TRUE(data->hasFocus());
    data->selectAll();
    teclar(data, QStringLiteral("20012027"));
    // The new date is typed, then dropped with Esc while still in the box.
    QTest::keyClick(data, Qt::Key_Escape);

    EXPECT_FALSE(w().parcelas->PanelVencimento->isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(w().btnCancelar->isEnabled());
    // Values and due dates are as generated, so the typed date was not applied.
    EXPECT_EQ(lines(parcelas()), lines(titulos));
    // While the window is open the header and its saved item are already rows, but no title,
    // movement or cash posting is.
    EXPECT_EQ(lines(vestigios()), lines({"V|1", "I|1", "T|0", "M|0", "C|0"}));

    // The same Esc, typed in another box, discards the sale and everything it had stored.
    w().DBEdit2->setFocus();
    QTest::keyClick(w().DBEdit2, Qt::Key_Escape);
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(lines(vestigios()), lines({"V|0", "I|0", "T|0", "M|0", "C|0"}));
}

// A sale of total 0 (an item given away) concludes: the generation says so,
// stock goes down with its movement rows, and no title nor cash posting is
// left, not even the titles of the total it had before.
TEST_F(NovaVenda, ASaleOfTotalZeroConcludesWithStockButNoTitleNorCash) {
    const struct {
        const char* name;
        QString tipo;
        int parcelas;
        double entrada;
        bool parcelasAntes;  // instalments generated before the discount
    } cases[] = {
        {"cash", QStringLiteral("À VISTA"), 0, 0, false},
        {"credit with instalments of the earlier total", QStringLiteral("À PRAZO"), 3, 100, true},
        {"card, instalments never generated", QStringLiteral("CARTÃO À PRAZO"), 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        abrirVenda();
        campo("CLIENTE").setAsInteger(kCliente);
        item(kCadeira, 2);
        pagamento(c.tipo, c.parcelas, c.entrada);
        if (c.parcelasAntes) {
            // A script with nothing expected: generating the instalments before the discount must
            // show no message.
            SeamScript semMensagem;
            w().parcelas->btnGerarParcelas->click();
            semMensagem.verify();
            // Four rows are kept with 3 instalments and a down payment of 100 set.
            ASSERT_EQ(w().parcelas->TBPARCELA->RecordCount(), 4);  // kept by the window
        }
        // A 100% discount brings the total to 0.
        campo("DESCONTO_PORC").setAsFloat(100);

        SeamScript script;
        // The zero-total notice comes first, then the usual success and the voucher question.
        script.expectInformation(QStringLiteral("Valor total igual a zero!"))
            .expectInformation(QStringLiteral("Venda Realizada com Sucesso !"))
            .expectConfirm(kImprimirComprovante, false);
        w().btnConcluir->click();
        script.verify();

        EXPECT_FALSE(w().isVisible());
        const QString v = QString::number(codigo_);
        auto daVenda = [&](const char* sql) {
            return testdb::rows(banco(), QString::fromUtf8(sql) + v);
        };
        EXPECT_EQ(daVenda("select count(*) from ITEN_VENDAS where VENDA = ").front(), "1");
        EXPECT_EQ(daVenda("select count(*) from TCONTREC where VENDA = ").front(), "0");
        EXPECT_EQ(lines(daVenda("select QUANTIDADE, TIPO from TMOVIMENTACAO where VENDA = ")),
                  lines({"2|SAIDA"}));
        // No cash posting at all, even with the 100 down payment of the credit case.
        EXPECT_EQ(rows("select count(*) from TMOV_CAIXA").front(), "0");
        EXPECT_EQ(lines(estoque()), lines({"1|48", "2|10"}));
        // The stored down payment is 0 as well, whatever was set before.
        EXPECT_EQ(lines(daVenda("select TIPO, VALOR_TOTAL, VALOR_ENTRADA from TVENDAS where "
                                "CODIGO = ")),
                  lines({c.tipo + "|0|0"}));
        // Stock is put back for the next case.
        banco().ExecuteDirect(
            "update TPRODUTO set ESTOQUEATUAL = case CODIGO when 1 then 50 else 10 end");
    }
}

// Only a total of 0 concludes without its plan: any other refusal still stops
// the conclusion with nothing stored.
TEST_F(NovaVenda, OtherRefusedPlansStillStopTheConclusion) {
    abrirVenda();
    campo("CLIENTE").setAsInteger(kCliente);
    item(kCadeira, 1);
    pagamento(QStringLiteral("À PRAZO"), 2, 0);
    // Day 40 is outside 1 to 31, so the plan is refused.
    campo("DIA_VENC").setAsInteger(40);
    SeamScript script;
    script.expectInformation(QStringLiteral("Informe um dia de vencimento entre 1 e 31!"));
    w().btnConcluir->click();
    script.verify();
    EXPECT_TRUE(w().isVisible());
    // Only the open header and its item remain; nothing of the conclusion was written.
    EXPECT_EQ(lines(vestigios()), lines({"V|1", "I|1", "T|0", "M|0", "C|0"}));
    w().triggerShortcut(QKeySequence(Qt::Key_Escape));
}

// Named before anything is stored, and left without a stock exit.
TEST_F(NovaVenda, AnItemWhoseProductIsGoneIsNamedAndSkipped) {
    abrirVenda();
    campo("CLIENTE").setAsInteger(kCliente);
    item(kCadeira, 1);
    item(kMesa, 2);
    // The table's product is deleted after its item was saved, so the conclusion meets an item
    // whose product is gone.
    banco().ExecuteDirect("delete from TPRODUTO where CODIGO = 2");
    SeamScript script;
    script.expectInformation(produtoNaoCadastrado(2))
        .expectInformation(QStringLiteral("Venda Realizada com Sucesso !"))
        .expectConfirm(kImprimirComprovante, false);
    w().btnConcluir->click();
    script.verify();
    // Only the chair gets a movement.
    EXPECT_EQ(lines(rows("select PRODUTO, QUANTIDADE from TMOVIMENTACAO")), lines({"1|1"}));
    // The table's product row no longer exists, so only the chair's stock is listed: 50 - 1 = 49.
    EXPECT_EQ(lines(estoque()), lines({"1|49"}));
}

TEST_F(NovaVenda, TheMoneyDiscountOfAnEmptySaleIsRefusedAndChangesNothing) {
    abrirVenda();
    // Money discount of 100 on a total of 0: turning it into a percentage would divide by zero.
    campo("DESCONTO_PORC").setAsFloat(5);
    campo("VALOR_TOTAL").setAsFloat(0);
    campo("VALOR_DESCONTOS").setAsFloat(100);
    SeamScript script;
    script.expectErrorContaining(QStringLiteral("Divisão por zero"));
    // Leaving the discount box runs that computation. The error is shown, and the earlier
    // percentage and total are kept.
    w().DBEdit8Exit();
    script.verify();
    EXPECT_DOUBLE_EQ(campo("DESCONTO_PORC").AsFloat(), 5);
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").AsFloat(), 0);
    w().triggerShortcut(QKeySequence(Qt::Key_Escape));
}

TEST_F(NovaVenda, ThePickersFollowTheUsersRegistrationRight) {
    const struct {
        const char* name;
        const char* login;
        const char* acesso;
        bool pickers;
    } cases[] = {
        {"right given", "ADMIN", "SIM", true},
        {"right taken away", "ADMIN", "NAO", false},
        {"user not found", "NINGUEM", "SIM", false},
    };
    // The pickers' windows belong to another folder: stand-ins registered here.
    const QStringList janelas = {"TFCliente", "TFVendedor", "TFProdutos"};
    for (const QString& janela : janelas)
        registerMenuWindow(janela, [](QWidget* owner) -> Form& { return *new Form(owner); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The right is set for every user, so the unknown login tests the lookup and not the
        // value.
        banco().ExecuteDirect(
            QStringLiteral("update TUSUARIO set ACESSO_CADASTROS = '%1'").arg(c.acesso));
        LoginUsuario = QString::fromLatin1(c.login);
        abrirVenda();
        EXPECT_EQ(w().btnCliente->isEnabled(), c.pickers);
        EXPECT_EQ(w().btnVendedor->isEnabled(), c.pickers);
        // The product picker is checked with an item open.
        w().btnNovoIten->click();
        EXPECT_EQ(w().btnProduto->isEnabled(), c.pickers);
        w().triggerShortcut(QKeySequence(Qt::Key_Escape));
    }
    // The names are unregistered so later tests do not find these windows.
    for (const QString& janela : janelas) unregisterMenuWindow(janela);
}

// After a picker the focus goes on to the box after the one it filled: the
// seller's code after the client, the quantity (its text selected) after the
// product, so that what is typed next lands there and not over a code.
TEST_F(NovaVenda, ThePickersHandTheFocusToTheNextBox) {
    const QStringList janelas = {"TFCliente", "TFVendedor", "TFProdutos"};
    for (const QString& janela : janelas)
        registerMenuWindow(janela, [](QWidget* owner) -> Form& { return *new Form(owner); });
    abrirVenda();
    activate(&w());
    SeamScript script;
    // The focus starts in DBEdit4, the box the client picker fills.
    w().DBEdit4->setFocus(Qt::OtherFocusReason);
    // The dialog shown sets the selected client code, as a choice in the client window would.
    script.expectModal("Form", [](QDialog&) { CodigoClienteSelecionado = kCliente; });
    w().btnCliente->click();
    EXPECT_EQ(campo("CLIENTE").AsInteger(), kCliente);
    // After the client, the focus goes to DBEdit9, the seller's code.
    EXPECT_EQ(QApplication::focusWidget(), w().DBEdit9);
    // The seller is taken from TBVENDEDOR's current row, so the dialog moves it to seller 3.
    script.expectModal("Form", [](QDialog&) { ASSERT_TRUE(DM->TBVENDEDOR->Locate("CODIGO", 3)); });
    w().btnVendedor->click();
    EXPECT_EQ(campo("VENDEDOR").AsInteger(), 3);
    // After the seller the focus has moved on, away from its code, its list and its picker button.
    for (QWidget* before :
         std::initializer_list<QWidget*>{w().DBEdit9, w().DBLookupComboBox2, w().btnVendedor})
        EXPECT_NE(QApplication::focusWidget(), before);

    w().btnNovoIten->click();
    w().DBEdit13->setFocus(Qt::OtherFocusReason);
    script.expectModal("Form", [](QDialog&) { CodigoProdutoSelecionado = kMesa; });
    w().btnProduto->click();
    // After the product the focus is on the quantity, its text selected, so the "3" typed next
    // replaces it.
    ASSERT_EQ(QApplication::focusWidget(), w().DBEdit15);
    teclar(w().DBEdit15, "3");
    QTest::keyClick(w().DBEdit15, Qt::Key_Return);
    w().btnSalvarIten->click();
    script.verify();
    // One stored item: the table, product 2, with quantity 3.
    EXPECT_EQ(rows("select PRODUTO, QUANTIDADE from ITEN_VENDAS where VENDA is not null"),
              QStringList{"2|3"});
    w().triggerShortcut(QKeySequence(Qt::Key_Escape));
    for (const QString& janela : janelas) unregisterMenuWindow(janela);
}

// A money text as the grid and the printed pages show it ("R$ 88,56",
// "R$88,56", "88,56"), in cents.
qint64 centsShown(QString text) {
    text.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
    // The rounding keeps binary error from dropping a cent: "R$ 88,56" becomes 88,56, and 88,56 x
    // 100 may come out just under 8856, which llround brings back to 8856.
    return std::llround(TypedStrToFloat(text) * 100);
}

// 265,67 in three instalments: what the instalments grid shows, what is
// stored, what the voucher prints and what the promissory notes typed from
// the grid promise all add up to the total to the cent (88,56 + 88,56 +
// 88,55), never 3 x 88,56.
TEST_F(NovaVenda, ThreeInstalmentsAddUpToTheTotalToTheCentWhereverTheyAreRead) {
    banco().ExecuteDirect(
        "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA, ESTOQUEATUAL) values (3, 'ESTANTE "
        "DE AÇO COM 5 PRATELEIRAS REFORÇADAS', 265.67, 10)");
    // The dataset is refreshed so it sees product 3, inserted straight into the database.
    DM->TBPRODUTOS->Refresh();
    abrirVenda();
    campo("CLIENTE").setAsInteger(kCliente);
    item(3, 1);
    pagamento(QStringLiteral("À PRAZO"), 3, 0);
    w().parcelas->btnGerarParcelas->click();

    QStringList mostradas;
    qint64 grade = 0;
    // Column 1 of the grid holds the value; the total is 26567 cents, and the three shown values
    // must add up to it.
    for (int row = 0; row < 3; ++row) {
        mostradas << w().parcelas->DBGrid1->cellText(row, 1);
        grade += centsShown(mostradas.back());
    }
    EXPECT_EQ(grade, 26567) << mostradas.join(" + ").toStdString();

    SeamScript script;
    qint64 impressas = 0;
    // This time the voucher is printed. On page 1, every money text except the total R$265,67 is
    // taken as an instalment and added.
    script.expectInformation(QStringLiteral("Venda Realizada com Sucesso !"))
        .expectConfirm(kImprimirComprovante, true)
        .expectModal("ReportPreview", [&](QDialog& shown) {
            const PreparedPage& page = dynamic_cast<ReportPreview&>(shown).pages().page(1);
            const QRegularExpression money(QStringLiteral("^R\\$[0-9.]+,[0-9]{2}$"));
            for (const PageItem& text : page.texts())
                if (money.match(text.text).hasMatch() && text.text != "R$265,67")
                    impressas += centsShown(text.text);
        });
    w().triggerShortcut(QKeySequence(Qt::Key_F5));
    script.verify();
    EXPECT_EQ(impressas, 26567);

    qint64 armazenadas = 0;
    for (const QString& valor : testdb::rows(
             banco(), QStringLiteral("select VALOR from TCONTREC where VENDA = %1").arg(codigo_))) {
        const double stored = TypedStrToFloat(valor);
        // Each stored value must have no more than two decimals, so the cents are exact before
        // they are added.
        EXPECT_EQ(stored, std::round(stored * 100) / 100) << valor.toStdString();
        armazenadas += std::llround(stored * 100);
    }
    EXPECT_EQ(armazenadas, 26567);

    // A promissory note per instalment, its value typed as the grid shows it.
    TFPromissoria& notas = createForm(FPromissoria, nullptr);
    notas.show();
    activate(&notas);
    qint64 prometidas = 0;
    for (const QString& mostrada : mostradas) {
        notas.btnNovo->click();
        // Each note gets a number made of its code and /2026.
        digitar(notas.DBEdit2, QStringLiteral("%1/2026").arg(notas.currentCode()));
        // The value is typed as the grid shows it, without R$, so the printed note must carry that
        // same text.
        const QString valor = QString(mostrada).remove(QStringLiteral("R$")).trimmed();
        digitar(notas.DBEdit5, valor);
        notas.btnSalvar->click();
        script.expectModal("ReportPreview", [&](QDialog& shown) {
            const PreparedPage& page = dynamic_cast<ReportPreview&>(shown).pages().page(1);
            const PageItem* impresso = page.findText(valor);
            ASSERT_NE(impresso, nullptr) << valor.toStdString();
            prometidas += centsShown(impresso->text);
        });
        notas.btnImprimir->click();
        script.verify();
    }
    EXPECT_EQ(prometidas, 26567);
    // The notes window was created here and is deleted here.
    delete &notas;
}

// A number typed as no number, a value beyond what a stored number keeps, or
// an item that would take the sale's total beyond it, is refused naming the
// box, before the item is stored: the sale keeps only what it can store.
TEST_F(NovaVenda, AValueBeyondItsColumnIsRefusedBeforeTheItemIsStored) {
    // Stock is raised, so the stock check never refuses the quantities typed below.
    banco().ExecuteDirect("update TPRODUTO set ESTOQUEATUAL = 9999999 where CODIGO = 1");
    abrirVenda();
    activate(&w());
    campo("CLIENTE").setAsInteger(kCliente);
    SeamScript script;
    const auto itemDigitado = [&](const char* preco, const char* quantidade,
                                  std::initializer_list<const char*> mensagens) {
        w().btnNovoIten->click();
        digitar(w().DBEdit13, QString::number(kCadeira));
        digitar(w().DBEdit14, QString::fromUtf8(preco));
        // The errors are expected before the quantity is typed, since they may come while typing
        // or on save.
        for (const char* mensagem : mensagens)
            script.expectErrorContaining(QString::fromUtf8(mensagem));
        digitar(w().DBEdit15, QString::fromUtf8(quantidade));
        w().btnSalvarIten->click();
        script.verify();
        // After a refusal the item is cancelled, so the next one starts fresh.
        if (mensagens.size() > 0)
            w().btnCancelarIten->click();
    };
    const auto guardados = [&] {
        return rows("select count(*) from ITEN_VENDAS where VENDA is not null");
    };
    const char* kQuantidadeInvalida = "não é um número válido em QTD";
    const char* kSubtotalGrande = "O valor em SUBTOTAL é grande demais";
    itemDigitado("1.247,05", "2e3", {kQuantidadeInvalida, kQuantidadeInvalida});
    itemDigitado("1.247,05", "1e308", {kQuantidadeInvalida, kQuantidadeInvalida});
    // 99.999.999,99 x 1.000.000 is near 10^14, more than SUBTOTAL keeps; the 6 x 10^12 below is
    // accepted.
    itemDigitado("99.999.999,99", "1.000.000", {kSubtotalGrande, kSubtotalGrande});
    EXPECT_EQ(guardados(), QStringList{"0"});
    EXPECT_EQ(campo("TOTAL_BRUTO").AsFloat(), 0);

    itemDigitado("6.000.000.000.000", "1", {});
    EXPECT_EQ(guardados(), QStringList{"1"});
    // A second 6 x 10^12 would make TOTAL BRUTO 12 x 10^12, which is refused, so only the first
    // item stays stored.
    itemDigitado("6.000.000.000.000", "1", {"O valor em TOTAL BRUTO é grande demais"});
    EXPECT_EQ(guardados(), QStringList{"1"});
    EXPECT_EQ(campo("TOTAL_BRUTO").AsFloat(), 6000000000000.0);
    w().triggerShortcut(QKeySequence(Qt::Key_Escape));
}

// The window at the desktop's usual size, a sale of long names and amounts
// in the thousands, with its instalments.
TEST_F(NovaVenda, RendersWithLongValues) {
    abrirVenda();
    campo("CLIENTE").setAsInteger(kCliente);
    campo("VENDEDOR").setAsInteger(3);
    item(kCadeira, 12);
    item(kMesa, 3);
    pagamento(QStringLiteral("CARTÃO À PRAZO"), 4, 1500);
    w().parcelas->btnGerarParcelas->click();
    w().btnNovoIten->click();
    w().Edit3->setText(QStringLiteral("7891234567895"));
    // Each size is a common screen; the window is resized slightly smaller than the screen.
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        w().resize(size.width() - 16, size.height() - 60);
        // The short wait lets the layout settle before the grab.
        QTest::qWait(20);
        w().grab().save(QStringLiteral("%1/NovaVenda-%2.png").arg(kPngFolder).arg(size.width()));
    }
    w().Edit3Exit();  // the barcode box left: its product is taken
    EXPECT_EQ(DM->TBITENVENDA->FieldByName("PRODUTO").AsInteger(), kCadeira);
    EXPECT_DOUBLE_EQ(DM->TBITENVENDA->FieldByName("PRECO_UNIT").AsFloat(), 1247.05);
    EXPECT_TRUE(w().Edit3->text().isEmpty());
    w().triggerShortcut(QKeySequence(Qt::Key_Escape));
}

}  // namespace
