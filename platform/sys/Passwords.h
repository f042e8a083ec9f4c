// Stored passwords: Argon2id hashes of the upper-cased password (passwords are
// case-insensitive). A stored value that is not such a hash is a legacy clear password.
#pragma once

#include <QString>

// The hash to store for a typed password. Throws std::runtime_error when it cannot be made.
QString hashPassword(const QString& password);

// Whether the typed password matches the stored value: a hash is verified against the
// upper-cased password; a legacy clear value must equal the upper-cased password exactly.
bool verifyPassword(const QString& stored, const QString& typed);

// Whether the stored value is a hash (false: a legacy clear password to replace).
bool isPasswordHash(const QString& stored);
