// The budget window: lines priced from the products and stored as shown,
// the header's totals put back from the lines, Cancelar of a new budget,
// the consult's criteria, "Vender" (a sale of the budget's totals, client
// and lines opened in the sale window, concluded or cancelled there, the
// budget unchanged, a failure storing nothing) and the budget report.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/UMenu.h"
#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "sales/MenuRegistrations.h"
#include "sales/Orcamento.h"
#include "sales/UNovaVenda.h"
#include "sales/UOrcamento.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

using testdb::lines;

// Each PNG that the report and layout tests write goes under this folder, which the constructor
// creates first.
const QString kPngFolder = QStringLiteral("/work/notes/png/i31b");
// The clock is fixed to this instant for every test, so the shown date, the stored time and the
// cash-book day are the same on each run.
const QDateTime kAgora(QDate(2026, 12, 15), QTime(14, 37, 52));
const QString kCadeira = QStringLiteral("CADEIRA GIRATÓRIA PRESIDENTE COM BRAÇOS REGULÁVEIS");
const QString kMesa = QStringLiteral("MESA DE ESCRITÓRIO EM L 160X150 NOGUEIRA");

// Fixture shared by every test: it seeds two clients and two products, logs in, fixes the clock
// and tears the global windows down afterwards.
class Orcamento : public ::testing::Test {
  public:
    // Only clients 7 and 8 and products 1 and 2 exist. Codes such as 99, used below, are therefore
    // unregistered on purpose.
    Orcamento() {
        for (const char* sql : {
                 "insert into TCLIENTE (CODIGO, NOME, LIMITE_CREDITO) values (7, 'MARIA "
                 "APARECIDA DOS SANTOS OLIVEIRA COSTA', 0)",
                 "insert into TCLIENTE (CODIGO, NOME) values (8, 'JOSÉ ROBERTO NASCIMENTO "
                 "FERREIRA')",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, UNIDADE, PRECO_VENDA, ESTOQUEATUAL) "
                 "values (1, 'CADEIRA GIRATÓRIA PRESIDENTE COM BRAÇOS REGULÁVEIS', 'UN', "
                 "1247.05, 50)",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, UNIDADE, PRECO_VENDA, ESTOQUEATUAL) "
                 "values (2, 'MESA DE ESCRITÓRIO EM L 160X150 NOGUEIRA', 'UN', 2389.9, 10)",
             })
            banco().ExecuteDirect(QString::fromUtf8(sql));
        // The menu test later changes the ACESSO_CADASTROS column of the TUSUARIO row with this
        // login.
        LoginUsuario = QStringLiteral("ADMIN");
        Clock::setFixedForTests(kAgora);
        // The folder must exist before any save; QImage and QPixmap save do not create
        // directories.
        QDir().mkpath(kPngFolder);
    }
    // Deletes the windows that a test may have created through the global pointers. It then clears
    // the fixed clock and the login, so no test inherits them.
    ~Orcamento() override {
        delete FNovaVenda.data();
        delete FOrcamento.data();
        Clock::setFixedForTests({});
        LoginUsuario.clear();
    }

    // Every query and statement below goes through this connection of the data module, the same
    // one the windows use.
    Connection& banco() { return *DM->SQLConnection1; }
    QStringList rows(const QString& sql) { return testdb::rows(banco(), sql); }
    void executar(const QString& sql) { banco().ExecuteDirect(sql); }

    // Creates the window without a parent and waits until it is exposed. Focus checks such as
    // hasFocus only hold once the window is really shown.
    TFOrcamento& abrir() {
        TFOrcamento& window = createForm(FOrcamento, nullptr);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }
    TFOrcamento& w() { return *FOrcamento; }
    // Reads fields of the budget header dataset that the window edits, so totals can be checked
    // before anything is stored.
    Field& campo(const char* name) { return DM->TBORCAMENTO->FieldByName(name); }

    // A line as the person types it: product, quantity and price, each box
    // left for the next, then Enter in the total box.
    void linha(const QString& produto, const QString& quantidade, const QString& custo = {}) {
        // Each line starts with Incluir, which opens the item boxes for a new line.
        w().btnIncluir->click();
        w().txtProduto->setEditText(produto);
        // Moving focus box by box runs the exit handlers in the order a person would trigger them.
        // The price is offered when the product is chosen, and the total when the quantity is
        // left.
        w().txtQuantidade->setFocus();
        w().txtQuantidade->setText(quantidade);
        w().txtCusto->setFocus();
        // A null price keeps the price offered from the product, whereas an empty one still types
        // nothing. The cases table relies on `{}` being null.
        if (!custo.isNull())
            w().txtCusto->setText(custo);
        w().txtTotal->setFocus();
        // Enter in the total box is what stores the line.
        QTest::keyClick(w().txtTotal, Qt::Key_Return);
    }
    // A stored budget of 100.00 with 10.00 off: two lines.
    void orcamentoDeCem(int cliente) {
        // Two lines of 2 × 30 = 60 and 1 × 40 = 40 give the gross 100. Less the discount of 10,
        // that makes 90.
        executar(QStringLiteral("insert into TORCAMENTO (CODIGO, CLIENTE, NUMERO, DATA, HORA, "
                                "TOTAL, DESCONTOS, TOTALCOMDESCONTOS) values (1, %1, "
                                "'ORC-2026/00481', '2026-12-10', '09:15', 100, 10, 90)")
                     .arg(cliente));
        executar(
            "insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO, PRODUTO, QUANTIDADE, VALOR_VENDA, "
            "TOTAL) values (1, 1, 1, 2, 30, 60)");
        executar(
            "insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO, PRODUTO, QUANTIDADE, VALOR_VENDA, "
            "TOTAL) values (2, 1, 2, 1, 40, 40)");
    }
    // Header and line rows go into one list, so a single comparison shows that neither table
    // changed.
    QStringList orcamentos() {
        return rows(
            "select CODIGO, CLIENTE, NUMERO, TOTAL, DESCONTOS, TOTALCOMDESCONTOS from "
            "TORCAMENTO union all select CODIGO, ORCAMENTO, PRODUTO, QUANTIDADE, VALOR_VENDA, "
            "TOTAL from TITEN_ORCAMENTO");
    }
    QStringList vendas() {
        return rows(
            "select CODIGO, TIPO, DATA, TOTAL_BRUTO, VALOR_DESCONTOS, DESCONTO_PORC, "
            "VALOR_TOTAL, CLIENTE from TVENDAS order by CODIGO");
    }
    // The stored items with a product (the sale window keeps one open item row).
    QStringList itensGravados() {
        // The sale window keeps an open item row with no product. Filtering that row out leaves
        // only the lines copied from the budget.
        return rows(
            "select VENDA, PRODUTO, VALORSUBTOTAL from ITEN_VENDAS where PRODUTO is not null "
            "order by CODIGO");
    }
    // No filter is applied here, so the open item row of a cancelled sale would also show up.
    QStringList itensVendidos() {
        return rows(
            "select VENDA, PRODUTO, PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL from ITEN_VENDAS "
            "order by CODIGO");
    }

    // Constructed before the constructor body runs, as every member is.
    testdb::TestDataModule module_;
};

