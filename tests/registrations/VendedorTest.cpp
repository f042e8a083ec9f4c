// Employees and sectors: deletion refused by budgets and sales, the search
// filter that never outlives the window, the employee picker of production
// orders, and sectors that copy their responsible employee's name and hand
// back the code of a row that still exists.
#include <QAction>
#include <QDir>
#include <QPushButton>

#include "app/MenuLayout.h"
#include "app/UMenu.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/MenuRegistrations.h"
#include "registrations/USetor.h"
#include "registrations/UVendedor.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// The refusal the employee window shows when the signed-in user lacks the deletion right. The test
// compares it word for word, so it must change together with the window's own text.
const QString kSemDireito =
    QStringLiteral("É necessário estar logado como administrador para excluir vendedores!");
// The first of the two informations shown when an employee is found in budgets or sales. It is
// matched exactly, wording included, so the window's message and this constant change together.
const QString kEmMovimentacoes =
    QStringLiteral("Não é possível excluir este funcionário pois ele está lista em movimentações!");

// Focus is given first because the key goes to the widget as the active control. A handler that
// moves on with Enter then starts from this box, as the phone check relies on.
void pressKey(QWidget* box, Qt::Key key) {
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, key);
}

// Seeds three employees with codes 1 to 3. Only the first has an e-mail, and one name holds an
// apostrophe and accents, so the search and the ordering meet a quote and non-ASCII letters.
class Funcionarios : public RegistrationFixture {
  protected:
    Funcionarios() {
        executar("insert into TVENDEDOR (CODIGO, NOME, EMAIL) values (1, 'JOANA', 'J@X.COM')");
        // The doubled quote is SQL escaping for one apostrophe. The stored name holds a single
        // quote, as the grid check and the search text both expect.
        executar("insert into TVENDEDOR (CODIGO, NOME) values (2, 'ANDRÉ D''ÁVILA')");
        executar("insert into TVENDEDOR (CODIGO, NOME) values (3, 'BRUNO')");
    }
    // Saves a picture of the window in a people folder under the temporary directory. mkpath
    // creates the folder when it is missing, and the save result is asserted, so an unwritable
    // folder fails the test.
    static void grab(QWidget& w, const QString& name) {
        QDir().mkpath(QDir::tempPath() + "/people");
        EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/people/" + name + ".png"));
    }
};

// The window opens on the dataset's own order, so code 1 is current. The list then sorts by name:
// the accented name comes first and the row at index 2 is the last of the three alphabetically.
TEST_F(Funcionarios, TheWindowOpensBrowsingInTheDataModulesOrder) {
    TFVendedor& w = open(FVendedor);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Funcionários");
    EXPECT_EQ(w.txtNome->objectName(), "txtNome");
    // The state combo is checked only by its item count and its first item. Any change to its list
    // must update both values here.
    EXPECT_EQ(w.DBEdit5->count(), 28);
    EXPECT_EQ(w.DBEdit5->itemText(0), "XX");
    EXPECT_TRUE(w.btnAlterar->isEnabled());
    // Data fields stay disabled while browsing; only Novo or Alterar enables them.
    EXPECT_FALSE(w.DBEdit2->isEnabled());
    EXPECT_EQ(w.hiddenMenuItems().size(), 7);
    // Not ordered until the list is shown.
    EXPECT_EQ(w.currentCode(), 1);
    grab(w, "TFVendedor");
    w.btnConsultar->click();
    // The grid is read only after Consultar because the name ordering is applied when the list is
    // shown.
    EXPECT_EQ(w.DBGrid1->cellText(0, 1), "ANDRÉ D'ÁVILA");
    EXPECT_EQ(w.DBGrid1->cellText(2, 1), "JOANA");
    grab(w, "TFVendedor-consulta");
}

// The next code is one above the highest stored, 3 + 1 = 4. The lowercase name typed is expected
// back in capitals.
TEST_F(Funcionarios, ANewEmployeeIsStoredInCapitalsAndBlankPhonesAreLeftWithEnter) {
    TFVendedor& w = open(FVendedor);
    SeamScript script;
    w.btnNovo->click();
    EXPECT_EQ(w.currentCode(), 4);
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    typeText(w.DBEdit2, "cecília");
    // An empty masked box would normally refuse to be left. Enter on it moves focus to the next
    // phone box and keeps the mask's blank text instead of raising an error.
    pressKey(w.DBEdit10, Qt::Key_Return);  // a blank phone box: no mask error
    EXPECT_TRUE(w.DBEdit11->hasFocus());
    EXPECT_EQ(w.DBEdit10->Text(), w.DBEdit10->editMask().blankText());
    w.DBEdit12->setFocus();
    // Eleven digits fill the mask, and the stored value keeps the mask's literals. "01198765432"
    // becomes "(011)9876-5432": three digits of area code, then four and four.
    QTest::keyClicks(w.DBEdit12, "01198765432");
    w.DBEdit5->setFocus();
    w.DBEdit5->setCurrentIndex(w.DBEdit5->findText("SP"));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices. Emitting it
    // by hand makes the window's handler write the state field as a real pick would.
    emit w.DBEdit5->activated(w.DBEdit5->currentIndex());
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(texto("select NOME from TVENDEDOR where CODIGO = 4"), "CECÍLIA");
    EXPECT_EQ(texto("select UF from TVENDEDOR where CODIGO = 4"), "SP");
    EXPECT_EQ(texto("select CELULAR from TVENDEDOR where CODIGO = 4"), "(011)9876-5432");
    // The blank phone left with Enter keeps the all-zero placeholder.
    EXPECT_EQ(texto("select TELEFONE from TVENDEDOR where CODIGO = 4"), "(000)0000-0000");
    // Once the post succeeds the window is back to browsing, so Save is disabled again.
    EXPECT_FALSE(w.btnSalvar->isEnabled());
}

