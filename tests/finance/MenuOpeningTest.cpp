// The main window opens the movement and cheque windows for one nature each:
// caption, tab, the data module's filter and the mode variable the new rows
// take; the consults are wired too.
#include <QDialog>

#include "app/UMenu.h"
#include "finance/BankMovements.h"
#include "finance/UCheques.h"
#include "finance/UMovBancaria.h"
#include "tests/finance/FinanceFixture.h"
#include "tests/support/SeamScript.h"

namespace {

class MenuFinanceiro : public FinanceFixture {};

TEST_F(MenuFinanceiro, OpensEachWindowForItsNature) {
    carregar();
    TFMenu menu;
    FMenu = &menu;
    menu.show();
    for (const char* item :
         {"SaquesBancarios1", "DepositosBancarios1", "ConsultaSaquesDepositos1", "ChequesEmitidos1",
          "ChequesRecebidos1", "ConsultaCheques1", "btnChequesRecebidos", "btnChequeEmitidos"})
        EXPECT_TRUE(TFMenu::wired(QString::fromLatin1(item))) << item;
    SeamScript script;
    script.expectModal("TFMovBancaria", [](QDialog& d) {
        auto& w = dynamic_cast<TFMovBancaria&>(d);
        EXPECT_EQ(w.windowTitle(), "Lançamento de Depósito");
        EXPECT_EQ(w.PageControl1->tabText(0), "Depósito");
        EXPECT_TRUE(DM->TBMOVBANC->Filtered());
        w.btnNovo->click();
        EXPECT_EQ(w.dataset().FieldByName("NATUREZA").AsString(), kDeposito);
        w.btnCancelar->click();
    });
    menu.dispatch("DepositosBancarios1");
    script.expectModal("TFCheques", [](QDialog& d) {
        auto& w = dynamic_cast<TFCheques&>(d);
        EXPECT_EQ(w.windowTitle(), "Lançamento de Cheques Emitidos");
        EXPECT_EQ(NaturezaCheque, "EMITIDO");
        EXPECT_EQ(DM->TBCHEQUE->Filter(), "NATUREZA = 'EMITIDO'");
    });
    menu.dispatch("btnChequeEmitidos");
    script.expectModal("TFConsultaCheques");
    menu.dispatch("ConsultaCheques1");
    script.verify();
    menu.hide();
    FMenu = nullptr;
}

}  // namespace
