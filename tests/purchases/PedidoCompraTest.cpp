// The purchase-order window driven as the person does, checked in the
// database: an order with its items and sums (Cancelar of an existing order
// stores the sums of what is stored), the consult's four search
// combinations, cancelling and deleting from the list, the two conversions
// into a purchase, and the printed order from either page.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "purchases/ConversaoPedidoCompra.h"
#include "purchases/MenuRegistrations.h"
#include "purchases/UNovaCompra.h"
#include "purchases/UPedidoCompra.h"
#include "purchases/URelatorioPedidoCompra.h"
#include "registrations/MenuRegistrations.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Typing.h"

namespace {

const QString kPngFolder = QStringLiteral("/work/notes/png/i37");
const QString kJaBaixado = QStringLiteral("Seu Pedido de Compra já foi Baixado ou foi Cancelado!");
const QString kNovaCompra = QStringLiteral("TFNovaCompra");

class PedidosCompra : public ::testing::Test {
  protected:
    // Seeds the rows that every test relies on. CHEFE is the administrator and COMPRADOR the plain
    // user, which the delete test swaps between. The fixture also adds two suppliers, two products
    // with cost and stock, and carrier 4, which the panel's carrier list offers first. module_ is
    // a member, so it is built before this body runs; executar already has a connection here.
    PedidosCompra() {
        resetModeVariables();
        registerRegistrationWindows();
        registerPurchasesWindows();
        executar(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS) values "
            "('CHEFE', 'X', 'ADMINISTRADOR', 'SIM')");
        executar(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS) values "
            "('COMPRADOR', 'X', 'USUARIO', 'SIM')");
        LoginUsuario = "CHEFE";
        executar(
            "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA DE MÓVEIS SERRA GAÚCHA LTDA', "
            "ENDERECO = 'RODOVIA BR-116, KM 142, DISTRITO INDUSTRIAL', CIDADE = 'CAXIAS "
            "DO SUL', UF = 'RS', CNPJ = '12.345.678/0001-90'");
        executar(
            "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (1, "
            "'MADEIREIRA IRMÃOS TRAMONTINA COMPENSADOS LTDA')");
        executar("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (2, 'FERRAGENS SÃO JOÃO')");
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA, ESTOQUEATUAL) values "
            "(1, 'CHAPA DE MDF BRANCO 18MM 2750X1840', 10.5, 40)");
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA, ESTOQUEATUAL) values "
            "(2, 'PUXADOR DE ALUMÍNIO ESCOVADO 160MM', 6.25, 300)");
        executar(
            "insert into TTRANSPORTADORA (CODIGO, NOME) values (4, 'TRANSPORTES "
            "RODOVIÁRIOS VALE DO TAQUARI')");
        QDir().mkpath(kPngFolder);
    }
    // Frees the window that abrir created and clears the login and mode variables. Without this, a
    // later test in the same process would start from this test's state.
    ~PedidosCompra() override {
        delete FPedidoCompra.data();
        LoginUsuario.clear();
        resetModeVariables();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    void executar(const QString& sql) { banco().ExecuteDirect(sql); }
    // Returns the query's rows in the shape testdb::lines gives: fields joined by '|' and one line
    // per row. Every expected string in these tests uses that shape.
    std::string linhas(const QString& sql) { return testdb::lines(testdb::rows(banco(), sql)); }
    qint64 inteiro(const QString& sql) { return Query::scalarInt(banco(), sql); }

    // A stored order with its items: {produto, quantidade, custo, desconto}.
    struct Item {
        int produto;
        double quantidade;
        double custo;
        double desconto;
    };
    // Stores an order header and its items with the sums the window would store. Each item totals
    // quantidade × custo − desconto. For {1, 10, 10.5, 5} that is 10 × 10,5 − 5 = 100, so the
    // header gets TOTAL 100 and DESCONTO 5. With no items, both sums stay 0.
    void pedido(int codigo, int fornecedor, const QString& numero, const QString& data,
                const QString& estado, std::vector<Item> itens = {}) {
        double total = 0;
        double desconto = 0;
        for (const Item& item : itens) {
            total += item.quantidade * item.custo - item.desconto;
            desconto += item.desconto;
        }
        executar(QStringLiteral("insert into TPEDIDO_COMPRA (CODIGO, FORNECEDOR, NUMERO, "
                                "DOCUMENTO, DATA, ESTADO, EMPRESA, TOTAL, DESCONTO) values (%1, "
                                "%2, '%3', 'NF-%3', '%4', '%5', 1, %6, %7)")
                     .arg(codigo)
                     .arg(fornecedor)
                     .arg(numero, data, estado)
                     .arg(total)
                     .arg(desconto));
        // Each item's CODIGO is one past the table's current maximum, and 1 when the table is
        // empty. Items of every order therefore share one running sequence.
        for (const Item& item : itens)
            executar(QStringLiteral("insert into TITEN_PEDIDO_COMPRA (CODIGO, PEDIDO, PRODUTO, "
                                    "QUANTIDADE, CUSTO, DESCONTO, TOTAL) values ((select "
                                    "coalesce(max(CODIGO), 0) + 1 from TITEN_PEDIDO_COMPRA), "
                                    "%1, %2, %3, %4, %5, %6)")
                         .arg(codigo)
                         .arg(item.produto)
                         .arg(item.quantidade)
                         .arg(item.custo)
                         .arg(item.desconto)
                         .arg(item.quantidade * item.custo - item.desconto));
    }

    TFPedidoCompra& abrir() {
        TFPedidoCompra& w = createForm(FPedidoCompra, nullptr);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
    // Enters one item the way a person does. An empty custo leaves the cost that choosing the
    // product filled in. The item is stored by pressing Return in the total box, so focus is moved
    // there first.
    void item(TFPedidoCompra& w, const QString& produto, const QString& quantidade,
              const QString& custo, const QString& desconto) {
        w.btnIncluir->click();
        teclar(w.txtProduto, produto);
        digitar(w.txtQuantidade, quantidade);
        if (!custo.isEmpty())
            digitar(w.txtCusto, custo);
        digitar(w.txtDesconto, desconto);
        w.txtTotal->setFocus();
        QTest::keyClick(w.txtTotal, Qt::Key_Return);
    }
    void consultar(TFPedidoCompra& w) { w.PageControl1->setCurrentIndex(1); }
    // Moves the consult list's cursor to the given order. The list actions and the panel act on
    // that current row, and a missing code ends the test at once.
    void escolher(TFPedidoCompra& w, qint64 codigo) {
        ASSERT_TRUE(w.consultList->Locate("CODIGO", codigo));
    }
    // Opens the conversion panel from the list action and fills the payment fields. Freight is
    // always 85,40, which the purchase stores as VALOR_FRETE 85,4. The panel is only filled here;
    // the caller converts with Return in MaskEdit1 or with btnTransformar.
    void painel(TFPedidoCompra& w, const QString& entrada, const QString& parcelas,
                const QString& dia, const QString& tipo, const QString& data) {
        w.ranformarPedidodeCompraemCompra1->trigger();
        w.Edit1->setText(entrada);
        w.Edit2->setText(parcelas);
        w.Edit3->setText(dia);
        w.ComboBox1->setText(tipo);
        w.MaskEdit1->setText(data);
        w.txtFrete->setText("85,40");
    }
    // Snapshots the movement count, the cash row count and the summed stock in one row, from
    // Firebird's single-row RDB$DATABASE. Comparing the snapshots before and after shows that a
    // conversion touched none of them.
    std::string compraIntocada() {
        return linhas(
            "select (select count(*) from TMOVIMENTACAO), (select count(*) from "
            "TMOV_CAIXA), (select sum(ESTOQUEATUAL) from TPRODUTO) from RDB$DATABASE");
    }

    testdb::TestDataModule module_;
};

// The list names the product ignoring case: its code and cost fill the
// boxes and the item stores that product; a text naming none stores 0.
TEST_F(PedidosCompra, AnOrderStoresItsItemsAtOnceAndItsSumsFollowThem) {
    // The fixed clock supplies the order's DATA and HORA, so the header row reads 20/01/2026 and
    // 14:35, with the seconds dropped. Sums traced: 2 × 10,5 − 1 = 20 and 3 × 4 − 0,5 = 11,5,
    // giving TOTAL 31,5 and DESCONTO 1,5.
    FixedClock relogio(QDateTime(QDate(2026, 1, 20), QTime(14, 35, 12)));
    TFPedidoCompra& w = abrir();
    w.btnNovo->click();
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    digitar(w.DBEdit2, "1");
    w.btnIncluir->click();
    teclar(w.txtProduto, "chapa de mdf branco 18mm 2750x1840");
    digitar(w.txtQuantidade, "2");
    EXPECT_EQ(w.txtProduto->Text(), "CHAPA DE MDF BRANCO 18MM 2750X1840");
    EXPECT_EQ(w.txtCodigo->text(), "1");
    EXPECT_EQ(w.txtCusto->text(), "10,5");
    digitar(w.txtCusto, "10,50");
    digitar(w.txtDesconto, "1");
    EXPECT_EQ(w.txtTotal->text(), "20");
    QTest::keyClick(w.txtTotal, Qt::Key_Return);
    // Its first letter completes to a registered product on the way.
    item(w, "PARAFUSO SEM CADASTRO", "3", "4", "0,5");

    // Clearing the quantity and pressing save must raise the quantity message and store no third
    // item. The final check still finds only two items.
    SeamScript script;
    script.expectInformation("Informe um quantidade!");
    w.btnIncluir->click();
    w.txtQuantidade->clear();
    w.btnSalvarIten->click();
    script.verify();
    w.btnSalvar->click();

    EXPECT_EQ(linhas("select PEDIDO, PRODUTO, QUANTIDADE, CUSTO, DESCONTO, TOTAL from "
                     "TITEN_PEDIDO_COMPRA order by CODIGO"),
              testdb::lines({"1|1|2|10,5|1|20", "1|0|3|4|0,5|11,5"}));
    EXPECT_EQ(linhas("select CODIGO, FORNECEDOR, DATA, HORA, EMPRESA, ESTADO, TOTAL, DESCONTO "
                     "from TPEDIDO_COMPRA"),
              testdb::lines({"1|1|20/01/2026|14:35|1|ABERTO|31,5|1,5"}));
}

// Items are stored and deleted at once: Cancelar of an existing order keeps
// them and stores their sums; of a new order it leaves nothing of it.
TEST_F(PedidosCompra, CancelarKeepsTheHeaderSumsEqualToTheStoredItems) {
    // The stored order starts at TOTAL 100 and DESCONTO 5. The new item adds 4 × 6,25 − 1 = 24 at
    // the product's cost. After Cancelar the header holds 124 and 6, the sums of both stored
    // items.
    pedido(1, 1, "PC-1", "2026-01-05", "ABERTO", {{1, 10, 10.5, 5}});
    TFPedidoCompra& w = abrir();
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    w.btnAlterar->click();
    item(w, "PUXADOR DE ALUMÍNIO ESCOVADO 160MM", "4", "", "1");
    w.btnCancelar->click();
    EXPECT_EQ(linhas("select TOTAL, DESCONTO from TPEDIDO_COMPRA where CODIGO = 1"),
              testdb::lines({"124|6"}));
    EXPECT_DOUBLE_EQ(w.dataset().FieldByName("TOTAL").AsFloat(), 124);

    // The new order's two items are stored as they are entered. Cancelar must then remove them
    // together with the unsaved header, so only order 1's two items remain.
    w.btnNovo->click();
    item(w, "PUXADOR DE ALUMÍNIO ESCOVADO 160MM", "1", "", "0");
    item(w, "CHAPA DE MDF BRANCO 18MM 2750X1840", "1", "", "0");
    w.btnCancelar->click();
    EXPECT_EQ(linhas("select PEDIDO, count(*) from TITEN_PEDIDO_COMPRA group by PEDIDO"),
              testdb::lines({"1|2"}));
    EXPECT_EQ(inteiro("select count(*) from TPEDIDO_COMPRA"), 1);
}

// Supplier, period, number and supplier with period search; a number with
// another criterion, or no criterion, lists nothing.
TEST_F(PedidosCompra, TheSearchHasFourCombinations) {
    // Order 4 repeats number PC-100 so that the number search lists two orders. Order 5 falls
    // inside January but has no registered supplier. It is left out of both the initial list of 4
    // and the period search.
    pedido(1, 1, "PC-100", "2026-01-05", "ABERTO");
    pedido(2, 2, "PC-200", "2026-01-12", "ABERTO");
    pedido(3, 1, "PC-300", "2026-02-03", "BAIXADO");
    pedido(4, 1, "PC-100", "2026-03-01", "ABERTO");
    pedido(5, 99, "PC-500", "2026-01-06", "ABERTO");  // no registered supplier
    TFPedidoCompra& w = abrir();
    consultar(w);
    EXPECT_EQ(w.consultList->RecordCount(), 4);
    const QString madeireira = "MADEIREIRA IRMÃOS TRAMONTINA COMPENSADOS LTDA";
    const struct {
        QString fornecedor, inicial, final, numero;
        std::string listed;
    } cases[] = {
        {madeireira, "", "", "", "1\n3\n4"},
        {"", "01/01/2026", "31/01/2026", "", "1\n2"},
        {"", "", "", "PC-100", "1\n4"},
        {madeireira, "01/01/2026", "31/01/2026", "", "1"},
        {"", "", "", "", ""},
        {madeireira, "", "", "PC-100", ""},
        {"", "01/01/2026", "31/01/2026", "PC-100", ""},
        {"FORNECEDOR QUE NÃO EXISTE", "", "", "", ""},
    };
    // All four filters are set on every pass, so no value carries over from the previous case into
    // the next search.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.fornecedor + "|" + c.inicial + "|" + c.numero).toStdString());
        w.txtFornecedorBusca->setEditText(c.fornecedor);
        w.txtDataInicial->setText(c.inicial);
        w.txtDataFinal->setText(c.final);
        w.txtNumero->setText(c.numero);
        w.btnBuscar->click();
        QStringList listed;
        // Walks the whole result set to collect the listed codes in list order. An empty result
        // gives an empty string.
        for (w.consultList->First(); !w.consultList->Eof(); w.consultList->Next())
            listed << w.consultList->FieldByName("CODIGO").AsString();
        EXPECT_EQ(testdb::lines(listed), c.listed);
    }
}

