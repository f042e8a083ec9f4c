/*
 * Drives the Firebird client library for the data layer. It holds the attachment, its optional
 * scope transaction and per-statement transactions, and it prepares, binds, executes and fetches
 * statements into RowSet. Blob contents are read after the fetch and written before binding. Every
 * engine call fills a status vector that checkStatus turns into a DatabaseError, with a code
 * picked for its failure kind. When a connection is lost, the handles are dropped, and a commit
 * whose answer was lost is reported as storedUnknown. An operation's statements run inside a
 * TransactionLease, which either borrows the session's scope transaction or starts and commits its
 * own.
 */
#include "platform/data/FirebirdSession.h"

#include <algorithm>
#include <cstring>

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"

namespace {

constexpr short kUtf8CharSet = 4;

// Firebird 4 answers some expressions in types of its own: CURRENT_TIMESTAMP
// and CURRENT_TIME with a time zone, a sum or a product of exact numerics in
// 128 bits. Each attachment asks for them in the types Firebird 3 gives (the
// session's local time, 64-bit numerics), so that every engine answers alike;
// an engine that does not know the item (Firebird 3) passes over it.
#ifdef isc_dpb_set_bind
constexpr char kSetBindItem = isc_dpb_set_bind;
#else
constexpr char kSetBindItem = 93;  // isc_dpb_set_bind of Firebird 4's headers
#endif
constexpr char kTypesAsFirebird3Gives[] =
    "TIME ZONE TO LEGACY; INT128 TO LEGACY; DECFLOAT TO LEGACY";
// Size of the segments used to read and write blobs. It fits in the unsigned short length the
// segment calls take.
constexpr int kBlobSegment = 32 * 1024;
constexpr ISC_DATE kIscDateEpochJulian = 2400001;  // julian day of 1858-11-17

// Allocates the SQLDA inside area, which keeps ownership. At least one variable slot is reserved
// even for zero columns or parameters. sqln records the capacity, which prepare compares with the
// engine's sqld to decide on a second describe.
XSQLDA* allocateSqlda(std::unique_ptr<char[]>& area, int count) {
    const int n = count < 1 ? 1 : count;
    area = std::make_unique<char[]>(XSQLDA_LENGTH(n));
    std::memset(area.get(), 0, XSQLDA_LENGTH(n));
    auto* sqlda = reinterpret_cast<XSQLDA*>(area.get());
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<ISC_SHORT>(n);
    return sqlda;
}

// The values of a status vector's arguments of one kind, in order: its
// engine codes (isc_arg_gds), primary first, or the numbers its messages
// name (isc_arg_number: an on-disk structure's versions, say).
std::vector<long> argumentsOf(const ISC_STATUS* status, ISC_STATUS kind) {
    std::vector<long> values;
    for (const ISC_STATUS* s = status; *s != isc_arg_end;) {
        if (s[0] == kind)
            values.push_back(static_cast<long>(s[1]));
        s += (s[0] == isc_arg_cstring) ? 3 : 2;
    }
    return values;
}

std::vector<long> statusCodes(const ISC_STATUS* status) {
    return argumentsOf(status, isc_arg_gds);
}

// The code that tells what kind of failure the vector holds: a duplicate key,
// a concurrent change or a lost connection may sit behind a more general
// primary code.
long classifiedCode(const ISC_STATUS* status) {
    const std::vector<long> codes = statusCodes(status);
    for (const long code : {isc_unique_key_violation, isc_no_dup}) {
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            return code;
    }
    for (const auto& isKind :
         {&DatabaseError::isConcurrentChangeCode, &DatabaseError::isConnectionLostCode}) {
        const auto found = std::find_if(codes.begin(), codes.end(), isKind);
        if (found != codes.end())
            return *found;
    }
    return status[1];
}

// fb_interpret moves cursor forward one message each call, so each message becomes one line until
// it answers 0.
QString statusText(const ISC_STATUS* status) {
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) lines << QString::fromUtf8(buffer);
    return lines.join(QLatin1Char('\n'));
}