// Employee 1 appears only in sales and employee 2 in both budgets and sales. Employee 3 appears
// only in a production order, which the check ignores, so it is the only one deleted.
TEST_F(Funcionarios, AnEmployeeNamedByBudgetsOrSalesIsNotDeleted) {
    executar("insert into TVENDAS (CODIGO, VENDEDOR) values (1, 1)");
    executar("insert into TORCAMENTO (CODIGO, VENDEDOR) values (1, 2)");
    executar("insert into TVENDAS (CODIGO, VENDEDOR) values (2, 2)");
    // Production orders take no part in the check.
    executar("insert into TORDEM_PRODUCAO (CODIGO, FUNCIONARIO) values (1, 3)");
    TFVendedor& w = open(FVendedor);
    SeamScript script;
    struct Case {
        qint64 codigo;
        QString listed;
    };
    // The suffix names the tables where the employee was found. It is ", Vendas" for code 1 and "
    // Orçamentos, Vendas" for code 2. The leading comma or space is pinned exactly, so the way the
    // list is joined must not change.
    for (const Case& c : {Case{1, ", Vendas"}, Case{2, " Orçamentos, Vendas"}}) {
        ASSERT_TRUE(w.dataset().Locate("CODIGO", c.codigo));
        // A refused deletion still asks for confirmation first. Only after the answer yes do the
        // two informations follow, in this order.
        script.expectConfirm(kConfirmaExclusao, true)
            .expectInformation(kEmMovimentacoes)
            .expectInformation(kTabelasRelacionadas + c.listed);
        w.btnExcluir->click();
        script.verify();
    }
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 3));
    script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
    w.btnExcluir->click();
    script.verify();
    // 3 rows minus the one deleted leaves 2, and code 3 is the one missing.
    EXPECT_EQ(inteiro("select count(*) from TVENDEDOR"), 2);
    EXPECT_EQ(inteiro("select count(*) from TVENDEDOR where CODIGO = 3"), 0);
}

// The right is given as lowercase "sim" and the window still refuses, so the comparison takes
// letter case into account.
TEST_F(Funcionarios, OnlyAnExactSimGivesTheDeleteRight) {
    signIn("MIRIAM", "ADMINISTRADOR", "sim");
    TFVendedor& w = open(FVendedor);
    SeamScript script;
    script.expectInformation(kSemDireito);
    w.btnExcluir->click();
    script.verify();
    // The refusal comes before any confirmation, and all three rows remain.
    EXPECT_EQ(inteiro("select count(*) from TVENDEDOR"), 3);
}

// A filter left behind would hide employees from the sale window, the
// pickers and the code allocation: an empty text and the window's close
// switch it off.
TEST_F(Funcionarios, TheSearchFilterEndsWithAnEmptyTextAndWithTheWindow) {
    // A row with no name must come back once the filter is cleared. It is the fourth row counted
    // after each reset.
    executar("insert into TVENDEDOR (CODIGO) values (4)");  // no name yet
    TFVendedor& w = open(FVendedor, 1);
    ClientDataset& vendedores = *DM->TBVENDEDOR;
    // The search text holds an apostrophe and an accented letter. It matches only one name without
    // breaking the filter expression, so the quote is handled and the match ignores case.
    typeText(w.txtNome, "d'á");
    EXPECT_EQ(vendedores.RecordCount(), 1);
    EXPECT_EQ(w.DBGrid1->cellText(0, 1), "ANDRÉ D'ÁVILA");
    w.txtNome->clear();
    // Clearing the text turns filtering off entirely rather than leaving an empty filter.
    EXPECT_FALSE(vendedores.Filtered());
    EXPECT_EQ(vendedores.RecordCount(), 4);

    typeText(w.txtNome, "o");
    // Of the named rows only two contain an "o". The nameless row drops out under any non-empty
    // filter.
    EXPECT_EQ(vendedores.RecordCount(), 2);  // JOANA, BRUNO
    // Closing is the second way the filter ends. Without it the shared TBVENDEDOR dataset would
    // stay filtered for every other window.
    w.close();
    EXPECT_FALSE(vendedores.Filtered());
    EXPECT_EQ(vendedores.RecordCount(), 4);
}

