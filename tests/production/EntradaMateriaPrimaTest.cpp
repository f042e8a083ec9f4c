// The raw-material entry and exit windows: stock kept equal to its start
// plus the stored movements through Novo, Alterar (also to another
// material), Excluir, Cancelar and closing; the states by kind; the barcode
// box; the price offer; purchase rows kept; the delete right; the consult;
// and two desktops moving one material through the server.
#include <QDialog>

#include "app/UMenu.h"
#include "core/StockMovement.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "production/UConsultaMovMateriaPrima.h"
#include "production/UEntradaMateriaPrima.h"
#include "production/USaidaMateriaPrima.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/Typing.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");
const QString kGeradaPorOutraRotina = QStringLiteral(
    "Esta movimentação foi gerada por outra rotina do sistema e não pode ser alterada aqui!");

class MovMaterias : public ProductionFixture {
  protected:
    // Novo, the material and the quantity typed, then Salvar.
    void lancar(TFEntradaMateriaPrima& w, qint64 materia, const QString& quantidade) {
        w.btnNovo->click();
        digitar(w.DBEdit5, QString::number(materia));
        digitar(w.DBEdit9, quantidade);
        w.btnSalvar->click();
    }
    void alterar(TFEntradaMateriaPrima& w, qint64 materia, const QString& quantidade) {
        w.btnAlterar->click();
        digitar(w.DBEdit5, QString::number(materia));
        digitar(w.DBEdit9, quantidade);
        w.btnSalvar->click();
    }
    // The stock of each material is its start plus what its stored rows move.
    void conferir(const std::vector<std::pair<qint64, double>>& inicios) {
        for (const auto& [materia, inicio] : inicios) {
            SCOPED_TRACE(materia);
            const double movido =
                real(QStringLiteral(
                         "select sum(case TIPO when 'ENTRADA' then QUANTIDADE else -QUANTIDADE end)"
                         " from TMOV_MATERIA where MATERIA = %1")
                         .arg(materia));
            EXPECT_DOUBLE_EQ(estoque(materia), inicio + movido);
        }
    }
};

// New, changed and deleted rows of both kinds move the stock by their own
// effect; a negative stock is allowed.
TEST_F(MovMaterias, NewChangedAndDeletedRowsKeepTheStock) {
    const struct {
        const char* what;
        bool saida;
        double inicio;
        const char* quantidade;
        double depoisNovo;
        const char* alterada;
        double depoisAlterar;
    } cases[] = {
        {"entry", false, 5, "10", 15, "12", 17},
        {"exit below zero", true, 2, "3", -1, "1", 1},
    };
    materia(1, "CHAPA");
    carregar();
    TFEntradaMateriaPrima& entrada = open(FEntradaMateriaPrima);
    TFSaidaMateriaPrima& saida = open(FSaidaMateriaPrima);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        executar("update TMATERIA_PRIMA set ESTOQUE_ATUAL = :p0", {c.inicio});
        DM->TBMATERIAPRIMA->Refresh();
        TFEntradaMateriaPrima& w = c.saida ? static_cast<TFEntradaMateriaPrima&>(saida) : entrada;
        activate(&w);
        SeamScript script;
        lancar(w, 1, QString::fromLatin1(c.quantidade));
        EXPECT_DOUBLE_EQ(estoque(1), c.depoisNovo);
        EXPECT_EQ(DM->TBMOV_MATERIA->FieldByName("TIPO").AsString(), c.saida ? "SAÍDA" : "ENTRADA");
        alterar(w, 1, QString::fromLatin1(c.alterada));
        EXPECT_DOUBLE_EQ(estoque(1), c.depoisAlterar);
        conferir({{1, c.inicio}});
        script.expectConfirm(kConfirmaExclusao, true);
        w.btnExcluir->click();
        script.verify();
        EXPECT_DOUBLE_EQ(estoque(1), c.inicio);
        EXPECT_EQ(inteiro("select count(*) from TMOV_MATERIA"), 0);
    }
}