// Cancelling asks nothing and cancels a converted order too; deleting needs
// an administrator and takes the items along.
TEST_F(PedidosCompra, TheListCancelsAndDeletesOrders) {
    // Order 1 is already BAIXADO, to show that cancelling does not depend on the state. Order 2
    // has two items, so deleting it must remove more than one item row.
    pedido(1, 1, "PC-1", "2026-01-05", "BAIXADO", {{1, 1, 10, 0}});
    pedido(2, 2, "PC-2", "2026-01-06", "ABERTO", {{1, 1, 10, 0}, {2, 2, 6.25, 0}});
    TFPedidoCompra& w = abrir();
    consultar(w);
    escolher(w, 1);
    // No confirmation is scripted, so any question here would fail the test. The list row shows
    // Cancelado without a new search.
    w.CancelarPedidodeCompra1->trigger();
    EXPECT_EQ(linhas("select ESTADO from TPEDIDO_COMPRA where CODIGO = 1"), "Cancelado");
    EXPECT_EQ(w.consultList->FieldByName("ESTADO").AsString(), "Cancelado");

    SeamScript script;
    // Delete permission follows the current LoginUsuario's TIPO. As COMPRADOR the action only
    // informs and removes nothing. Switching back to CHEFE lets the confirmation answered yes
    // delete the order and its items.
    LoginUsuario = "COMPRADOR";
    script.expectInformation(
        "É necessário estar logado como administrador para excluir pedidos de compra!");
    escolher(w, 2);
    w.ExcluirPedidodeCompra1->trigger();
    script.verify();
    LoginUsuario = "CHEFE";
    script.expectConfirm("Você realmente deseja excluir o registro?", true);
    w.ExcluirPedidodeCompra1->trigger();
    script.verify();
    EXPECT_EQ(linhas("select CODIGO from TPEDIDO_COMPRA"), "1");
    EXPECT_EQ(linhas("select distinct PEDIDO from TITEN_PEDIDO_COMPRA"), "1");
    EXPECT_EQ(w.consultList->RecordCount(), 1);
}

