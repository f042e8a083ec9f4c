// The table-definition list itself: tables, chains, tricky columns, the
// generated definition statements and the chains' persistent fields.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "core/Schema.h"

using namespace schema;

namespace {

// Tests the table-definition list directly, with no database: which tables each database has, how
// each table's chain key is formed, the key column every table needs, particular column sizes,
// types, masks and client-only flags, and lookup fields that exist only on the client. It also
// checks the text of the generated table and index statements and the field definitions derived
// for client datasets. Three local helpers read the list: namesOf gives a database's sorted table
// names, columnOf finds a column or fails the test, and findField searches derived field
// definitions by name.
QStringList namesOf(DatabaseKind database) {
    QStringList names;
    for (const TableDef* table : tablesOf(database)) names << table->name;
    names.sort();
    return names;
}

// Uses EXPECT rather than ASSERT so it can return a value; a missing table or column fails the
// test and yields a static default column, so later checks fail instead of dereferencing null.
const ColumnDef& columnOf(const QString& table, const QString& column) {
    const TableDef* def = findTable(table);
    EXPECT_NE(def, nullptr) << table.toStdString();
    const ColumnDef* found = def ? def->findColumn(column) : nullptr;
    EXPECT_NE(found, nullptr) << column.toStdString();
    static const ColumnDef none;
    return found ? *found : none;
}

// Linear search by exact name; returns nullptr when absent, which tests use to show a column left
// out of the client.
const FieldDef* findField(const std::vector<FieldDef>& fields, const QString& name) {
    for (const FieldDef& field : fields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

}  // namespace

TEST(SchemaList, HoldsTheTablesOfBothDatabases) {
    QStringList main{"TCLIENTE",
                     "TFORNECEDOR",
                     "TPRODUTO",
                     "TGRUPO",
                     "TSUBGRUPO",
                     "TITEM_MATERIA_DO_PRODUTO",
                     "CENTRO_CUSTO",
                     "TEMPRESA",
                     "TVENDEDOR",
                     "TTRANSPORTADORA",
                     "TBANCO",
                     "TCONTA_BANCARIA",
                     "TCONTAS",
                     "TSETOR",
                     "TUSUARIO",
                     "TVERSAO",
                     "TPARAMETROS",
                     "TCODIGOS_PRIMARIOS",
                     "TMOVIMENTACAO",
                     "TVENDAS",
                     "ITEN_VENDAS",
                     "TORCAMENTO",
                     "TITEN_ORCAMENTO",
                     "TCOMPRAS",
                     "ITEN_COMPRAS",
                     "TPEDIDO_COMPRA",
                     "TITEN_PEDIDO_COMPRA",
                     "TNOTA_PROMISSORIA",
                     "TMATERIA_PRIMA",
                     "TMOV_MATERIA",
                     "TORDEM_PRODUCAO",
                     "TITEM_ORDEM_PRODUCAO",
                     "TITEM_MAT_ORDEM_PRODUCAO",
                     "TFUNCIONARIO_ORDEM_PRODUCAO",
                     "TCOMPRA_MATERIA",
                     "TITEN_COMPRAS_MATERIA_PRIMA",
                     "TMP_ETIQUETAS",
                     "TPARAMETRO_ETIQ03",
                     "TPARAMETRO_ETIQ04",
                     "TCONTREC",
                     "TCONTPAG",
                     "TMOV_CAIXA",
                     "TCAIXA_DIARIO",
                     "TCAIXA_MES",
                     "TMOVIMENTACAO_BANCARIA",
                     "TCHEQUE",
                     "TENCARGO",
                     "TPLANILHA_PESSOAL",
                     "TIMOBILIZADO",
                     "TCUSTOFIXO",
                     "TADM_IMOB"};
    main.sort();
    // Guards the literal list itself, so a typo or dropped name is not mistaken for a difference
    // in the schema list.
    ASSERT_EQ(main.size(), 51);
    EXPECT_EQ(namesOf(DatabaseKind::Main), main);
    EXPECT_EQ(namesOf(DatabaseKind::Config), (QStringList{"TCONFIGURACAO", "TIDIOMA"}));
    // 53 is the 51 main tables plus the two configuration tables.
    EXPECT_EQ(allTables().size(), 53u);
}

TEST(SchemaList, ChainKeysFollowTheTableNameExceptTheListedOnes) {
    // By default a chain key is the table name less its first letter, TCLIENTE giving CLIENTE; the
    // listed tables break that rule, CENTRO_CUSTO for instance being CENTRO rather than
    // ENTRO_CUSTO.
    const QHash<QString, QString> exceptions{
        {"TPRODUTO", "PRODUTOS"},
        {"TCONFIGURACAO", "CONFIG"},
        {"CENTRO_CUSTO", "CENTRO"},
        {"TPEDIDO_COMPRA", "PEDIDOCOMPRA"},
        {"TITEN_PEDIDO_COMPRA", "ITEN_PED_COMPRA"},
        {"TITEN_ORCAMENTO", "ITEN_ORC"},
        {"TVENDAS", "VENDA"},
        {"ITEN_VENDAS", "ITENVENDA"},
        {"TCOMPRAS", "COMPRA"},
        {"ITEN_COMPRAS", "ITENCOMPRA"},
        {"TCONTA_BANCARIA", "CONTBANC"},
        {"TMOVIMENTACAO_BANCARIA", "MOVBANC"},
        {"TCONTAS", "CONTA"},
        {"TCAIXA_DIARIO", "CAIXADIARIO"},
        {"TMP_ETIQUETAS", "TMP_ETI"},
        {"TNOTA_PROMISSORIA", "PROMISSORIA"},
        {"TPARAMETRO_ETIQ03", "PARAM_ETIQ_03"},
        {"TPARAMETRO_ETIQ04", "PARAM_ETIQ_04"},
        {"TMATERIA_PRIMA", "MATERIAPRIMA"},
        {"TITEM_MATERIA_DO_PRODUTO", "ITEM_MAT_PROD"},
        {"TCODIGOS_PRIMARIOS", "CODIGOS"},
        {"TITEM_ORDEM_PRODUCAO", "ITEMOP"},
        {"TITEM_MAT_ORDEM_PRODUCAO", "ITEM_MAT_OP"},
        {"TFUNCIONARIO_ORDEM_PRODUCAO", "FUNC_OP"},
        {"TCOMPRA_MATERIA", "COMPRAMATERIA"},
        {"TITEN_COMPRAS_MATERIA_PRIMA", "ITEMCOMPRAMAT"},
        {"TENCARGO", "ENCARGOS"},
        {"TPLANILHA_PESSOAL", "PESSOAL"},
    };
    QSet<QString> chains;
    for (const TableDef& table : allTables()) {
        const QString expected = exceptions.value(table.name, table.name.mid(1));
        EXPECT_EQ(table.chain, expected) << table.name.toStdString();
        chains.insert(table.chain);
        // findChain must return the very same definition, compared by address, not a copy.
        EXPECT_EQ(findChain(table.chain), &table);
    }
    // 53 distinct chains for 53 tables: no two tables share a chain key.
    EXPECT_EQ(chains.size(), 53);
    // The dataset and data-source names are the chain with a prefix: PRODUTOS gives TBPRODUTOS and
    // DSPRODUTOS.
    EXPECT_EQ(findTable("TPRODUTO")->datasetName(), "TBPRODUTOS");
    EXPECT_EQ(findTable("TPRODUTO")->dataSourceName(), "DSPRODUTOS");
}

TEST(SchemaList, EveryTableHasOneRequiredKey) {
    for (const TableDef& table : allTables()) {
        // Counts the key flags directly; each table must have exactly one.
        int keys = 0;
        for (const ColumnDef& column : table.columns) keys += column.isKey ? 1 : 0;
        EXPECT_EQ(keys, 1) << table.name.toStdString();
        const ColumnDef& key = table.keyColumn();
        EXPECT_TRUE(key.required);
        // Only the user and version tables are keyed by text, on LOGIN and VERSAO; every other
        // table uses an integer CODIGO.
        if (table.name == "TUSUARIO" || table.name == "TVERSAO") {
            EXPECT_EQ(key.type, ColumnType::Text);
            EXPECT_EQ(key.name, table.name == "TUSUARIO" ? "LOGIN" : "VERSAO");
        } else {
            EXPECT_EQ(key.name, "CODIGO") << table.name.toStdString();
            EXPECT_EQ(key.type, ColumnType::Integer);
        }
    }
}

TEST(SchemaList, TrickyColumns) {
    EXPECT_EQ(columnOf("TUSUARIO", "SENHA").size, 128);
    EXPECT_EQ(columnOf("TUSUARIO", "LOGIN").size, 20);
    EXPECT_EQ(findTable("TUSUARIO")->columns.size(), 19u);
    EXPECT_EQ(findTable("TCODIGOS_PRIMARIOS")->columns.size(), 18u);
    EXPECT_EQ(columnOf("TVERSAO", "DATA_AUTALIZACAO").type, ColumnType::Date);
    EXPECT_EQ(columnOf("TVERSAO", "HORA_ATUALIZACAO").type, ColumnType::Time);
    EXPECT_EQ(columnOf("TTRANSPORTADORA", QStringLiteral("PAÍS")).size, 20);
    EXPECT_EQ(columnOf("TFORNECEDOR", "DESCRICAO").size, 100);
    // Stored size and client size differ: DESCRICAO is 100 in the database but 50 in the client
    // dataset.
    EXPECT_EQ(columnOf("TFORNECEDOR", "DESCRICAO").clientTextSize(), 50);
    EXPECT_EQ(columnOf("TFORNECEDOR", "INSCRICAO_ESTADUAL").clientTextSize(), 30);
    EXPECT_EQ(columnOf("CENTRO_CUSTO", "DESCRICAO").clientTextSize(), 50);
    // inClient false means the column gets no client field, as the field-definition test confirms
    // for TEMPRESA; the FOTO column is left out for TPRODUTO yet kept for TCLIENTE.
    EXPECT_FALSE(columnOf("TEMPRESA", "INSCRICAO_ESTADUAL").inClient());
    EXPECT_FALSE(columnOf("TPRODUTO", "FOTO").inClient());
    EXPECT_TRUE(columnOf("TCLIENTE", "FOTO").inClient());
    EXPECT_FALSE(columnOf("TITEN_COMPRAS_MATERIA_PRIMA", "COMPRA").inClient());
    // HORARIO here is text with an hour-minute mask, not a time column, unlike
    // TMOVIMENTACAO.HORARIO which takes the time mask.
    EXPECT_EQ(columnOf("TMOVIMENTACAO_BANCARIA", "HORARIO").type, ColumnType::Text);
    EXPECT_EQ(columnOf("TMOVIMENTACAO_BANCARIA", "HORARIO").editMask, kHourMinuteMask);
    EXPECT_EQ(columnOf("TORCAMENTO", "HORA").size, 5);
    EXPECT_EQ(columnOf("TMOV_MATERIA", "TIPO").size, 125);
    EXPECT_EQ(columnOf("TCONFIGURACAO", "LOCAL_BANCO_DADOS").size, 500);
    EXPECT_EQ(columnOf("TVENDAS", "DESCONTO_PORC").displayFormat, "#0.00");
    EXPECT_TRUE(columnOf("TVENDAS", "VALOR_TOTAL").currency);
    EXPECT_FALSE(columnOf("TVENDAS", "DESC_CLIENTE").inClient());
    EXPECT_TRUE(columnOf("ITEN_VENDAS", "DESC_PORC").currency);
    EXPECT_FALSE(columnOf("ITEN_COMPRAS", "DESC_PORC").currency);
    EXPECT_EQ(columnOf("TCLIENTE", "CPF").editMask, kCpfMask);
    EXPECT_TRUE(columnOf("TCLIENTE", "TELEFONE1").editMask.isEmpty());
    EXPECT_EQ(columnOf("TFORNECEDOR", "FAX").editMask, kPhoneMask);
    EXPECT_EQ(columnOf("TMOVIMENTACAO", "HORARIO").editMask, kTimeMask);
    EXPECT_EQ(columnOf("TCONTREC", "DATA_VENCIMENTO").editMask, kDateMask);
    EXPECT_TRUE(columnOf("TCONTPAG", "DATA_COMPRA").editMask.isEmpty());
    // TCAIXA_DIARIO's unique column list holds DATA alone, which the schema check test shows
    // rejects a second row for one day.
    EXPECT_EQ(findTable("TCAIXA_DIARIO")->uniqueColumns, QStringList{"DATA"});
    EXPECT_EQ(findTable("TPARAMETRO_ETIQ03")->columns.size(), 10u);
    EXPECT_EQ(findTable("TPARAMETRO_ETIQ04")->columns.size(), 11u);
}

// Lookup fields are computed on the client from another chain: each case names the field's client
// size, the chain it reads, the local key field, and the result column it shows.
TEST(SchemaList, LookupFieldsAreClientOnly) {
    struct Case {
        const char* table;
        const char* field;
        int size;
        const char* chain;
        const char* keyField;
        const char* result;
    };
    const Case cases[] = {
        {"TCONTA_BANCARIA", "bancos", 50, "BANCO", "BANCO", "NOME"},
        {"ITEN_VENDAS", "produtos", 20, "PRODUTOS", "PRODUTO", "DESCRICAO"},
        {"TORCAMENTO", "cliente_nome", 20, "CLIENTE", "CLIENTE", "NOME"},
        {"TORCAMENTO", "vendedor_nome", 20, "VENDEDOR", "VENDEDOR", "NOME"},
        {"TITEN_ORCAMENTO", "produtos", 50, "PRODUTOS", "PRODUTO", "DESCRICAO"},
        {"TCOMPRAS", "fornecedores", 20, "FORNECEDOR", "FORNECEDOR", "DESCRICAO"},
        {"TITEN_PEDIDO_COMPRA", "nome_produto", 50, "PRODUTOS", "PRODUTO", "DESCRICAO"},
        {"TMOVIMENTACAO_BANCARIA", "contas_bancarias", 50, "CONTBANC", "CONTA_BANCARIA",
         "NUMERO_CONTA"},
        {"TMOVIMENTACAO_BANCARIA", "cheques", 20, "CHEQUE", "CHEQUE", "NUMERO_CHEQUE"},
        {"TPLANILHA_PESSOAL", "pessoal", 125, "VENDEDOR", "VENDEDOR", "NOME"},
    };
    int lookups = 0;
    for (const TableDef& table : allTables()) {
        for (const ColumnDef& column : table.columns) lookups += column.isLookup ? 1 : 0;
    }
    // The number of lookup columns in the whole list must equal the case count, so the table below
    // covers every lookup.
    EXPECT_EQ(lookups, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        const ColumnDef column = columnOf(c.table, c.field);
        EXPECT_TRUE(column.isLookup);
        // A lookup is never stored: it is not in the database and does not appear in the table's
        // create statement.
        EXPECT_FALSE(column.inDatabase());
        EXPECT_NE(findChain(column.lookup.chain), nullptr);
        const auto fields = fieldDefs(*findTable(c.table));
        const FieldDef* field = findField(fields, c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->lookup);
        EXPECT_EQ(field->type, FieldType::String);
        EXPECT_EQ(field->size, c.size);
        EXPECT_EQ(field->keyFields, c.keyField);
        // The lookup always matches on the other chain's CODIGO key, and the result column named
        // must exist in that chain.
        EXPECT_EQ(field->lookupKeyFields, "CODIGO");
        EXPECT_EQ(field->lookupResultField, c.result);
        EXPECT_EQ(findChain(c.chain)->findColumn(c.result)->name, c.result);
        EXPECT_FALSE(createTableStatement(*findTable(c.table)).contains(c.field));
    }
}

TEST(SchemaList, FieldDefsCarryClientSizesAndDisplay) {
    // Field definitions use client sizes: DESCRICAO comes out at 50, not its stored 100, and the
    // first field is the integer key CODIGO.
    const auto fornecedor = fieldDefs(*findTable("TFORNECEDOR"));
    EXPECT_EQ(findField(fornecedor, "DESCRICAO")->size, 50);
    EXPECT_EQ(findField(fornecedor, "CNPJ")->size, 20);
    EXPECT_EQ(findField(fornecedor, "TELEFONE1")->editMask, kPhoneMask);
    const FieldDef& key = fornecedor.front();
    EXPECT_EQ(key.name, "CODIGO");
    EXPECT_TRUE(key.key);
    EXPECT_TRUE(key.required);
    EXPECT_EQ(key.type, FieldType::Integer);

    // Columns not in the client are dropped, so TEMPRESA has no INSCRICAO_ESTADUAL field and 13
    // fields in all.
    const auto empresa = fieldDefs(*findTable("TEMPRESA"));
    EXPECT_EQ(findField(empresa, "INSCRICAO_ESTADUAL"), nullptr);
    EXPECT_EQ(findField(empresa, "LOGO")->type, FieldType::Blob);
    EXPECT_EQ(empresa.size(), 13u);

    const auto produtos = fieldDefs(*findTable("TPRODUTO"));
    EXPECT_EQ(findField(produtos, "FOTO"), nullptr);
    EXPECT_TRUE(findField(produtos, "PRECO_VENDA")->currency);
    EXPECT_EQ(findField(produtos, "ESTOQUEATUAL")->type, FieldType::Float);
    EXPECT_FALSE(findField(produtos, "ESTOQUEATUAL")->currency);

    const auto versao = fieldDefs(*findTable("TVERSAO"));
    // The first field is the text key, and the field at index 2 is a time field.
    EXPECT_EQ(versao[0].type, FieldType::String);
    EXPECT_TRUE(versao[0].key);
    EXPECT_EQ(versao[2].type, FieldType::Time);
}

TEST(SchemaList, DefinitionStatements) {
    // The accented column is written quoted, and the key carries NOT NULL and a PK_ constraint
    // named after the table.
    const QString transportadora = createTableStatement(*findTable("TTRANSPORTADORA"));
    EXPECT_TRUE(transportadora.contains(QStringLiteral("\"PAÍS\" VARCHAR(20)")));
    EXPECT_TRUE(transportadora.contains("CODIGO INTEGER NOT NULL"));
    EXPECT_TRUE(transportadora.contains("CONSTRAINT PK_TTRANSPORTADORA PRIMARY KEY (CODIGO)"));

    EXPECT_TRUE(createTableStatement(*findTable("TUSUARIO")).contains("SENHA VARCHAR(128)"));
    EXPECT_TRUE(createTableStatement(*findTable("TUSUARIO")).contains("PRIMARY KEY (LOGIN)"));
    EXPECT_TRUE(createTableStatement(*findTable("TCAIXA_DIARIO")).contains("UNIQUE (DATA)"));
    const QString cliente = createTableStatement(*findTable("TCLIENTE"));
    EXPECT_TRUE(cliente.contains("RENDA DOUBLE PRECISION"));
    EXPECT_TRUE(cliente.contains("DATANASC DATE"));
    EXPECT_TRUE(cliente.contains("FOTO BLOB SUB_TYPE 0"));
    // NOME ends with a comma and no NOT NULL, so optional columns are left nullable.
    EXPECT_TRUE(cliente.contains("NOME VARCHAR(50),"));
    EXPECT_FALSE(cliente.contains("NOME VARCHAR(50) NOT NULL"));

    // The first index statement for a table is its descending key index, named DK_ plus the table
    // name; other indexes, including multi-column ones, follow.
    const QStringList indexes = indexStatements(*findTable("TPRODUTO"));
    EXPECT_EQ(indexes.first(), "CREATE DESCENDING INDEX DK_TPRODUTO ON TPRODUTO (CODIGO)");
    EXPECT_TRUE(indexes.contains("CREATE INDEX IX_PRODUTOS_GRUPO ON TPRODUTO (GRUPO)"));
    EXPECT_TRUE(
        indexStatements(*findTable("TMOVIMENTACAO"))
            .contains("CREATE INDEX IX_MOVIMENTACAO_TIPO_DATA ON TMOVIMENTACAO (TIPO, DATA)"));

    // sqlName leaves a plain upper-case name bare and double-quotes a lower-case or accented one.
    EXPECT_EQ(sqlName("NOME"), "NOME");
    EXPECT_EQ(sqlName("bancos"), "\"bancos\"");
    EXPECT_EQ(sqlName(QStringLiteral("PAÍS")), QStringLiteral("\"PAÍS\""));
}

TEST(SchemaList, ObjectNamesFitTheEngineAndAreUnique) {
    // Captures each name after CONSTRAINT or INDEX in every generated statement.
    static const QRegularExpression objectName(QStringLiteral("(?:CONSTRAINT|INDEX) (\\w+)"));
    for (DatabaseKind database : {DatabaseKind::Main, DatabaseKind::Config}) {
        QSet<QString> names;
        const QStringList statements = createStatements(database);
        for (const QString& statement : statements) {
            auto it = objectName.globalMatch(statement);
            while (it.hasNext()) {
                const QString name = it.next().captured(1);
                // Lengths are counted in UTF-8 bytes against a 31-byte limit, and names must not
                // repeat within one database.
                EXPECT_LE(name.toUtf8().size(), 31) << name.toStdString();
                EXPECT_FALSE(names.contains(name)) << name.toStdString();
                names.insert(name);
            }
        }
        // One descending key index per table, created after every table (a desktop's
        // work table among them, as a global temporary table).
        static const QRegularExpression createTable(
            QStringLiteral("^CREATE (GLOBAL TEMPORARY )?TABLE "));
        const int tables = static_cast<int>(tablesOf(database).size());
        // The count check and the loop over the first table-count statements together pin the
        // order: all tables first, then the indexes.
        EXPECT_EQ(statements.filter("CREATE DESCENDING INDEX").size(), tables);
        for (int i = 0; i < tables; ++i)
            EXPECT_TRUE(createTable.match(statements[i]).hasMatch()) << statements[i].toStdString();
    }
}
