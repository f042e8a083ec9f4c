#include "platform/data/RecordCodes.h"

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"

QString codeGeneratorName(const QString& table) {
    return QStringLiteral("GEN_") + table;
}

qint64 nextCode(Connection& connection, const QString& table) {
    return Query::scalarInt(connection, QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE")
                                            .arg(sqlIdentifier(codeGeneratorName(table))));
}

qint64 highestCode(Connection& connection, const QString& table, const QString& keyColumn) {
    return Query::scalarInt(connection, QStringLiteral("select max(%1) from %2")
                                            .arg(sqlIdentifier(keyColumn), sqlIdentifier(table)));
}

// One statement, so that the step is worked out from the generator's value
// of that moment; two desktops moving it at once only leave a gap.
void moveGeneratorPastHighestCode(Connection& connection, const QString& table,
                                  const QString& keyColumn) {
    const QString generator = sqlIdentifier(codeGeneratorName(table));
    Query::scalarInt(connection,
                     QStringLiteral("select gen_id(%1, maxvalue(0, coalesce((select max(%2) from "
                                    "%3), 0) - gen_id(%1, 0))) from RDB$DATABASE")
                         .arg(generator, sqlIdentifier(keyColumn), sqlIdentifier(table)));
}

bool codeGeneratorExists(Connection& connection, const QString& table) {
    return Query::scalarInt(connection,
                            QStringLiteral("select count(*) from RDB$GENERATORS"
                                           " where RDB$GENERATOR_NAME = :nome"),
                            {{QStringLiteral("nome"), codeGeneratorName(table)}}) > 0;
}

void createCodeGenerator(Connection& connection, const QString& table, const QString& keyColumn) {
    if (codeGeneratorExists(connection, table))
        return;
    try {
        connection.ExecuteDirect(
            QStringLiteral("create sequence %1").arg(sqlIdentifier(codeGeneratorName(table))));
    } catch (const DatabaseError&) {
        if (!codeGeneratorExists(connection, table))
            throw;
    }
    moveGeneratorPastHighestCode(connection, table, keyColumn);
}

namespace {

// Whether insert(code) stored its row: false when a row already stands on
// the code (one the generator did not give); any other error propagates. A
// refused statement leaves the transaction as it was before it, so another
// code can be tried inside the same operation.
bool storedWith(const std::function<void(qint64 code)>& insert, qint64 code) {
    try {
        insert(code);
        return true;
    } catch (const DatabaseError& error) {
        if (!error.isDuplicateKey())
            throw;
        return false;
    }
}

}  // namespace

qint64 insertWithNewCode(Connection& connection, const QString& table,
                         const std::function<void(qint64 code)>& insert, const QString& keyColumn,
                         int attempts) {
    return runOperation(connection, [&]() -> qint64 {
        for (int attempt = 1;; ++attempt) {
            const qint64 code = nextCode(connection, table);
            if (storedWith(insert, code))
                return code;
            if (attempt >= attempts)
                throw ConcurrentChangeError();
            moveGeneratorPastHighestCode(connection, table, keyColumn);
        }
    });
}

qint64 insertWithTakenCode(Connection& connection, const QString& table, qint64 code,
                           const std::function<void(qint64 code)>& insert,
                           const QString& keyColumn) {
    return runOperation(connection, [&]() -> qint64 {
        if (storedWith(insert, code))
            return code;
        moveGeneratorPastHighestCode(connection, table, keyColumn);
        return insertWithNewCode(connection, table, insert, keyColumn);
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
            try {
                dataset.Append();
                dataset.FieldByName(keyColumn).setAsInteger(candidate);
                if (setDefaults)
                    setDefaults(dataset);
                dataset.Post();
                dataset.ApplyUpdates(0);
            } catch (...) {
                // A refusal before the post leaves no row half made behind.
                if (dataset.State() != DatasetState::Browse)
                    dataset.Cancel();
                throw;
            }
        },
        keyColumn);
    dataset.Locate(keyColumn, code);
    return code;
}

void addToColumn(Connection& connection, const QString& table, const QString& column, double delta,
                 const QVariant& key, const QString& keyColumn) {
    Query update(connection);
    update.SQL() << QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + :DELTA")
                        .arg(sqlIdentifier(table), sqlIdentifier(column))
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