// The Part's example: a complete purchase at once, no stock, movement or
// cash row; a second press on the same order stores nothing.
TEST_F(PedidosCompra, ThePanelConvertsAnOpenOrderOnce) {
    // Traced sums: 10 × 22 − 10 = 210 and 20 × 5 − 10 = 90. That gives total 300, discounts 20 and
    // gross 320. The 300 left after the 100 down payment becomes two titles of 100, due on day 10
    // of the next two months.
    pedido(1, 1, "PC-7781", "2026-01-05", "ABERTO", {{1, 10, 22, 10}, {2, 20, 5, 10}});
    const std::string antes = compraIntocada();
    TFPedidoCompra& w = abrir();
    consultar(w);
    escolher(w, 1);
    painel(w, "100", "2", "10", "À PRAZO", "20/01/2026");
    // Picks the first entry in the carrier list, which is carrier 4, the only one seeded. The
    // purchase stores it as TRANSPORTADORA.
    w.DBLookupComboBox2->choose(0);
    EXPECT_TRUE(w.Panel5->isVisible());
    // Return in the date box converts just as the button does, and it also hides the panel.
    QTest::keyClick(w.MaskEdit1, Qt::Key_Return);
    EXPECT_FALSE(w.Panel5->isVisible());

    EXPECT_EQ(CodigoCompraAtual, 1);
    EXPECT_EQ(linhas("select CODIGO, DATA, FORNECEDOR, NR_NOTA, EMPRESA, NR_PREST, DIA_VENC, "
                     "VALOR_ENTRADA, VALOR_TOTAL, VALOR_DESCONTOS, TOTAL_BRUTO, TIPO, "
                     "VALOR_FRETE, TRANSPORTADORA from TCOMPRAS"),
              "1|20/01/2026|1|PC-7781|1|2|10|100|300|20|320|À PRAZO|85,4|4");
    EXPECT_EQ(linhas("select COMPRA, PRODUTO, PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL from "
                     "ITEN_COMPRAS order by CODIGO"),
              testdb::lines({"1|1|22|10|210", "1|2|5|20|90"}));
    EXPECT_EQ(linhas("select COMPRA, FORNECEDOR, VALOR, DATA_COMPRA, DATA_VENCIMENTO, "
                     "DATA_PAGAMENTO, ESTADO, DESCRICAO from TCONTPAG order by CODIGO"),
              testdb::lines({"1|1|100|20/01/2026|10/02/2026|null|ABERTO|1ª PARCELA",
                             "1|1|100|20/01/2026|10/03/2026|null|ABERTO|2ª PARCELA",
                             "1|1|100|20/01/2026|20/01/2026|20/01/2026|PAGO|ENTRADA - COMPRA 1"}));
    EXPECT_EQ(linhas("select ESTADO from TPEDIDO_COMPRA"), "BAIXADO");
    EXPECT_EQ(w.consultList->FieldByName("ESTADO").AsString(), "BAIXADO");
    // Conversion through the panel leaves stock, movements and cash unchanged.
    EXPECT_EQ(compraIntocada(), antes);

    // The second attempt reads the order as BAIXADO and only informs. The counts stay at one
    // purchase and three titles.
    SeamScript script;
    script.expectInformation(kJaBaixado);
    painel(w, "100", "2", "10", "À PRAZO", "20/01/2026");
    w.btnTransformar->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TCOMPRAS"), 1);
    EXPECT_EQ(inteiro("select count(*) from TCONTPAG"), 3);
}

