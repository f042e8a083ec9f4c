// The data module: connection set-up and first run, the chains over a new
// database, the installation rows, master-detail links, lookups and the
// client-side ordering.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/InstallData.h"
#include "core/Schema.h"
#include "core/SchemaCheck.h"
#include "core/UDM.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/sys/Passwords.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TempInstall.h"

namespace {

// A data module over a fresh copy of the template databases.
class DMTest : public ::testing::Test {
  protected:
    // The data module lives in module_ and dm refers into it; dm is initialised from module_, so
    // module_ must stay declared first.
    testdb::TestDataModule module_;
    TDM& dm = module_.dm();
};

// Reads every row of the query, joins its fields with '|' and returns the rows in query order; no
// rows gives an empty list.
QStringList columnValues(Connection& connection, const QString& sql) {
    Query query(connection);
    query.setSQL(sql);
    query.Open();
    QStringList values;
    for (; !query.Eof(); query.Next()) {
        QStringList row;
        for (int i = 0; i < query.FieldCount(); ++i) row << query.Fields(i).AsString();
        values << row.join(QLatin1Char('|'));
    }
    return values;
}

}  // namespace

// Starts with an empty configuration file and no databases; creating the data module must make and
// open both database files in the install folder.
TEST(DataModuleCreate, FirstRunCreatesBothDatabasesBesideTheExecutable) {
    TempInstall install;
    install.writeText("ConfiguracoesMERIVOX.txt", "");
    TDM dm;
    dm.DataModuleCreate();
    EXPECT_TRUE(dm.SQLConnection1->Connected());
    EXPECT_TRUE(dm.SQLConnection2->Connected());
    EXPECT_EQ(dm.SQLConnection1->databaseString(), install.filePath("MERIVOX.GDB"));
    EXPECT_EQ(dm.SQLConnection2->databaseString(), install.filePath("CONFIG.GDB"));
    EXPECT_EQ(dm.SQLConnection1->connectionName(), "MERIVOX");
    EXPECT_EQ(dm.SQLConnection2->connectionName(), "CONFIGMERIVOX");
    // The first line of the configuration file, empty here, replaces the folder.
    EXPECT_EQ(DiretorioSistema, "");

    // The installation data of the new databases, with the default login account
    // of the installation settings.
    EXPECT_EQ(Query::scalarInt(*dm.SQLConnection1, "select count(*) from TCONTAS"), 4);
    // A new database holds exactly one user, the default administrator login.
    EXPECT_EQ(columnValues(*dm.SQLConnection1, "select LOGIN from TUSUARIO"), QStringList{"ADMIN"});
    EXPECT_EQ(columnValues(*dm.SQLConnection2, "select LOCAL_BANCO_DADOS from TCONFIGURACAO"),
              QStringList{install.filePath("MERIVOX.GDB")});
}

// Only the first line of the configuration file is used, with surrounding spaces and the trailing
// carriage return removed; the second line is ignored.
TEST(DataModuleCreate, ConfiguredLocalPathIsUsedTrimmed) {
    TempInstall install;
    const QString elsewhere = install.filePath("dados/EMPRESA.GDB");
    QDir().mkpath(install.filePath("dados"));
    // The database is copied there first, because a configured local database that is missing is
    // refused, not created.
    testdb::copyMainDatabase(elsewhere);
    install.writeText("ConfiguracoesMERIVOX.txt", "  " + elsewhere + " \r\nignored");
    TDM dm;
    dm.DataModuleCreate();
    EXPECT_EQ(DiretorioSistema, elsewhere);
    EXPECT_EQ(dm.SQLConnection1->databaseString(), elsewhere);
    EXPECT_TRUE(dm.SQLConnection1->Connected());
    // Using the configured path must not also create the default database beside the executable.
    EXPECT_FALSE(install.exists("MERIVOX.GDB"));
    EXPECT_EQ(dm.SQLConnection2->databaseString(), install.filePath("CONFIG.GDB"));
}

