// The stock entry and exit windows: the limit questions, the placeholder of
// Novo, the states, changed and deleted rows with their stock, the rows of
// other routines, the price offer, the pickers, the product following the
// movement, the main window's items, and a sale of another desktop kept.
#include <QDialog>
#include <QTabWidget>
#include <QTest>

#include "app/UMenu.h"
#include "core/StockMovement.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "stock/UConsultaMovimentacoes.h"
#include "stock/UEntrada.h"
#include "stock/USaida.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/Typing.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");

class Entradas : public StockFixture {
  protected:
    // Novo, the product and the quantity typed, then Salvar.
    void lancar(TFEntrada& w, qint64 produto, const QString& quantidade) {
        w.btnNovo->click();
        digitar(w.DBEdit3, QString::number(produto));
        digitar(w.DBEdit4, quantidade);
        w.btnSalvar->click();
    }
    std::string movimentos() {
        return linhas("select CODIGO, TIPO, PRODUTO, QUANTIDADE from TMOVIMENTACAO order by 1");
    }
};

// Entries are questioned against the maximum, exits against the minimum,
// on the stock read when Salvar is pressed; Yes stores, No leaves nothing.
TEST_F(Entradas, TheLimitQuestionsDecideWhatIsStored) {
    enum Pergunta { Nenhuma, Maximo, Minimo };
    const struct {
        const char* what;
        bool saida;
        double estoque, minimo, maximo;
        const char* quantidade;
        Pergunta pergunta;
        bool sim;
        double depois;
    } cases[] = {
        {"entry, no maximum, answered Yes", false, 0, 0, 0, "5", Maximo, true, 5},
        {"entry, no maximum, answered No", false, 0, 0, 0, "5", Maximo, false, 0},
        {"entry up to the maximum", false, 5, 0, 10, "5", Nenhuma, true, 10},
        {"entry above the maximum, Yes", false, 5, 0, 10, "6", Maximo, true, 11},
        {"entry above the maximum, No", false, 5, 0, 10, "6", Maximo, false, 5},
        {"exit to zero, no minimum", true, 5, 0, 0, "5", Nenhuma, true, 0},
        {"exit below zero, no minimum, No", true, 5, 0, 0, "6", Minimo, false, 5},
        {"exit below zero, no minimum, Yes", true, 5, 0, 0, "6", Minimo, true, -1},
        {"exit down to the minimum", true, 5, 2, 0, "3", Nenhuma, true, 2},
        {"exit below the minimum, Yes", true, 5, 2, 0, "3,5", Minimo, true, 1.5},
    };
    TFEntrada& entrada = open(FEntrada);
    TFSaida& saida = open(FSaida);
    qint64 codigo = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++codigo;
        produto(codigo, QStringLiteral("PRODUTO %1").arg(codigo), c.estoque, c.minimo, c.maximo);
        DM->TBPRODUTOS->Refresh();
        SeamScript script;
        if (c.pergunta != Nenhuma)
            script.expectConfirm(c.pergunta == Maximo ? kUltrapassaMaximo : kUltrapassaMinimo,
                                 c.sim);
        TFEntrada& w = c.saida ? saida : entrada;
        activate(&w);
        lancar(w, codigo, QString::fromLatin1(c.quantidade));
        script.verify();
        EXPECT_DOUBLE_EQ(estoque(codigo), c.depois);
        const QString tipo = c.saida ? "SAIDA" : "ENTRADA";
        EXPECT_EQ(inteiro(QStringLiteral("select count(*) from TMOVIMENTACAO where PRODUTO = %1"
                                         " and TIPO = '%2'")
                              .arg(codigo)
                              .arg(tipo)),
                  c.sim ? 1 : 0);
        EXPECT_FALSE(w.btnSalvar->isEnabled());
        EXPECT_DOUBLE_EQ(DM->TBPRODUTOS->Lookup("CODIGO", {codigo}, "ESTOQUEATUAL").toDouble(),
                         c.depois);
    }
    // No answer left a placeholder behind.
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO where PRODUTO is null"), 0);
}

