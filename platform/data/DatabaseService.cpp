/*
 * Drives the engine's service manager and database info calls by building their parameter blocks
 * byte by byte. The constructor attaches to the service manager named by the database string's
 * server prefix, using the connection's user and password, and keeps the handle until destruction
 * detaches it. backup and restore each build one request and hand it to run, which starts the
 * service and reads its output to the end, so a failure raises DatabaseError. validationErrors
 * does not use the service manager: it attaches to the database itself with a verify item, asks
 * for error counts, detaches and adds them up.
 */
#include "platform/data/DatabaseService.h"

#include <ibase.h>

#include <QByteArray>
#include <climits>
#include <type_traits>

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DatabaseString.h"
#include "platform/data/FirebirdSession.h"

// The header keeps the handle as unsigned int without including ibase.h; this check makes the
// copies between handle_ and isc_svc_handle in this file exact.
static_assert(std::is_same_v<isc_svc_handle, unsigned int>,
              "DatabaseService keeps the service handle as the client library's type");

namespace {

// Appended to the server prefix, so "host/3051:" gives "host/3051:service_mgr", and an empty
// prefix names the manager of the local engine.
const QByteArray kServiceManager = QByteArrayLiteral("service_mgr");
// One reply of the service's output: a line, or its end.
constexpr int kReplyBytes = 16 * 1024;
// Paths and names go into the parameter blocks with two bytes of length.
constexpr int kLongestItem = 0xFFFF;
// What the validation looks at; nothing is mended (isc_dpb_no_update).
constexpr int kValidateEverything =
    isc_dpb_pages | isc_dpb_records | isc_dpb_indices | isc_dpb_transactions | isc_dpb_no_update;

// The length takes a single byte, so the value is cut to UCHAR_MAX bytes before that byte is
// written.
void addShortItem(QByteArray& block, char item, const QByteArray& value) {
    const QByteArray kept = value.left(UCHAR_MAX);
    block.append(item);
    block.append(static_cast<char>(kept.size()));
    block.append(kept);
}

// Two-byte length, low byte first: 300 bytes give 0x2C then 0x01. Too long a value raises before
// anything is appended, leaving the block unchanged.
void addLongItem(QByteArray& block, char item, const QString& value) {
    const QByteArray bytes = value.toUtf8();
    if (bytes.size() > kLongestItem)
        throw DatabaseError(QStringLiteral("Caminho longo demais: %1").arg(value));
    block.append(item);
    block.append(static_cast<char>(bytes.size() & 0xFF));
    block.append(static_cast<char>(bytes.size() >> 8));
    block.append(bytes);
}

// Four bytes, least significant first: 0x0102 is written as 02 01 00 00.
void addNumber(QByteArray& block, char item, quint32 value) {
    block.append(item);
    for (int shift = 0; shift < 32; shift += 8) block.append(static_cast<char>(value >> shift));
}

// The output of the running service, read until it ends; its failure, if any, comes with the
// last reply.
void waitForTheEnd(isc_svc_handle* handle) {
    static const char items[] = {isc_info_svc_line};
    QByteArray reply(kReplyBytes, '\0');
    // Each query returns one line item. The output ends when the reply is not a line, or when a
    // line of length 0 is not followed by isc_info_truncated.
    for (;;) {
        ISC_STATUS_ARRAY status;
        isc_service_query(status, handle, nullptr, 0, nullptr, sizeof items, items,
                          static_cast<unsigned short>(reply.size()), reply.data());
        checkStatus(status);
        const char* at = reply.constData();
        if (*at != isc_info_svc_line)
            return;
        // The line's length is the two bytes after the item code.
        const int length = isc_vax_integer(at + 1, 2);
        if (length == 0 && at[3] != isc_info_truncated)
            return;
    }
}

}  // namespace