// A database made by an earlier version: no code generators and none of
// the columns added since. Opening it gives it both: each generator past its
// table's highest code, the new columns empty in the rows already there, and
// the check finds nothing.
TEST(DataModuleCreate, ADatabaseOfAnEarlierVersionGetsItsGeneratorsAndColumnsWhenOpened) {
    // Builds an older-looking database: every main table's generator is dropped, the columns added
    // since are removed, and rows with codes 56 and 57 are left behind.
    TempInstall install;
    const QString antigo = install.filePath("MERIVOX.GDB");
    testdb::copyMainDatabase(antigo);
    {
        auto banco = testdb::openConnection(antigo, "versao-anterior");
        for (const schema::TableDef* table : schema::tablesOf(schema::DatabaseKind::Main))
            if (schema::hasCodeGenerator(*table))
                banco->ExecuteDirect("drop sequence GEN_" + table->name);
        for (const char* column : {"CONCLUIDA", "CONEXAO_LANCAMENTO"}) {
            banco->ExecuteDirect(QStringLiteral("alter table TVENDAS drop %1").arg(column));
            banco->ExecuteDirect(QStringLiteral("alter table TCOMPRAS drop %1").arg(column));
        }
        banco->ExecuteDirect("alter table TORDEM_PRODUCAO drop MATERIAS_BAIXADAS");
        banco->ExecuteDirect("insert into TVENDAS (CODIGO, NR_NOTA) values (56, '00056')");
        banco->ExecuteDirect("insert into TVENDAS (CODIGO, NR_NOTA) values (57, '00057')");
        banco->ExecuteDirect("insert into TORDEM_PRODUCAO (CODIGO) values (3)");
        // Checked before opening, to show that the schema check does see the missing generator and
        // column.
        const QStringList antes = schema::schemaDifferences(*banco, schema::DatabaseKind::Main);
        EXPECT_TRUE(antes.contains("Gerador ausente: GEN_TVENDAS"));
        EXPECT_TRUE(antes.contains("Coluna ausente: TVENDAS.CONCLUIDA"));
    }
    install.writeText("ConfiguracoesMERIVOX.txt", antigo);
    TDM dm;
    dm.DataModuleCreate();
    Connection& banco = *dm.SQLConnection1;
    // The differences are joined into one string, so a failure prints them all.
    EXPECT_EQ(schema::schemaDifferences(banco, schema::DatabaseKind::Main).join("\n").toStdString(),
              "");
    // gen_id with step 1 returns the new value: 57, the highest sale code, plus 1 gives 58; the
    // four installation accounts give 4 + 1 = 5.
    EXPECT_EQ(Query::scalarInt(banco, "select gen_id(GEN_TVENDAS, 1) from RDB$DATABASE"), 58);
    EXPECT_EQ(Query::scalarInt(banco, "select gen_id(GEN_TCONTAS, 1) from RDB$DATABASE"), 5);
    // Added columns are null in rows that existed before, so coalesce shows 'vazio' for both
    // sales.
    EXPECT_EQ(columnValues(banco, "select coalesce(CONCLUIDA, 'vazio') from TVENDAS"),
              QStringList({"vazio", "vazio"}));
    EXPECT_EQ(
        columnValues(banco, "select coalesce(MATERIAS_BAIXADAS, 'vazio') from TORDEM_PRODUCAO"),
        QStringList{"vazio"});
    // The chains carry the new columns.
    dm.TBVENDA->Open();
    EXPECT_TRUE(dm.TBVENDA->Locate("CODIGO", 56));
}

// A moved folder or an unmounted disk: the line names a local database that
// is not there. No new empty database is made in its place, and the message
// names the path.
TEST(DataModuleCreate, AConfiguredLocalDatabaseThatIsMissingIsNotCreated) {
    // The configuration names a local database in a folder that does not exist.
    TempInstall install;
    const QString sumido = install.filePath("disco-externo/MERIVOX.GDB");
    install.writeText("ConfiguracoesMERIVOX.txt", sumido);
    TDM dm;
    // Opening must throw DatabaseError; returning normally fails the test.
    try {
        dm.DataModuleCreate();
        FAIL() << "a missing database was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(
            error.message().startsWith("O banco de dados \"" + sumido + "\" não foi encontrado."))
            << error.message().toStdString();
    }
    EXPECT_FALSE(dm.SQLConnection1->Connected());
    EXPECT_FALSE(QFileInfo::exists(sumido));
    // Nothing may appear at the missing path or at the building path install::buildingPath derives
    // from it.
    EXPECT_FALSE(QFileInfo::exists(install::buildingPath(sumido)));
    EXPECT_FALSE(install.exists("MERIVOX.GDB"));
}

