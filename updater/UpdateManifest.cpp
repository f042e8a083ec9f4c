/*
 * Reads and checks the signed update manifest with libsodium; the text is a "versao=" line
 * followed by one "name size sha256" line per file. verifySignature checks a base64 detached
 * signature over the raw manifest bytes with the configured base64 public key, and UAtualizador
 * parses only after that check. parseManifest refuses malformed lines, duplicates and names that
 * leave the installation folder. entry finds one file's record, and verifyBytes or verifyFile
 * recompute size and SHA-256 and compare them with it. manifestBytes, signMessage and newKeyPair
 * produce the same text, signature and key formats that the readers accept.
 */
#include "updater/UpdateManifest.h"

#include <sodium.h>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <optional>

namespace atualizacao {

namespace {

const QByteArray kCampoVersao = QByteArrayLiteral("versao=");
// Name, size and hash, separated by single spaces.
constexpr qsizetype kCamposPorArquivo = 3;
// fileEntry hashes in 64 KiB chunks, so a large file is never held in memory whole.
constexpr qint64 kBlocoDeLeitura = 1 << 16;

void ensureSodium() {
    // sodium_init returns 0 on first success and 1 when already initialized, so only a negative
    // result is a failure, and each function can call this first.
    if (sodium_init() < 0)
        throw VerificationError(
            QStringLiteral("A biblioteca de criptografia não pôde ser iniciada."));
}

[[noreturn]] void malformed(qsizetype lineNumber) {
    throw VerificationError(
        QStringLiteral("O manifesto da atualização está malformado (linha %1).").arg(lineNumber));
}

// Strict base64 (blanks around it allowed); nothing when the text is not base64 of `size` bytes.
std::optional<QByteArray> decodeBase64(const QByteArray& text, qsizetype size) {
    // AbortOnBase64DecodingErrors makes any character outside the base64 alphabet fail the decode
    // instead of being skipped; valid base64 that decodes to one byte more or fewer than size is
    // refused just the same.
    const auto decoded = QByteArray::fromBase64Encoding(
        text.trimmed(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != size)
        return std::nullopt;
    return decoded.decoded;
}

QString decodeUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // hasError is checked after decoding, so any invalid UTF-8 sequence refuses the whole manifest
    // instead of being replaced.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw VerificationError(QStringLiteral("O manifesto da atualização não é texto UTF-8."));
    return text;
}

// A file of the installation is named relative to its folder and never leaves it: no
// absolute path (POSIX, UNC or drive letter) and no ".." step, whichever separator it uses.
bool namesAPlaceInside(const QString& file) {
    static const QRegularExpression kDriveLetter(QStringLiteral("^[A-Za-z]:"));
    // Refuses names starting with a slash or backslash, which covers UNC names, and names starting
    // with a drive letter and colon, with or without a following separator.
    if (file.startsWith(QLatin1Char('/')) || file.startsWith(QLatin1Char('\\')) ||
        kDriveLetter.match(file).hasMatch())
        return false;
    static const QRegularExpression kSeparators(QStringLiteral("[/\\\\]"));
    // Only a whole ".." component is refused: "a/../b" and "a\..\b" fail, while "a/..b" and "..."
    // pass.
    return !file.split(kSeparators).contains(QStringLiteral(".."));
}

ManifestEntry parseEntry(const QString& line, qsizetype lineNumber) {
    // Splitting on one space means a doubled space yields an empty field, and so a wrong field
    // count or an empty name; names therefore cannot contain spaces.
    const QStringList fields = line.split(QLatin1Char(' '));
    if (fields.size() != kCamposPorArquivo || fields[0].isEmpty())
        malformed(lineNumber);
    bool sizeRead = false;
    const quint64 size = fields[1].toULongLong(&sizeRead);
    const QByteArray hash = QByteArray::fromHex(fields[2].toLatin1());
    // fromHex skips characters that are not hex digits, so both the text length of 64 and the
    // decoded length of 32 bytes are checked; a 64-character text holding one non-hex character
    // decodes short and fails.
    if (!sizeRead || hash.size() != crypto_hash_sha256_BYTES ||
        fields[2].size() != 2 * crypto_hash_sha256_BYTES)
        malformed(lineNumber);
    // Checked after the format, so a malformed line gets the generic message and an escaping name
    // gets its own.
    if (!namesAPlaceInside(fields[0]))
        throw VerificationError(
            QStringLiteral("O manifesto da atualização nomeia um arquivo fora da pasta da "
                           "instalação (\"%1\", linha %2): a atualização foi recusada e nada "
                           "foi alterado.")
                .arg(fields[0])
                .arg(lineNumber));
    return {fields[0], size, hash};
}

void verifyEntry(const ManifestEntry& found, const ManifestEntry& expected) {
    // The name of the found entry is not compared; only size and hash decide.
    if (found.size != expected.size || found.sha256 != expected.sha256)
        throw VerificationError(
            QStringLiteral("O arquivo %1 baixado não confere com o manifesto assinado da "
                           "atualização (tamanho ou conteúdo diferente).")
                .arg(expected.file));
}

}  // namespace

VerificationError::VerificationError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

const ManifestEntry& UpdateManifest::entry(const QString& file) const {
    // Linear search by exact, case-sensitive name. A missing file throws instead of returning an
    // empty entry, so callers use this to demand that a file is listed.
    for (const ManifestEntry& candidate : files) {
        if (candidate.file == file)
            return candidate;
    }
    throw VerificationError(
        QStringLiteral("O manifesto da atualização não descreve o arquivo %1.").arg(file));
}

UpdateManifest parseManifest(const QByteArray& bytes) {
    QStringList lines = decodeUtf8(bytes).split(QLatin1Char('\n'));
    // Removes the single empty last element left by a trailing newline; any other empty line
    // reaches parseEntry and is malformed.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Example: "versao=" alone is as malformed as a first line without the prefix.
    if (lines.isEmpty() || !lines[0].startsWith(QString::fromLatin1(kCampoVersao)) ||
        lines[0].size() == kCampoVersao.size())
        malformed(1);
    UpdateManifest manifest;
    manifest.version = lines[0].mid(kCampoVersao.size());
    QSet<QString> names;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        ManifestEntry entry = parseEntry(lines[i], i + 1);
        // A name listed twice is reported as malformed at its second occurrence.
        if (names.contains(entry.file))
            malformed(i + 1);
        names.insert(entry.file);
        manifest.files.push_back(std::move(entry));
    }
    return manifest;
}