TEST_F(Orcamento, LinesArePricedFromTheProductsAndStoredAsShown) {
    abrir();
    w().btnNovo->click();
    // Novo stores a placeholder row at once with no date or time, even though the boxes below
    // already show the fixed clock's values.
    EXPECT_EQ(lines(rows("select CODIGO, DATA, HORA from TORCAMENTO")),
              lines({"1|null|null"}));  // the placeholder, stored at once
    EXPECT_EQ(w().DBEdit4->text(), "15/12/2026");
    EXPECT_EQ(w().DBEdit5->text(), "14:37");
    EXPECT_TRUE(w().DBEdit2->hasFocus());

    // The code box offers the product's price and description.
    w().btnIncluir->click();
    w().txtCodigo->setText("2");
    // Called directly because setText does not leave the box. The handler looks up code 2 and
    // fills in its description and price.
    w().txtCodigoExit();
    EXPECT_EQ(w().txtProduto->Text(), kMesa);
    // Prices are shown with a decimal comma.
    EXPECT_EQ(w().txtCusto->text(), "2389,9");
    // Choosing a description goes the other way: it fills in both the code and the price of that
    // product.
    w().txtProduto->setEditText(kCadeira);  // a choice in the list
    EXPECT_EQ(w().txtCusto->text(), "1247,05");
    EXPECT_EQ(w().txtCodigo->text(), "1");
    w().txtCodigo->setText("99");
    w().txtCodigoExit();
    // An unknown code resets the offered price to 0.
    EXPECT_EQ(w().txtCusto->text(), "0");

    // Each case either stores a line, shows kInformeProduto and stores nothing, or throws a
    // conversion error and stores nothing.
    const struct {
        const char* name;
        QString produto;
        QString quantidade;
        QString custo;
        QString refusal;  // information shown; nothing stored
        bool conversionError;
    } cases[] = {
        {"price of the product", kCadeira, "2", {}, {}, false},
        {"3 × 1,333 stores the 4,00 shown", kMesa, "3", "1,333", {}, false},
        {"description in another case", kCadeira.toLower(), "1", "10", kInformeProduto, false},
        {"no product", "", "1", "10", kInformeProduto, false},
        {"a letter in the quantity", kMesa, "2A", {}, {}, true},
        {"a minus sign in the price", kMesa, "1", "-5", {}, true},
    };
    // Rows are captured before each case, so a refused or failed case can be shown to leave the
    // table exactly as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList antes = rows("select CODIGO from TITEN_ORCAMENTO");
        SeamScript script;
        if (!c.refusal.isEmpty())
            script.expectInformation(c.refusal);
        if (c.conversionError) {
            // The save handler is called directly so its exception reaches the test instead of the
            // event loop. The throw happens while converting "2A" or "-5".
            EXPECT_ANY_THROW({
                w().btnIncluir->click();
                w().txtProduto->setEditText(c.produto);
                w().txtQuantidade->setText(c.quantidade);
                if (!c.custo.isEmpty())
                    w().txtCusto->setText(c.custo);
                w().btnSalvarItenClick();
            });
        } else {
            // Only the first two cases store lines. The lower-case description matches no product
            // in the list, so it is refused just like an empty one.
            linha(c.produto, c.quantidade, c.custo);
        }
        script.verify();
        if (!c.refusal.isEmpty() || c.conversionError) {
            EXPECT_EQ(rows("select CODIGO from TITEN_ORCAMENTO"), antes);
        }
    }
    // The first line is 2 × 1247,05 = 2494,1. The second stores the typed price 1,333 but the
    // shown total 3 × 1,333 = 3,999, rounded to 4.
    EXPECT_EQ(lines(rows("select CODIGO, ORCAMENTO, PRODUTO, QUANTIDADE, VALOR_VENDA, TOTAL from "
                         "TITEN_ORCAMENTO order by CODIGO")),
              lines({"1|1|1|2|1247,05|2494,1", "2|1|2|3|1,333|4"}));
    // 2494,1 + 4 = 2498,1, the sum of the lines put into the header as they were stored.
    EXPECT_DOUBLE_EQ(campo("TOTAL").AsFloat(), 2498.1);

    // The discount and a gross total typed by hand: the sum of the lines again.
    w().DBEdit6->setFocus();
    w().DBEdit6->selectAll();
    QTest::keyClicks(w().DBEdit6, "98,1");
    w().DBEdit7->setFocus();
    w().DBEdit7->selectAll();
    // The hand-typed gross total is overwritten once the box is left.
    QTest::keyClicks(w().DBEdit7, "99999");
    w().DBEdit8->setFocus();
    EXPECT_DOUBLE_EQ(campo("TOTAL").AsFloat(), 2498.1);
    // 2498,1 − 98,1 = 2400.
    EXPECT_DOUBLE_EQ(campo("TOTALCOMDESCONTOS").AsFloat(), 2400);
    // Saving keeps the fixed clock's hour and minute in HORA.
    w().btnSalvar->click();
    EXPECT_EQ(lines(rows("select TOTAL, DESCONTOS, TOTALCOMDESCONTOS, HORA from TORCAMENTO")),
              lines({"2498,1|98,1|2400|14:37"}));
}