// The low bit of sqltype only marks a nullable column and is masked off everywhere. Exact numerics
// with a negative scale, such as NUMERIC(15,2), are shown as Float.
FieldType fieldTypeOf(const XSQLVAR& var) {
    switch (var.sqltype & ~1) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            return var.sqlscale < 0 ? FieldType::Float : FieldType::Integer;
        case SQL_BOOLEAN:
            return FieldType::Integer;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return FieldType::Float;
        case SQL_TYPE_DATE:
            return FieldType::Date;
        case SQL_TYPE_TIME:
            return FieldType::Time;
        case SQL_TIMESTAMP:
            return FieldType::DateTime;
        case SQL_BLOB:
            return var.sqlsubtype == 1 ? FieldType::Memo : FieldType::Blob;
        default:
            return FieldType::String;
    }
}

// Turns a column's byte length into characters. A UTF8 VARCHAR(10) arrives with sqllen 40, and
// columns reports size 10.
int bytesPerCharacter(short charSet) {
    switch (charSet) {
        case kUtf8CharSet:
            return 4;
        case 3:  // UNICODE_FSS
            return 3;
        default:
            return 1;
    }
}

// Moves the decimal point -scale places and rounds half away from zero. For example, 12.345 at
// scale -2 becomes 1234.5, then 1235.0, then 1235.
qint64 scaledToInt(double value, int scale) {
    double scaled = value;
    for (int i = 0; i < -scale; ++i) scaled *= 10;
    return static_cast<qint64>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

// Reverses scaledToInt for reading, so 1235 at scale -2 gives 12.35.
double scaledToDouble(qint64 value, int scale) {
    double result = static_cast<double>(value);
    for (int i = 0; i < -scale; ++i) result /= 10;
    return result;
}

// Text is trimmed and must be a whole integer, or it raises. A double is rounded half away from
// zero, so 2.5 gives 3 and -2.5 gives -3.
qint64 integerFrom(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(
                QStringLiteral("'%1' não é um número inteiro válido").arg(value.toString()));
        return number;
    }
    if (value.typeId() == QMetaType::Double)
        return static_cast<qint64>(value.toDouble() < 0 ? value.toDouble() - 0.5
                                                        : value.toDouble() + 0.5);
    return value.toLongLong();
}

// A point-decimal reading is tried first, then the same text with its comma made a point, so "3,5"
// is read as 3.5. Anything else raises.
double doubleFrom(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        QString text = value.toString().trimmed();
        double number = text.toDouble(&ok);
        if (!ok)
            number = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' não é um número válido").arg(text));
        return number;
    }
    return value.toDouble();
}

}  // namespace

// Firebird dates count days from the epoch named beside kIscDateEpochJulian. Adding that constant
// gives QDate's Julian day, so ISC day 0 becomes Julian day 2400001.
qint64 julianDayOf(ISC_DATE date) {
    return static_cast<qint64>(date) + kIscDateEpochJulian;
}

ISC_DATE iscDateOf(qint64 julianDay) {
    return static_cast<ISC_DATE>(julianDay - kIscDateEpochJulian);
}

namespace {

void raiseStatus(const ISC_STATUS* status, bool opening, const QString& database) {
    EngineStatus engine{statusText(status),
                        static_cast<int>(isc_sqlcode(status)),
                        classifiedCode(status),
                        statusCodes(status),
                        opening,
                        database,
                        argumentsOf(status, isc_arg_number)};
    throw DatabaseError::fromEngine(engine);
}

}  // namespace

// A vector signals failure when it opens with 1 and a nonzero code. Any other vector returns
// silently.
void checkStatus(const ISC_STATUS* status) {
    if (status[0] == 1 && status[1] != 0)
        raiseStatus(status, false, QString());
}

// Marks the error as raised while opening the named database, so DatabaseError can tell an attach
// failure apart.
void checkOpeningStatus(const ISC_STATUS* status, const QString& database) {
    if (status[0] == 1 && status[1] != 0)
        raiseStatus(status, true, database);
}

// ---- transactions

