// Client datasets over real tables: fields, navigation, editing, applies,
// locate, filters, indexes, master-detail, lookups and notices.
#include <gtest/gtest.h>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/sys/FormatSettings.h"
#include "tests/support/TestDatabase.h"

namespace {

// NOME has a client size of 10 while the column is VARCHAR(50); the truncation tests depend on
// that gap. The table's OUTRA column has no definition here, so a dataset using these definitions
// does not carry it.
std::vector<FieldDef> clientFields() {
    FieldDef codigo{.name = "CODIGO", .type = FieldType::Integer, .required = true, .key = true};
    FieldDef nome{.name = "NOME", .type = FieldType::String, .size = 10};
    FieldDef pais{.name = "PAÍS", .type = FieldType::String, .size = 20};
    FieldDef renda{.name = "RENDA", .type = FieldType::Float, .currency = true};
    FieldDef nasc{.name = "DATANASC",
                  .type = FieldType::Date,
                  .displayFormat = "dd/mm/yyyy",
                  .editMask = "!99/99/0000;1;_"};
    FieldDef foto{.name = "FOTO", .type = FieldType::Blob};
    FieldDef obs{.name = "OBS", .type = FieldType::Memo};
    FieldDef uf{.name = "UF", .type = FieldType::String, .size = 2};
    return {codigo, nome, pais, renda, nasc, foto, obs, uf};
}

class ClientDatasetTest : public ::testing::Test {
  protected:
    // The five clients cover a long name, a NULL income, accented names, a name with a quote, a
    // NULL name, and a blob with a memo. The fixture dataset is configured but not opened, so each
    // test opens it itself or uses its own dataset.
    void SetUp() override {
        db.execute({
            "CREATE TABLE TCLIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(50), "
            "\"PAÍS\" VARCHAR(20), RENDA DOUBLE PRECISION, DATANASC DATE, FOTO BLOB SUB_TYPE 0, "
            "OBS BLOB SUB_TYPE 1, UF VARCHAR(2), OUTRA VARCHAR(5))",
            "CREATE TABLE TBANCO (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(50))",
            "CREATE TABLE TCONTA (CODIGO INTEGER NOT NULL PRIMARY KEY, BANCO INTEGER, NUMERO "
            "VARCHAR(20))",
            "insert into TCLIENTE (CODIGO, NOME, \"PAÍS\", RENDA, UF) values (1, 'ANA MARIA DA "
            "SILVA', 'BRASIL', 1500, 'SP')",
            "insert into TCLIENTE (CODIGO, NOME, RENDA, UF) values (2, 'bruno', NULL, 'RJ')",
            "insert into TCLIENTE (CODIGO, NOME, UF) values (3, 'ÉRICA', 'SP')",
            "insert into TCLIENTE (CODIGO, NOME, UF) values (4, 'D''ÁVILA', 'MG')",
            "insert into TCLIENTE (CODIGO, NOME, UF, FOTO, OBS) values (5, NULL, 'SP', x'00FF10', "
            "'Memorando ç')",
        });
        clients.setConnection(&db.connection());
        clients.setTableName("TCLIENTE");
        clients.setFieldDefs(clientFields());
    }

    // Walks from First to Eof, so the list follows the current filter and index order. It also
    // leaves the cursor at the end, which is why tests locate again afterwards.
    QStringList names() {
        QStringList result;
        for (clients.First(); !clients.Eof(); clients.Next())
            result << clients.FieldByName("NOME").AsString();
        return result;
    }
    QString stored(const QString& sql) {
        Query q(db.connection());
        q.setSQL(sql);
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<none>") : q.Fields(0).AsString();
    }

