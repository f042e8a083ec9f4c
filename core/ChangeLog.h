// The change log the lists read to follow the database: a trigger on each
// followed table writes, for every row inserted, changed or deleted (on any
// desktop), the table, the row's code and the writing transaction into
// TLOG_ALTERACOES. A list that read its rows remembers a horizon, the oldest
// transaction still active when it read: whatever it could not see then was
// written by a transaction of that number or a higher one, so the codes
// logged from its horizon on are all it has to read again.
//
// The log keeps a day of changes: each start prunes older rows and leaves a
// mark (a row of empty TABELA) with the first transaction whose changes are
// all still there; a list whose horizon is older reads its rows whole.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace changelog {

inline const QString kTable = QStringLiteral("TLOG_ALTERACOES");

// The tables whose changes are logged.
const QStringList& followedTables();

// The log table, its indexes and the triggers of the followed tables, as a
// new database gets them.
QStringList createStatements();

// What the open database lacks of the log ("Tabela ausente: ...", "Gatilho
// ausente: ..."), one line each, as the schema check reports it.
QStringList missingObjects(Connection& connection);
// Creates what the open database lacks of the log; returns what it made.
QStringList createMissingObjects(Connection& connection);
// Whether a table or index name belongs to the log (the schema check does
// not report it as a table or index too many).
bool ownsObject(const QString& name);

// The horizon of a read that starts now.
qint64 horizonNow(Connection& connection);

// The codes of the followed tables written from `horizon` on, by table;
// nothing when the log cannot tell (pruned past the horizon, or missing).
std::optional<QHash<QString, QList<qint64>>> codesChangedSince(Connection& connection,
                                                               qint64 horizon);

// Removes the rows logged before a day ago and marks what it removed. A
// failure is left for the next start (written to the program's log).
void pruneAtStart(Connection& connection);

}  // namespace changelog