// On a database whose code generators are behind its codes (a purchase with
// its items and payable imported with codes of their own), the panel's
// conversion stores the purchase, its items and titles past them.
TEST_F(PedidosCompra, ThePanelConvertsWithTheGeneratorsBehindPastTheImportedCodes) {
    pedido(1, 1, "PC-7781", "2026-01-05", "ABERTO", {{1, 10, 22, 10}, {2, 20, 5, 10}});
    // These rows occupy purchase code 1, item codes 1 and 2 and title code 1 before the generators
    // are set behind. A conversion that trusted the generators would collide with them.
    executar("insert into TCOMPRAS (CODIGO, DATA, FORNECEDOR) values (1, '2001-01-01', 1)");
    for (const char* item : {"1", "2"})
        executar(QStringLiteral("insert into ITEN_COMPRAS (CODIGO, COMPRA, PRODUTO, QUANTIDADE) "
                                "values (%1, 1, 1, 1)")
                     .arg(item));
    executar(
        "insert into TCONTPAG (CODIGO, COMPRA, FORNECEDOR, VALOR, ESTADO) values (1, 1, 1, "
        "10, 'PAGO')");
    testdb::putGeneratorsBehind(banco());
    TFPedidoCompra& w = abrir();
    consultar(w);
    escolher(w, 1);
    painel(w, "100", "2", "10", "À PRAZO", "20/01/2026");
    w.DBLookupComboBox2->choose(0);
    QTest::keyClick(w.MaskEdit1, Qt::Key_Return);
    EXPECT_FALSE(w.Panel5->isVisible());

    // The new purchase takes code 2. Its items take 3 and 4 and its titles take 2 to 4: each code
    // follows the highest one already stored, not the generator.
    EXPECT_EQ(CodigoCompraAtual, 2);
    EXPECT_EQ(linhas("select CODIGO, COMPRA, PRODUTO from ITEN_COMPRAS where COMPRA = 2 "
                     "order by CODIGO"),
              testdb::lines({"3|2|1", "4|2|2"}));
    EXPECT_EQ(linhas("select CODIGO, VALOR, ESTADO from TCONTPAG where COMPRA = 2 order by "
                     "CODIGO"),
              testdb::lines({"2|100|ABERTO", "3|100|ABERTO", "4|100|PAGO"}));
    EXPECT_EQ(linhas("select ESTADO from TPEDIDO_COMPRA"), "BAIXADO");
}