    TestDatabase db;
    ClientDataset clients;
};

TEST_F(ClientDatasetTest, OpensPersistentFieldsInDeclaredOrder) {
    clients.Open();
    EXPECT_EQ(clients.State(), DatasetState::Browse);
    EXPECT_EQ(clients.RecordCount(), 5);
    ASSERT_EQ(clients.FieldCount(), 8);  // OUTRA is not carried
    EXPECT_EQ(clients.Fields(2).FieldName(), "PAÍS");
    EXPECT_EQ(clients.FindField("OUTRA"), nullptr);
    EXPECT_TRUE(clients.FieldByName("CODIGO").Required());
    EXPECT_EQ(clients.FieldByName("DATANASC").EditMask(), "!99/99/0000;1;_");
    // Right after Open the cursor is on the first row and Bof is true.
    EXPECT_TRUE(clients.Bof());
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 1);
    // A stored text longer than the client size survives.
    EXPECT_EQ(clients.FieldByName("NOME").AsString(), "ANA MARIA DA SILVA");
    // The expected text comes from FloatToStrF with currency format and two decimals, so it
    // follows the format settings in effect rather than a fixed string.
    EXPECT_EQ(clients.FieldByName("RENDA").DisplayText(), FloatToStrF(1500, ffCurrency, 15, 2));
    clients.Next();
    EXPECT_TRUE(clients.FieldByName("RENDA").IsNull());
    EXPECT_EQ(clients.FieldByName("RENDA").AsFloat(), 0.0);
    EXPECT_EQ(clients.FieldByName("RENDA").DisplayText(), "");
    EXPECT_EQ(clients.FieldByName("PAÍS").AsString(), "");
    clients.Last();
    EXPECT_TRUE(clients.Eof());
    EXPECT_EQ(clients.RecNo(), 5);
    EXPECT_EQ(clients.FieldByName("FOTO").AsBlob(), QByteArray("\x00\xFF\x10", 3));
    EXPECT_EQ(clients.FieldByName("OBS").AsString(), "Memorando ç");
    clients.Next();
    EXPECT_TRUE(clients.Eof());
    EXPECT_EQ(clients.RecNo(), 5);
}

// With no field definitions the fields come from the result. That gives all nine columns, OUTRA
// included, and sizes taken from the table, so NOME is 50 here.
TEST_F(ClientDatasetTest, DynamicFieldsComeFromTheResult) {
    ClientDataset all;
    all.setConnection(&db.connection());
    all.setTableName("TCLIENTE");
    all.Open();
    EXPECT_EQ(all.FieldCount(), 9);
    EXPECT_TRUE(all.FieldByName("CODIGO").IsKey());  // primary key read from the database
    EXPECT_EQ(all.FieldByName("NOME").Size(), 50);

    ClientDataset query;
    query.setConnection(&db.connection());
    // Excluding MG leaves the groups SP (clients 1, 3 and 5) and RJ (client 2). That is 2 rows,
    // with TOTAL 3 for SP; the lowercase alias comes back as TOTAL.
    query.setCommandText("select UF, count(*) as total from TCLIENTE where UF <> :uf group by UF");
    query.ParamByName("uf").setAsString("MG");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.Fields(1).FieldName(), "TOTAL");
    ASSERT_TRUE(query.Locate("UF", "SP"));
    EXPECT_EQ(query.FieldByName("TOTAL").AsInteger(), 3);
}

TEST_F(ClientDatasetTest, TypingIsLimitedToTheClientSize) {
    clients.Open();
    clients.Locate("CODIGO", 2);
    // The 21-character text is cut to the field size of 10, which leaves "NOME MUITO".
    clients.FieldByName("NOME").setAsString("NOME MUITO MAIS LONGO");
    EXPECT_EQ(clients.State(), DatasetState::Edit);  // a value set in browse state edits
    EXPECT_EQ(clients.FieldByName("NOME").AsString(), "NOME MUITO");
    clients.Post();
    clients.ApplyUpdates(0);
    EXPECT_EQ(stored("select NOME from TCLIENTE where CODIGO = 2"), "NOME MUITO");
    // The long stored name of client 1 is untouched by an edit of another field.
    clients.Locate("CODIGO", 1);
    // Client 1's stored name is 18 characters, longer than the client size. The update must leave
    // NOME out, or the stored name would come back cut to 10.
    clients.FieldByName("RENDA").setAsFloat(10);
    clients.Post();
    clients.ApplyUpdates(0);
    EXPECT_EQ(stored("select NOME from TCLIENTE where CODIGO = 1"), "ANA MARIA DA SILVA");
    EXPECT_EQ(stored("select RENDA from TCLIENTE where CODIGO = 1"), "10");
}