QByteArray manifestBytes(const UpdateManifest& manifest) {
    // Emits exactly the layout that parseManifest reads, with a trailing newline and lowercase hex
    // hashes.
    QByteArray bytes = kCampoVersao + manifest.version.toUtf8() + '\n';
    for (const ManifestEntry& entry : manifest.files)
        bytes += entry.file.toUtf8() + ' ' + QByteArray::number(entry.size) + ' ' +
                 entry.sha256.toHex() + '\n';
    return bytes;
}

void checkPublicKey(const QString& publicKeyBase64) {
    if (publicKeyBase64.trimmed().isEmpty())
        throw VerificationError(QStringLiteral(
            "Nenhuma chave pública de atualização está configurada: a atualização não pode ser "
            "verificada e foi recusada. O fabricante deve informar a sua chave pública em "
            "\"public_key\", na seção [update] do arquivo Vertexa.ini desta instalação."));
    // The key text must be base64 of exactly crypto_sign_PUBLICKEYBYTES bytes.
    if (!decodeBase64(publicKeyBase64.toLatin1(), crypto_sign_PUBLICKEYBYTES))
        throw VerificationError(
            QStringLiteral("A chave pública de atualização configurada é inválida."));
}

void verifySignature(const QByteArray& message, const QByteArray& signatureBase64,
                     const QString& publicKeyBase64) {
    ensureSodium();
    // checkPublicKey has already proved that the key decodes, so key is dereferenced below without
    // a check.
    checkPublicKey(publicKeyBase64);
    const auto key = decodeBase64(publicKeyBase64.toLatin1(), crypto_sign_PUBLICKEYBYTES);
    const auto signature = decodeBase64(signatureBase64, crypto_sign_BYTES);
    // A signature that is not base64 of crypto_sign_BYTES bytes fails the same way as one that
    // does not verify; crypto_sign_verify_detached returns 0 only for a valid signature over these
    // exact bytes.
    if (!signature ||
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature->constData()),
                                    reinterpret_cast<const unsigned char*>(message.constData()),
                                    static_cast<unsigned long long>(message.size()),
                                    reinterpret_cast<const unsigned char*>(key->constData())) != 0)
        throw VerificationError(QStringLiteral(
            "A assinatura da atualização não confere: ela não foi publicada pelo fabricante ou "
            "foi alterada no caminho."));
}

