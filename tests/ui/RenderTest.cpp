// Pictures of the test window as the person sees it, with and without the
// screen colour, saved in the temporary folder for a look.
#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/TestWindow.h"

namespace {

// The same window is drawn twice, once with CorDeFundo.txt empty and once naming a colour, and the
// text is written before each window is created.
TEST(RenderTestWindow, DrawsEveryControlWithAndWithoutScreenColour) {
    TempInstall install;
    TestDatabase db;
    db.execute(kClientTables);
    ClientDataset banks;
    banks.setConnection(&db.connection());
    banks.setTableName("TBANCO");
    banks.setFieldDefs(bankFields());
    banks.Open();
    ClientDataset clients;
    clients.setConnection(&db.connection());
    clients.setTableName("TCLIENTE");
    clients.setFieldDefs(clientFields(&banks));
    clients.Open();
    DataSource bankSource(&banks);
    DataSource clientSource(&clients);
    QWidget owner;
    SeamScript script;

    for (const char* colour : {"", "clSkyBlue"}) {
        install.writeText("CorDeFundo.txt", QString::fromUtf8(colour));
        TFTeste& window = createForm(FTeste, &owner, &clientSource, &bankSource);
        window.resize(620, 560);
        showActive(window);
        window.DBEdit1->setFocus();
        const QString file =
            QDir::tempPath() + QStringLiteral("/ui-testwindow%1.png").arg(*colour ? "-colour" : "");
        EXPECT_TRUE(window.grab().save(file));
        // The grid must keep at least half the width it asks for, so the layout has not squeezed
        // it away.
        EXPECT_GE(window.DBGrid1->width(), window.DBGrid1->sizeHint().width() / 2);
        // The window is closed before the next round creates another.
        window.close();
    }
}

}  // namespace
