// Consistent copies of the database file, backups of a database on a server
// written by the server's engine, and the main window's automatic backup that
// makes one at each tick of its timer off the user-interface thread.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <memory>

class Connection;

namespace backup {

// Timer interval for an interval in minutes: 0 (timer off) for 0 or less,
// at most the longest interval a timer can hold.
int timerIntervalMs(qint64 minutes);

// The database string that reaches `databaseFile` the way `mainDatabaseString`
// reaches the main database: through the same server (its "host:",
// "host/port:" or "inet://host:port/" part kept), or the embedded engine for
// a local path.
QString databaseStringFor(const QString& mainDatabaseString, const QString& databaseFile);

// The name a backup's connection shows the other desktops' connections while
// it keeps the database file still (set with Connection::setProcessName
// before it opens): a backup mode that no such connection holds was left by
// a program killed during its backup.
inline const QString kBackupProcessName = QStringLiteral("Vertexa: cópia do banco de dados");

// Ends the backup mode of the database of `connection` when no live backup
// holds it (no other attachment named kBackupProcessName). True when it ended
// one. Raises DatabaseError.
bool endLeftoverBackupMode(Connection& connection);
// The same at start-up, where a failure must not keep the desktop from
// starting: the next backup meets the mode again and reports what fails.
void endLeftoverBackupModeQuietly(Connection& connection);

// Copies `databaseFile` to `targetFile` while the engine keeps the file still
// ("ALTER DATABASE BEGIN BACKUP" ... "END BACKUP" on `lockConnection`, which
// must be attached to that database, named kBackupProcessName). A backup mode
// left by a dead program is ended first. The target is written beside itself
// first and then put in place, readable and writable by its owner only.
// Raises DatabaseError or std::runtime_error; the database is always released.
void copyDatabase(Connection& lockConnection, const QString& databaseFile,
                  const QString& targetFile);

// The backup of a database on a server, written by that server's engine
// itself through its backup service (a consistent backup while the other
// desktops go on working): `databasePath` and `targetFile` are paths on the
// server, and the file is written there. `account` gives the server and the
// account (it need not be open). The file is a backup the engine restores
// (see BackupRestore.h), not a copy of the database file. Raises DatabaseError
// with the engine's reason.
void serverBackup(Connection& account, const QString& databasePath, const QString& targetFile);

}  // namespace backup

// One automatic backup at a time, on a worker thread with its own connection.
class AutomaticBackup : public QObject {
    Q_OBJECT
  public:
    explicit AutomaticBackup(QObject* parent = nullptr);
    ~AutomaticBackup() override;  // waits for a copy in progress

    // Starts copying `databaseFile` to `targetFile`, attaching through the
    // database and account of `mainConnection`; when that reaches its database
    // through a server, the server's engine writes the backup instead, both
    // paths being the server's (backup::serverBackup). False when a copy is
    // still running (the tick is skipped) or a file of this desktop does not
    // exist.
    bool start(const Connection& mainConnection, const QString& databaseFile,
               const QString& targetFile);
    bool running() const;
    void waitForFinished();

  signals:
    // On the user-interface thread; `error` is empty after a good copy.
    void finished(const QString& error);

  private:
    QFutureWatcher<QString> watcher_;
};