FbTransaction::FbTransaction(isc_db_handle* db, bool readOnly, int lockTimeoutSeconds) {
    ISC_STATUS_ARRAY status;
    static const char readOnlyTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                       isc_tpb_rec_version, isc_tpb_nowait};
    // The lock timeout is clamped to at least one second. It is written below as a four-byte
    // little-endian value after its length byte, so 10 seconds becomes the bytes 10, 0, 0, 0.
    const auto timeout = static_cast<quint32>(std::max(1, lockTimeoutSeconds));
    const char readWrite[] = {isc_tpb_version3,
                              isc_tpb_write,
                              isc_tpb_read_committed,
                              isc_tpb_rec_version,
                              isc_tpb_wait,
                              isc_tpb_lock_timeout,
                              4,
                              static_cast<char>(timeout & 0xFF),
                              static_cast<char>((timeout >> 8) & 0xFF),
                              static_cast<char>((timeout >> 16) & 0xFF),
                              static_cast<char>((timeout >> 24) & 0xFF)};
    // Read-only transactions never wait for locks. Read-write ones wait up to the timeout. Both
    // use read committed with record versions.
    const char* tpb = readOnly ? readOnlyTpb : readWrite;
    const short length = readOnly ? sizeof readOnlyTpb : sizeof readWrite;
    isc_start_transaction(status, &handle_, 1, db, length, tpb);
    checkStatus(status);
}

// A read-only concurrency transaction, so every statement in it sees the database as it stood when
// it began.
FbTransaction::FbTransaction(isc_db_handle* db, Snapshot) {
    ISC_STATUS_ARRAY status;
    static const char snapshotTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency,
                                       isc_tpb_nowait};
    isc_start_transaction(status, &handle_, 1, db, sizeof snapshotTpb, snapshotTpb);
    checkStatus(status);
}

// The answer is the item byte, a two-byte length, then an integer of that length. That layout is
// why the value is read from info + 3.
qint64 oldestActiveTransaction(isc_db_handle* db) {
    ISC_STATUS_ARRAY status;
    const char item[] = {isc_info_oldest_active};
    char info[32] = {};
    isc_database_info(status, db, sizeof item, item, sizeof info, info);
    checkStatus(status);
    if (info[0] != isc_info_oldest_active)
        throw DatabaseError(
            QStringLiteral("O servidor não informou a transação ativa mais antiga"));
    const short length = static_cast<short>(isc_vax_integer(info + 1, 2));
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(info + 3), length);
}

// A transaction never committed or rolled back is rolled back here. Its status is ignored, since a
// destructor cannot raise.
FbTransaction::~FbTransaction() {
    if (handle_ != 0) {
        ISC_STATUS_ARRAY status;
        isc_rollback_transaction(status, &handle_);
    }
}

void FbTransaction::commit() {
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &handle_);
    checkStatus(status);
}

void FbTransaction::rollback() {
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &handle_);
    checkStatus(status);
}

// ---- attachment

ConnectionSession::~ConnectionSession() {
    // The scope transaction is released first, so its rollback still has an attachment to run on.
    scope_.reset();
    if (db_ != 0) {
        ISC_STATUS_ARRAY status;
        isc_detach_database(status, &db_);
    }
}

// Each parameter is written as an item, a one-byte length and its bytes. The process name is cut
// to 255 bytes so its length fits that byte. The password is left out when empty, the character
// set is UTF8 with dialect 3, and the empty utf8_filename item marks the path as UTF-8.
void ConnectionSession::attach(const QString& database, const QString& user,
                               const QString& password, const QString& processName) {
    QByteArray dpb;
    auto add = [&dpb](char item, const QByteArray& value) {
        dpb.append(item);
        dpb.append(static_cast<char>(value.size()));
        dpb.append(value);
    };
    dpb.append(static_cast<char>(isc_dpb_version1));
    add(isc_dpb_user_name, user.toUtf8());
    if (!password.isEmpty())
        add(isc_dpb_password, password.toUtf8());
    add(isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    add(isc_dpb_sql_dialect, QByteArray(1, 3));
    add(isc_dpb_utf8_filename, QByteArray());
    add(kSetBindItem, QByteArray(kTypesAsFirebird3Gives));
    if (!processName.isEmpty())
        add(isc_dpb_process_name, processName.toUtf8().left(255));
    const QByteArray path = database.toUtf8();
    ISC_STATUS_ARRAY status;
    db_ = 0;
    isc_attach_database(status, static_cast<short>(path.size()), path.constData(), &db_,
                        static_cast<short>(dpb.size()), dpb.constData());
    // A failed attach leaves db_ at 0, so the destructor and detach do not touch a handle the
    // engine never gave.
    if (status[0] == 1 && status[1] != 0)
        db_ = 0;
    checkOpeningStatus(status, database);
}

void ConnectionSession::detach() {
    scope_.reset();
    if (db_ == 0)
        return;
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &db_);
    db_ = 0;
}

