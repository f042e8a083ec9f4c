// The language window: the stored language relabels the main window by
// position whenever the window closes; any other value changes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "admin/UIdioma.h"
#include "platform/ui/DBControls.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/SeamScript.h"

using namespace menutest;

namespace {

// What the main window shows at the relabelled positions of its layout: the
// two buttons, the first four menus, items 1-5 of the first, 1-2 of the
// second, 1-3 of the third and 1-5 of the fourth.
QStringList shownCaptions(TFMenu& menu) {
    // The 21 names are listed in the same order as the expected captions in
    // EachLanguageRelabelsItsPositionsAndKeepsTheActions, which are compared position by position.
    const char* const positions[] = {"btnProdutos",
                                     "btnContato",
                                     "Cadastros1",
                                     "OrdemProducao1",
                                     "Vendas1",
                                     "Compras1",
                                     "Produtos1",
                                     "GruposdeProdutos1",
                                     "SubgruposdeGrupos1",
                                     "Setores1",
                                     "Funcionarios1",
                                     "OrdemdeProducao1",
                                     "ConsultasdeOrdemdeProducao1",
                                     "NovaVenda1",
                                     "ConsultarVendas1",
                                     "RelVendasDia1",
                                     "NovaCompra1",
                                     "ConsultarCompras1",
                                     "RelComprasFornecedor1",
                                     "RelComprasProduto1",
                                     "RelComprasPeriodo1"};
    QStringList shown;
    // Each name is looked up as a button first and otherwise as a menu item. For items, only the
    // text before the tab is kept, so "Produtos\tF1" gives "Produtos".
    for (const char* name : positions) {
        if (QPushButton* button = menu.button(QString::fromLatin1(name)))
            shown << button->text();
        else
            shown << menu.item(QString::fromLatin1(name))->text().section(QLatin1Char('\t'), 0, 0);
    }
    return shown;
}

class Idioma : public MenuFixture {
  protected:
    // Each test starts signed in as GERENTE with type ADMINISTRADOR.
    Idioma() { signIn({"GERENTE", "ADMINISTRADOR"}); }
    // Uses a bound parameter, so accented or arbitrary text such as "Español" or "Klingon" is
    // stored as given. The statement has no where clause and updates every TIDIOMA row.
    void storeLanguage(const QString& idioma) {
        Query update(*DM->SQLConnection2);
        update.setSQL(QStringLiteral("update TIDIOMA set IDIOMA = :idioma"));
        update.ParamByName(QStringLiteral("idioma")).setAsString(idioma);
        update.ExecSQL();
    }
    QString storedLanguage() {
        return scalarText(*DM->SQLConnection2, QStringLiteral("select IDIOMA from TIDIOMA"));
    }
    SeamScript script_;
};

TEST_F(Idioma, EachLanguageRelabelsItsPositionsAndKeepsTheActions) {
    struct Case {
        const char* idioma;
        QStringList shown;
    };
    // The third case, Português, is the baseline that other values are expected to leave in place.
    // Position 18 reads "Consultar Compras" in all three languages.
    const Case cases[] = {
        {"Español",
         {"Productos",
          "Clientes",
          "Catastros",
          "Operaciones",
          "Informes",
          "Configuración",
          "Productos",
          "Grupos",
          "Subgrupos",
          "Proveedores",
          "Clientes",
          "Entrada de Productos",
          "Salida de Productos",
          "Relatótio Operaciones",
          "Relatótio Inventario",
          "Relatório de Proveedores",
          "Base de Datos",
          "Consultar Compras",
          "Idioma",
          "Explicación",
          "Realizar o restaurar copia de seguridad"}},
        {"English",
         {"Products",
          "Clients",
          "Cadastre",
          "Operations",
          "Reports",
          "Settings",
          "Products",
          "Groups",
          "Subgroups",
          "Suppliers",
          "Clients",
          "Input Products",
          "Output Products",
          "Report of Operations",
          "Inventory Report",
          "Suppliers Report",
          "Database",
          "Consultar Compras",
          "Language",
          "Explanation",
          "Backup"}},
        {"Português",
         {"Produtos",
          "Clientes",
          "Cadastros",
          "Movimentações",
          "Relatórios",
          "Configurações",
          "Produtos",
          "Grupos",
          "Subgrupos",
          "Fornecedores",
          "Clientes",
          "Entrada de Produtos",
          "Saída de Produtos",
          "Relatório de Movimentações",
          "Relatório de Estoque",
          "Relatório de Fornecedores",
          "Banco de Dados",
          "Consultar Compras",
          "Idioma",
          "Sobre",
          "Realizar/Restaurar Backup"}},
    };
    // One main window is relabelled case after case, so each language must set every listed
    // position and not rely on the captions a previous case left.
    TFMenu& main = showMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        aplicarIdioma(main, QString::fromUtf8(c.idioma));
        EXPECT_EQ(shownCaptions(main), c.shown);
    }
    // Another value changes nothing.
    for (const char* other : {"Deutsch", "", "português"}) {
        SCOPED_TRACE(other);
        aplicarIdioma(main, QString::fromUtf8(other));
        EXPECT_EQ(shownCaptions(main), cases[2].shown);
    }
    // Only captions change: keys are still shown beside them and act on their items.
    EXPECT_EQ(main.item("Produtos1")->text(), "Produtos\tF1");
    EXPECT_EQ(main.menu().shortcutOwner(QKeySequence(Qt::Key_F1)), main.item("Produtos1"));
}

TEST_F(Idioma, ClosingTheWindowRelabelsByTheStoredLanguage) {
    storeLanguage(QStringLiteral("Español"));
    TFMenu& main = showMenu();
    // The first dialog only checks its title and the stored choice, then closes without OK; the
    // stored Español is still applied when it closes.
    script_.expectModal(QStringLiteral("TFIdioma"), [](QDialog& window) {
        auto& idioma = static_cast<TFIdioma&>(window);
        EXPECT_EQ(idioma.windowTitle(), "Select your language / Selecione o seu Idioma");
        EXPECT_EQ(idioma.DBRadioGroup1->Value(), "Español");
        // Closed without OK: the stored language still applies.
    });
    main.dispatch(QStringLiteral("Idioma1"));
    script_.verify();
    EXPECT_EQ(main.button("btnProdutos")->text(), "Productos");

    script_.expectModal(QStringLiteral("TFIdioma"), [](QDialog& window) {
        auto& idioma = static_cast<TFIdioma&>(window);
        // The stored value becomes English and the main window follows it on closing, both for a
        // button and for a menu.
        idioma.DBRadioGroup1->choose(0);  // English
        idioma.btnOk->click();
    });
    main.dispatch(QStringLiteral("Idioma1"));
    script_.verify();
    EXPECT_EQ(storedLanguage(), "English");
    EXPECT_EQ(main.button("btnProdutos")->text(), "Products");
    EXPECT_EQ(main.item("Cadastros1")->text(), "Cadastre");

    // With an unknown stored value, closing the dialog leaves the English captions from the
    // previous step.
    storeLanguage(QStringLiteral("Klingon"));
    script_.expectModal(QStringLiteral("TFIdioma"));
    main.dispatch(QStringLiteral("Idioma1"));
    script_.verify();
    EXPECT_EQ(main.button("btnProdutos")->text(), "Products");
}

}  // namespace
