// Databases for tests, made from the schema: a template main database and a
// template configuration database (tables and installation data) are created
// once per test program run, and each test copies them into a folder of its
// own, which is fast.
#pragma once

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "tests/support/TempInstall.h"

class Connection;
class TDM;

namespace testdb {

// Database account of the embedded engine in tests.
inline const QString kUser = QStringLiteral("SYSDBA");
inline const QString kPassword;
// Default login account of the template main database.
inline const QString kDefaultLogin = QStringLiteral("ADMIN");
inline const QString kDefaultPassword = QStringLiteral("ADMIN");

// Copies the template main database to `path` (the file must not exist).
void copyMainDatabase(const QString& path);
// Copies the template configuration database to `path`.
void copyConfigDatabase(const QString& path);

// A connection named `name`, set up on `path` with the test account and open.
std::unique_ptr<Connection> openConnection(const QString& path, const QString& name);

// Rows a test writes with codes of its own stand as if the system had stored
// them: every table's code generator is moved past its highest code.
void takeStoredCodes(Connection& connection);

// Every table's code generator set back to 0, behind the codes its rows
// hold, as rows written with codes of their own leave them (an update
// script, the SQL console, an import, a database filled by another program).
void putGeneratorsBehind(Connection& connection);

// A cash book an import wrote, one day row a day from kOldCashBookStart with
// one movement each (100 on the account "VENDA"), at codes 1 to
// kOldCashDays, more than a code-taking path ever tried in a row, even two
// desktops together; then every generator put behind (putGeneratorsBehind).
// Dated years before the tests' days, it gives them no previous balance.
inline const QDate kOldCashBookStart = QDate(2001, 1, 1);
constexpr int kOldCashDays = 60;
void leaveGeneratorsBehind(Connection& connection);

// Writes the test account of the database server into the installation
// settings, so that a data module started there reaches the server.
void writeServerAccount(TempInstall& install);

// A new main database in a folder of its own, for a server to hold.
struct ServerDatabase {
    ServerDatabase();
    QTemporaryDir folder;
    QString path;
};

// A temporary folder holding MERIVOX.GDB and CONFIG.GDB copied from the
// templates; removed with the object.
class DatabaseFolder {
  public:
    DatabaseFolder();
    QString folder() const;  // ends with "/"
    QString mainPath() const { return folder() + QStringLiteral("MERIVOX.GDB"); }
    QString configPath() const { return folder() + QStringLiteral("CONFIG.GDB"); }

  private:
    QTemporaryDir dir_;
};

// An installation folder (TempInstall) holding MERIVOX.GDB and CONFIG.GDB
// copied from the templates and the configuration line naming MERIVOX.GDB,
// with the data module DM created on it and connected (its chains closed).
// DM is deleted and reset with the object.
class TestDataModule {
  public:
    TestDataModule();
    ~TestDataModule();
    TestDataModule(const TestDataModule&) = delete;
    TestDataModule& operator=(const TestDataModule&) = delete;

    TempInstall& install() { return install_; }
    QString mainPath() const { return install_.filePath(QStringLiteral("MERIVOX.GDB")); }
    QString configPath() const { return install_.filePath(QStringLiteral("CONFIG.GDB")); }
    TDM& dm() { return *dm_; }

  private:
    TempInstall install_;
    std::unique_ptr<TDM> dm_;
};

// One desktop of a server installation: an installation folder with the
// server account, the template configuration database and the configuration
// line naming a new main database on the test server (VX_TEST_SERVER), with
// the data module DM created on it and connected. A second desktop opens its
// own data module on `linha`. DM is deleted and reset with the object.
class ServerDesktop {
  public:
    ServerDesktop();
    ~ServerDesktop();
    ServerDesktop(const ServerDesktop&) = delete;
    ServerDesktop& operator=(const ServerDesktop&) = delete;

    TempInstall install;
    ServerDatabase servidor;
    QString linha;  // "server:path" of the main database

  private:
    std::unique_ptr<TDM> dm_;
};

}  // namespace testdb
