// Connections, direct execution, queries with typed parameters and scalar helpers.
#include <gtest/gtest.h>

#include <ibase.h>

#include <QDateTime>
#include <QFile>
#include <cstdlib>

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "tests/support/TestDatabase.h"

namespace {

class QueryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.execute({
            "CREATE TABLE TITEM (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), "
            "\"PAÍS\" VARCHAR(20), VALOR DOUBLE PRECISION, DATA DATE, HORA TIME, "
            "MOMENTO TIMESTAMP, PRECO NUMERIC(15,2), OBS BLOB SUB_TYPE 1, FOTO BLOB SUB_TYPE 0)",
        });
    }
    TestDatabase db;
};

TEST_F(QueryTest, TypedParametersRoundTripWithAccents) {
    Query insert(db.connection());
    insert.SQL()
        << "insert into TITEM (CODIGO, NOME, \"PAÍS\", VALOR, DATA, HORA, MOMENTO, PRECO, OBS, "
           "FOTO)"
        << "values (:codigo, :nome, :pais, :valor, :data, :hora, :momento, :preco, :obs, :foto)";
    insert.ParamByName("codigo").setAsInteger(7);
    // The name is 16 characters, four of them accented, and holds an apostrophe that reaches the
    // engine only as a parameter value, never inside the SQL text; the octet_length check at the
    // end counts these same 16 characters.
    insert.ParamByName("nome").setAsString("JOSÉ D'ÁVILA ÇÃO");
    insert.ParamByName("pais").setAsString("Brasil");
    insert.ParamByName("valor").setAsFloat(1234.5);
    insert.ParamByName("data").setAsDate(QDate(2024, 2, 29));
    insert.ParamByName("hora").setAsTime(QTime(9, 5, 3));
    insert.ParamByName("momento").setAsDateTime(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    insert.ParamByName("preco").setAsFloat(10.25);
    insert.ParamByName("obs").setAsString("Observação longa");
    // The blob begins with a zero byte, so the length of 6 is given explicitly. Without it,
    // QByteArray would stop at the first zero byte and the round trip would compare empty arrays.
    insert.ParamByName("foto").setAsBlob(QByteArray("\x00\x01\xFFpng", 6));
    insert.ExecSQL();
    EXPECT_EQ(insert.RowsAffected(), 1);

    Query q(db.connection());
    q.SQL() << "select CODIGO, NOME, \"PAÍS\", VALOR, DATA, HORA, MOMENTO, PRECO, OBS, FOTO,"
            << " NOME as apelido from TITEM where NOME = :nome";
    // The parameter is looked up as "NOME" while the SQL writes ":nome", so the test relies on
    // ParamByName matching names regardless of case.
    q.ParamByName("NOME").setAsString("JOSÉ D'ÁVILA ÇÃO");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "JOSÉ D'ÁVILA ÇÃO");
    // A field whose name is a quoted, accented identifier is found by that name as written.
    EXPECT_EQ(q.FieldByName("PAÍS").AsString(), "Brasil");
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 1234.5);
    EXPECT_EQ(q.FieldByName("DATA").AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.FieldByName("HORA").AsTime(), QTime(9, 5, 3));
    EXPECT_EQ(q.FieldByName("MOMENTO").AsDateTime(),
              QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    EXPECT_DOUBLE_EQ(q.FieldByName("PRECO").AsFloat(), 10.25);
    EXPECT_EQ(q.FieldByName("OBS").AsString(), "Observação longa");
    EXPECT_EQ(q.FieldByName("FOTO").AsBlob(), QByteArray("\x00\x01\xFFpng", 6));
    // Index 10 is the eleventh selected column, the alias. It was written unquoted in lower case,
    // so the engine folds it to upper case, "APELIDO".
    EXPECT_EQ(q.Fields(10).FieldName(), "APELIDO");
    // A date read as text comes out in day/month/year form, with zero-padded day and month.
    EXPECT_EQ(q.FieldByName("DATA").AsString(), "29/02/2024");
    // Stored in the column's Latin character set: one byte per character.
    EXPECT_EQ(Query::scalarInt(db.connection(), "select octet_length(NOME) from TITEM"), 16);
}

