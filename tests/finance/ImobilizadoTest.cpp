// The fixed assets: the equipment's shares at each save and deletion, the
// derived figures typed and worked out in the shown panel, and the
// depreciation step that writes "DEPRECIAÇÃO" and the fixed-cost shares,
// also when the window closes.
#include "finance/CustosFixos.h"
#include "finance/UImobilizado.h"
#include "platform/ui/DBEdit.h"
#include "tests/finance/CostFixture.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");

class Imobilizado : public CostFixture {
  protected:
    std::string equipamentos() {
        return linhas(
            "select DESCRICAO, CUSTO_EQUIP, PORCENTAGEM from TIMOBILIZADO order by CODIGO");
    }
    std::string figuras() {
        return linhas(
            "select CODIGO, TOTAL_IMOBILIZADO, VIDA_UTIL, DEPRECIACO, INVESTIMENTO, TAXA_RETORNO,"
            " RETORNO, FATURAMENTO_MEDIO, MARGEM_LUCRO_IDEAL from TADM_IMOB");
    }
};

// Costs of 1000 and 3000 share 25 and 75 percent; a total and investment of
// 4000; a useful life of 40 months gives 100 a month, a return rate of 10
// percent 400, and against a turnover of 8000 a margin of 5 percent. The
// figures and "DEPRECIAÇÃO" are stored by the panel's Salvar.
TEST_F(Imobilizado, SharesAndDerivedFigures) {
    equipamento(1, "TORNO CNC", 1000);
    carregar();
    TFImobilizado& w = open(FImobilizado);
    EXPECT_EQ(inteiro("select count(*) from TADM_IMOB where CODIGO = 1"), 1);
    w.btnNovo->click();
    digitar(w.DBEdit2, "Prensa hidráulica");
    digitar(w.DBEdit3, "3000");
    digitar(w.DBEdit4, "");
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    EXPECT_EQ(equipamentos(), "TORNO CNC|1000|25\nPRENSA HIDRÁULICA|3000|75");
    EXPECT_DOUBLE_EQ(DM->TBADM_IMOB->FieldByName("TOTAL_IMOBILIZADO").AsFloat(), 4000);
    digitar(w.txtVidaUtil, "40");
    digitar(w.txtTaxaRetorno, "10");
    digitar(w.txtFaturamentoMedio, "8000");
    digitar(w.txtMargemLucro, "");
    EXPECT_EQ(figuras(), "1|4000|40|100|4000|10|400|8000|5");
    EXPECT_EQ(custosFixos(), "DEPRECIAÇÃO|100|100");
    EXPECT_EQ(DM->TBADM_IMOB->State(), DatasetState::Edit);
}

// A single equipment saved with no cost gets 0 percent without an error.
TEST_F(Imobilizado, OnlyEquipmentWithoutCostGetsZero) {
    carregar();
    TFImobilizado& w = open(FImobilizado);
    w.btnNovo->click();
    digitar(w.DBEdit2, "BANCADA");
    w.btnSalvar->click();
    EXPECT_EQ(equipamentos(), "BANCADA|null|0");
}

// Deleting equipment moves the shares at once, but the figures and
// "DEPRECIAÇÃO" only when the window closes; closing with no change still
// writes "DEPRECIAÇÃO" and every fixed-cost share.
TEST_F(Imobilizado, DeletingMovesSharesAtOnceAndTheRestAtClosing) {
    equipamento(1, "TORNO CNC", 1000);
    equipamento(2, "PRENSA", 3000);
    executar("insert into TADM_IMOB (CODIGO, VIDA_UTIL, DEPRECIACO) values (1, 40, 100)");
    custoFixo(1, "ALUGUEL", 100);
    custoFixo(2, "DEPRECIAÇÃO", 100);
    carregar();
    TFImobilizado& w = open(FImobilizado);
    DM->TBIMOBILIZADO->Locate("CODIGO", 2);
    LoginUsuario = "CAIXA";
    SeamScript script;
    script.expectInformation(kExcluirSomenteAdministrador);
    w.btnExcluir->click();
    script.verify();
    LoginUsuario = "CHEFE";
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(equipamentos(), "TORNO CNC|1000|100");
    EXPECT_EQ(custosFixos(), "ALUGUEL|100|null\nDEPRECIAÇÃO|100|null");
    w.close();
    EXPECT_EQ(custosFixos(), "ALUGUEL|100|80\nDEPRECIAÇÃO|25|20");
    EXPECT_EQ(figuras(), "1|1000|40|25|1000|null|0|null|null");
    EXPECT_EQ(DM->TBADM_IMOB->State(), DatasetState::Browse);

    executar("update TCUSTOFIXO set VALOR = 7, PORCENTAGEM = 1 where CODIGO = 2");
    open(FImobilizado).close();
    EXPECT_EQ(custosFixos(), "ALUGUEL|100|80\nDEPRECIAÇÃO|25|20");
}

// Closing while an equipment row is edited drops it (a new one's
// placeholder included) before the figures are stored.
TEST_F(Imobilizado, ClosingWhileEditingCancelsTheRow) {
    carregar();
    TFImobilizado& w = open(FImobilizado);
    w.btnNovo->click();
    digitar(w.DBEdit2, "ESMERILHADEIRA");
    w.close();
    EXPECT_EQ(inteiro("select count(*) from TIMOBILIZADO"), 0);
    EXPECT_EQ(custosFixos(), "DEPRECIAÇÃO|0|0");
}

}  // namespace
