// The network installation: the location conversion as a table of cases, the
// test through a connection of its own (only a success moves the main
// connection), and the configuration line it saves.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

#include "admin/UInstalacaoRede.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Edit.h"
#include "tests/support/DesktopFixture.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

using namespace desktoptest;

namespace {

// A path starting with two backslashes loses them, and the separators after the host and after the
// drive become colons, for example \\SERVIDOR\C\Sistema\MERIVOX.GDB becomes
// SERVIDOR:C:\Sistema\MERIVOX.GDB. Local, Unix, host-prefixed and empty paths pass through
// unchanged.
TEST(InstalacaoRede, NetworkPathsBecomeTheServerForm) {
    struct Case {
        const char* local;
        const char* servidor;
    };
    const Case cases[] = {
        {R"(\\SERVIDOR\C\Sistema\MERIVOX.GDB)", R"(SERVIDOR:C:\Sistema\MERIVOX.GDB)"},
        {R"(\\192.168.0.10\D\Vertexa\Dados\MERIVOX.GDB)",
         R"(192.168.0.10:D:\Vertexa\Dados\MERIVOX.GDB)"},
        {R"(C:\Vertexa\MERIVOX.GDB)", R"(C:\Vertexa\MERIVOX.GDB)"},
        {"/srv/vertexa/MERIVOX.GDB", "/srv/vertexa/MERIVOX.GDB"},
        {"/mnt/servidor/vertexa/MERIVOX.GDB", "/mnt/servidor/vertexa/MERIVOX.GDB"},
        {"servidor:/srv/vertexa/MERIVOX.GDB", "servidor:/srv/vertexa/MERIVOX.GDB"},
        {"", ""},
        // Paths that end early give what the scans read up to the end.
        {R"(\\SERVIDOR)", "SERVIDOR"},
        {R"(\\SERVIDOR\)", "SERVIDOR:"},
        {R"(\\SERVIDOR\C)", "SERVIDOR:C"},
        {R"(\\SERVIDOR\C\)", R"(SERVIDOR:C:\)"},
        {R"(\)", ""},
    };
    for (const Case& c : cases) {
        // Streaming the input into the failure message identifies which row of the table failed.
        EXPECT_EQ(converterCaminhoRede(QString::fromUtf8(c.local)), QString::fromUtf8(c.servidor))
            << c.local;
    }
}

class InstalacaoRedeWindow : public DesktopFixture {
  protected:
    // The settings file carries the test user and kSegredo as its password. forgetCurrentForTests
    // is called after the file is written and again in the destructor, bracketing each test.
    InstalacaoRedeWindow() {
        signIn({"GERENTE", "ADMINISTRADOR"});
        // A database password that must never reach a message.
        module_.install().writeText(
            QStringLiteral("Vertexa.ini"),
            QStringLiteral("[db]\nuser=%1\npassword=%2\n").arg(testdb::kUser, kSegredo));
        InstallationSettings::forgetCurrentForTests();
    }
    ~InstalacaoRedeWindow() override { InstallationSettings::forgetCurrentForTests(); }

    TFInstalacaoRede& open() {
        TFInstalacaoRede& window = createForm(FInstalacaoRede, &owner_);
        window.show();
        return window;
    }

