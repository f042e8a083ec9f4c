// The detail tab, driven on a small window over the employee rows of
// production orders: the refusals outside the header's edit, the placeholder
// row of Novo, Cancelar deleting exactly that row, Alterar and Excluir acting
// on the data module's row of the grid's current row, the delete right's
// three forms, and the list following the header row.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "core/Globals.h"
#include "core/UDM.h"
#include "forms/DetailTab.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

// Distinct refusal texts, handed to the tab and expected by the scripts, so each button's message
// can be told apart.
const QString kForaDeEdicaoNovo = QStringLiteral("Novo fora de edição");
const QString kForaDeEdicaoAlterar = QStringLiteral("Alterar fora de edição");
const QString kForaDeEdicaoExcluir = QStringLiteral("Excluir fora de edição");
const QString kSemDireito = QStringLiteral("Sem direito de excluir");

// The config of a tab over the TBFUNC_OP rows, tied to the header through the ORDEM_PRODUCAO
// column; only the delete right varies between tests.
DetailTabConfig funcionariosConfig(bool* cabecalhoEmEdicao, DetailDeleteRight direito) {
    DetailTabConfig config;
    config.objectName = QStringLiteral("TabSheet3");
    config.caption = QStringLiteral("Funcionários");
    config.chain = QStringLiteral("FUNC_OP");
    config.masterChain = QStringLiteral("ORDEM_PRODUCAO");
    config.masterColumn = QStringLiteral("ORDEM_PRODUCAO");
    config.listName = QStringLiteral("TBFUNC_OP");
    config.buttons = {"btnNovoFunc", "btnAlterarFunc", "btnSalvarFunc", "btnCancelarFunc",
                      "btnExcluirFunc"};
    config.sinkName = QStringLiteral("Edit3");
    config.novoRefusal = kForaDeEdicaoNovo;
    config.alterarRefusal = kForaDeEdicaoAlterar;
    config.excluirRefusal = kForaDeEdicaoExcluir;
    // Captures the pointer, not the value, so a test may change the flag after the tab exists and
    // the tab reads its current state.
    config.headerEditing = [cabecalhoEmEdicao] { return *cabecalhoEmEdicao; };
    config.internalError = QStringLiteral("Erro Interno");
    // Every new row gets OBSERVACAO "NOVA"; the tests find it as "13|1|null|NOVA".
    config.defaults = [](ClientDataset& row) {
        row.FieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("NOVA"));
    };
    config.deleteRight = direito;
    config.noRightText = kSemDireito;
    return config;
}

class DetailTabs : public ::testing::Test {
  protected:
    DetailTabs() {
        // CHEFE may delete and AUXILIAR may not; TheDeleteRightIsAskedAsTheTabSays switches
        // between them.
        executar(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS)"
            " values ('CHEFE', 'X', 'ADMINISTRADOR', 'SIM')");
        executar(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS)"
            " values ('AUXILIAR', 'X', 'USUARIO', 'NAO')");
        // CHEFE is signed in by default, so deletes are allowed unless a test changes the login.
        LoginUsuario = "CHEFE";
        // Order 1 holds rows 10 and 11, order 2 holds row 12; the highest stored code is 12.
        executar("insert into TORDEM_PRODUCAO (CODIGO, DESCRICAO) values (1, 'PRIMEIRA')");
        executar("insert into TORDEM_PRODUCAO (CODIGO, DESCRICAO) values (2, 'SEGUNDA')");
        for (const char* linha :
             {"10, 1, 'MARIA APARECIDA'", "11, 1, 'JOÃO BATISTA'", "12, 2, 'ANTÔNIO CARLOS'"})
            executar(QStringLiteral("insert into TFUNCIONARIO_ORDEM_PRODUCAO (CODIGO,"
                                    " ORDEM_PRODUCAO, NOME_FUNCIONARIO) values (%1)")
                         .arg(QString::fromUtf8(linha)));
        testdb::takeStoredCodes(*DM->SQLConnection1);
        // Both datasets are open and the header stands on order 1 before any tab is built, which
        // is why a fresh tab lists two rows.
        for (ClientDataset* dataset : {DM->TBORDEM_PRODUCAO, DM->TBFUNC_OP}) dataset->Open();
        DM->TBORDEM_PRODUCAO->Locate("CODIGO", 1);
    }
    // Clears the global login so the next test does not start signed in as the last user.
    ~DetailTabs() override { LoginUsuario.clear(); }

    void executar(const QString& sql) { DM->SQLConnection1->ExecuteDirect(sql); }
    // All rows of the table ordered by code, as text lines that tests compare whole or search.
    std::string linhas() {
        return testdb::lines(testdb::rows(*DM->SQLConnection1,
                                          "select CODIGO, ORDEM_PRODUCAO, NOME_FUNCIONARIO,"
                                          " OBSERVACAO from TFUNCIONARIO_ORDEM_PRODUCAO"
                                          " order by CODIGO"));
    }
    // Each call builds a fresh Form and destroys the one window_ held before, so the loop over
    // cases gets a new tab each time.
    DetailTab& aba(DetailDeleteRight direito = DetailDeleteRight::NotAsked) {
        window_ = std::make_unique<Form>(nullptr);
        auto* tab = new DetailTab(*window_, funcionariosConfig(&emEdicao_, direito));
        tab->reopen();
        return *tab;
    }
    // Stands the grid on the row of this code.
    void naLinha(DetailTab& tab, qint64 codigo) { ASSERT_TRUE(tab.list->Locate("CODIGO", codigo)); }

    testdb::TestDataModule module_;
    // True by default: the header counts as in edit unless a test clears it before building the
    // tab.
    bool emEdicao_ = true;
    std::unique_ptr<Form> window_;
};