// Novo stores a placeholder of four columns at once; Cancelar and closing the
// window while editing delete it. From the first Novo the window walks every
// row, whatever its type, until it closes.
TEST_F(Entradas, NovoStoresAPlaceholderThatCancelarAndClosingDelete) {
    produto(1, "CAMISA", 10);
    movimento(1, "SAIDA", 1, 2);
    FixedClock relogio(QDateTime(QDate(2024, 3, 5), QTime(9, 15, 30)));
    carregar();
    DM->TBMOVIMENTACAO->setFilter("TIPO = 'ENTRADA'");
    DM->TBMOVIMENTACAO->setFiltered(true);
    TFEntrada& w = open(FEntrada);
    EXPECT_EQ(DM->TBMOVIMENTACAO->RecordCount(), 0);
    w.btnNovo->click();
    EXPECT_FALSE(DM->TBMOVIMENTACAO->Filtered());
    EXPECT_EQ(linhas("select * from TMOVIMENTACAO where CODIGO = 2"),
              "2|null|null|null|null|null|05/03/2024|09:15:30|null|ENTRADA|null|null|null|null|"
              "null|null|null|null|null|null|null|null");
    EXPECT_EQ(w.DBEdit1->text(), "2");
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    w.btnCancelar->click();
    EXPECT_EQ(movimentos(), "1|SAIDA|1|2");
    EXPECT_EQ(DM->TBMOVIMENTACAO->RecordCount(), 1);  // the exit shows now

    w.btnNovo->click();
    digitar(w.DBEdit3, "1");
    w.close();
    EXPECT_EQ(movimentos(), "1|SAIDA|1|2");
    EXPECT_DOUBLE_EQ(estoque(1), 10);
    EXPECT_FALSE(DM->TBMOVIMENTACAO->Filtered());
}

// Browsing: only the buttons that leave the row as it is; editing: the
// fields, the pickers, Salvar and Cancelar, the focus on the note number.
TEST_F(Entradas, TheStatesEnableBrowsingOrEditing) {
    produto(1, "CAMISA", 10);
    movimento(1, "ENTRADA", 1, 2);
    carregar();
    TFEntrada& w = open(FEntrada);
    const std::vector<QWidget*> campos{
        w.DBEdit2,       w.DBEdit3,        w.DBLookupComboBox1, w.DBEdit4,
        w.DBEdit5,       w.DBEdit6,        w.DBEdit7,           w.DBEdit9,
        w.DBEdit10,      w.DBEdit11,       w.DBMemo1,           w.btnProduto,
        w.btnFornecedor, w.btnCentroCusto, w.DBLookupComboBox2, w.DBLookupComboBox4};
    const std::vector<QWidget*> navegacao{w.btnNovo,      w.btnAlterar, w.btnExcluir,
                                          w.btnConsultar, w.btnSair,    w.DBNavigator1};
    auto check = [&](bool editando) {
        for (QWidget* campo : campos)
            EXPECT_EQ(campo->isEnabled(), editando) << campo->objectName().toStdString();
        for (QWidget* botao : navegacao)
            EXPECT_EQ(botao->isEnabled(), !editando) << botao->objectName().toStdString();
        EXPECT_EQ(w.btnSalvar->isEnabled(), editando);
        EXPECT_EQ(w.btnCancelar->isEnabled(), editando);
        EXPECT_FALSE(w.DBEdit1->isEnabled());
    };
    check(false);
    EXPECT_TRUE(w.DBEdit7->isVisible());
    EXPECT_FALSE(w.DBEdit8->isVisible());
    w.btnAlterar->click();
    check(true);
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    w.btnCancelar->click();
    check(false);

    TFSaida& s = open(FSaida);
    EXPECT_FALSE(s.DBEdit7->isVisible());
    EXPECT_TRUE(s.DBEdit8->isVisible());
    EXPECT_EQ(s.windowTitle(), "Saída de Produtos");
    EXPECT_EQ(w.windowTitle(), "Entrada de Produtos no Estoque");
}