// Values handed over as they are (a dataset's field, setValue) may hold an
// empty date, time or moment: each is stored as null.
TEST_F(QueryTest, EmptyDatesAndTimesGivenAsValuesAreStoredAsNull) {
    Query insert(db.connection());
    insert.SQL() << "insert into TITEM (CODIGO, DATA, HORA, MOMENTO)"
                 << "values (1, :data, :hora, :momento)";
    // Each default-constructed value is invalid; the statement still runs, and the engine receives
    // nulls instead of refusing the row.
    insert.ParamByName("data").setValue(QVariant(QDate()));
    insert.ParamByName("hora").setValue(QVariant(QTime()));
    insert.ParamByName("momento").setValue(QVariant(QDateTime()));
    insert.ExecSQL();

    // Counting the single row only where all three columns are null shows that none of the three
    // was stored as some default moment.
    EXPECT_EQ(Query::scalarInt(db.connection(),
                               "select count(*) from TITEM where DATA is null and HORA is null"
                               " and MOMENTO is null"),
              1);
}

TEST_F(QueryTest, ScalarHelpersReadNullAsZero) {
    // On an empty table max() answers SQL null, which scalarInt turns into 0 instead of throwing.
    EXPECT_EQ(Query::scalarInt(db.connection(), "select max(CODIGO) from TITEM"), 0);
    EXPECT_EQ(Query::scalarFloat(db.connection(), "select sum(VALOR) from TITEM"), 0.0);
    // The second row's null VALOR is skipped by sum(), so the total below is 2.5, not null.
    db.execute({"insert into TITEM (CODIGO, VALOR) values (1, 2.5)",
                "insert into TITEM (CODIGO, VALOR) values (4, NULL)"});
    EXPECT_EQ(Query::scalarInt(db.connection(), "select max(CODIGO) from TITEM"), 4);
    // Parameters are passed as name/value pairs. Both rows have CODIGO above 0, so the count is 2.
    EXPECT_EQ(Query::scalarInt(db.connection(), "select count(*) from TITEM where CODIGO > :c",
                               {{"c", 0}}),
              2);
    EXPECT_DOUBLE_EQ(Query::scalarFloat(db.connection(), "select sum(VALOR) from TITEM"), 2.5);

    Query q(db.connection());
    q.setSQL("select VALOR, NOME, DATA from TITEM where CODIGO = 4");
    q.Open();
    // A null field still answers every typed read: zero for numbers, an empty string for text, an
    // invalid date for dates.
    EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
    EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName("VALOR").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "");
    EXPECT_FALSE(q.FieldByName("DATA").AsDate().isValid());
}

TEST_F(QueryTest, ReopensWithNewParametersAndWalksRows) {
    db.execute({"insert into TITEM (CODIGO, NOME) values (1, 'A')",
                "insert into TITEM (CODIGO, NOME) values (2, 'B')",
                "insert into TITEM (CODIGO, NOME) values (3, 'C')"});
    Query q(db.connection());
    // "from TITEM" and "where" are appended as separate lines with no space between them, so the
    // test depends on SQL() joining its lines with a separator.
    q.SQL() << "select NOME from TITEM"
            << "where CODIGO >= :desde order by CODIGO";
    q.ParamByName("desde").setAsInteger(2);
    q.Open();
    QStringList names;
    // Open leaves the cursor on the first row, and Eof turns true after Next passes the last one.
    // With desde at 2, the loop reads the rows coded 2 and 3.
    for (; !q.Eof(); q.Next()) names << q.FieldByName("NOME").AsString();
    EXPECT_EQ(names, QStringList({"B", "C"}));

    q.Close();
    // Rebinding after Close and opening again runs the same statement with the new value. No row
    // has CODIGO 4 or above, so the result is empty.
    q.ParamByName("desde").setAsInteger(4);
    q.Open();
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.IsEmpty());
    // On an empty result the field is still found by name, and reading it gives an empty string
    // instead of an error.
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "");
}

