// Putting a backup file back in place of the main database file, in two
// steps so that the long one can run off the window's thread:
//
//     auto copy = backup::copyForRestore(backupFile, databaseFile, check);  // any thread
//     ... end every attachment of this program to the database ...
//     backup::replaceDatabase(*copy, databaseFile);
//
// Whatever fails, the database file is left whole: it is only ever replaced
// by one rename of a complete, checked copy.
#pragma once

#include <QString>
#include <memory>

class Connection;
class QTemporaryFile;

namespace backup {

// Copies `backupFile` beside `databaseFile` into a new file readable and
// writable by its owner only, and checks that the copy opens, through
// `checkConnection` (account set, not open; it is left closed), as a database
// holding TVERSAO. The copy is removed when the returned file goes without
// having replaced the database. Raises DatabaseError or std::runtime_error.
std::unique_ptr<QTemporaryFile> copyForRestore(const QString& backupFile,
                                               const QString& databaseFile,
                                               Connection& checkConnection);

// Renames the checked copy over `databaseFile` in one step. Raises
// std::runtime_error when the rename fails (the database is then untouched).
void replaceDatabase(QTemporaryFile& copy, const QString& databaseFile);

}  // namespace backup