TEST_F(Orcamento, CancelarOfANewBudgetRemovesItWithItsLines) {
    orcamentoDeCem(7);
    // Budget 1 with its two lines is the state that closing must restore.
    const QStringList antes = orcamentos();
    abrir();
    w().btnNovo->click();
    linha(kCadeira, "1");
    linha(kMesa, "2");
    // The new budget is code 2, and its lines are already stored before anything is saved.
    ASSERT_EQ(rows("select count(*) from TITEN_ORCAMENTO where ORCAMENTO = 2").front(), "2");
    w().close();  // closing while editing cancels
    // The header and lines of budget 2 are gone, and budget 1 is untouched.
    EXPECT_EQ(lines(orcamentos()), lines(antes));
}

TEST_F(Orcamento, TheConsultListsBudgetsOfRegisteredClientsByClientPeriodOrNumber) {
    executar(
        "insert into TORCAMENTO (CODIGO, CLIENTE, NUMERO, DATA, TOTAL) values (1, 7, 'A-1', "
        "'2026-11-03', 1500)");
    executar(
        "insert into TORCAMENTO (CODIGO, CLIENTE, NUMERO, DATA, TOTAL) values (2, 8, 'B-2', "
        "'2026-12-01', 2500)");
    executar(
        "insert into TORCAMENTO (CODIGO, CLIENTE, NUMERO, DATA, TOTAL) values (3, 7, 'B-2', "
        "'2026-12-05', 3500)");
    // Budget 4 carries the same number as budget 1 but an unregistered client, so no criterion
    // ever lists it.
    executar(
        "insert into TORCAMENTO (CODIGO, CLIENTE, NUMERO, DATA, TOTAL) values (4, 99, 'A-1', "
        "'2026-12-06', 4500)");  // no registered client
    abrir();
    w().btnConsultar->click();
    // Page 1 is the consult page. Consultar switches to it and puts the focus in the client box.
    ASSERT_EQ(w().PageControl1->currentIndex(), 1);
    EXPECT_TRUE(w().txtCliente->hasFocus());
    // Expected results, traced case by case. Client text that matches nobody lists everything. The
    // period includes both its ends, covering budgets 2 and 3. A single date is ignored, so the
    // number alone decides. A full period is used instead of the number, so November leaves only
    // budget 1, whose number is A-1.
    const struct {
        QString cliente;
        QString inicial;
        QString final;
        QString numero;
        QStringList listed;
    } cases[] = {
        {kTodosOsClientes, "", "", "", {"1", "2", "3"}},
        {"maria ap", "", "", "", {"1", "3"}},
        {"NINGUÉM", "", "", "", {"1", "2", "3"}},
        {"", "01/12/2026", "05/12/2026", "", {"2", "3"}},
        {"", "01/12/2026", "", "A-1", {"1"}},  // one date: the number decides
        {"", "", "", "B-2", {"2", "3"}},
        {"JOSÉ", "", "", "B-2", {"2"}},
        {"MARIA", "01/11/2026", "30/11/2026", "B-2", {"1"}},  // the period wins over the number
    };
    // The boxes are set again for every case, so no criterion carries over from the previous
    // search.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.cliente + "|" + c.inicial + "|" + c.final + "|" + c.numero).toStdString());
        w().txtCliente->setEditText(c.cliente);
        w().txtDataInicial->setText(c.inicial);
        w().txtDataFinal->setText(c.final);
        w().txtNumero->setText(c.numero);
        w().btnBuscar->click();
        QStringList listed;
        // Walks the consult dataset from its first row and collects the codes in the order the
        // search returned them.
        for (w().consultList->First(); !w().consultList->Eof(); w().consultList->Next())
            listed << w().consultList->FieldByName("CODIGO").AsString();
        EXPECT_EQ(listed, c.listed);
    }
    // A date that cannot be read is reported and the list stays.
    w().txtDataInicial->setText("31/02/2026");
    w().txtDataFinal->setText("05/12/2026");
    SeamScript script;
    script.expectErrorContaining("31/02/2026");
    w().btnBuscar->click();
    script.verify();
    // The single row left from the last case above shows that the list was not refreshed.
    EXPECT_EQ(w().consultList->RecordCount(), 1);

    // A double click opens the chosen budget on the first page.
    w().consultList->First();
    // Called directly, with the dataset positioned on the row to open.
    w().DBGrid2DblClick();
    EXPECT_EQ(w().PageControl1->currentIndex(), 0);
    EXPECT_EQ(w().currentCode(), 1);
}

