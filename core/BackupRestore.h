// Putting a backup back in place of the main database file, in two steps so
// that the long one can run off the window's thread:
//
//     auto copy = backup::copyForRestore(backupFile, databaseFile, check);  // any thread
//     ... end every attachment of this program to the database ...
//     backup::replaceDatabase(*copy, databaseFile, check);
//
// A backup is either a copy of a database file (the backup of a database of
// this desktop) or a backup the engine wrote (the backup of a database on a
// server, see backup::serverBackup), which the engine restores.
//
// Nothing is replaced before the file has proved to be a whole database of
// this system: the engine's validation of every page, record and index finds
// no error, and every table of the system reads through. The replaced
// database is kept beside the new one until that one has opened in its place
// and read through again; if anything fails it is brought back. A refused
// restore changes nothing.
#pragma once

#include <QString>
#include <memory>

class Connection;
class QTemporaryFile;

namespace backup {

// Puts `backupFile` beside `databaseFile` as a new database readable and
// writable by its owner only (copied, or restored by the engine), and proves
// it whole, through `checkConnection` (account set, not open; it is left
// closed). The copy is removed when the returned file goes without having
// replaced the database. Raises DatabaseError or std::runtime_error saying why.
std::unique_ptr<QTemporaryFile> copyForRestore(const QString& backupFile,
                                               const QString& databaseFile,
                                               Connection& checkConnection);

// Puts the proved copy in place of `databaseFile`, keeping the replaced file
// beside it until the copy has opened there and read through (through
// `checkConnection`, left closed); then the replaced file goes. Raises
// std::runtime_error or DatabaseError when anything fails, with the replaced
// database back in place.
void replaceDatabase(QTemporaryFile& copy, const QString& databaseFile,
                     Connection& checkConnection);

// True when the file begins as a database file of the engine (its header page),
// not as a backup the engine wrote.
bool isDatabaseFile(const QString& file);

}  // namespace backup