TEST_F(ClientDatasetTest, InsertEditDeleteApplyGeneratedStatements) {
    clients.Open();
    clients.Append();
    EXPECT_EQ(clients.State(), DatasetState::Insert);
    clients.FieldByName("CODIGO").setAsInteger(6);
    clients.FieldByName("NOME").setAsString("NOVO");
    clients.FieldByName("PAÍS").setAsString("PORTUGAL");
    // The date is typed as text in the day/month/year order of the field's display format.
    clients.FieldByName("DATANASC").setAsString("31/12/1990");
    // A 100000-byte blob goes through the insert; octet_length on the stored row confirms its full
    // length arrived.
    clients.FieldByName("FOTO").setAsBlob(QByteArray(100000, 'x'));
    clients.Post();
    // ChangeCount counts changes posted but not yet applied. The one insert stays counted until
    // ApplyUpdates clears it.
    EXPECT_EQ(clients.ChangeCount(), 1);
    EXPECT_EQ(clients.RecordCount(), 6);
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 6);
    clients.ApplyUpdates(0);
    EXPECT_EQ(clients.ChangeCount(), 0);
    EXPECT_EQ(stored("select \"PAÍS\" from TCLIENTE where CODIGO = 6"), "PORTUGAL");
    EXPECT_EQ(stored("select DATANASC from TCLIENTE where CODIGO = 6"), "31/12/1990");
    EXPECT_EQ(stored("select octet_length(FOTO) from TCLIENTE where CODIGO = 6"), "100000");

    ASSERT_TRUE(clients.Locate("CODIGO", 3));
    clients.Edit();
    // The text uses a comma as the decimal separator. The stored value is read back as "2500,75",
    // so parsing and reading follow the same format settings.
    clients.FieldByName("RENDA").setAsString("2500,75");
    clients.Post();
    ASSERT_TRUE(clients.Locate("CODIGO", 4));
    clients.Delete();
    // Delete removes the row from the dataset at once, taking 6 rows to 5. The table loses it only
    // at the next ApplyUpdates.
    EXPECT_EQ(clients.RecordCount(), 5);
    clients.ApplyUpdates(0);
    EXPECT_EQ(stored("select RENDA from TCLIENTE where CODIGO = 3"), "2500,75");
    EXPECT_EQ(stored("select NOME from TCLIENTE where CODIGO = 4"), "<none>");

    // Cancel of an insert and of an edit leaves nothing pending.
    clients.Insert();
    // The insert is cancelled before any Post. The following edit of client 1 is likewise
    // cancelled, and neither adds to ChangeCount.
    clients.FieldByName("CODIGO").setAsInteger(99);
    clients.Cancel();
    clients.Locate("CODIGO", 1);
    clients.FieldByName("NOME").setAsString("TROCADO");
    clients.Cancel();
    EXPECT_EQ(clients.FieldByName("NOME").AsString(), "ANA MARIA DA SILVA");
    EXPECT_EQ(clients.ChangeCount(), 0);
    EXPECT_EQ(clients.RecordCount(), 5);
}

TEST_F(ClientDatasetTest, UpdateCarriesOnlyChangedFieldsAndLocatesByOldKey) {
    ClientDataset users;
    db.execute(
        {"CREATE TABLE TUSUARIO (LOGIN VARCHAR(20) NOT NULL PRIMARY KEY, NOME VARCHAR(30), TIPO "
         "VARCHAR(20))",
         "insert into TUSUARIO values ('MARIA', 'Maria', 'COMUM')"});
    users.setConnection(&db.connection());
    users.setTableName("TUSUARIO");
    users.Open();
    // Another desktop changes TIPO meanwhile; our change of the login and name must not undo it.
    db.connection().ExecuteDirect("update TUSUARIO set TIPO = 'ADMINISTRADOR'");
    users.FieldByName("LOGIN").setAsString("MARIA2");
    users.FieldByName("NOME").setAsString("Maria S.");
    users.Post();
    users.ApplyUpdates(0);
    EXPECT_EQ(stored("select LOGIN || '/' || NOME || '/' || TIPO from TUSUARIO"),
              "MARIA2/Maria S./ADMINISTRADOR");
    // A further change locates the row by its new login.
    users.FieldByName("NOME").setAsString("M");
    users.ApplyUpdates(0);
    EXPECT_EQ(stored("select NOME from TUSUARIO where LOGIN = 'MARIA2'"), "M");
}

