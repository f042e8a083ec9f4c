// A termination signal while a record is being entered: the window closes as
// its own close does, so the new record's placeholder row is taken back, and
// the program ends normally.
#include <gtest/gtest.h>

#include <QTimer>

#include "app/ProgramClose.h"
#include "core/Globals.h"
#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Settings.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Seams.h"
#include "registrations/UProdutos.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TempInstall.h"

namespace {

// A new product being typed, its placeholder row stored, until a signal comes.
VX_TEST_CHILD(produtoNovoAteOSinal) {
    setInstallDirForTests(args.at(0));
    InstallationSettings::forgetCurrentForTests();
    TDM dm;
    DM = &dm;
    dm.DataModuleCreate();
    LoginUsuario = QStringLiteral("ADMIN");
    closeProgramOnTerminationSignals();
    TFProdutos& produtos = createForm(FProdutos, nullptr);
    int status = 0;
    QTimer::singleShot(0, &produtos, [&] {
        produtos.btnNovo->click();
        produtos.DBEdit4->setText(QStringLiteral("CAMISETA DE ALGODÃO ESTAMPADA"));
        if (Query::scalarInt(*dm.SQLConnection1, "select count(*) from TPRODUTO") != 1)
            status = 3;
        childReady();
    });
    showModal(produtos);
    delete &produtos;
    DM = nullptr;
    return status;
}

TEST(SignalClose, ARecordBeingEnteredIsCancelledWhenTheDesktopEndsTheProgram) {
    TempInstall install;
    testdb::copyMainDatabase(install.filePath("MERIVOX.GDB"));
    testdb::copyConfigDatabase(install.filePath("CONFIG.GDB"));
    install.writeText("ConfiguracoesMERIVOX.txt", install.filePath("MERIVOX.GDB"));
    {
        ChildProcess filho("produtoNovoAteOSinal", {install.dir()});
        ASSERT_TRUE(filho.waitUntilReady()) << filho.errors().toStdString();
        filho.terminate();
        const ChildProcess::End fim = filho.waitForEnd();
        EXPECT_FALSE(fim.killed);
        EXPECT_EQ(fim.exitCode, 0) << filho.errors().toStdString();
    }
    auto banco = testdb::openConnection(install.filePath("MERIVOX.GDB"), "CONFERENCIA");
    EXPECT_EQ(Query::scalarInt(*banco, "select count(*) from TPRODUTO"), 0);
}

}  // namespace