// Probes the attachment with a cheap info request after a failure. Only a lost connection drops
// the handles; any other error from the probe is swallowed.
void ConnectionSession::noticeFailure() {
    if (db_ == 0)
        return;
    static const char items[] = {isc_info_attachment_id, isc_info_end};
    char answer[32];
    ISC_STATUS_ARRAY status;
    isc_database_info(status, &db_, sizeof items, items, sizeof answer, answer);
    try {
        checkStatus(status);
    } catch (const DatabaseError& error) {
        if (error.isConnectionLost())
            dropLostAttachment();
    }
}

void ConnectionSession::dropLostAttachment() {
    // The server has dropped the transaction and the attachment already; the
    // client's handles are released, whatever the calls answer.
    scope_.reset();
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &db_);
    db_ = 0;
}

// Replaces any previous scope transaction, which rolls back when its FbTransaction is destroyed.
// If the start fails because the connection is gone, the attachment is dropped before the error
// passes on.
void ConnectionSession::beginScope() {
    try {
        scope_ = std::make_unique<FbTransaction>(&db_, false, lockTimeoutSeconds_);
    } catch (const DatabaseError& error) {
        if (error.isConnectionLost())
            dropLostAttachment();
        throw;
    }
}

// scope_ is emptied before the commit, so the session holds no scope whether the commit succeeds
// or raises. Any other failure rethrows, and the moved transaction then rolls back as it is
// destroyed.
void ConnectionSession::commitScope() {
    auto transaction = std::move(scope_);
    // Gone with the attachment before the commit was sent: the server dropped it.
    if (!transaction)
        throw DatabaseError::notStored();
    try {
        transaction->commit();
        if (commitAnswerLostForTests())
            throw DatabaseError(DatabaseError::connectionLostMessage(), 0, isc_network_error);
    } catch (const DatabaseError& error) {
        if (!error.isConnectionLost())
            throw;
        transaction.reset();
        dropLostAttachment();
        throw DatabaseError::storedUnknown(error);
    }
}

// With no scope this does nothing. A lost connection during rollback is not reported, because the
// server discards the transaction along with the attachment.
void ConnectionSession::rollbackScope() {
    auto transaction = std::move(scope_);
    if (!transaction)
        return;
    try {
        transaction->rollback();
    } catch (const DatabaseError& error) {
        if (!error.isConnectionLost())
            throw;
        transaction.reset();
        dropLostAttachment();
    }
}

TransactionLease::TransactionLease(Connection& connection, bool readOnly)
    : session_(&connection.session()), readOnly_(readOnly) {
    // The operation's transaction went with a lost attachment: none of it is stored.
    if (connection.activeScope() != nullptr && session_->scopeTransaction() == nullptr)
        throw DatabaseError::notStored();
    // The check above runs before any reopen, so a scope dropped with a lost attachment is not
    // silently replaced by a fresh transaction.
    if (!connection.Connected())
        connection.Open();
    db_ = session_->db();
    scope_ = session_->scopeTransaction();
    // With a scope open, the lease only borrows it. Committing is then left to commitScope, and
    // finish does nothing but mark the lease done.
    if (scope_ != nullptr)
        return;
    try {
        own_ = std::make_unique<FbTransaction>(db_, readOnly, session_->lockTimeout());
    } catch (const DatabaseError& error) {
        if (error.isConnectionLost())
            session_->noticeFailure();
        throw;
    }
}

// A lease destroyed without finish, for instance while an error unwinds, rolls back its own
// transaction. It then checks whether the attachment survived.
TransactionLease::~TransactionLease() {
    if (finished_)
        return;
    own_.reset();
    session_->noticeFailure();
}

isc_tr_handle* TransactionLease::handle() {
    return own_ ? own_->handle() : scope_->handle();
}

// A statement's own commit is the operation's: an answer lost on the way
// leaves it unknown whether it was stored.
void TransactionLease::finish() {
    if (own_) {
        try {
            own_->commit();
            if (!readOnly_ && commitAnswerLostForTests())
                throw DatabaseError(DatabaseError::connectionLostMessage(), 0, isc_network_error);
        } catch (const DatabaseError& error) {
            // A lost answer to a read-only commit is passed on unchanged, since nothing was
            // written that could be stored or not.
            if (!error.isConnectionLost() || readOnly_)
                throw;
            own_.reset();
            session_->noticeFailure();
            finished_ = true;
            throw DatabaseError::storedUnknown(error);
        }
        own_.reset();
    }
    finished_ = true;
}