TEST_F(QueryTest, ErrorsReachTheCaller) {
    Query q(db.connection());
    q.setSQL("select NOME from TITEM where CODIGO = :codigo");
    // The statement names a parameter that was never set; Open throws instead of running it with
    // null.
    EXPECT_THROW(q.Open(), DatabaseError);  // parameter never given
    q.setSQL("select NADA from TITEM");
    EXPECT_THROW(q.Open(), DatabaseError);
    db.execute({"insert into TITEM (CODIGO) values (1)"});
    try {
        // The second insert repeats primary key 1, which the engine refuses; the error is classed
        // as a duplicate key.
        db.connection().ExecuteDirect("insert into TITEM (CODIGO) values (1)");
        FAIL() << "duplicate key accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.isDuplicateKey());
    }
    q.setSQL("select NOME from TITEM");
    q.Open();
    // Fields of a query's result cannot be written; the attempt throws.
    EXPECT_THROW(q.FieldByName("NOME").setAsString("X"), DatabaseError);
    // An unknown field name throws instead of handing back an empty field.
    EXPECT_THROW(q.FieldByName("OUTRO"), DatabaseError);
}

// The engine errors a person meets read in Portuguese and say what to do; the
// engine's own text stays as the detail.
TEST_F(QueryTest, EngineErrorsPeopleMeetAreSaidInPortuguese) {
    db.execute({"insert into TITEM (CODIGO) values (1)"});
    try {
        db.connection().ExecuteDirect("insert into TITEM (CODIGO) values (1)");
        FAIL() << "duplicate key accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.isDuplicateKey());
        // The duplicate key refusal becomes a Portuguese sentence that tells the person to enter
        // another value.
        EXPECT_EQ(error.message(),
                  "Este código ou valor já está cadastrado em outro registro. Informe outro e "
                  "salve novamente.");
        // The engine's original wording survives in the detail, where it can be read for
        // diagnosis.
        EXPECT_TRUE(error.detail().contains("PRIMARY or UNIQUE KEY"))
            << error.detail().toStdString();
    }
    Query emoji(db.connection());
    emoji.setSQL("update TITEM set NOME = :nome where CODIGO = 1");
    // The emoji lies outside the column's single-byte character set, WIN1252 as checked at the end
    // of this file, so the update cannot be stored.
    emoji.ParamByName("nome").setAsString(QStringLiteral("CADEIRA \U0001F600"));
    try {
        emoji.ExecSQL();
        FAIL() << "a character outside the column's set was stored";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(
            error.message().startsWith("O texto tem um caractere que o banco de dados não "
                                       "consegue guardar"))
            << error.message().toStdString();
        EXPECT_FALSE(error.detail().isEmpty());
    }
    // Errors only a developer meets keep the engine's text.
    try {
        // An unknown column is a developer's mistake: its message keeps the engine's text naming
        // NADA, and the detail stays empty.
        db.connection().ExecuteDirect("select NADA from TITEM");
        FAIL();
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains("NADA")) << error.message().toStdString();
        EXPECT_TRUE(error.detail().isEmpty());
    }
}

