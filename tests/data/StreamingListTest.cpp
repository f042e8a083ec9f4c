// Lists read in turns (OpenStreaming) and rows read again by a column's values
// (RefreshRowsWhere): the first rows at once, the rest as the event loop
// turns, and always the rows, the order and the cursor a whole read gives.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/IntegerRowIndex.h"
#include "platform/data/RowSet.h"
#include "platform/data/Transaction.h"
#include "tests/support/TestDatabase.h"

namespace {

constexpr int kRows = 1200;
constexpr int kFirstRows = 50;
// The list: the titles of the clients that exist, by due date and code.
const QString kList = QStringLiteral(
    "select T.CODIGO, T.VENCIMENTO, T.CLIENTE, T.VALOR, C.NOME from TTITULO T, TCLIENTE C "
    "where T.CLIENTE = C.CODIGO and T.VALOR >= :minimo order by T.VENCIMENTO, T.CODIGO");

// Three clients and kRows titles; due dates repeat (a day's titles ordered
// by code), codes are not in due-date order, and a quarter of the titles'
// client does not exist.
void seed(TestDatabase& base) {
    QStringList statements{
        "CREATE TABLE TCLIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))",
        "CREATE TABLE TTITULO (CODIGO INTEGER NOT NULL PRIMARY KEY, VENCIMENTO DATE, "
        "CLIENTE INTEGER, VALOR DOUBLE PRECISION)",
        "CREATE INDEX IX_TITULO_VENC ON TTITULO (VENCIMENTO, CODIGO)",
        "insert into TCLIENTE values (1, 'MARIA APARECIDA DOS SANTOS')",
        "insert into TCLIENTE values (2, 'JOÃO BATISTA FERREIRA')",
        "insert into TCLIENTE values (3, 'CONCEIÇÃO MAGALHÃES')"};
    statements << QStringLiteral(
                      "insert into TTITULO select N, dateadd(mod(N * 7, 400) day to date "
                      "'2024-01-01'), mod(N, 4) + 1, N * 10.5 from (select row_number() over () "
                      "as N from RDB$TYPES A, RDB$TYPES B rows %1)")
                      .arg(kRows);
    base.execute(statements);
}

class StreamingListTest : public ::testing::Test {
  protected:
    void SetUp() override { seed(db); }

    static void openList(ClientDataset& list, TestDatabase& base, bool streaming) {
        list.setConnection(&base.connection());
        list.setKeyFields("CODIGO");
        list.setCommandText(kList);
        list.ParamByName("minimo").setAsFloat(0);
        list.setIndexFieldNames("VENCIMENTO;CODIGO");
        streaming ? list.OpenStreaming(kFirstRows) : list.Open();
    }