TEST_F(ClientDatasetTest, RefusedApplyPutsTheStoredRowBack) {
    clients.Open();
    // The constraint is added after Open. Only the database knows it, so the refusal comes at
    // apply, not at Post.
    db.execute(
        {"ALTER TABLE TCLIENTE ADD CONSTRAINT RENDA_POSITIVA CHECK (RENDA IS NULL OR RENDA >= 0)"});
    clients.Locate("CODIGO", 1);
    clients.FieldByName("RENDA").setAsFloat(-5);
    clients.Post();
    EXPECT_THROW(clients.ApplyUpdates(0), DatabaseError);
    // After the refusal nothing is pending, and the row shows the stored 1500 again instead of the
    // posted -5.
    EXPECT_EQ(clients.ChangeCount(), 0);
    EXPECT_EQ(clients.FieldByName("RENDA").AsFloat(), 1500);
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 1);

    // A refused insert (duplicate code) disappears; the other rows are the database's.
    clients.Append();
    clients.FieldByName("CODIGO").setAsInteger(2);
    clients.FieldByName("NOME").setAsString("DUPLICADO");
    clients.Post();
    try {
        clients.ApplyUpdates(0);
        FAIL() << "duplicate accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.isDuplicateKey());
    }
    // The refused insert of code 2 is gone from the dataset. The count is back to 5 and code 2 is
    // still the stored "bruno".
    EXPECT_EQ(clients.RecordCount(), 5);
    ASSERT_TRUE(clients.Locate("CODIGO", 2));
    EXPECT_EQ(clients.FieldByName("NOME").AsString(), "bruno");
    EXPECT_FALSE(clients.Locate("NOME", "DUPLICADO"));

    // A refused delete brings the row back; later applies are not poisoned.
    db.execute({"CREATE EXCEPTION NAO_APAGA 'não pode apagar'",
                "CREATE TRIGGER TCLIENTE_BD FOR TCLIENTE BEFORE DELETE AS BEGIN "
                "IF (OLD.CODIGO = 3) THEN EXCEPTION NAO_APAGA; END"});
    clients.Locate("CODIGO", 3);
    clients.Delete();
    EXPECT_THROW(clients.ApplyUpdates(0), DatabaseError);
    EXPECT_EQ(clients.RecordCount(), 5);
    ASSERT_TRUE(clients.Locate("CODIGO", 3));
    EXPECT_EQ(clients.FieldByName("NOME").AsString(), "ÉRICA");
    // This apply succeeds and stores ERICA. That shows the refused delete was not left pending to
    // fail again.
    clients.FieldByName("NOME").setAsString("ERICA");
    clients.ApplyUpdates(0);
    EXPECT_EQ(stored("select NOME from TCLIENTE where CODIGO = 3"), "ERICA");
}

TEST_F(ClientDatasetTest, ChangeByAnotherDesktopIsReportedNotLost) {
    clients.Open();
    clients.Locate("CODIGO", 4);
    // Code 4 is deleted through another statement while the dataset still holds it.
    db.connection().ExecuteDirect("delete from TCLIENTE where CODIGO = 4");
    clients.FieldByName("NOME").setAsString("X");
    // The update then matches no row. The apply raises instead of passing silently, and the row
    // leaves the dataset, leaving 4.
    EXPECT_THROW(clients.ApplyUpdates(0), DatabaseError);
    EXPECT_FALSE(clients.Locate("CODIGO", 4));
    EXPECT_EQ(clients.RecordCount(), 4);
}

TEST_F(ClientDatasetTest, RequiredFieldsAndEvents) {
    clients.Open();
    QStringList calls;
    clients.OnNewRecord = [&](ClientDataset& ds) {
        calls << "new";
        ds.FieldByName("PAÍS").setAsString("BRASIL");
    };
    clients.BeforePost = [&](ClientDataset&) { calls << "before"; };
    clients.AfterPost = [&](ClientDataset&) { calls << "after"; };
    clients.AfterScroll = [&](ClientDataset&) { calls << "scroll"; };
    clients.Append();
    EXPECT_EQ(clients.FieldByName("PAÍS").AsString(), "BRASIL");
    // BeforePost runs before the required check. The failed Post therefore still logs "before",
    // giving two "before" entries, while AfterPost runs only for the Post that succeeds.
    EXPECT_THROW(clients.Post(), DatabaseError);  // CODIGO is required
    EXPECT_EQ(clients.State(), DatasetState::Insert);
    clients.FieldByName("CODIGO").setAsInteger(10);
    clients.Post();
    EXPECT_EQ(calls, QStringList({"new", "scroll", "before", "before", "after"}));
}

