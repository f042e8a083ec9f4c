// The fixed-cost shares and their rounding, the charges worked out on a
// personnel row, the charges and fixed-cost windows on the pattern without a
// search page, and their two searches.
#include "finance/CustosFixos.h"
#include "finance/UConsultaCustosFixos.h"
#include "finance/UConsultaEncargos.h"
#include "finance/UCustoFixo.h"
#include "finance/UEncargos.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "tests/finance/CostFixture.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");

TEST(PorcentagemDe, RoundsToTwoPlacesHalvesAwayFromZero) {
    const struct {
        double valor, soma, porcentagem;
    } cases[] = {
        {100, 600, 16.67}, {200, 600, 33.33}, {300, 600, 50},  {1, 3, 33.33},
        {2, 3, 66.67},     {1, 8, 12.5},      {0, 600, 0},     {100, 0, 0},
        {0, 0, 0},         {1, 1600, 0.06},   {-50, 200, -25}, {1, 4000, 0.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2").arg(c.valor).arg(c.soma).toStdString());
        EXPECT_DOUBLE_EQ(porcentagemDe(c.valor, c.soma), c.porcentagem);
    }
}

// The rate is the sum of the charges' rates over 100: with 168 percent, a
// forecast of 1000 gets 1680; no rate (or no forecast) keeps the typed charges.
TEST(CalcularCustoPessoal, ChargesAtTheRateOnlyAboveZero) {
    const struct {
        double previsao, encargos, vale, cesta, taxa;
        double encargosEsperados, total;
        bool calculados;
    } cases[] = {
        {1000, 0, 150, 200, 1.68, 1680, 3030, true},
        {1000, 99, 0, 0, 0, 99, 1099, false},
        {0, 250, 150, 0, 1.68, 250, 400, false},
        {2500.5, 0, 0, 0, 0.2, 500.1, 3000.6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previsao);
        const CustoPessoal custo =
            calcularCustoPessoal(c.previsao, c.encargos, c.vale, c.cesta, c.taxa);
        EXPECT_DOUBLE_EQ(custo.encargos, c.encargosEsperados);
        EXPECT_DOUBLE_EQ(custo.total, c.total);
        EXPECT_EQ(custo.encargosCalculados, c.calculados);
    }
}

class Custos : public CostFixture {};

// Saving a fixed cost works out every share; all at zero gives 0 everywhere;
// a second save with no change gives the same values.
TEST_F(Custos, SavingAFixedCostWorksOutEveryShare) {
    custoFixo(1, "ALUGUEL", 100);
    custoFixo(2, "ENERGIA", 200);
    custoFixo(3, "ÁGUA", 0);
    carregar();
    TFCustoFixo& w = open(FCustoFixo);
    DM->TBCUSTOFIXO->Locate("CODIGO", 3);
    w.btnAlterar->click();
    digitar(w.DBEdit3, "300");
    w.btnSalvar->click();
    const std::string esperado = "ALUGUEL|100|16,67\nENERGIA|200|33,33\nÁGUA|300|50";
    EXPECT_EQ(custosFixos(), esperado);
    EXPECT_DOUBLE_EQ(DM->TBCUSTOFIXO->Lookup("CODIGO", {1}, "PORCENTAGEM").toDouble(), 16.67);
    w.btnAlterar->click();
    w.btnSalvar->click();
    EXPECT_EQ(custosFixos(), esperado);

    executar("update TCUSTOFIXO set VALOR = 0");
    TFCustoFixo::atualizar_porcentagem();
    EXPECT_EQ(custosFixos(), "ALUGUEL|0|0\nENERGIA|0|0\nÁGUA|0|0");
}

// Novo stores a placeholder at once; Salvar keeps it with what was typed and
// the shares; Cancelar of a new row removes it; closing while editing cancels.
TEST_F(Custos, NovoSalvarCancelarAndClosingWhileEditing) {
    custoFixo(4, "ALUGUEL", 100);
    testdb::takeStoredCodes(banco());
    carregar();
    TFCustoFixo& w = open(FCustoFixo);
    w.btnNovo->click();
    EXPECT_EQ(inteiro("select count(*) from TCUSTOFIXO where CODIGO = 5"), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit2);
    digitar(w.DBEdit2, "Internet e telefonia");
    digitar(w.DBEdit3, "300");
    w.btnSalvar->click();
    EXPECT_EQ(custosFixos(), "ALUGUEL|100|25\nINTERNET E TELEFONIA|300|75");
    EXPECT_FALSE(w.btnSalvar->isEnabled());

    w.btnNovo->click();
    digitar(w.DBEdit2, "SEGURO");
    w.btnCancelar->click();
    EXPECT_EQ(inteiro("select count(*) from TCUSTOFIXO"), 2);
    EXPECT_TRUE(w.btnNovo->isEnabled());

    w.btnNovo->click();
    EXPECT_EQ(inteiro("select count(*) from TCUSTOFIXO"), 3);
    w.close();
    EXPECT_EQ(inteiro("select count(*) from TCUSTOFIXO"), 2);
    EXPECT_EQ(DM->TBCUSTOFIXO->State(), DatasetState::Browse);
}

// The rows other windows keep are changed in value only.
TEST_F(Custos, AlterarKeepsTheDescriptionOfTheKeptRows) {
    const struct {
        const char* descricao;
        bool descricaoEditavel;
    } cases[] = {{"SALÁRIO", false}, {"DEPRECIAÇÃO", false}, {"SALÁRIO EXTRA", true}};
    qint64 codigo = 0;
    for (const auto& c : cases) custoFixo(++codigo, c.descricao, 10);
    carregar();
    TFCustoFixo& w = open(FCustoFixo);
    codigo = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descricao);
        DM->TBCUSTOFIXO->Locate("CODIGO", ++codigo);
        w.btnAlterar->click();
        EXPECT_EQ(w.DBEdit2->isEnabled(), c.descricaoEditavel);
        EXPECT_TRUE(w.DBEdit3->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), c.descricaoEditavel
                                                   ? static_cast<QWidget*>(w.DBEdit2)
                                                   : static_cast<QWidget*>(w.DBEdit3));
        w.btnCancelar->click();
    }
}

