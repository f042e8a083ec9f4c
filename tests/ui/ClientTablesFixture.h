// The client and bank tables of the test window, open over a fresh database,
// in a temporary installation folder with scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include "platform/data/Query.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/TestWindow.h"

class ClientTablesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        db.execute(kClientTables);
        banks.setConnection(&db.connection());
        banks.setTableName("TBANCO");
        banks.setFieldDefs(bankFields());
        banks.Open();
        clients.setConnection(&db.connection());
        clients.setTableName("TCLIENTE");
        clients.setFieldDefs(clientFields(&banks));
        clients.Open();
    }

    TFTeste& openWindow() {
        TFTeste& window = createForm(FTeste, &owner, &clientSource, &bankSource);
        showActive(window);
        return window;
    }

    // The first column of the first row the statement reads, "<none>" without rows.
    QString stored(const QString& sql) {
        Query q(db.connection());
        q.setSQL(sql);
        q.Open();
        return q.Eof() ? QStringLiteral("<none>") : q.Fields(0).AsString();
    }

    TempInstall install;
    TestDatabase db;
    ClientDataset banks;
    ClientDataset clients;
    DataSource bankSource{&banks};
    DataSource clientSource{&clients};
    QWidget owner;
    SeamScript script;
};