// A stored row's changed quantity moves the stock by the difference; moved
// to another product, the row's quantity leaves the first and the whole new
// quantity goes to the second; an unchanged quantity moves nothing.
TEST_F(Entradas, AChangedRowMovesTheStockOfTheProductsItNamed) {
    produto(1, "CAMISA", 5, 0, 1000);
    produto(2, "CALÇA", 3, 0, 1000);
    TFEntrada& w = open(FEntrada);
    lancar(w, 1, "10");
    EXPECT_DOUBLE_EQ(estoque(1), 15);
    const struct {
        const char* what;
        const char* produto;  // nullptr: unchanged
        const char* quantidade;
        double primeiro, segundo;
    } steps[] = {
        {"quantity raised", nullptr, "12", 17, 3},
        {"note only", nullptr, nullptr, 17, 3},
        {"moved to the second product", "2", nullptr, 5, 15},
        {"moved back with another quantity", "1", "4", 9, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        SeamScript script;  // the limits are far: no question
        w.btnAlterar->click();
        EXPECT_DOUBLE_EQ(w.editor().quantidadeLembrada(),
                         DM->TBMOVIMENTACAO->FieldByName("QUANTIDADE").AsFloat());
        digitar(w.DBEdit2, "NF 77");
        if (step.produto)
            digitar(w.DBEdit3, step.produto);
        if (step.quantidade)
            digitar(w.DBEdit4, step.quantidade);
        w.btnSalvar->click();
        script.verify();
        EXPECT_DOUBLE_EQ(estoque(1), step.primeiro);
        EXPECT_DOUBLE_EQ(estoque(2), step.segundo);
    }
    EXPECT_EQ(movimentos(), "1|ENTRADA|1|4");
    EXPECT_EQ(linhas("select NOTA_COMPRA from TMOVIMENTACAO"), "NF 77");
    SeamScript script;
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(movimentos(), "");
    EXPECT_DOUBLE_EQ(estoque(1), 5);
}

// The row's own TIPO gives the direction: an exit deleted in the entry
// window puts its quantity back; a row whose product is gone is deleted and
// moves no stock; without the delete right nothing is deleted.
TEST_F(Entradas, ExcluirTakesBackTheRowsOwnChange) {
    produto(1, "CAMISA", 10);
    movimento(1, "ENTRADA", 1, 4);
    movimento(2, "SAIDA", 1, 3);
    movimento(3, "ENTRADA", 99, 7);
    carregar();
    TFEntrada& w = open(FEntrada);
    SeamScript script;
    for (const qint64 codigo : {2, 3}) {
        ASSERT_TRUE(DM->TBMOVIMENTACAO->Locate("CODIGO", codigo));
        script.expectConfirm(kConfirmaExclusao, true);
        w.btnExcluir->click();
    }
    script.verify();
    EXPECT_EQ(movimentos(), "1|ENTRADA|1|4");
    EXPECT_DOUBLE_EQ(estoque(1), 13);

    for (const char* direito : {"NAO", "sim"}) {
        signIn(QStringLiteral("USUARIO_%1").arg(direito), QString::fromLatin1(direito));
        script.expectInformation(
            "É necessário estar logado como administrador para entradas de produtos!");
        w.btnExcluir->click();
    }
    TFSaida& s = open(FSaida);
    script.expectInformation(
        "É necessário estar logado como administrador para saídas de produtos!");
    s.btnExcluir->click();
    script.verify();
    EXPECT_EQ(movimentos(), "1|ENTRADA|1|4");
}

// Rows written by a sale, a purchase, a production order or the product
// window belong to their routines: neither Alterar nor Excluir takes them.
TEST_F(Entradas, RowsOfOtherRoutinesAreNeitherChangedNorDeleted) {
    produto(1, "CAMISA", 10);
    const struct {
        const char* coluna;
        QVariant valor;
    } cases[] = {
        {"VENDA", 7},
        {"COMPRA", 8},
        {"ITEM_ORDEM_PRODUCAO", 9},
        {"OBSERVACAO", kAlteracaoManualEstoque},
    };
    qint64 codigo = 0;
    for (const auto& c : cases)
        movimento(++codigo, "SAIDA", 1, 2, QDate(2024, 3, 5),
                  {{QString::fromLatin1(c.coluna), c.valor}});
    movimento(++codigo, "SAIDA", 1, 2, QDate(2024, 3, 5),
              {{"OBSERVACAO", QStringLiteral("Saída para conserto")}});
    carregar();
    TFEntrada& w = open(FEntrada);
    SeamScript script;
    for (qint64 row = 1; row < codigo; ++row) {
        SCOPED_TRACE(cases[row - 1].coluna);
        ASSERT_TRUE(DM->TBMOVIMENTACAO->Locate("CODIGO", row));
        script.expectInformation(kGeradaPorOutraRotina).expectInformation(kGeradaPorOutraRotina);
        w.btnAlterar->click();
        EXPECT_FALSE(w.btnSalvar->isEnabled());
        w.btnExcluir->click();
        script.verify();
    }
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO"), codigo);
    // A row of the windows themselves may be changed.
    ASSERT_TRUE(DM->TBMOVIMENTACAO->Locate("CODIGO", codigo));
    w.btnAlterar->click();
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    w.btnCancelar->click();
    script.verify();
    EXPECT_DOUBLE_EQ(estoque(1), 10);
}

// Choosing the product in its list, or leaving the list, offers its purchase
// (entry) or sale (exit) price; the total follows the quantity and the price;
// a code typed in the code box only moves the product along.
TEST_F(Entradas, ThePriceIsOfferedAndTheTotalFollows) {
    produto(1, "CAMISA POLO", 10, 0, 1000, 20.5, 35.9);
    produto(2, "CALÇA JEANS", 10, 0, 1000, 40, 79.9);
    carregar();
    for (const bool saida : {false, true}) {
        SCOPED_TRACE(saida ? "exit" : "entry");
        TFEntrada& w = saida ? static_cast<TFEntrada&>(open(FSaida)) : open(FEntrada);
        ClientDataset& m = *DM->TBMOVIMENTACAO;
        w.btnNovo->click();
        digitar(w.DBEdit4, "3");
        w.DBLookupComboBox1->choose(w.DBLookupComboBox1->findText("CAMISA POLO"));
        EXPECT_DOUBLE_EQ(m.FieldByName("PRECO_UNITARIO").AsFloat(), saida ? 35.9 : 20.5);
        EXPECT_DOUBLE_EQ(m.FieldByName("PRECO_TOTAL").AsFloat(), 3 * (saida ? 35.9 : 20.5));
        digitar(w.DBEdit5, "10");
        EXPECT_DOUBLE_EQ(m.FieldByName("PRECO_TOTAL").AsFloat(), 30);
        digitar(w.DBEdit6, "25");  // the total stays editable
        EXPECT_DOUBLE_EQ(m.FieldByName("PRECO_TOTAL").AsFloat(), 25);
        digitar(w.DBEdit3, "2");  // Enter goes on to the product list
        EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGO").AsInteger(), 2);
        EXPECT_DOUBLE_EQ(m.FieldByName("PRECO_UNITARIO").AsFloat(), 10);
        EXPECT_TRUE(w.DBLookupComboBox1->hasFocus());
        SeamScript script;
        w.btnSalvar->click();  // leaves the list
        script.verify();
        EXPECT_EQ(linhas(QStringLiteral("select PRODUTO, QUANTIDADE, PRECO_UNITARIO, PRECO_TOTAL"
                                        " from TMOVIMENTACAO where CODIGO = %1")
                             .arg(m.FieldByName("CODIGO").AsInteger())),
                  saida ? "2|3|79,9|239,7" : "2|3|40|120");
    }
    EXPECT_DOUBLE_EQ(estoque(2), 10);  // one entry and one exit of 3
}

TEST_F(Entradas, AProductThatDoesNotExistIsAskedAgain) {
    produto(1, "CAMISA", 10);
    TFEntrada& w = open(FEntrada);
    SeamScript script;
    script.expectInformation(kProdutoNaoEncontrado);
    w.btnNovo->click();
    digitar(w.DBEdit3, "99");
    digitar(w.DBEdit4, "5");
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_TRUE(w.DBEdit3->hasFocus());
    digitar(w.DBEdit3, "1");
    script.expectConfirm(kUltrapassaMaximo, true);
    w.btnSalvar->click();
    script.verify();
    EXPECT_DOUBLE_EQ(estoque(1), 15);
}

// The pickers open the registration windows through the main window's
// registry, on their search page, and take the row picked.
TEST_F(Entradas, ThePickersTakeTheProductTheSupplierAndTheClient) {
    produto(1, "CAMISA", 10);
    produto(2, "CALÇA", 10);
    banco().ExecuteDirect("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (4, 'TECIDOS SUL')");
    banco().ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (6, 'MARIA DA SILVA')");
    carregar();
    TFEntrada& w = open(FEntrada);
    SeamScript script;
    w.btnNovo->click();
    script.expectModal("TFProdutos", [](QDialog& produtos) {
        EXPECT_EQ(produtos.findChild<QTabWidget*>("PageControl1")->currentIndex(), 1);
        EXPECT_TRUE(ModoPesquisa);
        ASSERT_TRUE(DM->TBPRODUTOS->Locate("CODIGO", 2));
        emit produtos.findChild<DBGrid*>("DBGrid1")->DblClick();
    });
    EXPECT_TRUE(w.triggerShortcut(QKeySequence(Qt::Key_F3)));
    EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("PRODUTO").AsInteger(), 2);
    script.expectModal("TFFornecedor",
                       [](QDialog&) { ASSERT_TRUE(DM->TBFORNECEDOR->Locate("CODIGO", 4)); });
    w.btnFornecedor->click();
    EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("FORNECEDOR").AsInteger(), 4);
    EXPECT_EQ(w.DBLookupComboBox2->Text(), "TECIDOS SUL");
    script.expectModal("TFCentroCusto");
    w.btnCentroCusto->click();
    w.btnCancelar->click();

    TFSaida& s = open(FSaida);
    s.btnNovo->click();
    script.expectModal("TFCliente",
                       [](QDialog&) { ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 6)); });
    s.btnFornecedor->click();
    EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("CLIENTE").AsInteger(), 6);
    EXPECT_EQ(s.DBLookupComboBox3->Text(), "MARIA DA SILVA");
    s.btnCancelar->click();
    script.verify();
}