    // The rows' codes as the list shows them, and a whole read's.
    static QList<int> codes(ClientDataset& list) {
        QList<int> result;
        const int codigo = list.FieldByName("CODIGO").Index();
        for (int i = 0; i < list.RecordCount(); ++i) result << list.valueAt(i, codigo).toInt();
        return result;
    }
    static QStringList lines(ClientDataset& list) {
        QStringList result;
        for (int i = 0; i < list.RecordCount(); ++i) {
            QStringList values;
            for (int f = 0; f < list.FieldCount(); ++f) values << list.displayTextAt(i, f);
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }
    static QStringList wholeRead(TestDatabase& base) {
        ClientDataset whole;
        openList(whole, base, false);
        return lines(whole);
    }
    void openList(ClientDataset& list, bool streaming) { openList(list, db, streaming); }
    QStringList wholeRead() { return wholeRead(db); }
    static void waitForTheRest(ClientDataset& list) {
        while (list.Fetching()) QCoreApplication::processEvents();
    }

    TestDatabase db;
};

TEST_F(StreamingListTest, TheFirstRowsShowAtOnceAndTheRestComeAsTheLoopTurns) {
    ClientDataset list;
    DataSource source(&list);
    int appended = 0;
    QObject::connect(&source, &DataSource::rowsAppended,
                     [&appended](int first, int last) { appended += last - first + 1; });
    openList(list, true);
    EXPECT_EQ(list.RecordCount(), kFirstRows);
    EXPECT_TRUE(list.Fetching());
    waitForTheRest(list);
    EXPECT_EQ(appended, list.RecordCount() - kFirstRows);
    EXPECT_EQ(lines(list), wholeRead());
}

// What needs rows not read yet reads them first: a Locate of a row further
// on, a walk to the end, Last.
TEST_F(StreamingListTest, WhatNeedsTheRestReadsItFirst) {
    const QStringList whole = wholeRead();
    const int lastCode = whole.last().section('|', 0, 0).toInt();
    struct Case {
        const char* what;
        std::function<void(ClientDataset&)> act;
        int currentAfter;
    };
    const Case cases[] = {
        {"Locate of the last row",
         [&](ClientDataset& l) { ASSERT_TRUE(l.Locate("CODIGO", lastCode)); }, lastCode},
        {"Last", [](ClientDataset& l) { l.Last(); }, lastCode},
        {"a walk with Next",
         [](ClientDataset& l) {
             for (l.First(); !l.Eof(); l.Next()) {
             }
         },
         lastCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientDataset list;
        openList(list, true);
        c.act(list);
        EXPECT_FALSE(list.Fetching());
        EXPECT_EQ(list.FieldByName("CODIGO").AsInteger(), c.currentAfter);
        EXPECT_EQ(lines(list), whole);
    }
}

// Rows read again while the rest is still coming are not read twice, and a
// row deleted meanwhile does not come back with the rest.
TEST_F(StreamingListTest, RowsReadAgainWhileTheRestComesAreNotDoubled) {
    ClientDataset list;
    openList(list, true);
    const int current = list.FieldByName("CODIGO").AsInteger();
    db.execute({"update TTITULO set VALOR = 1, VENCIMENTO = '2023-12-31' where CODIGO = 1100",
                "delete from TTITULO where CODIGO = 1101",
                "insert into TTITULO values (5000, '2024-06-01', 2, 77)"});
    list.RefreshRowsWhere("CODIGO", {1100, 1101, 5000});
    EXPECT_EQ(list.FieldByName("CODIGO").AsInteger(), current);
    waitForTheRest(list);
    EXPECT_EQ(lines(list), wholeRead());
}

// After changes of every kind, reading again only the rows of the codes
// changed (or of a client changed) gives what a whole read gives, and the
// cursor stays on its row, or on the row now in its place when it is gone.
TEST_F(StreamingListTest, RowsReadAgainGiveWhatAWholeReadGives) {
    struct Case {
        const char* what;
        QStringList statements;
        QString column;
        QList<qint64> values;
        int cursorOn;        // the row the cursor is put on before
        int cursorExpected;  // where it is after (0: the row at the same place)
    };
    const Case cases[] = {
        {"a title settled (its value changes)",
         {"update TTITULO set VALOR = 1 where CODIGO = 5"},
         "CODIGO",
         {5},
         5,
         5},
        {"a title moved to another day",
         {"update TTITULO set VENCIMENTO = '2025-03-03' where CODIGO = 8"},
         "CODIGO",
         {8},
         8,
         8},
        {"a title deleted", {"delete from TTITULO where CODIGO = 9"}, "CODIGO", {9}, 9, 0},
        {"a title inserted",
         {"insert into TTITULO values (3000, '2024-01-02', 1, 5)"},
         "CODIGO",
         {3000},
         6,
         6},
        {"a title leaving the list (its client gone)",
         {"update TTITULO set CLIENTE = 99 where CODIGO = 10"},
         "CODIGO",
         {10},
         10,
         0},
        {"a title joining the list (its client now exists)",
         {"update TTITULO set CLIENTE = 2 where CODIGO = 3"},
         "CODIGO",
         {3},
         6,
         6},
        {"a title below the list's minimum value",
         {"update TTITULO set VALOR = -1 where CODIGO = 13"},
         "CODIGO",
         {13},
         13,
         0},
        {"a client renamed",
         {"update TCLIENTE set NOME = 'ÁUREA LINS' where CODIGO = 2"},
         "CLIENTE",
         {2},
         5,
         5},
        {"a client deleted", {"delete from TCLIENTE where CODIGO = 3"}, "CLIENTE", {3}, 6, 0},
        {"codes not there at all", {}, "CODIGO", {77777}, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase base;
        seed(base);
        ClientDataset list;
        openList(list, base, false);
        ASSERT_TRUE(list.Locate("CODIGO", c.cursorOn));
        const int place = list.RecNo();
        base.execute(c.statements);
        list.RefreshRowsWhere(c.column, c.values);
        EXPECT_EQ(lines(list), wholeRead(base));
        if (c.cursorExpected != 0) {
            EXPECT_EQ(list.FieldByName("CODIGO").AsInteger(), c.cursorExpected);
        } else {
            EXPECT_EQ(list.RecNo(), place);
        }
    }
}

TEST_F(StreamingListTest, LocateOrNearKeepsTheRowOrItsNeighbour) {
    ClientDataset list;
    openList(list, false);
    ASSERT_TRUE(list.Locate("CODIGO", 9));
    const int place = list.RecNo();
    list.LocateOrNear("CODIGO", 9, place);
    EXPECT_EQ(list.FieldByName("CODIGO").AsInteger(), 9);
    db.execute({"delete from TTITULO where CODIGO = 9"});
    list.Refresh();
    list.First();
    list.LocateOrNear("CODIGO", 9, place);
    EXPECT_EQ(list.RecNo(), place);
    list.LocateOrNear("CODIGO", 9, list.RecordCount() + 10);
    EXPECT_EQ(list.RecNo(), list.RecordCount());
}

// Rows made ready on a worker thread and adopted give the dataset what
// reading them on its own thread gives: rows, order, kept view, prepared
// order and hashed look-ups.
TEST_F(StreamingListTest, RowsPreparedOnAWorkerAreWhatAdoptingGives) {
    auto configure = [this](ClientDataset& set) {
        set.setConnection(&db.connection());
        set.setTableName("TTITULO");
        set.setKeyFields("CODIGO");
        set.setIndexFieldNames("VENCIMENTO;CODIGO");
        set.prepareOrder("VALOR");
        set.keepFilteredView("CLIENTE = 2");
    };
    ClientDataset adopted;
    configure(adopted);
    adopted.Open();
    ClientDataset prepared;
    configure(prepared);
    std::shared_ptr<PreparedRows> ready;
    std::thread worker([&] {
        Connection own(QStringLiteral("WORKER"));
        own.copySettingsFrom(db.connection());
        own.Open();
        ready = prepared.prepareRows(prepared.fetchRows(own));
        own.Close();
    });
    worker.join();
    prepared.adoptPrepared(*ready);
    EXPECT_EQ(codes(prepared), codes(adopted));
    for (ClientDataset* set : {&adopted, &prepared}) {
        set->setFilter("CLIENTE = 2");
        set->setFiltered(true);
    }
    EXPECT_EQ(codes(prepared), codes(adopted));
    for (ClientDataset* set : {&adopted, &prepared}) {
        set->setFiltered(false);
        set->setIndexFieldNames("VALOR");
    }
    EXPECT_EQ(codes(prepared), codes(adopted));
    ASSERT_TRUE(prepared.Locate("CODIGO", 777));
    EXPECT_EQ(prepared.FieldByName("VALOR").AsFloat(), 777 * 10.5);
}

// The hashed locate's integer index: every insertion and erasure, duplicate
// keys included, leaves what a multimap holds.
TEST(IntegerRowIndexTest, HoldsWhatAMultimapHolds) {
    IntegerRowIndex index;
    std::unordered_multimap<qint64, int> reference;
    quint32 seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    constexpr int kOperations = 20000;
    constexpr int kKeys = 300;
    for (int i = 0; i < kOperations; ++i) {
        const qint64 key = static_cast<qint64>(next() % kKeys) - 10;
        const int row = static_cast<int>(next() % 50);
        if (next() % 3 == 0) {
            index.erase(key, row);
            for (auto [at, end] = reference.equal_range(key); at != end; ++at)
                if (at->second == row) {
                    reference.erase(at);
                    break;
                }
        } else {
            index.insert(key, row);
            bool held = false;
            for (auto [at, end] = reference.equal_range(key); at != end; ++at)
                held |= at->second == row;
            if (!held)
                reference.emplace(key, row);
        }
    }
    EXPECT_EQ(index.size(), reference.size());
    for (qint64 key = -10; key < kKeys; ++key) {
        std::vector<int> found;
        index.forEach(key, [&found](int row) { found.push_back(row); });
        std::vector<int> expected;
        for (auto [at, end] = reference.equal_range(key); at != end; ++at)
            expected.push_back(at->second);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "key " << key;
    }
}

// Whatever commits after a read began comes from a transaction at or after
// the horizon taken before it.
TEST_F(StreamingListTest, TheOldestActiveTransactionIsNoLaterThanAnOpenWriter) {
    auto writer = db.newConnection(QStringLiteral("WRITER"));
    TransactionScope scope(*writer);
    writer->ExecuteDirect("update TTITULO set VALOR = 2 where CODIGO = 1");
    const qint64 writing =
        scalarText(*writer, "select current_transaction from rdb$database").toLongLong();
    EXPECT_LE(db.connection().oldestActiveTransaction(), writing);
    scope.Rollback();
}

}  // namespace