TEST_F(ClientDatasetTest, LocateExactPartialCaseInsensitiveAndSeveralFields) {
    clients.Open();
    clients.Locate("CODIGO", 3);
    // By default Locate is exact and case sensitive, so "ana" matches no name.
    EXPECT_FALSE(clients.Locate("NOME", "ana"));
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 3);  // a failed locate stays
    EXPECT_TRUE(
        clients.Locate("NOME", "ana", LocateOption::CaseInsensitive | LocateOption::PartialKey));
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 1);
    // The case-insensitive option also folds accented capitals: "érica" finds "ÉRICA".
    EXPECT_TRUE(clients.Locate("NOME", "érica", LocateOption::CaseInsensitive));
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 3);
    // Several fields are named with ';' and their values are given in the same order. Every value
    // must match, so bruno with code 3 fails.
    EXPECT_TRUE(clients.Locate("NOME;CODIGO", {"bruno", 2}));
    EXPECT_FALSE(clients.Locate("NOME;CODIGO", {"bruno", 3}));
    // The text "5" is matched against the integer field and finds client 5.
    EXPECT_TRUE(clients.Locate("CODIGO", "5"));  // typed text for a number
    EXPECT_FALSE(clients.Bof());
    EXPECT_FALSE(clients.Eof());
    // The key hash follows inserts and key changes.
    clients.Append();
    clients.FieldByName("CODIGO").setAsInteger(50);
    clients.Post();
    clients.First();
    EXPECT_TRUE(clients.Locate("CODIGO", 50));
    // The key is changed on the current row, client 50. The hash must drop 50 and hold 51.
    clients.FieldByName("CODIGO").setAsInteger(51);
    clients.Post();
    EXPECT_FALSE(clients.Locate("CODIGO", 50));
    EXPECT_TRUE(clients.Locate("CODIGO", 51));
    clients.Delete();
    EXPECT_FALSE(clients.Locate("CODIGO", 51));
    // Repeated locates on a text field go through its hash and stay right after edits.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(clients.Locate("UF", "MG"));
    // The current row is client 4, the only MG client. Renaming it must make the hash drop
    // "D'ÁVILA".
    clients.FieldByName("NOME").setAsString("X");
    clients.Post();
    EXPECT_TRUE(clients.Locate("NOME", "X"));
    EXPECT_TRUE(clients.Locate("NOME", "X"));
    EXPECT_FALSE(clients.Locate("NOME", "D'ÁVILA"));
}

TEST_F(ClientDatasetTest, TextFiltersAndPredicates) {
    clients.Open();
    struct Case {
        QString filter;
        QStringList expected;
    };
    // "%%" matches every name but client 5's NULL. Plain LIKE without UPPER finds nothing, because
    // no stored name contains a lowercase 'a'. "CODIGO = ('2')" compares the text with the number.
    const std::vector<Case> cases = {
        {"UF = 'SP'", {"ANA MARIA DA SILVA", "ÉRICA", ""}},
        {"UPPER(NOME) LIKE UPPER('%a%')", {"ANA MARIA DA SILVA", "ÉRICA", "D'ÁVILA"}},
        {"UPPER(NOME) LIKE UPPER('%é%')", {"ÉRICA"}},
        {"UPPER(NOME) LIKE UPPER('%%')", {"ANA MARIA DA SILVA", "bruno", "ÉRICA", "D'ÁVILA"}},
        {"NOME = " + ClientDataset::quoted("D'ÁVILA"), {"D'ÁVILA"}},
        {"UPPER(NOME) LIKE UPPER(" + ClientDataset::quoted("%'%") + ")", {"D'ÁVILA"}},
        {"CODIGO = ('2')", {"bruno"}},
        {"UF = 'SP' and CODIGO > 1", {"ÉRICA", ""}},
        {"NOME LIKE ('%a%')", {}},
    };
    clients.setFiltered(true);
    for (const Case& c : cases) {
        clients.setFilter(c.filter);
        EXPECT_EQ(names(), c.expected) << c.filter.toStdString();
        EXPECT_EQ(clients.RecordCount(), c.expected.size()) << c.filter.toStdString();
    }
    // The unterminated literal is refused when the filter is set, not when rows are read.
    EXPECT_THROW(clients.setFilter("NOME = 'sem fim"), DatabaseError);

    clients.setFilter("UF = 'SP'");
    // Locate searches only rows that pass the filter.
    EXPECT_FALSE(clients.Locate("CODIGO", 2));  // filtered out
    clients.setFiltered(false);
    EXPECT_EQ(clients.RecordCount(), 5);
    EXPECT_TRUE(clients.Locate("CODIGO", 2));

    // Typed text through a predicate is a value, never SQL or filter text.
    const QString typed = "D'ÁV";
    // The predicate receives a const dataset, so FieldByName is reached through const_cast.
    clients.setFilterPredicate([typed](const ClientDataset& ds) {
        return const_cast<ClientDataset&>(ds).FieldByName("NOME").AsString().toUpper().contains(
            typed.toUpper());
    });
    // With the filter text emptied, only the predicate decides which rows show.
    clients.setFilter("");
    clients.setFiltered(true);
    EXPECT_EQ(names(), QStringList({"D'ÁVILA"}));
}

