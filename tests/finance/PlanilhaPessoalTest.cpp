// The personnel sheet: the charges worked out while a row is typed and for
// every row at showing, saving and deleting; the fixed cost "SALÁRIO" and the
// shares that follow; the employee button; the delete right.
#include "finance/CustosFixos.h"
#include "finance/UPlanilhaPessoal.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "registrations/UVendedor.h"
#include "tests/finance/CostFixture.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/Typing.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");

class Planilha : public CostFixture {
  protected:
    // Charges summing 68 percent: a forecast of 1000 gets 680 of charges.
    Planilha() {
        encargo(1, "INSS EMPRESA", 20);
        encargo(2, "FGTS", 8);
        encargo(3, "FÉRIAS, 13º E PROVISÕES", 40);
        funcionario(7, "MARIA APARECIDA DOS SANTOS");
    }
    std::string planilha() {
        return linhas(
            "select CODIGO, NOME, PREVISAO, ENCARGOS, VALE_TRANSPORTE, CESTA_BASICA, TOTAL"
            " from TPLANILHA_PESSOAL order by CODIGO");
    }
};

// Showing the window works out every stored row at the charges rate; a row
// without forecast keeps its typed charges.
TEST_F(Planilha, ShowingWorksOutEveryRow) {
    pessoal(1, "JOÃO", 1000, 0, 150, 200);
    pessoal(2, "ANA", 0, 250, 100, 0);
    carregar();
    open(FPlanilhaPessoal);
    EXPECT_EQ(planilha(), "1|JOÃO|1000|680|150|200|2030\n2|ANA|0|250|100|0|350");
    EXPECT_DOUBLE_EQ(DM->TBPESSOAL->Lookup("CODIGO", {1}, "TOTAL").toDouble(), 2030);
}

// A new row typed as the person does: leaving the forecast works out the
// charges and the total, the employee's name is copied at the save, and the
// save writes "SALÁRIO" with the sheet's sum and every share; a second save
// with no change gives the same values.
TEST_F(Planilha, SaveWritesTheSalaryFixedCostAndTheShares) {
    custoFixo(1, "ALUGUEL", 2030);
    carregar();
    TFPlanilhaPessoal& w = open(FPlanilhaPessoal);
    w.btnNovo->click();
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit1);
    digitar(w.DBEdit1, "Auxiliar de produção");
    digitar(w.DBEdit2, "7");
    digitar(w.DBEdit3, "1000");
    EXPECT_DOUBLE_EQ(DM->TBPESSOAL->FieldByName("ENCARGOS").AsFloat(), 680);
    digitar(w.DBEdit5, "150");
    digitar(w.DBEdit6, "200");
    EXPECT_DOUBLE_EQ(DM->TBPESSOAL->FieldByName("TOTAL").AsFloat(), 2030);
    digitar(w.DBEdit7, "1");
    EXPECT_DOUBLE_EQ(DM->TBPESSOAL->FieldByName("TOTAL").AsFloat(), 2030);
    digitar(w.DBEdit8, "05122026");
    digitar(w.DBEdit9, "10122026");
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    EXPECT_EQ(linhas("select DESCRICAO, VENDEDOR, NOME, TOTAL, DATA_PAGAMENTO"
                     " from TPLANILHA_PESSOAL"),
              "AUXILIAR DE PRODUÇÃO|7|MARIA APARECIDA DOS SANTOS|2030|10/12/2026");
    const std::string esperado = "ALUGUEL|2030|50\nSALÁRIO|2030|50";
    EXPECT_EQ(custosFixos(), esperado);
    w.btnAlterar->click();
    w.btnSalvar->click();
    EXPECT_EQ(custosFixos(), esperado);
    EXPECT_EQ(inteiro("select count(*) from TCUSTOFIXO where DESCRICAO = 'SALÁRIO'"), 1);
}

// Leaving the forecast with no charge registered says where to register
// them; the typed charges stay.
TEST_F(Planilha, ForecastWithoutChargesAsksForTheChargesRegister) {
    executar("delete from TENCARGO");
    carregar();
    TFPlanilhaPessoal& w = open(FPlanilhaPessoal);
    w.btnNovo->click();
    digitar(w.DBEdit4, "300");
    SeamScript script;
    script.expectInformation(kLanceEncargos);
    digitar(w.DBEdit3, "1000");
    script.verify();
    EXPECT_DOUBLE_EQ(DM->TBPESSOAL->FieldByName("ENCARGOS").AsFloat(), 300);
    EXPECT_DOUBLE_EQ(DM->TBPESSOAL->FieldByName("TOTAL").AsFloat(), 1300);
    w.btnCancelar->click();
    EXPECT_EQ(inteiro("select count(*) from TPLANILHA_PESSOAL"), 0);
}

// "SALÁRIO" is found in the database by its exact description: a row another
// desktop created after the sheet was loaded is updated, not made again; a
// lower-case "salário" is another cost; a deleted one is made again, under a
// code of its own.
TEST_F(Planilha, SalaryFixedCostIsFoundByExactDescription) {
    pessoal(1, "JOÃO", 1000);
    carregar();
    TFPlanilhaPessoal& w = open(FPlanilhaPessoal);
    custoFixo(8, "salário", 100);
    custoFixo(9, "SALÁRIO", 1);
    testdb::takeStoredCodes(banco());
    w.btnAlterar->click();
    w.btnSalvar->click();
    EXPECT_EQ(custosFixos(), "salário|100|5,62\nSALÁRIO|1680|94,38");
    executar("delete from TCUSTOFIXO where CODIGO = 9");
    w.btnAlterar->click();
    w.btnSalvar->click();
    EXPECT_EQ(custosFixos(), "salário|100|5,62\nSALÁRIO|1680|94,38");
    EXPECT_EQ(inteiro("select CODIGO from TCUSTOFIXO where DESCRICAO = 'SALÁRIO'"), 10);
}

