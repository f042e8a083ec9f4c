#pragma once
// Layer internals over the engine's client library: attachment, transactions,
// statements with XSQLDA buffers and blobs. Not for use outside platform/data.
#include <ibase.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/data/Params.h"
#include "platform/data/RowSet.h"

class Connection;

// Raises DatabaseError when the status vector holds an error.
void checkStatus(const ISC_STATUS* status);
// The same for the call that attached to (or created) `database`: its failures
// mean a database that cannot be reached, and the message names it.
void checkOpeningStatus(const ISC_STATUS* status, const QString& database);

class FbTransaction {
  public:
    // A writing transaction reads committed rows and waits up to
    // `lockTimeoutSeconds` for a row another transaction holds; a reading one
    // never waits.
    FbTransaction(isc_db_handle* db, bool readOnly, int lockTimeoutSeconds);
    // A reading transaction that sees the database as it was when it began,
    // whatever is committed while its rows are read (a list read in turns).
    struct Snapshot {};
    FbTransaction(isc_db_handle* db, Snapshot);
    ~FbTransaction();
    FbTransaction(const FbTransaction&) = delete;
    FbTransaction& operator=(const FbTransaction&) = delete;
    void commit();
    void rollback();
    isc_tr_handle* handle() { return &handle_; }

  private:
    isc_tr_handle handle_ = 0;
};

class ConnectionSession {
  public:
    ~ConnectionSession();
    // Raises DatabaseError; a server that cannot be reached is said so in Portuguese.
    void attach(const QString& database, const QString& user, const QString& password,
                const QString& processName = {});
    void detach();
    bool attached() const { return db_ != 0; }
    // After a failed statement: when the attachment itself is gone, its
    // handles are dropped, so that the next use attaches again.
    void noticeFailure();
    isc_db_handle* db() { return &db_; }
    void setLockTimeout(int seconds) { lockTimeoutSeconds_ = seconds; }
    int lockTimeout() const { return lockTimeoutSeconds_; }
    // The connection's account, which the engine's services sign in with too.
    void setAccount(const QString& user, const QString& password) {
        user_ = user;
        password_ = password;
    }
    const QString& user() const { return user_; }
    const QString& password() const { return password_; }

    void beginScope();
    // A connection lost while committing raises a DatabaseError saying that the
    // outcome is unknown; a lost one while rolling back is no error (the server
    // drops the transaction).
    void commitScope();
    void rollbackScope();
    FbTransaction* scopeTransaction() { return scope_.get(); }

  private:
    void dropLostAttachment();

    isc_db_handle db_ = 0;
    std::unique_ptr<FbTransaction> scope_;
    int lockTimeoutSeconds_ = 0;
    QString user_;
    QString password_;
};

// The transaction an operation runs in: the active scope's, or one of its own
// that finish() commits (rolled back when the lease ends unfinished). A lease
// that ends unfinished checks that the attachment is still there. Inside a
// scope whose attachment was lost, a lease raises the lost-connection error
// instead of reconnecting: the rest of the operation must not be committed
// apart from its beginning.
class TransactionLease {
  public:
    explicit TransactionLease(Connection& connection, bool readOnly = false);
    ~TransactionLease();
    isc_db_handle* db() { return db_; }
    isc_tr_handle* handle();
    void finish();
    bool ownTransaction() const { return own_ != nullptr; }

  private:
    ConnectionSession* session_;
    isc_db_handle* db_;
    FbTransaction* scope_ = nullptr;
    std::unique_ptr<FbTransaction> own_;
    bool readOnly_;
    bool finished_ = false;
};

class FbStatement {
  public:
    FbStatement(isc_db_handle* db, isc_tr_handle* transaction);
    ~FbStatement();
    FbStatement(const FbStatement&) = delete;
    FbStatement& operator=(const FbStatement&) = delete;

    // Named parameters (":name") are accepted.
    void prepare(const QString& sql);
    const QStringList& paramNames() const { return paramNames_; }
    void bind(const ParamList& params);
    void bindPositional(const QVariantList& values);
    std::vector<ColumnInfo> columns() const;
    bool hasResultSet() const {
        return statementType_ == isc_info_sql_stmt_select ||
               statementType_ == isc_info_sql_stmt_select_for_upd;
    }

    void execute();
    bool fetch();
    void readRow(RowSet& rows, int row) const;
    RowSet fetchAll();
    int rowsAffected();

  private:
    struct Buffer {
        std::vector<char> data;
        short indicator = 0;
    };
    void allocateOutput();
    void bindValue(int index, const QVariant& value);
    void closeCursor();

    isc_db_handle* db_;
    isc_tr_handle* transaction_;
    isc_stmt_handle statement_ = 0;
    int statementType_ = 0;
    QStringList paramNames_;
    std::unique_ptr<char[]> inputArea_;
    std::unique_ptr<char[]> outputArea_;
    XSQLDA* input_ = nullptr;
    XSQLDA* output_ = nullptr;
    std::vector<Buffer> inputBuffers_;
    std::vector<Buffer> outputBuffers_;
    bool cursorOpen_ = false;
};

// The oldest transaction of the database still active (isc_info_oldest_active):
// every transaction that may still commit a change has this number or a higher one.
qint64 oldestActiveTransaction(isc_db_handle* db);

// Reads every blob of the rows still held as an engine id (same transaction as the fetch).
void readPendingBlobs(RowSet& rows, isc_db_handle* db, isc_tr_handle* transaction);
QByteArray readBlob(isc_db_handle* db, isc_tr_handle* transaction, quint64 blobId);
quint64 writeBlob(isc_db_handle* db, isc_tr_handle* transaction, const QByteArray& bytes);

// Engine date/time encodings.
qint64 julianDayOf(ISC_DATE date);
ISC_DATE iscDateOf(qint64 julianDay);