// The stored state decides, not the list row: an order another desktop
// cancelled after the search is refused. A value that is no number or no
// date, or a due day outside 1 to 31, stores nothing and leaves it open; the
// panel has no cash-kind rule.
TEST_F(PedidosCompra, ThePanelReadsTheStoredStateAndStoresNothingOnBadValues) {
    pedido(1, 1, "PC-1", "2026-01-05", "ABERTO", {{1, 10, 30, 0}});
    pedido(2, 2, "PC-2", "2026-01-05", "ABERTO", {{2, 10, 30, 0}});
    TFPedidoCompra& w = abrir();
    consultar(w);
    // The state changes in the database after the list was loaded. The list row still says ABERTO,
    // yet the conversion is refused.
    executar("update TPEDIDO_COMPRA set ESTADO = 'Cancelado' where CODIGO = 2");
    SeamScript script;
    escolher(w, 2);
    script.expectInformation(kJaBaixado);
    painel(w, "0", "2", "10", "À PRAZO", "20/01/2026");
    w.btnTransformar->click();
    script.verify();

    escolher(w, 1);
    const struct {
        QString entrada, parcelas, dia, data;
    } ruins[] = {
        {"", "2", "10", "20/01/2026"},     {"0", "2", "32", "20/01/2026"},
        {"0", "2", "0", "20/01/2026"},     {"0", "2", "10", "31/02/2026"},
        {"0", "DUAS", "10", "20/01/2026"},
    };
    // Each bad input is a missing down payment, a due day of 32 or 0, an impossible date, or a
    // word for the installment count. Each must raise an error and leave no purchase and order 1
    // still ABERTO.
    for (const auto& c : ruins) {
        SCOPED_TRACE((c.entrada + "|" + c.parcelas + "|" + c.dia + "|" + c.data).toStdString());
        script.expectErrorContaining("");
        painel(w, c.entrada, c.parcelas, c.dia, "À PRAZO", c.data);
        w.btnTransformar->click();
        script.verify();
        EXPECT_EQ(inteiro("select count(*) from TCOMPRAS"), 0);
        EXPECT_EQ(linhas("select ESTADO from TPEDIDO_COMPRA where CODIGO = 1"), "ABERTO");
    }

    // The whole 300 is split into 2 × 150 even though the kind is À VISTA. A due day of 31 becomes
    // 28/02/2026 in February and stays 31/03/2026 in March.
    painel(w, "0", "2", "31", "À VISTA", "20/01/2026");
    w.btnTransformar->click();
    EXPECT_EQ(linhas("select VALOR, DATA_VENCIMENTO, ESTADO, DESCRICAO from TCONTPAG order by "
                     "CODIGO"),
              testdb::lines({"150|28/02/2026|ABERTO|1ª PARCELA",
                             "150|31/03/2026|ABERTO|2ª "
                             "PARCELA"}));
}