// The sale window opens on the budget's totals, client and lines; the
// conclusion keeps the discount; selling again makes a second sale, which a
// cancellation removes; the budget stays as it was.
TEST_F(Orcamento, VenderOpensTheSaleWindowOnANewSaleOfTheBudget) {
    orcamentoDeCem(7);
    const QStringList orcamento = orcamentos();
    abrir();
    // The window opens positioned on the stored budget 1.
    ASSERT_EQ(w().currentCode(), 1);
    SeamScript script;
    script
        .expectModal("TFNovaVenda",
                     [this](QDialog& shown) {
                         auto& venda = dynamic_cast<TFNovaVenda&>(shown);
                         EXPECT_EQ(venda.DBEdit1->text(), "1");
                         EXPECT_EQ(venda.DBEdit4->text(), "7");
                         EXPECT_EQ(venda.DBComboBox1->currentText(), "À VISTA");
                         // Inside the modal, the sale and its items already exist as sale 1 before
                         // the sale is concluded.
                         EXPECT_EQ(lines(itensGravados()), lines({"1|1|60", "1|2|40"}));
                         ClientDataset& cabecalho = *DM->TBVENDA;
                         EXPECT_DOUBLE_EQ(cabecalho.FieldByName("TOTAL_BRUTO").AsFloat(), 100);
                         EXPECT_DOUBLE_EQ(cabecalho.FieldByName("VALOR_DESCONTOS").AsFloat(), 10);
                         EXPECT_DOUBLE_EQ(cabecalho.FieldByName("VALOR_TOTAL").AsFloat(), 90);
                         // F5 concludes the sale. The script then expects the success message and
                         // declines printing the receipt.
                         venda.triggerShortcut(QKeySequence(Qt::Key_F5));
                     })
        .expectInformation(QStringLiteral("Venda Realizada com Sucesso !"))
        .expectConfirm(kImprimirComprovante, false);
    w().btnVender->click();
    script.verify();
    // CodigoVendaAtual is the code of the last sale that Vender opened.
    EXPECT_EQ(CodigoVendaAtual, 1);
    // The row holds 100 gross and 10 off, which is 10 %, for a total of 90 for client 7, dated the
    // fixed day.
    EXPECT_EQ(lines(vendas()), lines({"1|À VISTA|15/12/2026|100|10|10|90|7"}));
    // Each item carries the budget line's unit price, quantity and subtotal.
    EXPECT_EQ(lines(itensVendidos()), lines({"1|1|30|2|60", "1|2|40|1|40"}));

    // Selling the same budget again opens a new sale 2. Its copied lines sit next to those of sale
    // 1 while the window is open.
    script.expectModal("TFNovaVenda", [this](QDialog& shown) {
        auto& venda = dynamic_cast<TFNovaVenda&>(shown);
        EXPECT_EQ(venda.DBEdit1->text(), "2");
        EXPECT_EQ(lines(itensGravados()), lines({"1|1|60", "1|2|40", "2|1|60", "2|2|40"}));
        // Escape cancels the sale. Sale 2's header and items must be removed, leaving only sale 1
        // and its two items.
        venda.triggerShortcut(QKeySequence(Qt::Key_Escape));
    });
    w().btnVender->click();
    script.verify();
    EXPECT_EQ(CodigoVendaAtual, 2);
    EXPECT_EQ(lines(vendas()), lines({"1|À VISTA|15/12/2026|100|10|10|90|7"}));
    EXPECT_EQ(itensVendidos().size(), 2);
    // Neither sale changes the budget's header or lines.
    EXPECT_EQ(lines(orcamentos()), lines(orcamento));
}

