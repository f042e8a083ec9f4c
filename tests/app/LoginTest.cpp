// The login window: the default-account offer, the login with its keyboard,
// case-insensitive passwords, legacy clear passwords and the hand-over to the
// loading window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/UCarregandoSistema.h"
#include "core/Globals.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Passwords.h"
#include "platform/ui/Edit.h"
#include "tests/app/LoginTestFixture.h"
#include "tests/support/SeamScript.h"

using namespace logintest;

namespace {

class LoginTest : public ::testing::Test {
  protected:
    void TearDown() override {
        login.reset();
        LoginUsuario.clear();
    }

    // Types as a person would, so the boxes turn the letters into upper case.
    void redigitar(Edit* box, const QString& text) {
        box->clear();
        logintest::digitar(box, text);
    }

    void mostrar() { ASSERT_TRUE(mostrarAtiva(login.get())); }

    Instalacao instalacao;
    std::unique_ptr<TFLogin> login;
};

TEST_F(LoginTest, OffersTheDefaultAccountWhileItKeepsItsPassword) {
    login = abrirLogin();
    ASSERT_TRUE(login->loginDisponivel());
    EXPECT_EQ(login->windowTitle(), "Login");
    EXPECT_FALSE(login->Label4->isHidden());
    EXPECT_FALSE(login->Label5->isHidden());
    EXPECT_FALSE(login->Bevel1->isHidden());
    EXPECT_EQ(login->Label4->text(), "Usuário: admin");
    EXPECT_EQ(login->Label5->text(), "  Senha: admin");
    EXPECT_EQ(login->Edit1->Text(), "ADMIN");
    EXPECT_EQ(login->Edit2->Text(), "ADMIN");
    EXPECT_EQ(login->Edit2->echoMode(), QLineEdit::Password);
    login->grab().save("/tmp/login/TFLogin.png");
}

TEST_F(LoginTest, HidesTheHintOnceTheDefaultPasswordChanged) {
    instalacao.executar(QStringLiteral("update TUSUARIO set SENHA = '%1' where LOGIN = 'ADMIN'")
                            .arg(hashPassword("OUTRA")));
    login = abrirLogin();
    ASSERT_TRUE(login->loginDisponivel());
    EXPECT_TRUE(login->Label4->isHidden());
    EXPECT_TRUE(login->Label5->isHidden());
    EXPECT_TRUE(login->Bevel1->isHidden());
    EXPECT_EQ(login->Edit1->Text(), "");
    EXPECT_EQ(login->Edit2->Text(), "");
    login->grab().save("/tmp/login/TFLogin-semdica.png");
}

// Lower-case login and password are found and accepted; the login is kept in
// upper case and the loading window takes over, then the main window, once.
TEST_F(LoginTest, LowerCaseLoginEntersAndHandsOverToTheLoadingWindow) {
    JanelaPrincipalContada principal;
    login = abrirLogin();
    mostrar();
    redigitar(login->Edit1, "admin");
    redigitar(login->Edit2, "admin");
    EXPECT_EQ(login->Edit1->Text(), "ADMIN");

    SeamScript script;
    script.expectModal("TFCarregandoSistema", [&](QDialog& janela) {
        EXPECT_FALSE(login->isVisible());
        EXPECT_EQ(LoginUsuario, "ADMIN");
        EXPECT_TRUE(esperarAte([&] { return !janela.isVisible(); }, 60000));
    });
    script.expectModal("Form").expectEndProgram();
    teclar(login->Edit2, Qt::Key_Return);  // Enter in the password box enters
    script.verify();
    EXPECT_EQ(LoginUsuario, "ADMIN");
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(principal.criacoes.loadAcquire(), 1);
    ASSERT_TRUE(FCarregandoSistema);
    EXPECT_EQ(FCarregandoSistema->parent(), login.get());
}

// The offered account is entered on the verification its offer made; when
// its password changed since (another window stored a new one), the old
// password no longer enters.
TEST_F(LoginTest, TheOfferedAccountNoLongerEntersOnceItsPasswordChanged) {
    login = abrirLogin();
    mostrar();
    ASSERT_EQ(login->Edit2->Text(), "ADMIN");
    ClientDataset& usuarios = *DM->TBUSUARIO;
    ASSERT_TRUE(usuarios.Locate("LOGIN", "ADMIN"));
    usuarios.Edit();
    usuarios.FieldByName("SENHA").setAsString(hashPassword("OUTRA"));
    usuarios.Post();
    usuarios.ApplyUpdates(0);
    SeamScript script;
    script.expectInformation("Usuário ou Senha não Conferem !");
    login->btnEntrar->click();
    script.verify();
    EXPECT_EQ(LoginUsuario, "");
}

TEST_F(LoginTest, WrongPasswordOrUnknownLoginIsRefusedAndTheBoxesEmptied) {
    login = abrirLogin();
    mostrar();
    const struct {
        const char* usuario;
        const char* senha;
    } casos[] = {{"admin", "errada"}, {"ninguem", "admin"}, {"", ""}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.usuario);
        redigitar(login->Edit1, caso.usuario);
        redigitar(login->Edit2, caso.senha);
        SeamScript script;
        script.expectInformation("Usuário ou Senha não Conferem !");
        login->btnEntrar->click();
        script.verify();
        EXPECT_EQ(login->Edit1->Text(), "");
        EXPECT_EQ(login->Edit2->Text(), "");
        EXPECT_EQ(login->focusWidget(), login->Edit1);
        EXPECT_TRUE(login->isVisible());
        EXPECT_EQ(LoginUsuario, "");
    }
}

