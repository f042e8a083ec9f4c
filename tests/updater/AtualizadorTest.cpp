// The updater's window against a loopback HTTPS server and real databases: a signed update
// applied whole, the failed runs that use nothing unverified, the closing rule, the
// connection's database, two updaters on one server database, and the window drawn.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "platform/data/Transaction.h"
#include "platform/sys/Processes.h"
#include "tests/support/SeamScript.h"
#include "tests/updater/UpdaterFixture.h"

using namespace updatertest;

namespace {

// Reads the applied blocks through a connection of its own named "CONFERENCIA", in ORDEM order, so
// that the sequence of application is what the tests compare.
QStringList applied(const QString& databasePath) {
    auto connection = testdb::openConnection(databasePath, "CONFERENCIA");
    return queryRows(*connection, "select BLOCO from TAPLICADO order by ORDEM");
}

// Returns every VERSAO row, not only the first, so a test also sees that the table holds a single
// row.
QStringList storedVersion(const QString& databasePath) {
    auto connection = testdb::openConnection(databasePath, "CONFERENCIA");
    return queryRows(*connection, "select VERSAO from TVERSAO");
}

// Keeps only the permission bits, for example st_mode 0100755 gives 0755. A failed stat gives 0,
// so a missing file never matches an expected mode.
unsigned modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// A full successful run. The window is checked before anything starts: both extra buttons are
// hidden and the 10000 ms timer is idle. SeamScript holds the expected dialogs in order (the
// notice, the completion message, then the program's end), and verify() checks that each of them
// came.
TEST(Atualizador, ASignedUpdateAppliesTheNewerBlocksReplacesPMerivoxAndStartsIt) {
    UpdaterInstall installation;
    installation.prepareDatabase();
    const Update update;
    installation.publish(update);
    TFAtualizador& window = installation.openWindow();
    EXPECT_EQ(window.windowTitle(), "Atualização de Software");
    EXPECT_FALSE(window.btnAbrir->isVisible());
    EXPECT_FALSE(window.btnAtualizar->isVisible());
    // The timer is configured but not running until a run is under way, so the window does nothing
    // before the person asks.
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 10000);

    // The recorder is created before the run so that the launch of the new PMerivox lands in
    // launcher.started, with its program and working directory, for the checks below.
    ProcessRecorder launcher;
    SeamScript script;
    script.expectInformation(kAviso).expectInformation(kConcluida).expectEndProgram();
    ASSERT_TRUE(UpdaterInstall::run(window));
    script.verify();

    // The prepared database stands at version 12, as the failing cases show. Both newer blocks are
    // recorded in TAPLICADO order, "12,5" before "13", and TVERSAO keeps exactly one row.
    EXPECT_EQ(applied(installation.databasePath()), (QStringList{"12,5", "13"}));
    EXPECT_EQ(storedVersion(installation.databasePath()), QStringList{"13"});
    EXPECT_EQ(installation.install().readFile("PMerivox"), update.executable);
    // The replaced executable must carry owner rwx and group/other r-x. modeOf gives 0 when stat
    // fails, so a missing file also fails here.
    EXPECT_EQ(modeOf(installation.install().filePath("PMerivox")), 0755u);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, installation.install().filePath("PMerivox"));
    EXPECT_EQ(launcher.started[0].workingDirectory, installation.install().dir());
    // The log is compared whole. It reads the script, reports the SQL part at 100%, records the
    // new version, and ends with the line that announces the executable download.
    EXPECT_EQ(window.txtProgresso->toPlainText(),
              "Arquivo de atualização de texto lido com sucesso!\n"
              "Processada Atualização SQL... 100%\n"
              "Atualização Parte 1 concluída com sucesso! Versão atualizada para: 13\n"
              "Baixando Atualização Parte 2...POR FAVOR, AGUARDE ALGUNS MINUTOS...");
    EXPECT_EQ(window.txtStatus->text(), kConcluida);
    EXPECT_EQ(window.ProgressBar2->value(), window.ProgressBar2->maximum());
    // Ending the program hides the window and closes the database connection.
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.SQLConnection1->Connected());
    // Only the executable was put in the folder: the downloads were private and are gone.
    EXPECT_EQ(installation.installFiles(), (QStringList{"MERIVOX.GDB", "PMerivox", "Vertexa.ini"}));
}