// Without the right nothing happens and nothing is said; with it the row
// goes after the question and the shares of the others follow.
TEST_F(Custos, ExcluirNeedsTheRightSilentlyAndWorksOutTheShares) {
    custoFixo(1, "ALUGUEL", 100);
    custoFixo(2, "ENERGIA", 300);
    carregar();
    TFCustoFixo& w = open(FCustoFixo);
    DM->TBCUSTOFIXO->Locate("CODIGO", 2);
    LoginUsuario = "CAIXA";
    {
        SeamScript script;
        w.btnExcluir->click();
        EXPECT_TRUE(script.log().isEmpty());
    }
    EXPECT_EQ(inteiro("select count(*) from TCUSTOFIXO"), 2);
    LoginUsuario = "NINGUÉM";
    {
        SeamScript script;
        w.btnExcluir->click();
        EXPECT_TRUE(script.log().isEmpty());
    }
    LoginUsuario = "CHEFE";
    SeamScript script;
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(custosFixos(), "ALUGUEL|100|100");
}

// The charges window: Enter in the rate saves; deleting without the right
// says nothing; the search lists by description, case-sensitive, and
// Consultar stands on the row picked there.
TEST_F(Custos, EncargosSaveOnEnterAndConsultHandsTheCodeBack) {
    encargo(1, "INSS EMPRESA", 20);
    encargo(2, "FGTS", 8);
    carregar();
    TFEncargos& w = open(FEncargos);
    w.btnNovo->click();
    digitar(w.DBEdit2, "Férias e 1/3");
    digitar(w.DBEdit3, "11,11");
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    EXPECT_EQ(linhas("select CODIGO, DESCRICAO, EFETIVO from TENCARGO where CODIGO = 3"),
              "3|FÉRIAS E 1/3|11,11");
    EXPECT_NEAR(taxaEncargos(), 0.3911, 1e-12);

    LoginUsuario = "CAIXA";
    {
        SeamScript script;
        w.btnExcluir->click();
        EXPECT_TRUE(script.log().isEmpty());
    }
    LoginUsuario = "CHEFE";

    SeamScript script;
    script.expectModal("TFConsultaEncargos", [](QDialog& dialog) {
        auto& consulta = static_cast<TFConsultaEncargos&>(dialog);
        EXPECT_EQ(consulta.TBCONSULTA->RecordCount(), 3);
        EXPECT_EQ(consulta.TBCONSULTA->FieldByName("DESCRICAO").AsString(), "FGTS");
        consulta.txtBusca->setText("INSS");
        EXPECT_EQ(consulta.TBCONSULTA->RecordCount(), 1);
        consulta.DBGrid1->setFocus();
        QTest::keyClick(consulta.DBGrid1, Qt::Key_Return);
    });
    w.btnConsultar->click();
    script.verify();
    EXPECT_FALSE(FConsultaEncargos->isVisible());
    EXPECT_EQ(CodigoEncargoSelecionado, 1);
    EXPECT_EQ(w.currentCode(), 1);
}

// The search's text is a bound value compared as it is: lower case does not
// find "SALÁRIO", a quote finds nothing and breaks nothing; Backspace on the
// list goes back to the search box; closing an empty list hands back 0.
TEST_F(Custos, FixedCostSearchIsCaseSensitive) {
    custoFixo(1, "SALÁRIO", 5000);
    custoFixo(2, "ALUGUEL", 3000);
    TFConsultaCustosFixos& consulta = open(FConsultaCustosFixos);
    const struct {
        const char* texto;
        const char* linhas;
    } cases[] = {
        {"", "2\n1"}, {"SAL", "1"}, {"sal", ""}, {"AL", "2\n1"}, {"'", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        consulta.txtBusca->setText(QString::fromUtf8(c.texto));
        QStringList codigos;
        for (consulta.TBCONSULTA->First(); !consulta.TBCONSULTA->Eof(); consulta.TBCONSULTA->Next())
            codigos << consulta.TBCONSULTA->FieldByName("CODIGO").AsString();
        EXPECT_EQ(codigos.join('\n').toStdString(), c.linhas);
    }
    consulta.txtBusca->setText("SAL");
    consulta.DBGrid1->setFocus();
    QTest::keyClick(consulta.DBGrid1, Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), consulta.txtBusca);
    consulta.txtBusca->setText("sal");
    consulta.close();
    EXPECT_EQ(CodigoCustoFixoSelecionado, 0);
}

}  // namespace