// On a database whose code generators are behind its codes (a sale with its
// items and a cash book imported with codes of their own), Vender stores the
// budget's sale and items past the imported codes, and its conclusion posts
// in a new day row.
TEST_F(Orcamento, VenderWithTheGeneratorsBehindStoresTheSalePastTheImportedCodes) {
    orcamentoDeCem(7);
    executar(
        "insert into TVENDAS (CODIGO, TIPO, DATA, CLIENTE) values (1, 'À VISTA', "
        "'2001-01-01', 7)");
    // Item codes 1 to 3 and sale code 1 are taken by the imported rows.
    for (const char* item : {"1", "2", "3"})
        executar(QStringLiteral("insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, PRECO_UNIT, "
                                "QUANTIDADE, VALORSUBTOTAL) values (%1, 1, 1, 30, 1, 30)")
                     .arg(item));
    // From here on, the generators hand out codes that already exist unless the code under test
    // moves past them.
    testdb::leaveGeneratorsBehind(banco());
    abrir();
    SeamScript script;
    script
        .expectModal("TFNovaVenda",
                     [](QDialog& shown) {
                         auto& venda = dynamic_cast<TFNovaVenda&>(shown);
                         // The new sale is 2, right after the imported sale 1.
                         EXPECT_EQ(venda.DBEdit1->text(), "2");
                         venda.triggerShortcut(QKeySequence(Qt::Key_F5));
                     })
        .expectInformation(QStringLiteral("Venda Realizada com Sucesso !"))
        .expectConfirm(kImprimirComprovante, false);
    w().btnVender->click();
    script.verify();
    EXPECT_EQ(CodigoVendaAtual, 2);
    // Only codes above the three imported items are checked. They hold the budget's two lines for
    // sale 2.
    EXPECT_EQ(lines(rows("select VENDA, PRODUTO, QUANTIDADE from ITEN_VENDAS where CODIGO > 3 "
                         "order by CODIGO")),
              lines({"2|1|2", "2|2|1"}));
    // Concluding posts the total of 90 as an entry in a new cash-book row for the fixed day. Its
    // code follows the kOldCashDays imported days.
    EXPECT_EQ(lines(rows("select d.CODIGO, d.DATA, d.VALOR_ENTRADAS from TCAIXA_DIARIO d "
                         "where d.DATA = '2026-12-15'")),
              lines({QStringLiteral("%1|15/12/2026|90").arg(testdb::kOldCashDays + 1)}));
}