TEST_F(ClientDatasetTest, IndexesSelectOrCreateWithOptions) {
    clients.Open();
    clients.Locate("CODIGO", 4);
    clients.setIndexFieldNames("NOME");
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 4);  // the current row is kept
    // NULL comes first. "bruno" sits between ANA and D'ÁVILA, and ÉRICA follows D'ÁVILA, so names
    // compare by letter rather than by raw character code.
    EXPECT_EQ(names(), QStringList({"", "ANA MARIA DA SILVA", "bruno", "D'ÁVILA", "ÉRICA"}));
    clients.AddIndex("Index1", "NOME", IndexOption::Descending | IndexOption::CaseInsensitive);
    clients.setIndexName("Index1");
    // The descending index reverses that order and puts NULL last.
    EXPECT_EQ(names(), QStringList({"ÉRICA", "D'ÁVILA", "bruno", "ANA MARIA DA SILVA", ""}));
    EXPECT_EQ(clients.IndexDefs().size(), 1u);
    // An index name already in use is refused.
    EXPECT_THROW(clients.AddIndex("Index1", "CODIGO"), DatabaseError);
    // Only client 1 has an income, so clients 2 to 5 tie on a NULL income. CODIGO breaks the tie:
    // the order is 2, 3, 4, 5, then 1 last.
    clients.setIndexFieldNames("RENDA;CODIGO");
    clients.First();
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 2);  // NULL first
    clients.Last();
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 1);
    // A new row posted under an index takes its place in the order.
    clients.setIndexFieldNames("NOME");
    clients.Append();
    clients.FieldByName("CODIGO").setAsInteger(7);
    clients.FieldByName("NOME").setAsString("CARLOS");
    clients.Post();
    // CARLOS falls after "", ANA and bruno and before D'ÁVILA, so it is fourth.
    EXPECT_EQ(clients.RecNo(), 4);
}

TEST_F(ClientDatasetTest, MasterDetailFollowsTheMasterKey) {
    db.execute(
        {"insert into TBANCO values (1, 'BANCO UM')", "insert into TBANCO values (2, 'BANCO DOIS')",
         "insert into TCONTA values (1, 1, '111')", "insert into TCONTA values (2, 2, '222')",
         "insert into TCONTA values (3, 1, '333')"});
    ClientDataset banks;
    banks.setConnection(&db.connection());
    banks.setTableName("TBANCO");
    DataSource banksSource(&banks);
    ClientDataset accounts;
    accounts.setConnection(&db.connection());
    accounts.setTableName("TCONTA");
    // The master's CODIGO is matched to the detail's BANCO. The detail shows only the accounts of
    // the current bank.
    accounts.setMasterSource(&banksSource, "CODIGO", "BANCO");
    banks.Open();
    accounts.Open();
    // Bank 1 has accounts 1 and 3, so 2 rows show.
    EXPECT_EQ(accounts.RecordCount(), 2);
    banks.Next();
    EXPECT_EQ(accounts.RecordCount(), 1);
    EXPECT_EQ(accounts.FieldByName("NUMERO").AsString(), "222");
    accounts.Append();
    accounts.FieldByName("CODIGO").setAsInteger(4);
    // The appended account takes BANCO from the current master row, bank 2.
    EXPECT_EQ(accounts.FieldByName("BANCO").AsInteger(), 2);
    accounts.Post();
    accounts.ApplyUpdates(0);
    EXPECT_EQ(accounts.RecordCount(), 2);
    EXPECT_EQ(stored("select BANCO from TCONTA where CODIGO = 4"), "2");
}

