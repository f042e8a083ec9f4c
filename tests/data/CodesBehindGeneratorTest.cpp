// Record codes on a table whose generator is behind its codes (rows stored
// with codes of their own by a script, the SQL console or an import): every
// way of taking a code stores its row past them, on its own and inside an
// operation of the caller; a refusal on another unique column of the table is
// told apart from one on the code; and desktops meeting the same generator
// behind at once each store their rows under codes of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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

// TDIA has one row a date besides its code, as the cash book's day rows.
const QStringList kTables = {
    "CREATE TABLE TPRODUTO (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(50))",
    "CREATE TABLE TDIA (CODIGO INTEGER NOT NULL PRIMARY KEY, DATA DATE, "
    "CONSTRAINT UQ_TDIA_DATA UNIQUE (DATA))",
    "CREATE SEQUENCE GEN_TPRODUTO",
    "CREATE SEQUENCE GEN_TDIA",
};

// Rows an import stored with codes 1 to kImported; the generators stay at 0.
constexpr int kImported = 30;
const QDate kFirstDay(2024, 1, 1);

void insertProduct(Connection& connection, qint64 codigo) {
    Query insert(connection);
    insert.setSQL("insert into TPRODUTO (CODIGO, DESCRICAO) values (:c, 'NOVO')");
    insert.ParamByName("c").setAsInteger(codigo);
    insert.ExecSQL();
}

void insertDay(Connection& connection, qint64 codigo, const QDate& data) {
    Query insert(connection);
    insert.setSQL("insert into TDIA (CODIGO, DATA) values (:c, :d)");
    insert.ParamByName("c").setAsInteger(codigo);
    insert.ParamByName("d").setAsDate(data);
    insert.ExecSQL();
}

class CodesBehindGenerator : public ::testing::Test {
  protected:
    CodesBehindGenerator() {
        db.execute(kTables);
        TransactionScope scope(banco());
        for (int codigo = 1; codigo <= kImported; ++codigo) {
            insertProduct(banco(), codigo);
            insertDay(banco(), codigo, kFirstDay.addDays(codigo - 1));
        }
        scope.Commit();
    }
    Connection& banco() { return db.connection(); }
    qint64 count(const QString& table) {
        return Query::scalarInt(banco(), "select count(*) from " + table);
    }

    TestDatabase db;
};

// Each way of taking a code, on its own and inside an operation that goes on
// writing after it: the row is stored under the first code past the
// imported ones, and the generator then stands past it.
TEST_F(CodesBehindGenerator, EveryWayOfTakingACodeStoresPastTheImportedCodes) {
    ClientDataset products;
    products.setConnection(&banco());
    products.setTableName("TPRODUTO");
    products.Open();
    auto insert = [&](qint64 codigo) { insertProduct(banco(), codigo); };
    const struct {
        const char* name;
        std::function<qint64()> take;
    } ways[] = {
        {"insertWithNewCode", [&] { return insertWithNewCode(banco(), "TPRODUTO", insert); }},
        {"insertWithTakenCode, the code taken before the rows were imported",
         [&] { return insertWithTakenCode(banco(), "TPRODUTO", 1, insert); }},
        {"appendWithNewCode",
         [&] {
             return appendWithNewCode(products, [](ClientDataset& row) {
                 row.FieldByName("DESCRICAO").setAsString("NOVO");
             });
         }},
        {"insertWithNewCodeUnlessStored",
         [&] { return *insertWithNewCodeUnlessStored(banco(), "TPRODUTO", insert); }},
    };
    for (const bool insideOperation : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (insideOperation ? ", inside an operation" : ""));
            banco().ExecuteDirect(
                QStringLiteral("delete from TPRODUTO where CODIGO > %1").arg(kImported));
            putGeneratorBack(banco(), "GEN_TPRODUTO");
            qint64 code = 0;
            ASSERT_NO_THROW({
                if (insideOperation)
                    runOperation(banco(), [&] {
                        code = way.take();
                        banco().ExecuteDirect(
                            "update TPRODUTO set DESCRICAO = 'ALTERADO' "
                            "where CODIGO = 1");
                    });
                else
                    code = way.take();
            });
            EXPECT_EQ(code, kImported + 1);
            EXPECT_EQ(count("TPRODUTO"), kImported + 1);
            EXPECT_EQ(nextCode(banco(), "TPRODUTO"), kImported + 2);
        }
    }
    EXPECT_EQ(products.ChangeCount(), 0);
}

