// The "Financeiro" items and toolbar buttons of the title windows and their
// reports are enabled once this folder's windows are registered; a shared
// report filter opens for the kind its item names.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "app/MenuLayout.h"
#include "app/UMenu.h"
#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "finance/MenuRegistrations.h"
#include "finance/UContasAReceber.h"
#include "finance/UFiltroRelatorioContas.h"
#include "forms/MenuWindows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

// Each listed item and both toolbar buttons must be enabled; then one report item and one button
// are fired, and each must open its own modal window.
TEST(MenuContas, TitleItemsAndButtonsAreReachableAndOpenTheirWindows) {
    testdb::TestDataModule module;
    DM->TBEMPRESA->Open();
    LoginUsuario = QStringLiteral("ADMIN");
    // Called before the menu is built inside the block, so the menu can find this folder's windows
    // when it is constructed.
    registerFinanceWindows();
    {
        TFMenu menu;
        FMenu = &menu;
        menu.show();
        for (const char* item :
             {"Contas à Receber", "Relatório de Contas à Receber do Dia",
              "Relatório de Contas à Receber do Mês", "Relatório de Contas à Receber por Período",
              "Relatório de Contas à Receber por Cliente", "Relatório de Contas à Receber Todas",
              "Contas à Pagar", "Relatório de Contas à Pagar do Dia",
              "Relatório de Contas à Pagar do Mês", "Relatório de Contas à Pagar por Período",
              "Relatório de Contas à Pagar por Fornecedor", "Relatório de Contas à Pagar Todas"}) {
            EXPECT_TRUE(menu.menu().reachable(menu.item(item))) << item;
        }
        for (const char* button : {"btnContRec", "btnContPag"})
            EXPECT_TRUE(menu.button(QString::fromLatin1(button))->isEnabled()) << button;

        SeamScript script;
        // The modals are expected in the order they open: the report item first, then the button.
        script
            .expectModal("TFFiltroRelatorioContRecMes",
                         [](QDialog& w) {
                             // The "Contas à Pagar" item opens the shared filter type named for
                             // Contas à Receber, set to the paying kind, as both pagar() and the
                             // title show.
                             EXPECT_TRUE(FFiltroRelatorioContRecMes->pagar());
                             EXPECT_EQ(
                                 w.windowTitle(),
                                 QStringLiteral("Filtro de Relatório de Contas à Pagar do Mês"));
                         })
            .expectModal("TFContasAReceber", [](QDialog& w) {
                // The button must show the very instance held in the FContasAReceber global.
                EXPECT_EQ(&w, FContasAReceber.data());
                EXPECT_EQ(w.windowTitle(), QStringLiteral("Sorvani - Contas à Receber"));
            });
        menu.item("Relatório de Contas à Pagar do Mês")->trigger();
        menu.button(QStringLiteral("btnContRec"))->click();
        script.verify();
        menu.hide();
    }
    // Both windows outlive the menu's block and are deleted here through their globals.
    delete FFiltroRelatorioContRecMes.data();
    delete FContasAReceber.data();
    LoginUsuario.clear();
    // Cleared so later tests do not start with this test's login or mode variables.
    resetModeVariables();
}

}  // namespace
