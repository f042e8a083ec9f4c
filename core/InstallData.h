// Creation of a missing database with its tables and the installation data
// the system reads but never creates: the four named cash-book accounts, the
// parameter rows, the version row, the company row, the default login
// account, and the configuration and language rows of CONFIG.GDB.
#pragma once

#include <QString>
#include <functional>

#include "core/Schema.h"

class Connection;

namespace install {

// A database is built under this name beside its final one and renamed into
// place only when its tables and installation rows are complete, so that a
// program killed during the creation leaves no file the next start would take
// for a database. A leftover is removed by the next creation or start.
QString buildingPath(const QString& path);
void removeLeftoverBuilding(const QString& path);

// Test seam: the steps of a creation, told with the final path, so that a test
// can kill the program at each of them.
enum class CreationStep { FileCreated, TablesCreated, RowsWritten, Complete, InPlace };
using CreationObserver = std::function<void(const QString& path, CreationStep step)>;
void setCreationObserver(CreationObserver observer);

// Version text of a newly created main database.
inline const QString kInitialVersion = QStringLiteral("1.0");

// Creates the main database file with its tables and installation data.
// The default login account (rights "SIM", type "ADMINISTRADOR") is given
// here with its password in clear; it is stored hashed. On any failure the
// half-made file is removed and the error propagates; a file already at
// `path` is never replaced.
void createMainDatabase(const QString& path, const QString& user, const QString& password,
                        const QString& defaultLogin, const QString& defaultPassword);
// The same with the default login account of the installation settings.
void createMainDatabase(const QString& path, const QString& user, const QString& password);

// Creates CONFIG.GDB with its tables, its configuration row (automatic
// backup off, the file to back up being `mainDatabase`) and its language row.
void createConfigDatabase(const QString& path, const QString& user, const QString& password,
                          const QString& mainDatabase);

// Switches the synchronous page writes of a database file on or off (the
// database must have no other attachment). A database is created with them
// off, which is many times faster, and switched on when it is complete; test
// databases keep them off.
void setForcedWrites(const QString& path, const QString& user, const QString& password, bool on);

// The installation rows alone, on an open database that has the tables.
void writeMainInstallData(Connection& connection, const QString& defaultLogin,
                          const QString& defaultPasswordHash);
void writeConfigInstallData(Connection& connection, const QString& mainDatabase);

// Moves each table's code generator past the codes its rows hold, as a
// database the program has used has them: after rows stored with codes of
// their own (the installation rows, a generated history).
void moveGeneratorsPastRows(Connection& connection, schema::DatabaseKind database);

}  // namespace install
