#include "platform/data/DatabaseError.h"

#include <ibase.h>

#include <algorithm>
#include <initializer_list>

namespace {

bool oneOf(long code, std::initializer_list<long> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

DatabaseError::DatabaseError(const QString& message, int sqlCode, long engineCode)
    : std::runtime_error(message.toUtf8().toStdString()),
      sqlCode_(sqlCode),
      engineCode_(engineCode) {}

bool DatabaseError::isDuplicateKey() const {
    return engineCode_ == isc_unique_key_violation || engineCode_ == isc_no_dup;
}

bool DatabaseError::isConcurrentChangeCode(long engineCode) {
    return oneOf(engineCode,
                 {isc_deadlock, isc_update_conflict, isc_lock_conflict, isc_lock_timeout});
}

bool DatabaseError::isConnectionLostCode(long engineCode) {
    return oneOf(engineCode,
                 {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                  isc_conn_lost, isc_att_shutdown, isc_shutdown, isc_shutinprog});
}

bool DatabaseError::isConcurrentChange() const {
    return isConcurrentChangeCode(engineCode_);
}

bool DatabaseError::isConnectionLost() const {
    return isConnectionLostCode(engineCode_);
}

QString DatabaseError::connectionLostMessage() {
    return QStringLiteral(
        "A conexão com o banco de dados foi perdida (o servidor foi desligado ou a rede caiu). "
        "O que estava sendo gravado não foi salvo. A próxima operação conectará de novo.");
}