// Each press stores a new purchase paid "À VISTA" with the order's items,
// whatever the order's state, which stays as it was.
TEST_F(PedidosCompra, TheButtonStoresAPurchaseForThePurchaseWindowEachTime) {
    pedido(1, 1, "PC-1", "2026-01-05", "BAIXADO", {{1, 10, 22, 10}, {2, 20, 5, 10}});
    // The purchase window's part is checked where that window is built.
    unregisterMenuWindow(kNovaCompra);
    FixedClock relogio(QDate(2026, 2, 14));
    TFPedidoCompra& w = abrir();
    consultar(w);
    escolher(w, 1);
    w.btnTransformacao->click();
    w.btnTransformacao->click();
    // Both presses stored a purchase, codes 1 and 2, each holding total 300 as its down payment.
    // No titles are created.
    EXPECT_EQ(CodigoCompraAtual, 2);
    EXPECT_EQ(linhas("select CODIGO, DATA, FORNECEDOR, NR_NOTA, EMPRESA, NR_PREST, "
                     "VALOR_ENTRADA, VALOR_TOTAL, VALOR_DESCONTOS, TOTAL_BRUTO, TIPO from "
                     "TCOMPRAS order by CODIGO"),
              testdb::lines({"1|14/02/2026|1|null|1|null|300|300|0|300|À VISTA",
                             "2|14/02/2026|1|null|1|null|300|300|0|300|À VISTA"}));
    EXPECT_EQ(linhas("select COMPRA, PRODUTO, PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL from "
                     "ITEN_COMPRAS order by CODIGO"),
              testdb::lines({"1|1|22|10|210", "1|2|5|20|90", "2|1|22|10|210", "2|2|5|20|90"}));
    EXPECT_EQ(linhas("select ESTADO from TPEDIDO_COMPRA"), "BAIXADO");
    EXPECT_EQ(inteiro("select count(*) from TCONTPAG"), 0);
}

