// The production order's raw-materials and employees tabs on two raw
// materials and two employees: a stored order's raw stock follows each saved
// and deleted material row at once (a change of material returns the old
// quantity to the old one), a new order's waits for its first save; a failure
// while saving leaves stock and row as they were; the consult's empty pick
// moves nothing; employee names come from the registry; every change outside
// edit is refused; and two desktops moving one material through the server.
#include <QDialog>

#include "core/StockMovement.h"
#include "forms/DetailTab.h"
#include "platform/data/Transaction.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "production/OrdemProducao.h"
#include "production/UConsultaMateriaPrima.h"
#include "production/UOrdemProducao.h"
#include "registrations/UVendedor.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/Typing.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");
constexpr qint64 kChapa = 1;
constexpr qint64 kTinta = 2;
constexpr double kChapaInicial = 100;
constexpr double kTintaInicial = 50;

class AbasOrdem : public ProductionFixture {
  protected:
    AbasOrdem() {
        materia(kChapa, "CHAPA DE AÇO GALVANIZADO 2 MM", kChapaInicial, 3);
        materia(kTinta, "TINTA EPÓXI CINZA", kTintaInicial, 8);
        executar("insert into TVENDEDOR (CODIGO, NOME) values (3, 'MARIA APARECIDA DOS SANTOS')");
        executar("insert into TVENDEDOR (CODIGO, NOME) values (4, 'JOSÉ CARLOS PEREIRA')");
        carregar();
        DM->TBVENDEDOR->Open();
    }

    // Material Novo, the row's boxes typed, material Salvar.
    void novaLinha(TFOrdemProducao& w, qint64 materia, const QString& custo,
                   const QString& quantidade) {
        w.btnNovaMateria->click();
        digitar(w.DBEdit16, QString::number(materia));
        digitar(w.DBEdit14, custo);
        digitar(w.DBEdit13, quantidade);
        w.btnSalvarMateria->click();
    }
    // Material Alterar on the first row, material and quantity typed, Salvar.
    void alterarLinha(TFOrdemProducao& w, qint64 materia, const QString& quantidade) {
        w.TBMATERIA_OP->First();
        w.btnAlterarMateria->click();
        digitar(w.DBEdit16, QString::number(materia));
        digitar(w.DBEdit13, quantidade);
        w.btnSalvarMateria->click();
    }
    // A stored order in edit, not new (saved once, then Alterar).
    void ordemArmazenada(TFOrdemProducao& w) {
        w.btnNovo->click();
        w.btnSalvar->click();
        w.btnAlterar->click();
    }
    double custoDaOrdem() { return DM->TBORDEM_PRODUCAO->FieldByName("CUSTO_MATERIAS").AsFloat(); }
    // What the order's material rows hold of a raw material.
    double nasLinhas(qint64 materia) {
        return real(
            QStringLiteral(
                "select sum(QUANTIDADE) from TITEM_MAT_ORDEM_PRODUCAO where MATERIA_PRIMA = %1")
                .arg(materia));
    }
    std::string tudo() {
        return linhas("select CODIGO, ESTOQUE_ATUAL from TMATERIA_PRIMA order by CODIGO") + "\n" +
               linhas(
                   "select CODIGO, MATERIA_PRIMA, DESC_MATERIA_PRIMA, CUSTO, QUANTIDADE,"
                   " SUBTOTAL, STATUS from TITEM_MAT_ORDEM_PRODUCAO order by CODIGO") +
               "\n" +
               linhas(
                   "select CODIGO, FUNCIONARIO, NOME_FUNCIONARIO, OBSERVACAO"
                   " from TFUNCIONARIO_ORDEM_PRODUCAO order by CODIGO");
    }
};