// A row switched to another material gives its old quantity back to the old
// material and moves the new one by the new quantity.
TEST_F(MovMaterias, AlterarToAnotherMaterialMovesBothStocks) {
    materia(1, "CHAPA", 100);
    materia(2, "TUBO", 50);
    carregar();
    SeamScript script;
    TFEntradaMateriaPrima& entrada = open(FEntradaMateriaPrima);
    lancar(entrada, 1, "10");
    alterar(entrada, 2, "12");
    EXPECT_DOUBLE_EQ(estoque(1), 100);
    EXPECT_DOUBLE_EQ(estoque(2), 62);
    TFSaidaMateriaPrima& saida = open(FSaidaMateriaPrima);
    lancar(saida, 2, "7");
    alterar(saida, 1, "4");
    EXPECT_DOUBLE_EQ(estoque(1), 96);
    EXPECT_DOUBLE_EQ(estoque(2), 62);
    conferir({{1, 100}, {2, 50}});
    EXPECT_DOUBLE_EQ(DM->TBMATERIAPRIMA->Lookup("CODIGO", {1}, "ESTOQUE_ATUAL").toDouble(), 96);
    script.verify();
}

// Cancelar and closing while editing drop a new row and keep a changed one
// as stored; nothing moves the stock.
TEST_F(MovMaterias, CancelarAndClosingWhileEditingMoveNothing) {
    materia(1, "CHAPA", 5);
    carregar();
    SeamScript script;
    TFEntradaMateriaPrima& w = open(FEntradaMateriaPrima);
    lancar(w, 1, "10");
    w.btnNovo->click();
    digitar(w.DBEdit5, "1");
    digitar(w.DBEdit9, "3");
    w.btnCancelar->click();
    w.btnAlterar->click();
    digitar(w.DBEdit9, "99");
    w.close();
    EXPECT_EQ(linhas("select CODIGO, QUANTIDADE from TMOV_MATERIA"), "1|10");
    EXPECT_DOUBLE_EQ(estoque(1), 15);
    TFSaidaMateriaPrima& s = open(FSaidaMateriaPrima);
    s.btnNovo->click();
    digitar(s.DBEdit5, "1");
    digitar(s.DBEdit9, "3");
    s.close();
    script.verify();
    EXPECT_EQ(linhas("select CODIGO, QUANTIDADE from TMOV_MATERIA"), "1|10");
    EXPECT_DOUBLE_EQ(estoque(1), 15);
}

// Each window changes and deletes only rows of its own kind, never a
// purchase's rows, and deletes only with the right.
TEST_F(MovMaterias, RowsOfTheOtherKindOfAPurchaseOrWithoutTheRightStay) {
    materia(1, "CHAPA", 0);
    movimento(1, "ENTRADA", 1, 4, QDate(2024, 3, 5));
    movimento(2, "SAÍDA", 1, 1, QDate(2024, 3, 5));
    movimento(3, "ENTRADA", 1, 6, QDate(2024, 3, 5), 9);
    executar("update TMATERIA_PRIMA set ESTOQUE_ATUAL = 9");
    usuario("SEMDIREITO", "NAO");
    carregar();
    SeamScript script;
    TFEntradaMateriaPrima& entrada = open(FEntradaMateriaPrima);
    TFSaidaMateriaPrima& saida = open(FSaidaMateriaPrima);
    const struct {
        TFEntradaMateriaPrima* w;
        qint64 linha;
        bool habilitados;
    } estados[] = {
        {&entrada, 1, true}, {&entrada, 2, false}, {&saida, 1, false}, {&saida, 2, true}};
    for (const auto& e : estados) {
        SCOPED_TRACE(e.linha);
        DM->TBMOV_MATERIA->Locate("CODIGO", e.linha);
        e.w->navegar();
        EXPECT_EQ(e.w->btnAlterar->isEnabled(), e.habilitados);
        EXPECT_EQ(e.w->btnExcluir->isEnabled(), e.habilitados);
    }
    DM->TBMOV_MATERIA->Locate("CODIGO", 3);
    entrada.navegar();
    script.expectInformation(kGeradaPorOutraRotina).expectInformation(kGeradaPorOutraRotina);
    entrada.btnAlterar->click();
    entrada.btnExcluir->click();
    LoginUsuario = "SEMDIREITO";
    DM->TBMOV_MATERIA->Locate("CODIGO", 1);
    script.expectInformation(QStringLiteral(
        "É necessário estar logado como administrador para entradas de matérias primas!"));
    entrada.btnExcluir->click();
    DM->TBMOV_MATERIA->Locate("CODIGO", 2);
    script.expectInformation(QStringLiteral(
        "É necessário estar logado como administrador para saídas de matérias primas!"));
    saida.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TMOV_MATERIA"), 3);
    EXPECT_DOUBLE_EQ(estoque(1), 9);
    EXPECT_FALSE(entrada.btnSalvar->isEnabled());
}