QByteArray signMessage(const QByteArray& message, const QByteArray& privateKeyBase64) {
    ensureSodium();
    // The private key text is the base64 seed, the form that newKeyPair returns.
    const auto seed = decodeBase64(privateKeyBase64, crypto_sign_SEEDBYTES);
    if (!seed)
        throw VerificationError(QStringLiteral("A chave privada de assinatura é inválida."));
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_seed_keypair(publicKey, secretKey,
                             reinterpret_cast<const unsigned char*>(seed->constData()));
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()), secretKey);
    // The expanded secret key is wiped from the stack once the signature is made.
    sodium_memzero(secretKey, sizeof secretKey);
    return QByteArray(reinterpret_cast<const char*>(signature), crypto_sign_BYTES).toBase64();
}

KeyPair newKeyPair() {
    ensureSodium();
    unsigned char seed[crypto_sign_SEEDBYTES];
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    randombytes_buf(seed, sizeof seed);
    crypto_sign_seed_keypair(publicKey, secretKey, seed);
    // Returns the seed, not the expanded secret key, as the private half; signMessage rebuilds the
    // key pair from it.
    KeyPair pair{QByteArray(reinterpret_cast<const char*>(seed), sizeof seed).toBase64(),
                 QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toBase64()};
    sodium_memzero(seed, sizeof seed);
    sodium_memzero(secretKey, sizeof secretKey);
    return pair;
}

QByteArray sha256(const QByteArray& bytes) {
    ensureSodium();
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return QByteArray(reinterpret_cast<const char*>(hash), sizeof hash);
}

ManifestEntry fileEntry(const QString& path, const QString& name) {
    ensureSodium();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VerificationError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(path));
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    quint64 size = 0;
    while (!file.atEnd()) {
        const QByteArray block = file.read(kBlocoDeLeitura);
        // An empty block with an error set is a read failure and refuses the file.
        if (block.isEmpty() && file.error() != QFileDevice::NoError)
            throw VerificationError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(path));
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(block.constData()),
                                  static_cast<unsigned long long>(block.size()));
        // The size counts the bytes actually read, so it matches the content that was hashed.
        size += static_cast<quint64>(block.size());
    }
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, hash);
    return {name, size, QByteArray(reinterpret_cast<const char*>(hash), sizeof hash)};
}

void verifyBytes(const QByteArray& bytes, const ManifestEntry& entry) {
    // Builds an entry from the in-memory bytes and compares it with the manifest's, as verifyFile
    // does for a file on disk.
    verifyEntry({entry.file, static_cast<quint64>(bytes.size()), sha256(bytes)}, entry);
}

void verifyFile(const QString& path, const ManifestEntry& entry) {
    verifyEntry(fileEntry(path, entry.file), entry);
}

}  // namespace atualizacao
