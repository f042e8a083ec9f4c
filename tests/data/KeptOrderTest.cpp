// The kept order of client datasets: the order an index gives (texts folded
// without case and accents, then as typed; NULL first; descending; equal keys
// in natural order), and edits, insertions, deletions and refreshed rows that
// move one row by binary search ending where a full sort puts them, with and
// without a filter, and in a master-detail pair.
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "tests/support/TestDatabase.h"

namespace {

QStringList seedStatements() {
    return {
        "CREATE TABLE TORDEM (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), "
        "VALOR DOUBLE PRECISION)",
        "insert into TORDEM values (1, 'JOSÉ', 10)",
        "insert into TORDEM values (2, 'ana', 5)",
        "insert into TORDEM values (3, NULL, 7)",
        "insert into TORDEM values (4, 'ÉRICA', NULL)",
        "insert into TORDEM values (5, 'JOSE', 10)",
        "insert into TORDEM values (6, 'ANA', 5)",
        "insert into TORDEM values (7, 'Érica', 3)",
        "insert into TORDEM values (8, 'JOSÉ', 10)",
        "insert into TORDEM values (9, 'BRUNO', NULL)",
        "insert into TORDEM values (10, 'erica', 3)",
    };
}

class KeptOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.execute(seedStatements());
        rows.setConnection(&db.connection());
        rows.setTableName("TORDEM");
    }

    // The visible rows' codes, read without moving the cursor.
    QList<int> codes() {
        QList<int> result;
        const int codigo = rows.FieldByName("CODIGO").Index();
        for (int i = 0; i < rows.RecordCount(); ++i) result << rows.valueAt(i, codigo).toInt();
        return result;
    }
    int current() { return rows.FieldByName("CODIGO").AsInteger(); }

    TestDatabase db;
    ClientDataset rows;
};

struct OrderCase {
    const char* fields;
    IndexOptions options;
    QList<int> expected;
};

const OrderCase kOrders[] = {
    // Folded groups ANA, BRUNO, ERICA, JOSE; inside a group the text as typed
    // ("ANA" before "ana", "erica" before "ÉRICA" before "Érica"); equal texts
    // (1 and 8) in natural order; NULL first.
    {"NOME", {}, {3, 6, 2, 9, 10, 4, 7, 5, 1, 8}},
    {"NOME", IndexOption::CaseInsensitive, {3, 2, 6, 9, 10, 4, 7, 5, 1, 8}},
    {"NOME", IndexOption::Descending, {1, 8, 5, 7, 4, 10, 9, 2, 6, 3}},
    {"NOME",
     IndexOption::Descending | IndexOption::CaseInsensitive,
     {1, 8, 5, 4, 7, 10, 9, 2, 6, 3}},
    {"VALOR;NOME", {}, {9, 4, 10, 7, 6, 2, 3, 5, 1, 8}},
    {"VALOR", IndexOption::Descending, {1, 5, 8, 3, 2, 6, 7, 10, 4, 9}},
};

void selectOrder(ClientDataset& rows, const OrderCase& c) {
    if (!c.options) {
        rows.setIndexFieldNames(c.fields);
        return;
    }
    if (rows.IndexDefs().empty())
        rows.AddIndex("Index1", c.fields, c.options);
    rows.setIndexName("Index1");
}

TEST_F(KeptOrderTest, AnIndexOrdersFoldedTextsNullsAndEqualKeys) {
    rows.Open();
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(std::string(c.fields) + " options " + std::to_string(c.options.toInt()));
        ClientDataset fresh;
        fresh.setConnection(&db.connection());
        fresh.setTableName("TORDEM");
        fresh.Open();
        selectOrder(fresh, c);
        QList<int> result;
        for (fresh.First(); !fresh.Eof(); fresh.Next())
            result << fresh.FieldByName("CODIGO").AsInteger();
        EXPECT_EQ(result, c.expected);
    }
}

// One change to the rows, and the code the cursor is expected on after it
// (0: wherever the change leaves it).
struct Change {
    const char* what;
    std::function<void(ClientDataset&, TestDatabase&)> apply;
    int currentAfter;
};