// A stored order: each save and delete moves raw stock at once, so that each
// material's stock is always its start minus what the order's rows hold.
TEST_F(AbasOrdem, AStoredOrdersRowsMoveRawStockAtOnce) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    ordemArmazenada(w);
    const struct {
        const char* step;
        std::function<void()> act;
        double chapa;
        double tinta;
        double custo;
    } steps[] = {
        {"5 plates added", [&] { novaLinha(w, kChapa, "3", "5"); }, 95, 50, 15},
        {"raised to 8", [&] { alterarLinha(w, kChapa, "8"); }, 92, 50, 24},
        {"lowered to 6", [&] { alterarLinha(w, kChapa, "6"); }, 94, 50, 18},
        {"changed to 10 of paint", [&] { alterarLinha(w, kTinta, "10"); }, 100, 40, 30},
        {"2 plates added", [&] { novaLinha(w, kChapa, "3", "2"); }, 98, 40, 36},
        {"the paint cancelled",
         [&] {
             w.TBMATERIA_OP->First();
             w.btnAlterarMateria->click();
             w.DBComboBox2->setCurrentIndex(w.DBComboBox2->findText("CANCELADA"));
             emit w.DBComboBox2->activated(w.DBComboBox2->currentIndex());
             w.DBComboBox2->setFocus();
             QTest::keyClick(w.DBComboBox2, Qt::Key_Return);  // Enter at the status saves
         },
         98, 40, 36},
        {"the paint deleted",
         [&] {
             w.TBMATERIA_OP->First();
             script.expectConfirm(kConfirmaExclusao, true);
             w.btnExcluirMateria->click();
         },
         98, 50, 6},
        {"the order saved", [&] { w.btnSalvar->click(); }, 98, 50, 6},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        script.verify();
        EXPECT_DOUBLE_EQ(estoque(kChapa), s.chapa);
        EXPECT_DOUBLE_EQ(estoque(kTinta), s.tinta);
        EXPECT_DOUBLE_EQ(kChapaInicial - estoque(kChapa), nasLinhas(kChapa));
        EXPECT_DOUBLE_EQ(kTintaInicial - estoque(kTinta), nasLinhas(kTinta));
        EXPECT_DOUBLE_EQ(custoDaOrdem(), s.custo);
    }
    EXPECT_EQ(linhas("select MATERIA_PRIMA, DESC_MATERIA_PRIMA, CUSTO, QUANTIDADE, SUBTOTAL,"
                     " STATUS, DESC_ORDEM_PRODUCAO from TITEM_MAT_ORDEM_PRODUCAO"),
              "1|CHAPA DE AÇO GALVANIZADO 2 MM|3|2|6|null|null");
    EXPECT_EQ(linhas("select CUSTO_MATERIAS, POSSIVEL_LUCRO from TORDEM_PRODUCAO"), "6|-6");
}

// A new order moves nothing while rows are added, changed and deleted; its
// first save takes the rows' final quantities.
TEST_F(AbasOrdem, ANewOrdersRowsMoveStockOnlyWhenTheOrderIsSaved) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    // 5 plates raised to 8 and then changed to 7 of paint; 4 of paint deleted.
    novaLinha(w, kChapa, "3", "5");
    alterarLinha(w, kChapa, "8");
    novaLinha(w, kTinta, "8", "4");
    alterarLinha(w, kTinta, "7");
    w.TBMATERIA_OP->Last();
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluirMateria->click();
    script.verify();
    EXPECT_DOUBLE_EQ(estoque(kChapa), kChapaInicial);
    EXPECT_DOUBLE_EQ(estoque(kTinta), kTintaInicial);
    EXPECT_DOUBLE_EQ(custoDaOrdem(), 21);
    w.btnSalvar->click();
    EXPECT_DOUBLE_EQ(estoque(kChapa), kChapaInicial);
    EXPECT_DOUBLE_EQ(estoque(kTinta), 43);
    EXPECT_EQ(linhas("select MATERIA_PRIMA, QUANTIDADE, CUSTO_MATERIAS from"
                     " TITEM_MAT_ORDEM_PRODUCAO, TORDEM_PRODUCAO"),
              "2|7|21");
}

// A failure the database forces while the raw stock moves leaves the row and
// the stock as they were, with the typed values still in edit; saving again
// stores both.
TEST_F(AbasOrdem, AFailureWhileSavingOrDeletingARowLeavesStockAndRowAsTheyWere) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    ordemArmazenada(w);
    novaLinha(w, kChapa, "3", "5");
    banco().ExecuteDirect("create exception E_FALHA_FORCADA 'falha forçada'");
    banco().ExecuteDirect(
        "create trigger T_FALHA for TMATERIA_PRIMA before update as begin"
        " exception E_FALHA_FORCADA; end");
    const std::string antes = tudo();
    script.expectErrorContaining(QString());
    alterarLinha(w, kChapa, "9");
    script.verify();
    EXPECT_EQ(tudo(), antes);
    EXPECT_TRUE(w.btnSalvarMateria->isEnabled());
    EXPECT_EQ(DM->TBITEM_MAT_OP->FieldByName("QUANTIDADE").AsFloat(), 9);
    w.btnCancelarMateria->click();
    w.TBMATERIA_OP->First();
    script.expectConfirm(kConfirmaExclusao, true);
    script.expectErrorContaining(QString());
    w.btnExcluirMateria->click();
    script.verify();
    EXPECT_EQ(tudo(), antes);
    banco().ExecuteDirect("drop trigger T_FALHA");
    alterarLinha(w, kChapa, "9");
    EXPECT_DOUBLE_EQ(estoque(kChapa), 91);
}

