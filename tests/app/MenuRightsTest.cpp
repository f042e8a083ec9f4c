// The signed-in user's rights on the main window's menus and toolbar.
#include <QAction>
#include <QPushButton>

#include "app/MenuLayout.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/SeamScript.h"

using namespace menutest;

namespace {

const QStringList kTopMenus = {"Cadastros",  "Ordem Produção", "Vendas",
                               "Compras",    "Financeiro",     "Estoque",
                               "Documentos", "Sistema",        "Configurações"};

const QStringList kProductionButtons = {"btnOrdemProducao",
                                        "btnMateriaPrima",
                                        "btnEntradaMateriaPrima",
                                        "btnSaidaMateriaPrima",
                                        "btnCompraMateriaPrima",
                                        "btnEncargos",
                                        "btnPessoal",
                                        "btnRelatorioMateria",
                                        "btnImobilizado",
                                        "btnCompra"};

class MenuRights : public MenuFixture {
  protected:
    StandInWindows standIns_;
    bool buttonEnabled(const QString& name) { return menu().button(name)->isEnabled(); }
};

// Each case signs in a new user and reopens the window; only an exact upper-case "NAO" in
// ACESSO_VENDAS is expected to disable Vendas and btnConsultarVendas.
TEST_F(MenuRights, OnlyAnExactNaoTakesARightAway) {
    struct Case {
        QString value;  // null: NULL in the database
        bool keeps;
    };
    // Null, empty, lower case, mixed case and "SIM" all keep the right, so the check is
    // case-sensitive and treats NULL as a grant.
    const Case cases[] = {{QString(), true}, {"", true},    {"nao", true},
                          {"Nao", true},     {"SIM", true}, {"NAO", false}};
    int n = 0;
    for (const Case& c : cases) {
        // Gives each case its own login, VENDEDOR1 to VENDEDOR6, instead of reusing the previous
        // case's user.
        const QString login = QStringLiteral("VENDEDOR%1").arg(++n);
        signIn({login, "ADMINISTRADOR", {{"ACESSO_VENDAS", c.value}}});
        showMenu();
        EXPECT_EQ(enabled("Vendas"), c.keeps) << c.value.toStdString();
        EXPECT_EQ(buttonEnabled("btnConsultarVendas"), c.keeps) << c.value.toStdString();
        // Compras has no flag set, so this checks that the Vendas flag touches no other menu.
        EXPECT_TRUE(enabled("Compras"));
        menu().close();
    }
}

TEST_F(MenuRights, AUserWithEveryRightStillLosesProduction) {
    // The user row sets no ACESSO_ flag, yet production is expected to go for this user type.
    signIn({"OPERADOR", "USUARIO"});
    showMenu();
    EXPECT_FALSE(enabled("Ordem Produção"));
    for (const QString& button : kProductionButtons)
        EXPECT_FALSE(buttonEnabled(button)) << button.toStdString();
    // The purchase item stays: only the toolbar's purchase goes.
    EXPECT_TRUE(reachable("Nova Compra de Produtos"));
    // Every other top menu must stay enabled, so losing production takes nothing else with it.
    for (const QString& top : kTopMenus) {
        if (top != "Ordem Produção") {
            EXPECT_TRUE(enabled(top)) << top.toStdString();
        }
    }
    EXPECT_TRUE(buttonEnabled("btnVenda"));
}

TEST_F(MenuRights, StaffKeepSistemaAndConfiguracoes) {
    struct Case {
        QString tipo;
        bool keeps;
    };
    // ADMINISTRADOR and SUPORTE keep both menus even with both flags at "NAO"; USUARIO loses them.
    const Case cases[] = {{"ADMINISTRADOR", true}, {"SUPORTE", true}, {"USUARIO", false}};
    for (const Case& c : cases) {
        // The login is the type plus "X", for example "SUPORTEX", so each case signs in under a
        // different login.
        signIn({c.tipo + "X",
                c.tipo,
                {{"ACESSO_MENU_SISTEMA", "NAO"}, {"ACESSO_CONFIGURACOES", "NAO"}}});
        showMenu();
        EXPECT_EQ(enabled("Sistema"), c.keeps) << c.tipo.toStdString();
        EXPECT_EQ(enabled("Configurações"), c.keeps) << c.tipo.toStdString();
        // Enabling the menu again does not show the update item.
        QAction* update = menu().item("Baixar Atualização");
        // Checked for all three types, including the staff types whose Sistema menu is enabled.
        EXPECT_FALSE(update->isVisible());
        EXPECT_FALSE(update->isEnabled());
        EXPECT_FALSE(reachable("Baixar Atualização"));
        menu().close();
    }
}

TEST_F(MenuRights, EachFlagTakesItsMenusAndButtons) {
    // Walks the rule table that drives the main window's rights, so a rule added there is covered
    // without changing this test.
    for (const rights::MainWindowRule& rule : rights::mainWindowRules()) {
        // TIPO holds the user type, which signIn sets as its second field, so it is not a yes/no
        // flag to set to "NAO".
        if (rule.column == "TIPO")
            continue;
        // The login is the column name cut to 20 characters; each rule gets its own login only
        // while column names differ within those 20.
        const QString login = rule.column.left(20);
        signIn({login, "USUARIO", {{rule.column, "NAO"}}});
        showMenu();
        for (const QString& item : rule.menus) {
            // ASSERT stops here when a rule names an item the window lacks, before reachable is
            // given a null item.
            ASSERT_NE(menu().item(item), nullptr) << item.toStdString();
            EXPECT_FALSE(reachable(item)) << rule.column.toStdString() << " " << item.toStdString();
        }
        for (const QString& button : rule.buttons)
            EXPECT_FALSE(buttonEnabled(button)) << rule.column.toStdString();
        // btnVenda must stay enabled whichever single flag is "NAO", so a rule that lists it fails
        // here.
        EXPECT_TRUE(buttonEnabled("btnVenda"));
        menu().close();
    }
}

TEST_F(MenuRights, AUserNotFoundGetsNoRight) {
    // No signIn: the login names no user row, so the rights lookup finds nobody.
    LoginUsuario = "NINGUEM";
    showMenu();
    for (const QString& top : kTopMenus) EXPECT_FALSE(enabled(top)) << top.toStdString();
    for (const ToolButtonEntry& entry : toolbarEntries())
        EXPECT_FALSE(buttonEnabled(entry.name)) << entry.name;
    // Sair stays enabled, so a user with no rights can still leave the window.
    EXPECT_TRUE(enabled("Sair"));
    // No key reaches an item either.
    SeamScript script;
    // pressShortcut returns false when no action took the key; the script fails verify if a key
    // raised any dialog.
    EXPECT_FALSE(menu().menu().pressShortcut(QKeySequence(Qt::Key_F1)));
    EXPECT_FALSE(menu().menu().pressShortcut(QKeySequence(Qt::CTRL | Qt::Key_R)));
    script.verify();
}

TEST_F(MenuRights, ADisabledMenuSilencesItsKeys) {
    signIn(
        {"SEMCADASTRO", "USUARIO", {{"ACESSO_CADASTROS", "NAO"}, {"ACESSO_MENU_ESTOQUE", "NAO"}}});
    showMenu();
    SeamScript script;  // any window opened would fail the test
    for (const char* key : {"F1", "F5", "F6", "F7", "F9", "F10", "F11", "Ctrl+E", "Shift+M"})
        EXPECT_FALSE(menu().menu().pressShortcut(QKeySequence::fromString(key))) << key;
    script.verify();
    EXPECT_TRUE(standIns_.created.isEmpty());
    // Items disabled with their menu keep their own state.
    EXPECT_TRUE(menu().item("Produtos")->isEnabled());
}

// Every check reads the user's row now: a change made while the window is
// open counts at the next check, and a deleted user is refused.
TEST_F(MenuRights, ChecksReadTheUserRowFresh) {
    // The user is ADMINISTRADOR when the window is shown, so Sistema is enabled for the whole
    // test.
    signIn({"CHEFE", "ADMINISTRADOR"});
    showMenu();
    {
        SeamScript script;
        script.expectInformation(
            "Você não possui previlégios de administrador do sistema, portanto não pode acessar "
            "esta área!");
        // TIPO changes while the window is open; the next trigger reads it again and refuses with
        // the administrator message.
        executar("update TUSUARIO set TIPO = 'USUARIO' where LOGIN = 'CHEFE'");
        menu().item("Cadastro de Usuários")->trigger();
        script.verify();
    }
    {
        SeamScript script;
        script.expectInformation("Seu usuário não foi localizado!");
        // With the row deleted, the same item reports the user as not found instead of refusing
        // for the type.
        executar("delete from TUSUARIO where LOGIN = 'CHEFE'");
        menu().item("Cadastro de Usuários")->trigger();
        script.verify();
        // The other administrator items say nothing for a user not found.
        menu().dispatch("RelContRecDia1");
        script.verify();
    }
    // The menus stay as they were applied for the rest of the run.
    EXPECT_TRUE(enabled("Sistema"));
}

}  // namespace