TEST_F(DetailTabs, OutsideTheHeadersEditEveryChangeIsRefusedWithItsMessage) {
    emEdicao_ = false;
    DetailTab& tab = aba();
    naLinha(tab, 11);
    // Snapshot of the table, so each refused click must leave it unchanged.
    const std::string antes = linhas();
    const struct {
        QPushButton* button;
        QString message;
    } cases[] = {{tab.btnNovo, kForaDeEdicaoNovo},
                 {tab.btnAlterar, kForaDeEdicaoAlterar},
                 {tab.btnExcluir, kForaDeEdicaoExcluir}};
    // A fresh script per button, so one button's expected message cannot satisfy another's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        SeamScript script;
        script.expectInformation(c.message);
        c.button->click();
        script.verify();
        EXPECT_FALSE(tab.editing());
        EXPECT_EQ(linhas(), antes);
    }
}

// Novo stores its row at once with the header's code and the defaults;
// Cancelar deletes that row and no other.
TEST_F(DetailTabs, NovoStoresAPlaceholderThatCancelarDeletes) {
    // Code 13 is one past the highest stored code 12; the placeholder is already in the table
    // while editing, with header 1, a null name and the default observation.
    DetailTab& tab = aba();
    SeamScript script;
    tab.btnNovo->click();
    ASSERT_TRUE(tab.editing());
    EXPECT_TRUE(tab.novo());
    EXPECT_EQ(tab.rows().FieldByName("CODIGO").AsInteger(), 13);
    EXPECT_NE(linhas().find("13|1|null|NOVA"), std::string::npos);
    EXPECT_TRUE(tab.btnSalvar->isEnabled());
    EXPECT_FALSE(tab.btnNovo->isEnabled());
    tab.btnCancelar->click();
    EXPECT_FALSE(tab.editing());
    // Cancelar removed only row 13; the three original rows are untouched.
    EXPECT_EQ(linhas(),
              "10|1|MARIA APARECIDA|null\n11|1|JOÃO BATISTA|null\n12|2|ANTÔNIO CARLOS|null");
    // The list shows the header's rows again.
    EXPECT_EQ(tab.list->RecordCount(), 2);
    script.verify();
}

// Novo on a table whose generator is behind its codes (rows a script wrote
// with codes of their own): the placeholder takes the code past them.
TEST_F(DetailTabs, NovoWithTheGeneratorBehindTakesTheCodePastTheStoredOnes) {
    // Rows 1..9 go to order 2, below the existing codes, so the highest stays 12; the generator is
    // then put behind them.
    for (int codigo = 1; codigo <= 9; ++codigo)
        executar(QStringLiteral("insert into TFUNCIONARIO_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, "
                                "NOME_FUNCIONARIO) values (%1, 2, 'IMPORTADO')")
                     .arg(codigo));
    testdb::putGeneratorsBehind(*DM->SQLConnection1);
    DetailTab& tab = aba();
    tab.btnNovo->click();
    ASSERT_TRUE(tab.editing());
    // Still 13: the placeholder takes the code past every stored one, whatever the generator
    // holds.
    EXPECT_EQ(tab.rows().FieldByName("CODIGO").AsInteger(), 13);
    EXPECT_NE(linhas().find("13|1|null|NOVA"), std::string::npos);
    tab.btnCancelar->click();
}