// ---- statements

FbStatement::FbStatement(isc_db_handle* db, isc_tr_handle* transaction)
    : db_(db), transaction_(transaction) {}

// DSQL_drop releases the statement handle itself, not only its cursor.
FbStatement::~FbStatement() {
    if (statement_ != 0) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &statement_, DSQL_drop);
    }
}

// Named parameters are rewritten to positional ones, and paramNames_ keeps the name for each
// position in order. The output SQLDA starts with room for 20 columns and is described again at
// the engine's real count only when there are more. Input parameters get the same second describe.
void FbStatement::prepare(const QString& sql) {
    const PositionalSql positional = toPositional(sql);
    paramNames_ = positional.names;
    ISC_STATUS_ARRAY status;
    isc_dsql_allocate_statement(status, db_, &statement_);
    checkStatus(status);
    output_ = allocateSqlda(outputArea_, 20);
    const QByteArray text = positional.sql.toUtf8();
    isc_dsql_prepare(status, transaction_, &statement_, 0, text.constData(), SQL_DIALECT_V6,
                     output_);
    checkStatus(status);

    char typeItem[] = {isc_info_sql_stmt_type};
    char info[16] = {};
    isc_dsql_sql_info(status, &statement_, sizeof typeItem, typeItem, sizeof info, info);
    checkStatus(status);
    // The statement type is stored for later use. If the engine does not answer the item, the
    // previous value is kept.
    if (info[0] == isc_info_sql_stmt_type) {
        const short length = static_cast<short>(isc_vax_integer(info + 1, 2));
        statementType_ = static_cast<int>(isc_vax_integer(info + 3, length));
    }
    if (output_->sqld > output_->sqln) {
        output_ = allocateSqlda(outputArea_, output_->sqld);
        isc_dsql_describe(status, &statement_, SQL_DIALECT_V6, output_);
        checkStatus(status);
    }
    allocateOutput();

    input_ = allocateSqlda(inputArea_, static_cast<int>(paramNames_.size()));
    isc_dsql_describe_bind(status, &statement_, SQL_DIALECT_V6, input_);
    checkStatus(status);
    if (input_->sqld > input_->sqln) {
        input_ = allocateSqlda(inputArea_, input_->sqld);
        isc_dsql_describe_bind(status, &statement_, SQL_DIALECT_V6, input_);
        checkStatus(status);
    }
    inputBuffers_.assign(input_->sqld, Buffer{});
}

// Each column buffer holds sqllen bytes, plus two for a VARCHAR's length prefix, plus one spare.
// Setting the low bit of sqltype makes the engine report nulls through sqlind for every column,
// including NOT NULL ones.
void FbStatement::allocateOutput() {
    outputBuffers_.assign(output_->sqld, Buffer{});
    for (int i = 0; i < output_->sqld; ++i) {
        XSQLVAR& var = output_->sqlvar[i];
        Buffer& buffer = outputBuffers_[i];
        const int extra = (var.sqltype & ~1) == SQL_VARYING ? 2 : 0;
        buffer.data.assign(var.sqllen + extra + 1, 0);
        var.sqldata = buffer.data.data();
        var.sqlind = &buffer.indicator;
        var.sqltype |= 1;
    }
}

// The alias is preferred, so "SELECT X AS TOTAL" yields a column named TOTAL. String size is in
// characters, using the character set in the low byte of sqlsubtype.
std::vector<ColumnInfo> FbStatement::columns() const {
    std::vector<ColumnInfo> result;
    for (int i = 0; i < output_->sqld; ++i) {
        const XSQLVAR& var = output_->sqlvar[i];
        ColumnInfo info;
        info.name = QString::fromUtf8(var.aliasname, var.aliasname_length);
        if (info.name.isEmpty())
            info.name = QString::fromUtf8(var.sqlname, var.sqlname_length);
        info.type = fieldTypeOf(var);
        const int engineType = var.sqltype & ~1;
        info.integer32 =
            info.type == FieldType::Integer &&
            (engineType == SQL_SHORT || engineType == SQL_LONG || engineType == SQL_BOOLEAN);
        if (info.type == FieldType::String)
            info.size = var.sqllen / bytesPerCharacter(var.sqlsubtype & 0xFF);
        result.push_back(info);
    }
    return result;
}