// "Busca" writes the consult's pick; an empty consult leaves 0, which names
// no raw material: the row is saved without a name and moves no stock.
TEST_F(AbasOrdem, BuscaWritesThePickAndAnEmptyPickMovesNothing) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    ordemArmazenada(w);
    w.btnNovaMateria->click();
    script.expectModal("TFConsultaMateriaPrima", [](QDialog&) {
        FConsultaMateriaPrima->TBMATPRIM->Locate("CODIGO", kTinta);
    });
    w.btnMateriaPrima->click();
    EXPECT_EQ(DM->TBITEM_MAT_OP->FieldByName("MATERIA_PRIMA").AsInteger(), kTinta);
    executar("delete from TMATERIA_PRIMA");
    script.expectModal("TFConsultaMateriaPrima");
    w.btnMateriaPrima->click();
    script.verify();
    EXPECT_EQ(DM->TBITEM_MAT_OP->FieldByName("MATERIA_PRIMA").AsInteger(), 0);
    digitar(w.DBEdit13, "4");
    w.btnSalvarMateria->click();
    EXPECT_EQ(linhas("select MATERIA_PRIMA, DESC_MATERIA_PRIMA, QUANTIDADE"
                     " from TITEM_MAT_ORDEM_PRODUCAO"),
              "0|null|4");
}

// An employee row takes its name from the registry; "Busca" writes the
// employee window's pick; cancelling a new row deletes exactly that row;
// Alterar and Excluir act on the grid's row.
TEST_F(AbasOrdem, EmployeeRowsTakeTheRegistrysNameAndCancelDeletesOnlyTheNewRow) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    w.btnNovoFunc->click();
    digitar(w.DBEdit19, "3");
    digitar(w.DBEdit20, "SOLDA E ACABAMENTO DAS PRATELEIRAS");
    QTest::keyClick(w.DBEdit20, Qt::Key_Return);  // Enter at the observation saves
    w.btnNovoFunc->click();
    script.expectModal("TFVendedor", [](QDialog&) {
        EXPECT_TRUE(ModoPesquisaFuncionario);
        DM->TBVENDEDOR->Locate("CODIGO", 4);
        FVendedor->DBGrid1DblClick();
    });
    w.btnFuncionario->click();
    script.verify();
    EXPECT_EQ(DM->TBFUNC_OP->FieldByName("FUNCIONARIO").AsInteger(), 4);
    w.btnCancelarFunc->click();
    EXPECT_EQ(linhas("select FUNCIONARIO, NOME_FUNCIONARIO, OBSERVACAO"
                     " from TFUNCIONARIO_ORDEM_PRODUCAO"),
              "3|MARIA APARECIDA DOS SANTOS|SOLDA E ACABAMENTO DAS PRATELEIRAS");
    w.btnAlterarFunc->click();
    digitar(w.DBEdit19, "4");
    w.btnSalvarFunc->click();
    EXPECT_EQ(linhas("select FUNCIONARIO, NOME_FUNCIONARIO from TFUNCIONARIO_ORDEM_PRODUCAO"),
              "4|JOSÉ CARLOS PEREIRA");
    EXPECT_EQ(w.TBFUNC_OP->RecordCount(), 1);
    // A code no employee has keeps the name the row had.
    w.btnAlterarFunc->click();
    digitar(w.DBEdit19, "99");
    w.btnSalvarFunc->click();
    EXPECT_EQ(linhas("select FUNCIONARIO, NOME_FUNCIONARIO from TFUNCIONARIO_ORDEM_PRODUCAO"),
              "99|JOSÉ CARLOS PEREIRA");
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluirFunc->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TFUNCIONARIO_ORDEM_PRODUCAO"), 0);
    EXPECT_EQ(w.TBFUNC_OP->RecordCount(), 0);
}