TEST_F(LoginTest, LegacyClearPasswordIsAcceptedOnceAndReplacedByItsHash) {
    instalacao.executar(
        "insert into TUSUARIO (LOGIN, SENHA, TIPO) values ('JOAO', 'SEGREDO', 'USUARIO')");
    login = abrirLogin();
    redigitar(login->Edit1, "joao");
    redigitar(login->Edit2, "segredo");
    SeamScript script;
    esperarEntrada(script);
    login->btnEntrar->click();
    script.verify();
    EXPECT_EQ(LoginUsuario, "JOAO");

    const QString armazenada = instalacao.senhaArmazenada("JOAO");
    EXPECT_TRUE(isPasswordHash(armazenada)) << armazenada.toStdString();
    EXPECT_TRUE(verifyPassword(armazenada, "Segredo"));
    // The shared dataset holds what the database holds.
    ASSERT_TRUE(DM->TBUSUARIO->Locate("LOGIN", QString("JOAO")));
    EXPECT_EQ(DM->TBUSUARIO->FieldByName("SENHA").AsString(), armazenada);
    EXPECT_EQ(DM->TBUSUARIO->ChangeCount(), 0);

    // The next start logs in with the same password, now against the hash.
    login.reset();
    LoginUsuario.clear();
    login = abrirLogin();
    redigitar(login->Edit1, "JOAO");
    redigitar(login->Edit2, "SEGREDO");
    SeamScript again;
    esperarEntrada(again);
    login->btnEntrar->click();
    again.verify();
    EXPECT_EQ(LoginUsuario, "JOAO");
    EXPECT_EQ(instalacao.senhaArmazenada("JOAO"), armazenada);
}

TEST_F(LoginTest, KeyboardMovesEntersAndCancels) {
    login = abrirLogin();
    mostrar();
    login->Edit1->setFocus();
    teclar(login->Edit1, Qt::Key_Return);
    EXPECT_EQ(login->focusWidget(), login->Edit2);
    teclar(login->Edit2, Qt::Key_Up);
    EXPECT_EQ(login->focusWidget(), login->Edit1);
    teclar(login->Edit1, Qt::Key_Down);
    EXPECT_EQ(login->focusWidget(), login->Edit2);

    {  // Down in the password box clicks "Entrar"
        redigitar(login->Edit2, "errada");
        SeamScript script;
        script.expectInformation("Usuário ou Senha não Conferem !");
        teclar(login->Edit2, Qt::Key_Down);
        script.verify();
    }
    for (Edit* box : {login->Edit1, login->Edit2}) {
        // Esc clicks "Cancelar": the window closes and the program ends.
        mostrar();
        SeamScript script;
        script.expectEndProgram();
        teclar(box, Qt::Key_Escape);
        script.verify();
        EXPECT_FALSE(login->isVisible());
    }
}

}  // namespace