// Positions are filled from paramNames_. A name used twice in the SQL reads the same value twice,
// and a name with no value raises. Extra entries in params are ignored.
void FbStatement::bind(const ParamList& params) {
    for (int i = 0; i < paramNames_.size() && i < input_->sqld; ++i) {
        const QString& name = paramNames_[i];
        if (!params.contains(name))
            throw DatabaseError(QStringLiteral("Parâmetro '%1' sem valor").arg(name));
        bindValue(i, params.value(name));
    }
}

// Values fill positions in order. Values beyond the statement's parameters are ignored, and
// positions beyond the values keep what was bound before.
void FbStatement::bindPositional(const QVariantList& values) {
    for (int i = 0; i < values.size() && i < input_->sqld; ++i) bindValue(i, values[i]);
}

namespace {

// An empty date, time or moment is bound as null, as setAsDate binds it:
// there is no day to give the engine.
bool holdsNoValue(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
        case QMetaType::QDate:
            return !value.toDate().isValid();
        case QMetaType::QTime:
            return !value.toTime().isValid();
        case QMetaType::QDateTime:
            return !value.toDateTime().isValid();
        default:
            return false;
    }
}

}  // namespace

// The variable is always marked nullable before binding. A null is sent with indicator -1 and a
// zeroed buffer of at least ten bytes, so the engine reads valid memory whatever type it expects.
void FbStatement::bindValue(int index, const QVariant& value) {
    XSQLVAR& var = input_->sqlvar[index];
    Buffer& buffer = inputBuffers_[index];
    const int type = var.sqltype & ~1;
    var.sqltype = static_cast<short>(type | 1);
    var.sqlind = &buffer.indicator;
    if (holdsNoValue(value)) {
        buffer.indicator = -1;
        buffer.data.assign(std::max<int>(var.sqllen, 8) + 2, 0);
        var.sqldata = buffer.data.data();
        return;
    }
    buffer.indicator = 0;
    auto store = [&](const void* bytes, size_t size) {
        buffer.data.assign(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + size);
        var.sqldata = buffer.data.data();
    };
    switch (type) {
        case SQL_SHORT:
        case SQL_LONG:
        // Every exact integer is sent as a 64-bit value, whatever width the column declares,
        // keeping the declared scale. For scale -2, the value 12.345 is sent as 1235.
        case SQL_INT64: {
            const qint64 number = var.sqlscale < 0 ? scaledToInt(doubleFrom(value), var.sqlscale)
                                                   : integerFrom(value);
            var.sqltype = SQL_INT64 | 1;
            var.sqllen = sizeof(ISC_INT64);
            store(&number, sizeof number);
            return;
        }
        case SQL_BOOLEAN: {
            const char flag = value.toBool() ? 1 : 0;
            store(&flag, 1);
            return;
        }
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            const double number = doubleFrom(value);
            var.sqltype = SQL_DOUBLE | 1;
            var.sqllen = sizeof(double);
            store(&number, sizeof number);
            return;
        }
        case SQL_TYPE_DATE: {
            const ISC_DATE date = iscDateOf(value.toDate().toJulianDay());
            store(&date, sizeof date);
            return;
        }
        case SQL_TYPE_TIME: {
            // The engine's time unit is a ten-thousandth of a second, so milliseconds since
            // midnight are multiplied by 10.
            const ISC_TIME time = static_cast<ISC_TIME>(value.toTime().msecsSinceStartOfDay()) * 10;
            store(&time, sizeof time);
            return;
        }
        case SQL_TIMESTAMP: {
            // A bare date bound to a timestamp becomes midnight of that day.
            const QDateTime when = value.typeId() == QMetaType::QDate
                                       ? QDateTime(value.toDate(), QTime(0, 0))
                                       : value.toDateTime();
            ISC_TIMESTAMP stamp;
            stamp.timestamp_date = iscDateOf(when.date().toJulianDay());
            stamp.timestamp_time = static_cast<ISC_TIME>(when.time().msecsSinceStartOfDay()) * 10;
            store(&stamp, sizeof stamp);
            return;
        }
        // The blob is written before the statement runs, in the same transaction, and only its id
        // is bound.
        case SQL_BLOB: {
            const QByteArray bytes = value.typeId() == QMetaType::QByteArray
                                         ? value.toByteArray()
                                         : value.toString().toUtf8();
            const quint64 id = writeBlob(db_, transaction_, bytes);
            store(&id, sizeof id);
            return;
        }
        default: {
            // Any other declared type is sent as UTF-8 text, and the engine converts it. Doubles
            // keep 17 significant digits so they read back to the same value, and dates use ISO
            // form. sqllen excludes the terminating zero stored after the text.
            QByteArray text;
            if (value.typeId() == QMetaType::Double)
                text = QByteArray::number(value.toDouble(), 'g', 17);
            else if (value.typeId() == QMetaType::QDate)
                text = value.toDate().toString(Qt::ISODate).toUtf8();
            else
                text = value.toString().toUtf8();
            var.sqltype = SQL_TEXT | 1;
            var.sqlsubtype = kUtf8CharSet;
            var.sqllen = static_cast<ISC_SHORT>(text.size());
            store(text.constData(), static_cast<size_t>(text.size()) + 1);
            return;
        }
    }
}