TEST_F(ClientDatasetTest, LookupFieldsResolveLazilyAndAreTruncated) {
    db.execute({"insert into TBANCO values (1, 'BANCO DO BRASIL S.A.')",
                "insert into TCONTA values (1, 1, '111')",
                "insert into TCONTA values (2, 9, '999')"});
    ClientDataset banks;
    banks.setConnection(&db.connection());
    banks.setTableName("TBANCO");
    ClientDataset accounts;
    accounts.setConnection(&db.connection());
    accounts.setTableName("TCONTA");
    // The result field is sized 8, so "BANCO DO BRASIL S.A." shows as "BANCO DO".
    FieldDef bancos{.name = "bancos",
                    .type = FieldType::String,
                    .size = 8,
                    .lookup = true,
                    .lookupDataset = &banks,
                    .lookupKeyFields = "CODIGO",
                    .lookupResultField = "NOME",
                    .keyFields = "BANCO"};
    accounts.setFieldDefs({FieldDef{.name = "CODIGO", .type = FieldType::Integer, .key = true},
                           FieldDef{.name = "BANCO", .type = FieldType::Integer},
                           FieldDef{.name = "NUMERO", .type = FieldType::String, .size = 20},
                           bancos});
    accounts.Open();
    EXPECT_EQ(accounts.FieldByName("bancos").AsString(), "");  // lookup dataset still closed
    banks.Open();
    EXPECT_EQ(accounts.FieldByName("bancos").AsString(), "BANCO DO");
    EXPECT_TRUE(accounts.FieldByName("bancos").IsLookup());
    // A lookup field cannot be assigned; the attempt raises.
    EXPECT_THROW(accounts.FieldByName("bancos").setAsString("X"), DatabaseError);
    accounts.Next();
    // Account 2 points to bank 9, which does not exist, so its lookup is NULL.
    EXPECT_TRUE(accounts.FieldByName("bancos").IsNull());
    accounts.FieldByName("BANCO").setAsInteger(1);  // follows the edit buffer
    EXPECT_EQ(accounts.FieldByName("bancos").AsString(), "BANCO DO");
    accounts.ApplyUpdates(0);
    EXPECT_EQ(stored("select BANCO from TCONTA where CODIGO = 2"), "1");
}

TEST_F(ClientDatasetTest, RefreshAllRowsAndOneRowByKey) {
    clients.Open();
    clients.Locate("CODIGO", 3);
    db.execute({"update TCLIENTE set NOME = 'OUTRA' where CODIGO = 3",
                "insert into TCLIENTE (CODIGO, NOME) values (8, 'OITO')",
                "update TCLIENTE set NOME = 'OUTRO' where CODIGO = 1"});
    // RefreshRecord reads one row again by its key. Only code 3 changes, and the new row 8 does
    // not appear, so the count stays 5.
    EXPECT_TRUE(clients.RefreshRecord(3));
    EXPECT_EQ(clients.FieldByName("NOME").AsString(), "OUTRA");
    EXPECT_EQ(clients.RecordCount(), 5);
    // Refresh reads every row again (6 now) and keeps the cursor on code 3.
    clients.Refresh();
    EXPECT_EQ(clients.RecordCount(), 6);
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 3);
    EXPECT_TRUE(clients.Locate("CODIGO", 1));
    EXPECT_EQ(clients.FieldByName("NOME").AsString(), "OUTRO");
    db.execute({"delete from TCLIENTE where CODIGO = 8"});
    // The key no longer exists: RefreshRecord returns false and drops row 8 from the dataset.
    EXPECT_FALSE(clients.RefreshRecord(8));
    EXPECT_EQ(clients.RecordCount(), 5);
}

