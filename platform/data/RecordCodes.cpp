#include "platform/data/RecordCodes.h"

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"

namespace {
// Exact numerics with five decimals: up to about 92 trillion either way, past
// the largest number a box lets be stored, money to the cent and quantities
// to their thousandths.
const QString kExactSum = QStringLiteral("NUMERIC(18, 5)");
}  // namespace

qint64 nextCode(Connection& connection, const QString& table, const QString& keyColumn) {
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2")
                            .arg(sqlIdentifier(keyColumn), sqlIdentifier(table));
    return Query::scalarInt(connection, sql) + 1;
}

qint64 insertWithNewCode(Connection& connection, const QString& table,
                         const std::function<void(qint64 code)>& insert, const QString& keyColumn,
                         int attempts) {
    // A refused statement leaves the transaction as it was before it, so the
    // code can be taken again inside the operation.
    return runOperation(connection, [&]() -> qint64 {
        for (int attempt = 1;; ++attempt) {
            const qint64 code = nextCode(connection, table, keyColumn);
            try {
                insert(code);
                return code;
            } catch (const DatabaseError& error) {
                if (!error.isDuplicateKey())
                    throw;
                if (attempt >= attempts)
                    throw ConcurrentChangeError();
            }
            backOffBeforeRetry(attempt);
        }
    });
}

qint64 appendWithNewCode(ClientDataset& dataset,
                         const std::function<void(ClientDataset&)>& setDefaults,
                         const QString& keyColumn) {
    if (dataset.connection() == nullptr)
        throw DatabaseError(QStringLiteral("Conjunto de dados sem conexão"));
    const qint64 code = insertWithNewCode(
        *dataset.connection(), dataset.TableName(),
        [&](qint64 candidate) {
            dataset.Append();
            dataset.FieldByName(keyColumn).setAsInteger(candidate);
            if (setDefaults)
                setDefaults(dataset);
            dataset.Post();
            dataset.ApplyUpdates(0);
        },
        keyColumn);
    dataset.Locate(keyColumn, code);
    return code;
}

void addToColumn(Connection& connection, const QString& table, const QString& column, double delta,
                 const QVariant& key, const QString& keyColumn) {
    Query update(connection);
    // The sum is made in the engine's exact numerics: a stored balance or stock
    // keeps its cents (and thousandths) however many changes it takes, where
    // sums of doubles would drift, and one too large for them is refused.
    update.SQL() << QStringLiteral(
                        "UPDATE %1 SET %2 = CAST(COALESCE(%2, 0) AS %3) + "
                        "CAST(:DELTA AS %3)")
                        .arg(sqlIdentifier(table), sqlIdentifier(column), kExactSum)
                 << QStringLiteral("WHERE %1 = :KEY").arg(sqlIdentifier(keyColumn));
    update.ParamByName(QStringLiteral("DELTA")).setAsFloat(delta);
    update.ParamByName(QStringLiteral("KEY")).setValue(key);
    update.ExecSQL();
}

void addToColumn(ClientDataset& dataset, const QString& column, double delta, const QVariant& key) {
    if (dataset.connection() == nullptr)
        throw DatabaseError(QStringLiteral("Conjunto de dados sem conexão"));
    const QString keyColumn =
        dataset.KeyFields().isEmpty() ? QStringLiteral("CODIGO") : dataset.KeyFields();
    if (TransactionScope* scope = dataset.connection()->activeScope())
        scope->involve(&dataset, key);
    addToColumn(*dataset.connection(), dataset.TableName(), column, delta, key, keyColumn);
    if (dataset.Active())
        dataset.RefreshRecord(key);
}