// Alterar and Excluir act on the grid's row, wherever the data module's
// cursor stood.
TEST_F(DetailTabs, AlterarAndExcluirActOnTheGridsRow) {
    DetailTab& tab = aba();
    // The grid stands on row 11 while the data module's cursor moves to 12, so the two disagree.
    naLinha(tab, 11);
    DM->TBFUNC_OP->Locate("CODIGO", 12);
    SeamScript script;
    tab.btnAlterar->click();
    ASSERT_TRUE(tab.editing());
    EXPECT_FALSE(tab.novo());
    // The change and the save land on row 11, the grid's row, as the final lines show.
    tab.rows().FieldByName("OBSERVACAO").setAsString("CORTE E COSTURA");
    tab.btnSalvar->click();
    // Same split for Excluir, grid on 10 and cursor on 12; row 10 is deleted and 12 survives.
    naLinha(tab, 10);
    DM->TBFUNC_OP->Locate("CODIGO", 12);
    script.expectConfirm(kConfirmaExclusaoDetalhe, true);
    tab.btnExcluir->click();
    script.verify();
    EXPECT_EQ(linhas(), "11|1|JOÃO BATISTA|CORTE E COSTURA\n12|2|ANTÔNIO CARLOS|null");
    // Only row 11 is left on order 1, so the list holds one row.
    EXPECT_EQ(tab.list->RecordCount(), 1);
}

TEST_F(DetailTabs, TheDeleteRightIsAskedAsTheTabSays) {
    // asksRight means the no-right message is expected; deletes means a confirmation is expected
    // and answered yes. In the silent case nothing is scripted.
    const struct {
        const char* what;
        DetailDeleteRight direito;
        const char* login;
        bool asksRight;
        bool deletes;
    } cases[] = {
        {"not asked", DetailDeleteRight::NotAsked, "AUXILIAR", false, true},
        {"silent without the right", DetailDeleteRight::Silent, "AUXILIAR", false, false},
        {"refused without the right", DetailDeleteRight::Refused, "AUXILIAR", true, false},
        {"with the right", DetailDeleteRight::Refused, "CHEFE", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Row 20 is deleted and inserted again for each case, so every case starts with it on
        // order 1.
        executar("delete from TFUNCIONARIO_ORDEM_PRODUCAO where CODIGO = 20");
        executar("insert into TFUNCIONARIO_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO) values (20, 1)");
        LoginUsuario = QString::fromLatin1(c.login);
        DetailTab& tab = aba(c.direito);
        naLinha(tab, 20);
        int depois = 0;
        // afterExcluir counts its calls; it must run once in every case, the refused and silent
        // ones included.
        tab.afterExcluir = [&depois] { ++depois; };
        SeamScript script;
        if (c.asksRight)
            script.expectInformation(kSemDireito);
        else if (c.deletes)
            script.expectConfirm(kConfirmaExclusaoDetalhe, true);
        tab.btnExcluir->click();
        script.verify();
        // Row 20 is gone only in the cases that delete it.
        EXPECT_EQ(Query::scalarInt(*DM->SQLConnection1,
                                   "select count(*) from TFUNCIONARIO_ORDEM_PRODUCAO"
                                   " where CODIGO = 20"),
                  c.deletes ? 0 : 1);
        EXPECT_EQ(depois, 1);
    }
}

// The list holds the current header's rows and follows the header row.
TEST_F(DetailTabs, TheListFollowsTheHeaderRow) {
    DetailTab& tab = aba();
    EXPECT_EQ(tab.list->RecordCount(), 2);
    // Moving the data module's header to order 2 leaves the list with row 12 only, and the tab
    // reports header code 2.
    DM->TBORDEM_PRODUCAO->Locate("CODIGO", 2);
    ASSERT_EQ(tab.list->RecordCount(), 1);
    EXPECT_EQ(tab.list->FieldByName("NOME_FUNCIONARIO").AsString(), "ANTÔNIO CARLOS");
    EXPECT_EQ(tab.headerCode(), 2);
}

}  // namespace