// The button's purchase opens in the purchase window as a cash purchase of
// the order's items, the down payment its total; concluding there raises the
// stock and posts the payment, and the order keeps its state.
TEST_F(PedidosCompra, TheButtonsPurchaseIsConcludedInThePurchaseWindow) {
    pedido(1, 1, "PC-1", "2026-01-05", "ABERTO", {{1, 10, 22, 10}, {2, 20, 5, 10}});
    FixedClock relogio(QDate(2026, 2, 14));
    TFPedidoCompra& w = abrir();
    consultar(w);
    escolher(w, 1);
    SeamScript script;
    // Runs when the button opens the purchase window modally. It checks that purchase 1 is loaded
    // as À VISTA with down payment 300, then concludes it inside the window.
    script.expectModal(kNovaCompra, [](QDialog& janela) {
        auto& compra = dynamic_cast<TFNovaCompra&>(janela);
        EXPECT_EQ(DM->TBCOMPRA->FieldByName("CODIGO").AsInteger(), 1);
        EXPECT_EQ(compra.DBComboBox1->currentText(), QStringLiteral("À VISTA"));
        EXPECT_DOUBLE_EQ(DM->TBCOMPRA->FieldByName("VALOR_ENTRADA").AsFloat(), 300);
        SeamScript concluida;
        concluida.expectInformation(kCompraRealizada);
        compra.btnConcluir->click();
        concluida.verify();
    });
    w.btnTransformacao->click();
    script.verify();
    // Concluding raises stock by the item quantities: 40 + 10 = 50 and 300 + 20 = 320. It records
    // two entry movements and one cash row.
    EXPECT_EQ(linhas("select CODIGO, ESTOQUEATUAL from TPRODUTO order by CODIGO"),
              testdb::lines({"1|50", "2|320"}));
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO where COMPRA = 1 and TIPO = 'ENTRADA'"),
              2);
    EXPECT_EQ(inteiro("select count(*) from TMOV_CAIXA"), 1);
    EXPECT_EQ(linhas("select ESTADO from TPEDIDO_COMPRA"), "ABERTO");
}