// The settings file carries a password; the connection error must not repeat it, and no local
// database may be made as a fallback.
TEST(DataModuleCreate, UnreachableServerFailsWithoutCreatingAnythingOrShowingThePassword) {
    TempInstall install;
    install.writeText("Vertexa.ini", "[db]\nuser=SYSDBA\npassword=segredo-XYZ-123\n");
    // Port 1 of the loopback: refused at once.
    install.writeText("ConfiguracoesMERIVOX.txt", "127.0.0.1/1:/nenhum/MERIVOX.GDB");
    TDM dm;
    try {
        dm.DataModuleCreate();
        FAIL() << "connected to an unreachable server";
    } catch (const DatabaseError& error) {
        EXPECT_FALSE(error.message().contains("segredo-XYZ-123"));
    }
    EXPECT_FALSE(dm.SQLConnection1->Connected());
    // Neither the configuration database nor the main database is created locally when the server
    // fails.
    EXPECT_FALSE(install.exists("CONFIG.GDB"));
    EXPECT_FALSE(install.exists("MERIVOX.GDB"));
}

TEST(DataModuleCreate, MissingConfigurationFileMeansTheDefaultDatabase) {
    TempInstall install;
    // Sets the folder first: with no configuration file it stays as it is, unlike the empty first
    // line that cleared it in the first test.
    DiretorioSistema = install.dir();
    TDM dm;
    dm.DataModuleCreate();
    EXPECT_EQ(dm.SQLConnection1->databaseString(), install.filePath("MERIVOX.GDB"));
    EXPECT_EQ(DiretorioSistema, install.dir());
}

// For each schema table: its dataset exists under the expected name, its data source points at it,
// and on opening it has one field for each field definition.
TEST_F(DMTest, EveryChainOpensWithItsPersistentFields) {
    for (const schema::TableDef& table : schema::allTables()) {
        SCOPED_TRACE(table.name.toStdString());
        ClientDataset* tb = dm.dataset(table.chain);
        ASSERT_NE(tb, nullptr);
        EXPECT_EQ(tb->objectName(), table.datasetName());
        ASSERT_NE(dm.dataSource(table.chain), nullptr);
        EXPECT_EQ(dm.dataSource(table.chain)->DataSet(), tb);
        tb->Open();
        EXPECT_EQ(tb->FieldCount(), static_cast<int>(schema::fieldDefs(table).size()));
        // DESC_CLIENTE must be a field exactly when the table defines that column and marks it as
        // shown in the client.
        EXPECT_EQ(tb->FindField("DESC_CLIENTE") != nullptr,
                  table.findColumn("DESC_CLIENTE") != nullptr &&
                      table.findColumn("DESC_CLIENTE")->inClient());
    }
    // Counts of the rows installation writes: four accounts, three parameters, and one row in each
    // of the single-row tables.
    EXPECT_EQ(dm.TBCONTA->RecordCount(), 4);
    EXPECT_EQ(dm.TBPARAMETROS->RecordCount(), 3);
    EXPECT_EQ(dm.TBUSUARIO->RecordCount(), 1);
    EXPECT_EQ(dm.TBVERSAO->RecordCount(), 1);
    EXPECT_EQ(dm.TBEMPRESA->RecordCount(), 1);
    EXPECT_EQ(dm.TBCONFIG->RecordCount(), 1);
    EXPECT_EQ(dm.TBIDIOMA->RecordCount(), 1);
    EXPECT_TRUE(dm.TBPRODUTOS->IsEmpty());
    // Some database columns are deliberately not dataset fields, so FindField returns null for
    // them.
    EXPECT_EQ(dm.TBPRODUTOS->FindField("FOTO"), nullptr);
    EXPECT_EQ(dm.TBEMPRESA->FindField("INSCRICAO_ESTADUAL"), nullptr);
    EXPECT_EQ(dm.TBFORNECEDOR->FieldByName("DESCRICAO").Size(), 50);
    EXPECT_TRUE(dm.TBPRODUTOS->FieldByName("PRECO_VENDA").Currency());
    EXPECT_EQ(dm.TBCLIENTE->FieldByName("DATANASC").EditMask(), schema::kDateMask);
}

