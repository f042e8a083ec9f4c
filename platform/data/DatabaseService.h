#pragma once
// The engine's own work on whole databases, through its service manager: a backup the engine
// writes itself (consistent while other attachments go on working), the restore of such a
// backup into a new database, and the engine's validation of every page, record and index of a
// database file.
//
// The service manager is the one of the server a connection's database string names
// ("host:", "host/port:", "inet://host:port/"), or the embedded engine for a path of this
// desktop; the account is the connection's. File names are as that engine's machine sees them:
// a backup of a database on a server is written by the server, on the server.
#include <QString>
#include <QStringList>

class Connection;

class DatabaseService {
  public:
    // Attaches to the service manager that `account`'s database string reaches, with its
    // account (the connection itself need not be open). Raises DatabaseError.
    explicit DatabaseService(Connection& account);
    ~DatabaseService();
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

    // Backs `databasePath` up into `backupFile` (replaced when it exists) and waits for the end.
    // Raises DatabaseError with the engine's reason.
    void backup(const QString& databasePath, const QString& backupFile);
    // Restores `backupFile` into the new database `databasePath` (refused when a file of that
    // name exists) and waits for the end. A backup the engine cannot read through to its end
    // raises DatabaseError; what it may have created is the caller's to remove.
    void restore(const QString& backupFile, const QString& databasePath);

  private:
    void run(const QByteArray& request);

    unsigned int handle_ = 0;  // isc_svc_handle
};

// The errors the engine's validation finds in the database `databaseString` names (pages,
// records, indexes, transactions; nothing is mended), attaching with `account`'s account; 0
// for a whole database. The validation needs the database to itself: no other attachment may
// hold it. Raises DatabaseError when it cannot attach.
qint64 validationErrors(const QString& databaseString, Connection& account);