// Outside edit every add, change and delete of both tabs is refused with its
// message and changes nothing; no delete right is asked for.
TEST_F(AbasOrdem, ChangesOutsideEditAreRefusedAndDeletesNeedNoRight) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    novaLinha(w, kChapa, "3", "5");
    w.btnNovoFunc->click();
    digitar(w.DBEdit19, "3");
    w.btnSalvarFunc->click();
    w.btnSalvar->click();
    const std::string antes = tudo();
    const struct {
        QPushButton* button;
        const char* message;
    } cases[] = {
        {w.btnNovaMateria,
         "É necessário estar em modo de edição para acrescentar matérias primas à ordem de "
         "produção!"},
        {w.btnAlterarMateria,
         "É necessário estar em modo de edição para alterar matérias primas da ordem de "
         "produção!"},
        {w.btnExcluirMateria,
         "É necessário estar em modo de edição para excluir matérias primas da ordem de "
         "produção!"},
        {w.btnNovoFunc,
         "É necessário estar em modo de edição para acrescentar funcionários à ordem de "
         "produção!"},
        {w.btnAlterarFunc,
         "É necessário estar em modo de edição para alterar funcionários à ordem de produção!"},
        {w.btnExcluirFunc,
         "É necessário estar em modo de edição para excluir funcionários à ordem de produção!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        script.expectInformation(QString::fromUtf8(c.message));
        c.button->click();
        script.verify();
        EXPECT_EQ(tudo(), antes);
        EXPECT_FALSE(w.btnSalvarMateria->isEnabled());
        EXPECT_FALSE(w.btnSalvarFunc->isEnabled());
    }
    usuario("AUXILIAR", "NAO");
    LoginUsuario = "AUXILIAR";
    w.btnAlterar->click();
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluirMateria->click();
    script.expectConfirm(kConfirmaExclusao, false);
    w.btnExcluirFunc->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TITEM_MAT_ORDEM_PRODUCAO"), 0);
    EXPECT_EQ(inteiro("select count(*) from TFUNCIONARIO_ORDEM_PRODUCAO"), 1);
    EXPECT_DOUBLE_EQ(estoque(kChapa), kChapaInicial);
}

// Two desktops on one server database: while this desktop's order holds 5
// plates, the other takes 10 and changes this order's row; every change
// counts and the stock stays the start minus all that was taken.
TEST(AbasOrdemTwoDesktops, BothDesktopsChangesToOneMaterialCount) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    testdb::ServerDesktop desktop;
    LoginUsuario = "ADMIN";
    registerRegistrationWindows();
    registerProductionWindows();
    DM->SQLConnection1->ExecuteDirect(
        "insert into TMATERIA_PRIMA (CODIGO, NOME, ESTOQUE_ATUAL) values (1, 'CHAPA', 100)");
    TDM segundo;
    segundo.SQLConnection1->setDatabase(desktop.linha);
    segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    segundo.SQLConnection1->Open();
    {
        SeamScript script;
        TFOrdemProducao& w = createForm(FOrdemProducao, nullptr);
        w.show();
        activate(&w);
        w.btnNovo->click();
        w.btnSalvar->click();
        w.btnAlterar->click();
        w.btnNovaMateria->click();
        digitar(w.DBEdit16, "1");
        digitar(w.DBEdit13, "5");
        w.btnSalvarMateria->click();
        // The other desktop takes 10 plates, then lowers this order's row to 2.
        StockMovements(StockKind::materiasPrimas(), segundo).changeStock(1, -10);
        const qint64 linha = Query::scalarInt(*segundo.SQLConnection1,
                                              "select CODIGO from TITEM_MAT_ORDEM_PRODUCAO");
        const LinhaMateria antes = *linhaDeMateriaArmazenada(linha, segundo);
        runOperation(*segundo.SQLConnection1, [&] {
            Query update(*segundo.SQLConnection1);
            update.setSQL("update TITEM_MAT_ORDEM_PRODUCAO set QUANTIDADE = 2");
            update.ExecSQL();
            trocarEstoqueDaLinha(antes, {1, 2}, segundo);
        });
        // This desktop, showing the row as it loaded it, raises it to 7.
        w.TBMATERIA_OP->First();
        w.btnAlterarMateria->click();
        digitar(w.DBEdit13, "7");
        w.btnSalvarMateria->click();
        w.btnSalvar->click();
        script.verify();
        delete &w;
    }
    EXPECT_DOUBLE_EQ(
        Query::scalarFloat(*segundo.SQLConnection1, "select ESTOQUE_ATUAL from TMATERIA_PRIMA"),
        100 - 10 - 7);
    segundo.SQLConnection1->Close();
    LoginUsuario.clear();
}

}  // namespace
