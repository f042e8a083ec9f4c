// The change log the lists follow: every title and party written, on any
// connection, is logged with its transaction; a list's horizon gives the codes
// it has to read again; a pruning past a horizon sends that list to a whole read.
#include <gtest/gtest.h>

#include <QSet>

#include "core/ChangeLog.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

namespace {

// Turns a code list into a set, so the checks ignore order and count a code once however many
// times the log holds it.
QSet<qint64> asSet(const QList<qint64>& codes) {
    return QSet<qint64>(codes.begin(), codes.end());
}

}  // namespace

// The horizon is taken after the three inserts, so the expected codes come only from the writes
// that follow it, whichever connection made them.
TEST(ChangeLog, EveryWriteOfAFollowedTableIsLoggedFromItsTransaction) {
    testdb::DatabaseFolder folder;
    auto reader = testdb::openConnection(folder.mainPath(), "reader");
    auto writer = testdb::openConnection(folder.mainPath(), "writer");
    writer->ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA')");
    writer->ExecuteDirect("insert into TCONTREC (CODIGO, CLIENTE, VALOR) values (1, 7, 10)");
    writer->ExecuteDirect("insert into TCONTREC (CODIGO, CLIENTE, VALOR) values (2, 7, 20)");
    const qint64 horizon = changelog::horizonNow(*reader);
    {
        // A writer still open when the horizon is taken is read the next time.
        TransactionScope open(*writer);
        writer->ExecuteDirect("update TCONTREC set VALOR = 11 where CODIGO = 1");
        // Taken by the reader while the writer's update is still uncommitted; after the commit,
        // reading since this horizon must still return code 1.
        const qint64 during = changelog::horizonNow(*reader);
        open.Commit();
        const auto changed = changelog::codesChangedSince(*reader, during);
        ASSERT_TRUE(changed.has_value());
        EXPECT_EQ(asSet(changed->value("TCONTREC")), QSet<qint64>({1}));
    }
    writer->ExecuteDirect("delete from TCONTREC where CODIGO = 2");
    // A key change is logged under both codes: 1 and 3 both appear below, alongside 2 from the
    // delete.
    writer->ExecuteDirect("update TCONTREC set CODIGO = 3 where CODIGO = 1");
    writer->ExecuteDirect("update TCLIENTE set NOME = 'MARIA LUÍSA' where CODIGO = 7");
    writer->ExecuteDirect("insert into TCONTPAG (CODIGO, FORNECEDOR, VALOR) values (5, 1, 1)");
    const auto changed = changelog::codesChangedSince(*reader, horizon);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(asSet(changed->value("TCONTREC")), QSet<qint64>({1, 2, 3}));
    EXPECT_EQ(asSet(changed->value("TCLIENTE")), QSet<qint64>({7}));
    EXPECT_EQ(asSet(changed->value("TCONTPAG")), QSet<qint64>({5}));
    // A horizon taken now gives a map that is present but empty; an absent result would instead
    // mean the list has to be read whole.
    const auto after = changelog::codesChangedSince(*reader, changelog::horizonNow(*reader));
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(after->isEmpty());
}

TEST(ChangeLog, APruningPastAHorizonSendsItsListToAWholeRead) {
    testdb::DatabaseFolder folder;
    auto connection = testdb::openConnection(folder.mainPath(), "prune");
    const qint64 old = changelog::horizonNow(*connection);
    connection->ExecuteDirect("insert into TCONTREC (CODIGO, VALOR) values (1, 10)");
    connection->ExecuteDirect(
        "update TLOG_ALTERACOES set MOMENTO = current_timestamp - 2 where CODIGO = 1");
    const qint64 recent = changelog::horizonNow(*connection);
    connection->ExecuteDirect("insert into TCONTREC (CODIGO, VALOR) values (2, 20)");
    changelog::pruneAtStart(*connection);
    EXPECT_EQ(Query::scalarInt(*connection,
                               "select count(*) from TLOG_ALTERACOES where TABELA = 'TCONTREC'"),
              1);
    // The old horizon comes before the pruned entry, so no code list can be trusted and the result
    // is absent.
    EXPECT_FALSE(changelog::codesChangedSince(*connection, old).has_value());
    const auto kept = changelog::codesChangedSince(*connection, recent);
    ASSERT_TRUE(kept.has_value());
    // The recent horizon comes after the pruned entry and is still answered: only code 2, inserted
    // after it.
    EXPECT_EQ(kept->value("TCONTREC"), QList<qint64>({2}));
}
