#include "bench/BenchDatabase.h"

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

// Ten years of a small manufacturer: about 35 000 movements a year.
const TableSize kSizes[] = {
    {"TCLIENTE", 6000},    {"TFORNECEDOR", 400},
    {"TPRODUTO", 3000},    {"TMOVIMENTACAO", kMovementRows},
    {"TVENDAS", 60000},    {"ITEN_VENDAS", 180000},
    {"TCONTREC", 120000},  {"TCONTPAG", 40000},
    {"TMOV_CAIXA", 90000},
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