// Once the product is chosen, from its list with Enter or through the F3
// picker, the focus is on the quantity: the digits typed next are the
// movement's quantity, never lost on the picker's button nor typed over the
// product's code. The party's picker hands the focus on the same way.
TEST_F(Entradas, AfterAPickerOrAListTheQuantityTypedNextIsStored) {
    produto(1, "CAMISA POLO", 10, 0, 1000);
    produto(2, "CALÇA JEANS", 10, 0, 1000);
    banco().ExecuteDirect("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (4, 'TECIDOS SUL')");
    banco().ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (6, 'MARIA DA SILVA')");
    carregar();
    const auto typeNext = [](const QString& text) {
        QWidget* box = QApplication::focusWidget();
        teclar(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    TFEntrada& w = open(FEntrada);
    activate(&w);
    SeamScript script;

    w.btnNovo->click();
    digitar(w.DBEdit3, "1");  // Enter goes on to the product list
    ASSERT_TRUE(w.DBLookupComboBox1->hasFocus());
    w.DBLookupComboBox1->choose(w.DBLookupComboBox1->findText("CALÇA JEANS"));
    QTest::keyClick(w.DBLookupComboBox1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit4);
    typeNext("7");
    w.btnSalvar->click();
    script.verify();

    w.btnNovo->click();
    w.DBEdit3->setFocus(Qt::OtherFocusReason);
    script.expectModal("TFProdutos", [](QDialog& produtos) {
        ASSERT_TRUE(DM->TBPRODUTOS->Locate("CODIGO", 1));
        emit produtos.findChild<DBGrid*>("DBGrid1")->DblClick();
    });
    EXPECT_TRUE(w.triggerShortcut(QKeySequence(Qt::Key_F3)));
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit4);
    typeNext("4");
    script.expectModal("TFFornecedor",
                       [](QDialog&) { ASSERT_TRUE(DM->TBFORNECEDOR->Locate("CODIGO", 4)); });
    w.btnFornecedor->click();
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit9);  // the date, after the supplier
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(movimentos(), "1|ENTRADA|2|7\n2|ENTRADA|1|4");
    EXPECT_EQ(inteiro("select FORNECEDOR from TMOVIMENTACAO where CODIGO = 2"), 4);

    TFSaida& s = open(FSaida);
    activate(&s);
    s.btnNovo->click();
    script.expectModal("TFCliente",
                       [](QDialog&) { ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 6)); });
    s.btnFornecedor->click();
    EXPECT_EQ(QApplication::focusWidget(), s.DBEdit9);
    s.btnCancelar->click();
    script.verify();
}

