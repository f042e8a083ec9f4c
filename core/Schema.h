// The table-definition list of both databases: one place that gives every
// table, column, type and size, from which come the database definition
// statements, the persistent fields of the data module's chains and the
// check of a live database against the list.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/data/FieldDef.h"

namespace schema {

enum class ColumnType { Integer, Text, Double, Date, Time, Blob };

// Which database a table lives in: the shared main database or the
// desktop's own configuration database beside the executable.
enum class DatabaseKind { Main, Config };

// How long a table's rows live. A work table that each desktop fills for
// itself (a label job) is a global temporary table whose rows only the
// connection that wrote them sees, kept until that connection ends (ON COMMIT
// PRESERVE ROWS): two desktops never read or delete each other's rows.
enum class TableLifetime { Persistent, PerConnection };

// Edit masks of the client fields.
inline const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
inline const QString kTimeMask = QStringLiteral("!90:00:00;1;_");
inline const QString kHourMinuteMask = QStringLiteral("!90:00;1;_");
inline const QString kPhoneMask = QStringLiteral("(999)0000-0000;1;_");
inline const QString kCpfMask = QStringLiteral("000.000.000-00;1;_");

// A client-only field showing a value of another chain: `resultField` of the
// chain `chain` (chain key, e.g. "PRODUTOS") on the row whose `lookupKeyField`
// equals this dataset's `keyField`.
struct LookupDef {
    QString chain;
    QString keyField;
    QString lookupKeyField;
    QString resultField;
};

// One column of a table, or one client-only lookup field of its chain.
struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Integer;
    int size = 0;        // characters of a text column
    int clientSize = 0;  // 0: as the column; >0: shorter client field; kNotInClient
    bool required = false;
    bool isKey = false;
    bool currency = false;  // shown with the money picture
    bool indexed = false;   // referring or filtering column with an index of its own
    // Looked up ignoring case: an index on UPPER(column).
    bool upperIndexed = false;
    QString displayFormat;
    QString editMask;
    QString displayLabel;
    bool isLookup = false;  // client-only: no database column
    LookupDef lookup;

    static constexpr int kNotInClient = -1;

    ColumnDef key() const;
    ColumnDef client(int size) const;
    ColumnDef notInClient() const;
    ColumnDef money() const;
    ColumnDef mask(const QString& editMask) const;
    ColumnDef format(const QString& displayFormat) const;
    ColumnDef withIndex() const;
    ColumnDef withUpperCaseIndex() const;

    bool inDatabase() const { return !isLookup; }
    bool inClient() const { return clientSize != kNotInClient; }
    // Characters of the client field (text columns and lookups).
    int clientTextSize() const { return clientSize > 0 ? clientSize : size; }
};

ColumnDef integer(const QString& name);
ColumnDef text(const QString& name, int size);
ColumnDef real(const QString& name);
ColumnDef date(const QString& name);
ColumnDef timeOfDay(const QString& name);
ColumnDef blob(const QString& name);
// A client-only lookup field of `size` characters.
ColumnDef lookup(const QString& name, int size, const QString& chain, const QString& keyField,
                 const QString& resultField, const QString& lookupKeyField = "CODIGO");

struct TableDef {
    QString name;   // "TPRODUTO"
    QString chain;  // chain key: TB + chain = the data module's dataset ("PRODUTOS")
    DatabaseKind database = DatabaseKind::Main;
    std::vector<ColumnDef> columns;
    QStringList uniqueColumns;  // each one unique on its own
    TableLifetime lifetime = TableLifetime::Persistent;
    // Indexes over several columns, each listed in key order, for the lists
    // that filter on the first columns and read in the order of the last.
    std::vector<QStringList> compoundIndexes{};

    const ColumnDef& keyColumn() const;
    const ColumnDef* findColumn(const QString& name) const;
    QString datasetName() const { return QStringLiteral("TB") + chain; }
    QString dataSourceName() const { return QStringLiteral("DS") + chain; }
};

// The three groups of tables, each in its own source file.
std::vector<TableDef> registrationTables();  // registrations, users, parameters, configuration
std::vector<TableDef> stockTables();         // stock, production and documents
std::vector<TableDef> financeTables();       // finance and cost accounting

// Every table of both databases, in a fixed order.
const std::vector<TableDef>& allTables();
std::vector<const TableDef*> tablesOf(DatabaseKind database);
const TableDef* findTable(const QString& tableName);
const TableDef* findChain(const QString& chain);

// A column name as it is written in SQL: quoted when it is not a plain
// upper-case identifier ("PAÍS").
QString sqlName(const QString& identifier);

// The persistent fields of a table's chain: the columns the chain carries,
// with their client sizes and display settings, then its lookup fields
// (whose dataset the data module sets).
std::vector<FieldDef> fieldDefs(const TableDef& table);

// Whether the table's codes come from a generator of its own: every shared
// table keyed by an integer code (a connection's own work table numbers its
// rows itself).
bool hasCodeGenerator(const TableDef& table);

// The statements that create a database's tables, keys, indexes and code
// generators.
QStringList createStatements(DatabaseKind database);
// The column's type as the definition statements write it.
QString sqlType(const ColumnDef& column);
QString createTableStatement(const TableDef& table);
QStringList indexStatements(const TableDef& table);

}  // namespace schema
