#include "platform/data/DatabaseError.h"

#include <ibase.h>

DatabaseError::DatabaseError(const QString& message, int sqlCode, long engineCode)
    : std::runtime_error(message.toUtf8().toStdString()),
      sqlCode_(sqlCode),
      engineCode_(engineCode) {}

bool DatabaseError::isDuplicateKey() const {
    return engineCode_ == isc_unique_key_violation || engineCode_ == isc_no_dup;
}