// Stores a sale straight from a budget without any window, once per case. The expected discount is
// gross minus net, 100 − 90 = 10 or 0 − 90 = −90, and the percentage is null when the gross is 0.
TEST_F(Orcamento, TheSaleTakesTheClientOnlyWhileItIsRegisteredAndAPercentageOnlyOverAGrossTotal) {
    const struct {
        const char* name;
        int cliente;
        const char* total;
        const char* venda;
    } cases[] = {
        {"registered client", 7, "100", "100|10|10|90|7"},
        {"client deleted", 99, "100", "100|10|10|90|null"},
        {"gross total 0", 7, "0", "0|-90|null|90|7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        executar(QStringLiteral("insert into TORCAMENTO (CODIGO, CLIENTE, TOTAL, DESCONTOS, "
                                "TOTALCOMDESCONTOS) values (5, %1, %2, 10, 90)")
                     .arg(c.cliente)
                     .arg(QString::fromLatin1(c.total)));
        // Returns the code of the sale stored for budget 5.
        const qint64 venda = gravarVendaDoOrcamento(5);
        EXPECT_EQ(lines(rows(QStringLiteral("select TOTAL_BRUTO, VALOR_DESCONTOS, DESCONTO_PORC, "
                                            "VALOR_TOTAL, CLIENTE from TVENDAS where CODIGO = %1")
                                 .arg(venda))),
                  c.venda);
        // Budget 5 is removed, so the next case can insert the same code again.
        executar("delete from TORCAMENTO");
    }
}