// A table with a second unique column: a row refused on that column is no
// code to step over. insertWithNewCodeUnlessStored stores nothing and lets
// the caller's operation go on (to read the row standing there);
// insertWithNewCode says the engine's refusal at once. Neither runs the
// generator through codes, and a refusal on the code (the generator behind)
// still goes on with the next one.
TEST_F(CodesBehindGenerator, ARefusalOnAnotherUniqueColumnIsToldApartFromATakenCode) {
    const QDate stored = kFirstDay.addDays(4);
    const QDate fresh = kFirstDay.addDays(kImported + 10);
    auto dayOf = [&](const QDate& data) {
        return [&banco = banco(), data](qint64 codigo) { insertDay(banco, codigo, data); };
    };

    // Refused on the code first (code 1 is an imported row), then on the date.
    std::optional<qint64> made;
    runOperation(banco(), [&] {
        made = insertWithNewCodeUnlessStored(banco(), "TDIA", dayOf(stored));
        banco().ExecuteDirect("update TDIA set DATA = DATA where CODIGO = 1");
    });
    EXPECT_FALSE(made.has_value());
    EXPECT_EQ(count("TDIA"), kImported);
    EXPECT_EQ(nextCode(banco(), "TDIA"), kImported + 2);  // one code given, no more

    try {
        insertWithNewCode(banco(), "TDIA", dayOf(stored));
        ADD_FAILURE() << "a date already stored was stored again";
    } catch (const ConcurrentChangeError&) {
        ADD_FAILURE() << "the date's refusal was taken for taken codes";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.isDuplicateKey());
    }
    EXPECT_EQ(nextCode(banco(), "TDIA"), kImported + 4);

    putGeneratorBack(banco(), "GEN_TDIA");
    made = insertWithNewCodeUnlessStored(banco(), "TDIA", dayOf(fresh));
    EXPECT_EQ(made, kImported + 1);
    EXPECT_EQ(Query::scalarInt(banco(), QStringLiteral("select CODIGO from TDIA where DATA = '%1'")
                                            .arg(fresh.toString(Qt::ISODate))),
              kImported + 1);
}

// Four desktops meet the generator behind at the same moment and store rows
// again and again, by each way of taking a code: every row is stored, none
// under a code another holds.
TEST_F(CodesBehindGenerator, FourDesktopsMeetingTheGeneratorBehindEachStoreTheirOwnCodes) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    constexpr int kDesktops = 4;
    constexpr int kRowsEach = 15;
    std::vector<std::unique_ptr<Connection>> desktops;
    for (int i = 0; i < kDesktops; ++i)
        desktops.push_back(db.serverConnection(QStringLiteral("DESKTOP%1").arg(i)));
    std::atomic<int> ready{0};
    auto desktop = [&](Connection* connection) {
        try {
            ClientDataset products;
            products.setConnection(connection);
            products.setTableName("TPRODUTO");
            products.Open();
            ++ready;
            while (ready < kDesktops) std::this_thread::yield();
            auto insert = [&](qint64 codigo) { insertProduct(*connection, codigo); };
            for (int i = 0; i < kRowsEach; ++i) {
                if (i % 3 == 0)
                    appendWithNewCode(products);
                else if (i % 3 == 1)
                    insertWithNewCode(*connection, "TPRODUTO", insert);
                else
                    insertWithTakenCode(*connection, "TPRODUTO", nextCode(*connection, "TPRODUTO"),
                                        insert);
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            ready = kDesktops;
        }
    };
    std::vector<std::thread> threads;
    for (auto& connection : desktops) threads.emplace_back(desktop, connection.get());
    for (std::thread& thread : threads) thread.join();
    Connection& banco = *desktops.front();
    const int total = kImported + kDesktops * kRowsEach;
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TPRODUTO"), total);
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct CODIGO) from TPRODUTO"), total);
}

}  // namespace