// The password item is added only when there is a password. handle_ stays 0 until
// checkOpeningStatus has accepted the attach.
DatabaseService::DatabaseService(Connection& account) {
    const DatabaseString database = parseDatabaseString(account.databaseString());
    const QByteArray name = database.serverPrefix.toUtf8() + kServiceManager;
    QByteArray block;
    block.append(static_cast<char>(isc_spb_version));
    block.append(static_cast<char>(isc_spb_current_version));
    addShortItem(block, isc_spb_user_name, account.session().user().toUtf8());
    if (!account.session().password().isEmpty())
        addShortItem(block, isc_spb_password, account.session().password().toUtf8());
    ISC_STATUS_ARRAY status;
    isc_svc_handle handle = 0;
    isc_service_attach(status, static_cast<unsigned short>(name.size()), name.constData(), &handle,
                       static_cast<unsigned short>(block.size()), block.constData());
    checkOpeningStatus(status, QString::fromUtf8(name));
    handle_ = handle;
}

// The detach's status is not checked, so a failed detach raises nothing from the destructor.
DatabaseService::~DatabaseService() {
    if (handle_ != 0) {
        ISC_STATUS_ARRAY status;
        isc_svc_handle handle = handle_;
        isc_service_detach(status, &handle);
    }
}

void DatabaseService::backup(const QString& databasePath, const QString& backupFile) {
    QByteArray request(1, static_cast<char>(isc_action_svc_backup));
    addLongItem(request, isc_spb_dbname, databasePath);
    addLongItem(request, isc_spb_bkp_file, backupFile);
    run(request);
}

void DatabaseService::restore(const QString& backupFile, const QString& databasePath) {
    QByteArray request(1, static_cast<char>(isc_action_svc_restore));
    addLongItem(request, isc_spb_bkp_file, backupFile);
    addLongItem(request, isc_spb_dbname, databasePath);
    // The options item carries a four-byte number, unlike the path items.
    addNumber(request, isc_spb_options, isc_spb_res_create);
    run(request);
}

// The API takes a pointer to the handle, so a local copy is passed and handle_ itself is not
// written.
void DatabaseService::run(const QByteArray& request) {
    isc_svc_handle handle = handle_;
    ISC_STATUS_ARRAY status;
    isc_service_start(status, &handle, nullptr, static_cast<unsigned short>(request.size()),
                      request.constData());
    checkStatus(status);
    waitForTheEnd(&handle);
}

// Detaching comes before the info call's status is checked, so the attachment is released even
// when that call failed. Each reply item is a code byte, a two-byte length and a value of that
// length. For example, length 4 with value 3 adds 3 and moves 7 bytes ahead. The loop stops at
// isc_info_end or at the end of the buffer.
qint64 validationErrors(const QString& databaseString, Connection& account) {
    QByteArray block(1, static_cast<char>(isc_dpb_version1));
    addShortItem(block, isc_dpb_user_name, account.session().user().toUtf8());
    if (!account.session().password().isEmpty())
        addShortItem(block, isc_dpb_password, account.session().password().toUtf8());
    addShortItem(block, isc_dpb_verify, QByteArray(1, static_cast<char>(kValidateEverything)));
    const QByteArray path = databaseString.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_attach_database(status, static_cast<short>(path.size()), path.constData(), &db,
                        static_cast<short>(block.size()), block.constData());
    checkOpeningStatus(status, databaseString);
    // Each kind of error found is answered with its count; a whole database answers none.
    static const char items[] = {
        isc_info_page_errors,  isc_info_record_errors, isc_info_bpage_errors, isc_info_dpage_errors,
        isc_info_ipage_errors, isc_info_ppage_errors,  isc_info_tpage_errors, isc_info_end};
    char reply[256];
    isc_database_info(status, &db, sizeof items, items, sizeof reply, reply);
    ISC_STATUS_ARRAY detachStatus;
    isc_detach_database(detachStatus, &db);
    checkStatus(status);
    qint64 errors = 0;
    for (const char* at = reply; *at != isc_info_end && at < reply + sizeof reply;) {
        const int length = isc_vax_integer(at + 1, 2);
        errors += isc_vax_integer(at + 3, static_cast<short>(length));
        at += 3 + length;
    }
    return errors;
}
