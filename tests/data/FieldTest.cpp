// Field values and conversions with the original NULL semantics.
#include <gtest/gtest.h>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/sys/FormatSettings.h"
#include "tests/support/TestDatabase.h"

namespace {

// Each test gets its own TestDatabase whose TVALOR holds one row with only CODIGO set, so every
// other column starts NULL, and values is opened on that row.
class FieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.execute(
            {"CREATE TABLE TVALOR (CODIGO INTEGER NOT NULL PRIMARY KEY, QTD INTEGER, "
             "PRECO DOUBLE PRECISION, DATA DATE, HORA TIME, TEXTO VARCHAR(10))",
             "insert into TVALOR (CODIGO) values (1)"});
        values.setConnection(&db.connection());
        values.setTableName("TVALOR");
        values.Open();
    }
    TestDatabase db;
    ClientDataset values;
};

// NULL reads as zero, an empty string or an invalid date or time, so only IsNull tells a NULL
// apart from a stored zero or empty text.
TEST_F(FieldTest, NullReadsZeroEmptyOrNullDate) {
    EXPECT_EQ(values.FieldByName("QTD").AsInteger(), 0);
    EXPECT_EQ(values.FieldByName("PRECO").AsFloat(), 0.0);
    EXPECT_EQ(values.FieldByName("QTD").AsString(), "");
    EXPECT_EQ(values.FieldByName("TEXTO").AsString(), "");
    EXPECT_FALSE(values.FieldByName("DATA").AsDate().isValid());
    EXPECT_FALSE(values.FieldByName("HORA").AsTime().isValid());
    EXPECT_TRUE(values.FieldByName("TEXTO").IsNull());
}

TEST_F(FieldTest, TypedTextConvertsOrRaisesConversionError) {
    struct Case {
        const char* field;
        QString typed;
        QString readBack;
    };
    // Each case types text and reads it back: the price uses a comma as decimal separator, TEXTO
    // keeps only its first ten characters as VARCHAR(10) allows, and empty text makes PRECO and
    // DATA NULL again.
    const std::vector<Case> cases = {
        {"QTD", "42", "42"},
        {"PRECO", "1234,5", "1234,5"},
        {"DATA", "29/02/2024", "29/02/2024"},
        {"HORA", "08:30:15", "08:30:15"},
        {"TEXTO", "abcdefghijKLM", "abcdefghij"},
        {"PRECO", "", ""},
        {"DATA", "", ""},
    };
    for (const Case& c : cases) {
        values.FieldByName(c.field).setAsString(c.typed);
        EXPECT_EQ(values.FieldByName(c.field).AsString(), c.readBack)
            << c.field << " " << c.typed.toStdString();
    }
    EXPECT_TRUE(values.FieldByName("PRECO").IsNull());
    // A failed conversion throws ConversionError and leaves the field as it was, which the reads
    // after the refresh rely on: QTD stays 42 and DATA stays NULL.
    EXPECT_THROW(values.FieldByName("QTD").setAsString("doze"), ConversionError);
    EXPECT_THROW(values.FieldByName("DATA").setAsString("31/02/2024"), ConversionError);
    // Post, ApplyUpdates and Refresh store the row and read it back, so the checks below see what
    // the database kept.
    values.Post();
    values.ApplyUpdates(0);
    values.Refresh();
    EXPECT_EQ(values.FieldByName("QTD").AsInteger(), 42);
    EXPECT_EQ(values.FieldByName("HORA").AsTime(), QTime(8, 30, 15));
    EXPECT_TRUE(values.FieldByName("DATA").IsNull());
    EXPECT_EQ(values.FieldByName("TEXTO").AsString(), "abcdefghij");
    EXPECT_TRUE(values.FieldByName("PRECO").IsNull());
}

TEST_F(FieldTest, DisplayFormatsAndMoney) {
    values.FieldByName("PRECO").setAsFloat(1234.5);
    values.FieldByName("PRECO").setDisplayFormat("R$###,###,###.00");
    EXPECT_EQ(values.FieldByName("PRECO").DisplayText(), FormatFloat("R$###,###,###.00", 1234.5));
    values.FieldByName("PRECO").setAsFloat(0);
    // The # digits are optional, so a zero gets no digit before the separator and shows as
    // "R$,00".
    EXPECT_EQ(values.FieldByName("PRECO").DisplayText(), "R$,00");
    values.FieldByName("DATA").setAsDate(QDate(2024, 3, 5));
    values.FieldByName("DATA").setDisplayFormat("dd/mm/yyyy");
    EXPECT_EQ(values.FieldByName("DATA").DisplayText(), "05/03/2024");
    EXPECT_EQ(values.FieldByName("QTD").AsFloat(), 0.0);
    values.FieldByName("QTD").setAsFloat(2.6);  // a number field rounds
    // The 2.6 set above reads back as 3, not 2.
    EXPECT_EQ(values.FieldByName("QTD").AsInteger(), 3);
}

}  // namespace
