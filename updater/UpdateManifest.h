// What proves an update complete and published by the maker: a manifest naming the update's
// version and, for each file, its size and SHA-256, signed with the maker's Ed25519 key.
//
// The manifest is UTF-8 text: a first line "versao=<version>", then one line
// "<file> <size> <SHA-256 in hexadecimal>" per file. Its signature is the base64 text of the
// Ed25519 detached signature of the manifest's exact bytes. Only the public key travels with
// the installation (setting update/public_key); the private key stays with the maker.
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace atualizacao {

inline const QString kArquivoScript = QStringLiteral("AtualizacaoNerabel.txt");
inline const QString kArquivoExecutavel = QStringLiteral("PMerivox");
inline const QString kArquivoManifesto = QStringLiteral("AtualizacaoNerabel.manifesto");
inline const QString kArquivoAssinatura = QStringLiteral("AtualizacaoNerabel.manifesto.sig");

// A manifest, signature, key or file that does not prove what it must; what() is the message
// for the user.
class VerificationError : public std::runtime_error {
  public:
    explicit VerificationError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

struct ManifestEntry {
    QString file;
    quint64 size = 0;
    QByteArray sha256;  // 32 bytes
};

struct UpdateManifest {
    QString version;
    std::vector<ManifestEntry> files;

    // The entry of a file; raises VerificationError when the manifest does not name it.
    const ManifestEntry& entry(const QString& file) const;
};

// Reads a manifest's bytes; raises VerificationError when they are not one, or when any of its
// files is named outside the installation folder (an absolute path, a ".." step): the maker
// publishes none such, so the whole manifest is refused, whichever file it is.
UpdateManifest parseManifest(const QByteArray& bytes);
// The manifest's exact bytes.
QByteArray manifestBytes(const UpdateManifest& manifest);

// Raises VerificationError when no public key is configured or the text is no Ed25519 public
// key in base64.
void checkPublicKey(const QString& publicKeyBase64);
// Raises VerificationError unless `signatureBase64` is the signature of `message` by the
// private key of `publicKeyBase64`. An empty or malformed key is refused with its own message.
void verifySignature(const QByteArray& message, const QByteArray& signatureBase64,
                     const QString& publicKeyBase64);

// The base64 signature of `message` by a private key given as the base64 text of its 32-byte
// seed. Raises VerificationError for a malformed key.
QByteArray signMessage(const QByteArray& message, const QByteArray& privateKeyBase64);
// A new key pair: the private key (base64 seed) and the public key (base64).
struct KeyPair {
    QByteArray privateKeyBase64;
    QByteArray publicKeyBase64;
};
KeyPair newKeyPair();

QByteArray sha256(const QByteArray& bytes);
// The SHA-256 and size of a file's contents. Raises VerificationError when it cannot be read.
ManifestEntry fileEntry(const QString& path, const QString& name);

// Raises VerificationError unless the bytes have the entry's size and SHA-256.
void verifyBytes(const QByteArray& bytes, const ManifestEntry& entry);
// Raises VerificationError unless the file has the entry's size and SHA-256.
void verifyFile(const QString& path, const ManifestEntry& entry);

}  // namespace atualizacao