void edit(ClientDataset& rows, int codigo, const QVariant& nome, const QVariant& valor) {
    ASSERT_TRUE(rows.Locate("CODIGO", codigo));
    rows.Edit();
    rows.FieldByName("NOME").setValue(nome);
    rows.FieldByName("VALOR").setValue(valor);
    rows.Post();
}

void add(ClientDataset& rows, bool append, int codigo, const QString& nome, double valor) {
    if (append)
        rows.Append();
    else
        rows.Insert();
    rows.FieldByName("CODIGO").setAsInteger(codigo);
    rows.FieldByName("NOME").setAsString(nome);
    rows.FieldByName("VALOR").setAsFloat(valor);
    rows.Post();
}

const std::vector<Change>& changes() {
    static const std::vector<Change> list = {
        {"a key moves far", [](ClientDataset& r, TestDatabase&) { edit(r, 9, "josé", 10); }, 9},
        {"NULL becomes a key many rows share",
         [](ClientDataset& r, TestDatabase&) { edit(r, 3, "ANA", 5); }, 3},
        {"a key becomes NULL", [](ClientDataset& r, TestDatabase&) { edit(r, 1, {}, {}); }, 1},
        {"an edit that keeps the keys",
         [](ClientDataset& r, TestDatabase&) { edit(r, 7, "Érica", 3); }, 7},
        {"an edit the filter hides", [](ClientDataset& r, TestDatabase&) { edit(r, 6, "ANA", 1); },
         6},
        {"an appended row equal to others",
         [](ClientDataset& r, TestDatabase&) { add(r, true, 11, "JOSE", 10); }, 11},
        {"a row inserted in the middle",
         [](ClientDataset& r, TestDatabase&) {
             ASSERT_TRUE(r.Locate("CODIGO", 8));
             add(r, false, 12, "ANA", 5);
         },
         12},
        {"a deletion",
         [](ClientDataset& r, TestDatabase&) {
             ASSERT_TRUE(r.Locate("CODIGO", 10));
             r.Delete();
         },
         0},
        {"a row changed by another desktop, refreshed",
         [](ClientDataset& r, TestDatabase& d) {
             d.execute({"update TORDEM set NOME = 'ZÉLIA', VALOR = 1 where CODIGO = 5"});
             ASSERT_TRUE(r.RefreshRecord(5));
         },
         0},
        {"a row another desktop inserted, refreshed",
         [](ClientDataset& r, TestDatabase& d) {
             d.execute({"insert into TORDEM values (13, 'ÁUREA', 2)"});
             ASSERT_TRUE(r.RefreshRecord(13));
         },
         0},
        {"a row another desktop deleted, refreshed",
         [](ClientDataset& r, TestDatabase& d) {
             d.execute({"delete from TORDEM where CODIGO = 2"});
             ASSERT_FALSE(r.RefreshRecord(2));
         },
         0},
    };
    return list;
}

// After every change the rows stand where a full sort of the same rows puts
// them (the index selected again sorts everything), filtered or not.
TEST_F(KeptOrderTest, EachChangeMovesOneRowWhereAFullSortPutsIt) {
    for (const bool filtered : {false, true}) {
        for (const OrderCase& c : kOrders) {
            SCOPED_TRACE(std::string(c.fields) + " options " + std::to_string(c.options.toInt()) +
                         (filtered ? " filtered" : ""));
            TestDatabase fresh;
            fresh.execute(seedStatements());
            ClientDataset set;
            set.setConnection(&fresh.connection());
            set.setTableName("TORDEM");
            set.Open();
            selectOrder(set, c);
            if (filtered) {
                set.setFilter("VALOR IS NULL OR VALOR <> 1");
                set.setFiltered(true);
            }
            for (const Change& change : changes()) {
                SCOPED_TRACE(change.what);
                change.apply(set, fresh);
                QList<int> kept;
                const int codigo = set.FieldByName("CODIGO").Index();
                for (int i = 0; i < set.RecordCount(); ++i) kept << set.valueAt(i, codigo).toInt();
                const int cursorAfter =
                    set.RecordCount() == 0 ? 0 : set.FieldByName("CODIGO").AsInteger();
                if (change.currentAfter != 0 && kept.contains(change.currentAfter)) {
                    EXPECT_EQ(cursorAfter, change.currentAfter);
                }
                set.setIndexFieldNames("CODIGO");
                selectOrder(set, c);  // another order and back: a full sort of the same rows
                QList<int> sorted;
                for (int i = 0; i < set.RecordCount(); ++i)
                    sorted << set.valueAt(i, codigo).toInt();
                EXPECT_EQ(kept, sorted);
                if (set.RecordCount() > 0) {
                    EXPECT_EQ(set.FieldByName("CODIGO").AsInteger(), cursorAfter);
                }
            }
            set.ApplyUpdates(0);
        }
    }
}

