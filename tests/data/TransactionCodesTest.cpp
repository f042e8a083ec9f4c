// Transaction scopes, record codes with retry, relative updates and filling a
// dataset from a worker thread.
#include <gtest/gtest.h>

#include <QtConcurrent/QtConcurrent>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "tests/support/TestDatabase.h"

namespace {

// The schema every test here builds: two tables keyed on CODIGO and the two sequences the
// record-code functions draw codes from. TBANCO, created later without a sequence, is how the
// missing-generator case is set up.
const QStringList kTables = {
    "CREATE TABLE TPRODUTO (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(50), "
    "ESTOQUEATUAL DOUBLE PRECISION)",
    "CREATE DESCENDING INDEX TPRODUTO_CODIGO_DESC ON TPRODUTO (CODIGO)",
    "CREATE TABLE TMOVIMENTACAO (CODIGO INTEGER NOT NULL PRIMARY KEY, PRODUTO INTEGER, "
    "QUANTIDADE DOUBLE PRECISION)",
    "CREATE SEQUENCE GEN_TPRODUTO",
    "CREATE SEQUENCE GEN_TMOVIMENTACAO",
};

// Binds the dataset to the connection and table before opening it. It returns the same dataset it
// was given, now open on the table.
ClientDataset* openTable(ClientDataset& dataset, Connection& connection, const QString& table) {
    dataset.setConnection(&connection);
    dataset.setTableName(table);
    dataset.Open();
    return &dataset;
}

class ScopeTest : public ::testing::Test {
  protected:
    // Product 1 starts with a stock of 10. Both datasets open after that insert, so `products`
    // already holds the row.
    void SetUp() override {
        db.execute(kTables);
        db.execute({"insert into TPRODUTO values (1, 'PARAFUSO', 10)"});
        openTable(products, db.connection(), "TPRODUTO");
        openTable(moves, db.connection(), "TMOVIMENTACAO");
    }
    // A sale's stock exit: a movement row and the product's stock, then one more statement.
    void exitStock(const QString& lastStatement) {
        // Every write below runs inside this scope. If `lastStatement` throws, `Commit` is never
        // reached and the scope is left uncommitted.
        TransactionScope scope(db.connection());
        moves.Append();
        moves.FieldByName("CODIGO").setAsInteger(1);
        moves.FieldByName("PRODUTO").setAsInteger(1);
        moves.FieldByName("QUANTIDADE").setAsFloat(-3);
        moves.ApplyUpdates(0);
        // A relative change of product 1's stock by -3, so 10 becomes 7.
        addToColumn(products, "ESTOQUEATUAL", -3, 1);
        EXPECT_EQ(products.FieldByName("ESTOQUEATUAL").AsFloat(), 7);  // read inside the scope
        // The caller picks the outcome with this statement: one that succeeds lets the commit run,
        // and one that fails throws `DatabaseError` out of `exitStock` before `Commit`.
        db.connection().ExecuteDirect(lastStatement);
        scope.Commit();
    }
    qint64 count(const QString& table) {
        return Query::scalarInt(db.connection(), "select count(*) from " + table);
    }
    TestDatabase db;
    ClientDataset products;
    ClientDataset moves;
};

TEST_F(ScopeTest, FailureHalfWayLeavesNoRowWritten) {
    // Code 1 is already used by the movement appended inside the scope, so the primary key rejects
    // this insert and the scope ends without a commit.
    EXPECT_THROW(exitStock("insert into TMOVIMENTACAO (CODIGO) values (1)"), DatabaseError);
    EXPECT_EQ(count("TMOVIMENTACAO"), 0);
    EXPECT_EQ(Query::scalarFloat(db.connection(), "select ESTOQUEATUAL from TPRODUTO"), 10);
    // The datasets show the database again.
    EXPECT_EQ(moves.RecordCount(), 0);
    // No pending changes are left in the dataset after the rollback.
    EXPECT_EQ(moves.ChangeCount(), 0);
    EXPECT_EQ(products.FieldByName("ESTOQUEATUAL").AsFloat(), 10);
    // The connection works on afterwards, each statement on its own again.
    db.connection().ExecuteDirect("insert into TMOVIMENTACAO (CODIGO) values (9)");
    // The row is stored with no scope around it, so no transaction was left open by the failed
    // one.
    EXPECT_EQ(count("TMOVIMENTACAO"), 1);
}

TEST_F(ScopeTest, CommitKeepsEverything) {
    // This statement succeeds, so the commit keeps the movement and the stock of 7 both in the
    // database and in the datasets.
    exitStock("update TPRODUTO set DESCRICAO = 'PARAFUSO 3MM' where CODIGO = 1");
    EXPECT_EQ(count("TMOVIMENTACAO"), 1);
    EXPECT_EQ(Query::scalarFloat(db.connection(), "select ESTOQUEATUAL from TPRODUTO"), 7);
    EXPECT_EQ(products.FieldByName("ESTOQUEATUAL").AsFloat(), 7);
    EXPECT_EQ(moves.RecordCount(), 1);
}

TEST_F(ScopeTest, RelativeChangeOfANullValueStartsAtZero) {
    db.execute({"insert into TPRODUTO values (2, 'PORCA', NULL)"});
    // `Refresh` lets the dataset see product 2, which was inserted behind its back.
    products.Refresh();
    // The NULL stock counts as 0, so adding 2.5 stores 2.5.
    addToColumn(products, "ESTOQUEATUAL", 2.5, 2);
    EXPECT_EQ(
        Query::scalarFloat(db.connection(), "select ESTOQUEATUAL from TPRODUTO where CODIGO = 2"),
        2.5);
    ASSERT_TRUE(products.Locate("CODIGO", 2));
    EXPECT_EQ(products.FieldByName("ESTOQUEATUAL").AsFloat(), 2.5);
}

// An inner scope that ends without `Commit` makes the outer `Commit` throw, and both inserts (5
// and 6) are gone. When both scopes commit, row 6 is kept.
TEST_F(ScopeTest, JoinedScopeLeftWithoutCommitUndoesTheOuterOne) {
    {
        TransactionScope outer(db.connection());
        db.connection().ExecuteDirect("insert into TMOVIMENTACAO (CODIGO) values (5)");
        {
            TransactionScope inner(db.connection());
            db.connection().ExecuteDirect("insert into TMOVIMENTACAO (CODIGO) values (6)");
        }
        EXPECT_THROW(outer.Commit(), DatabaseError);
    }
    EXPECT_EQ(count("TMOVIMENTACAO"), 0);
    {
        TransactionScope outer(db.connection());
        {
            TransactionScope inner(db.connection());
            db.connection().ExecuteDirect("insert into TMOVIMENTACAO (CODIGO) values (6)");
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(count("TMOVIMENTACAO"), 1);
}

// This is the insert callback: the record-code functions call it with the code they chose, and it
// writes a row with only that code.
void insertProduct(Connection& connection, qint64 codigo) {
    Query insert(connection);
    insert.setSQL("insert into TPRODUTO (CODIGO) values (:c)");
    insert.ParamByName("c").setAsInteger(codigo);
    insert.ExecSQL();
}

// Codes come from the table's generator: a code once given is not given
// again, not even after its row is deleted, and rows stored with codes of
// their own (an import) only move the generator past them.
TEST(RecordCodesTest, TheGeneratorGivesEachCodeOnceAndStepsOverCodesStoredWithoutIt) {
    TestDatabase db;
    db.execute(kTables);
    Connection& banco = db.connection();
    auto insert = [&](qint64 codigo) { insertProduct(banco, codigo); };
    // A fresh generator gives 1, then 2.
    EXPECT_EQ(insertWithNewCode(banco, "TPRODUTO", insert), 1);
    EXPECT_EQ(insertWithNewCode(banco, "TPRODUTO", insert), 2);
    banco.ExecuteDirect("delete from TPRODUTO where CODIGO = 2");
    // Code 2 is not handed out again after its row is deleted.
    EXPECT_EQ(insertWithNewCode(banco, "TPRODUTO", insert), 3);

    // Another desktop stores rows 4 and 9 with codes of their own.
    auto other = db.newConnection("OUTRO");
    // The other connection stores codes 4 and 9 directly, without the generator.
    other->ExecuteDirect("insert into TPRODUTO (CODIGO) values (4)");
    other->ExecuteDirect("insert into TPRODUTO (CODIGO) values (9)");
    // The generator is moved past the stored 9, so the next code given is 10.
    EXPECT_EQ(insertWithNewCode(banco, "TPRODUTO", insert), 10);
    EXPECT_EQ(nextCode(banco, "TPRODUTO"), 11);
    // `highestCode` reads the stored rows (1, 3, 4, 9, 10), not the generator.
    EXPECT_EQ(highestCode(banco, "TPRODUTO"), 10);

    // A code taken first and found taken goes on with fresh ones.
    other->ExecuteDirect("insert into TPRODUTO (CODIGO) values (12)");
    // Code 12 is already stored, so the key rejects it and fresh codes are tried until 13 is
    // stored.
    EXPECT_EQ(insertWithTakenCode(banco, "TPRODUTO", 12, insert), 13);

    // Other errors are not retried.
    EXPECT_THROW(
        insertWithNewCode(banco, "TPRODUTO", [&](qint64) { banco.ExecuteDirect("select from"); }),
        DatabaseError);
}

// A database without a table's generator gets one past the codes stored;
// one that has it keeps its value.
TEST(RecordCodesTest, AMissingGeneratorIsCreatedPastTheHighestCode) {
    TestDatabase db;
    db.execute({"CREATE TABLE TBANCO (CODIGO INTEGER NOT NULL PRIMARY KEY)",
                "insert into TBANCO values (7)", "insert into TBANCO values (41)"});
    Connection& banco = db.connection();
    // TBANCO has codes 7 and 41 but no generator, so `nextCode` throws.
    EXPECT_FALSE(codeGeneratorExists(banco, "TBANCO"));
    EXPECT_THROW(nextCode(banco, "TBANCO"), DatabaseError);
    // The new generator starts past the highest stored code, 41, so 42 comes next.
    createCodeGenerator(banco, "TBANCO");
    EXPECT_TRUE(codeGeneratorExists(banco, "TBANCO"));
    EXPECT_EQ(nextCode(banco, "TBANCO"), 42);
    // The generator already exists, so this call keeps its value and the next code is 43, not 42.
    createCodeGenerator(banco, "TBANCO");
    EXPECT_EQ(nextCode(banco, "TBANCO"), 43);
    moveGeneratorPastHighestCode(banco, "TBANCO");  // never back
    EXPECT_EQ(nextCode(banco, "TBANCO"), 44);
}

// Codes 1 and 2 are taken in the database while the dataset knows only row 1. The appended row
// still gets 3.
TEST(RecordCodesTest, PlaceholderRowThroughTheDataset) {
    TestDatabase db;
    db.execute(kTables);
    db.execute({"insert into TPRODUTO values (1, 'A', 0)"});
    ClientDataset products;
    openTable(products, db.connection(), "TPRODUTO");
    auto other = db.newConnection("OUTRO");
    other->ExecuteDirect(
        "insert into TPRODUTO (CODIGO) values (2)");  // our dataset does not know it
    // The callback fills the appended row's other fields before it is stored.
    const qint64 code = appendWithNewCode(
        products, [](ClientDataset& ds) { ds.FieldByName("DESCRICAO").setAsString("NOVO"); });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(products.FieldByName("CODIGO").AsInteger(), 3);
    EXPECT_EQ(products.FieldByName("DESCRICAO").AsString(), "NOVO");
    // The row is already applied, so nothing is pending.
    EXPECT_EQ(products.ChangeCount(), 0);
}

// Four desktops pressing Novo at the same moment, again and again: every one
// gets its codes, none stored twice.
TEST(RecordCodesTest, FourDesktopsInsertingAtOnceNeverShareACode) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    TestDatabase db;
    db.execute(kTables);
    constexpr int kDesktops = 4;
    constexpr int kRowsEach = 40;
    std::vector<std::unique_ptr<Connection>> desktops;
    for (int i = 0; i < kDesktops; ++i)
        desktops.push_back(db.serverConnection(QStringLiteral("DESKTOP%1").arg(i)));
    // `ready` is a barrier: every thread opens its dataset and then waits until all four are
    // ready, so the inserts really overlap.
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    auto desktop = [&](Connection* connection) {
        try {
            ClientDataset products;
            openTable(products, *connection, "TPRODUTO");
            ++ready;
            while (ready < kDesktops) std::this_thread::yield();
            // Forty appends per desktop, with no callback.
            for (int i = 0; i < kRowsEach; ++i) appendWithNewCode(products);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            ++failures;
        }
    };
    std::vector<std::thread> threads;
    for (auto& connection : desktops) threads.emplace_back(desktop, connection.get());
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    Connection& banco = *desktops.front();
    // 4 × 40 = 160 rows, and 160 distinct codes means no code was stored twice.
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TPRODUTO"), kDesktops * kRowsEach);
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct CODIGO) from TPRODUTO"),
              kDesktops * kRowsEach);
}

