/*
 * Hashes and verifies passwords in libsodium's Argon2id string form, upper-casing each one first
 * so letter case never matters. verifyPassword compares legacy clear values directly and checks
 * stored hashes with crypto_pwhash_str_verify. sodium_init runs once, before the first libsodium
 * call.
 */
#include "platform/sys/Passwords.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace {

// Argon2id strings made by crypto_pwhash_str begin with this, so the prefix marks a stored hash.
const QString kHashPrefix = QStringLiteral("$argon2id$");

void initialiseSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("Não foi possível iniciar a biblioteca de criptografia.");
    });
}

QByteArray comparableForm(const QString& password) {
    return password.toUpper().toUtf8();
}

}  // namespace

QString hashPassword(const QString& password) {
    initialiseSodium();
    const QByteArray plain = comparableForm(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.constData(), quint64(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Não foi possível gerar a senha criptografada.");
    // The encoded hash is ASCII text ending in a zero byte, so fromLatin1 reads it up to that
    // byte.
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& stored, const QString& typed) {
    if (!isPasswordHash(stored))
        return stored == typed.toUpper();
    initialiseSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray plain = comparableForm(typed);
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) ==
           0;
}

bool isPasswordHash(const QString& stored) {
    return stored.startsWith(kHashPrefix);
}