// Each page prints its own order: the first page the current one, the
// consult the chosen row; an order without items prints its header.
TEST_F(PedidosCompra, EachPagePrintsItsOwnOrder) {
    // Order 1 has two items and order 2 has none. The item-name texts counted on the printed page
    // then tell the two orders apart.
    pedido(1, 1, "PC-2026/000781", "2026-01-05", "ABERTO",
           {{1, 125, 189.9, 350}, {2, 2400, 6.25, 1200}});
    pedido(2, 2, "PC-2026/000782", "2026-01-06", "ABERTO");
    TFPedidoCompra& w = abrir();
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    const struct {
        const char* name;
        std::function<void()> print;
        QString numero;
        int itens;
    } cases[] = {
        {"first page", [&] { w.btnImprimir->click(); }, "PC-2026/000781", 2},
        {"consult",
         [&] {
             consultar(w);
             escolher(w, 2);
             w.btnImprimirBusca->click();
         },
         "PC-2026/000782", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeamScript script;
        // The preview must hold exactly one page. Its image is saved under the last three
        // characters of the order number, and the page is searched for the header texts and the
        // order's own number.
        script.expectModal("ReportPreview", [&](QDialog& shown) {
            const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
            ASSERT_EQ(pages.PageCount(), 1);
            const PreparedPage& page = pages.page(1);
            page.toImage(1.5).save(kPngFolder + "/TFRelatorioPedidoCompra-" + c.numero.right(3) +
                                   ".png");
            for (const QString& text :
                 {QString("Pedido de Compra"), QString("INDÚSTRIA DE MÓVEIS SERRA GAÚCHA LTDA"),
                  c.numero, QString("Nerabel"), QString("Valor Total do Pedido: ")})
                EXPECT_NE(page.findText(text), nullptr) << text.toStdString();
            int itens = 0;
            // Counts the page's texts named DESCRICAO, one per printed item.
            for (const PageItem& text : page.texts()) itens += text.name == "DESCRICAO" ? 1 : 0;
            EXPECT_EQ(itens, c.itens);
        });
        c.print();
        script.verify();
        // The report form is parented to the order window, whichever page printed it.
        EXPECT_EQ(FRelatorioPedidoCompra->parent(), &w);
    }
}

// The window as its user sees it, with long values, on both pages.
TEST_F(PedidosCompra, RendersBothPages) {
    pedido(1, 1, "PC-2026/000781", "2026-01-05", "ABERTO",
           {{1, 125, 189.9, 350}, {2, 2400, 6.25, 1200}});
    pedido(2, 2, "PC-2026/000782", "2026-01-06", "BAIXADO", {{2, 1500, 6.25, 0}});
    executar(
        "update TPEDIDO_COMPRA set OBSERVACAO = 'ENTREGA NO DEPÓSITO DA RUA ITÁLIA, "
        "VEÍCULO PLACA IAB-4J21, FRETE POR CONTA DO FORNECEDOR', DATA_ENTREGA = "
        "'2026-01-30', HORA = '08:45', DOCUMENTO = 'NF-000.123.456'");
    TFPedidoCompra& w = abrir();
    // A fixed size so both saved images show the long values at the same layout.
    w.resize(1366, 768);
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    EXPECT_TRUE(w.grab().save(kPngFolder + "/TFPedidoCompra-pedido.png"));
    consultar(w);
    escolher(w, 1);
    // Opens the conversion panel on the chosen order, so the second image shows the consult page
    // with the panel.
    w.ranformarPedidodeCompraemCompra1->trigger();
    EXPECT_TRUE(w.grab().save(kPngFolder + "/TFPedidoCompra-consulta.png"));
}

// Two desktops on one server database: the other desktop converts the order
// this one lists as open; this one's panel is refused and stores nothing,
// and its button's purchase takes the next code.
TEST(PedidosCompraTwoDesktops, AnOrderIsConvertedThroughThePanelOnce) {
    // This test runs only against a server database, so it is skipped when none is configured.
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    testdb::ServerDesktop desktop;
    LoginUsuario = "ADMIN";
    registerRegistrationWindows();
    registerPurchasesWindows();
    unregisterMenuWindow(kNovaCompra);
    for (const char* sql :
         {"insert into TFORNECEDOR (CODIGO, DESCRICAO) values (1, 'FERRAGENS SÃO JOÃO')",
          "insert into TPEDIDO_COMPRA (CODIGO, FORNECEDOR, NUMERO, DATA, ESTADO, TOTAL, "
          "DESCONTO) values (1, 1, 'PC-1', '2026-01-05', 'ABERTO', 300, 0)",
          "insert into TITEN_PEDIDO_COMPRA (CODIGO, PEDIDO, PRODUTO, QUANTIDADE, CUSTO, "
          "DESCONTO, TOTAL) values (1, 1, 0, 10, 30, 0, 300)"})
        DM->SQLConnection1->ExecuteDirect(QString::fromUtf8(sql));
    // A second data module on its own connection to the same database plays the other desktop. Its
    // conversions are not seen by this window's already loaded list.
    TDM segundo;
    segundo.SQLConnection1->setDatabase(desktop.linha);
    segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    segundo.SQLConnection1->Open();
    {
        SeamScript script;
        TFPedidoCompra& w = createForm(FPedidoCompra, nullptr);
        w.show();
        w.PageControl1->setCurrentIndex(1);
        ASSERT_TRUE(w.consultList->Locate("CODIGO", 1));
        PanelPayment pagamento{QDate(2026, 1, 20), 1, 10, 0, "À PRAZO", 0, QVariant()};
        // The other desktop converts the order and gets purchase code 1. A second call on the same
        // order returns no code.
        EXPECT_EQ(convertOrderThroughPanel(*segundo.SQLConnection1, 1, pagamento), 1);
        EXPECT_EQ(convertOrderThroughPanel(*segundo.SQLConnection1, 1, pagamento), std::nullopt);
        w.ranformarPedidodeCompraemCompra1->trigger();
        w.Edit1->setText("0");
        w.Edit2->setText("1");
        w.Edit3->setText("10");
        w.MaskEdit1->setText("20/01/2026");
        w.txtFrete->setText("0");
        script.expectInformation(kJaBaixado);
        // This window's list still showed the order as open, but the panel reads the stored state
        // and refuses. The list row then shows BAIXADO.
        w.btnTransformar->click();
        script.verify();
        EXPECT_EQ(w.consultList->FieldByName("ESTADO").AsString(), "BAIXADO");
        // The button still stores a purchase, which takes code 2 after the other desktop's
        // purchase.
        w.btnTransformacao->click();
        EXPECT_EQ(CodigoCompraAtual, 2);
        // There is no fixture destructor in this test, so the window is freed here, before the
        // second connection is checked and closed.
        delete &w;
    }
    EXPECT_EQ(testdb::lines(testdb::rows(*segundo.SQLConnection1,
                                         "select CODIGO, TIPO from TCOMPRAS order by CODIGO")),
              testdb::lines({"1|À PRAZO", "2|À VISTA"}));
    // Only one title exists: the other desktop's conversion made one installment with a zero down
    // payment. The button's purchase adds none.
    EXPECT_EQ(Query::scalarInt(*segundo.SQLConnection1, "select count(*) from TCONTPAG"), 1);
    segundo.SQLConnection1->Close();
    LoginUsuario.clear();
    resetModeVariables();
}

}  // namespace