// A kept filtered view and a prepared order follow every change while they
// are not in use: switched on, they give what a walk of the rows with the
// filter and a full sort give on a twin dataset that changed the same way.
TEST_F(KeptOrderTest, KeptViewsAndPreparedOrdersFollowEveryChange) {
    const QString filter = QStringLiteral("VALOR = 10 OR NOME = 'ANA'");
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(std::string(c.fields) + " options " + std::to_string(c.options.toInt()));
        TestDatabase keptBase;
        TestDatabase twinBase;
        ClientDataset kept;
        ClientDataset twin;
        for (auto [set, base] : {std::pair{&kept, &keptBase}, std::pair{&twin, &twinBase}}) {
            base->execute(seedStatements());
            set->setConnection(&base->connection());
            set->setTableName("TORDEM");
        }
        kept.keepFilteredView(filter);
        kept.prepareOrder(c.fields, c.options);
        kept.Open();
        twin.Open();
        auto visible = [](ClientDataset& set) {
            QList<int> result;
            const int codigo = set.FieldByName("CODIGO").Index();
            for (int i = 0; i < set.RecordCount(); ++i) result << set.valueAt(i, codigo).toInt();
            return result;
        };
        for (const Change& change : changes()) {
            SCOPED_TRACE(change.what);
            change.apply(kept, keptBase);
            change.apply(twin, twinBase);
            kept.setFilter(filter);
            kept.setFiltered(true);
            const int valor = twin.FieldByName("VALOR").Index();
            const int nome = twin.FieldByName("NOME").Index();
            twin.setFilterPredicate([valor, nome](const ClientDataset& row) {
                return row.fieldValue(valor).toDouble() == 10 ||
                       row.fieldValue(nome).toString() == QLatin1String("ANA");
            });
            twin.setFiltered(true);
            EXPECT_EQ(visible(kept), visible(twin));
            kept.setFiltered(false);
            twin.setFiltered(false);
            twin.setFilterPredicate({});
            selectOrder(kept, c);  // the prepared order, kept while unused
            selectOrder(twin, c);  // sorted from nothing
            EXPECT_EQ(visible(kept), visible(twin));
            kept.setIndexFieldNames(QString());
            twin.setIndexFieldNames(QString());
        }
        kept.ApplyUpdates(0);
        twin.ApplyUpdates(0);
    }
}

// A search box's test: "contains", ignoring case, on the stored text, for
// texts typed with and without accents.
TEST_F(KeptOrderTest, FieldContainsTextIgnoresCaseOnTheStoredText) {
    struct Case {
        int codigo;
        QString text;
        bool found;
    };
    const Case cases[] = {
        {1, "jos", true},    {1, "OSÉ", true}, {1, "JOSE", false}, {2, "AN", true},
        {7, "RIC", true},    {7, "éRI", true}, {7, "ERI", false},  {10, "ÉRICA", false},
        {10, "Erica", true}, {3, "A", false},  {9, "bru", true},   {9, "BRUNA", false},
    };
    rows.Open();
    const int nome = rows.FieldByName("NOME").Index();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.codigo));
        ASSERT_TRUE(rows.Locate("CODIGO", c.codigo));
        EXPECT_EQ(rows.FieldContainsText(nome, c.text), c.found);
    }
    // As a filter: the rows whose name holds the text.
    rows.setFilterPredicate(
        [nome](const ClientDataset& set) { return set.FieldContainsText(nome, "ic"); });
    rows.setFiltered(true);
    EXPECT_EQ(codes(), QList<int>({4, 7, 10}));
}

