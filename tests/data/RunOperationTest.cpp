// One operation among several desktops: a conflict on a row another desktop
// holds runs the whole operation again, a nested operation leaves the
// repeating to the outer one, used-up attempts store nothing and say so in
// Portuguese, and four desktops changing one hot row at once all get through.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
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

const QStringList kTables = {
    "CREATE TABLE TPRODUTO (CODIGO INTEGER NOT NULL PRIMARY KEY, ESTOQUEATUAL DOUBLE PRECISION)",
    "CREATE TABLE TMOVIMENTACAO (CODIGO INTEGER NOT NULL PRIMARY KEY, PRODUTO INTEGER, "
    "QUANTIDADE DOUBLE PRECISION)",
    "CREATE DESCENDING INDEX TMOVIMENTACAO_CODIGO_DESC ON TMOVIMENTACAO (CODIGO)",
    "CREATE SEQUENCE GEN_TMOVIMENTACAO",
    "insert into TPRODUTO values (1, 10)",
};

qint64 insertMovement(Connection& connection, double quantidade) {
    return insertWithNewCode(connection, "TMOVIMENTACAO", [&](qint64 novo) {
        Query insert(connection);
        insert.setSQL("insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE) values (:c, 1, :q)");
        insert.ParamByName("c").setAsInteger(novo);
        insert.ParamByName("q").setAsFloat(quantidade);
        insert.ExecSQL();
    });
}

// A stock change: the stock changed by the quantity, and its movement row
// with a new code. Returns the movement's code.
qint64 moveStock(Connection& connection, double quantidade) {
    addToColumn(connection, "TPRODUTO", "ESTOQUEATUAL", quantidade, 1);
    return insertMovement(connection, quantidade);
}

class RunOperation : public ::testing::Test {
  protected:
    RunOperation() {
        db.execute(kTables);
        mine().setLockTimeout(1);  // a held row gives up at once
        products.setConnection(&mine());
        products.setTableName("TPRODUTO");
        products.Open();
    }

    Connection& mine() { return db.connection(); }
    // Another desktop changes the product's stock and keeps its transaction open.
    void otherDesktopHoldsTheProduct(double quantidade) {
        otherScope = std::make_unique<TransactionScope>(*other);
        addToColumn(*other, "TPRODUTO", "ESTOQUEATUAL", quantidade, 1);
    }
    double storedStock() {
        return Query::scalarFloat(*other, "select ESTOQUEATUAL from TPRODUTO where CODIGO = 1");
    }
    qint64 movements() { return Query::scalarInt(*other, "select count(*) from TMOVIMENTACAO"); }

    TestDatabase db;
    std::unique_ptr<Connection> other = db.newConnection("OUTRO_DESKTOP");
    std::unique_ptr<TransactionScope> otherScope;
    ClientDataset products;
};

// The first attempt waits on the row the other desktop holds and gives up;
// the second, after the other desktop committed, starts again from the
// movement row: one movement, and the stock holds both changes.
TEST_F(RunOperation, AConflictRunsTheWholeOperationAgain) {
    otherDesktopHoldsTheProduct(5);
    int attempts = 0;
    const qint64 codigo = runOperation(mine(), [&](TransactionScope& scope) {
        if (++attempts == 2)
            otherScope->Commit();
        scope.involve(&products);
        const qint64 movimento = moveStock(mine(), -3);
        products.RefreshRecord(1);
        return movimento;
    });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(codigo, 1);
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(storedStock(), 12);
    EXPECT_EQ(products.FieldByName("ESTOQUEATUAL").AsFloat(), 12);
}

// An operation inside another runs once per attempt of the outer one: it
// does not repeat itself while its caller's earlier writes are undone.
TEST_F(RunOperation, ANestedOperationLeavesTheRepeatingToTheOuterOne) {
    otherDesktopHoldsTheProduct(5);
    int outer = 0;
    int inner = 0;
    runOperation(mine(), [&] {
        if (++outer == 2)
            otherScope->Commit();
        insertMovement(mine(), 0);
        runOperation(mine(), [&] {
            ++inner;
            moveStock(mine(), -3);
        });
    });
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(movements(), 2);
    EXPECT_EQ(storedStock(), 12);
}