TEST(WorkerFetchTest, RowsFetchedOnAWorkerConnectionAreAdoptedOnTheUserInterfaceThread) {
    TestDatabase db;
    db.execute(
        {"CREATE TABLE TCLIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), FOTO "
         "BLOB)"});
    {
        // The 500 rows are written in one transaction.
        TransactionScope scope(db.connection());
        for (int i = 1; i <= 500; ++i)
            db.connection().ExecuteDirect(
                QString("insert into TCLIENTE values (%1, 'C%1', x'0102')").arg(i));
        scope.Commit();
    }
    ClientDataset clients;
    clients.setConnection(&db.connection());
    clients.setTableName("TCLIENTE");
    clients.setKeyFields("CODIGO");
    Connection& main = db.connection();
    // `result()` blocks until the worker finishes, which is why capturing the dataset and the
    // connection by reference holds.
    RowSet rows = QtConcurrent::run([&clients, &main]() {
                      // The worker fetches on its own connection, opened with the main
                      // connection's settings.
                      Connection worker("LOADER");
                      worker.copySettingsFrom(main);
                      worker.Open();
                      return clients.fetchRows(worker);
                  }).result();
    // Fetching rows does not open the dataset. Only `adoptRows`, called on this thread, makes it
    // active with the 500 rows.
    EXPECT_FALSE(clients.Active());
    clients.adoptRows(std::move(rows));
    EXPECT_TRUE(clients.Active());
    EXPECT_EQ(clients.RecordCount(), 500);
    ASSERT_TRUE(clients.Locate("CODIGO", 250));
    EXPECT_EQ(clients.FieldByName("NOME").AsString(), "C250");
    EXPECT_EQ(clients.FieldByName("FOTO").AsBlob(), QByteArray("\x01\x02"));  // read on first use
}

}  // namespace
