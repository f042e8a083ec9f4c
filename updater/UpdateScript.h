// The update script: its text rules and the application of its blocks to the database.
//
// The script is plain UTF-8 text, one item per line: the first line "ARQUIVO DE ATUALIZAÇÃO",
// then blocks that each start with a line "VERSAO<number>" and hold one SQL statement spread
// over the lines that follow, and a last line "FIM". A block is closed by the next "VERSAO"
// line or by "FIM"; a block still open when the text ends is never applied.
//
// Several desktops may run the updater on one database at the same time: each block runs in
// its own transaction that reads the stored version again with a lock on its row, so a block
// is applied once however many updaters meet.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;

namespace atualizacao {

inline const QString kPrimeiraLinha = QStringLiteral("ARQUIVO DE ATUALIZAÇÃO");

// The lines of the script's bytes: UTF-8, a leading byte-order mark dropped and each line's
// trailing carriage return dropped, so that a script written on Windows reads the same.
QStringList scriptLines(const QByteArray& bytes);

// A version text as a number: the characters before the first "." or "," are the whole part,
// at most ten characters after that separator the fraction ("1.10" is 1.1, below 1.9; "13"
// is 13). Raises ConversionError when the text is no number.
double versionNumber(const QString& text);
// The number as it is stored in VERSAO: decimal comma, a whole number without decimals.
QString versionText(double version);

struct ScriptBlock {
    double version = 0;
    QString statement;  // the block's lines, each after one blank
    // A statement of blanks only runs nothing.
    bool hasStatement() const { return !statement.trimmed().isEmpty(); }
};

struct UpdateScript {
    std::vector<ScriptBlock> blocks;  // the closed blocks, in file order
    double lastVersionRead = 0;       // the version of the last "VERSAO" line read
};

// The blocks of the lines that follow the first line. Raises ConversionError for a "VERSAO"
// line whose number cannot be read, before any block is applied.
UpdateScript readUpdateScript(const QStringList& linesAfterFirst);

// The version stored in TVERSAO, read without lock; no row or an empty text reads as 0.
double storedVersion(Connection& connection);

enum class BlockOutcome { Applied, Skipped };

// Runs one block in a transaction of its own: the stored version is read again with a lock on
// its row, the statement runs only when the block is newer and holds a statement, and the
// block's version is written into VERSAO (the row is inserted when TVERSAO has none). A
// database error rolls the block back and is raised.
BlockOutcome applyBlock(Connection& connection, const ScriptBlock& block);

// Applies the blocks in order; `applied` is told of each block that ran.
void applyBlocks(Connection& connection, const UpdateScript& script,
                 const std::function<void(const ScriptBlock&)>& applied);

}  // namespace atualizacao
