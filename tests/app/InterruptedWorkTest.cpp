// Programs killed in the middle of their work (child programs of this test,
// killed with SIGKILL at chosen moments): a first run, an automatic backup and
// a save leave an installation that starts, with nothing committed lost; and
// SIGTERM or SIGINT close the program as its own closing does.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "app/ProgramClose.h"
#include "app/ULogin.h"
#include "core/Backup.h"
#include "core/InstallData.h"
#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Settings.h"
#include "platform/sys/TextFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestDatabase.h"

namespace {

constexpr qint64 kVenda = 1;  // the cash-book account "VENDA" of the installation data

// A child works in the installation folder its parent prepared.
void useInstallFolder(const QString& folder) {
    setInstallDirForTests(folder);
    InstallationSettings::forgetCurrentForTests();
}

// ---- First run

// A first run that kills itself at one step of the creation of one database.
VX_TEST_CHILD(primeiraExecucaoMorta) {
    useInstallFolder(args.at(0));
    const QString morre = installFilePath(args.at(1));
    const auto passo = static_cast<install::CreationStep>(args.at(2).toInt());
    install::setCreationObserver([morre, passo](const QString& path, install::CreationStep step) {
        if (path == morre && step == passo)
            ::raise(SIGKILL);
    });
    SeamScript script;  // harmless answers to anything asked
    TFLogin login;
    return 1;  // the program was meant to die before this
}

// Killed at the steps of the creation of either database (the file empty,
// half made, complete under its building name, in place before the
// configuration line), the next start finishes the set-up: both databases
// complete, the configuration line written, no building file left, the
// login offered.
TEST(InterruptedWork, AFirstRunKilledAtAnyStepLeavesAnInstallationThatStarts) {
    using install::CreationStep;
    const struct {
        const char* banco;
        CreationStep passo;
    } casos[] = {
        {"MERIVOX.GDB", CreationStep::FileCreated}, {"MERIVOX.GDB", CreationStep::TablesCreated},
        {"MERIVOX.GDB", CreationStep::Complete},    {"CONFIG.GDB", CreationStep::RowsWritten},
        {"CONFIG.GDB", CreationStep::InPlace},
    };
    for (const auto& [banco, passo] : casos) {
        {
            SCOPED_TRACE(QStringLiteral("%1, passo %2").arg(banco).arg(int(passo)).toStdString());
            TempInstall install;
            install.writeText("ConfiguracoesMERIVOX.txt", "");
            ChildProcess filho("primeiraExecucaoMorta",
                               {install.dir(), banco, QString::number(int(passo))});
            const ChildProcess::End fim = filho.waitForEnd();
            ASSERT_TRUE(fim.killed) << filho.errors().toStdString();

            SeamScript script;
            {
                TFLogin login;
                script.verify();
                EXPECT_TRUE(login.loginDisponivel());
                EXPECT_TRUE(DM->TBUSUARIO->Locate("LOGIN", QStringLiteral("ADMIN")));
                EXPECT_EQ(Query::scalarInt(*DM->SQLConnection2, "select count(*) from TIDIOMA"), 1);
            }
            EXPECT_EQ(install.readFile("ConfiguracoesMERIVOX.txt"),
                      install.filePath("MERIVOX.GDB").toUtf8());
            EXPECT_FALSE(QFileInfo::exists(install::buildingPath(install.filePath("MERIVOX.GDB"))));
            EXPECT_FALSE(QFileInfo::exists(install::buildingPath(install.filePath("CONFIG.GDB"))));
        }
    }
}

// ---- Automatic backup

// A backup killed while it keeps the database still.
VX_TEST_CHILD(copiaMorta) {
    Connection trava(QStringLiteral("COPIA"));
    trava.setDatabase(args.at(0));
    trava.setAccount(testdb::kUser, testdb::kPassword);
    trava.setProcessName(backup::kBackupProcessName);
    trava.Open();
    trava.ExecuteDirect(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
    childReady();
    ::raise(SIGKILL);
    return 1;
}

int estadoDaCopia(Connection& connection) {
    return static_cast<int>(
        Query::scalarInt(connection, "select MON$BACKUP_STATE from MON$DATABASE"));
}

// The mode a killed backup left is ended at the next start, and the next
// backup makes its copy.
TEST(InterruptedWork, ABackupModeLeftByAKilledBackupIsEndedAtStartAndBeforeTheNextBackup) {
    testdb::TestDataModule module;
    TDM& dm = module.dm();
    dm.SQLConnection1->Close();
    {
        ChildProcess filho("copiaMorta", {module.mainPath()});
        ASSERT_TRUE(filho.waitUntilReady()) << filho.errors().toStdString();
        EXPECT_TRUE(filho.waitForEnd().killed);
    }
    {
        auto aberta = testdb::openConnection(module.mainPath(), "VERIFICA");
        EXPECT_EQ(estadoDaCopia(*aberta), 1);  // still held by nobody
    }
    dm.DataModuleCreate();
    EXPECT_EQ(estadoDaCopia(*dm.SQLConnection1), 0);

    // Killed again: the next backup ends the mode before it begins its own.
    dm.SQLConnection1->Close();
    {
        ChildProcess filho("copiaMorta", {module.mainPath()});
        ASSERT_TRUE(filho.waitUntilReady());
        EXPECT_TRUE(filho.waitForEnd().killed);
    }
    QTemporaryDir destino;
    const QString copia = destino.filePath("MERIVOX.BKP");
    {
        Connection trava("COPIA_SEGUINTE");
        trava.copySettingsFrom(*dm.SQLConnection1);
        trava.setProcessName(backup::kBackupProcessName);
        trava.Open();
        backup::copyDatabase(trava, module.mainPath(), copia);
        EXPECT_EQ(estadoDaCopia(trava), 0);
    }
    auto daCopia = testdb::openConnection(copia, "DA_COPIA");
    EXPECT_EQ(Query::scalarInt(*daCopia, "select count(*) from TCONTAS"), 4);
}

// A backup in progress on another connection is left alone.
TEST(InterruptedWork, ABackupInProgressIsNotEnded) {
    testdb::DatabaseFolder pasta;
    Connection copiando("COPIANDO");
    copiando.setDatabase(pasta.mainPath());
    copiando.setAccount(testdb::kUser, testdb::kPassword);
    copiando.setProcessName(backup::kBackupProcessName);
    copiando.Open();
    copiando.ExecuteDirect("ALTER DATABASE BEGIN BACKUP");
    auto outro = testdb::openConnection(pasta.mainPath(), "OUTRO_DESKTOP");
    EXPECT_FALSE(backup::endLeftoverBackupMode(*outro));
    EXPECT_EQ(estadoDaCopia(*outro), 1);
    copiando.ExecuteDirect("ALTER DATABASE END BACKUP");
    EXPECT_EQ(estadoDaCopia(*outro), 0);
}

// ---- A save

// A posting committed, then another killed before its operation commits.
VX_TEST_CHILD(lancamentoMorto) {
    useInstallFolder(args.at(0));
    TDM dm;
    DM = &dm;
    dm.DataModuleCreate();
    dm.atualizar_caixa(kVenda, "NV 1", 100, QDate(2024, 5, 2), "", "VENDA 1");
    runOperation(*dm.SQLConnection1, [&] {
        dm.atualizar_caixa(kVenda, "NV 2", 50, QDate(2024, 5, 2), "", "VENDA 2");
        ::raise(SIGKILL);
    });
    return 1;
}

TEST(InterruptedWork, ASaveKilledBeforeItsCommitLeavesWhatWasCommittedAndNothingElse) {
    TempInstall install;
    testdb::copyMainDatabase(install.filePath("MERIVOX.GDB"));
    testdb::copyConfigDatabase(install.filePath("CONFIG.GDB"));
    install.writeText("ConfiguracoesMERIVOX.txt", install.filePath("MERIVOX.GDB"));
    {
        ChildProcess filho("lancamentoMorto", {install.dir()});
        EXPECT_TRUE(filho.waitForEnd().killed) << filho.errors().toStdString();
    }
    TDM dm;
    dm.DataModuleCreate();
    Connection& banco = *dm.SQLConnection1;
    EXPECT_EQ(Query::scalarFloat(banco, "select SALDO_DIA from TCAIXA_DIARIO"), 100);
    EXPECT_EQ(scalarText(banco, "select list(DESCRICAO) from TMOV_CAIXA"), "VENDA 1");
    dm.atualizar_caixa(kVenda, "NV 2", 50, QDate(2024, 5, 2), "", "VENDA 2");
    EXPECT_EQ(Query::scalarFloat(banco, "select SALDO_DIA from TCAIXA_DIARIO"), 150);
}

// ---- Termination signals

// The login window of a normal start, closed by a termination signal.
VX_TEST_CHILD(loginAteOSinal) {
    useInstallFolder(args.at(0));
    closeProgramOnTerminationSignals();
    FLogin = new TFLogin;
    FLogin->show();
    if (!FLogin->loginDisponivel())
        return 3;
    QTimer::singleShot(0, qApp, childReady);
    const int status = QApplication::exec();
    delete FLogin.data();
    return status == 0 && DM == nullptr ? 0 : 4;
}

// SIGTERM (a desktop logging out) and SIGINT (Ctrl+C) after the engine is
// attached: the program closes as the login window's own close does and ends
// normally, its connections closed.
TEST(InterruptedWork, TerminationSignalsCloseTheProgramAsItsOwnClosingDoes) {
    TempInstall install;
    testdb::copyMainDatabase(install.filePath("MERIVOX.GDB"));
    testdb::copyConfigDatabase(install.filePath("CONFIG.GDB"));
    install.writeText("ConfiguracoesMERIVOX.txt", install.filePath("MERIVOX.GDB"));
    for (const bool interrupcao : {false, true}) {
        SCOPED_TRACE(interrupcao ? "SIGINT" : "SIGTERM");
        ChildProcess filho("loginAteOSinal", {install.dir()});
        ASSERT_TRUE(filho.waitUntilReady()) << filho.errors().toStdString();
        if (interrupcao)
            filho.interrupt();
        else
            filho.terminate();
        const ChildProcess::End fim = filho.waitForEnd();
        EXPECT_FALSE(fim.killed);
        EXPECT_EQ(fim.exitCode, 0) << filho.errors().toStdString();
    }
}

}  // namespace