// The header and every item are one operation: an item refused stores no sale.
TEST_F(Orcamento, AFailedSaleOfTheBudgetStoresNothing) {
    orcamentoDeCem(7);
    executar("create exception E_FALHA_TESTE 'item recusado'");
    // The trigger refuses the item for product 2, which is the second line of budget 1. The
    // failure therefore comes after the header and first item were sent.
    executar(
        "create trigger T_FALHA_TESTE for ITEN_VENDAS before insert as begin if (new.PRODUTO = "
        "2) then exception E_FALHA_TESTE; end");
    abrir();
    SeamScript script;
    // Called directly, so the exception from the refused insert reaches the test.
    EXPECT_ANY_THROW(w().btnVenderClick());
    script.verify();
    // Neither the header nor the first item survives the failed item.
    EXPECT_TRUE(vendas().isEmpty());
    EXPECT_TRUE(itensVendidos().isEmpty());
}

TEST_F(Orcamento, TheReportShowsTheBudgetItsLinesAndTheFooter) {
    executar(
        "update or insert into TEMPRESA (CODIGO, RAZAO_SOCIAL, ENDERECO, CIDADE, UF, CNPJ) "
        "values (1, "
        "'INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA', 'AVENIDA DOS BANDEIRANTES, 12345 - "
        "DISTRITO INDUSTRIAL', 'SÃO JOSÉ DOS CAMPOS', 'SP', '12.345.678/0001-90') matching "
        "(CODIGO)");
    // Reopens the company dataset so the report reads the row just written.
    DM->TBEMPRESA->Open();
    orcamentoDeCem(7);
    executar(
        "update TORCAMENTO set TOTAL = 12470.5, DESCONTOS = 124.83, TOTALCOMDESCONTOS = "
        "12345.67");
    executar(
        "update TITEN_ORCAMENTO set VALOR_VENDA = 1247.05, QUANTIDADE = 10, TOTAL = 12470.5 "
        "where CODIGO = 1");
    // Product 99 does not exist. The line's total of 1 would print as R$1,00, and the check below
    // shows it does not.
    executar(
        "insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO, PRODUTO, QUANTIDADE, TOTAL) values (3, "
        "1, 99, 1, 1)");  // its product is gone: not printed
    abrir();
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& shown) {
        const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
        // Two stored lines and the footer fit on one page.
        ASSERT_EQ(pages.PageCount(), 1);
        const PreparedPage& page = pages.page(1);
        // The page is rendered at twice its size and saved for inspection.
        page.toImage(2.0).save(kPngFolder + "/TFRelatorioOrcamento.png");
        for (const char* text :
             {"Orçamento", "INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA", "Código: 1", "Cliente",
              "MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA", "Número: ORC-2026/00481",
              "Valor dos Descontos: R$124,83", "Valor Total Bruto do Orçamento: R$12.470,50",
              "Valor Total com Descontos: R$12.345,67", "Custo Unitário", "Unidade", "Quantidade",
              "CADEIRA GIRATÓRIA PRESIDENTE COM BRAÇOS REGULÁVEIS", "UN", "Nerabel"})
            EXPECT_NE(page.findText(QString::fromUtf8(text)), nullptr) << text;
        EXPECT_EQ(page.findText("R$1,00"), nullptr);
    });
    // Ctrl+P is the window's shortcut for previewing the report.
    w().triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    script.verify();
}

