/*
 * Gives each test its own Firebird file in a temporary folder, either created empty or copied from
 * a template. One embedded connection is held and opened on demand. Other embedded connections or
 * server connections can be made to the same file. The free helpers run single-value and row
 * queries and reset generators for assertions.
 */
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <stdexcept>

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"

namespace {
// Counts across every `TestDatabase` in the process, so each held connection gets a distinct name:
// "TEST1", "TEST2" and so on.
int sequence = 0;
}

TestDatabase::TestDatabase() {
    path_ = dir_.filePath(QStringLiteral("TEST.FDB"));
    Connection::CreateDatabase(path_, user(), password());
}

TestDatabase::TestDatabase(const QString& templatePath) {
    path_ = dir_.filePath(QStringLiteral("TEST.FDB"));
    if (!QFile::copy(templatePath, path_))
        throw std::runtime_error("cannot copy the template database " + templatePath.toStdString());
    // Sets owner read and write, so the copy can be written even when the template could not.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

TestDatabase::~TestDatabase() {
    // Closes the connection while the folder still holds the file.
    connection_.reset();
}

Connection& TestDatabase::connection() {
    if (!connection_) {
        connection_ = newConnection(QStringLiteral("TEST%1").arg(++sequence));
    }
    // Reopens the connection after `serverConnection` closed it.
    if (!connection_->Connected())
        connection_->Open();
    return *connection_;
}

void TestDatabase::execute(const QStringList& statements) {
    for (const QString& statement : statements) connection().ExecuteDirect(statement);
}

std::unique_ptr<Connection> TestDatabase::newConnection(const QString& name) const {
    auto connection = std::make_unique<Connection>(name);
    connection->setDatabase(path_);
    connection->setAccount(user(), password());
    connection->Open();
    return connection;
}

QString TestDatabase::user() {
    const QString configured = qEnvironmentVariable("VX_TEST_DB_USER");
    return configured.isEmpty() ? QStringLiteral("SYSDBA") : configured;
}

QString TestDatabase::password() {
    return qEnvironmentVariable("VX_TEST_DB_PASSWORD");
}

bool TestDatabase::serverAvailable() {
    return !qEnvironmentVariable("VX_TEST_SERVER").isEmpty();
}

std::unique_ptr<Connection> TestDatabase::serverConnection(const QString& name) {
    if (connection_)
        connection_->Close();
    auto connection = std::make_unique<Connection>(name);
    // With VX_TEST_SERVER "dbhost" this gives "dbhost:/tmp/…/TEST.FDB". The path is the temporary
    // folder on this machine, so the server must see the same path.
    connection->setDatabase(qEnvironmentVariable("VX_TEST_SERVER") + QLatin1Char(':') + path_);
    connection->setAccount(user(), password());
    connection->Open();
    return connection;
}

void putGeneratorBack(Connection& connection, const QString& generator) {
    const QString name = sqlIdentifier(generator);
    // Adds the negative of the current value. For a generator at 7, `gen_id(g, -7)` leaves it at
    // 0.
    Query::scalarInt(
        connection,
        QStringLiteral("select gen_id(%1, -gen_id(%1, 0)) from RDB$DATABASE").arg(name));
}

bool engineRestartsWaitingStatements(Connection& connection) {
    constexpr int kReadConsistency = 4;
    return Query::scalarInt(connection,
                            "select MON$ISOLATION_MODE from MON$TRANSACTIONS"
                            " where MON$TRANSACTION_ID = CURRENT_TRANSACTION") == kReadConsistency;
}

QString scalarText(Connection& connection, const QString& sql) {
    Query query(connection);
    query.setSQL(sql);
    query.Open();
    // Gives an empty string when there is no row and the text of the first column otherwise.
    return query.Eof() ? QString() : query.Fields(0).AsString();
}

QStringList queryRows(Connection& connection, const QString& sql) {
    Query query(connection);
    query.setSQL(sql);
    query.Open();
    QStringList result;
    for (; !query.Eof(); query.Next()) {
        QStringList values;
        for (int i = 0; i < query.FieldCount(); ++i) {
            Field& field = query.Fields(i);
            values << (field.IsNull() ? QStringLiteral("null") : field.AsString());
        }
        result << values.join(QLatin1Char('|'));
    }
    return result;
}