    // Member initializers run before the constructor body, so kSegredo is already set when the
    // constructor writes it into Vertexa.ini.
    const QString kSegredo = QStringLiteral("Segredo-Da-Rede-2026");
    // A temporary directory that holds databases outside the installation, both the missing file
    // and the copy under test.
    QTemporaryDir other_;
    SeamScript script_;
    QWidget owner_;
};

TEST_F(InstalacaoRedeWindow, AFailedTestLeavesEveryWindowOnTheOldDatabase) {
    const QString old = module_.mainPath();
    TFInstalacaoRede& window = open();
    EXPECT_EQ(window.windowTitle(), "Instalação em Rede");
    window.txtLocal->setText(other_.filePath(QStringLiteral("NAO-EXISTE.GDB")));
    script_.expectErrorContaining(QStringLiteral("Falha na Conexão com o servidor!\n"));
    window.btnTestarConexao->click();
    script_.verify();
    ASSERT_FALSE(script_.log().isEmpty());
    // The error logged last must carry more than the fixed prefix (the "error: " form is how the
    // log records it) yet must not contain the password.
    EXPECT_FALSE(script_.log().last().contains(kSegredo));
    EXPECT_GT(script_.log().last().size(),
              QStringLiteral("error: Falha na Conexão com o servidor!\n").size());
    // After the failure the main connection still points at the original file, queries through it
    // still find the single company, and the box keeps the typed path.
    EXPECT_EQ(DM->SQLConnection1->databaseString(), old);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TEMPRESA")), "1");
    EXPECT_EQ(window.txtLocal->text(), other_.filePath(QStringLiteral("NAO-EXISTE.GDB")));
}

TEST_F(InstalacaoRedeWindow, ASuccessfulTestMovesTheMainConnectionAndSavingEndsTheProgram) {
    const QString tested = other_.filePath(QStringLiteral("MERIVOX.GDB"));
    // The copy's company name is changed through its own connection inside a block, so that
    // connection is closed before the window opens. The distinct name then shows that queries run
    // against the copy after the test succeeds.
    testdb::copyMainDatabase(tested);
    {
        auto connection = testdb::openConnection(tested, QStringLiteral("OUTRO_BANCO"));
        connection->ExecuteDirect(
            QStringLiteral("update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA DO SERVIDOR LTDA'"));
    }
    TFInstalacaoRede& window = open();
    script_.expectOpenFile(tested);
    window.btnAbrir->click();
    // A plain path chosen in the dialog is placed in the box unchanged.
    EXPECT_EQ(window.txtLocal->text(), tested);

    script_.expectInformation(QStringLiteral("Conexão testada com sucesso!"));
    window.btnTestarConexao->click();
    script_.verify();
    EXPECT_EQ(DM->SQLConnection1->databaseString(), tested);
    EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOCIAL from TEMPRESA")),
              "INDÚSTRIA DO SERVIDOR LTDA");

    script_.expectInformation(QStringLiteral("Conexão Salva com Sucesso! O Programa será fechado!"))
        .expectEndProgram();
    window.SpeedButton1->click();
    script_.verify();
    // The saved file holds exactly the box text, with no line break, so reading it back equals the
    // tested path byte for byte.
    EXPECT_EQ(module_.install().readFile(QStringLiteral("ConfiguracoesMERIVOX.txt")),
              tested.toUtf8());
}

TEST_F(InstalacaoRedeWindow, SavingNeedsNoTestAndWritesTheBoxAsItIs) {
    TFInstalacaoRede& window = open();
    // A chosen network path is converted before it reaches the box. Editing the box afterwards and
    // saving without a test writes the new text as it stands and leaves the main connection on its
    // original file.
    script_.expectOpenFile(QStringLiteral(R"(\\SERVIDOR\C\Vertexa\MERIVOX.GDB)"));
    window.btnAbrir->click();
    EXPECT_EQ(window.txtLocal->text(), R"(SERVIDOR:C:\Vertexa\MERIVOX.GDB)");
    window.txtLocal->setText(QStringLiteral("servidor-da-fabrica:/srv/vertexa/MERIVOX.GDB"));
    script_.expectInformation(QStringLiteral("Conexão Salva com Sucesso! O Programa será fechado!"))
        .expectEndProgram();
    window.SpeedButton1->click();
    script_.verify();
    EXPECT_EQ(module_.install().readFile(QStringLiteral("ConfiguracoesMERIVOX.txt")),
              "servidor-da-fabrica:/srv/vertexa/MERIVOX.GDB");
    EXPECT_EQ(DM->SQLConnection1->databaseString(), module_.mainPath());
}

}  // namespace