// Only a whole barcode picks a material; leaving the material or a party's
// list offers the material's price in place of one typed, and Salvar stores
// the subtotal at that price; the pickers of the exit window.
TEST_F(MovMaterias, BarcodeAndPriceOffer) {
    materia(1, "CHAPA", 0, 2.5, {}, {}, "7891234");
    materia(2, "TUBO", 0, 4, {}, {}, "7890000");
    executar("insert into TSETOR (CODIGO, DESCRICAO) values (1, 'ALMOXARIFADO')");
    carregar();
    SeamScript script;
    TFSaidaMateriaPrima& w = open(FSaidaMateriaPrima);
    w.btnNovo->click();
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit5);
    w.DBLookupComboBox1->setFocus();
    QTest::keyClick(w.DBLookupComboBox1, Qt::Key_Backspace);  // a list moves back
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit5);
    w.txtCodigoBarras->setText("789");
    EXPECT_TRUE(DM->TBMOV_MATERIA->FieldByName("MATERIA").IsNull());
    w.txtCodigoBarras->setText("7891234");
    EXPECT_EQ(DM->TBMOV_MATERIA->FieldByName("MATERIA").AsInteger(), 1);
    digitar(w.DBEdit8, "99");
    digitar(w.DBEdit9, "4");
    w.DBLookupComboBox3->choose(0);
    EXPECT_DOUBLE_EQ(DM->TBMOV_MATERIA->FieldByName("PRECO_COMPRA").AsFloat(), 2.5);
    // "Cadastrar" opens the raw materials; the exit's "Buscar" picks the sector.
    script.expectModal("TFMateriaPrima");
    w.btnMateriaPrima->click();
    executar("insert into TSETOR (CODIGO, DESCRICAO) values (2, 'EXPEDIÇÃO')");
    DM->TBSETOR->Refresh();
    script.expectModal("TFSetor", [](QDialog&) { DM->TBSETOR->Locate("CODIGO", 2); });
    w.btnFornecedor->click();
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(linhas("select MATERIA, SETOR, QUANTIDADE, PRECO_COMPRA, SUBTOTAL, TIPO"
                     " from TMOV_MATERIA"),
              "1|2|4|2,5|10|SAÍDA");
    EXPECT_DOUBLE_EQ(estoque(1), -4);
}

// The consult lists the caller's kind in the last thirty days, newest first;
// the movement picked there is the one the window shows; a date that cannot
// be read is reported.
TEST_F(MovMaterias, ConsultarListsTheKindOfTheWindowAndShowsThePick) {
    FixedClock relogio(QDate(2024, 5, 31));
    materia(1, "CHAPA");
    movimento(1, "ENTRADA", 1, 1, QDate(2024, 4, 30));  // 31 days before
    movimento(2, "ENTRADA", 1, 2, QDate(2024, 5, 1));
    movimento(3, "ENTRADA", 1, 3, QDate(2024, 5, 20));
    movimento(4, "SAÍDA", 1, 4, QDate(2024, 5, 21));
    carregar();
    TFEntradaMateriaPrima& w = open(FEntradaMateriaPrima);
    SeamScript script;
    std::string lista;
    script.expectModal("TFConsultaMovMateriaPrima", [&lista](QDialog& janela) {
        auto& consulta = static_cast<TFConsultaMovMateriaPrima&>(janela);
        EXPECT_EQ(consulta.windowTitle(), "Consulta de Entradas de Matérias Primas");
        EXPECT_EQ(consulta.txtDataInicial->Text(), "01/05/2024");
        QStringList codigos;
        for (consulta.list().First(); !consulta.list().Eof(); consulta.list().Next())
            codigos << consulta.list().FieldByName("CODIGO").AsString();
        lista = codigos.join(",").toStdString();
        // A date that cannot be read leaves the list as it was.
        consulta.txtDataInicial->setText("31/02/2024");
        consulta.btnAtualizar->click();
        EXPECT_EQ(consulta.list().RecordCount(), 2);
        consulta.list().Locate("CODIGO", 2);
    });
    script.expectErrorContaining(QStringLiteral("não é uma data válida"));
    w.btnConsultar->click();
    script.verify();
    EXPECT_EQ(lista, "3,2");
    EXPECT_EQ(TipoMovMateria, "ENTRADA");
    EXPECT_EQ(CodigoMovMateriaSelecionada, 2);
    EXPECT_EQ(DM->TBMOV_MATERIA->FieldByName("CODIGO").AsInteger(), 2);

    executar("delete from TMOV_MATERIA");
    script.expectModal("TFConsultaMovMateriaPrima");
    w.btnConsultar->click();
    script.verify();
    EXPECT_EQ(CodigoMovMateriaSelecionada, 0);
}

