// Rows held in memory: values kept exactly through growth from a few rows to
// many thousands (past the heap into mapped storage), copies and squeezing;
// integer columns the engine keeps in 32 bits; a fetch of a big table.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

#include "platform/data/ByteRegion.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RowSet.h"
#include "tests/support/TestDatabase.h"

namespace {

// Column indexes in the same order as the columns declared in emptySet, so each enum value
// addresses its column directly; ColumnCount (8) bounds every per-row loop.
enum Col { Small, Big, Real, Day, Hour, Stamp, Text, Bytes, ColumnCount };

RowSet emptySet() {
    // The declaration order must match Col, because the tests address columns by those enum values
    // and not by name.
    return RowSet({{"SMALL", FieldType::Integer, 0, true},
                   {"BIG", FieldType::Integer},
                   {"REAL", FieldType::Float},
                   {"DAY", FieldType::Date},
                   {"HOUR", FieldType::Time},
                   {"STAMP", FieldType::DateTime},
                   {"TEXT", FieldType::String, 40},
                   {"BYTES", FieldType::Blob}});
}

// Row r of the sample: every seventh value NULL, texts of varying length with accents.
QVariant sample(int row, int col) {
    // Eight consecutive values of row + col always include one or two multiples of 7, so every row
    // holds one or two NULLs. Row 3, for example, is NULL only in Hour (3 + 4 = 7).
    if ((row + col) % 7 == 0)
        return {};
    switch (col) {
        case Small:
            // Odd rows give negative values, so row 3 reads back as -3, as the first test checks.
            return qint64(row % 2 ? -row : row);
        case Big:
            // Already at row 1 the value (10,000,000,000) is beyond any 32-bit integer.
            return qint64(row) * 10'000'000'000LL;
        case Real:
            // Eighths are exact binary fractions, so the exact QVariant comparison in
            // firstDifferentRow cannot fail on rounding.
            return row / 8.0;
        case Day:
            return QDate(2015, 1, 1).addDays(row % 4000);
        case Hour:
            // The product is reduced modulo the milliseconds of one day, so it stays a valid time
            // of day.
            return QTime(0, 0).addMSecs(row * 997 % 86'400'000);
        case Stamp:
            return QDateTime(QDate(1858, 11, 17).addDays(row), QTime(23, 59, 59, 999));
        case Text:
            // The length cycles every 30 rows: row 31 gives the prefix and one 'x', as the first
            // test checks.
            return QStringLiteral("AÇÃO ") + QString(row % 30, QLatin1Char('x'));
        case Bytes:
            return QByteArray(row % 5, static_cast<char>(row));
    }
    return {};
}

void fill(RowSet& rows, int count) {
    for (int r = 0; r < count; ++r) {
        // appendRow returns the new row's index, so a second fill continues the sample from the
        // current row count instead of restarting at row 0.
        const int row = rows.appendRow();
        for (int col = 0; col < ColumnCount; ++col) rows.setValue(row, col, sample(row, col));
    }
}

// The first row that does not read back its sample, or -1.
int firstDifferentRow(const RowSet& rows, int count) {
    for (int row = 0; row < count; ++row)
        for (int col = 0; col < ColumnCount; ++col) {
            const QVariant expected = sample(row, col);
            const QVariant actual = rows.value(row, col);
            // NULL-ness must agree first; values are compared only when a value is expected,
            // because a NULL cell's QVariant is not checked.
            if (rows.isNull(row, col) != expected.isNull() ||
                (!expected.isNull() && actual != expected))
                return row;
        }
    return -1;
}

TEST(RowStorageTest, KeepsEveryValueThroughGrowthCopyAndSqueeze) {
    constexpr int kRows = 20'000;  // past the heap: records and text are mapped
    RowSet rows = emptySet();
    fill(rows, kRows);
    ASSERT_EQ(rows.rowCount(), kRows);
    EXPECT_EQ(firstDifferentRow(rows, kRows), -1);
    EXPECT_EQ(rows.intValue(3, Small), -3);
    EXPECT_EQ(rows.utf8Value(31, Text), QByteArray("AÇÃO x"));

    // The copy is taken before squeeze and before later edits, so the checks below show that
    // neither squeezing nor writes to the original reach it.
    RowSet copy = rows;
    rows.squeeze();
    EXPECT_EQ(firstDifferentRow(rows, kRows), -1);
    EXPECT_EQ(firstDifferentRow(copy, kRows), -1);

    // Rows added after the fetch's squeeze, and values changed in place.
    fill(rows, 1000);  // continues the sample from row kRows
    EXPECT_EQ(firstDifferentRow(rows, kRows + 1000), -1);
    rows.setValue(5, Text, QStringLiteral("TROCADO"));
    rows.setNull(6, Real);
    EXPECT_EQ(rows.value(5, Text).toString(), "TROCADO");
    EXPECT_TRUE(rows.isNull(6, Real));
    EXPECT_EQ(copy.value(5, Text), sample(5, Text));  // the copy is its own
}

TEST(RowStorageTest, CopiesRowsWithinTheSameSet) {
    RowSet rows = emptySet();
    fill(rows, 3000);
    // The source row lies in the set that appendRow is growing, so the copy must still read
    // correctly after that growth.
    for (int i = 0; i < 3000; ++i) rows.copyRow(rows.appendRow(), rows, i);
    for (int row = 3000; row < 6000; ++row)
        ASSERT_EQ(rows.value(row, Text), sample(row - 3000, Text)) << row;
}

TEST(RowStorageTest, InvalidDateReadsAsNull) {
    RowSet rows = emptySet();
    const int row = rows.appendRow();
    // A null QDate is not stored as a date value; afterwards the cell reports NULL.
    rows.setValue(row, Day, QDate());
    EXPECT_TRUE(rows.isNull(row, Day));
}

TEST(RowStorageTest, ByteRegionGrowsInPlaceAndCopies) {
    ByteRegion region;
    // Three million one-byte extensions, each writing i % 251 through the pointer that extend
    // returns.
    for (int i = 0; i < 3'000'000; ++i) *region.extend(1) = static_cast<char>(i % 251);
    ByteRegion copy = region;
    region.squeeze();
    ASSERT_EQ(region.size(), 3'000'000u);
    EXPECT_GE(region.capacity(), region.size());
    // After squeeze, capacity may exceed size by less than 4096 bytes.
    EXPECT_LT(region.capacity(), region.size() + 4096);
    // A stride of 9973 samples about 300 positions in both the squeezed region and its copy.
    for (size_t i = 0; i < region.size(); i += 9973) {
        ASSERT_EQ(region.data()[i], static_cast<char>(i % 251)) << i;
        ASSERT_EQ(copy.data()[i], static_cast<char>(i % 251)) << i;
    }
    // A run mapped while still small keeps growing where it is mapped.
    ByteRegion small;
    small.reserve(100'000);
    std::memcpy(small.extend(3), "abc", 3);
    small.squeeze();
    // Reserving one byte more than the squeezed capacity forces growth; the "abc" written earlier
    // must survive it.
    small.reserve(small.capacity() + 1);
    std::memcpy(small.extend(2), "de", 2);
    EXPECT_EQ(QByteArray(small.data(), 5), "abcde");

    ByteRegion moved = std::move(region);
    // The moved-from region is left empty.
    EXPECT_EQ(region.size(), 0u);
    EXPECT_EQ(moved.data()[2'999'999], static_cast<char>(2'999'999 % 251));
}

// "SELECT 0 FROM RDB$DATABASE UNION ALL ... SELECT 9 ...".
QString digitRows() {
    QStringList selects;
    for (int digit = 0; digit < 10; ++digit)
        selects << QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(digit);
    return selects.join(QStringLiteral(" UNION ALL "));
}

class RowStorageDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The cross join of five digit tables yields N from 1 to 100000; the WHERE keeps 1 through
        // 30000, one row per code.
        db.execute({
            "CREATE TABLE TNUMEROS (CODIGO INTEGER NOT NULL PRIMARY KEY, PEQUENO INTEGER, "
            "GRANDE BIGINT, NOME VARCHAR(30), DATA DATE)",
            "CREATE TABLE TDIGITOS (D INTEGER)",
            "INSERT INTO TDIGITOS " + digitRows(),
            "INSERT INTO TNUMEROS SELECT N, -N, N * 100000000000, 'NÚMERO ' || N, "
            "DATEADD(N DAY TO DATE '2000-01-01') FROM (SELECT A.D + 10 * B.D + 100 * C.D + "
            "1000 * E.D + 10000 * F.D + 1 AS N FROM TDIGITOS A, TDIGITOS B, TDIGITOS C, "
            "TDIGITOS E, TDIGITOS F) WHERE N <= 30000",
        });
        numbers.setConnection(&db.connection());
        numbers.setTableName("TNUMEROS");
        // Opening in SetUp means each test starts on the fully loaded 30000-row table.
        numbers.Open();
    }

