#pragma once
// Record codes: max(key) + 1 read just before the insert; a duplicate-key
// refusal reads the maximum again and retries.
#include <QString>
#include <QVariant>
#include <functional>

class Connection;
class ClientDataset;

qint64 nextCode(Connection& connection, const QString& table,
                const QString& keyColumn = QStringLiteral("CODIGO"));

// Calls insert(code) with a fresh code until the database accepts it (insert
// raises DatabaseError; a duplicate key reads the maximum again after a short
// random pause, any other error propagates; ConcurrentChangeError when the
// attempts are used up). Runs as one operation (runOperation): inside the
// caller's operation when there is one. Returns the code stored.
qint64 insertWithNewCode(Connection& connection, const QString& table,
                         const std::function<void(qint64 code)>& insert,
                         const QString& keyColumn = QStringLiteral("CODIGO"), int attempts = 20);

// Placeholder row of a table dataset: appends a row with a fresh code, lets
// setDefaults fill it, posts and applies it, retrying on a duplicate code;
// leaves the cursor on the stored row. Returns the code.
qint64 appendWithNewCode(ClientDataset& dataset,
                         const std::function<void(ClientDataset&)>& setDefaults = {},
                         const QString& keyColumn = QStringLiteral("CODIGO"));

// Relative change of a stored number ("SET X = COALESCE(X,0) + :d WHERE KEY = :k")
// inside the active transaction scope, then the dataset's row is read again.
void addToColumn(ClientDataset& dataset, const QString& column, double delta, const QVariant& key);
void addToColumn(Connection& connection, const QString& table, const QString& column, double delta,
                 const QVariant& key, const QString& keyColumn = QStringLiteral("CODIGO"));
