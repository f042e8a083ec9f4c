// Saving the row being edited when the database refuses it: nothing stays
// pending in the dataset, and the row is back in editing with what was typed.
#include <gtest/gtest.h>

#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "tests/support/TestDatabase.h"

namespace {

// Users keyed by their login, as TUSUARIO is.
class ApplyKeepingTypedTest : public ::testing::Test {
  protected:
    // Builds a table holding the two users ANA and BRUNO, then opens the dataset with persistent
    // field definitions. Each test therefore starts in Browse on a dataset with nothing pending.
    void SetUp() override {
        db.execute({
            "CREATE TABLE TUSUARIO (LOGIN VARCHAR(20) NOT NULL PRIMARY KEY, TIPO VARCHAR(20))",
            "insert into TUSUARIO values ('ANA', 'ADMINISTRADOR')",
            "insert into TUSUARIO values ('BRUNO', 'USUARIO')",
        });
        users.setConnection(&db.connection());
        users.setTableName("TUSUARIO");
        // LOGIN is declared as the key and the table makes it the primary key. That is what makes
        // the database refuse BRUNO renamed to ANA, and a second BRUNO inserted.
        users.setFieldDefs({FieldDef{.name = "LOGIN",
                                     .type = FieldType::String,
                                     .size = 20,
                                     .required = true,
                                     .key = true},
                            FieldDef{.name = "TIPO", .type = FieldType::String, .size = 20}});
        users.Open();
    }
    // Reads the table through its own Query rather than the dataset, giving "LOGIN|TIPO" rows
    // sorted by login. It shows only what the database holds, whatever is pending or typed in the
    // dataset.
    QStringList stored() {
        QStringList rows;
        Query q(db.connection());
        q.setSQL("select LOGIN, TIPO from TUSUARIO order by LOGIN");
        q.Open();
        for (; !q.Eof(); q.Next()) rows << q.Fields(0).AsString() + "|" + q.Fields(1).AsString();
        return rows;
    }

    TestDatabase db;
    ClientDataset users;
};

// The refusal has to leave three things at once. The stored rows equal the snapshot taken before,
// ChangeCount is zero, and the edit buffer still holds both typed values.
TEST_F(ApplyKeepingTypedTest, ARefusedChangeStaysInEditingAsTypedAndSavesOnceMended) {
    const QStringList before = stored();
    ASSERT_TRUE(users.Locate("LOGIN", QString("BRUNO")));
    users.Edit();
    users.FieldByName("LOGIN").setAsString("ANA");  // taken
    users.FieldByName("TIPO").setAsString("ADMINISTRADOR");
    EXPECT_THROW(applyKeepingTyped(users), DatabaseError);
    EXPECT_EQ(users.State(), DatasetState::Edit);
    EXPECT_EQ(users.ChangeCount(), 0);
    EXPECT_EQ(users.FieldByName("LOGIN").AsString(), "ANA");
    EXPECT_EQ(users.FieldByName("TIPO").AsString(), "ADMINISTRADOR");
    EXPECT_EQ(stored(), before);

    // Only the login is mended before the second apply. The stored TIPO of ADMINISTRADOR therefore
    // proves the typed value survived the refused apply.
    users.FieldByName("LOGIN").setAsString("CARLOS");
    applyKeepingTyped(users);
    EXPECT_EQ(users.State(), DatasetState::Browse);
    EXPECT_EQ(stored(), QStringList({"ANA|ADMINISTRADOR", "CARLOS|ADMINISTRADOR"}));
}

// The same rules hold for a refused insert: the state stays Insert, nothing is pending, and the
// typed key is still there.
TEST_F(ApplyKeepingTypedTest, ARefusedNewRowStaysBeingInsertedAsTyped) {
    users.Insert();
    users.FieldByName("LOGIN").setAsString("BRUNO");
    users.FieldByName("TIPO").setAsString("USUARIO");
    EXPECT_THROW(applyKeepingTyped(users), DatabaseError);
    EXPECT_EQ(users.State(), DatasetState::Insert);
    EXPECT_EQ(users.ChangeCount(), 0);
    EXPECT_EQ(users.FieldByName("LOGIN").AsString(), "BRUNO");

    // Cancelled, it leaves nothing behind; the next save of another row is clean.
    users.Cancel();
    // Only ANA's change reaches the table. BRUNO keeps USUARIO and no third row appears, so the
    // refused insert left nothing to be applied with it.
    ASSERT_TRUE(users.Locate("LOGIN", QString("ANA")));
    users.Edit();
    users.FieldByName("TIPO").setAsString("USUARIO");
    applyKeepingTyped(users);
    EXPECT_EQ(stored(), QStringList({"ANA|USUARIO", "BRUNO|USUARIO"}));
}

}  // namespace