// Any cursor left open by the previous execution is closed first, so a statement can be executed
// repeatedly. No input SQLDA is passed when there are no parameters.
void FbStatement::execute() {
    closeCursor();
    ISC_STATUS_ARRAY status;
    isc_dsql_execute(status, transaction_, &statement_, SQL_DIALECT_V6,
                     input_->sqld > 0 ? input_ : nullptr);
    checkStatus(status);
    cursorOpen_ = hasResultSet();
}

void FbStatement::closeCursor() {
    if (!cursorOpen_)
        return;
    ISC_STATUS_ARRAY status;
    isc_dsql_free_statement(status, &statement_, DSQL_close);
    cursorOpen_ = false;
}

bool FbStatement::fetch() {
    ISC_STATUS_ARRAY status;
    const ISC_STATUS result = isc_dsql_fetch(status, &statement_, SQL_DIALECT_V6, output_);
    // An answer of 100 closes the cursor and returns false. This is what ends fetchAll's loop; any
    // other answer goes through checkStatus.
    if (result == 100) {
        closeCursor();
        return false;
    }
    checkStatus(status);
    return true;
}

// Values are stored in RowSet's packed forms. A date becomes a Julian day, a time becomes
// milliseconds since midnight, and a timestamp becomes Julian day × 86400000 + milliseconds. So
// 2000-01-01 12:00 becomes 2451545 × 86400000 + 43200000.
void FbStatement::readRow(RowSet& rows, int row) const {
    for (int col = 0; col < output_->sqld; ++col) {
        const XSQLVAR& var = output_->sqlvar[col];
        if (*var.sqlind < 0)
            continue;  // rows start NULL
        const char* data = var.sqldata;
        switch (var.sqltype & ~1) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                qint64 number = 0;
                if ((var.sqltype & ~1) == SQL_SHORT)
                    number = *reinterpret_cast<const ISC_SHORT*>(data);
                else if ((var.sqltype & ~1) == SQL_LONG)
                    number = *reinterpret_cast<const ISC_LONG*>(data);
                else
                    number = *reinterpret_cast<const ISC_INT64*>(data);
                if (var.sqlscale < 0)
                    rows.setFloat(row, col, scaledToDouble(number, var.sqlscale));
                else
                    rows.setInt(row, col, number);
                break;
            }
            case SQL_BOOLEAN:
                rows.setInt(row, col, *data != 0 ? 1 : 0);
                break;
            case SQL_FLOAT:
                rows.setFloat(row, col, *reinterpret_cast<const float*>(data));
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                rows.setFloat(row, col, *reinterpret_cast<const double*>(data));
                break;
            case SQL_TYPE_DATE:
                rows.setInt(row, col, julianDayOf(*reinterpret_cast<const ISC_DATE*>(data)));
                break;
            case SQL_TYPE_TIME:
                rows.setInt(row, col, *reinterpret_cast<const ISC_TIME*>(data) / 10);
                break;
            case SQL_TIMESTAMP: {
                const auto* stamp = reinterpret_cast<const ISC_TIMESTAMP*>(data);
                rows.setInt(
                    row, col,
                    julianDayOf(stamp->timestamp_date) * 86400000LL + stamp->timestamp_time / 10);
                break;
            }
            // Only the blob id is kept here. The contents are read later by readPendingBlobs,
            // which needs the same transaction.
            case SQL_BLOB:
                rows.setBlobId(row, col, *reinterpret_cast<const quint64*>(data));
                break;
            case SQL_VARYING: {
                const auto length = *reinterpret_cast<const unsigned short*>(data);
                rows.setUtf8(row, col, data + 2, length);
                break;
            }
            // CHAR values arrive padded with blanks to their full length, and the trailing blanks
            // are dropped.
            case SQL_TEXT: {
                int length = var.sqllen;
                while (length > 0 && data[length - 1] == ' ') --length;
                rows.setUtf8(row, col, data, length);
                break;
            }
            default:
                break;
        }
    }
}