TEST_F(Funcionarios, APickInTheListHandsTheCodeToTheProductionOrder) {
    // The picker flag is set before opening, as a production order does, so the window opens in
    // picking mode.
    ModoPesquisaFuncionario = true;
    TFVendedor& w = open(FVendedor, 1);
    typeText(w.txtNome, "bru");
    // In picking mode a double-click hands the current row's code over, hides the window and
    // removes the filter. The only match for "bru" is employee 3.
    emit w.DBGrid1->DblClick();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(CodigoFuncionarioSelecionado, 3);
    EXPECT_TRUE(ModoPesquisaFuncionario);  // the picker leaves its flag as it is
    EXPECT_FALSE(DM->TBVENDEDOR->Filtered());
}

// Consultar clears the picker flag because the window's own list is not a pick. Enter on a row
// then records its code but keeps the window open on the data page.
TEST_F(Funcionarios, EnterInTheListKeepsTheCodeAndOutsidePickingShowsTheRow) {
    TFVendedor& w = open(FVendedor);
    ModoPesquisaFuncionario = true;
    w.btnConsultar->click();  // the window's own list is no picking
    EXPECT_FALSE(ModoPesquisaFuncionario);
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    pressKey(w.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(CodigoFuncionarioSelecionado, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.DBEdit2->text(), "JOANA");

    // A double-click outside picking shows the row and keeps no code.
    CodigoFuncionarioSelecionado = 0;
    w.btnConsultar->click();
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 3));
    emit w.DBGrid1->DblClick();
    EXPECT_EQ(CodigoFuncionarioSelecionado, 0);
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.DBEdit2->text(), "BRUNO");
}

TEST_F(Funcionarios, TheMenuOpensTheEmployeeWindowOutOfPickerMode) {
    // Every dataset the listed windows use is opened before the menu is built.
    for (ClientDataset* dataset :
         {DM->TBVENDEDOR, DM->TBSETOR, DM->TBTRANSPORTADORA, DM->TBBANCO, DM->TBCONTBANC})
        dataset->Open();
    registerRegistrationWindows();
    TFMenu menu;
    // FMenu points at a menu that lives on this function's stack. It is set back to nullptr at the
    // end so later code does not reach a destroyed menu.
    FMenu = &menu;
    menu.show();
    for (const char* item :
         {"Setores", "Funcionários", "Transportadoras", "Bancos", "Contas Bancárias"})
        EXPECT_TRUE(menu.menu().reachable(menu.item(item))) << item;
    SeamScript script;
    for (const char* source : {"Funcionários", "btnVendedor"}) {
        // Each source is tried with the flag left true. Both the menu item and the toolbar button
        // must clear it before the window shows.
        ModoPesquisaFuncionario = true;  // left by a production order's picker
        // The check runs while the modal is up. It requires the shared FVendedor instance, and a
        // flag that is already false at that moment.
        script.expectModal("TFVendedor", [](QDialog& w) {
            EXPECT_EQ(&w, FVendedor.data());
            EXPECT_FALSE(ModoPesquisaFuncionario);
        });
        if (QString(source) == "btnVendedor")
            menu.button(source)->click();
        else
            menu.item(source)->trigger();
        script.verify();
    }
    // The remaining menu items are only checked to open their own window modally.
    for (const auto& [item, window] : {std::pair{"Setores", "TFSetor"},
                                       {"Transportadoras", "TFTransportadora"},
                                       {"Bancos", "TFBanco"},
                                       {"Contas Bancárias", "TFContaBancaria"}}) {
        script.expectModal(window);
        menu.item(item)->trigger();
        script.verify();
    }
    menu.hide();
    FMenu = nullptr;
}

// Seeds two employees, sector 1 with a responsible code and the copied name, and sector 2 with
// neither.
class Setores : public RegistrationFixture {
  protected:
    Setores() {
        executar("insert into TVENDEDOR (CODIGO, NOME) values (1, 'JOANA')");
        executar("insert into TVENDEDOR (CODIGO, NOME) values (2, 'BRUNO')");
        executar(
            "insert into TSETOR (CODIGO, DESCRICAO, RESPONSAVEL, DESC_RESPONSAVEL) "
            "values (1, 'CORTE', 1, 'JOANA')");
        executar("insert into TSETOR (CODIGO, DESCRICAO) values (2, 'COSTURA')");
    }
};

