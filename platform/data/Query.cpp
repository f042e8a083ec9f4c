/*
 * Runs SQL through FbStatement inside a TransactionLease and reads the whole result into a RowSet
 * before the lease ends. Each column becomes a Field that reads its value back through
 * fieldValue() at the current row. First, Next and Eof only move row_ over rows already held, so
 * no database call happens while navigating. Open uses a reading lease, while ExecSQL and
 * OpenOrExecSQL use a writing one.
 */
#include "platform/data/Query.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdSession.h"

namespace {

QVariant firstValue(Connection& connection, const QString& sql, const QVariantMap& params) {
    Query query(connection);
    query.setSQL(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        query.ParamByName(it.key()).setValue(it.value());
    query.Open();
    if (query.IsEmpty() || query.FieldCount() == 0)
        return {};
    return query.Fields(0).Value();
}

}  // namespace

Query::Query(Connection& connection) : connection_(connection) {}

Query::~Query() = default;

void Query::setSQL(const QString& text) {
    // SQL() exposes these lines, and text() joins them back with the same separator before each
    // prepare.
    sql_ = text.split(QLatin1Char('\n'));
}

void Query::Open() {
    // Closing first means a failure below leaves the query inactive, with no fields from the
    // previous result.
    Close();
    TransactionLease lease(connection_, true);
    FbStatement statement(lease.db(), lease.handle());
    statement.prepare(text());
    statement.bind(params_);
    statement.execute();
    RowSet rows = statement.fetchAll();
    // Blob ids are only valid in the transaction that fetched them, so the contents are read
    // before finish().
    readPendingBlobs(rows, lease.db(), lease.handle());
    // If anything above throws, finish() is never reached and the lease's destructor rolls back
    // its own transaction.
    lease.finish();
    takeResult(std::move(rows));
}

void Query::takeResult(RowSet rows) {
    rows_ = std::move(rows);
    for (int i = 0; i < rows_.columnCount(); ++i) {
        const ColumnInfo& column = rows_.column(i);
        FieldDef def;
        def.name = column.name;
        def.type = column.type;
        def.size = column.size;
        // The field keeps index i and asks this query for its value, so field order must match the
        // column order of rows_.
        fields_.push_back(std::make_unique<Field>(*this, i, def));
    }
    row_ = 0;
    active_ = true;
}

void Query::Close() {
    fields_.clear();
    rows_ = RowSet();
    row_ = 0;
    active_ = false;
}

void Query::ExecSQL() {
    TransactionLease lease(connection_);
    FbStatement statement(lease.db(), lease.handle());
    statement.prepare(text());
    statement.bind(params_);
    statement.execute();
    rowsAffected_ = statement.rowsAffected();
    lease.finish();
}

bool Query::OpenOrExecSQL() {
    Close();
    // A writing lease, since whether the text only reads is known only after prepare.
    TransactionLease lease(connection_);
    FbStatement statement(lease.db(), lease.handle());
    statement.prepare(text());
    statement.bind(params_);
    statement.execute();
    if (!statement.hasResultSet()) {
        rowsAffected_ = statement.rowsAffected();
        lease.finish();
        return false;
    }
    RowSet rows = statement.fetchAll();
    readPendingBlobs(rows, lease.db(), lease.handle());
    lease.finish();
    takeResult(std::move(rows));
    return true;
}

bool Query::Eof() const {
    return row_ >= rows_.rowCount();
}

void Query::First() {
    row_ = 0;
}

void Query::Next() {
    // Next stops at rowCount, so Eof becomes true and further calls do nothing.
    if (row_ < rows_.rowCount())
        ++row_;
}

Field* Query::FindField(const QString& name) {
    for (auto& field : fields_)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

Field& Query::FieldByName(const QString& name) {
    Field* field = FindField(name);
    if (field == nullptr)
        throw DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return *field;
}

QVariant Query::fieldValue(int fieldIndex) const {
    if (rows_.rowCount() == 0)
        return {};
    // The row is clamped to the last one, so with 3 rows and row_ at 3 (Eof) the values of row 2
    // are read.
    return rows_.value(std::min(row_, rows_.rowCount() - 1), fieldIndex);
}

void Query::setFieldValue(int, const QVariant&) {
    throw DatabaseError(QStringLiteral("O resultado de uma consulta não pode ser alterado"));
}

qint64 Query::scalarInt(Connection& connection, const QString& sql, const QVariantMap& params) {
    const QVariant value = firstValue(connection, sql, params);
    // A double result is rounded to the nearest integer, so 2.6 gives 3.
    if (value.typeId() == QMetaType::Double)
        return qRound64(value.toDouble());
    return value.toLongLong();
}

double Query::scalarFloat(Connection& connection, const QString& sql, const QVariantMap& params) {
    return firstValue(connection, sql, params).toDouble();
}
