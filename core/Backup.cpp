/*
 * Makes a consistent copy of a database file, or has a server's engine write a backup, and runs
 * one such job at a time on a worker thread. For a local file, copyDatabase first ends any backup
 * mode that a dead program left, which it checks through the monitoring tables. It then puts the
 * database into backup mode on its own connection and copies the file into a temporary file beside
 * the target. It clears the backup-state flags in the copy's header, renames the copy into place,
 * and ends backup mode whether or not the copy worked. AutomaticBackup::start builds a fresh
 * connection from the main one and hands the job to QtConcurrent::run; the worker returns an error
 * message, empty on success, which the watcher delivers through finished.
 */
#include "core/Backup.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/DatabaseFileHeader.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DatabaseService.h"
#include "platform/data/DatabaseString.h"
#include "platform/data/Query.h"

namespace backup {

// Example: 5 minutes gives 300000 ms. The cap check allows at most INT_MAX / 60000 = 35791
// minutes, so 35792 minutes or more returns INT_MAX instead of overflowing the int multiplication.
int timerIntervalMs(qint64 minutes) {
    if (minutes <= 0)
        return 0;
    constexpr qint64 longest = std::numeric_limits<int>::max();
    constexpr qint64 msPerMinute = 60000;
    if (minutes > longest / msPerMinute)
        return static_cast<int>(longest);
    return static_cast<int>(minutes * msPerMinute);
}

QString databaseStringFor(const QString& mainDatabaseString, const QString& databaseFile) {
    return parseDatabaseString(mainDatabaseString).forFile(databaseFile);
}

namespace {

// MON$BACKUP_STATE of a database whose file is held still, its changes kept
// aside in a delta file.
constexpr int kBackupStalled = 1;

// The monitoring table holds one row for the attached database; its state is compared with
// kBackupStalled by endLeftoverBackupMode.
int backupState(Connection& connection) {
    return static_cast<int>(
        Query::scalarInt(connection, QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE")));
}

// Other attachments of the same account that are a backup in progress.
qint64 liveBackups(Connection& connection) {
    // CURRENT_CONNECTION excludes the asking connection, so a backup checking on its own lock
    // connection does not count itself as live.
    return Query::scalarInt(connection,
                            QStringLiteral("select count(*) from MON$ATTACHMENTS"
                                           " where MON$REMOTE_PROCESS = :nome"
                                           " and MON$ATTACHMENT_ID <> CURRENT_CONNECTION"),
                            {{QStringLiteral("nome"), kBackupProcessName}});
}

}  // namespace

// Both conditions are needed: only a stalled database with no other kBackupProcessName attachment
// is released, so a backup that another desktop is running keeps its mode.
bool endLeftoverBackupMode(Connection& connection) {
    if (backupState(connection) != kBackupStalled || liveBackups(connection) > 0)
        return false;
    connection.ExecuteDirect(QStringLiteral("ALTER DATABASE END BACKUP"));
    return true;
}

void endLeftoverBackupModeQuietly(Connection& connection) {
    try {
        endLeftoverBackupMode(connection);
    } catch (const DatabaseError&) {
        // Reported by the next backup, which meets the mode again.
    }
}

namespace {

// Every failure in the file copy becomes std::runtime_error, whose text AutomaticBackup's worker
// returns as its error.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// A file copied while the engine held it still carries the "backup in
// progress" state in its header page, which makes the copy look for a delta
// file of its own. The copy is put back to the normal state, as the engine's
// own fix-up of such a copy does (header flags, on-disk structures 12 and 13).
void markCopyAsNormal(QFileDevice& copy) {
    using namespace header;
    constexpr quint16 kBackupStateMask = 0x0C00;
    // Only kFlagsOffset + 2 bytes from offset 0 are read, just enough to reach the two flag bytes;
    // a shorter file fails.
    uchar page[kFlagsOffset + 2];
    if (!copy.seek(0) || copy.read(reinterpret_cast<char*>(page), sizeof page) != sizeof page)
        fail(QStringLiteral("A cópia de %1 está incompleta.").arg(copy.fileName()));
    // The engine flag bit is masked off before the structure check, so only recognised on-disk
    // layouts are altered.
    if (!isKnownStructure(structureVersion(page) & ~kOdsEngineFlag))
        fail(QStringLiteral("Formato de banco de dados não suportado pela cópia automática."));
    // The flags are little-endian: bytes 0x05, 0x0C give 0x0C05, and clearing the mask leaves
    // 0x0005, which is written back as 0x05, 0x00. Every other flag bit is kept.
    const quint16 flags = quint16(page[kFlagsOffset] | page[kFlagsOffset + 1] << 8);
    const quint16 normal = flags & ~kBackupStateMask;
    const uchar bytes[2] = {uchar(normal & 0xFF), uchar(normal >> 8)};
    if (!copy.seek(kFlagsOffset) || copy.write(reinterpret_cast<const char*>(bytes), 2) != 2)
        fail(QStringLiteral("Não foi possível gravar %1: %2")
                 .arg(copy.fileName(), copy.errorString()));
}

void copyFileContents(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Não foi possível ler %1: %2").arg(source, in.errorString()));

    // A temporary file is created readable and writable by its owner only.
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.backup-XXXXXX"));
    if (!out.open())
        fail(QStringLiteral("Não foi possível gravar em %1: %2")
                 .arg(QFileInfo(target).absolutePath(), out.errorString()));
    // The file is copied in 1 MiB chunks; a read returning 0 ends the loop, and a negative result
    // fails.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0)
            fail(QStringLiteral("Não foi possível ler %1: %2").arg(source, in.errorString()));
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got)
            fail(QStringLiteral("Não foi possível gravar %1: %2").arg(target, out.errorString()));
    }
    // The header is patched on the temporary copy before the flush and rename, so the target never
    // holds a copy still marked as in backup.
    markCopyAsNormal(out);
    if (!out.flush())
        fail(QStringLiteral("Não foi possível gravar %1: %2").arg(target, out.errorString()));
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (std::rename(QFile::encodeName(out.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        fail(QStringLiteral("Não foi possível gravar %1: %2")
                 .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Until the rename succeeds, autoRemove stays on, so any earlier failure deletes the partial
    // temporary file; after the rename the temporary name no longer exists.
    out.setAutoRemove(false);
}

}  // namespace

void copyDatabase(Connection& lockConnection, const QString& databaseFile,
                  const QString& targetFile) {
    // Ending the leftover mode first means BEGIN BACKUP does not meet a mode left by a killed
    // program.
    endLeftoverBackupMode(lockConnection);
    lockConnection.ExecuteDirect(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
    try {
        copyFileContents(databaseFile, targetFile);
    } catch (...) {
        try {
            lockConnection.ExecuteDirect(QStringLiteral("ALTER DATABASE END BACKUP"));
        } catch (const DatabaseError&) {
            // The copy's own failure is the one to report.
        }
        throw;
    }
    // On success END BACKUP runs outside the try, so its own DatabaseError reaches the caller.
    lockConnection.ExecuteDirect(QStringLiteral("ALTER DATABASE END BACKUP"));
}

void serverBackup(Connection& account, const QString& databasePath, const QString& targetFile) {
    DatabaseService(account).backup(databasePath, targetFile);
}

}  // namespace backup

AutomaticBackup::AutomaticBackup(QObject* parent) : QObject(parent) {
    // The watcher belongs to this object's thread, so finished is emitted there and result() is
    // read only once the future is done.
    connect(&watcher_, &QFutureWatcher<QString>::finished, this,
            [this] { emit finished(watcher_.result()); });
}

AutomaticBackup::~AutomaticBackup() {
    // Waiting keeps the watcher from being destroyed while the worker still runs.
    waitForFinished();
}

bool AutomaticBackup::running() const {
    return watcher_.isRunning();
}

void AutomaticBackup::waitForFinished() {
    watcher_.waitForFinished();
}

bool AutomaticBackup::start(const Connection& mainConnection, const QString& databaseFile,
                            const QString& targetFile) {
    const bool throughServer = parseDatabaseString(mainConnection.databaseString()).throughServer;
    // For a server, databaseFile is the server's path, so its existence on this machine is not
    // checked.
    if (running() || (!throughServer && !QFileInfo(databaseFile).isFile()))
        return false;
    // The counter is shared by every instance; fetchAndAddRelaxed returns the old value, giving
    // the names AUTOMATIC_BACKUP_0, AUTOMATIC_BACKUP_1 and so on.
    static QAtomicInteger<int> serial = 0;
    // The connection is held by shared_ptr and captured by value, so the worker owns it
    // independently of this object and of mainConnection.
    auto connection = std::make_shared<Connection>(
        QStringLiteral("AUTOMATIC_BACKUP_%1").arg(serial.fetchAndAddRelaxed(1)));
    connection->copySettingsFrom(mainConnection);
    // The process name is set before the connection opens, so that other desktops' liveBackups
    // count this attachment while it holds the file.
    connection->setProcessName(backup::kBackupProcessName);
    connection->setDatabase(
        backup::databaseStringFor(mainConnection.databaseString(), databaseFile));
    watcher_.setFuture(
        QtConcurrent::run([connection, databaseFile, targetFile, throughServer]() -> QString {
            try {
                if (throughServer) {
                    backup::serverBackup(*connection, databaseFile, targetFile);
                    return {};
                }
                // Only the local copy attaches; the server path leaves the connection unopened.
                connection->Open();
                backup::copyDatabase(*connection, databaseFile, targetFile);
                connection->Close();
                return {};
            } catch (const std::exception& error) {
                // Errors become the result string; an empty string means success.
                return QString::fromUtf8(error.what());
            }
        }));
    return true;
}