TEST(EngineErrorMessage, NamesWhatHappenedAndWhatToDo) {
    const struct {
        // The first code is handed to the status as its main code, and the whole list goes along
        // with it.
        std::vector<long> codes;
        // Only errors met while opening a connection carry the database string, and only their
        // message must name it.
        bool opening;
        const char* starts;
    } cases[] = {
        {{isc_deadlock, isc_update_conflict},
         false,
         "Este registro estava sendo alterado em outro"},
        {{isc_lock_conflict}, false, "Este registro estava sendo alterado em outro"},
        {{isc_no_priv}, false, "A conta do banco de dados não tem permissão"},
        {{isc_arith_except, isc_string_truncation}, false, "Um texto é mais longo"},
        {{isc_network_error}, true, "Não foi possível conectar ao banco de dados"},
        {{isc_login}, true, "O servidor do banco de dados recusou a conta"},
        {{isc_io_error}, true, "Não foi possível abrir o arquivo do banco de dados"},
        {{isc_dsql_error}, false, ""},
    };
    for (const auto& c : cases) {
        const QString banco = QStringLiteral("servidor:/dados/MERIVOX.GDB");
        EngineStatus status{QStringLiteral("engine text"), -1, c.codes.front(), c.codes, c.opening,
                            c.opening ? banco : QString(), {}};
        const QString message = engineErrorMessage(status);
        if (c.opening) {
            EXPECT_TRUE(message.contains(banco)) << message.toStdString();
        }
        SCOPED_TRACE(c.starts);
        const QString starts = QString::fromUtf8(c.starts);
        // The isc_dsql_error case expects no Portuguese message at all, matching the
        // developer-only errors above that keep the engine's text.
        EXPECT_EQ(starts.isEmpty(), message.isEmpty());
        EXPECT_TRUE(starts.isEmpty() || message.startsWith(starts)) << message.toStdString();
        const DatabaseError error = DatabaseError::fromEngine(status);
        // fromEngine moves the engine text into the detail only when a Portuguese message replaces
        // it; otherwise the detail is empty.
        EXPECT_EQ(error.detail(), message.isEmpty() ? QString() : QStringLiteral("engine text"));
    }
}

TEST(ConnectionTest, ClosesReparametrisesAndReopens) {
    TestDatabase first;
    TestDatabase second;
    first.execute({"CREATE TABLE T1 (CODIGO INTEGER NOT NULL PRIMARY KEY)"});
    second.execute({"CREATE TABLE T2 (CODIGO INTEGER NOT NULL PRIMARY KEY)"});

    Connection connection("MERIVOX");
    connection.setDatabase(first.path());
    connection.setAccount(TestDatabase::user(), TestDatabase::password());
    connection.Open();
    EXPECT_TRUE(connection.Connected());
    connection.ExecuteDirect("insert into T1 values (1)");
    connection.Close();
    EXPECT_FALSE(connection.Connected());

    // After Close the same object is pointed at another file and opened again, and from then on it
    // sees only that file's tables.
    connection.setDatabase(second.path());
    connection.Open();
    connection.ExecuteDirect("insert into T2 values (5)");
    EXPECT_EQ(Query::scalarInt(connection, "select max(CODIGO) from T2"), 5);
    // T1 exists only in the first database, so querying it through the reopened connection fails.
    EXPECT_THROW(Query::scalarInt(connection, "select max(CODIGO) from T1"), DatabaseError);
    // Read through the first database's own connection, the row inserted before Close is there, so
    // the test relies on ExecuteDirect outside an operation leaving its row committed.
    EXPECT_EQ(Query::scalarInt(first.connection(), "select max(CODIGO) from T1"), 1);
}