TEST_F(DMTest, InstallationRows) {
    Connection& main = *dm.SQLConnection1;
    // Rows are compared as '|'-joined strings, for example "1|VENDA|RECEITA".
    EXPECT_EQ(columnValues(main, "select CODIGO, NOME, NATUREZA from TCONTAS order by CODIGO"),
              (QStringList{"1|VENDA|RECEITA", "2|CONTA A RECEBER|RECEITA", "3|COMPRA|DESPESA",
                           "4|CONTA A PAGAR|DESPESA"}));
    EXPECT_EQ(columnValues(main, "select CODIGO, DESCRICAO from TPARAMETROS order by CODIGO"),
              (QStringList{"1|1", "2|0", "3|0"}));
    EXPECT_EQ(columnValues(main, "select VERSAO from TVERSAO"),
              QStringList{install::kInitialVersion});
    EXPECT_EQ(columnValues(main, "select CODIGO from TEMPRESA"), QStringList{"1"});
    EXPECT_EQ(
        columnValues(*dm.SQLConnection2, "select CODIGO, BACKUP_AUTOMATICO from TCONFIGURACAO"),
        QStringList{"1|NAO"});
    EXPECT_EQ(columnValues(*dm.SQLConnection2, "select IDIOMA from TIDIOMA"),
              QStringList{QStringLiteral("Português")});

    dm.TBUSUARIO->Open();
    ASSERT_TRUE(dm.TBUSUARIO->Locate("LOGIN", testdb::kDefaultLogin));
    EXPECT_EQ(dm.TBUSUARIO->FieldByName("TIPO").AsString(), "ADMINISTRADOR");
    const QString stored = dm.TBUSUARIO->FieldByName("SENHA").AsString();
    EXPECT_TRUE(isPasswordHash(stored));
    // The stored value is a hash, and it verifies against the lowercased default password but not
    // against another one.
    EXPECT_TRUE(verifyPassword(stored, testdb::kDefaultPassword.toLower()));
    EXPECT_FALSE(verifyPassword(stored, "OUTRA"));
    // Every user field other than login, password and type is a right, and each of the default
    // user's 16 rights is "SIM".
    int rights = 0;
    for (int i = 0; i < dm.TBUSUARIO->FieldCount(); ++i) {
        const Field& field = dm.TBUSUARIO->Fields(i);
        if (field.FieldName() == "LOGIN" || field.FieldName() == "SENHA" ||
            field.FieldName() == "TIPO")
            continue;
        EXPECT_EQ(field.AsString(), "SIM") << field.FieldName().toStdString();
        ++rights;
    }
    EXPECT_EQ(rights, 16);
}

// The code queries return the table's maximum code: 7 after the insert, null rather than 0 on an
// empty table. The month query is only checked for its SQL text.
TEST_F(DMTest, CodeQueriesReadTheCashBookMaximum) {
    dm.SQLConnection1->ExecuteDirect("insert into TMOV_CAIXA (CODIGO) values (7)");
    dm.QCodMovCaixa->Open();
    EXPECT_EQ(dm.QCodMovCaixa->FieldByName("MAX").AsInteger(), 7);
    dm.QCodCaixaDiario->Open();
    EXPECT_TRUE(dm.QCodCaixaDiario->FieldByName("MAX").IsNull());
    EXPECT_EQ(dm.QCodCaixaMes->text(), "select max(codigo) from TCAIXA_MES");
}

TEST_F(DMTest, ItemsFollowTheirHeader) {
    Connection& main = *dm.SQLConnection1;
    main.ExecuteDirect("insert into TORCAMENTO (CODIGO) values (1)");
    main.ExecuteDirect("insert into TORCAMENTO (CODIGO) values (2)");
    main.ExecuteDirect("insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO) values (10, 2)");
    main.ExecuteDirect("insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO) values (11, 1)");
    main.ExecuteDirect("insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO) values (12, 2)");
    main.ExecuteDirect("insert into TPEDIDO_COMPRA (CODIGO) values (5)");
    main.ExecuteDirect("insert into TITEN_PEDIDO_COMPRA (CODIGO, PEDIDO) values (1, 5)");
    main.ExecuteDirect("insert into TITEN_PEDIDO_COMPRA (CODIGO, PEDIDO) values (2, 6)");
    dm.TBORCAMENTO->Open();
    dm.TBITEN_ORC->Open();
    // Moving the header filters its items: header 2 has items 10 and 12, and header 1 only item
    // 11.
    ASSERT_TRUE(dm.TBORCAMENTO->Locate("CODIGO", 2));
    EXPECT_EQ(dm.TBITEN_ORC->RecordCount(), 2);
    ASSERT_TRUE(dm.TBORCAMENTO->Locate("CODIGO", 1));
    EXPECT_EQ(dm.TBITEN_ORC->RecordCount(), 1);
    EXPECT_EQ(dm.TBITEN_ORC->FieldByName("CODIGO").AsInteger(), 11);
    dm.TBPEDIDOCOMPRA->Open();
    dm.TBITEN_PED_COMPRA->Open();
    // The item pointing to order 6, which has no header, is never shown, so only order 5's item
    // appears.
    EXPECT_EQ(dm.TBITEN_PED_COMPRA->RecordCount(), 1);
    EXPECT_EQ(dm.TBITEN_PED_COMPRA->FieldByName("PEDIDO").AsInteger(), 5);
}

