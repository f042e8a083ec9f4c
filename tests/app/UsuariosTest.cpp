// The users window: states, a new user's defaults, passwords, messages and
// shortcuts, checked in the database.
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "app/UUsuarios.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/SeamScript.h"

using namespace menutest;

namespace {

// Each test signs in as an administrator and then works on one users window, which this fixture
// owns and opens through open().
class Usuarios : public MenuFixture {
  protected:
    // The test for a non-administrator later demotes this CHEFE row in the table, so this account
    // must be the signed-in one.
    Usuarios() { signIn({"CHEFE", "ADMINISTRADOR", {}, "CHAVE"}); }
    // The window is destroyed first, before the base fixture is torn down.
    ~Usuarios() override { window_.reset(); }

    // The window opened as the menu opens it, shown (FormShow run).
    TFUsuarios& open(bool expectShown = true) {
        // Each call makes a new window, and assigning window_ destroys any earlier one. FUsuarios
        // then names the shown window, as it does when the menu opens it.
        window_ = std::make_unique<TFUsuarios>();
        FUsuarios = window_.get();
        window_->show();
        // A window that closes itself at once, as it does for a non-administrator, may never be
        // exposed, so the caller can skip this wait.
        if (expectShown) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        }
        return *window_;
    }
    // Focus and selectAll make the keystrokes replace the box's text rather than add to it.
    // keyClicks sends real key events, so the box's own handling applies, such as upper-casing
    // "maria" to "MARIA".
    void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // coalesce turns a NULL column into "<null>". That keeps it apart from a login with no row,
    // for which the tests expect an empty string.
    QString coluna(const QString& login, const QString& column) {
        return valor(
            QStringLiteral("select coalesce(%1, '<null>') from TUSUARIO where LOGIN = '%2'")
                .arg(column, login));
    }
    // Every listed button and box must match browse mode. A single control out of step makes this
    // false.
    bool browsing(TFUsuarios& w) {
        return w.btnNovo->isEnabled() && w.btnAlterar->isEnabled() && w.btnExcluir->isEnabled() &&
               w.btnSair->isEnabled() && !w.btnSalvar->isEnabled() && !w.btnCancelar->isEnabled() &&
               !w.DBEdit1->isEnabled() && !w.DBEdit2->isEnabled() && !w.Edit1->isEnabled() &&
               !w.DBRadioGroup1->isEnabled() && !w.GroupPermissoes->isEnabled();
    }
    // This is the exact opposite of browsing() on each control, so a window in a mixed state
    // passes neither check.
    bool editing(TFUsuarios& w) {
        return !w.btnNovo->isEnabled() && !w.btnAlterar->isEnabled() &&
               !w.btnExcluir->isEnabled() && !w.btnSair->isEnabled() && w.btnSalvar->isEnabled() &&
               w.btnCancelar->isEnabled() && w.DBEdit1->isEnabled() && w.DBEdit2->isEnabled() &&
               w.Edit1->isEnabled() && w.DBRadioGroup1->isEnabled() &&
               w.GroupPermissoes->isEnabled();
    }

    std::unique_ptr<TFUsuarios> window_;
};

