/*
 * Turns the update script's lines into versioned blocks and applies each block to the database in
 * order, skipping blocks that are not newer than the stored version. readUpdateScript groups lines
 * into blocks, and applyBlocks hands each block to applyBlock. applyBlock repeats applyBlockOnce
 * when another updater has stored the version row meanwhile. Within one transaction, each attempt
 * reads the version row with a lock, runs the statement and then writes the block's version, so
 * the version row moves forward together with the statement it records.
 */
#include "updater/UpdateScript.h"

#include <optional>

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "platform/sys/FormatSettings.h"

namespace atualizacao {

namespace {

const QString kInicioDeBloco = QStringLiteral("VERSAO");
const QString kFim = QStringLiteral("FIM");
// Fraction characters beyond this count after the separator are dropped before conversion.
constexpr qsizetype kMaximoDigitosDaFracao = 10;

// A second updater may insert the missing version row between this block's read and its
// insert (and even move it on to a later version before the insert runs); the block is then
// read again, now finding the row locked for it.
constexpr int kTentativasDoBloco = 3;

// exists tells a missing row from an empty text: both give number 0, but only a missing row leads
// to an insert instead of an update.
struct StoredVersion {
    bool exists = false;
    QString text;
    double number = 0;
};

double numberOfStoredText(const QString& text) {
    return text.trimmed().isEmpty() ? 0 : versionNumber(text.trimmed());
}

StoredVersion lockedStoredVersion(Connection& connection) {
    Query query(connection);
    // The lock taken here is held by the block's transaction until it commits or rolls back.
    query.setSQL(QStringLiteral("select VERSAO from TVERSAO with lock"));
    query.Open();
    if (query.Eof())
        return {};
    const QString text = query.FieldByName(QStringLiteral("VERSAO")).AsString();
    return {true, text, numberOfStoredText(text)};
}

void updateStoredVersion(Connection& connection, const QString& storedText, double version) {
    Query query(connection);
    // Matching on the text that was read means only the row as it was read is changed.
    query.setSQL(QStringLiteral("update TVERSAO set VERSAO = :nova where VERSAO = :anterior"));
    query.ParamByName(QStringLiteral("nova")).setAsString(versionText(version));
    query.ParamByName(QStringLiteral("anterior")).setAsString(storedText);
    query.ExecSQL();
}

// The version row, only while there is none: false when another updater's row was
// committed since this block read the table.
bool insertStoredVersion(Connection& connection, double version) {
    Query query(connection);
    query.setSQL(
        QStringLiteral("insert into TVERSAO (VERSAO) select :nova from RDB$DATABASE "
                       "where not exists (select 1 from TVERSAO)"));
    query.ParamByName(QStringLiteral("nova")).setAsString(versionText(version));
    query.ExecSQL();
    return query.RowsAffected() == 1;
}

// Empty: another updater stored the version row meanwhile; this block's work is rolled back
// and the block read again.
std::optional<BlockOutcome> applyBlockOnce(Connection& connection, const ScriptBlock& block) {
    TransactionScope scope(connection);
    const StoredVersion stored = lockedStoredVersion(connection);
    // Example: stored "1,5" and block 1.10 give 1.1 ≤ 1.5, so the block is skipped without running
    // its statement.
    if (block.version <= stored.number || !block.hasStatement())
        return BlockOutcome::Skipped;
    connection.ExecuteDirect(block.statement);
    if (stored.exists)
        updateStoredVersion(connection, stored.text, block.version);
    else if (!insertStoredVersion(connection, block.version))
        return std::nullopt;
    scope.Commit();
    return BlockOutcome::Applied;
}

}  // namespace

QStringList scriptLines(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // A byte-order mark at the start would otherwise become part of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

double versionNumber(const QString& text) {
    qsizetype separator = 0;
    // Example "2,5": the separator is at 1, whole is "2" and fraction is "5", and they are
    // rejoined with the configured decimal separator so StrToFloat reads 2.5 whichever separator
    // the text used.
    while (separator < text.size() && text[separator] != u'.' && text[separator] != u',')
        ++separator;
    if (separator == text.size())
        return StrToFloat(text);
    const QString whole = text.left(separator);
    const QString fraction = text.mid(separator + 1, kMaximoDigitosDaFracao);
    return StrToFloat(whole + formatSettings().decimalSeparator + fraction);
}

QString versionText(double version) {
    return FloatToStr(version);
}

UpdateScript readUpdateScript(const QStringList& linesAfterFirst) {
    UpdateScript script;
    ScriptBlock current;
    for (const QString& line : linesAfterFirst) {
        if (line == kFim) {
            script.blocks.push_back(current);
            return script;
        }
        if (line.startsWith(kInicioDeBloco)) {
            // The first "VERSAO" line also pushes the block of the lines before it, which has
            // version 0.
            script.blocks.push_back(current);
            current = ScriptBlock{versionNumber(line.mid(kInicioDeBloco.size())), QString()};
            script.lastVersionRead = current.version;
            continue;
        }
        // Each line is joined after a blank so the words on adjacent lines stay apart.
        current.statement += QLatin1Char(' ') + line;
    }
    return script;  // no "FIM": the open block is never applied
}

double storedVersion(Connection& connection) {
    Query query(connection);
    query.setSQL(QStringLiteral("select VERSAO from TVERSAO"));
    query.Open();
    return query.Eof() ? 0
                       : numberOfStoredText(query.FieldByName(QStringLiteral("VERSAO")).AsString());
}

BlockOutcome applyBlock(Connection& connection, const ScriptBlock& block) {
    // The loop ends only by a return or a throw: a lost insert or a duplicate-key error starts
    // another attempt, up to kTentativasDoBloco attempts.
    for (int attempt = 1;; ++attempt) {
        try {
            if (const std::optional<BlockOutcome> outcome = applyBlockOnce(connection, block))
                return *outcome;
            if (attempt == kTentativasDoBloco)
                throw DatabaseError(QStringLiteral(
                    "A versão do banco de dados mudou durante a atualização; tente novamente."));
        } catch (const DatabaseError& error) {
            // Any other database error, or a duplicate key on the last attempt, is raised at once.
            if (!error.isDuplicateKey() || attempt == kTentativasDoBloco)
                throw;
        }
    }
}

void applyBlocks(Connection& connection, const UpdateScript& script,
                 const std::function<void(const ScriptBlock&)>& applied) {
    for (const ScriptBlock& block : script.blocks) {
        // applied may be empty, and skipped blocks are never reported to it.
        if (applyBlock(connection, block) == BlockOutcome::Applied && applied)
            applied(block);
    }
}

}  // namespace atualizacao
