// AssinarAtualizacao: the maker's signing command for an update (built, never installed).
//
//   AssinarAtualizacao <pasta> <versão> <arquivo da chave privada>
//       writes AtualizacaoNerabel.manifesto and AtualizacaoNerabel.manifesto.sig into the
//       folder, from its AtualizacaoNerabel.txt and PMerivox;
//   AssinarAtualizacao --nova-chave <arquivo da chave privada>
//       writes a new private key (owner-only; the file must not exist) and prints the public
//       key that installations put into update/public_key.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <exception>

#include "platform/sys/TextFiles.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdateScript.h"

using namespace atualizacao;

namespace {

constexpr int kFalha = 1;
constexpr int kUsoIncorreto = 2;

void writeNewFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions mode) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.setPermissions(mode) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw FileError(QStringLiteral("Não foi possível criar o arquivo %1.").arg(path));
}

void replaceFile(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    writeNewFile(path, bytes,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                     QFileDevice::ReadOther);
}

int newKey(const QString& privateKeyPath) {
    const KeyPair pair = newKeyPair();
    writeNewFile(privateKeyPath, pair.privateKeyBase64 + '\n',
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::printf("%s\n", pair.publicKeyBase64.constData());
    return 0;
}

int sign(const QDir& folder, const QString& version, const QString& privateKeyPath) {
    versionNumber(version);  // a version the updater cannot read is refused here
    QFile keyFile(privateKeyPath);
    if (!keyFile.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Não foi possível ler a chave %1.").arg(privateKeyPath));
    UpdateManifest manifest;
    manifest.version = version;
    for (const QString& name : {kArquivoScript, kArquivoExecutavel})
        manifest.files.push_back(fileEntry(folder.filePath(name), name));
    const QByteArray bytes = manifestBytes(manifest);
    const QByteArray signature = signMessage(bytes, keyFile.readAll());
    replaceFile(folder.filePath(kArquivoManifesto), bytes);
    replaceFile(folder.filePath(kArquivoAssinatura), signature + '\n');
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "uso: AssinarAtualizacao <pasta> <versão> <arquivo da chave privada>\n"
                 "     AssinarAtualizacao --nova-chave <arquivo da chave privada>\n");
    return kUsoIncorreto;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("--nova-chave"))
            return newKey(args[1]);
        if (args.size() == 3)
            return sign(QDir(args[0]), args[1], args[2]);
        return usage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kFalha;
    }
}