TEST_F(Usuarios, NewUserWithItsDefaultsAndAHashedPassword) {
    TFUsuarios& w = open();
    EXPECT_TRUE(browsing(w));
    EXPECT_FALSE(w.RadioSuporte->isEnabled());
    // The window holds 13 permission boxes.
    EXPECT_EQ(w.permissoes.size(), 13u);

    SeamScript script;
    w.btnNovo->click();
    EXPECT_TRUE(editing(w));
    EXPECT_TRUE(w.DBEdit1->hasFocus());
    EXPECT_EQ(w.DBRadioGroup1->Value(), "USUARIO");
    EXPECT_FALSE(w.permissao("EDITAR_ESTOQUE")->isChecked());
    EXPECT_TRUE(w.permissao("EXCLUIR_CADASTROS")->isChecked());
    EXPECT_FALSE(w.permissao("ACESSO_RELATORIOS_FINANCEIRO")->isChecked());
    EXPECT_FALSE(w.permissao("ACESSO_RELATORIOS_ESTOQUE")->isChecked());
    EXPECT_TRUE(w.permissao("ACESSO_CADASTROS")->isChecked());

    // Two saves are refused before the third succeeds. With both password boxes empty, the window
    // asks for a password. With "abc" against "abd", it says they differ. After each refusal the
    // window stays in editing and writes no MARIA row.
    type(w.DBEdit1, "maria");
    EXPECT_EQ(w.DBEdit1->text(), "MARIA");
    // Both boxes empty: a new user needs a password.
    script.expectInformation("Informe a senha do novo usuário!");
    w.btnSalvar->click();
    EXPECT_TRUE(editing(w));
    // Boxes that differ.
    type(w.DBEdit2, "abc");
    type(w.Edit1, "abd");
    script.expectInformation("Senhas não conferem!");
    w.btnSalvar->click();
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(coluna("MARIA", "LOGIN"), "");
    script.verify();

    // Enter in the repetition box saves.
    type(w.Edit1, "abc");
    // Enter in the repetition box saves, like Salvar.
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    script.verify();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(coluna("MARIA", "TIPO"), "USUARIO");
    // EDITAR_ESTOQUE was unchecked on the new user and is stored as NULL. The other unchecked
    // rights are stored as "NAO".
    EXPECT_EQ(coluna("MARIA", "EDITAR_ESTOQUE"), "<null>");
    EXPECT_EQ(coluna("MARIA", "EXCLUIR_CADASTROS"), "SIM");
    EXPECT_EQ(coluna("MARIA", "ACESSO_RELATORIOS_FINANCEIRO"), "NAO");
    EXPECT_EQ(coluna("MARIA", "ACESSO_RELATORIOS_VENDAS"), "NAO");
    EXPECT_EQ(coluna("MARIA", "ACESSO_RELATORIOS_COMPRAS"), "NAO");
    EXPECT_EQ(coluna("MARIA", "ALTERAR_CADASTROS"), "SIM");
    // The column holds a hash, not "abc", and that hash verifies against "abc".
    const QString stored = coluna("MARIA", "SENHA");
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(verifyPassword(stored, "abc"));
}

// When Alterar leaves both password boxes empty, the stored hash stays exactly as it was; when
// they are filled, it is replaced.
TEST_F(Usuarios, AlterarKeepsOrReplacesThePassword) {
    addUser({"JOAO", "USUARIO", {}, "VELHA"});
    TFUsuarios& w = open();
    ASSERT_TRUE(DM->TBUSUARIO->Locate("LOGIN", QString("JOAO")));
    const QString before = coluna("JOAO", "SENHA");
    SeamScript script;

    w.btnAlterar->click();
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(w.DBEdit2->text(), "");
    EXPECT_EQ(w.Edit1->text(), "");
    w.permissao("ACESSO_VENDAS")->click();
    // Choice 0 of the radio group stores ADMINISTRADOR, as checked below.
    w.DBRadioGroup1->choose(0);
    w.btnSalvar->click();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(coluna("JOAO", "SENHA"), before);
    EXPECT_EQ(coluna("JOAO", "ACESSO_VENDAS"), "NAO");
    EXPECT_EQ(coluna("JOAO", "TIPO"), "ADMINISTRADOR");

    w.btnAlterar->click();
    // "nova" and "NOVA" are accepted as matching, and the new hash verifies "Nova", so the case
    // typed makes no difference here.
    type(w.DBEdit2, "nova");
    type(w.Edit1, "NOVA");
    w.btnSalvar->click();
    script.verify();
    EXPECT_NE(coluna("JOAO", "SENHA"), before);
    EXPECT_TRUE(verifyPassword(coluna("JOAO", "SENHA"), "Nova"));
    EXPECT_FALSE(verifyPassword(coluna("JOAO", "SENHA"), "VELHA"));
}

