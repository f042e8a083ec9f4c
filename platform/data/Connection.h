#pragma once
// A connection to one Firebird database. The database string is used as given:
// a local path opens the embedded engine, "host:/path" a server. Dialect 3,
// connection character set UTF8 (the columns themselves are WIN1252).
#include <QSqlDatabase>
#include <QString>
#include <memory>

class TransactionScope;
class ConnectionSession;

class Connection {
  public:
    explicit Connection(const QString& connectionName);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString connectionName() const { return name_; }
    void setDatabase(const QString& databaseString);
    QString databaseString() const { return database_; }
    void setAccount(const QString& user, const QString& password);
    QString userName() const { return user_; }
    // Same database, account and lock timeout as another connection (a worker
    // thread's own connection).
    void copySettingsFrom(const Connection& other);

    // How long a writing transaction waits for a row another desktop holds
    // before it gives up with a concurrent-change error (seconds, at least 1).
    static constexpr int kDefaultLockTimeoutSeconds = 10;
    void setLockTimeout(int seconds);
    int lockTimeout() const;

    // The name the attachment shows other attachments of the same account
    // (MON$ATTACHMENTS.MON$REMOTE_PROCESS); takes effect at the next Open.
    void setProcessName(const QString& name) { processName_ = name; }

    // Open raises DatabaseError with the engine's message when the database
    // cannot be reached. Close ends the attachment; settings may then change.
    // An attachment found lost after a failed statement (the server stopped,
    // the network fell) is dropped: the error says so once, in Portuguese, and
    // the next statement opens the connection again.
    void Open();
    void Close();
    bool Connected() const;

    // Runs one statement without result set; commits on its own unless a
    // TransactionScope is active on this connection.
    void ExecuteDirect(const QString& sql);

    // The number of the oldest transaction still active in the database, on
    // any desktop: whatever is committed from now on comes from a transaction
    // of this number or a higher one. Opens the connection when needed.
    qint64 oldestActiveTransaction();

    // Creates a database file (WIN1252 default character set, page size 8192,
    // dialect 3). Raises DatabaseError when it exists or cannot be written.
    static void CreateDatabase(const QString& databaseString, const QString& user,
                               const QString& password);

    // A Qt SQL handle on the same database with its own attachment, opened on
    // first use; the layer itself works through the engine's client library.
    QSqlDatabase database() const;

    // Expires when the connection goes (for what waits on it to open again).
    std::weak_ptr<void> lifetime() const { return lifetime_; }

    // Layer internals: the attachment and the active transaction scope.
    ConnectionSession& session();
    TransactionScope* activeScope() const { return scope_; }
    void setActiveScope(TransactionScope* scope) { scope_ = scope; }

  private:
    QString name_;
    QString database_;
    QString user_;
    QString password_;
    QString processName_;
    std::unique_ptr<ConnectionSession> session_;
    TransactionScope* scope_ = nullptr;
    std::shared_ptr<void> lifetime_ = std::make_shared<char>();
};
