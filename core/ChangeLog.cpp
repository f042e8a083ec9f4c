/*
 * Builds and checks the change log's schema, reads the codes logged since a horizon, and prunes
 * old rows at start. presentObjects reads the catalogue once per check, and missingWithStatements
 * pairs each absent object with its statement in creation order; missingObjects reports those
 * pairs and createMissingObjects runs them. Rows with an empty TABELA are pruning marks, not
 * changes: readers keep them out with TABELA > '' and the pruner finds them with TABELA = ''.
 */
#include "core/ChangeLog.h"

#include <QSet>
#include <exception>

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

namespace changelog {

namespace {

const QString kTransactionIndex = QStringLiteral("IX_LOG_ALTERACOES_TRANSACAO");
const QString kMomentIndex = QStringLiteral("IX_LOG_ALTERACOES_MOMENTO");

// For TCLIENTE this gives TG_TCLIENTE_LOG. The trigger statement and the presence check both build
// the name here, so they agree.
QString triggerName(const QString& table) {
    return QStringLiteral("TG_%1_LOG").arg(table);
}

// CODIGO is the one column that may be null, since the pruning marks leave it out.
QString tableStatement() {
    return QStringLiteral(
               "CREATE TABLE %1 (\n  TABELA VARCHAR(31) NOT NULL,\n  CODIGO INTEGER,\n"
               "  TRANSACAO BIGINT NOT NULL,\n"
               "  MOMENTO TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL\n)")
        .arg(kTable);
}

// Kept in the same order as indexNames in missingWithStatements, which pairs the two lists by
// position.
QStringList indexStatements() {
    return {QStringLiteral("CREATE INDEX %1 ON %2 (TRANSACAO)").arg(kTransactionIndex, kTable),
            QStringLiteral("CREATE INDEX %1 ON %2 (MOMENTO)").arg(kMomentIndex, kTable)};
}

// Every row written logs its code; a deleted row, or a code changed, logs
// the code it had too.
QString triggerStatement(const QString& table) {
    // A template filled twice, once with NEW and once with OLD. An update that changes CODIGO from
    // 5 to 7 logs 7 and then 5. An update that keeps the code logs it once, and a delete logs only
    // the old code.
    const QString insert = QStringLiteral(
        "INSERT INTO %1 (TABELA, CODIGO, TRANSACAO) VALUES ('%2', %3.CODIGO, "
        "CURRENT_TRANSACTION);");
    return QStringLiteral(
               "CREATE TRIGGER %1 FOR %2 ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 32000 "
               "AS\nBEGIN\n  IF (NOT DELETING) THEN\n    %3\n"
               "  IF (DELETING OR (UPDATING AND NEW.CODIGO IS DISTINCT FROM OLD.CODIGO)) THEN\n"
               "    %4\nEND")
        .arg(triggerName(table), table, insert.arg(kTable, table, QStringLiteral("NEW")),
             insert.arg(kTable, table, QStringLiteral("OLD")));
}

// The names are trimmed because the catalogue pads them with spaces; untrimmed, they would not
// match the constants.
QSet<QString> namesIn(Connection& connection, const QString& sql) {
    Query query(connection);
    query.setSQL(sql);
    query.Open();
    QSet<QString> names;
    for (; !query.Eof(); query.Next()) names.insert(query.Fields(0).AsString().trimmed());
    return names;
}

struct Present {
    bool table = false;
    QSet<QString> indexes;
    QSet<QString> triggers;
    QSet<QString> tables;
};

Present presentObjects(Connection& connection) {
    Present present;
    present.tables = namesIn(connection, QStringLiteral("select RDB$RELATION_NAME from "
                                                        "RDB$RELATIONS where RDB$SYSTEM_FLAG = 0"));
    present.table = present.tables.contains(kTable);
    present.indexes = namesIn(connection, QStringLiteral("select RDB$INDEX_NAME from RDB$INDICES "
                                                         "where RDB$RELATION_NAME = '%1'")
                                              .arg(kTable));
    present.triggers = namesIn(
        connection,
        QStringLiteral("select RDB$TRIGGER_NAME from RDB$TRIGGERS where RDB$TRIGGER_INACTIVE = 0 "
                       "or RDB$TRIGGER_INACTIVE is null"));
    return present;
}

// What is missing, each with the statement that makes it, in the order they are made.
std::vector<std::pair<QString, QString>> missingWithStatements(Connection& connection) {
    // With the table absent, its index query finds nothing, so the table and both indexes are all
    // listed. The table comes first because the indexes and triggers refer to it.
    const Present present = presentObjects(connection);
    std::vector<std::pair<QString, QString>> missing;
    if (!present.table)
        missing.emplace_back(QStringLiteral("Tabela ausente: %1").arg(kTable), tableStatement());
    const QStringList indexes = indexStatements();
    const QStringList indexNames{kTransactionIndex, kMomentIndex};
    for (qsizetype i = 0; i < indexNames.size(); ++i)
        if (!present.indexes.contains(indexNames[i]))
            missing.emplace_back(
                QStringLiteral("Índice ausente: %1 em %2").arg(indexNames[i], kTable), indexes[i]);
    // A followed table the database lacks gets no trigger line, since no trigger could be made on
    // it.
    for (const QString& table : followedTables())
        if (present.tables.contains(table) && !present.triggers.contains(triggerName(table)))
            missing.emplace_back(
                QStringLiteral("Gatilho ausente: %1 em %2").arg(triggerName(table), table),
                triggerStatement(table));
    return missing;
}

}  // namespace

const QStringList& followedTables() {
    static const QStringList tables{QStringLiteral("TCONTREC"), QStringLiteral("TCONTPAG"),
                                    QStringLiteral("TCLIENTE"), QStringLiteral("TFORNECEDOR")};
    return tables;
}

// Gives the same statements, in the same order, that missingWithStatements gives for a database
// that has the followed tables and none of the log, without reading the catalogue.
QStringList createStatements() {
    QStringList statements{tableStatement()};
    statements << indexStatements();
    for (const QString& table : followedTables()) statements << triggerStatement(table);
    return statements;
}

QStringList missingObjects(Connection& connection) {
    QStringList lines;
    for (const auto& [line, statement] : missingWithStatements(connection)) lines << line;
    return lines;
}

// Each statement runs on its own, so a failure is logged and the next statement still runs. Only
// the lines of statements that ran without error are returned.
QStringList createMissingObjects(Connection& connection) {
    QStringList made;
    for (const auto& [line, statement] : missingWithStatements(connection)) {
        try {
            connection.ExecuteDirect(statement);
            made << line;
        } catch (const std::exception& error) {
            qWarning("%s deixado para a próxima abertura: %s", qUtf8Printable(line), error.what());
        }
    }
    return made;
}

bool ownsObject(const QString& name) {
    return name == kTable || name == kTransactionIndex || name == kMomentIndex;
}

qint64 horizonNow(Connection& connection) {
    return connection.oldestActiveTransaction();
}

// The rows are read before the mark: a pruning committed between the two
// reads shows in the mark, and the list then reads its rows whole.
std::optional<QHash<QString, QList<qint64>>> codesChangedSince(Connection& connection,
                                                               qint64 horizon) {
    // Codes come in the order they were first logged, each once per table: a code logged three
    // times is listed once. Rows with a null CODIGO are skipped, and TABELA > '' keeps the marks
    // out.
    QHash<QString, QList<qint64>> changed;
    try {
        Query rows(connection);
        rows.SQL() << QStringLiteral("select TABELA, CODIGO from %1").arg(kTable)
                   << QStringLiteral("where TRANSACAO >= :horizonte and TABELA > ''");
        rows.ParamByName(QStringLiteral("horizonte")).setAsInteger(horizon);
        rows.Open();
        QHash<QString, QSet<qint64>> seen;
        for (; !rows.Eof(); rows.Next()) {
            if (rows.Fields(1).IsNull())
                continue;
            const QString table = rows.Fields(0).AsString();
            const qint64 code = rows.Fields(1).AsInteger();
            if (!seen[table].contains(code)) {
                seen[table].insert(code);
                changed[table] << code;
            }
        }
        // A mark above the horizon means rows were pruned from the horizon on. With horizon 100
        // and a mark of 150, transactions 100 to 149 may have lost rows, so the answer is nothing.
        // A mark equal to the horizon passes, since a mark is one above the last pruned
        // transaction.
        Query mark(connection);
        mark.SQL() << QStringLiteral("select first 1 TRANSACAO from %1").arg(kTable)
                   << QStringLiteral("where TRANSACAO > :horizonte and TABELA = ''");
        mark.ParamByName(QStringLiteral("horizonte")).setAsInteger(horizon);
        mark.Open();
        if (!mark.Eof())
            return std::nullopt;
    } catch (const DatabaseError& error) {
        // A lost connection is raised again rather than turned into a full read.
        if (error.isConnectionLost())
            throw;
        return std::nullopt;  // an older database without the log: read whole
    }
    return changed;
}

void pruneAtStart(Connection& connection) {
    try {
        // One operation holds the three statements. It finds the newest transaction among rows
        // over a day old, adds a mark one above it, and deletes those rows and every older mark.
        runOperation(connection, [&] {
            Query last(connection);
            last.SQL() << QStringLiteral("select max(TRANSACAO) from %1").arg(kTable)
                       << QStringLiteral("where MOMENTO < current_timestamp - 1 and TABELA > ''");
            last.Open();
            // Null when no logged row is a day old yet; then nothing is pruned and no mark is
            // written.
            if (last.Fields(0).IsNull())
                return;
            // If rows over a day old reach transaction 480, the mark is 481. A list whose horizon
            // is 481 or more keeps using the log, and an earlier mark such as 300 is deleted
            // below.
            const qint64 mark = last.Fields(0).AsInteger() + 1;
            Query write(connection);
            write.SQL() << QStringLiteral("insert into %1 (TABELA, TRANSACAO) values ('', :marca)")
                               .arg(kTable);
            write.ParamByName(QStringLiteral("marca")).setAsInteger(mark);
            write.ExecSQL();
            Query remove(connection);
            remove.SQL() << QStringLiteral("delete from %1 where (MOMENTO < current_timestamp - 1")
                                .arg(kTable)
                         << QStringLiteral(
                                "and TABELA > '') or (TABELA = '' and TRANSACAO < :marca)");
            remove.ParamByName(QStringLiteral("marca")).setAsInteger(mark);
            remove.ExecSQL();
        });
    } catch (const std::exception& error) {
        qWarning("Limpeza do registro de alterações deixada para a próxima entrada: %s",
                 error.what());
    }
}

}  // namespace changelog