// The navigator and the arrow items move through the movements and the
// product follows; the arrows act only while the navigator is enabled.
TEST_F(Entradas, TheProductFollowsTheMovement) {
    produto(1, "CAMISA", 10);
    produto(2, "CALÇA", 10);
    movimento(1, "ENTRADA", 1, 1);
    movimento(2, "ENTRADA", 2, 1);
    carregar();
    TFEntrada& w = open(FEntrada);
    DM->TBMOVIMENTACAO->First();
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGO").AsInteger(), 2);
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGO").AsInteger(), 1);
    w.DBNavigator1->click(DBNavigator::Last);
    EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGO").AsInteger(), 2);
    w.btnAlterar->click();
    w.triggerShortcut(QKeySequence(Qt::Key_Left));
    EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("CODIGO").AsInteger(), 2);
    w.btnCancelar->click();
    // Closed, the window moves nothing when other windows walk the movements.
    w.close();
    DM->TBPRODUTOS->Locate("CODIGO", 1);
    DM->TBMOVIMENTACAO->Last();
    EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGO").AsInteger(), 1);
}

// The main window's items filter the movements on their type and open the
// windows; the consult items hand the product of the chosen row back.
TEST_F(Entradas, TheMainWindowOpensTheWindowsOnTheirType) {
    produto(1, "CAMISA", 10);
    produto(2, "CALÇA", 10);
    movimento(1, "ENTRADA", 1, 1);
    movimento(2, "SAIDA", 1, 1);
    FixedClock relogio(QDate(2024, 3, 20));
    carregar();
    TFMenu menu;
    FMenu = &menu;
    menu.show();
    SeamScript script;
    for (const char* item :
         {"EntradaProdutos1", "SaidaProdutos1", "ConsultaEntradas1", "ConsultaSaidas1"})
        EXPECT_TRUE(TFMenu::wired(QString::fromLatin1(item))) << item;
    script.expectModal("TFEntrada", [](QDialog& d) {
        EXPECT_EQ(&d, FEntrada.data());
        EXPECT_EQ(DM->TBMOVIMENTACAO->RecordCount(), 1);
        EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("TIPO").AsString(), "ENTRADA");
    });
    menu.dispatch("EntradaProdutos1");
    EXPECT_FALSE(DM->TBMOVIMENTACAO->Filtered());
    script.expectModal("TFSaida", [](QDialog& d) {
        EXPECT_EQ(&d, FSaida.data());
        EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("TIPO").AsString(), "SAIDA");
    });
    menu.dispatch("SaidaProdutos1");
    script.expectModal("TFConsultaMovimentacoes", [](QDialog&) {
        EXPECT_FALSE(ModoConsultaMovimentacoes);
        EXPECT_EQ(FConsultaMovimentacoes->TBMovimentacao->RecordCount(), 1);
        DM->TBMOVIMENTACAO->Locate("CODIGO", 1);
        DM->TBPRODUTOS->Last();
    });
    menu.dispatch("ConsultaSaidas1");
    script.verify();
    EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGO").AsInteger(), 1);
    menu.hide();
    FMenu = nullptr;
}

