/*
 * Brings a database made earlier up to the table list of `tablesOf(database)`, and reports the
 * code generators it still lacks. The live schema is read from the database's system tables: the
 * user generators, and every user column as "TABLE.COLUMN", from which the existing tables are
 * derived. Optional columns missing from existing tables are added first, then generators missing
 * for existing tables are created. Another desktop may add the same column at the same moment, so
 * a failed addition counts as done when the column is found afterwards.
 */
#include "core/SchemaUpgrade.h"

#include <QSet>

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"

namespace schema {

namespace {

// Names of the user's generators, trimmed in SQL so they compare equal to `codeGeneratorName`; a
// NULL system flag counts as a user object.
QSet<QString> liveGenerators(Connection& connection) {
    Query query(connection);
    query.SQL() << QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS")
                << QStringLiteral("where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    QSet<QString> names;
    for (query.Open(); !query.Eof(); query.Next()) names.insert(query.Fields(0).AsString());
    return names;
}

// "TABLE.COLUMN" of every column of the user's tables.
QSet<QString> liveColumns(Connection& connection) {
    Query query(connection);
    query.SQL() << QStringLiteral(
                       "select trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME)")
                << QStringLiteral("from RDB$RELATION_FIELDS rf")
                << QStringLiteral(
                       "join RDB$RELATIONS r on r.RDB$RELATION_NAME = "
                       "rf.RDB$RELATION_NAME")
                << QStringLiteral("where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0");
    QSet<QString> names;
    for (query.Open(); !query.Eof(); query.Next()) names.insert(query.Fields(0).AsString());
    return names;
}

// Table names taken from the text before the first dot ("TPRODUTO.CODIGO" gives "TPRODUTO"), so a
// table with no columns is not among them.
QSet<QString> liveTables(const QSet<QString>& columns) {
    QSet<QString> tables;
    for (const QString& column : columns) tables.insert(column.section(QLatin1Char('.'), 0, 0));
    return tables;
}

// A column another desktop added first is no error.
void addColumn(Connection& connection, const TableDef& table, const ColumnDef& column) {
    try {
        connection.ExecuteDirect(
            QStringLiteral("alter table %1 add %2 %3")
                .arg(sqlName(table.name), sqlName(column.name), sqlType(column)));
    } catch (const DatabaseError&) {
        // The columns are read again after the failure: if the column now exists, the error is
        // swallowed; otherwise the original DatabaseError is rethrown.
        if (!liveColumns(connection).contains(table.name + QLatin1Char('.') + column.name))
            throw;
    }
}

// A required column cannot be added to rows already stored: the schema
// check reports it.
void addMissingColumns(Connection& connection, DatabaseKind database) {
    // The live columns are read once, before any addition, and the loop checks each defined column
    // against that snapshot.
    const QSet<QString> columns = liveColumns(connection);
    const QSet<QString> tables = liveTables(columns);
    for (const TableDef* table : tablesOf(database)) {
        if (!tables.contains(table->name))
            continue;
        for (const ColumnDef& column : table->columns) {
            if (column.inDatabase() && !column.required &&
                !columns.contains(table->name + QLatin1Char('.') + column.name))
                addColumn(connection, *table, column);
        }
    }
}

// Generators are created only for tables that already exist, so a missing table gets no generator
// here.
void createMissingGenerators(Connection& connection, DatabaseKind database) {
    const QSet<QString> generators = liveGenerators(connection);
    const QSet<QString> tables = liveTables(liveColumns(connection));
    for (const TableDef* table : tablesOf(database)) {
        if (hasCodeGenerator(*table) && tables.contains(table->name) &&
            !generators.contains(codeGeneratorName(table->name)))
            createCodeGenerator(connection, table->name, table->keyColumn().name);
    }
}

}  // namespace

// Each step reads the live schema itself, so the two share no state.
void upgradeDatabase(Connection& connection, DatabaseKind database) {
    addMissingColumns(connection, database);
    createMissingGenerators(connection, database);
}

// Unlike `createMissingGenerators`, this does not check that the table exists, so a missing
// table's generator is listed too; the list is empty when every generator is present.
QStringList generatorDifferences(Connection& connection, DatabaseKind database) {
    const QSet<QString> generators = liveGenerators(connection);
    QStringList differences;
    for (const TableDef* table : tablesOf(database)) {
        if (hasCodeGenerator(*table) && !generators.contains(codeGeneratorName(table->name)))
            differences
                << QStringLiteral("Gerador ausente: %1").arg(codeGeneratorName(table->name));
    }
    return differences;
}

}  // namespace schema