// Rows are appended until fetch reports the end, and squeeze is called once afterwards.
RowSet FbStatement::fetchAll() {
    RowSet rows(columns());
    while (fetch()) {
        const int row = rows.appendRow();
        readRow(rows, row);
    }
    rows.squeeze();
    return rows;
}

// The answer is the item byte, a two-byte total length, then clusters of kind, two-byte length and
// value. That layout is why reading starts at info + 3. Counts of rows updated, deleted and
// inserted are added together, and selected rows are not counted.
int FbStatement::rowsAffected() {
    char item[] = {isc_info_sql_records};
    char info[64] = {};
    ISC_STATUS_ARRAY status;
    isc_dsql_sql_info(status, &statement_, sizeof item, item, sizeof info, info);
    checkStatus(status);
    int count = 0;
    if (info[0] != isc_info_sql_records)
        return 0;
    const char* p = info + 3;
    while (*p != isc_info_end) {
        const char kind = *p++;
        const short length = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const int value = static_cast<int>(isc_vax_integer(p, length));
        p += length;
        if (kind == isc_info_req_update_count || kind == isc_info_req_delete_count ||
            kind == isc_info_req_insert_count)
            count += value;
    }
    return count;
}

// ---- blobs

QByteArray readBlob(isc_db_handle* db, isc_tr_handle* transaction, quint64 blobId) {
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id;
    std::memcpy(&id, &blobId, sizeof id);
    isc_open_blob2(status, db, transaction, &blob, &id, 0, nullptr);
    checkStatus(status);
    QByteArray bytes;
    std::vector<char> segment(kBlobSegment);
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS result = isc_get_segment(
            status, &blob, &length, static_cast<unsigned short>(segment.size()), segment.data());
        if (result != 0 && result != isc_segment)
            break;
        bytes.append(segment.data(), length);
    }
    ISC_STATUS_ARRAY closeStatus;
    isc_close_blob(closeStatus, &blob);
    if (status[1] != isc_segstr_eof)
        checkStatus(status);
    return bytes;
}

// Only Memo and Blob columns are visited. Memo contents are decoded as UTF-8 text, and Blob
// contents are kept as raw bytes. This must run while the transaction that fetched the ids is
// still open.
void readPendingBlobs(RowSet& rows, isc_db_handle* db, isc_tr_handle* transaction) {
    for (int col = 0; col < rows.columnCount(); ++col) {
        const FieldType type = rows.column(col).type;
        if (type != FieldType::Memo && type != FieldType::Blob)
            continue;
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (!rows.blobPending(row, col))
                continue;
            const QByteArray bytes = readBlob(db, transaction, rows.blobId(row, col));
            if (type == FieldType::Memo)
                rows.setValue(row, col, QString::fromUtf8(bytes));
            else
                rows.setValue(row, col, bytes);
        }
    }
}

// The bytes are written in segments of up to 32 KiB, so an empty array yields an empty blob. If a
// segment fails, the blob is cancelled before the error is raised. The returned id is the engine's
// ISC_QUAD copied into 64 bits, the form bindValue stores.
quint64 writeBlob(isc_db_handle* db, isc_tr_handle* transaction, const QByteArray& bytes) {
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, db, transaction, &blob, &id, 0, nullptr);
    checkStatus(status);
    for (qsizetype offset = 0; offset < bytes.size(); offset += kBlobSegment) {
        const auto length =
            static_cast<unsigned short>(std::min<qsizetype>(kBlobSegment, bytes.size() - offset));
        isc_put_segment(status, &blob, length, bytes.constData() + offset);
        if (status[0] == 1 && status[1] != 0) {
            ISC_STATUS_ARRAY cancelStatus;
            isc_cancel_blob(cancelStatus, &blob);
            checkStatus(status);
        }
    }
    isc_close_blob(status, &blob);
    checkStatus(status);
    quint64 result = 0;
    std::memcpy(&result, &id, sizeof result);
    return result;
}
