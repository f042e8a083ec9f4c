// The cost chain as a new user runs it from the toolbar: charges registered,
// a personnel sheet saved, another fixed cost saved, equipment registered
// with a useful life typed, the fixed-assets window closed; every figure
// checked in the database. Also: the toolbar's three windows are registered.
#include "finance/UCustoFixo.h"
#include "finance/UEncargos.h"
#include "finance/UImobilizado.h"
#include "finance/UPlanilhaPessoal.h"
#include "forms/MenuWindows.h"
#include "platform/ui/DBEdit.h"
#include "tests/finance/CostFixture.h"
#include "tests/support/SeamScript.h"

namespace {

class CadeiaCustos : public CostFixture {};

// The trace names whichever of the three windows fails the check.
TEST_F(CadeiaCustos, ToolbarWindowsAreRegistered) {
    for (const char* janela : {"TFEncargos", "TFPlanilhaPessoal", "TFImobilizado"}) {
        SCOPED_TRACE(janela);
        EXPECT_TRUE(menuWindowRegistered(QString::fromLatin1(janela)));
    }
}

TEST_F(CadeiaCustos, NewUserRunsTheWholeChain) {
    // The employee is registered before `carregar` loads the data.
    funcionario(1, "JOSÉ CARLOS DE OLIVEIRA");
    carregar();

    TFEncargos& encargos = open(FEncargos);
    // Three charge rates that add up to 20 + 8 + 2 = 30%.
    const struct {
        const char* descricao;
        const char* efetivo;
    } taxas[] = {{"INSS", "20"}, {"FGTS", "8"}, {"RAT", "2"}};
    for (const auto& taxa : taxas) {
        encargos.btnNovo->click();
        digitar(encargos.DBEdit2, QString::fromUtf8(taxa.descricao));
        digitar(encargos.DBEdit3, QString::fromLatin1(taxa.efetivo));
    }
    encargos.close();
    // No Salvar is clicked here, yet after `close` the three charges are stored with codes 1 to 3
    // in the order typed.
    EXPECT_EQ(linhas("select CODIGO, DESCRICAO, EFETIVO from TENCARGO order by CODIGO"),
              "1|INSS|20\n2|FGTS|8\n3|RAT|2");

    TFPlanilhaPessoal& planilha = open(FPlanilhaPessoal);
    planilha.btnNovo->click();
    digitar(planilha.DBEdit1, "TORNEIRO");
    digitar(planilha.DBEdit2, "1");
    // On a salary of 2000, charges at 30% give 600, so the total is 2000 + 600 + 200 + 400 = 3200.
    digitar(planilha.DBEdit3, "2000");
    digitar(planilha.DBEdit5, "200");
    digitar(planilha.DBEdit6, "400");
    planilha.btnSalvar->click();
    planilha.close();
    EXPECT_EQ(linhas("select NOME, PREVISAO, ENCARGOS, VALE_TRANSPORTE, CESTA_BASICA, TOTAL"
                     " from TPLANILHA_PESSOAL"),
              "JOSÉ CARLOS DE OLIVEIRA|2000|600|200|400|3200");
    // With a single fixed cost, the salary is 100% of the total.
    EXPECT_EQ(custosFixos(), "SALÁRIO|3200|100");

    TFCustoFixo& custos = open(FCustoFixo);
    custos.btnNovo->click();
    digitar(custos.DBEdit2, "ALUGUEL");
    digitar(custos.DBEdit3, "1600");
    custos.btnSalvar->click();
    custos.close();
    // The fixed costs total 4800: 3200/4800 gives 66,67% and 1600/4800 gives 33,33%, written with
    // decimal commas.
    EXPECT_EQ(custosFixos(), "SALÁRIO|3200|66,67\nALUGUEL|1600|33,33");

    TFImobilizado& imobilizado = open(FImobilizado);
    imobilizado.btnNovo->click();
    digitar(imobilizado.DBEdit2, "TORNO MECÂNICO");
    digitar(imobilizado.DBEdit3, "48000");
    imobilizado.btnSalvar->click();
    // The useful life is typed after the equipment is saved, and the window is closed without
    // another Salvar.
    digitar(imobilizado.txtVidaUtil, "120");
    imobilizado.close();
    EXPECT_EQ(linhas("select DESCRICAO, CUSTO_EQUIP, PORCENTAGEM from TIMOBILIZADO"),
              "TORNO MECÂNICO|48000|100");
    // Depreciation is 48000 / 120 = 400.
    EXPECT_EQ(linhas("select TOTAL_IMOBILIZADO, VIDA_UTIL, DEPRECIACO from TADM_IMOB"),
              "48000|120|400");
    // The total is now 5200: 3200 → 61,54%, 1600 → 30,77% and 400 → 7,69%.
    EXPECT_EQ(custosFixos(), "SALÁRIO|3200|61,54\nALUGUEL|1600|30,77\nDEPRECIAÇÃO|400|7,69");
}

}  // namespace