    TestDatabase db;
    ClientDataset numbers;
};

TEST_F(RowStorageDatabaseTest, BigTableReadsBackEveryRow) {
    ASSERT_EQ(numbers.RecordCount(), 30000);
    for (const int code : {1, 12345, 30000}) {
        ASSERT_TRUE(numbers.Locate("CODIGO", code));
        EXPECT_EQ(numbers.FieldByName("PEQUENO").AsInteger(), -code);
        // For code 30000 this is 3,000,000,000,000,000, beyond 32 bits.
        EXPECT_EQ(numbers.FieldByName("GRANDE").AsInteger(), code * 100'000'000'000LL);
        EXPECT_EQ(numbers.FieldByName("NOME").AsString(), QStringLiteral("NÚMERO %1").arg(code));
        EXPECT_EQ(numbers.FieldByName("DATA").Value().toDate(), QDate(2000, 1, 1).addDays(code));
    }
}

TEST_F(RowStorageDatabaseTest, IntegerColumnRefusesNumbersBeyond32Bits) {
    ASSERT_TRUE(numbers.Locate("CODIGO", 7));
    // 3,000,000,000 exceeds 2,147,483,647, so the INTEGER column must throw; the dataset stays in
    // Browse with the old value.
    EXPECT_THROW(numbers.FieldByName("PEQUENO").setAsInteger(3'000'000'000LL), DatabaseError);
    EXPECT_EQ(numbers.State(), DatasetState::Browse);
    EXPECT_EQ(numbers.FieldByName("PEQUENO").AsInteger(), -7);

    // The smallest 32-bit value is still accepted by the INTEGER column.
    numbers.FieldByName("PEQUENO").setAsInteger(-2'147'483'648LL);
    numbers.FieldByName("GRANDE").setAsInteger(3'000'000'000LL);
    numbers.Post();
    numbers.ApplyUpdates(0);
    // A separate query reads the row back, so the check covers what was stored and not the
    // dataset's cached values.
    Query stored(db.connection());
    stored.setSQL("SELECT PEQUENO, GRANDE FROM TNUMEROS WHERE CODIGO = 7");
    stored.Open();
    EXPECT_EQ(stored.Fields(0).AsInteger(), -2'147'483'648LL);
    EXPECT_EQ(stored.Fields(1).AsInteger(), 3'000'000'000LL);
}

}  // namespace