// The first run fails only on the executable (HTTP 404), after the SQL part. A second run of the
// same update must not apply any block twice and must then replace the executable.
TEST(Atualizador, ALaterRunOfTheSameUpdateAppliesNothingAgainAndCompletesTheExecutable) {
    UpdaterInstall installation;
    installation.prepareDatabase();
    Update update;
    installation.publish(update);
    // Only the executable's address answers 404, so the script and the manifest still download and
    // verify.
    installation.server().setResponse("/Vertexa/PMerivox", {404, "faltando", true, {}, 0});
    {
        SeamScript script;
        script.expectInformation(kAviso).expectErrorContaining("código HTTP 404");
        ASSERT_TRUE(UpdaterInstall::run(installation.openWindow()));
    }
    // The blocks stay applied although the run failed later, while the old executable stays
    // untouched.
    EXPECT_EQ(applied(installation.databasePath()), (QStringList{"12,5", "13"}));
    EXPECT_EQ(installation.install().readFile("PMerivox"), kExecutavelAntigo);

    installation.publish(update);  // an equal version is accepted
    ProcessRecorder launcher;
    SeamScript script;
    script.expectInformation(kAviso).expectInformation(kConcluida).expectEndProgram();
    ASSERT_TRUE(UpdaterInstall::run(installation.openWindow()));
    // Still exactly the two blocks: the second run recognised that they were applied and skipped
    // them.
    EXPECT_EQ(applied(installation.databasePath()), (QStringList{"12,5", "13"}));
    EXPECT_EQ(installation.install().readFile("PMerivox"), update.executable);
}

