// The backup window: a manual backup is a consistent owner-only copy of the
// database in use; a restore puts a backup back only for a user who keeps the
// "Configurações" menu, only over a local database and only with a file that
// opens as a database of the system, and then ends the program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/UBackup.h"
#include "core/Backup.h"
#include "core/BackupRestore.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"

using namespace menutest;

namespace {

// These texts must match the window's messages exactly; the script compares them whole, or by
// their start where expectInformationStarting is used.
const QString kRealizado = QStringLiteral("Backup Realizado com Sucesso!");
const QString kPergunta = QStringLiteral(
    "Você realmente deseja restaurar o backup\n\nTODOS OS DADOS CONTIDOS SERÃO "
    "SUBSTITUÍDOS PELO ARQUIVO DE BACKUP!");
const QString kRestaurado = QStringLiteral(
    "Backup Restaurado com Sucesso! A Aplicação será fechado para atualizar os dados.");
const QString kSemPermissao = QStringLiteral("Você não possui permissão para restaurar o backup!");
const QString kEmpresa = QStringLiteral("METALÚRGICA E SERRALHERIA SÃO JOÃO BATISTA LTDA");

// Builds the head of every copy failure, with the reason after a blank line: falha("/a.GDB",
// "/b.GDB") gives "Erro ao copiar /a.GDB para /b.GDB".
QString falha(const QString& origem, const QString& destino) {
    return QStringLiteral("Erro ao copiar ") + origem + QStringLiteral(" para ") + destino;
}

// Masks off the file type, so 0600 means owner read/write only. A path that stat cannot read gives
// 0, which fails every permission check.
unsigned permissions(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 0777;
}

// The file behind a path: a replaced database is another file.
ino_t fileIdentity(const QString& path) {
    struct stat status {};
    // A path that stat cannot read gives 0, so a missing file never equals a real identity.
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_ino;
}

// Uses its own connection named BACKUP_CHECK, so the company is read from that very file and not
// through the program's connections.
QString companyIn(const QString& databaseFile) {
    auto connection = testdb::openConnection(databaseFile, QStringLiteral("BACKUP_CHECK"));
    return scalarText(*connection, QStringLiteral("select RAZAO_SOCIAL from TEMPRESA"));
}

class BackupWindow : public MenuFixture {
  protected:
    // Each test starts as an ADMINISTRADOR user, a type the permission cases below show may always
    // restore.
    BackupWindow() { signIn({"GERENTE", "ADMINISTRADOR"}); }

    TFBackup& open(QWidget* owner = nullptr) {
        // Without an owner, the window is parented to the fixture's owner_ widget, which outlives
        // it in each test.
        TFBackup& window = createForm(FBackup, owner ? owner : &owner_);
        window.show();
        return window;
    }
    QString inFolder(const QString& name) const { return folder_.filePath(name); }
    void setCompany(const QString& name) {
        executar(QStringLiteral("update TEMPRESA set RAZAO_SOCIAL = '%1'").arg(name));
    }
    // Makes a backup of the live database through the window.
    QString makeBackup(TFBackup& window) {
        const QString target = inFolder(QStringLiteral("MERIVOX-BACKUP.GDB"));
        window.txtCaminhoRealizar->setText(target);
        // Expectations are queued before the click and checked by verify() after it, so any
        // message the click did not raise, or did raise unasked, fails the test.
        script_.expectInformation(kRealizado);
        window.btnRealizar->click();
        script_.verify();
        return target;
    }
    // Hidden files left beside the database (an unfinished copy would be one).
    QStringList leftovers() {
        // Lists hidden files of the installation folder; after each restore or backup path the
        // tests expect this list to be empty.
        return QDir(module_.install().dir())
            .entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }

