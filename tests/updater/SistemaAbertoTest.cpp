// The updater met with what stops it before any run: the system holding the
// installation's database (the embedded engine lets one program in), and an
// installation whose update location was never set. Each is said in
// Portuguese, naming what to do.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include "tests/support/ChildProcess.h"
#include "tests/support/SeamScript.h"
#include "tests/updater/UpdaterFixture.h"

using namespace updatertest;

namespace {

const QString kSistemaAberto = QStringLiteral(
    "O sistema (PMerivox) está aberto neste computador e usa o banco de dados. Feche o sistema "
    "e abra o atualizador novamente.");

// The system at work: another program holding the database open on the embedded engine.
VX_TEST_CHILD(sistemaAberto) {
    auto connection = testdb::openConnection(args.at(0), QStringLiteral("PMERIVOX"));
    childReady();
    for (;;) QThread::sleep(1);  // until the test ends it
}

TEST(AtualizadorComSistemaAberto, DizQueOSistemaDeveSerFechadoEOfereceSoSair) {
    UpdaterInstall installation;
    installation.prepareDatabase();
    installation.publish(Update());
    ChildProcess sistema(QStringLiteral("sistemaAberto"), {installation.databasePath()});
    ASSERT_TRUE(sistema.waitUntilReady()) << sistema.errors().toStdString();

    SeamScript script;
    script.expectError(kSistemaAberto);
    TFAtualizador& window = installation.openWindow();
    script.verify();

    EXPECT_FALSE(window.btnBaixar->isEnabled());
    EXPECT_TRUE(window.btnSair->isEnabled());
    EXPECT_EQ(window.txtStatus->text(), kSistemaAberto);
    EXPECT_TRUE(installation.server().requests().isEmpty());

    QApplication::processEvents();  // the status laid out on its lines
    EXPECT_GE(window.txtStatus->height(),
              window.txtStatus->heightForWidth(window.txtStatus->width()));
    window.grab().save(QDir::tempPath() + QStringLiteral("/atualizador-sistema-aberto.png"));
    script.expectEndProgram();
    window.btnSair->click();
    EXPECT_FALSE(window.isVisible());
}

// With the system closed the same installation is updated as ever.
TEST(AtualizadorComSistemaAberto, ComOSistemaFechadoAAtualizacaoSegue) {
    UpdaterInstall installation;
    installation.prepareDatabase();
    installation.publish(Update());
    {
        ChildProcess sistema(QStringLiteral("sistemaAberto"), {installation.databasePath()});
        ASSERT_TRUE(sistema.waitUntilReady()) << sistema.errors().toStdString();
        sistema.kill();
        sistema.waitForEnd();
    }
    SeamScript script;
    TFAtualizador& window = installation.openWindow();
    script.verify();
    EXPECT_TRUE(window.btnBaixar->isEnabled());
}

// Vertexa.ini as delivered without the maker's location: the message names the
// setting to fill instead of showing an empty address.
TEST(AtualizadorSemEndereco, AMensagemNomeiaAConfiguracaoQueFalta) {
    for (const char* vazio : {"", "   "}) {
        SCOPED_TRACE(vazio);
        UpdaterInstall installation;
        installation.prepareDatabase();
        installation.setSetting("update/location", QString::fromLatin1(vazio));
        SeamScript script;
        script.expectInformation(kAviso).expectErrorContaining(
            QStringLiteral("Nenhum endereço de atualização está configurado."));
        ASSERT_TRUE(UpdaterInstall::run(installation.openWindow()));
        script.verify();
        const QString mostrado = FAtualizador->txtProgresso->toPlainText();
        EXPECT_TRUE(
            mostrado.contains(QStringLiteral("\"location\", na seção [update] do arquivo "
                                             "Vertexa.ini")))
            << mostrado.toStdString();
        EXPECT_FALSE(mostrado.contains(QStringLiteral("()")));
        EXPECT_TRUE(installation.server().requests().isEmpty());
    }
}

}  // namespace