// Many rows inserted at one place keep their natural order among equal keys,
// also once the room between two ranks is used up and every rank is given again.
TEST_F(KeptOrderTest, ManyInsertionsAtOnePlaceKeepTheNaturalOrder) {
    constexpr int kInsertions = 30;
    rows.Open();
    rows.setIndexFieldNames("VALOR");
    ASSERT_TRUE(rows.Locate("CODIGO", 5));
    for (int i = 0; i < kInsertions; ++i) {
        rows.Insert();  // before the current row, which is the one just posted
        rows.FieldByName("CODIGO").setAsInteger(100 + i);
        rows.FieldByName("VALOR").setAsFloat(10);
        rows.Post();
    }
    QList<int> tens = {1};
    for (int i = kInsertions - 1; i >= 0; --i) tens << 100 + i;
    tens << 5 << 8;
    EXPECT_EQ(codes().mid(codes().size() - tens.size()), tens);
    const QList<int> kept = codes();
    rows.setIndexFieldNames("CODIGO");
    rows.setIndexFieldNames("VALOR");
    EXPECT_EQ(codes(), kept);
    rows.setIndexFieldNames("");
    EXPECT_EQ(codes().mid(0, 6), QList<int>({1, 2, 3, 4, 129, 128}));
}

// An edit that leaves the row in its place leaves the cursor's ends as they were.
TEST_F(KeptOrderTest, AnEditInPlaceKeepsTheCursorAtTheEnd) {
    rows.Open();
    rows.setIndexFieldNames("NOME");
    rows.Last();
    ASSERT_TRUE(rows.Eof());
    rows.Edit();
    rows.FieldByName("VALOR").setAsFloat(99);
    rows.Post();
    EXPECT_TRUE(rows.Eof());
    EXPECT_EQ(current(), 8);
}

// The detail rows of the master's row come from the kept per-detail keys, in
// the detail's order; a detail row whose key changes leaves the view.
TEST_F(KeptOrderTest, MasterDetailShowsTheMastersRowsInTheDetailsOrder) {
    db.execute(
        {"CREATE TABLE TPEDIDO (CODIGO INTEGER NOT NULL PRIMARY KEY)",
         "insert into TPEDIDO values (1)", "insert into TPEDIDO values (2)",
         "CREATE TABLE TITEM (CODIGO INTEGER NOT NULL PRIMARY KEY, PEDIDO INTEGER, "
         "NOME VARCHAR(30))",
         "insert into TITEM values (1, 1, 'PORCA')", "insert into TITEM values (2, 2, 'EIXO')",
         "insert into TITEM values (3, 1, 'ARRUELA')", "insert into TITEM values (4, 1, 'Égua')",
         "insert into TITEM values (5, 2, 'MOLA')", "insert into TITEM values (6, NULL, 'SOLTO')"});
    ClientDataset orders;
    orders.setConnection(&db.connection());
    orders.setTableName("TPEDIDO");
    DataSource ordersSource(&orders);
    ClientDataset items;
    items.setConnection(&db.connection());
    items.setTableName("TITEM");
    items.setMasterSource(&ordersSource, "CODIGO", "PEDIDO");
    orders.Open();
    items.Open();
    items.setIndexFieldNames("NOME");
    auto itemCodes = [&items] {
        QList<int> result;
        for (int i = 0; i < items.RecordCount(); ++i) result << items.valueAt(i, 0).toInt();
        return result;
    };
    EXPECT_EQ(itemCodes(), QList<int>({3, 4, 1}));
    orders.Next();
    EXPECT_EQ(itemCodes(), QList<int>({2, 5}));
    items.Append();
    items.FieldByName("CODIGO").setAsInteger(7);
    items.FieldByName("NOME").setAsString("BUCHA");
    items.Post();
    EXPECT_EQ(itemCodes(), QList<int>({7, 2, 5}));
    EXPECT_EQ(items.FieldByName("CODIGO").AsInteger(), 7);
    ASSERT_TRUE(items.Locate("CODIGO", 2));
    items.Edit();
    items.FieldByName("PEDIDO").setAsInteger(1);  // moves to the other order
    items.Post();
    EXPECT_EQ(itemCodes(), QList<int>({7, 5}));
    orders.First();
    EXPECT_EQ(itemCodes(), QList<int>({3, 4, 2, 1}));  // "ÉGUA" folds before "EIXO"
    items.ApplyUpdates(0);
}

}  // namespace