// The main window's buttons open the windows, each on the first movement of
// its kind when there is one.
TEST_F(MovMaterias, TheMainWindowOpensTheWindowsOnARowOfTheirKind) {
    materia(1, "CHAPA");
    movimento(1, "SAÍDA", 1, 1, QDate(2024, 3, 5));
    movimento(2, "ENTRADA", 1, 1, QDate(2024, 3, 5));
    carregar();
    DM->TBMOV_MATERIA->Last();
    TFMenu menu;
    FMenu = &menu;
    menu.show();
    SeamScript script;
    for (const char* item : {"btnMateriaPrima", "btnEntradaMateriaPrima", "btnSaidaMateriaPrima"})
        EXPECT_TRUE(TFMenu::wired(QString::fromLatin1(item))) << item;
    script.expectModal("TFEntradaMateriaPrima", [](QDialog& d) {
        EXPECT_EQ(&d, FEntradaMateriaPrima.data());
        EXPECT_EQ(DM->TBMOV_MATERIA->FieldByName("CODIGO").AsInteger(), 2);
        EXPECT_TRUE(FEntradaMateriaPrima->btnAlterar->isEnabled());
    });
    menu.dispatch("btnEntradaMateriaPrima");
    script.expectModal("TFSaidaMateriaPrima", [](QDialog&) {
        EXPECT_EQ(DM->TBMOV_MATERIA->FieldByName("CODIGO").AsInteger(), 1);
        EXPECT_TRUE(FSaidaMateriaPrima->btnAlterar->isEnabled());
    });
    menu.dispatch("btnSaidaMateriaPrima");
    script.expectModal("TFMateriaPrima");
    menu.dispatch("btnMateriaPrima");
    script.verify();
    menu.hide();
    FMenu = nullptr;
}

// Two desktops on one server database store movements of one material at
// once: both count, with distinct codes.
TEST(MovMateriasTwoDesktops, BothMovementsCountWithDistinctCodes) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    testdb::ServerDesktop desktop;
    const QString& linha = desktop.linha;
    LoginUsuario = "ADMIN";
    registerRegistrationWindows();
    registerProductionWindows();
    DM->SQLConnection1->ExecuteDirect(
        "insert into TMATERIA_PRIMA (CODIGO, NOME, ESTOQUE_ATUAL) values (1, 'CHAPA', 100)");
    TDM segundo;
    segundo.SQLConnection1->setDatabase(linha);
    segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    segundo.SQLConnection1->Open();
    {
        SeamScript script;  // no box at all
        TFEntradaMateriaPrima& w = createForm(FEntradaMateriaPrima, nullptr);
        w.show();
        activate(&w);
        w.btnNovo->click();
        digitar(w.DBEdit5, "1");
        digitar(w.DBEdit9, "10");
        // The other desktop stores an exit of the same material meanwhile.
        StockMovements outro(StockKind::materiasPrimas(), segundo);
        const qint64 codigoOutro = outro.store({"SAÍDA", 1, 3, {}});
        w.btnSalvar->click();
        script.verify();
        const qint64 codigo = DM->TBMOV_MATERIA->FieldByName("CODIGO").AsInteger();
        EXPECT_NE(codigo, codigoOutro);
        delete &w;
    }
    EXPECT_DOUBLE_EQ(
        Query::scalarFloat(*segundo.SQLConnection1, "select ESTOQUE_ATUAL from TMATERIA_PRIMA"),
        107);
    EXPECT_EQ(Query::scalarInt(*segundo.SQLConnection1,
                               "select count(distinct CODIGO) from TMOV_MATERIA"),
              2);
    segundo.SQLConnection1->Close();
    LoginUsuario.clear();
}

}  // namespace
