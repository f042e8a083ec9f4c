/*
 * Turns the table definitions into what the rest of the program needs from them. Columns are built
 * by free functions such as integer, text and lookup. ColumnDef modifiers then refine them, each
 * returning a changed copy, so a definition reads as a chain such as text("NOME",
 * 60).key().withIndex(). allTables joins the three groups once and the finders search that list.
 * Each TableDef yields client FieldDefs, a CREATE TABLE statement, index specifications and a code
 * sequence, and createStatements puts these in order for a whole database.
 */
#include "core/Schema.h"

#include <QRegularExpression>
#include <stdexcept>

#include "core/ChangeLog.h"
#include "platform/data/RecordCodes.h"

namespace schema {

// A key is also required, so createTableStatement writes NOT NULL on it as well as the primary key
// constraint.
ColumnDef ColumnDef::key() const {
    ColumnDef column = *this;
    column.isKey = true;
    column.required = true;
    return column;
}

// A size of 0 keeps the client field as long as the column; a positive size shortens only the
// client field, never the database column.
ColumnDef ColumnDef::client(int size) const {
    ColumnDef column = *this;
    column.clientSize = size;
    return column;
}

ColumnDef ColumnDef::notInClient() const {
    // The column stays in the database; only fieldDefs leaves it out.
    return client(kNotInClient);
}

ColumnDef ColumnDef::money() const {
    ColumnDef column = *this;
    column.currency = true;
    return column;
}

ColumnDef ColumnDef::mask(const QString& editMask) const {
    ColumnDef column = *this;
    column.editMask = editMask;
    return column;
}

ColumnDef ColumnDef::format(const QString& displayFormat) const {
    ColumnDef column = *this;
    column.displayFormat = displayFormat;
    return column;
}

ColumnDef ColumnDef::withIndex() const {
    ColumnDef column = *this;
    column.indexed = true;
    return column;
}

ColumnDef ColumnDef::withUpperCaseIndex() const {
    ColumnDef column = *this;
    column.upperIndexed = true;
    return column;
}

namespace {

// size matters only for Text, because sqlType and fieldDef ignore it for every other type.
ColumnDef column(const QString& name, ColumnType type, int size = 0) {
    ColumnDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    return def;
}

}  // namespace

ColumnDef integer(const QString& name) {
    return column(name, ColumnType::Integer);
}
ColumnDef text(const QString& name, int size) {
    return column(name, ColumnType::Text, size);
}
ColumnDef real(const QString& name) {
    return column(name, ColumnType::Double);
}
ColumnDef date(const QString& name) {
    return column(name, ColumnType::Date);
}
ColumnDef timeOfDay(const QString& name) {
    return column(name, ColumnType::Time);
}
ColumnDef blob(const QString& name) {
    return column(name, ColumnType::Blob);
}

ColumnDef lookup(const QString& name, int size, const QString& chain, const QString& keyField,
                 const QString& resultField, const QString& lookupKeyField) {
    ColumnDef def = column(name, ColumnType::Text, size);
    def.isLookup = true;
    // The brace order follows LookupDef's members, where lookupKeyField comes before resultField,
    // which is the reverse of the parameter order.
    def.lookup = {chain, keyField, lookupKeyField, resultField};
    return def;
}

const ColumnDef& TableDef::keyColumn() const {
    for (const ColumnDef& column : columns) {
        if (column.isKey)
            return column;
    }
    // The first column marked as key wins. A table without one makes this throw, and
    // createTableStatement, indexSpecs and hasCodeGenerator throw with it.
    throw std::logic_error("table without key: " + name.toStdString());
}

const ColumnDef* TableDef::findColumn(const QString& columnName) const {
    for (const ColumnDef& column : columns) {
        // Case is ignored here, so "nome" finds NOME; compareTable in SchemaCheck checks the exact
        // spelling after this search.
        if (column.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

const std::vector<TableDef>& allTables() {
    // The lambda runs once, on the first call, and puts registration, stock and then finance
    // tables in that order. Every pointer handed out by tablesOf and the finders points into this
    // vector and stays valid.
    static const std::vector<TableDef> tables = [] {
        std::vector<TableDef> all = registrationTables();
        for (auto&& group : {stockTables(), financeTables()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return tables;
}

std::vector<const TableDef*> tablesOf(DatabaseKind database) {
    std::vector<const TableDef*> tables;
    for (const TableDef& table : allTables()) {
        if (table.database == database)
            tables.push_back(&table);
    }
    return tables;
}

const TableDef* findTable(const QString& tableName) {
    for (const TableDef& table : allTables()) {
        // Returns the first table whose name matches ignoring case, or null when none does.
        if (table.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

const TableDef* findChain(const QString& chain) {
    for (const TableDef& table : allTables()) {
        if (table.chain.compare(chain, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

QString sqlName(const QString& identifier) {
    // A plain identifier starts with an upper-case ASCII letter and holds only upper-case letters,
    // digits, _ and $. Anything else is quoted with its inner quotes doubled: PAÍS becomes "PAÍS",
    // and a lower-case name keeps its case because a quoted identifier is case-sensitive.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(identifier).hasMatch())
        return identifier;
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// Firebird 3 metadata names hold at most 31 bytes.
constexpr int kMaxNameBytes = 31;

// "IX_" + chain + "_" + column, or a numbered name when that is too long.
QString referenceIndexName(const TableDef& table, const QString& column, int number) {
    QString name = QStringLiteral("IX_%1_%2").arg(table.chain, column);
    // The limit counts bytes, so the UTF-8 length is measured. With chain PRODUTOS, the column
    // CODIGO_FORNECEDOR_PADRAO gives 36 bytes, so as the table's third numbered index it falls
    // back to IX_PRODUTOS_3.
    if (name.toUtf8().size() > kMaxNameBytes)
        name = QStringLiteral("IX_%1_%2").arg(table.chain).arg(number);
    return name;
}

// "IXU_" + chain + "_" + column, or a numbered name when that is too long.
QString upperCaseIndexName(const TableDef& table, const QString& column, int number) {
    QString name = QStringLiteral("IXU_%1_%2").arg(table.chain, column);
    if (name.toUtf8().size() > kMaxNameBytes)
        name = QStringLiteral("IXU_%1_%2").arg(table.chain).arg(number);
    return name;
}

}  // namespace

namespace {

FieldType fieldType(ColumnType type) {
    switch (type) {
        case ColumnType::Integer:
            return FieldType::Integer;
        case ColumnType::Text:
            return FieldType::String;
        case ColumnType::Double:
            return FieldType::Float;
        case ColumnType::Date:
            return FieldType::Date;
        case ColumnType::Time:
            return FieldType::Time;
        case ColumnType::Blob:
            return FieldType::Blob;
    }
    return FieldType::String;
}

FieldDef fieldDef(const ColumnDef& column) {
    FieldDef field;
    field.name = column.name;
    field.type = fieldType(column.type);
    // Non-text columns get size 0. Text columns and lookups take clientTextSize, so text("NOME",
    // 60).client(30) gives a 30-character field over a 60-character column.
    field.size = column.type == ColumnType::Text ? column.clientTextSize() : 0;
    field.required = column.required;
    field.key = column.isKey;
    field.displayLabel = column.displayLabel;
    field.displayFormat = column.displayFormat;
    field.editMask = column.editMask;
    field.currency = column.currency;
    // The lookup's chain is not copied; only the key and result field names travel with the field.
    if (column.isLookup) {
        field.lookup = true;
        field.keyFields = column.lookup.keyField;
        field.lookupKeyFields = column.lookup.lookupKeyField;
        field.lookupResultField = column.lookup.resultField;
    }
    return field;
}

}  // namespace

std::vector<FieldDef> fieldDefs(const TableDef& table) {
    std::vector<FieldDef> fields;
    for (const ColumnDef& column : table.columns) {
        // Columns marked notInClient are skipped. The rest, lookups included, keep their order in
        // table.columns.
        if (column.inClient())
            fields.push_back(fieldDef(column));
    }
    return fields;
}

QString createTableStatement(const TableDef& table) {
    QStringList parts;
    for (const ColumnDef& column : table.columns) {
        if (!column.inDatabase())
            continue;
        QString line = sqlName(column.name) + QLatin1Char(' ') + sqlType(column);
        if (column.required)
            line += QStringLiteral(" NOT NULL");
        parts << line;
    }
    // Constraints follow the columns: PK_ plus the table name for the key, then UQ_ plus the table
    // and column for each unique column.
    parts << QStringLiteral("CONSTRAINT PK_%1 PRIMARY KEY (%2)")
                 .arg(table.name, sqlName(table.keyColumn().name));
    for (const QString& unique : table.uniqueColumns)
        parts << QStringLiteral("CONSTRAINT UQ_%1_%2 UNIQUE (%3)")
                     .arg(table.name, unique, sqlName(unique));
    // A per-connection table becomes a global temporary table that keeps its rows until its
    // connection ends; every other table is a plain one.
    if (table.lifetime == TableLifetime::PerConnection)
        return QStringLiteral("CREATE GLOBAL TEMPORARY TABLE %1 (\n  %2\n) ON COMMIT PRESERVE ROWS")
            .arg(sqlName(table.name), parts.join(QStringLiteral(",\n  ")));
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
        .arg(sqlName(table.name), parts.join(QStringLiteral(",\n  ")));
}

std::vector<IndexSpec> indexSpecs(const TableDef& table) {
    // The descending index on the key makes max(key) instant: a generator
    // is moved past the highest code with it.
    const QString descending = QStringLiteral("DK_%1").arg(table.name);
    // The descending key index is always the first spec of a table.
    std::vector<IndexSpec> specs{
        {descending, QStringLiteral("CREATE DESCENDING INDEX %1 ON %2 (%3)")
                         .arg(descending, sqlName(table.name), sqlName(table.keyColumn().name))}};
    // One counter runs across the single, compound and upper-case indexes and moves for every one
    // of them, not only when a name is too long. The fallback number of an index therefore depends
    // on how many indexes come before it.
    int number = 0;
    const auto add = [&](const QString& name, const QString& definition) {
        specs.push_back({name, QStringLiteral("CREATE INDEX %1 ON %2 %3")
                                   .arg(name, sqlName(table.name), definition)});
    };
    for (const ColumnDef& column : table.columns) {
        if (!column.indexed || !column.inDatabase())
            continue;
        add(referenceIndexName(table, column.name, ++number),
            QStringLiteral("(%1)").arg(sqlName(column.name)));
    }
    for (const QStringList& columns : table.compoundIndexes) {
        QStringList names;
        for (const QString& column : columns) names << sqlName(column);
        // The name joins the columns with underscores, so GRUPO and NOME give
        // IX_<chain>_GRUPO_NOME, shortened by the same rule when it is too long.
        add(referenceIndexName(table, columns.join(QLatin1Char('_')), ++number),
            QStringLiteral("(%1)").arg(names.join(QStringLiteral(", "))));
    }
    // A look-up that ignores case compares UPPER(column), which only an
    // index on that expression serves.
    for (const ColumnDef& column : table.columns) {
        if (!column.upperIndexed || !column.inDatabase())
            continue;
        add(upperCaseIndexName(table, column.name, ++number),
            QStringLiteral("COMPUTED BY (UPPER(%1))").arg(sqlName(column.name)));
    }
    // Computed indexes take their name from their own entry and do not advance the counter.
    for (const ComputedIndex& computed : table.computedIndexes)
        add(QStringLiteral("IXC_%1_%2").arg(table.chain, computed.name),
            QStringLiteral("COMPUTED BY (%1)").arg(computed.expression));
    return specs;
}

QStringList indexStatements(const TableDef& table) {
    QStringList statements;
    for (const IndexSpec& index : indexSpecs(table)) statements << index.statement;
    return statements;
}

bool hasCodeGenerator(const TableDef& table) {
    // A per-connection table, or one keyed by text, gets no sequence.
    return table.lifetime == TableLifetime::Persistent &&
           table.keyColumn().type == ColumnType::Integer;
}

QStringList createStatements(DatabaseKind database) {
    // Tables come first, then all indexes, then sequences, so each index finds its table already
    // created; the change-log objects of the main database come last.
    QStringList statements;
    for (const TableDef* table : tablesOf(database)) statements << createTableStatement(*table);
    for (const TableDef* table : tablesOf(database)) statements << indexStatements(*table);
    for (const TableDef* table : tablesOf(database)) {
        if (hasCodeGenerator(*table))
            statements << QStringLiteral("CREATE SEQUENCE %1")
                              .arg(sqlName(codeGeneratorName(table->name)));
    }
    if (database == DatabaseKind::Main)
        statements << changelog::createStatements();
    return statements;
}

QString sqlType(const ColumnDef& column) {
    switch (column.type) {
        case ColumnType::Integer:
            return QStringLiteral("INTEGER");
        case ColumnType::Text:
            // The database column uses size, never clientSize.
            return QStringLiteral("VARCHAR(%1)").arg(column.size);
        case ColumnType::Double:
            return QStringLiteral("DOUBLE PRECISION");
        case ColumnType::Date:
            return QStringLiteral("DATE");
        case ColumnType::Time:
            return QStringLiteral("TIME");
        case ColumnType::Blob:
            // SUB_TYPE 0 is binary data; SchemaCheck compares blobs without the subtype.
            return QStringLiteral("BLOB SUB_TYPE 0");
    }
    return {};
}

}  // namespace schema
