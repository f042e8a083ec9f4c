// The start of the program: the login window's creation reads the
// configuration file, sets up a first run and connects the data module.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "core/InstallData.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/Edit.h"
#include "tests/app/LoginTestFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"

using namespace logintest;

namespace {

void esperarSemLogin(const TFLogin& login) {
    EXPECT_FALSE(login.loginDisponivel());
    EXPECT_FALSE(login.btnEntrar->isEnabled());
    EXPECT_FALSE(login.Edit1->isEnabled());
    EXPECT_FALSE(login.Label6->isEnabled());
    EXPECT_TRUE(login.btnCancelar->isEnabled());
}

// An empty folder with the empty configuration file delivered beside the
// executable: the line is written, both databases are made, the login is offered.
TEST(Startup, FirstRunWritesTheConfigurationAndCreatesBothDatabases) {
    TempInstall install;
    install.writeText("ConfiguracoesMERIVOX.txt", "");
    const QString banco = install.filePath("MERIVOX.GDB");
    {
        SeamScript script;  // nothing to ask
        auto login = abrirLogin();
        script.verify();
        EXPECT_EQ(install.readFile("ConfiguracoesMERIVOX.txt"), banco.toUtf8());
        EXPECT_TRUE(QFileInfo::exists(banco));
        EXPECT_TRUE(QFileInfo::exists(install.filePath("CONFIG.GDB")));
        ASSERT_TRUE(login->loginDisponivel());
        EXPECT_EQ(DiretorioSistema, banco);
        EXPECT_TRUE(DM->TBUSUARIO->Active());
        EXPECT_FALSE(login->Bevel1->isHidden());  // the new database has the default account
        DM->SQLConnection1->ExecuteDirect(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO) values ('MARCA', 'X', 'USUARIO')");
    }
    EXPECT_EQ(DM, nullptr);
    // The second start finds the line and connects to the same database.
    SeamScript script;
    auto login = abrirLogin();
    script.verify();
    ASSERT_TRUE(login->loginDisponivel());
    EXPECT_EQ(install.readFile("ConfiguracoesMERIVOX.txt"), banco.toUtf8());
    EXPECT_EQ(DM->SQLConnection1->databaseString(), banco);
    EXPECT_TRUE(DM->TBUSUARIO->Locate("LOGIN", QString("MARCA")));
}

TEST(Startup, MissingConfigurationFileSaysSoAndOffersNoLogin) {
    TempInstall install;
    SeamScript script;
    script.expectErrorContaining("ConfiguracoesMERIVOX.txt");
    auto login = abrirLogin();
    script.verify();
    esperarSemLogin(*login);
    EXPECT_EQ(DM, nullptr);
    EXPECT_FALSE(install.exists("MERIVOX.GDB"));
    login->btnEntrar->click();  // nothing happens
    login->Label6Click();
    script.verify();
}

// The database named by the line cannot be opened: the engine's error is shown
// once, without the database password, and no login is offered.
TEST(Startup, UnreachableDatabaseShowsTheErrorOnceWithoutThePassword) {
    TempInstall install;
    const QString senha = "SenhaSecreta-7731";
    install.writeText("Vertexa.ini", QStringLiteral("[db]\nuser=SYSDBA\npassword=%1\n").arg(senha));
    install.writeText("MERIVOX.GDB", "isto não é um banco de dados");
    install.writeText("ConfiguracoesMERIVOX.txt", install.filePath("MERIVOX.GDB"));
    SeamScript script;
    script.expectErrorContaining("");
    auto login = abrirLogin();
    script.verify();
    ASSERT_EQ(script.log().size(), 1);
    EXPECT_FALSE(script.log().first().contains(senha));
    esperarSemLogin(*login);
    login->btnEntrar->click();
    script.verify();
    EXPECT_EQ(script.log().size(), 1);
}

// A line naming a local database that is not there (a moved folder, an
// unmounted disk): one message naming the path, no login, nothing created.
TEST(Startup, AMissingConfiguredDatabaseIsNamedAndOffersNoLogin) {
    TempInstall install;
    const QString sumido = install.filePath("disco externo/MERIVOX.GDB");
    install.writeText("ConfiguracoesMERIVOX.txt", " " + sumido + " ");
    SeamScript script;
    script.expectErrorContaining("O banco de dados \"" + sumido + "\" não foi encontrado.");
    auto login = abrirLogin();
    script.verify();
    esperarSemLogin(*login);
    EXPECT_FALSE(QFileInfo::exists(sumido));
    EXPECT_EQ(install.readFile("ConfiguracoesMERIVOX.txt"), (" " + sumido + " ").toUtf8());
}

// "host:/path" reaches the main database through the Firebird server, while
// CONFIG.GDB still opens beside the executable.
TEST(Startup, ServerConfigurationLineConnectsThroughTheServer) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    TempInstall install;
    testdb::writeServerAccount(install);
    testdb::ServerDatabase servidor;
    const QString banco = servidor.path;
    const QString linha =
        QStringLiteral("%1:%2").arg(qEnvironmentVariable("VX_TEST_SERVER"), banco);
    install.writeText("ConfiguracoesMERIVOX.txt", linha);

    SeamScript script;
    auto login = abrirLogin();
    script.verify();
    ASSERT_TRUE(login->loginDisponivel());
    EXPECT_EQ(DM->SQLConnection1->databaseString(), linha);
    EXPECT_EQ(DM->SQLConnection2->databaseString(), install.filePath("CONFIG.GDB"));
    EXPECT_TRUE(DM->SQLConnection2->Connected());
    EXPECT_EQ(DiretorioSistema, linha);
    EXPECT_FALSE(login->Bevel1->isHidden());
    EXPECT_FALSE(install.exists("MERIVOX.GDB"));
}

}  // namespace