// Each case ruins one thing, either in the signed update before publishing or in what the server
// sends after it. Every case must end in an error dialog carrying messagePart, with the old
// executable kept, nothing launched and no extra files. blocksApplied tells whether the SQL part
// may already have been applied.
TEST(Atualizador, FailedRunsUseNothingUnverifiedAndLeaveOnlySairEnabled) {
    struct Case {
        const char* name;
        std::function<void(UpdaterInstall&, Update&)> spoil;  // before publishing
        std::function<void(UpdaterInstall&)> afterPublishing;
        const char* messagePart;
        bool blocksApplied;
    };
    // Flips the lowest bit of the middle byte. With 10 bytes, index 5 changes, so the size stays
    // equal and only a hash or signature check can notice.
    auto changeByte = [](QByteArray& bytes) {
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
    };
    const Case cases[] = {
        {"a changed script byte",
         {},
         [&](UpdaterInstall& i) {
             // The script is changed after publishing, so the signed manifest still describes the
             // original bytes and the download no longer matches.
             QByteArray script = scriptPadrao();
             changeByte(script);
             i.server().serve("/Vertexa/AtualizacaoNerabel.txt", script);
         },
         "AtualizacaoNerabel.txt baixado não confere",
         false},
        {"a changed executable byte",
         {},
         [&](UpdaterInstall& i) {
             // The executable is checked only after the script was verified and applied, which is
             // why this case expects the blocks in the database.
             QByteArray executable = Update().executable;
             changeByte(executable);
             i.server().serve("/Vertexa/PMerivox", executable);
         },
         "PMerivox baixado não confere",
         true},
        {"a changed signature byte",
         {},
         [&](UpdaterInstall& i) {
             // The signature is decoded, one byte is flipped, and it is re-encoded, so it is still
             // well-formed base64 but no longer valid for the manifest.
             QByteArray signature = QByteArray::fromBase64(
                 signMessage(UpdaterInstall::manifestOf(Update()), i.key().privateKeyBase64));
             changeByte(signature);
             i.server().serve("/Vertexa/AtualizacaoNerabel.manifesto.sig", signature.toBase64());
         },
         "assinatura da atualização não confere",
         false},
        {"an older manifest",
         [](UpdaterInstall&, Update& u) { u.version = "11.9"; },
         {},
         "mais antiga que a versão instalada",
         false},
        {"an HTTP error",
         {},
         [](UpdaterInstall& i) {
             // A server error on the script, before anything is applied.
             i.server().setResponse("/Vertexa/AtualizacaoNerabel.txt", {500, "erro", true, {}, 0});
         },
         "código HTTP 500",
         false},
        {"no public key",
         {},
         [](UpdaterInstall& i) { i.setSetting("update/public_key", ""); },
         "Nenhuma chave pública de atualização",
         false},
        {"an http update location",
         {},
         [](UpdaterInstall& i) {
             // Only the scheme of the configured location changes; the run refuses it before
             // fetching.
             i.setSetting("update/location", i.server().baseUrl().replace("https:", "http:"));
         },
         "não é um endereço https",
         false},
        {"a wrong first line",
         [](UpdaterInstall&, Update& u) {
             // This first line differs from the accepted one used in the failing-statement case
             // only by its missing accents, and it must be rejected as a wrong format.
             u.script = "ARQUIVO DE ATUALIZACAO\nVERSAO13\nx\nFIM\n";
         },
         {},
         "Arquivo está em formato incorreto! Entre em contato com o suporte!",
         false},
        {"a manifest without the executable",
         [](UpdaterInstall&, Update& u) { u.listExecutable = false; },
         {},
         "não descreve o arquivo PMerivox",
         false},
        {"a signed manifest naming a place outside the installation",
         [](UpdaterInstall&, Update& u) {
             // The extra entry is signed and carries a size and hash consistent with "abc", so
             // only the rule on paths outside the installation can refuse it.
             u.extraEntries.push_back({QStringLiteral("../PMerivox"), 3, sha256("abc")});
         },
         {},
         "fora da pasta da instalação",
         false},
        {"a failing statement",
         [](UpdaterInstall&, Update& u) {
             // A statement that fails must leave no block applied and the version at 12.
             u.script =
                 "ARQUIVO DE ATUALIZAÇÃO\nVERSAO13\ninsert into TNAOEXISTE values (1)\nFIM\n";
         },
         {},
         "TNAOEXISTE",
         false},
    };
    // Each case gets a new installation, database and server, so no state of one case reaches the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdaterInstall installation;
        installation.prepareDatabase();
        Update update;
        // spoil runs before publish, so its change is part of what is signed; afterPublishing
        // replaces what is served after signing.
        if (c.spoil)
            c.spoil(installation, update);
        installation.publish(update);
        if (c.afterPublishing)
            c.afterPublishing(installation);
        TFAtualizador& window = installation.openWindow();
        ProcessRecorder launcher;
        SeamScript script;
        script.expectInformation(kAviso).expectErrorContaining(QString::fromUtf8(c.messagePart));
        ASSERT_TRUE(UpdaterInstall::run(window));
        script.verify();

        // After a failure the person can only leave: Sair is enabled and Baixar stays disabled.
        EXPECT_TRUE(window.btnSair->isEnabled());
        EXPECT_FALSE(window.btnBaixar->isEnabled());
        EXPECT_TRUE(window.txtProgresso->toPlainText().contains(QString::fromUtf8(c.messagePart)));
        const QStringList expectedBlocks =
            c.blocksApplied ? QStringList{"12,5", "13"} : QStringList{};
        EXPECT_EQ(applied(installation.databasePath()), expectedBlocks);
        EXPECT_EQ(storedVersion(installation.databasePath()),
                  QStringList{c.blocksApplied ? "13" : "12"});
        // Nothing unverified was used: the old executable remains, no process was started, and the
        // folder holds only its three files.
        EXPECT_EQ(installation.install().readFile("PMerivox"), kExecutavelAntigo);
        EXPECT_TRUE(launcher.started.empty());
        EXPECT_EQ(installation.installFiles(),
                  (QStringList{"MERIVOX.GDB", "PMerivox", "Vertexa.ini"}));

        // The expectation is added before the click because Sair ends the program and hides the
        // window.
        script.expectEndProgram();
        window.btnSair->click();
        EXPECT_FALSE(window.isVisible());
    }
}

