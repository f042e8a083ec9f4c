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
// Codes tried for one row. One move of the generator past the table's codes
// finds a free one; only rows stored past the generator at this very moment,
// again and again, use the attempts up.
constexpr int kCodeAttempts = 20;
}  // namespace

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

// Whether a row stands on the code now. Asked after a refused insert: the
// writing transactions read what is committed, and an insert refused on a
// key waited for the row that refused it to be committed, so that row is
// seen. A refusal with no row on the code was one on another unique column.
bool codeStored(Connection& connection, const QString& table, const QString& keyColumn,
                qint64 code) {
    return Query::scalarInt(connection,
                            QStringLiteral("select count(*) from %1 where %2 = :codigo")
                                .arg(sqlIdentifier(table), sqlIdentifier(keyColumn)),
                            {{QStringLiteral("codigo"), code}}) > 0;
}

// Stores the row with `code`, or, when a row already stands on that code
// (one the generator did not give: typed, imported, written by a script),
// moves the generator past the table's codes and goes on with the next one.
// Returns the code stored; nothing when the row was refused on another
// unique column of the table, that refusal kept in `otherColumn`. Any other
// error propagates. A refused statement leaves the transaction as it was
// before it, so another code is tried inside the same operation.
std::optional<qint64> storeFrom(Connection& connection, const QString& table,
                                const QString& keyColumn, qint64 code,
                                const std::function<void(qint64 code)>& insert,
                                std::optional<DatabaseError>& otherColumn) {
    for (int attempt = 1;; ++attempt) {
        try {
            insert(code);
            return code;
        } catch (const DatabaseError& error) {
            if (!error.isDuplicateKey())
                throw;
            if (!codeStored(connection, table, keyColumn, code)) {
                otherColumn = error;
                return std::nullopt;
            }
        }
        if (attempt >= kCodeAttempts)
            throw ConcurrentChangeError();
        moveGeneratorPastHighestCode(connection, table, keyColumn);
        code = nextCode(connection, table);
    }
}

// The code stored; a refusal on another unique column propagates.
qint64 storedOrThrow(const std::optional<qint64>& stored,
                     const std::optional<DatabaseError>& otherColumn) {
    if (!stored)
        throw *otherColumn;
    return *stored;
}

}  // namespace

qint64 insertWithNewCode(Connection& connection, const QString& table,
                         const std::function<void(qint64 code)>& insert, const QString& keyColumn) {
    return runOperation(connection, [&]() -> qint64 {
        std::optional<DatabaseError> otherColumn;
        const std::optional<qint64> stored = storeFrom(
            connection, table, keyColumn, nextCode(connection, table), insert, otherColumn);
        return storedOrThrow(stored, otherColumn);
    });
}

std::optional<qint64> insertWithNewCodeUnlessStored(Connection& connection, const QString& table,
                                                    const std::function<void(qint64 code)>& insert,
                                                    const QString& keyColumn) {
    return runOperation(connection, [&]() -> std::optional<qint64> {
        std::optional<DatabaseError> otherColumn;
        return storeFrom(connection, table, keyColumn, nextCode(connection, table), insert,
                         otherColumn);
    });
}

qint64 insertWithTakenCode(Connection& connection, const QString& table, qint64 code,
                           const std::function<void(qint64 code)>& insert,
                           const QString& keyColumn) {
    return runOperation(connection, [&]() -> qint64 {
        std::optional<DatabaseError> otherColumn;
        const std::optional<qint64> stored =
            storeFrom(connection, table, keyColumn, code, insert, otherColumn);
        return storedOrThrow(stored, otherColumn);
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
