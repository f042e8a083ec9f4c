// The main window opens the windows of this folder once they are registered.
#include <gtest/gtest.h>

#include <QAction>

#include "app/MenuLayout.h"
#include "app/UMenu.h"
#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "registrations/MenuRegistrations.h"
#include "registrations/UFiltroCentroCusto.h"
#include "registrations/UGrupo.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

// Checks that the menu reaches each registration item once the windows are registered, and that
// two of the items open their windows.
TEST(MenuRegistrations, ItemsOfRegisteredWindowsOpenThem) {
    testdb::TestDataModule module;
    // These datasets are opened up front for the registration windows the test opens.
    for (ClientDataset* dataset : {DM->TBCENTRO, DM->TBGRUPO, DM->TBSUBGRUPO, DM->TBEMPRESA})
        dataset->Open();
    LoginUsuario = QStringLiteral("ADMIN");
    // Registering the windows is what makes their menu items reachable.
    registerRegistrationWindows();
    {
        TFMenu menu;
        FMenu = &menu;
        menu.show();
        for (const char* item :
             {"Grupos de Produtos", "Subgrupos de Grupos de Produtos", "Dados da Empresa",
              "Centro de Custos", "Cadastro de Tipos de Receitas/Despesas",
              "Relatório de Centro de Custos"})
            EXPECT_TRUE(menu.menu().reachable(menu.item(item))) << item;

        SeamScript script;
        script.expectModal("TFFiltroCentroCusto",
                           [](QDialog& w) { EXPECT_EQ(&w, FFiltroCentroCusto.data()); });
        menu.item("Relatório de Centro de Custos")->trigger();
        // ModoPesquisa is set before the group item is triggered, and the callback checks that it
        // is false while the group window is shown.
        ModoPesquisa = true;
        script.expectModal("TFGrupo", [](QDialog& w) {
            EXPECT_EQ(&w, FGrupo.data());
            EXPECT_FALSE(ModoPesquisa);
        });
        menu.item("Grupos de Produtos")->trigger();
        script.verify();
        menu.hide();
    }
    LoginUsuario.clear();
    // Restores the mode globals for later tests.
    resetModeVariables();
}

}  // namespace