TEST_F(Usuarios, CancelDuplicateAndDelete) {
    addUser({"ANA"});
    TFUsuarios& w = open();
    // The count is taken after ANA is added, so a successful delete leaves users - 1.
    const qint64 users = Query::scalarInt(banco(), "select count(*) from TUSUARIO");
    SeamScript script;

    // Cancelar drops the new row.
    w.btnNovo->click();
    type(w.DBEdit1, "TEMP");
    w.btnCancelar->click();
    EXPECT_TRUE(browsing(w));
    EXPECT_FALSE(DM->TBUSUARIO->Locate("LOGIN", QString("TEMP")));

    // A login already taken is refused and the typing stays.
    w.btnNovo->click();
    type(w.DBEdit1, "ana");
    type(w.DBEdit2, "x");
    type(w.Edit1, "x");
    // "ana" is upper-cased to ANA, which already exists. The error names it, and the window stays
    // in editing with the typing kept.
    script.expectErrorContaining("ANA");
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(w.DBEdit1->text(), "ANA");
    w.btnCancelar->click();

    // Excluir asks first; No keeps the user.
    ASSERT_TRUE(DM->TBUSUARIO->Locate("LOGIN", QString("ANA")));
    // Answering No keeps ANA, and answering Yes deletes the row.
    script.expectConfirm("Você realmente deseja excluir o usuário?", false);
    w.btnExcluir->click();
    EXPECT_EQ(coluna("ANA", "LOGIN"), "ANA");
    script.expectConfirm("Você realmente deseja excluir o usuário?", true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(coluna("ANA", "LOGIN"), "");
    EXPECT_EQ(Query::scalarInt(banco(), "select count(*) from TUSUARIO"), users - 1);
}

// Alterar to a login another user has: refused, and the row stays in editing
// with what was typed (login, type, rights); mended, the next Salvar stores it
// once, and nothing of the refused attempt reaches another save.
TEST_F(Usuarios, AlterarToATakenLoginKeepsTheTypingInEditing) {
    addUser({"ANA"});
    // JOAO starts with ACESSO_VENDAS = "SIM", so the click below unchecks it.
    addUser({"JOAO", "USUARIO", {{"ACESSO_VENDAS", "SIM"}}});
    TFUsuarios& w = open();
    ASSERT_TRUE(DM->TBUSUARIO->Locate("LOGIN", QString("JOAO")));
    SeamScript script;

    w.btnAlterar->click();
    type(w.DBEdit1, "ana");
    w.DBRadioGroup1->choose(0);
    w.permissao("ACESSO_VENDAS")->click();
    script.expectErrorContaining("ANA");
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(w.DBEdit1->text(), "ANA");
    EXPECT_EQ(w.DBRadioGroup1->Value(), "ADMINISTRADOR");
    EXPECT_FALSE(w.permissao("ACESSO_VENDAS")->isChecked());
    // After the refusal the dataset holds no pending change, so the refused attempt cannot be
    // written by a later save.
    EXPECT_EQ(DM->TBUSUARIO->ChangeCount(), 0);
    EXPECT_EQ(coluna("JOAO", "TIPO"), "USUARIO");
    EXPECT_EQ(coluna("ANA", "TIPO"), "USUARIO");

    // Mending the login to JOANA saves in place of JOAO, keeping the type and rights chosen during
    // the refused attempt. ANA is left untouched.
    type(w.DBEdit1, "joana");
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(coluna("JOAO", "LOGIN"), "");
    EXPECT_EQ(coluna("JOANA", "TIPO"), "ADMINISTRADOR");
    EXPECT_EQ(coluna("JOANA", "ACESSO_VENDAS"), "NAO");
    EXPECT_EQ(coluna("ANA", "LOGIN"), "ANA");

    // Saving the same login again is no duplicate.
    w.btnAlterar->click();
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(browsing(w));
}

// F1, F2, F4, F5 and Esc act through the window's hidden menu items. Each works only while the
// matching button is enabled: F5 with Salvar disabled and F2 during editing change nothing.
TEST_F(Usuarios, ShortcutsActOnlyWhileTheirButtonIsEnabled) {
    TFUsuarios& w = open();
    SeamScript script;
    EXPECT_TRUE(w.triggerShortcut(QKeySequence(Qt::Key_F5)));  // Salvar disabled: nothing
    EXPECT_TRUE(browsing(w));
    w.triggerShortcut(QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(editing(w));
    w.triggerShortcut(QKeySequence(Qt::Key_F2));  // Alterar disabled
    w.triggerShortcut(QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(browsing(w));
    w.triggerShortcut(QKeySequence(Qt::Key_F4));
    script.verify();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.hiddenMenuItems(),
              QStringList({"Novo1", "Alterar1", "Salvar1", "Cancelar1", "Excluir1", "Sair1"}));
}

TEST_F(Usuarios, ANonAdministratorSeesItCloseAtOnce) {
    // The row is changed straight in the table, and the window is opened without waiting for
    // exposure. It must close itself within 5000 ms.
    executar("update TUSUARIO set TIPO = 'USUARIO' where LOGIN = 'CHEFE'");
    TFUsuarios& w = open(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
}

}  // namespace