// A row read again keeps the filter and the order: a new row shows when it
// passes the filter (last in natural order, in its place under an index), a
// row changed out of the filter leaves, and the cursor stays on its row.
TEST_F(ClientDatasetTest, ARowReadAgainKeepsTheFilterAndTheOrder) {
    clients.Open();
    clients.setFilter("UF = 'SP'");
    clients.setFiltered(true);
    clients.Locate("CODIGO", 3);
    db.execute({"insert into TCLIENTE (CODIGO, NOME, UF) values (9, 'BIA', 'SP')",
                "insert into TCLIENTE (CODIGO, NOME, UF) values (10, 'CAIO', 'RJ')",
                "update TCLIENTE set UF = 'RJ' where CODIGO = 1"});
    // Client 1 was moved to RJ in the table, but the dataset still shows it in the SP filter. It
    // leaves only at the third step, when that row is read again. Each step sets the index,
    // returns to code 3 and reads one key again.
    const struct {
        const char* what;
        qint64 codigo;
        const char* indexFields;
        QStringList names;
    } steps[] = {
        {"new row of the filter goes last", 9, "", {"ANA MARIA DA SILVA", "ÉRICA", "", "BIA"}},
        {"new row outside the filter stays out",
         10,
         "",
         {"ANA MARIA DA SILVA", "ÉRICA", "", "BIA"}},
        {"a row changed out of the filter leaves", 1, "", {"ÉRICA", "", "BIA"}},
        {"under an index the order holds", 9, "NOME", {"", "BIA", "ÉRICA"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        clients.setIndexFieldNames(QString::fromLatin1(step.indexFields));
        clients.Locate("CODIGO", 3);
        clients.RefreshRecord(step.codigo);
        EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 3);
        EXPECT_EQ(names(), step.names);
        EXPECT_TRUE(clients.Locate("CODIGO", 3));
    }
    clients.setFiltered(false);
    // Without the filter there are 7 rows: the original five plus 9 and 10, which were read again
    // one by one.
    EXPECT_EQ(clients.RecordCount(), 7);
}

TEST_F(ClientDatasetTest, NoticesForControls) {
    clients.Open();
    DataSource source(&clients);
    int state = 0, scroll = 0, data = 0;
    std::vector<Field*> field;
    QObject::connect(&source, &DataSource::stateChanged, [&] { ++state; });
    QObject::connect(&source, &DataSource::scrolled, [&] { ++scroll; });
    QObject::connect(&source, &DataSource::dataChanged, [&] { ++data; });
    QObject::connect(&source, &DataSource::fieldChanged, [&](Field* f) { field.push_back(f); });
    clients.Next();
    EXPECT_EQ(scroll, 1);
    clients.FieldByName("NOME").setAsString("Y");
    // Setting a field in Browse enters Edit. That gives one state notice and one field notice
    // naming NOME.
    EXPECT_EQ(state, 1);
    EXPECT_EQ(field.size(), 1u);
    EXPECT_EQ(field.at(0), &clients.FieldByName("NOME"));
    clients.Post();
    EXPECT_EQ(state, 2);
    EXPECT_GE(data, 1);
    // While controls are disabled, the two moves send no scroll notice. EnableControls then sends
    // a single one, making 2.
    clients.DisableControls();
    clients.Next();
    clients.Next();
    EXPECT_EQ(scroll, 1);
    clients.EnableControls();
    EXPECT_EQ(scroll, 2);
}

TEST_F(ClientDatasetTest, GridReadsRowsWithoutMovingTheCursor) {
    clients.Open();
    clients.Locate("CODIGO", 2);
    const int nome = clients.FieldByName("NOME").Index();
    // Row 0 is client 1 in natural order. Reading it by row and field index leaves the cursor on
    // code 2.
    EXPECT_EQ(clients.valueAt(0, nome).toString(), "ANA MARIA DA SILVA");
    EXPECT_EQ(clients.displayTextAt(0, clients.FieldByName("RENDA").Index()),
              FloatToStrF(1500, ffCurrency, 15, 2));
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 2);
    // RecNo counts from 1, so row 4 is code 4.
    clients.setRecNo(4);
    EXPECT_EQ(clients.FieldByName("CODIGO").AsInteger(), 4);
}

}  // namespace