// Every attempt meets the held row and waits its whole lock timeout: after
// the second such attempt, one Portuguese message, nothing stored, and the
// dataset shows the database's state.
TEST_F(RunOperation, UsedUpAttemptsStoreNothingAndSaySo) {
    otherDesktopHoldsTheProduct(5);
    int attempts = 0;
    try {
        runOperation(mine(), [&](TransactionScope& scope) {
            ++attempts;
            scope.involve(&products);
            moveStock(mine(), -3);
        });
        FAIL() << "the operation went through";
    } catch (const ConcurrentChangeError& error) {
        EXPECT_EQ(error.message(),
                  "Outros usuários estavam alterando os mesmos dados ao mesmo tempo e a operação "
                  "não pôde ser concluída. Nada foi gravado; tente novamente.");
    }
    EXPECT_EQ(attempts, 2);
    otherScope->Rollback();
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(storedStock(), 10);
    EXPECT_EQ(products.FieldByName("ESTOQUEATUAL").AsFloat(), 10);
    EXPECT_EQ(mine().activeScope(), nullptr);
}

// Errors that waiting cannot solve end the operation at the first attempt.
TEST_F(RunOperation, OtherErrorsEndTheOperationAtOnceWithNothingStored) {
    int attempts = 0;
    EXPECT_THROW(runOperation(mine(),
                              [&] {
                                  ++attempts;
                                  moveStock(mine(), -3);
                                  mine().ExecuteDirect("insert into TPRODUTO values (1, 0)");
                              }),
                 DatabaseError);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(storedStock(), 10);
}

// Rows many desktops change wait for the end of the outermost operation and
// run there in their order (kind, then key), nested operations' too; what
// runs after the commit runs once it is stored, never after a rollback, and
// an error of its own never runs the stored work again.
TEST_F(RunOperation, SharedRowChangesRunAtTheEndInTheirOrderAndAfterwardsOnlyOnceStored) {
    QStringList ran;
    runOperation(mine(), [&] {
        ran.clear();
        changeAtEnd(mine(), 2, 5, [&] { ran << "B5"; });
        changeAtEnd(mine(), 1, 9, [&] {
            ran << "A9";
            addToColumn(mine(), "TPRODUTO", "ESTOQUEATUAL", -4, 1);
        });
        runOperation(mine(), [&] {
            changeAtEnd(mine(), 2, 1, [&] { ran << "B1"; });
            afterCommit(mine(), [&] { ran << "stored"; });
        });
        ran << "body";
    });
    EXPECT_EQ(ran, QStringList({"body", "A9", "B1", "B5", "stored"}));
    EXPECT_EQ(storedStock(), 6);

    ran.clear();
    EXPECT_THROW(runOperation(mine(),
                              [&] {
                                  changeAtEnd(mine(), 1, 1, [&] { ran << "change"; });
                                  afterCommit(mine(), [&] { ran << "stored"; });
                                  throw DatabaseError("falha");
                              }),
                 DatabaseError);
    EXPECT_TRUE(ran.isEmpty());

    int attempts = 0;
    EXPECT_THROW(runOperation(mine(),
                              [&] {
                                  ++attempts;
                                  insertMovement(mine(), 1);
                                  afterCommit(mine(), [] { throw ConcurrentChangeError(); });
                              }),
                 ConcurrentChangeError);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(movements(), 1);

    // Outside an operation both run at once.
    changeAtEnd(mine(), 1, 1, [&] { ran << "now"; });
    afterCommit(mine(), [&] { ran << "at once"; });
    EXPECT_EQ(ran, QStringList({"now", "at once"}));
}

