#include "bench/BenchDatabase.h"

#include <ibase.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

#include "core/Schema.h"
#include "platform/data/Connection.h"
#include "platform/data/FirebirdSession.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"

namespace {

struct TableSize {
    const char* table;
    int rows;
};

// Ten years of a small manufacturer: about 10 000 sales and 35 000 stock
// movements a year.
const TableSize kSizes[] = {
    {"TCLIENTE", 20000},    {"TFORNECEDOR", 400},
    {"TPRODUTO", 10000},    {"TMOVIMENTACAO", kMovementRows},
    {"TVENDAS", 100000},    {"ITEN_VENDAS", 300000},
    {"TCONTREC", 150000},   {"TCONTPAG", 40000},
    {"TMOV_CAIXA", 200000},
};

const char* const kWords[] = {"PARAFUSO", "PORCA",      "ARRUELA",     "CHAPA",   "TUBO", "PERFIL",
                              "BARRA",    "CANTONEIRA", "ABRAÇADEIRA", "SUPORTE", "MOLA", "EIXO"};

QVariant sampleValue(const schema::ColumnDef& column, int row, QRandomGenerator& random) {
    const QDate first(2015, 1, 1);
    switch (column.type) {
        case schema::ColumnType::Integer:
            return column.isKey ? QVariant(row + 1) : QVariant(random.bounded(1, 3000));
        case schema::ColumnType::Double:
            return random.bounded(100000) / 100.0;
        case schema::ColumnType::Date:
            return first.addDays(random.bounded(3650));
        case schema::ColumnType::Time:
            return QTime(8, 0).addSecs(random.bounded(36000));
        case schema::ColumnType::Blob:
            return {};
        case schema::ColumnType::Text: {
            if (column.isKey)
                return QString::number(row + 1);
            QString text = QString::fromUtf8(kWords[random.bounded(12)]) + QLatin1Char(' ') +
                           QString::number(random.bounded(1000));
            return text.left(std::min(column.size, 20));
        }
    }
    return {};
}

void fillTable(Connection& connection, const schema::TableDef& table, int rows) {
    QStringList names;
    QStringList marks;
    for (const auto& column : table.columns)
        if (column.inDatabase()) {
            names << sqlIdentifier(column.name);
            marks << QStringLiteral("?");
        }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(sqlIdentifier(table.name), names.join(", "), marks.join(", "));
    QRandomGenerator random(42);
    TransactionScope scope(connection);
    TransactionLease lease(connection);
    FbStatement insert(lease.db(), lease.handle());
    insert.prepare(sql);
    for (int row = 0; row < rows; ++row) {
        QVariantList values;
        for (const auto& column : table.columns)
            if (column.inDatabase())
                values << sampleValue(column, row, random);
        insert.bindPositional(values);
        insert.execute();
    }
    scope.Commit();
}

}  // namespace

QString benchDatabasePath() {
    return qEnvironmentVariable("VX_BENCH_DB", "/tmp/vertexa-bench/MERIVOX.GDB");
}

QString datasetSelect(const QString& table, const std::vector<FieldDef>& fields) {
    QStringList names;
    for (const FieldDef& def : fields)
        if (!def.lookup)
            names << sqlIdentifier(def.name);
    return QStringLiteral("SELECT %1 FROM %2").arg(names.join(", "), sqlIdentifier(table));
}

namespace {

XSQLDA* describedOutput(std::vector<char>& area, int count) {
    area.assign(XSQLDA_LENGTH(count), 0);
    auto* sqlda = reinterpret_cast<XSQLDA*>(area.data());
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<ISC_SHORT>(count);
    return sqlda;
}

size_t rawRowBytes(const XSQLDA* sqlda) {
    size_t bytes = 0;
    for (int i = 0; i < sqlda->sqld; ++i) {
        const XSQLVAR& var = sqlda->sqlvar[i];
        if (*var.sqlind < 0)
            continue;
        if ((var.sqltype & ~1) == SQL_VARYING)
            bytes += *reinterpret_cast<const unsigned short*>(var.sqldata);
        else
            bytes += static_cast<size_t>(var.sqllen);
    }
    return bytes;
}

}  // namespace

RawFetchResult rawFetch(Connection& connection, const QString& sql) {
    TransactionLease lease(connection, true);
    ISC_STATUS_ARRAY status;
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, lease.db(), &statement);
    checkStatus(status);
    std::vector<char> area;
    XSQLDA* sqlda = describedOutput(area, 64);
    const QByteArray text = sql.toUtf8();
    isc_dsql_prepare(status, lease.handle(), &statement, 0, text.constData(), SQL_DIALECT_V6,
                     sqlda);
    checkStatus(status);
    if (sqlda->sqld > sqlda->sqln) {
        sqlda = describedOutput(area, sqlda->sqld);
        isc_dsql_describe(status, &statement, SQL_DIALECT_V6, sqlda);
        checkStatus(status);
    }
    std::vector<std::vector<char>> buffers(static_cast<size_t>(sqlda->sqld));
    std::vector<short> nulls(static_cast<size_t>(sqlda->sqld));
    for (int i = 0; i < sqlda->sqld; ++i) {
        XSQLVAR& var = sqlda->sqlvar[i];
        buffers[i].resize(static_cast<size_t>(var.sqllen) + 2);
        var.sqldata = buffers[i].data();
        var.sqlind = &nulls[i];
        var.sqltype |= 1;
    }
    isc_dsql_execute(status, lease.handle(), &statement, SQL_DIALECT_V6, nullptr);
    checkStatus(status);
    RawFetchResult result;
    while (isc_dsql_fetch(status, &statement, SQL_DIALECT_V6, sqlda) == 0) {
        ++result.rows;
        result.bytes += rawRowBytes(sqlda);
    }
    ISC_STATUS_ARRAY freeStatus;
    isc_dsql_free_statement(freeStatus, &statement, DSQL_drop);
    checkStatus(status);
    lease.finish();
    return result;
}

QString ensureBenchDatabase(const QString& path, const QString& user, const QString& password) {
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::fprintf(stderr, "Generating the benchmark database %s ...\n", qPrintable(path));
    Connection::CreateDatabase(path, user, password);
    Connection connection(QStringLiteral("BENCH_GENERATOR"));
    connection.setDatabase(path);
    connection.setAccount(user, password);
    connection.Open();
    for (const QString& statement : schema::createStatements(schema::DatabaseKind::Main))
        connection.ExecuteDirect(statement);
    for (const TableSize& size : kSizes) {
        const schema::TableDef* table = schema::findTable(QString::fromLatin1(size.table));
        if (table != nullptr)
            fillTable(connection, *table, size.rows);
    }
    return path;
}
