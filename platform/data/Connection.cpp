/*
 * Keeps the settings of one database (database string, account, process name) and a
 * ConnectionSession that owns the engine attachment. Open attaches through the session, and
 * ExecuteDirect runs a statement through a TransactionLease on it. The account and lock timeout
 * reach the session as soon as they are set, while the database string is read only when Open
 * attaches. database() opens a separate Qt SQL handle, registered under the connection's name. The
 * destructor signals connectionGone, detaches and removes that Qt handle.
 */
#include "platform/data/Connection.h"

#include <QFileInfo>
#include <QSqlError>
#include <algorithm>

#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdSession.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/SqlText.h"

Connection::Connection(const QString& connectionName)
    : name_(connectionName), session_(std::make_unique<ConnectionSession>()) {
    session_->setLockTimeout(kDefaultLockTimeoutSeconds);
}

Connection::~Connection() {
    // Called first, while the session may still be attached, and before Close and the removal of
    // the Qt handle.
    connectionGone(*this);
    Close();
    if (QSqlDatabase::contains(name_)) {
        // Passing false fetches the registered handle without opening it. It is closed before
        // removeDatabase drops the name.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
}

void Connection::setDatabase(const QString& databaseString) {
    // An attached session is left as it is; the new string is used at the next Open.
    database_ = databaseString;
}

void Connection::setAccount(const QString& user, const QString& password) {
    user_ = user;
    password_ = password;
    session_->setAccount(user, password);
}

void Connection::copySettingsFrom(const Connection& other) {
    database_ = other.database_;
    setAccount(other.user_, other.password_);
    // Goes through setLockTimeout, so the copied value is clamped the same way.
    setLockTimeout(other.lockTimeout());
}

void Connection::setLockTimeout(int seconds) {
    // Zero or a negative number becomes 1 second.
    session_->setLockTimeout(std::max(1, seconds));
}

int Connection::lockTimeout() const {
    return session_->lockTimeout();
}

void Connection::Open() {
    // Settings changed since the attachment take no effect until Close and a new Open.
    if (Connected())
        return;
    if (database_.isEmpty())
        throw DatabaseError(
            QStringLiteral("Nenhum banco de dados informado para a conexão %1").arg(name_));
    session_->attach(database_, user_, password_, processName_);
    // Reached only after a successful attach, since a failing attach throws first.
    connectionOpenedAgain(*this);
}

void Connection::Close() {
    session_->detach();
}

bool Connection::Connected() const {
    return session_->attached();
}

void Connection::ExecuteDirect(const QString& sql) {
    TransactionLease lease(*this);
    FbStatement statement(lease.db(), lease.handle());
    statement.prepare(sql);
    statement.execute();
    // Reached only when prepare and execute did not throw.
    lease.finish();
}

qint64 Connection::oldestActiveTransaction() {
    if (!Connected())
        Open();
    return ::oldestActiveTransaction(session_->db());
}

void Connection::CreateDatabase(const QString& databaseString, const QString& user,
                                const QString& password) {
    QString sql = QStringLiteral("CREATE DATABASE %1 USER %2")
                      .arg(sqlQuoted(databaseString), sqlQuoted(user));
    // The password clause is added only for a non-empty password. Every value is quoted through
    // sqlQuoted.
    if (!password.isEmpty())
        sql += QStringLiteral(" PASSWORD ") + sqlQuoted(password);
    sql += QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252");
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle transaction = 0;
    isc_dsql_execute_immediate(status, &db, &transaction, 0, text.constData(), SQL_DIALECT_V6,
                               nullptr);
    // Executing CREATE DATABASE with an empty handle may leave an attachment to the new file in
    // `db`. It is detached at once and the detach status is ignored. The creation status is
    // checked only afterwards, so a failure throws after that cleanup.
    if (db != 0) {
        ISC_STATUS_ARRAY detachStatus;
        isc_detach_database(detachStatus, &db);
    }
    checkStatus(status);
}

QSqlDatabase Connection::database() const {
    // Reuses the handle registered under this name, otherwise registers one with the QIBASE
    // driver. Settings are written only while it is closed, and a failed open throws with the
    // driver's database text.
    QSqlDatabase db = QSqlDatabase::contains(name_)
                          ? QSqlDatabase::database(name_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
    if (!db.isOpen()) {
        db.setDatabaseName(database_);
        db.setUserName(user_);
        db.setPassword(password_);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8;ISC_DPB_SQL_DIALECT=3"));
        if (!db.open())
            throw DatabaseError(db.lastError().databaseText());
    }
    return db;
}

ConnectionSession& Connection::session() {
    return *session_;
}
