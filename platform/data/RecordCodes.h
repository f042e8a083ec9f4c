#pragma once
// Record codes. Each table's codes come from a generator of its own
// (codeGeneratorName: "GEN_" and the table's name). The engine gives each of
// its numbers once, whichever desktop asks and whatever transaction is open:
// taking a code never waits on another desktop's uncommitted row, and a code
// once given is never given again, not even after its row is deleted (a new
// sale never takes a deleted sale's code, nor what still names that code).
// A row stored with a code the generator did not give (typed, imported,
// written by an update script) may stand in its way: the insert refused on
// that code moves the generator past the table's highest code and takes the
// next one.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Connection;
class ClientDataset;

// The generator of a table's codes.
QString codeGeneratorName(const QString& table);
// Takes the next code of the table from its generator (raises DatabaseError
// when the database has no generator for the table).
qint64 nextCode(Connection& connection, const QString& table);
// The highest code stored (committed rows and this transaction's own); 0 for
// an empty table. For tables whose rows only their connection sees, it
// numbers them; for shared tables it is no code to take.
qint64 highestCode(Connection& connection, const QString& table,
                   const QString& keyColumn = QStringLiteral("CODIGO"));
// Moves the table's generator past its highest code; never back.
void moveGeneratorPastHighestCode(Connection& connection, const QString& table,
                                  const QString& keyColumn = QStringLiteral("CODIGO"));
// Whether the database holds the table's generator.
bool codeGeneratorExists(Connection& connection, const QString& table);
// Creates the table's generator when the database lacks it, set past the
// table's highest code. Another desktop creating it at the same moment is no
// error: its generator is used.
void createCodeGenerator(Connection& connection, const QString& table,
                         const QString& keyColumn = QStringLiteral("CODIGO"));

// Calls insert(code) with a fresh code until the database accepts it (insert
// raises DatabaseError). A row refused because a row already stands on its
// code (the generator behind the table's codes: rows stored with codes of
// their own) moves the generator past the table's highest code and takes the
// next; a refusal on another unique column of the table, and any other
// error, propagates; ConcurrentChangeError when the attempts are used up.
// Runs as one operation (runOperation): inside the caller's operation when
// there is one. Returns the code stored.
qint64 insertWithNewCode(Connection& connection, const QString& table,
                         const std::function<void(qint64 code)>& insert,
                         const QString& keyColumn = QStringLiteral("CODIGO"));

// The same for a table with another unique column besides its code (one day
// row per date): a row refused on that column, whose value another desktop
// stored first, is no error. Nothing is stored and nothing is returned, and
// the caller's operation goes on to read the row that stands there. The two
// refusals are told apart by reading the code again, not by the engine's
// words.
std::optional<qint64> insertWithNewCodeUnlessStored(
    Connection& connection, const QString& table, const std::function<void(qint64 code)>& insert,
    const QString& keyColumn = QStringLiteral("CODIGO"));

// The same as insertWithNewCode with a code taken earlier from the table's
// generator (an operation takes its codes before it changes shared rows):
// tried first; a row standing on it (not given by the generator) sends the
// insert on to fresh codes as insertWithNewCode does. Returns the code
// stored.
qint64 insertWithTakenCode(Connection& connection, const QString& table, qint64 code,
                           const std::function<void(qint64 code)>& insert,
                           const QString& keyColumn = QStringLiteral("CODIGO"));

// Placeholder row of a table dataset: appends a row with a fresh code, lets
// setDefaults fill it, posts and applies it, going on past codes already
// stored as insertWithNewCode does; leaves the cursor on the stored row.
// Returns the code.
qint64 appendWithNewCode(ClientDataset& dataset,
                         const std::function<void(ClientDataset&)>& setDefaults = {},
                         const QString& keyColumn = QStringLiteral("CODIGO"));

// Relative change of a stored number ("SET X = COALESCE(X,0) + :d WHERE KEY = :k")
// inside the active transaction scope, then the dataset's row is read again.
void addToColumn(ClientDataset& dataset, const QString& column, double delta, const QVariant& key);
void addToColumn(Connection& connection, const QString& table, const QString& column, double delta,
                 const QVariant& key, const QString& keyColumn = QStringLiteral("CODIGO"));