// "Orçamento" opens the first page, "Consulta de Orçamentos" the consult,
// listed at once; the product window's button follows the registration
// right, read when editing starts.
TEST_F(Orcamento, TheMainWindowOpensEitherPageAndTheProductButtonFollowsTheRight) {
    orcamentoDeCem(7);
    registerSalesWindows();
    TFMenu menu;
    // The global menu pointer points at this stack object. It is reset at the end so no later code
    // sees a destroyed menu.
    FMenu = &menu;
    menu.show();
    SeamScript script;
    script
        .expectModal("TFOrcamento",
                     [](QDialog& shown) {
                         auto& janela = dynamic_cast<TFOrcamento&>(shown);
                         // Opened from "Consulta de Orçamentos", the window starts on the consult
                         // page, already listing budget 1.
                         EXPECT_EQ(janela.PageControl1->currentIndex(), 1);
                         EXPECT_EQ(janela.consultList->RecordCount(), 1);
                     })
        .expectModal("TFOrcamento", [this](QDialog& shown) {
            auto& janela = dynamic_cast<TFOrcamento&>(shown);
            EXPECT_EQ(janela.PageControl1->currentIndex(), 0);
            janela.btnAlterar->click();
            EXPECT_TRUE(janela.btnProduto->isEnabled());
            janela.btnCancelar->click();
            // The right is read again each time editing starts. The next Alterar disables the
            // product button while adding lines stays enabled.
            executar("update TUSUARIO set ACESSO_CADASTROS = 'NAO' where LOGIN = 'ADMIN'");
            janela.btnAlterar->click();
            EXPECT_FALSE(janela.btnProduto->isEnabled());
            EXPECT_TRUE(janela.btnIncluir->isEnabled());
            janela.btnCancelar->click();
        });
    menu.item("Consulta de Orçamentos")->trigger();
    menu.item("Orçamento")->trigger();
    script.verify();
    menu.hide();
    FMenu = nullptr;
    // Clears whatever mode the menu items set, so later tests start without it.
    resetModeVariables();
}

// The window at the desktop's usual size with long names and amounts in the
// thousands, on both pages.
TEST_F(Orcamento, RendersWithLongValues) {
    // Long totals and a long client name test whether labels and boxes are wide enough.
    orcamentoDeCem(7);
    executar(
        "update TORCAMENTO set TOTAL = 12470.5, DESCONTOS = 124.83, TOTALCOMDESCONTOS = "
        "12345.67");
    abrir();
    w().btnAlterar->click();
    w().btnIncluir->click();
    w().txtProduto->setEditText(kCadeira);
    w().txtQuantidade->setText("10");
    // Leaving the quantity box fills the line's total before the grabs are taken.
    w().txtQuantidadeExit();
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        // Each window is sized a little below the screen size so it fits on such a screen.
        w().resize(size.width() - 16, size.height() - 60);
        // The short wait lets the layout settle and repaint before grabbing the window.
        QTest::qWait(20);
        w().grab().save(QStringLiteral("%1/Orcamento-%2.png").arg(kPngFolder).arg(size.width()));
    }
    w().btnSalvar->click();
    w().btnConsultar->click();
    w().resize(1350, 708);
    QTest::qWait(20);
    w().grab().save(kPngFolder + "/Orcamento-Consulta-1366.png");
    // The window's minimum size must fit inside the size used for the consult grab.
    EXPECT_LE(w().minimumSizeHint().width(), 1350);
    EXPECT_LE(w().minimumSizeHint().height(), 708);
}

}  // namespace