// A shared row's change that waited on the other desktop's hold is refused
// by the engine once that desktop commits: only the change runs again, on
// the row as committed; the operation's own work is not done a second time.
// (An engine that runs the waiting statement again by itself refuses
// nothing: the change runs once.)
TEST_F(RunOperation, ASharedRowChangeThatWaitedOnAnotherDesktopRunsAgainOnItsOwn) {
    constexpr int kWaitSeconds = 30;
    mine().setLockTimeout(kWaitSeconds);
    otherDesktopHoldsTheProduct(5);
    std::atomic<int> bodyRuns{0};
    std::atomic<int> changeRuns{0};
    std::thread desktop([&] {
        runOperation(mine(), [&] {
            ++bodyRuns;
            insertMovement(mine(), -3);
            changeAtEnd(mine(), 1, 1, [&] {
                ++changeRuns;
                addToColumn(mine(), "TPRODUTO", "ESTOQUEATUAL", -3, 1);
            });
        });
    });
    // The other desktop commits once this one's change waits on its row (as
    // a third connection sees it: the monitoring rows are read anew by each
    // of its statements).
    const std::unique_ptr<Connection> observer = db.newConnection("OBSERVADOR");
    while (Query::scalarInt(*observer,
                            "select count(*) from MON$STATEMENTS where MON$STATE = 1"
                            " and MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
                            " and MON$SQL_TEXT containing 'UPDATE TPRODUTO'") == 0)
        std::this_thread::yield();
    otherScope->Commit();
    desktop.join();
    // Refused once, when the other desktop committed (by an engine that refuses it).
    EXPECT_EQ(changeRuns, engineRestartsWaitingStatements(mine()) ? 1 : 2);
    EXPECT_EQ(bodyRuns, 1);
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(storedStock(), 12);
}

// After an error the database is read again: work found stored is the
// operation's result (its answer was lost); otherwise the first error stands,
// also when the reading fails too.
TEST(ReadingBackAfterError, WorkFoundStoredIsTheResultOtherwiseTheFirstErrorStands) {
    auto failing = []() -> int { throw DatabaseError("a conexão caiu"); };
    EXPECT_EQ(readingBackAfterError(failing, [] { return std::optional<int>(7); }), 7);
    EXPECT_EQ(readingBackAfterError([] { return 3; }, [] { return std::optional<int>(7); }), 3);
    try {
        readingBackAfterError(failing, [] { return std::optional<int>(); });
        FAIL();
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), "a conexão caiu");
    }
    try {
        readingBackAfterError(failing,
                              []() -> std::optional<int> { throw DatabaseError("sem servidor"); });
        FAIL();
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), "a conexão caiu");
    }
}

// Four desktops through the server change one product's stock at once, each
// change with its movement row: none fails, the stock is its initial value
// plus every movement, and every movement has a code of its own.
TEST(RunOperationDesktops, FourDesktopsChangingOneHotRowAllGetThrough) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    TestDatabase db;
    db.execute(kTables);
    constexpr int kDesktops = 4;
    constexpr int kChangesEach = 25;
    std::vector<std::unique_ptr<Connection>> desktops;
    for (int i = 0; i < kDesktops; ++i)
        desktops.push_back(db.serverConnection(QStringLiteral("DESKTOP%1").arg(i)));
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    auto work = [&](Connection* connection, int desktop) {
        ++ready;
        while (ready < kDesktops) std::this_thread::yield();
        try {
            for (int i = 0; i < kChangesEach; ++i)
                runOperation(*connection, [&] { moveStock(*connection, desktop + 1); });
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            ++failures;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kDesktops; ++i) threads.emplace_back(work, desktops[i].get(), i);
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);

    Connection& banco = *desktops.front();
    const double moved = kChangesEach * (1 + 2 + 3 + 4);
    EXPECT_EQ(Query::scalarFloat(banco, "select ESTOQUEATUAL from TPRODUTO"), 10 + moved);
    EXPECT_EQ(Query::scalarFloat(banco, "select sum(QUANTIDADE) from TMOVIMENTACAO"), moved);
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct CODIGO) from TMOVIMENTACAO"),
              kDesktops * kChangesEach);
}

}  // namespace