// With an empty public key the run stops before contacting the server: not even one request is
// recorded.
TEST(Atualizador, NoPublicKeyRefusesTheRunBeforeAnythingIsFetched) {
    UpdaterInstall installation;
    installation.prepareDatabase();
    installation.publish(Update());
    installation.setSetting("update/public_key", "");
    SeamScript script;
    script.expectInformation(kAviso).expectErrorContaining("Nenhuma chave pública");
    ASSERT_TRUE(UpdaterInstall::run(installation.openWindow()));
    EXPECT_TRUE(installation.server().requests().isEmpty());
}

// While a run is in progress Sair is disabled and close() leaves the window visible. Once the run
// ends, the window closes on its own.
TEST(Atualizador, TheWindowRefusesToCloseWhileARunIsInProgress) {
    UpdaterInstall installation;
    installation.prepareDatabase();
    installation.publish(Update());
    TFAtualizador& window = installation.openWindow();
    ProcessRecorder launcher;
    SeamScript script;
    script.expectInformation(kAviso);
    // The click starts the run and returns while the run is still in progress, as emExecucao()
    // shows.
    window.btnBaixar->click();
    ASSERT_TRUE(window.emExecucao());
    EXPECT_FALSE(window.btnSair->isEnabled());
    window.close();
    EXPECT_TRUE(window.isVisible());
    script.verify();

    script.expectInformation(kConcluida).expectEndProgram();
    // The completion dialog and the program's end are expected before waiting, since they come
    // while the run finishes; kEspera bounds the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.emExecucao(); }, kEspera));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(script.programEnded());
}

// The database path comes from the first line of the configuration file. Without that file the
// same path is used. A path that cannot be reached gives an error dialog and no connection.
TEST(Atualizador, TheDatabaseIsLineOneOfTheWorkingDirectorysConfiguration) {
    UpdaterInstall installation;
    TFAtualizador& window = installation.openWindow();
    EXPECT_EQ(window.SQLConnection1->databaseString(), installation.databasePath());
    EXPECT_TRUE(window.SQLConnection1->Connected());
    // Deleting through the global FAtualizador pointer lets the next openWindow() build a new
    // window.
    delete FAtualizador.data();

    QFile::remove(installation.mainFolder() + "ConfiguracoesMERIVOX.txt");
    TFAtualizador& withoutFile = installation.openWindow();
    EXPECT_EQ(withoutFile.SQLConnection1->databaseString(), installation.databasePath());
    delete FAtualizador.data();

    const QString missing = installation.mainFolder() + "OUTRO.GDB";
    // The configuration now names a database file that does not exist; opening must report it and
    // must not create the file.
    installation.writeConfiguration(missing);
    SeamScript script;
    script.expectErrorContaining("OUTRO.GDB");
    TFAtualizador& unreachable = installation.openWindow();
    script.verify();
    EXPECT_FALSE(unreachable.SQLConnection1->Connected());
    EXPECT_FALSE(QFile::exists(missing));  // the updater never creates a database
}