TEST_F(Setores, SavingCopiesTheResponsibleNameOrKeepsTheOldOne) {
    TFSetor& w = open(FSetor);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Setores");
    EXPECT_TRUE(w.hiddenMenuItems().isEmpty());
    QDir().mkpath(QDir::tempPath() + "/people");
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/people/TFSetor.png"));
    SeamScript script;
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    w.btnAlterar->click();
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    // Chosen from the list of employees' names.
    w.DBLookupComboBox1->choose(w.DBLookupComboBox1->findText("BRUNO"));
    EXPECT_EQ(w.DBEdit3->text(), "2");
    w.btnSalvar->click();
    // On save, the name stored with the sector is looked up from the responsible code.
    EXPECT_EQ(texto("select DESC_RESPONSAVEL from TSETOR where CODIGO = 1"), "BRUNO");
    EXPECT_EQ(inteiro("select RESPONSAVEL from TSETOR where CODIGO = 1"), 2);

    // A code that names no employee keeps the name stored before.
    w.btnAlterar->click();
    w.DBEdit3->setFocus();
    w.DBEdit3->selectAll();
    // Code 99 matches no employee. The code is saved as typed while the stored name stays what it
    // was.
    QTest::keyClicks(w.DBEdit3, "99");
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(inteiro("select RESPONSAVEL from TSETOR where CODIGO = 1"), 99);
    EXPECT_EQ(texto("select DESC_RESPONSAVEL from TSETOR where CODIGO = 1"), "BRUNO");
    w.PageControl1->setCurrentIndex(1);
    // The list's third column reads the stored copy, not a fresh lookup, so it still shows the old
    // name.
    EXPECT_EQ(w.DBGrid1->cellText(0, 2), "BRUNO");
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/people/TFSetor-consulta.png"));
}

TEST_F(Setores, EnterInTheResponsibleListSavesANewSector) {
    TFSetor& w = open(FSetor);
    SeamScript script;
    w.btnNovo->click();
    EXPECT_EQ(w.currentCode(), 3);
    typeText(w.DBEdit2, "acabamento");
    // Enter on the responsible list posts the new sector without Save being clicked. The
    // description typed in lowercase is stored in capitals.
    w.DBLookupComboBox1->choose(w.DBLookupComboBox1->findText("JOANA"));
    pressKey(w.DBLookupComboBox1, Qt::Key_Return);
    script.verify();
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    EXPECT_EQ(texto("select DESCRICAO || '/' || DESC_RESPONSAVEL from TSETOR where CODIGO = 3"),
              "ACABAMENTO/JOANA");
}

// The raw-material movement reads the sector code the window leaves: after a
// cancelled new sector it is the code of a row that still exists.
TEST_F(Setores, ClosingWhileEnteringANewSectorHandsBackAnExistingCode) {
    TFSetor& w = open(FSetor);
    // Row 2 is made current first, so the code left after cancelling can be compared with real
    // rows.
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 2));
    w.btnNovo->click();
    // Novo already writes row 3 to the table. Closing must take that row away, and the handed-back
    // code must not point at it.
    ASSERT_EQ(inteiro("select count(*) from TSETOR where CODIGO = 3"), 1);
    w.close();
    EXPECT_EQ(inteiro("select count(*) from TSETOR"), 2);
    EXPECT_NE(CodigoSetorSelecionado, 3);
    // Whatever code is left must name a row that still exists: the query counts exactly one match.
    EXPECT_EQ(
        inteiro(
            QString("select count(*) from TSETOR where CODIGO = %1").arg(CodigoSetorSelecionado)),
        1);

    // Closing without editing leaves the current sector's code.
    TFSetor& again = open(FSetor);
    // Opened and closed without editing, the window leaves the code of the row that was current.
    ASSERT_TRUE(again.dataset().Locate("CODIGO", 1));
    again.close();
    EXPECT_EQ(CodigoSetorSelecionado, 1);
}

TEST_F(Setores, TheListShowsTheDataPageAndDeletingNeedsTheRight) {
    // A raw-material movement uses sector 2, yet deletion below goes ahead, so sectors have no
    // usage check.
    executar("insert into TMOV_MATERIA (CODIGO, SETOR) values (1, 2)");
    TFSetor& w = open(FSetor);
    w.btnConsultar->click();
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 2));
    // A double-click on the list outside any picking switches to the data page on the clicked row.
    emit w.DBGrid1->DblClick();
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.DBEdit2->text(), "COSTURA");

    SeamScript script;
    // Signed in with the right set to "NAO", the sector window refuses before asking anything.
    signIn("MIRIAM", "ADMINISTRADOR", "NAO");
    script.expectInformation("É necessário estar logado como administrador para excluir setores!");
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TSETOR"), 2);

    // A sector used by raw-material movements is deleted all the same.
    LoginUsuario = "CHEFE";
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TSETOR where CODIGO = 2"), 0);
}

}  // namespace
