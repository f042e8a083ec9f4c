// The password-change window opened from the login window: the change of
// login and password, its refusals, and what the login window does after it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/UTrocarSenha.h"
#include "core/Globals.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Passwords.h"
#include "platform/ui/Edit.h"
#include "tests/app/LoginTestFixture.h"
#include "tests/support/SeamScript.h"

using namespace logintest;

namespace {

// Each test starts from the copied databases with a second user, MARIA, and a login window whose
// default-account check has already run. trocar drives the change window, entrar restarts the
// login, and the two readers compare TUSUARIO as committed with DM->TBUSUARIO.
class LoginTrocarSenhaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // MARIA is stored with a hash, so she has a real password and a login that the change
        // window can collide with, as RefusedNewLoginLeavesTheUsersAsStored needs.
        instalacao.executar(QStringLiteral("insert into TUSUARIO (LOGIN, SENHA, TIPO) values "
                                           "('MARIA', '%1', 'USUARIO')")
                                .arg(hashPassword("MARIA123")));
        login = abrirLogin();
        // If this assertion fails, the test stops here and its body never runs.
        ASSERT_TRUE(login->loginDisponivel());
    }
    void TearDown() override {
        // The window is destroyed before the global login is cleared, so nothing from one test
        // carries into the next.
        login.reset();
        LoginUsuario.clear();
    }

    // Opens the change window from the link, fills it and acts on it while it is shown.
    void trocar(const QStringList& campos, std::function<void(TFTrocarSenha&)> agir) {
        // The change window is modal, so the expectation must be queued before Label6Click opens
        // it. The callback then runs while the window is shown.
        SeamScript abertura;
        abertura.expectModal("TFTrocarSenha", [&](QDialog& janela) {
            auto& troca = static_cast<TFTrocarSenha&>(janela);
            Edit* boxes[] = {troca.Edit1, troca.Edit2, troca.Edit3, troca.Edit4, troca.Edit5};
            for (int i = 0; i < 5; ++i) {
                boxes[i]->clear();
                // campos.value(i) gives an empty text for a missing index, so a shorter list
                // leaves the later boxes blank.
                digitar(boxes[i], campos.value(i));
            }
            agir(troca);
        });
        login->Label6Click();
        abertura.verify();
    }

    // TUSUARIO as the database holds it and as the shared dataset holds it.
    QStringList usuariosNoBanco() {
        QStringList linhas;
        // The test's own connection reads only what was committed, apart from whatever the
        // program's dataset holds in memory.
        Query query(instalacao.banco());
        query.setSQL("select LOGIN, SENHA from TUSUARIO order by LOGIN");
        query.Open();
        for (; !query.Eof(); query.Next())
            linhas << query.Fields(0).AsString() + "|" + query.Fields(1).AsString();
        return linhas;
    }
    QStringList usuariosNoDataset() {
        ClientDataset& usuarios = *DM->TBUSUARIO;
        QStringList linhas;
        for (usuarios.First(); !usuarios.Eof(); usuarios.Next())
            linhas << usuarios.FieldByName("LOGIN").AsString() + "|" +
                          usuarios.FieldByName("SENHA").AsString();
        // The lines are sorted so they compare line for line with usuariosNoBanco, whose query
        // orders by LOGIN.
        linhas.sort();
        return linhas;
    }

    // Logs in on a fresh start, expecting it to be accepted or refused.
    void entrar(const QString& usuario, const QString& senha, bool aceito) {
        // A fresh window runs the default-account check again against the stored users, as a new
        // start of the program would.
        login.reset();
        LoginUsuario.clear();
        login = abrirLogin();
        // setText skips the typing that turns letters upper case, so the expected LoginUsuario is
        // the login in upper case: "novo" gives "NOVO".
        login->Edit1->setText(usuario);
        login->Edit2->setText(senha);
        SeamScript script;
        if (aceito)
            esperarEntrada(script);
        else
            script.expectInformation("Usuário ou Senha não Conferem !");
        login->btnEntrar->click();
        script.verify();
        EXPECT_EQ(LoginUsuario, aceito ? usuario.toUpper() : QString());
    }

    Instalacao instalacao;
    std::unique_ptr<TFLogin> login;
};

TEST_F(LoginTrocarSenhaTest, ChangesLoginAndPasswordAndTheOldLoginNoLongerEnters) {
    trocar({"admin", "admin", "novo", "Nova", "Nova"}, [](TFTrocarSenha& troca) {
        troca.grab().save("/tmp/login/TFTrocarSenha.png");
        EXPECT_EQ(troca.windowTitle(), "Trocar Usuário e Senha");
        SeamScript script;
        script.expectInformation("Alterações Realizadas com Sucesso !");
        troca.btnEntrar->click();
        script.verify();
        EXPECT_FALSE(troca.isVisible());
    });
    // After the change, no row is left with the login ADMIN.
    EXPECT_EQ(instalacao.valor("select count(*) from TUSUARIO where LOGIN = 'ADMIN'"), "0");
    const QString armazenada = instalacao.senhaArmazenada("NOVO");
    EXPECT_TRUE(isPasswordHash(armazenada));
    // The new password was typed as "Nova", but the stored hash verifies "NOVA" because passwords
    // are compared without regard to case.
    EXPECT_TRUE(verifyPassword(armazenada, "NOVA"));
    EXPECT_EQ(usuariosNoDataset(), usuariosNoBanco());

    // The default account no longer has its password: no hint on the next start.
    entrar("admin", "admin", false);
    // The default account no longer keeps its password, so the hint and its frame stay hidden.
    EXPECT_TRUE(login->Bevel1->isHidden());
    entrar("novo", "nova", true);
}

