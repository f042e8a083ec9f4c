/*
 * Creates a database from the schema and compares a live database with it. schemaDifferences reads
 * the engine's system tables once into LiveTable entries. It reports, as readable lines, missing
 * and extra tables and columns and mismatches of type, character set, nullability and table kind,
 * then adds the generator, index and change-log differences. completeDatabase adds only missing
 * indexes and, on the main database, the change-log objects. It logs each failure and goes on, so
 * the failed item is tried again on the next opening.
 */
#include "core/SchemaCheck.h"

#include <QMap>
#include <QSet>
#include <exception>

#include "core/ChangeLog.h"
#include "core/SchemaUpgrade.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

namespace schema {

void createSchema(Connection& connection, DatabaseKind database) {
    // Runs the statements in createStatements' order, so tables exist before their indexes and
    // sequences.
    for (const QString& statement : createStatements(database)) connection.ExecuteDirect(statement);
}

namespace {

// Field type codes of the engine's system tables.
enum EngineType {
    kSmallInt = 7,
    kInteger = 8,
    kFloat = 10,
    kDate = 12,
    kTime = 13,
    kChar = 14,
    kBigInt = 16,
    kDouble = 27,
    kTimestamp = 35,
    kVarchar = 37,
    kBlob = 261,
};

// The RDB$CHARACTER_SET_ID expected on every text column.
constexpr int kWin1252 = 53;

// RDB$RELATION_TYPE of a plain table and of a global temporary table whose
// rows last until the connection ends.
constexpr int kPersistentTable = 0;
// Compared with RDB$RELATION_TYPE by compareLifetime.
constexpr int kConnectionTemporaryTable = 4;

struct LiveColumn {
    int type = 0;
    int subType = 0;
    int length = 0;
    int charset = 0;
    bool notNull = false;
};

struct LiveTable {
    QMap<QString, LiveColumn> columns;
    int relationType = kPersistentTable;
};

// Returns one row per column of each user table, leaving out system relations and views. trim
// removes the padding of the metadata names so they compare equal to the definitions, and coalesce
// turns absent values into 0. NOT_NULL takes the column's own flag before its domain's.
QMap<QString, LiveTable> readLiveTables(Connection& connection) {
    Query query(connection);
    query.SQL() << "select trim(rf.RDB$RELATION_NAME) as TABLE_NAME,"
                << "       trim(rf.RDB$FIELD_NAME) as COLUMN_NAME,"
                << "       f.RDB$FIELD_TYPE as FIELD_TYPE,"
                << "       coalesce(f.RDB$FIELD_SUB_TYPE, 0) as SUB_TYPE,"
                << "       coalesce(f.RDB$CHARACTER_LENGTH, 0) as TEXT_LENGTH,"
                << "       coalesce(f.RDB$CHARACTER_SET_ID, 0) as CHARSET_ID,"
                << "       coalesce(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) as NOT_NULL,"
                << "       coalesce(r.RDB$RELATION_TYPE, 0) as RELATION_TYPE"
                << "  from RDB$RELATION_FIELDS rf"
                << "  join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME"
                << "  join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
                << " where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null";
    query.Open();
    QMap<QString, LiveTable> tables;
    for (; !query.Eof(); query.Next()) {
        LiveColumn column;
        column.type = static_cast<int>(query.FieldByName("FIELD_TYPE").AsInteger());
        column.subType = static_cast<int>(query.FieldByName("SUB_TYPE").AsInteger());
        column.length = static_cast<int>(query.FieldByName("TEXT_LENGTH").AsInteger());
        column.charset = static_cast<int>(query.FieldByName("CHARSET_ID").AsInteger());
        column.notNull = query.FieldByName("NOT_NULL").AsInteger() != 0;
        // Tables and columns are keyed by their exact spelling; each row of a table writes the
        // same relationType again.
        LiveTable& table = tables[query.FieldByName("TABLE_NAME").AsString()];
        table.relationType = static_cast<int>(query.FieldByName("RELATION_TYPE").AsInteger());
        table.columns[query.FieldByName("COLUMN_NAME").AsString()] = column;
    }
    return tables;
}

// The metadata tables name a binary object without its subtype.
QString expectedType(const ColumnDef& column) {
    // Used only to word the report.
    return column.type == ColumnType::Blob ? QStringLiteral("BLOB") : sqlType(column);
}

QString liveType(const LiveColumn& column) {
    switch (column.type) {
        case kSmallInt:
            return QStringLiteral("SMALLINT");
        case kInteger:
            return QStringLiteral("INTEGER");
        case kFloat:
            return QStringLiteral("FLOAT");
        case kDate:
            return QStringLiteral("DATE");
        case kTime:
            return QStringLiteral("TIME");
        case kChar:
            return QStringLiteral("CHAR(%1)").arg(column.length);
        case kBigInt:
            return QStringLiteral("BIGINT");
        case kDouble:
            return QStringLiteral("DOUBLE PRECISION");
        case kTimestamp:
            return QStringLiteral("TIMESTAMP");
        case kVarchar:
            return QStringLiteral("VARCHAR(%1)").arg(column.length);
        case kBlob:
            return QStringLiteral("BLOB");
    }
    // A code not named above is reported as "tipo" followed by its number.
    return QStringLiteral("tipo %1").arg(column.type);
}

bool sameType(const ColumnDef& expected, const LiveColumn& live) {
    switch (expected.type) {
        case ColumnType::Integer:
            // An integer with a subtype, as the engine stores an exact NUMERIC or DECIMAL, does
            // not count as INTEGER.
            return live.type == kInteger && live.subType == 0;
        case ColumnType::Text:
            // CHAR is accepted as well as VARCHAR, but the length in characters must equal size,
            // so a live VARCHAR(40) under text(..., 60) is a type difference.
            return (live.type == kVarchar || live.type == kChar) && live.length == expected.size;
        case ColumnType::Double:
            return live.type == kDouble;
        case ColumnType::Date:
            return live.type == kDate;
        case ColumnType::Time:
            return live.type == kTime;
        case ColumnType::Blob:
            return live.type == kBlob;
    }
    return false;
}

void compareColumn(const QString& where, const ColumnDef& expected, const LiveColumn& live,
                   QStringList& differences) {
    if (!sameType(expected, live)) {
        differences << QStringLiteral("Tipo diferente em %1: esperado %2, encontrado %3")
                           .arg(where, expectedType(expected), liveType(live));
        // A wrong type stops here, so the character set and nullability of that column are not
        // reported as well.
        return;
    }
    if (expected.type == ColumnType::Text && live.charset != kWin1252)
        differences << QStringLiteral("Conjunto de caracteres diferente em %1: esperado WIN1252")
                           .arg(where);
    // Both directions count: a required definition over a nullable column, and an optional one
    // over a NOT NULL column.
    if (expected.required != live.notNull)
        differences << QStringLiteral("%1 deveria %2 obrigatória")
                           .arg(where, expected.required ? QStringLiteral("ser")
                                                         : QStringLiteral("não ser"));
}

void compareLifetime(const TableDef& table, const LiveTable& live, QStringList& differences) {
    const bool perConnection = table.lifetime == TableLifetime::PerConnection;
    const int expected = perConnection ? kConnectionTemporaryTable : kPersistentTable;
    // For example, a PerConnection definition needs kConnectionTemporaryTable, so a live plain
    // table is reported as one that should be global temporary.
    if (live.relationType == expected)
        return;
    differences << (perConnection
                        ? QStringLiteral("Tabela %1 deveria ser temporária global (ON COMMIT "
                                         "PRESERVE ROWS)")
                        : QStringLiteral("Tabela %1 não deveria ser temporária"))
                       .arg(table.name);
}

void compareTable(const TableDef& table, const LiveTable& liveTable, QStringList& differences) {
    compareLifetime(table, liveTable, differences);
    const QMap<QString, LiveColumn>& live = liveTable.columns;
    for (const ColumnDef& column : table.columns) {
        if (!column.inDatabase())
            continue;
        const QString where = table.name + QLatin1Char('.') + column.name;
        auto found = live.find(column.name);
        if (found == live.end())
            differences << QStringLiteral("Coluna ausente: %1").arg(where);
        else
            compareColumn(where, column, *found, differences);
    }
    // Each live column must match a database column of the definition with exactly the same
    // spelling. A live nome under a definition NOME is reported as extra here, and NOME as missing
    // above.
    for (auto it = live.begin(); it != live.end(); ++it) {
        const ColumnDef* column = table.findColumn(it.key());
        if (column == nullptr || !column->inDatabase() || column->name != it.key())
            differences << QStringLiteral("Coluna a mais: %1.%2").arg(table.name, it.key());
    }
}

QSet<QString> liveIndexNames(Connection& connection) {
    Query query(connection);
    // Reads the index names of the whole database, not of one table, because the check matches by
    // name alone.
    query.setSQL(
        QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES "
                       "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    query.Open();
    QSet<QString> names;
    for (; !query.Eof(); query.Next()) names.insert(query.Fields(0).AsString());
    return names;
}

struct MissingIndex {
    QString line;
    QString statement;
};

std::vector<MissingIndex> indexesMissing(Connection& connection, DatabaseKind database) {
    const QSet<QString> live = liveIndexNames(connection);
    std::vector<MissingIndex> missing;
    // Only the name is compared, so an index of the right name over other columns counts as
    // present.
    for (const TableDef* table : tablesOf(database))
        for (const IndexSpec& index : indexSpecs(*table))
            if (!live.contains(index.name))
                missing.push_back(
                    {QStringLiteral("Índice ausente: %1 em %2").arg(index.name, table->name),
                     index.statement});
    return missing;
}

}  // namespace

QStringList missingIndexes(Connection& connection, DatabaseKind database) {
    QStringList lines;
    for (const MissingIndex& index : indexesMissing(connection, database)) lines << index.line;
    return lines;
}

QStringList completeDatabase(Connection& connection, DatabaseKind database) {
    QStringList made;
    // Each statement is tried on its own. One that fails is logged and skipped, and because it
    // stays missing, the next completeDatabase tries it again.
    for (const MissingIndex& index : indexesMissing(connection, database)) {
        try {
            connection.ExecuteDirect(index.statement);
            made << index.line;
        } catch (const std::exception& error) {
            qWarning("%s deixado para a próxima abertura: %s", qUtf8Printable(index.line),
                     error.what());
        }
    }
    // Only the main database holds the change-log objects.
    if (database != DatabaseKind::Main)
        return made;
    try {
        // A failure here keeps the index lines already made in the result.
        made << changelog::createMissingObjects(connection);
    } catch (const std::exception& error) {
        qWarning("Registro de alterações deixado para a próxima abertura: %s", error.what());
    }
    return made;
}

QStringList schemaDifferences(Connection& connection, DatabaseKind database) {
    // The system tables are read once for the whole comparison.
    const QMap<QString, LiveTable> live = readLiveTables(connection);
    QStringList differences;
    QStringList expectedNames;
    for (const TableDef* table : tablesOf(database)) {
        expectedNames << table->name;
        auto found = live.find(table->name);
        if (found == live.end())
            differences << QStringLiteral("Tabela ausente: %1").arg(table->name);
        else
            compareTable(*table, *found, differences);
    }
    for (auto it = live.begin(); it != live.end(); ++it) {
        // Names compare case-sensitively. In the main database, tables the change log owns are not
        // extras; in the config database they would be.
        if (!expectedNames.contains(it.key()) &&
            !(database == DatabaseKind::Main && changelog::ownsObject(it.key())))
            differences << QStringLiteral("Tabela a mais: %1").arg(it.key());
    }
    // These are appended after the table lines, followed by the index and then the change-log
    // lines.
    differences << generatorDifferences(connection, database);
    differences << missingIndexes(connection, database);
    if (database == DatabaseKind::Main)
        differences << changelog::missingObjects(connection);
    return differences;
}

}  // namespace schema
