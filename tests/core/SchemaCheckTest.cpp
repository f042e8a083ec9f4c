// A database made from the table-definition list agrees with the list, and
// the check reports what differs in a database that does not.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/InstallData.h"
#include "core/SchemaCheck.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/SchemaDatabase.h"

using namespace schema;

namespace {

// Builds empty databases in a temporary folder, fills them from the table-definition list with
// createSchema, and compares them with schemaDifferences, which returns one line per difference
// and nothing when they agree. Tests then alter a database by hand and check the exact lines
// reported, or let completeDatabase make the missing indexes, triggers and tables and confirm a
// second run makes nothing. Other cases cover the label table's per-connection lifetime, an
// accented column, a unique day, and that creating the configuration database either succeeds
// whole or leaves no file.
class SchemaCheckTest : public ::testing::Test {
  protected:
    // Creates the file under dir_, turns forced writes off, and opens it under a connection name
    // built from the file name so that each database's connection has its own name.
    std::unique_ptr<Connection> createEmpty(const QString& fileName) {
        const QString path = dir_.filePath(fileName);
        Connection::CreateDatabase(path, testdb::kUser, testdb::kPassword);
        install::setForcedWrites(path, testdb::kUser, testdb::kPassword, false);
        return testdb::openConnection(path, "check-" + fileName);
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(SchemaCheckTest, DatabasesMadeFromTheListAgreeWithIt) {
    for (DatabaseKind kind : {DatabaseKind::Main, DatabaseKind::Config}) {
        auto connection = createEmpty(kind == DatabaseKind::Main ? "M.GDB" : "C.GDB");
        createSchema(*connection, kind);
        EXPECT_EQ(schemaDifferences(*connection, kind).join("\n").toStdString(), "");
        // User tables only: a null system flag counts as 0, so system relations are left out.
        const qint64 tables = Query::scalarInt(
            *connection,
            "select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
        // The main database's 51 tables and the lists' change log.
        EXPECT_EQ(tables, kind == DatabaseKind::Main ? 52 : 2);
    }
}

// Each alteration yields one line: the column re-added with a UTF8 character set differs from the
// expected WIN1252, the dropped column is missing, the added one is extra, widening IDIOMA from 20
// to 30 is a type difference, and TSOBRA is an extra table. The expected text also fixes the
// report's order.
TEST_F(SchemaCheckTest, ReportsEachDifference) {
    auto connection = createEmpty("D.GDB");
    createSchema(*connection, DatabaseKind::Config);
    connection->ExecuteDirect("alter table TIDIOMA alter IDIOMA type varchar(30)");
    connection->ExecuteDirect("alter table TCONFIGURACAO drop INTERVALO_BACKUP");
    connection->ExecuteDirect("alter table TCONFIGURACAO add EXTRA integer");
    connection->ExecuteDirect("alter table TCONFIGURACAO drop BACKUP_AUTOMATICO");
    connection->ExecuteDirect(
        "alter table TCONFIGURACAO add BACKUP_AUTOMATICO varchar(3) character set UTF8");
    connection->ExecuteDirect("create table TSOBRA (X integer)");
    const QStringList differences = schemaDifferences(*connection, DatabaseKind::Config);
    EXPECT_EQ(differences.join("\n").toStdString(),
              (QStringList{
                   "Conjunto de caracteres diferente em TCONFIGURACAO.BACKUP_AUTOMATICO: "
                   "esperado WIN1252",
                   "Coluna ausente: TCONFIGURACAO.INTERVALO_BACKUP",
                   "Coluna a mais: TCONFIGURACAO.EXTRA",
                   "Tipo diferente em TIDIOMA.IDIOMA: esperado VARCHAR(20), encontrado VARCHAR(30)",
                   "Tabela a mais: TSOBRA",
               })
                  .join("\n")
                  .toStdString());

    // With the table gone only its absence is checked, by contains, since the earlier differences
    // are still reported.
    connection->ExecuteDirect("drop table TIDIOMA");
    EXPECT_TRUE(
        schemaDifferences(*connection, DatabaseKind::Config).contains("Tabela ausente: TIDIOMA"));
}

// A database made by an earlier build lacks indexes and the lists' change
// log: the check names each as it names a missing column, and opening the
// database makes them, once.
TEST_F(SchemaCheckTest, MissingIndexesAreReportedAndMadeOnceWhenTheDatabaseOpens) {
    auto connection = createEmpty("I.GDB");
    createSchema(*connection, DatabaseKind::Main);
    connection->ExecuteDirect("drop index IXC_CONTREC_ATRASO");
    connection->ExecuteDirect("drop index IXU_PRODUTOS_DESCRICAO");
    for (const char* table : {"TCONTREC", "TCONTPAG", "TCLIENTE", "TFORNECEDOR"})
        connection->ExecuteDirect(QStringLiteral("drop trigger TG_%1_LOG").arg(table));
    connection->ExecuteDirect("drop table TLOG_ALTERACOES");
    const QStringList expected{
        "Índice ausente: IXU_PRODUTOS_DESCRICAO em TPRODUTO",
        "Índice ausente: IXC_CONTREC_ATRASO em TCONTREC",
        "Tabela ausente: TLOG_ALTERACOES",
        "Índice ausente: IX_LOG_ALTERACOES_TRANSACAO em TLOG_ALTERACOES",
        "Índice ausente: IX_LOG_ALTERACOES_MOMENTO em TLOG_ALTERACOES",
        "Gatilho ausente: TG_TCONTREC_LOG em TCONTREC",
        "Gatilho ausente: TG_TCONTPAG_LOG em TCONTPAG",
        "Gatilho ausente: TG_TCLIENTE_LOG em TCLIENTE",
        "Gatilho ausente: TG_TFORNECEDOR_LOG em TFORNECEDOR",
    };
    // Nine lines: the two dropped indexes, the dropped log table together with its two indexes,
    // and the four logging triggers; the size check shows nothing else is reported.
    QStringList differences = schemaDifferences(*connection, DatabaseKind::Main);
    for (const QString& line : expected)
        EXPECT_TRUE(differences.contains(line)) << differences.join("\n").toStdString();
    EXPECT_EQ(differences.size(), expected.size()) << differences.join("\n").toStdString();

    // completeDatabase returns one line per object it made, so its count equals the difference
    // count; afterwards the check is empty and a second call makes nothing.
    const QStringList made = completeDatabase(*connection, DatabaseKind::Main);
    EXPECT_EQ(made.size(), expected.size()) << made.join("\n").toStdString();
    EXPECT_EQ(schemaDifferences(*connection, DatabaseKind::Main).join("\n").toStdString(), "");
    EXPECT_TRUE(completeDatabase(*connection, DatabaseKind::Main).isEmpty());
}

// The label job's work table is a global temporary table whose rows each
// connection sees alone until it ends; the check names a table made the other
// way, and a plain table made temporary.
TEST_F(SchemaCheckTest, TheLabelJobTableIsPrivateToEachConnection) {
    const TableDef* etiquetas = findTable("TMP_ETIQUETAS");
    ASSERT_NE(etiquetas, nullptr);
    EXPECT_EQ(etiquetas->lifetime, TableLifetime::PerConnection);
    EXPECT_TRUE(createTableStatement(*etiquetas).startsWith("CREATE GLOBAL TEMPORARY TABLE"));
    EXPECT_TRUE(createTableStatement(*etiquetas).endsWith("ON COMMIT PRESERVE ROWS"));

    const QString path = dir_.filePath("T.GDB");
    // The connection createEmpty returns is dropped at once; the two below open the file
    // themselves.
    createEmpty("T.GDB");
    {
        auto connection = testdb::openConnection(path, "temporary-a");
        createSchema(*connection, DatabaseKind::Main);
        connection->ExecuteDirect(
            "insert into TMP_ETIQUETAS (CODIGO, CODIGOBARRAS) values (1, '7891234567895')");
        // A second connection to the same file sees none of the first one's rows, while the first
        // still sees its own.
        auto other = testdb::openConnection(path, "temporary-b");
        EXPECT_EQ(Query::scalarInt(*other, "select count(*) from TMP_ETIQUETAS"), 0);
        EXPECT_EQ(Query::scalarInt(*connection, "select count(*) from TMP_ETIQUETAS"), 1);
    }
    // After both connections end, the label table is swapped for a plain one and TADM_IMOB for a
    // global temporary one, and each mismatch must be named.
    auto connection = testdb::openConnection(path, "temporary-c");
    connection->ExecuteDirect("drop table TMP_ETIQUETAS");
    connection->ExecuteDirect(
        "create table TMP_ETIQUETAS (CODIGO integer not null primary key, CODIGOBARRAS "
        "varchar(30), DESCRICAO varchar(150), PRECO_VENDA double precision, REFERENCIA "
        "varchar(50), PRODUTO integer)");
    connection->ExecuteDirect("drop table TADM_IMOB");
    connection->ExecuteDirect(
        "create global temporary table TADM_IMOB (CODIGO integer not null, DESCRICAO "
        "varchar(50), VALOR double precision) on commit preserve rows");
    const QStringList differences = schemaDifferences(*connection, DatabaseKind::Main);
    EXPECT_TRUE(differences.contains(
        "Tabela TMP_ETIQUETAS deveria ser temporária global (ON COMMIT PRESERVE ROWS)"))
        << differences.join("\n").toStdString();
    EXPECT_TRUE(differences.contains("Tabela TADM_IMOB não deveria ser temporária"))
        << differences.join("\n").toStdString();
}

TEST_F(SchemaCheckTest, AccentedColumnAndUniqueDay) {
    auto connection = createEmpty("A.GDB");
    createSchema(*connection, DatabaseKind::Main);
    Query insert(*connection);
    // The accented column name is quoted, and text written through a parameter must read back
    // unchanged.
    insert.setSQL(QStringLiteral("insert into TTRANSPORTADORA (CODIGO, \"PAÍS\") values (1, :p)"));
    insert.ParamByName("p").setAsString(QStringLiteral("BRASÍLIA É AQUI"));
    insert.ExecSQL();
    Query read(*connection);
    read.setSQL(QStringLiteral("select \"PAÍS\" from TTRANSPORTADORA"));
    read.Open();
    EXPECT_EQ(read.Fields(0).AsString(), QStringLiteral("BRASÍLIA É AQUI"));

    connection->ExecuteDirect("insert into TCAIXA_DIARIO (CODIGO, DATA) values (1, '2024-03-01')");
    // DATA is a unique column in TCAIXA_DIARIO, so a second row for the same day is rejected.
    EXPECT_ANY_THROW(connection->ExecuteDirect(
        "insert into TCAIXA_DIARIO (CODIGO, DATA) values (2, '2024-03-01')"));
    // A TCONTAS row that leaves out its required CODIGO key must fail too.
    EXPECT_ANY_THROW(connection->ExecuteDirect("insert into TCONTAS (NOME) values ('X')"));
}

TEST(InstallData, AFailedCreationLeavesNoHalfMadeFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("CONFIG.GDB");
    // The configuration row cannot hold a path of more than 500 characters.
    EXPECT_ANY_THROW(install::createConfigDatabase(path, testdb::kUser, testdb::kPassword,
                                                   QString(501, QLatin1Char('x'))));
    // A creation that throws must not leave the file it began, so nothing half-made remains at the
    // path.
    EXPECT_FALSE(QFile::exists(path));

    install::createConfigDatabase(path, testdb::kUser, testdb::kPassword, "/dados/MERIVOX.GDB");
    EXPECT_TRUE(QFile::exists(path));
    // An existing file is never replaced.
    EXPECT_ANY_THROW(install::createConfigDatabase(path, testdb::kUser, testdb::kPassword, ""));
    auto connection = testdb::openConnection(path, "install-check");
    // The created configuration database matches the list and holds exactly one configuration row.
    EXPECT_EQ(schema::schemaDifferences(*connection, schema::DatabaseKind::Config)
                  .join("\n")
                  .toStdString(),
              "");
    EXPECT_EQ(Query::scalarInt(*connection, "select count(*) from TCONFIGURACAO"), 1);
}
