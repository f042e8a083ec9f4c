/*
 * Prepares a verified database from a backup and swaps it in for the live database file.
 * copyForRestore creates a temporary file beside the database and fills it in one of two ways.
 * When the backup's header shows a database file it is copied byte for byte; otherwise the engine
 * restores it. The engine then validates the result, and every main table is read through.
 * replaceDatabase renames the current file aside, moves the copy into its place and reads it
 * through again on checkConnection. It deletes the old file only when that succeeds, and puts it
 * back otherwise.
 */
#include "core/BackupRestore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "core/DatabaseFileHeader.h"
#include "core/Schema.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DatabaseService.h"
#include "platform/data/Query.h"

namespace backup {

namespace {

constexpr qint64 kCopyChunkBytes = 1 << 20;
// This suffix names the old database while it is kept aside during replaceDatabase.
const QString kSufixoSubstituido = QStringLiteral(".substituido");

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

void copyContents(QFile& in, QTemporaryFile& out) {
    QByteArray buffer(kCopyChunkBytes, Qt::Uninitialized);
    // A read returning 0 marks end of file and ends the loop, while a negative count fails. The
    // final flush pushes the bytes into the file before it is closed and checked.
    for (qint64 got = in.read(buffer.data(), buffer.size()); got != 0;
         got = in.read(buffer.data(), buffer.size())) {
        if (got < 0)
            fail(
                QStringLiteral("Não foi possível ler %1: %2").arg(in.fileName(), in.errorString()));
        if (out.write(buffer.constData(), got) != got)
            fail(QStringLiteral("Não foi possível gravar %1: %2")
                     .arg(out.fileName(), out.errorString()));
    }
    if (!out.flush())
        fail(QStringLiteral("Não foi possível gravar %1: %2")
                 .arg(out.fileName(), out.errorString()));
}

void renameFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QStringLiteral("Não foi possível substituir %1: %2")
                 .arg(to, QString::fromLocal8Bit(std::strerror(errno))));
}

// Every table of the system, read to its last row: a page no table can be
// read from fails here.
void readEveryTable(Connection& connection) {
    // Only tables of DatabaseKind::Main are counted; count(*) reads every row, so a damaged page
    // makes its query fail.
    for (const schema::TableDef& table : schema::allTables()) {
        if (table.database == schema::DatabaseKind::Main)
            Query::scalarInt(connection, QStringLiteral("select count(*) from %1").arg(table.name));
    }
}

void openAndReadThrough(const QString& file, Connection& connection) {
    // The connection is repointed to this file, and callers reuse it afterwards.
    connection.setDatabase(file);
    connection.Open();
    try {
        readEveryTable(connection);
    } catch (...) {
        // The connection is closed on both paths, so the file is left unattached for the next
        // check or rename.
        connection.Close();
        throw;
    }
    connection.Close();
}

// The engine's validation first (it needs the file to itself), then the tables.
void proveWhole(const QString& backupFile, const QString& file, Connection& connection) {
    // Validation runs before openAndReadThrough attaches, because it needs the file to itself; any
    // error count above 0 rejects the backup.
    if (const qint64 errors = validationErrors(file, connection); errors > 0)
        fail(QStringLiteral("O arquivo de backup %1 está danificado: a validação do banco de "
                            "dados encontrou %2 erro(s).")
                 .arg(backupFile)
                 .arg(errors));
    openAndReadThrough(file, connection);
}

void copyDatabaseFile(const QString& backupFile, QTemporaryFile& copy) {
    QFile in(backupFile);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Não foi possível ler %1: %2").arg(backupFile, in.errorString()));
    copyContents(in, copy);
    // The copy is closed so that the engine can open the file by name in proveWhole.
    copy.close();
}

// The engine restores a backup it wrote into a file of that name, which must not exist yet.
void restoreByTheEngine(const QString& backupFile, QTemporaryFile& copy,
                        Connection& checkConnection) {
    // The temporary file is closed and deleted so that the engine can create it. The
    // QTemporaryFile keeps the name and its autoRemove, so a later failure still deletes the
    // restored file.
    copy.close();
    QFile::remove(copy.fileName());
    try {
        DatabaseService(checkConnection).restore(backupFile, copy.fileName());
    } catch (const DatabaseError& error) {
        fail(QStringLiteral("O arquivo %1 não é um backup que possa ser restaurado: %2")
                 .arg(backupFile, error.message()));
    }
    // The restored file gets the same owner-only access as a copied one.
    QFile::setPermissions(copy.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

bool isDatabaseFile(const QString& file) {
    using namespace header;
    QFile in(file);
    uchar page[kOdsOffset + 2];
    // An unreadable file, or one shorter than kOdsOffset + 2 bytes, is not taken as a database
    // file.
    if (!in.open(QIODevice::ReadOnly) ||
        in.read(reinterpret_cast<char*>(page), sizeof page) != sizeof page)
        return false;
    const quint16 ods = structureVersion(page);
    // All three checks must hold: the page type byte, the engine flag in the structure version,
    // and a known layout once that flag is masked off.
    return page[0] == kPageType && (ods & kOdsEngineFlag) != 0 &&
           isKnownStructure(ods & ~kOdsEngineFlag);
}

std::unique_ptr<QTemporaryFile> copyForRestore(const QString& backupFile,
                                               const QString& databaseFile,
                                               Connection& checkConnection) {
    // A temporary file is created readable and writable by its owner only.
    const QString folder = QFileInfo(databaseFile).absolutePath();
    // The copy goes in the database's own folder, so replaceDatabase's renames stay within one
    // directory.
    auto copy = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.restauracao-XXXXXX"));
    if (!copy->open())
        fail(QStringLiteral("Não foi possível gravar em %1: %2").arg(folder, copy->errorString()));
    // Any file without a database header is handed to the engine as a backup.
    if (isDatabaseFile(backupFile))
        copyDatabaseFile(backupFile, *copy);
    else
        restoreByTheEngine(backupFile, *copy, checkConnection);
    proveWhole(backupFile, copy->fileName(), checkConnection);
    // The returned QTemporaryFile still removes its file if dropped, until replaceDatabase takes
    // it over.
    return copy;
}

void replaceDatabase(QTemporaryFile& copy, const QString& databaseFile,
                     Connection& checkConnection) {
    const QString kept = databaseFile + kSufixoSubstituido;
    // With no existing database, the copy simply moves in and there is nothing to put back on
    // failure.
    const bool hadDatabase = QFileInfo::exists(databaseFile);
    if (hadDatabase)
        renameFile(databaseFile, kept);
    try {
        renameFile(copy.fileName(), databaseFile);
    } catch (...) {
        // If the copy cannot be moved in, the old file is renamed back.
        if (hadDatabase)
            renameFile(kept, databaseFile);
        throw;
    }
    // The file now lives under the database's name, so the copy object must no longer remove
    // anything.
    copy.setAutoRemove(false);
    try {
        // The new file is read through again under its final name before the old one is discarded.
        openAndReadThrough(databaseFile, checkConnection);
    } catch (...) {
        // A new file that fails the read is deleted, and the old one, if any, returns to its name.
        QFile::remove(databaseFile);
        if (hadDatabase)
            renameFile(kept, databaseFile);
        throw;
    }
    // The old database is deleted only after the new one has been read through.
    if (hadDatabase)
        QFile::remove(kept);
}

}  // namespace backup