// An employee code not registered leaves NOME as it was and the list's name
// empty; the employee button sets only a code picked in that window.
TEST_F(Planilha, EmployeeCodeAndButton) {
    pessoal(1, "NOME ANTIGO", 1000);
    carregar();
    TFPlanilhaPessoal& w = open(FPlanilhaPessoal);
    w.btnAlterar->click();
    digitar(w.DBEdit2, "99");
    w.btnSalvar->click();
    EXPECT_EQ(linhas("select VENDEDOR, NOME from TPLANILHA_PESSOAL"), "99|NOME ANTIGO");
    EXPECT_TRUE(DM->TBPESSOAL->FieldByName("pessoal").IsNull());

    CodigoFuncionarioSelecionado = 7;
    w.btnAlterar->click();
    SeamScript script;
    script.expectModal("TFVendedor");
    w.btnFuncionario->click();
    EXPECT_EQ(DM->TBPESSOAL->FieldByName("VENDEDOR").AsInteger(), 99);
    script.expectModal("TFVendedor", [](QDialog&) { CodigoFuncionarioSelecionado = 7; });
    w.btnFuncionario->click();
    script.verify();
    EXPECT_EQ(DM->TBPESSOAL->FieldByName("VENDEDOR").AsInteger(), 7);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit3);  // the box after the employee
    w.btnSalvar->click();
    EXPECT_EQ(linhas("select VENDEDOR, NOME from TPLANILHA_PESSOAL"),
              "7|MARIA APARECIDA DOS SANTOS");
    EXPECT_EQ(DM->TBPESSOAL->FieldByName("pessoal").AsString(), "MARIA APARECIDA DOS SANTOS");
}

// Without the right the refusal is said and nothing goes; deleting the last
// row brings "SALÁRIO" to 0 and its share to 0.
TEST_F(Planilha, DeletingTheLastRowBringsTheSalaryToZero) {
    pessoal(1, "JOÃO", 1000);
    custoFixo(1, "SALÁRIO", 1680);
    carregar();
    TFPlanilhaPessoal& w = open(FPlanilhaPessoal);
    LoginUsuario = "CAIXA";
    SeamScript script;
    script.expectInformation(kExcluirSomenteAdministrador);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TPLANILHA_PESSOAL"), 1);
    LoginUsuario = "CHEFE";
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TPLANILHA_PESSOAL"), 0);
    EXPECT_EQ(custosFixos(), "SALÁRIO|0|0");
    EXPECT_FALSE(w.btnAlterar->isEnabled());
    EXPECT_TRUE(w.btnNovo->isEnabled());
}

}  // namespace

namespace {

// Two desktops on one server database: the other desktop creates "SALÁRIO"
// and another fixed cost after this one loaded its rows; this desktop's save
// updates that "SALÁRIO" (never a second one) and counts the new cost in the
// shares, read in the save's own transaction.
TEST(PlanilhaTwoDesktops, SaveFindsWhatTheOtherDesktopStored) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    testdb::ServerDesktop desktop;
    const QString& linha = desktop.linha;
    registerRegistrationWindows();
    registerFinanceWindows();
    Connection& banco = *DM->SQLConnection1;
    banco.ExecuteDirect("insert into TENCARGO (CODIGO, DESCRICAO, EFETIVO) values (1, 'INSS', 20)");
    banco.ExecuteDirect(
        "insert into TPLANILHA_PESSOAL (CODIGO, NOME, PREVISAO) values (1, 'JOÃO', 1000)");
    TDM segundo;
    segundo.SQLConnection1->setDatabase(linha);
    segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    segundo.SQLConnection1->Open();
    {
        SeamScript script;  // no box at all
        TFPlanilhaPessoal& w = createForm(FPlanilhaPessoal, nullptr);
        w.show();
        activate(&w);
        DM->TBCUSTOFIXO->Open();
        segundo.SQLConnection1->ExecuteDirect(
            "insert into TCUSTOFIXO (CODIGO, DESCRICAO, VALOR) values (1, 'SALÁRIO', 5)");
        segundo.SQLConnection1->ExecuteDirect(
            "insert into TCUSTOFIXO (CODIGO, DESCRICAO, VALOR) values (2, 'ALUGUEL', 1200)");
        w.btnAlterar->click();
        w.btnSalvar->click();
        script.verify();
        EXPECT_EQ(DM->TBCUSTOFIXO->RecordCount(), 2);
        delete &w;
    }
    EXPECT_EQ(testdb::lines(testdb::rows(
                  *segundo.SQLConnection1,
                  "select CODIGO, DESCRICAO, VALOR, PORCENTAGEM from TCUSTOFIXO order by 1")),
              "1|SALÁRIO|1200|50\n2|ALUGUEL|1200|50");
    segundo.SQLConnection1->Close();
}

}  // namespace