TEST_F(LoginTrocarSenhaTest, RefusesWrongCurrentPasswordAndKeepsTheBoxes) {
    const QStringList banco = usuariosNoBanco();
    trocar({"admin", "errada", "novo", "nova", "nova"}, [](TFTrocarSenha& troca) {
        SeamScript script;
        script.expectInformation("Usuário e/ou Senhas Digitados Errados !");
        troca.btnEntrar->click();
        script.verify();
        EXPECT_TRUE(troca.isVisible());
        // The current-password box shows its text in upper case, while the new-password box keeps
        // it as typed. A refusal empties neither box.
        EXPECT_EQ(troca.Edit2->Text(), "ERRADA");
        EXPECT_EQ(troca.Edit4->Text(), "nova");  // the new password as typed
    });
    EXPECT_EQ(usuariosNoBanco(), banco);
}

// The repetition is compared as typed: "nova" and "NOVA" differ, although
// both would be stored alike.
TEST_F(LoginTrocarSenhaTest, RefusesARepetitionThatDiffersAndAnEmptyNewPassword) {
    const QStringList banco = usuariosNoBanco();
    trocar({"admin", "admin", "novo", "nova", "NOVA"}, [](TFTrocarSenha& troca) {
        EXPECT_EQ(troca.Edit4->Text(), "nova");  // kept as typed
        EXPECT_EQ(troca.Edit5->Text(), "NOVA");
        SeamScript script;
        script.expectInformation("Nova Senha digitada não confere com o campo de conferimento !");
        troca.btnEntrar->click();
        script.verify();
        // A mismatch empties both new-password boxes and moves focus to the first one, so the next
        // click finds the new password blank.
        EXPECT_EQ(troca.Edit4->Text(), "");
        EXPECT_EQ(troca.Edit5->Text(), "");
        EXPECT_EQ(troca.focusWidget(), troca.Edit4);

        script.expectInformation("A Nova Senha não pode ficar em branco !");
        troca.btnEntrar->click();
        script.verify();
        EXPECT_TRUE(troca.isVisible());
    });
    EXPECT_EQ(usuariosNoBanco(), banco);
}

// A new login that another user has, or none at all, is refused by the data
// layer; the row and the shared dataset keep the stored login and password.
TEST_F(LoginTrocarSenhaTest, RefusedNewLoginLeavesTheUsersAsStored) {
    const QStringList banco = usuariosNoBanco();
    // "maria" is the login SetUp gave to another user, and "" is no login at all. The data layer
    // refuses both.
    for (const char* novoLogin : {"maria", ""}) {
        SCOPED_TRACE(novoLogin);
        trocar({"admin", "admin", novoLogin, "nova", "nova"}, [](TFTrocarSenha& troca) {
            SeamScript script;
            // An empty fragment matches any error text, so this only checks that an error box
            // appears.
            script.expectErrorContaining("");
            troca.btnEntrar->click();
            script.verify();
            EXPECT_TRUE(troca.isVisible());
        });
        EXPECT_EQ(usuariosNoBanco(), banco);
        EXPECT_EQ(usuariosNoDataset(), banco);
        // The refused post is undone: the dataset is back in Browse with no pending change, so a
        // later edit starts from the stored rows.
        EXPECT_EQ(DM->TBUSUARIO->State(), DatasetState::Browse);
        EXPECT_EQ(DM->TBUSUARIO->ChangeCount(), 0);
    }
}

TEST_F(LoginTrocarSenhaTest, KeyboardConfirmsWithF5AndEnterInTheLastBoxAndCancelsWithEsc) {
    // The current password is wrong, so each confirming key ends in the refusal message and the
    // window stays open for the next key.
    trocar({"admin", "errada", "", "", ""}, [](TFTrocarSenha& troca) {
        ASSERT_TRUE(mostrarAtiva(&troca));
        troca.Edit1->setFocus();
        teclar(troca.Edit1, Qt::Key_Return);
        EXPECT_EQ(troca.focusWidget(), troca.Edit2);
        teclar(troca.Edit2, Qt::Key_Up);
        EXPECT_EQ(troca.focusWidget(), troca.Edit1);

        SeamScript script;
        // F5 confirms from Edit1, Edit3 and Edit4 alike, not only from the last box.
        for (Edit* box : {troca.Edit1, troca.Edit3, troca.Edit4}) {
            script.expectInformation("Usuário e/ou Senhas Digitados Errados !");
            teclar(box, Qt::Key_F5);
            script.verify();
        }
        // In the last box, Return and Down confirm just as F5 does, while Up moves back to Edit4.
        for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Down, Qt::Key_F5}) {
            script.expectInformation("Usuário e/ou Senhas Digitados Errados !");
            teclar(troca.Edit5, tecla);
            script.verify();
        }
        teclar(troca.Edit5, Qt::Key_Up);
        EXPECT_EQ(troca.focusWidget(), troca.Edit4);
        // Esc, pressed here in Edit2, closes the window without any confirmation message.
        teclar(troca.Edit2, Qt::Key_Escape);
        EXPECT_FALSE(troca.isVisible());
    });
}

}  // namespace