// Two desktops on one server database: a sale concluded on the other desktop
// between Alterar and Salvar is kept, and so is its movement.
TEST(EntradasTwoDesktops, ASaleOfAnotherDesktopBetweenAlterarAndSalvarIsKept) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    testdb::ServerDesktop desktop;
    const QString& linha = desktop.linha;
    LoginUsuario = "ADMIN";
    registerRegistrationWindows();
    registerStockWindows();
    Connection& banco = *DM->SQLConnection1;
    banco.ExecuteDirect(
        "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, ESTOQUE_MAXIMO)"
        " values (1, 'CAMISA', 10, 1000)");

    Connection outro("SEGUNDO_DESKTOP");
    outro.setDatabase(linha);
    outro.setAccount(TestDatabase::user(), TestDatabase::password());
    outro.Open();
    {
        SeamScript script;  // no box at all
        TFEntrada& w = createForm(FEntrada, nullptr);
        w.show();
        activate(&w);
        w.btnNovo->click();
        digitar(w.DBEdit3, "1");
        digitar(w.DBEdit4, "5");
        w.btnSalvar->click();
        EXPECT_DOUBLE_EQ(Query::scalarFloat(outro, "select ESTOQUEATUAL from TPRODUTO"), 15);
        w.btnAlterar->click();
        digitar(w.DBEdit4, "8");
        // The other desktop sells 2 meanwhile, with its movement row.
        {
            TDM segundo;
            segundo.SQLConnection1->setDatabase(linha);
            segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
            segundo.SQLConnection1->Open();
            StockMovements(StockKind::produtos(), segundo).store({"SAIDA", 1, 2, {{"VENDA", 1}}});
        }
        w.btnSalvar->click();
        script.verify();
        EXPECT_DOUBLE_EQ(DM->TBPRODUTOS->Lookup("CODIGO", {1}, "ESTOQUEATUAL").toDouble(), 16);
        delete &w;
    }
    EXPECT_DOUBLE_EQ(Query::scalarFloat(outro, "select ESTOQUEATUAL from TPRODUTO"), 16);
    EXPECT_EQ(testdb::lines(testdb::rows(outro,
                                         "select CODIGO, TIPO, QUANTIDADE from TMOVIMENTACAO"
                                         " order by 1")),
              testdb::lines({"1|ENTRADA|8", "2|SAIDA|2"}));
    outro.Close();
    LoginUsuario.clear();
}

}  // namespace