    // A temporary folder for backups; it is removed with the fixture, so no test sees another's
    // files.
    QTemporaryDir folder_;
    SeamScript script_;
    QWidget owner_;
};

TEST_F(BackupWindow, ShowsTheBackupTargetOfTheConfiguration) {
    // The target is written in the configuration database (SQLConnection2); the window must show
    // it, while the restore box starts empty.
    DM->SQLConnection2->ExecuteDirect(QStringLiteral(
        "update TCONFIGURACAO set LOCAL_BACKUP_BANCO = '/mnt/backup/MERIVOX-SEXTA.GDB'"));
    TFBackup& window = open();
    EXPECT_EQ(window.windowTitle(), "Realizar / Restaurar Backup");
    EXPECT_EQ(window.txtCaminhoRealizar->text(), "/mnt/backup/MERIVOX-SEXTA.GDB");
    EXPECT_EQ(window.txtCaminhoRestaurar->text(), "");
}

TEST_F(BackupWindow, ManualBackupHoldsTheLiveDataAndItsRestoreEndsTheProgram) {
    setCompany(kEmpresa);
    TFBackup& window = open();
    const QString backupFile = makeBackup(window);
    // A fresh backup must be readable by its owner only.
    EXPECT_EQ(permissions(backupFile), 0600u);
    EXPECT_EQ(companyIn(backupFile), kEmpresa);

    setCompany(QStringLiteral("ALTERADA DEPOIS DO BACKUP"));
    const ino_t replaced = fileIdentity(module_.mainPath());
    window.txtCaminhoRestaurar->setText(backupFile);
    // The question is answered yes; success must be followed by ending the program.
    script_.expectConfirm(kPergunta, true).expectInformation(kRestaurado).expectEndProgram();
    window.btnRestaurar->click();
    script_.verify();
    // The program goes on with the restored file until it ends; the next
    // start opens it as well.
    EXPECT_TRUE(DM->SQLConnection1->Connected());
    EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOCIAL from TEMPRESA")), kEmpresa);
    EXPECT_EQ(companyIn(module_.mainPath()), kEmpresa);
    EXPECT_NE(fileIdentity(module_.mainPath()), replaced);
    // The restored database keeps owner-only permissions even though it came from a copy.
    EXPECT_EQ(permissions(module_.mainPath()), 0600u);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(companyIn(backupFile), kEmpresa);  // the backup itself is untouched
}

TEST_F(BackupWindow, AFileThatIsNoDatabaseOfTheSystemIsRefusedAndTheDatabaseStaysWhole) {
    setCompany(kEmpresa);
    const QString texto = inFolder(QStringLiteral("LEIA-ME.GDB"));
    {
        QFile file(texto);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 64 KiB of 'x' is a file of database size that no engine can open.
        file.write(QByteArray(64 * 1024, 'x'));
    }
    TestDatabase otherDatabase;  // a database, but without the system's tables
    const ino_t database = fileIdentity(module_.mainPath());
    TFBackup& window = open();
    for (const QString& backupFile : {texto, otherDatabase.path()}) {
        SCOPED_TRACE(backupFile.toStdString());
        window.txtCaminhoRestaurar->setText(backupFile);
        // Only the start is fixed: the reason after the blank line differs between the text file
        // and the foreign database.
        script_.expectConfirm(kPergunta, true)
            .expectInformationStarting(falha(backupFile, module_.mainPath()) +
                                       QStringLiteral("\n\n"));
        window.btnRestaurar->click();
        script_.verify();
        EXPECT_FALSE(script_.programEnded());
        // The main connection reopens at its next use, on the same data.
        EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOCIAL from TEMPRESA")), kEmpresa);
        // The same inode after a failed restore shows the database file was never replaced.
        EXPECT_EQ(fileIdentity(module_.mainPath()), database);
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

TEST_F(BackupWindow, OnlyAUserWhoKeepsTheConfigurationMenuRestores) {
    struct Case {
        const char* login;
        const char* tipo;
        const char* acesso;  // ACESSO_CONFIGURACOES
        bool allowed;
    };
    // ACESSO_CONFIGURACOES blocks only the exact "NAO" for a USUARIO: lowercase "nao" and a null
    // flag still allow, and ADMINISTRADOR and SUPORTE are allowed whatever the flag says.
    const Case cases[] = {
        {"OPERADOR", "USUARIO", "NAO", false},    {"CONVIDADO", "USUARIO", "nao", true},
        {"ESTAGIARIO", "USUARIO", nullptr, true}, {"CHEFE", "ADMINISTRADOR", "NAO", true},
        {"TECNICO", "SUPORTE", "NAO", true},
    };
    TFBackup& window = open();
    // The target is the live database itself, but allowed users answer no (false below), so
    // nothing is ever copied.
    window.txtCaminhoRestaurar->setText(module_.mainPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        UserRow row{c.login, c.tipo};
        row.flags.insert(QStringLiteral("ACESSO_CONFIGURACOES"),
                         c.acesso ? QString::fromUtf8(c.acesso) : QString());
        signIn(row);
        if (c.allowed)
            script_.expectConfirm(kPergunta, false);
        else
            script_.expectInformation(kSemPermissao);
        window.btnRestaurar->click();
        script_.verify();
    }
    // A user deleted meanwhile has no right at all.
    executar(QStringLiteral("delete from TUSUARIO where LOGIN = 'CHEFE'"));
    // The login is set directly, without signIn, so the permission lookup finds no user row and
    // refuses.
    LoginUsuario = QStringLiteral("CHEFE");
    script_.expectInformation(kSemPermissao);
    window.btnRestaurar->click();
    script_.verify();
}

TEST_F(BackupWindow, RestoreReplacesNothingOnAServerDatabaseOrWithoutABackupFile) {
    TFBackup& window = open();
    const QString backupFile = makeBackup(window);
    const ino_t before = fileIdentity(module_.mainPath());

    // The "host:" prefix makes the database path a server path, which the restore refuses to
    // overwrite from this desktop.
    const QString server = QStringLiteral("localhost:") + module_.mainPath();
    // The configuration file beside the program holds the database location the restore targets.
    module_.install().writeText(QStringLiteral("ConfiguracoesMERIVOX.txt"), server);
    window.txtCaminhoRestaurar->setText(backupFile);
    script_.expectConfirm(kPergunta, true)
        .expectInformation(falha(backupFile, server) +
                           QStringLiteral("\n\nO banco de dados está no servidor localhost: o "
                                          "backup só pode ser restaurado no computador do "
                                          "servidor."));
    window.btnRestaurar->click();
    script_.verify();

    // A backup file that does not exist: nothing is copied and nothing said.
    module_.install().writeText(QStringLiteral("ConfiguracoesMERIVOX.txt"), module_.mainPath());
    window.txtCaminhoRestaurar->setText(inFolder(QStringLiteral("NAO-EXISTE.GDB")));
    // A missing backup file gets the question and then silence: no failure message and no end of
    // the program.
    script_.expectConfirm(kPergunta, true);
    window.btnRestaurar->click();
    script_.verify();

    // Without the configuration file the restore stops before its question.
    QFile::remove(module_.install().filePath(QStringLiteral("ConfiguracoesMERIVOX.txt")));
    window.txtCaminhoRestaurar->setText(backupFile);
    // With the configuration file removed, the error comes instead of the question, so no confirm
    // is expected.
    script_.expectErrorContaining(QStringLiteral("ConfiguracoesMERIVOX.txt"));
    window.btnRestaurar->click();
    script_.verify();

    EXPECT_FALSE(script_.programEnded());
    // The query only forces the main connection to reopen; the inode check after it shows that no
    // step replaced the file.
    valor(QStringLiteral("select count(*) from TEMPRESA"));  // reopened: nothing was replaced
    EXPECT_EQ(fileIdentity(module_.mainPath()), before);
}

TEST_F(BackupWindow, BackupThatCannotBeMadeSaysSoAndWhy) {
    TFBackup& window = open();
    const QString database = module_.mainPath();
    struct Case {
        QString target;
    };
    // An empty target, the database onto itself and a folder that does not exist each give the
    // plain copy failure, with no reason appended.
    const Case cases[] = {
        {QString()},
        {database},
        {inFolder(QStringLiteral("pasta-que-nao-existe/MERIVOX.GDB"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        window.txtCaminhoRealizar->setText(c.target);
        script_.expectInformation(falha(database, c.target));
        window.btnRealizar->click();
        script_.verify();
    }
    // After the failed attempts the live data is still there and no ".delta" file stays beside the
    // database.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TEMPRESA")), "1");
    EXPECT_FALSE(QFileInfo::exists(database + QStringLiteral(".delta")));

    // A database reached through a server is no file of this desktop: the server
    // writes the backup, at a complete path on the server, or nothing is made and
    // the message says why.
    DM->SQLConnection1->Close();
    DM->SQLConnection1->setDatabase(QStringLiteral("localhost:") + database);
    // A relative target on a server database is refused, and nothing is written in the local
    // folder either.
    window.txtCaminhoRealizar->setText(QStringLiteral("SERVIDOR.GDB"));
    script_.expectInformation(
        falha(QStringLiteral("localhost:") + database, QStringLiteral("SERVIDOR.GDB")) +
        QStringLiteral("\n\nNenhum backup foi feito: informe o caminho completo do arquivo no "
                       "servidor localhost."));
    window.btnRealizar->click();
    script_.verify();
    EXPECT_FALSE(QFileInfo::exists(inFolder(QStringLiteral("SERVIDOR.GDB"))));
    DM->SQLConnection1->setDatabase(database);
}

// A backup whose pages are damaged (here: the pages its last rows were
// written to, zeroed) still opens and holds TVERSAO; the engine's validation
// and the tables read through find the damage, and nothing is replaced.
TEST_F(BackupWindow, ADamagedBackupIsRefusedAndTheDatabaseStaysWhole) {
    setCompany(kEmpresa);
    const qint64 before = QFileInfo(module_.mainPath()).size();
    {
        TransactionScope scope(banco());
        Query insert(banco());
        insert.setSQL(QStringLiteral(
            "insert into TPRODUTO (CODIGO, DESCRICAO, REFERENCIA) values (:codigo, :descricao, "
            ":referencia)"));
        // 3000 long rows, committed in one transaction, make the file grow, so the new rows lie in
        // pages past the database's earlier size.
        for (int codigo = 1; codigo <= 3000; ++codigo) {
            insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
            insert.ParamByName(QStringLiteral("descricao"))
                .setAsString(
                    QStringLiteral("PARAFUSO SEXTAVADO ZINCADO M12 X 80 MM - LOTE %1").arg(codigo));
            insert.ParamByName(QStringLiteral("referencia"))
                .setAsString(QStringLiteral("REF-%1").arg(codigo));
            insert.ExecSQL();
        }
        scope.Commit();
    }
    TFBackup& window = open();
    const QString backupFile = makeBackup(window);
    {
        constexpr qint64 kPage = 8192;
        QFile file(backupFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Damage starts two pages past the earlier size, rounded up; e.g. before = 1,000,000 gives
        // ceil(1000000/8192) = 123, plus 2, so page 125. It stops two pages short of the end and
        // zeroes every second page in between.
        const qint64 first = (before + kPage - 1) / kPage + 2;
        const qint64 last = file.size() / kPage - 2;
        ASSERT_GT(last, first);
        for (qint64 page = first; page < last; page += 2) {
            ASSERT_TRUE(file.seek(page * kPage));
            file.write(QByteArray(kPage, '\0'));
        }
    }
    // The damaged backup still opens and answers a small query, so the refusal must come from
    // validation and not from failing to open.
    ASSERT_EQ(scalarText(*testdb::openConnection(backupFile, QStringLiteral("DANIFICADO")),
                         QStringLiteral("select count(*) from TVERSAO")),
              "1");

    const ino_t database = fileIdentity(module_.mainPath());
    window.txtCaminhoRestaurar->setText(backupFile);
    script_.expectConfirm(kPergunta, true)
        .expectInformationStarting(
            falha(backupFile, module_.mainPath()) +
            QStringLiteral("\n\nO arquivo de backup %1 está danificado").arg(backupFile));
    window.btnRestaurar->click();
    script_.verify();
    EXPECT_FALSE(script_.programEnded());
    EXPECT_EQ(fileIdentity(module_.mainPath()), database);
    // The live database keeps all 3000 inserted rows and the company name: the failed restore
    // changed no data.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TPRODUTO")), "3000");
    EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOCIAL from TEMPRESA")), kEmpresa);
    EXPECT_TRUE(leftovers().isEmpty());
    // No ".substituido" file stays beside the database after the refusal.
    EXPECT_FALSE(QFileInfo::exists(module_.mainPath() + QStringLiteral(".substituido")));
}

// The last step of a restore: a copy that does not open in the database's
// place (here one that was never proved) is taken away and the replaced
// database is brought back, untouched.
TEST_F(BackupWindow, ACopyThatDoesNotOpenInPlaceBringsTheReplacedDatabaseBack) {
    setCompany(kEmpresa);
    const QString database = module_.mainPath();
    const ino_t identity = fileIdentity(database);
    // A hidden file in the database's own folder, filled with bytes no engine opens, takes the
    // place of a restore copy.
    QTemporaryFile copy(QFileInfo(database).absolutePath() +
                        QStringLiteral("/.restauracao-XXXXXX"));
    ASSERT_TRUE(copy.open());
    copy.write(QByteArray(64 * 1024, 'x'));
    copy.close();
    // A separate connection with the main one's settings is used for the in-place check; the main
    // connection is closed before the swap, as a restore closes it.
    Connection check(QStringLiteral("RESTORE_CHECK"));
    check.copySettingsFrom(*DM->SQLConnection1);
    DM->SQLConnection1->Close();

    // replaceDatabase must throw and leave the database with its original inode and no
    // ".substituido" file beside it.
    EXPECT_ANY_THROW(backup::replaceDatabase(copy, database, check));
    EXPECT_EQ(fileIdentity(database), identity);
    EXPECT_FALSE(QFileInfo::exists(database + QStringLiteral(".substituido")));
    EXPECT_TRUE(leftovers().isEmpty());
    // The query reopens the main connection on the original data.
    EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOCIAL from TEMPRESA")), kEmpresa);
}

TEST_F(BackupWindow, ManualBackupWaitsForTheAutomaticOneAndLeavesItsTimerRunning) {
    const QString automaticTarget = inFolder(QStringLiteral("AUTOMATICO.GDB"));
    Query config(*DM->SQLConnection2);
    config.setSQL(
        QStringLiteral("update TCONFIGURACAO set BACKUP_AUTOMATICO = 'SIM', INTERVALO_BACKUP = 30, "
                       "LOCAL_BANCO_DADOS = :banco, LOCAL_BACKUP_BANCO = :destino"));
    config.ParamByName(QStringLiteral("banco")).setAsString(module_.mainPath());
    config.ParamByName(QStringLiteral("destino")).setAsString(automaticTarget);
    config.ExecSQL();
    setCompany(kEmpresa);
    TFMenu& main = showMenu();
    // The menu starts the backup timer only because the configuration turns automatic backup on.
    ASSERT_TRUE(main.TimerBackup->isActive());
    TFBackup& window = open(&main);

    // The timer's handler is called directly, so an automatic copy is already running when the
    // manual backup begins.
    main.TimerBackupTimer();  // an automatic copy is on its way
    ASSERT_TRUE(main.automaticBackup().running());
    const QString manual = makeBackup(window);
    // The manual backup returns only after the automatic copy has ended, and the timer keeps
    // running for later copies.
    EXPECT_FALSE(main.automaticBackup().running());
    EXPECT_TRUE(main.TimerBackup->isActive());
    EXPECT_EQ(companyIn(manual), kEmpresa);
    EXPECT_EQ(companyIn(automaticTarget), kEmpresa);
}

TEST_F(BackupWindow, BrowseButtonsAndClicksInTheBoxesChooseTheFiles) {
    TFBackup& window = open();
    // Three save dialogs are scripted in order: the browse button, then a click in the restore
    // box, then a click in the backup box that is cancelled.
    script_.expectSaveFile(QStringLiteral("/mnt/pendrive/MERIVOX.GDB"))
        .expectSaveFile(QStringLiteral("/mnt/pendrive/MERIVOX-ANTIGO.GDB"))
        .expectSaveFile(std::nullopt);
    window.btnBuscar1->click();
    QTest::mouseClick(window.txtCaminhoRestaurar, Qt::LeftButton);
    QTest::mouseClick(window.txtCaminhoRealizar, Qt::LeftButton);  // cancelled
    script_.verify();
    // The cancelled dialog leaves the backup box with the path the browse button put there.
    EXPECT_EQ(window.txtCaminhoRealizar->text(), "/mnt/pendrive/MERIVOX.GDB");
    EXPECT_EQ(window.txtCaminhoRestaurar->text(), "/mnt/pendrive/MERIVOX-ANTIGO.GDB");
}

// A desktop whose database is on a server: "Realizar Backup" has the server's
// engine write the backup, on the server, and says where; the automatic backup
// does the same. The desktop that holds the database restores that backup from
// the restore window.
TEST(BackupOnAServer, TheServerWritesTheBackupAndTheRestoreWindowPutsItBack) {
    // Needs a reachable server named by VX_TEST_SERVER; otherwise the test is skipped, not failed.
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    QTemporaryDir folder;
    const QString manual = folder.filePath(QStringLiteral("MERIVOX-SERVIDOR.FBK"));
    const QString automatic = folder.filePath(QStringLiteral("MERIVOX-AUTOMATICO.FBK"));
    {
        testdb::ServerDesktop desktop;
        // The configuration database beside the program is the template's, of its own account.
        DM->SQLConnection2->Close();
        DM->SQLConnection2->setAccount(testdb::kUser, testdb::kPassword);
        DM->SQLConnection1->ExecuteDirect(
            QStringLiteral("update TEMPRESA set RAZAO_SOCIAL = '%1'").arg(kEmpresa));
        SeamScript script;
        TFBackup& window = createForm(FBackup, nullptr);
        window.show();
        window.txtCaminhoRealizar->setText(manual);
        // On a server database the success text also names the server and the path where the
        // server wrote the file.
        script.expectInformation(kRealizado +
                                 QStringLiteral("\n\nO arquivo de backup foi gravado pelo "
                                                "servidor %1 em %2.")
                                     .arg(qEnvironmentVariable("VX_TEST_SERVER"), manual));
        window.btnRealizar->click();
        script.verify();
        // The window is destroyed while the server desktop still exists, before that scope ends.
        delete &window;

        AutomaticBackup automaticBackup;
        QString error = QStringLiteral("não terminou");
        QObject::connect(&automaticBackup, &AutomaticBackup::finished,
                         [&error](const QString& e) { error = e; });
        ASSERT_TRUE(automaticBackup.start(*DM->SQLConnection1, desktop.servidor.path, automatic));
        // Waits up to 60 s for the copy; the zero wait then lets the queued finished signal reach
        // the lambda.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !automaticBackup.running(); }, 60000));
        QTest::qWait(0);
        EXPECT_EQ(error, QString());
    }
    for (const QString& file : {manual, automatic}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_GT(QFileInfo(file).size(), 0);
        // The engine's backup is not a plain database file, yet the restore window must still put
        // it back.
        EXPECT_FALSE(backup::isDatabaseFile(file));  // a backup the engine wrote

        // Each file is restored into a fresh local desktop signed in as the default login; the
        // login is cleared before the next file.
        testdb::TestDataModule local;
        LoginUsuario = testdb::kDefaultLogin;
        SeamScript script;
        TFBackup& window = createForm(FBackup, nullptr);
        window.show();
        window.txtCaminhoRestaurar->setText(file);
        script.expectConfirm(kPergunta, true).expectInformation(kRestaurado).expectEndProgram();
        window.btnRestaurar->click();
        script.verify();
        EXPECT_EQ(companyIn(local.mainPath()), kEmpresa);
        EXPECT_EQ(permissions(local.mainPath()), 0600u);
        delete &window;
        LoginUsuario.clear();
    }
}

}  // namespace
