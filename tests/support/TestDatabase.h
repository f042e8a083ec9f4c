// A Firebird database of its own for each test, in a temporary folder: created
// empty, or copied from a template file (a database made once per test run).
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class Connection;

class TestDatabase {
  public:
    // A new empty database created through the engine.
    TestDatabase();
    // A copy of an existing database file (for example a template with the whole schema).
    explicit TestDatabase(const QString& templatePath);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString path() const { return path_; }
    QString folder() const { return dir_.path() + QLatin1Char('/'); }

    // The embedded connection to the file, opened on first use.
    Connection& connection();
    // Runs each statement with its own commit (DDL and installation rows).
    void execute(const QStringList& statements);
    // Another embedded connection to the same file.
    std::unique_ptr<Connection> newConnection(const QString& name) const;

    // Account of the tests: VX_TEST_DB_USER / VX_TEST_DB_PASSWORD, else "SYSDBA" without
    // password (embedded), so that files made here also belong to the server's test account.
    static QString user();
    static QString password();
    // VX_TEST_SERVER is set: tests of several desktops can run.
    static bool serverAvailable();
    // A connection through the server ("host:" + path). The embedded connection of
    // this object is closed first: the server keeps the file to itself.
    std::unique_ptr<Connection> serverConnection(const QString& name);

  private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<Connection> connection_;
};

// Sets a generator back to 0, so that it gives 1 next. Written through
// GEN_ID, which every engine reads alike: a sequence restarted "with 0"
// gives 1 next on Firebird 3 but 0 on Firebird 4.
void putGeneratorBack(Connection& connection, const QString& generator);

// True where the engine runs a statement that waited on another desktop's
// change again by itself once that desktop commits, instead of refusing it
// with an update conflict: Firebird 4's read-committed transactions read
// consistently (isolation mode 4), Firebird 3's do not.
bool engineRestartsWaitingStatements(Connection& connection);

// The first column of the first row a query gives, as text ("" when no row).
QString scalarText(Connection& connection, const QString& sql);
// Every row of a query, one text per row with its values joined by "|"; NULL reads "null".
QStringList queryRows(Connection& connection, const QString& sql);
