// The "Vendas" items of the sales reports are enabled once this folder's
// windows are registered, and open their filters; the sales-by-supplier
// filter stays without an item.
#include <gtest/gtest.h>

#include <QAction>

#include "app/MenuLayout.h"
#include "app/UMenu.h"
#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "sales/MenuRegistrations.h"
#include "sales/UFiltroRelatorioVendas.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

// The sales windows are registered before the menu is built, after opening the company table and
// logging in as ADMIN. The items are then checked for reachability against this menu.
TEST(MenuRelatoriosVendas, VendasItemsOfTheReportsAreReachableAndOpenTheirFilters) {
    testdb::TestDataModule module;
    DM->TBEMPRESA->Open();
    LoginUsuario = QStringLiteral("ADMIN");
    registerSalesWindows();
    {
        TFMenu menu;
        // The global FMenu refers to this menu while the inner block keeps it alive.
        FMenu = &menu;
        menu.show();
        for (const char* item :
             {"Relatório de Vendas do Dia", "Relatório de Vendas do Mês",
              "Relatório de Vendas do Ano", "Relatório de Vendas por Período",
              "Relatório de Vendas por Cliente", "Relatório de Vendas por Vendendor",
              "Relatório de Vendas por Estado", "Relatório de Clientes Inadimplentes",
              "Relatório de Clientes que mais Compraram", "Relatório de Vendas por Produto",
              "Relatório de Vendas por Grupo de Produtos", "Relatório de Redimentos dos Vendedores",
              "Relatório de Produtos mais Vendidos", "Relatório de Produtos menos Vendidos"}) {
            // Each title is streamed into the failure message, so a failed check names the item
            // that is not reachable.
            EXPECT_TRUE(menu.menu().reachable(menu.item(item))) << item;
        }
        SeamScript script;
        // The annual filter must appear as a modal dialog. It must be the very object held by
        // FFiltroRelatorioVendasAno and carry that title.
        script.expectModal("TFFiltroRelatorioVendasAno", [](QDialog& w) {
            EXPECT_EQ(&w, FFiltroRelatorioVendasAno.data());
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Filtro de Relatório de Vendas do Ano"));
        });
        menu.item("Relatório de Vendas do Ano")->trigger();
        script.verify();
        menu.hide();
    }
    // The supplier filter is checked as registered by name alone, since no menu item above opens
    // it.
    EXPECT_TRUE(menuWindowRegistered(QStringLiteral("TFFiltroRelatorioVendasPorFornecedor")));
    // The dialog the trigger created is deleted by hand, and login and mode variables are reset,
    // so the next test does not inherit them.
    delete FFiltroRelatorioVendasAno.data();
    LoginUsuario.clear();
    resetModeVariables();
}

}  // namespace