TEST(ConnectionTest, MissingDatabaseAndSecretsInMessages) {
    TestDatabase db;
    Connection connection("MERIVOX");
    connection.setDatabase(db.folder() + "NAO_EXISTE.GDB");
    // The password set here is checked to appear nowhere in the message shown to the person.
    connection.setAccount("SYSDBA", "segredo-de-teste");
    try {
        connection.Open();
        FAIL() << "opened a missing database";
    } catch (const DatabaseError& error) {
        EXPECT_FALSE(error.message().contains("segredo-de-teste"));
        EXPECT_TRUE(
            error.message().startsWith("Não foi possível abrir o arquivo do banco de dados"))
            << error.message().toStdString();
        // The person's message stays general, while the detail names the missing file.
        EXPECT_TRUE(error.detail().contains("NAO_EXISTE.GDB"));
    }
    EXPECT_FALSE(connection.Connected());
    // Creating it makes it usable; creating it again is refused.
    Connection::CreateDatabase(db.folder() + "NAO_EXISTE.GDB", TestDatabase::user(),
                               "segredo-de-teste");
    // The file was created with the same path and account the connection already holds, so opening
    // now succeeds without resetting anything.
    connection.Open();
    EXPECT_TRUE(connection.Connected());
    connection.Close();
    try {
        // Creating over an existing file is refused, and that message too must leave the password
        // out.
        Connection::CreateDatabase(db.folder() + "NAO_EXISTE.GDB", TestDatabase::user(),
                                   "segredo-de-teste");
        FAIL() << "created over an existing database";
    } catch (const DatabaseError& error) {
        EXPECT_FALSE(error.message().contains("segredo-de-teste"));
    }
}

// A database file of another on-disk structure than the engine's is refused
// with what to do, naming it: an older one (Debian 12's Firebird 3 met on
// Debian 13) is carried across by the installation's script; a newer one
// opens only where it was made. The file stays as it was.
TEST(ConnectionTest, AFileOfAnotherOnDiskStructureSaysWhatToDo) {
    constexpr qint64 kOdsOffset = 18;  // the header page's structure version
    const struct {
        int majorChange;
        const char* says;
    } cases[] = {{-1, "foi gravado por uma versão anterior do Firebird"},
                 {+1, "foi gravado por uma versão mais nova do Firebird"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        TestDatabase db;
        QFile file(db.path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Shifting the version byte by -1 or +1 makes the file read as written by an older or a
        // newer structure, one case per direction.
        bytes[kOdsOffset] = static_cast<char>(bytes[kOdsOffset] + c.majorChange);
        // readAll left the position at the end of the file, so it returns to the start before
        // writing the whole altered content back.
        file.seek(0);
        file.write(bytes);
        file.close();

        Connection connection("MERIVOX");
        connection.setDatabase(db.path());
        connection.setAccount(TestDatabase::user(), TestDatabase::password());
        try {
            connection.Open();
            FAIL() << "opened a file of another on-disk structure";
        } catch (const DatabaseError& error) {
            const QString message = error.message();
            EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
            EXPECT_TRUE(message.contains(db.path())) << message.toStdString();
            EXPECT_TRUE(message.contains("nada foi alterado nele")) << message.toStdString();
            // The carrying script is named only for older files (majorChange below 0); a newer
            // file is told to open only where it was made.
            EXPECT_EQ(message.contains("scripts/carry-database-to-firebird4.sh"), c.majorChange < 0)
                << message.toStdString();
            EXPECT_TRUE(error.detail().contains("on-disk structure"))
                << error.detail().toStdString();
        }
        EXPECT_FALSE(connection.Connected());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // After the refused Open, the file still holds exactly the bytes this test wrote, so the
        // failed attempt changed nothing on disk.
        EXPECT_TRUE(file.readAll() == bytes);
    }
}

TEST_F(QueryTest, OpenOrExecSQLRunsEachStatementOnceAsWhatItIs) {
    Query q(db.connection());
    // A second run of the insert would be refused by the key.
    q.setSQL("insert into TITEM (CODIGO, NOME) values (1, 'A')");
    // OpenOrExecSQL answers false for a statement with no result set, after executing it, and the
    // query stays inactive.
    EXPECT_FALSE(q.OpenOrExecSQL());
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_FALSE(q.Active());
    q.setSQL("update TITEM set NOME = NOME || 'B'");
    EXPECT_FALSE(q.OpenOrExecSQL());
    // Had the update run twice, NOME would read "ABB"; "AB" shows it ran exactly once.
    EXPECT_EQ(scalarText(db.connection(), "select NOME from TITEM"), "AB");

    q.setSQL("select CODIGO, NOME as APELIDO from TITEM");
    EXPECT_TRUE(q.OpenOrExecSQL());
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 1);
    ASSERT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.Fields(1).FieldName(), "APELIDO");
    EXPECT_EQ(q.FieldByName("APELIDO").AsString(), "AB");

    // A misspelled statement throws and leaves the query inactive instead of half open.
    q.setSQL("selec CODIGO from TITEM");
    EXPECT_THROW(q.OpenOrExecSQL(), DatabaseError);
    EXPECT_FALSE(q.Active());
}