// Two windows update one shared server database at the same time. Each block must be applied only
// once, and both windows must still complete and launch the executable.
TEST(Atualizador, TwoUpdatersOnOneServerDatabaseApplyEachBlockOnce) {
    // Needs a server named by VX_TEST_SERVER; without one the test is skipped.
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    testdb::ServerDatabase database;
    // The database line has the form "server:path", the same form the updater reads.
    const QString line = qEnvironmentVariable("VX_TEST_SERVER") + ":" + database.path;
    UpdaterInstall installation(line);
    // A third connection, "TRAVA", plays another desktop that holds the version row.
    Connection holder("TRAVA");
    holder.setDatabase(line);
    holder.setAccount(TestDatabase::user(), TestDatabase::password());
    installation.prepareDatabase(holder);
    installation.publish(Update());

    QPointer<TFAtualizador> first = new TFAtualizador(nullptr);
    QPointer<TFAtualizador> second = new TFAtualizador(nullptr);
    first->show();
    second->show();
    ProcessRecorder launcher;
    SeamScript script;
    script.expectInformation(kAviso).expectInformation(kAviso);
    script.expectInformation(kConcluida).expectEndProgram();
    script.expectInformation(kConcluida).expectEndProgram();
    {
        // Both runs reach their blocks while another desktop holds the version row.
        TransactionScope lock(holder);
        // This update changes no value but locks the version row inside the open transaction, so
        // both runs must wait at their blocks.
        holder.ExecuteDirect("update TVERSAO set VERSAO = VERSAO");
        first->btnBaixar->click();
        second->btnBaixar->click();
        // Both windows must show this status while the row is still locked, which proves both runs
        // reached the SQL part concurrently.
        const QString opened = "Arquivo de Atualização de Texto Aberto!";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return first->txtStatus->text() == opened && second->txtStatus->text() == opened;
            },
            kEspera));
        // The commit releases the row; from here the two runs continue on the same database.
        lock.Commit();
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !first->emExecucao() && !second->emExecucao(); }, kEspera));
    script.verify();
    EXPECT_EQ(queryRows(holder, "select BLOCO from TAPLICADO order by ORDEM"),
              (QStringList{"12,5", "13"}));
    EXPECT_EQ(queryRows(holder, "select VERSAO from TVERSAO"), QStringList{"13"});
    // Both runs complete and each starts the executable once, while the blocks appear only once.
    EXPECT_EQ(launcher.started.size(), 2u);
    // The windows are deleted through the QPointers because both were created with no parent.
    delete first.data();
    delete second.data();
}

// Draws the window during a run, after a success and after a failure, for a person to look at.
TEST(Atualizador, TheWindowIsDrawnDuringARunAfterSuccessAndAfterAFailure) {
    // Pictures are saved under the temp folder for a person to look at; the test checks only that
    // saving succeeds.
    const QString folder = QDir::tempPath() + "/updater/";
    QDir().mkpath(folder);
    UpdaterInstall installation;
    installation.prepareDatabase();
    Update update;
    // A 3 MiB executable served in 8192-byte slices keeps the download going long enough to catch
    // the window during the run.
    update.executable = QByteArray(3 * 1024 * 1024, 'x');
    installation.publish(update);
    HttpsTestServer::Response slow;
    slow.body = update.executable;
    slow.sliceBytes = 8192;
    installation.server().setResponse("/Vertexa/PMerivox", slow);
    TFAtualizador& window = installation.openWindow();
    ProcessRecorder launcher;
    SeamScript script;
    script.expectInformation(kAviso).expectInformation(kConcluida).expectEndProgram();
    window.btnBaixar->click();
    // The picture is taken once the bar has moved, so it shows a run in progress.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.ProgressBar2->value() > 0; }, kEspera));
    EXPECT_TRUE(window.grab().save(folder + "TFAtualizador-durante.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.emExecucao(); }, kEspera));
    EXPECT_TRUE(window.grab().save(folder + "TFAtualizador-sucesso.png"));
    script.verify();

    // A separate installation whose executable answers 404 gives the failure picture.
    UpdaterInstall failing;
    failing.prepareDatabase();
    failing.publish(Update());
    failing.server().setResponse("/Vertexa/PMerivox", {404, "faltando", true, {}, 0});
    TFAtualizador& failed = failing.openWindow();
    script.expectInformation(kAviso).expectErrorContaining("404");
    ASSERT_TRUE(UpdaterInstall::run(failed));
    EXPECT_TRUE(failed.grab().save(folder + "TFAtualizador-falha.png"));
}

}  // namespace