TEST_F(DMTest, LookupFieldsShowTheOtherChainsValue) {
    Connection& main = *dm.SQLConnection1;
    main.ExecuteDirect("insert into TBANCO (CODIGO, NOME) values (3, 'BANCO DO BRASIL')");
    main.ExecuteDirect("insert into TCONTA_BANCARIA (CODIGO, BANCO) values (1, 3)");
    dm.TBBANCO->Open();
    dm.TBCONTBANC->Open();
    // "bancos" is a lookup: it takes the account's BANCO code, 3, and shows that bank's NOME from
    // the bank chain.
    Field& bancos = dm.TBCONTBANC->FieldByName("bancos");
    EXPECT_TRUE(bancos.IsLookup());
    EXPECT_EQ(bancos.AsString(), "BANCO DO BRASIL");
}

TEST_F(DMTest, OrdenarDataSetSelectsOrCreatesIndexes) {
    ClientDataset& produtos = *dm.TBPRODUTOS;
    dm.SQLConnection1->ExecuteDirect(
        "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA) values (1, 'B', 5)");
    dm.SQLConnection1->ExecuteDirect(
        "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA) values (2, 'A', 9)");
    produtos.Open();
    const size_t before = produtos.IndexDefs().size();

    // Calling twice with the same fields and options reuses the index, so only one is added, named
    // Index<count>; ascending puts 'A' first.
    dm.OrdenarDataSet(produtos, "DESCRICAO", {});
    dm.OrdenarDataSet(produtos, "DESCRICAO", {});
    ASSERT_EQ(produtos.IndexDefs().size(), before + 1);
    const QString first = produtos.IndexName();
    EXPECT_EQ(first, QStringLiteral("Index%1").arg(before + 1));
    produtos.First();
    EXPECT_EQ(produtos.FieldByName("DESCRICAO").AsString(), "A");

    // The same field descending is a different index, so a second one is added and 'B' comes
    // first.
    dm.OrdenarDataSet(produtos, "DESCRICAO", IndexOption::Descending);
    EXPECT_EQ(produtos.IndexDefs().size(), before + 2);
    EXPECT_NE(produtos.IndexName(), first);
    produtos.First();
    EXPECT_EQ(produtos.FieldByName("DESCRICAO").AsString(), "B");

    // The field list is compared as written.
    dm.OrdenarDataSet(produtos, "descricao", {});
    EXPECT_EQ(produtos.IndexDefs().size(), before + 3);

    // Asking again for ascending DESCRICAO selects the first index without adding any.
    dm.OrdenarDataSet(produtos, "DESCRICAO", {});
    EXPECT_EQ(produtos.IndexName(), first);
    EXPECT_EQ(produtos.IndexDefs().size(), before + 3);
}

TEST_F(DMTest, OrdenarDataSetDoesNotReuseATakenName) {
    ClientDataset& clientes = *dm.TBCLIENTE;
    clientes.Open();
    const size_t before = clientes.IndexDefs().size();
    // After this add, the next name by count would be Index<before+2>, which is taken, so
    // OrdenarDataSet must skip to Index<before+3>.
    clientes.AddIndex(QStringLiteral("Index%1").arg(before + 2), "CIDADE");
    dm.OrdenarDataSet(clientes, "NOME", {});
    EXPECT_EQ(clientes.IndexDefs().size(), before + 2);
    EXPECT_EQ(clientes.IndexName(), QStringLiteral("Index%1").arg(before + 3));
}