// The engine's clock and its sums and products of money read back in the
// types every engine gives: the moment and the time of day of this computer's
// zone, amounts as numbers with their cents. Firebird 4 would answer them
// with a time zone and in 128-bit numerics, which the connection asks it not
// to; embedded, and through the server where one runs.
TEST(ConnectionTest, EngineClockAndExactSumsReadAsEveryEngineGivesThem) {
    TestDatabase db;
    db.execute({"CREATE TABLE TVALOR (PRECO NUMERIC(18,2), QUANTIDADE NUMERIC(18,3))",
                "INSERT INTO TVALOR VALUES (123456.78, 2.5)",
                "INSERT INTO TVALOR VALUES (9876.54, 1.125)"});
    auto check = [](Connection& connection) {
        Query q(connection);
        q.SQL() << "select current_timestamp as AGORA, current_time as HORA,"
                << " sum(PRECO) as TOTAL, sum(PRECO * QUANTIDADE) as VALOR,"
                << " max(PRECO) * 3 as TRIPLO from TVALOR";
        // A window of one second on each side of Open allows for clock granularity when comparing
        // the engine's moment with this computer's.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        q.Open();
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        EXPECT_EQ(q.FieldByName("AGORA").DataType(), FieldType::DateTime);
        EXPECT_EQ(q.FieldByName("HORA").DataType(), FieldType::Time);
        const QDateTime agora = q.FieldByName("AGORA").AsDateTime();
        EXPECT_TRUE(agora >= before && agora <= after) << agora.toString().toStdString();
        // The time of day may fall at most one second away from the time part of the moment read
        // in the same statement.
        EXPECT_LE(std::abs(q.FieldByName("HORA").AsTime().secsTo(agora.time())), 1);
        for (const char* total : {"TOTAL", "VALOR", "TRIPLO"})
            EXPECT_EQ(q.FieldByName(total).DataType(), FieldType::Float) << total;
        // 123456.78 + 9876.54 = 133333.32.
        EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL").AsFloat(), 133333.32);
        // 123456.78 × 2.5 = 308641.95 and 9876.54 × 1.125 = 11111.1075, which add up to
        // 319753.0575.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 319753.0575);
        // The larger price, 123456.78, times 3 gives 370370.34.
        EXPECT_DOUBLE_EQ(q.FieldByName("TRIPLO").AsFloat(), 370370.34);
    };
    check(db.connection());
    // The same checks run again through the server only when a test server is configured, so the
    // embedded engine is always covered.
    if (TestDatabase::serverAvailable())
        check(*db.serverConnection("server"));
}

TEST(ConnectionTest, CreatedDatabaseUsesLatinCharacterSetAndDialect3) {
    TestDatabase db;
    EXPECT_EQ(Query::scalarInt(db.connection(), "select MON$SQL_DIALECT from MON$DATABASE"), 3);
    EXPECT_EQ(Query::scalarInt(db.connection(), "select MON$PAGE_SIZE from MON$DATABASE"), 8192);
    Query charset(db.connection());
    charset.setSQL("select trim(RDB$CHARACTER_SET_NAME) as CS from RDB$DATABASE");
    charset.Open();
    // trim removes the padding of the system table's fixed-length name, and the alias CS is found
    // as "cs", relying on FieldByName ignoring case.
    EXPECT_EQ(charset.FieldByName("cs").AsString(), "WIN1252");
}

}  // namespace
