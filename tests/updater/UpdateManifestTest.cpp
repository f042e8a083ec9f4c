// The signed manifest: what it proves, what it refuses, and the maker's signing command.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "updater/UpdateManifest.h"

using namespace atualizacao;

namespace {

// Both entries are consistent with their contents: "abc" is 3 bytes and "PMer" is 4, so the tests
// below start from a well-formed manifest.
UpdateManifest sampleManifest() {
    return {"12.5", {{kArquivoScript, 3, sha256("abc")}, {kArquivoExecutavel, 4, sha256("PMer")}}};
}

// This is a round trip: the manifest is signed with a new private key, checked against the
// matching public key, and then parsed back into the same version and entries.
TEST(ManifestoDaAtualizacao, ASignedManifestReadsBackAsWritten) {
    const KeyPair key = newKeyPair();
    const QByteArray bytes = manifestBytes(sampleManifest());
    // The expected bytes start with the version line, followed by the first entry's name and size,
    // in the order the manifest lists its files.
    EXPECT_TRUE(bytes.startsWith("versao=12.5\nAtualizacaoNerabel.txt 3 "));
    EXPECT_NO_THROW(verifySignature(bytes, signMessage(bytes, key.privateKeyBase64),
                                    QString::fromLatin1(key.publicKeyBase64)));
    const UpdateManifest read = parseManifest(bytes);
    EXPECT_EQ(read.version, "12.5");
    EXPECT_EQ(read.entry(kArquivoExecutavel).size, 4u);
    EXPECT_EQ(read.entry(kArquivoExecutavel).sha256, sha256("PMer"));
    // Asking for a name the manifest does not list throws VerificationError instead of returning
    // an empty entry.
    EXPECT_THROW(read.entry("outro"), VerificationError);
}

TEST(ManifestoDaAtualizacao, ASignatureProvesOnlyTheExactBytesAndTheMakersKey) {
    const KeyPair key = newKeyPair();
    const QByteArray bytes = manifestBytes(sampleManifest());
    const QByteArray signature = signMessage(bytes, key.privateKeyBase64);
    QByteArray changedBytes = bytes;
    // Index 8 is the '2' of "versao=12.5", so the signed version now reads "16.5" while everything
    // else stays the same.
    changedBytes[8] = '6';
    // The signature is decoded and its lowest bit flipped, then it is encoded again at the case
    // below, so it is still valid base64 and only the cryptographic check can refuse it.
    QByteArray changedSignature = QByteArray::fromBase64(signature);
    changedSignature[0] = char(changedSignature[0] ^ 1);
    struct Case {
        const char* name;
        QByteArray message;
        QByteArray signature;
        QString publicKey;
        const char* message_part;
    };
    // Every case must be refused, and the message must contain message_part; only a missing key
    // has its own wording.
    const Case cases[] = {
        {"a changed manifest byte", changedBytes, signature, key.publicKeyBase64, "assinatura"},
        {"a changed signature bit", bytes, changedSignature.toBase64(), key.publicKeyBase64,
         "assinatura"},
        {"another key's signature", bytes, signMessage(bytes, newKeyPair().privateKeyBase64),
         key.publicKeyBase64, "assinatura"},
        {"no signature", bytes, "", key.publicKeyBase64, "assinatura"},
        {"a signature that is no base64", bytes, "***", key.publicKeyBase64, "assinatura"},
        {"no public key", bytes, signature, "", "Nenhuma chave pública"},
        {"a public key of the wrong size", bytes, signature, "AAAA", "chave pública"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only VerificationError is caught, so any other exception escapes and fails the test, and
        // a call that returns is reported as "accepted".
        try {
            verifySignature(c.message, c.signature, c.publicKey);
            ADD_FAILURE() << "accepted";
        } catch (const VerificationError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message_part)))
                << error.what();
        }
    }
}

TEST(ManifestoDaAtualizacao, MalformedManifestsAreRefused) {
    const QByteArray hash = sha256("abc").toHex();
    // These are, in order: empty input; no version line; an empty version; no hash; a size that is
    // not a number; 62 hex digits where a SHA-256 needs 64; the same file listed twice; and a byte
    // that cannot begin any UTF-8 sequence.
    const QByteArray cases[] = {
        "",
        "AtualizacaoNerabel.txt 3 " + hash + "\n",
        "versao=\n",
        "versao=2\nAtualizacaoNerabel.txt 3\n",
        "versao=2\nAtualizacaoNerabel.txt tres " + hash + "\n",
        "versao=2\nAtualizacaoNerabel.txt 3 " + hash.left(62) + "\n",
        "versao=2\nAtualizacaoNerabel.txt 3 " + hash + "\nAtualizacaoNerabel.txt 3 " + hash,
        "versao=2\n\xff\n",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_THROW(parseManifest(bytes), VerificationError);
    }
}

// A file named outside the installation folder is no file the maker publishes: the whole
// manifest is refused, and the message names the file.
TEST(ManifestoDaAtualizacao, AFileNamedOutsideTheInstallationRefusesTheManifest) {
    // The first entry is always valid, so a refusal can come only from the second line, which
    // names c.file.
    const QByteArray hash = sha256("abc").toHex();
    // The refused cases are parent escapes (POSIX and backslash), an absolute POSIX path, a UNC
    // share, and both absolute and drive-relative drive letters. "..atualizacao" and "notas..txt"
    // show that only a whole ".." component counts.
    const struct {
        const char* file;
        bool accepted;
    } cases[] = {
        {"../fora.txt", false},
        {"lib/../../fora.txt", false},
        {"..", false},
        {"/etc/cron.d/atualizacao", false},
        {"..\\fora.txt", false},
        {"\\\\servidor\\pasta\\x", false},
        {"C:\\Windows\\x.dll", false},
        {"c:fora.txt", false},
        {"lib/libvx.so", true},
        {"..atualizacao", true},
        {"notas..txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes =
            "versao=13\nAtualizacaoNerabel.txt 3 " + hash + "\n" + c.file + " 3 " + hash + "\n";
        // An accepted name comes back unchanged as the last parsed entry.
        if (c.accepted) {
            EXPECT_EQ(parseManifest(bytes).files.back().file, QString::fromUtf8(c.file));
            continue;
        }
        try {
            parseManifest(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const VerificationError& error) {
            // The refusal has to explain the reason and name the exact file that caused it.
            EXPECT_TRUE(error.message().contains("fora da pasta da instalação")) << error.what();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.file))) << error.what();
        }
    }
}

// verifyBytes checks both the size and the hash: "abd" has the right size but the wrong hash, and
// "abcd" has the right prefix but is 4 bytes long.
TEST(ManifestoDaAtualizacao, DownloadedBytesMustHaveTheManifestsSizeAndHash) {
    const ManifestEntry entry{kArquivoScript, 3, sha256("abc")};
    EXPECT_NO_THROW(verifyBytes("abc", entry));
    EXPECT_THROW(verifyBytes("abd", entry), VerificationError);
    EXPECT_THROW(verifyBytes("abcd", entry), VerificationError);
    QTemporaryDir dir;
    QFile file(dir.filePath("PMerivox"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    EXPECT_NO_THROW(verifyFile(file.fileName(), entry));
    // A missing file is also reported as VerificationError, not as a different exception.
    EXPECT_THROW(verifyFile(dir.filePath("faltando"), entry), VerificationError);
}

TEST(ComandoDeAssinatura, SignsTheFolderWithANewKeyThatTheUpdaterVerifies) {
    QTemporaryDir dir;
    // This runs the signing command built next to the test executable.
    const QString command = QCoreApplication::applicationDirPath() + "/AssinarAtualizacao";
    const QString keyFile = dir.filePath("chave");
    QProcess newKey;
    newKey.start(command, {"--nova-chave", keyFile});
    ASSERT_TRUE(newKey.waitForFinished());
    ASSERT_EQ(newKey.exitCode(), 0) << newKey.readAllStandardError().toStdString();
    // --nova-chave prints the public key on standard output; trimming removes the trailing
    // newline.
    const QString publicKey = QString::fromLatin1(newKey.readAllStandardOutput().trimmed());
    // The private key file may carry no group or other read permission.
    EXPECT_EQ(QFile::permissions(keyFile) & (QFile::ReadGroup | QFile::ReadOther), 0);

    // These are the two files the signing command hashes into the manifest.
    for (const auto& [name, bytes] : {std::pair{kArquivoScript, QByteArray("script")},
                                      std::pair{kArquivoExecutavel, QByteArray("programa")}}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QProcess sign;
    // The arguments are folder, version and private key file.
    sign.start(command, {dir.path(), "13.2", keyFile});
    ASSERT_TRUE(sign.waitForFinished());
    ASSERT_EQ(sign.exitCode(), 0) << sign.readAllStandardError().toStdString();

    // A missing file reads as empty, so a missing manifest or signature makes the checks below
    // fail instead of stopping the helper.
    auto read = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray manifest = read(kArquivoManifesto);
    EXPECT_NO_THROW(verifySignature(manifest, read(kArquivoAssinatura), publicKey));
    const UpdateManifest parsed = parseManifest(manifest);
    EXPECT_EQ(parsed.version, "13.2");
    EXPECT_NO_THROW(verifyBytes("programa", parsed.entry(kArquivoExecutavel)));

    // "treze" is not a version number, so the command must exit with a nonzero status.
    QProcess badVersion;
    badVersion.start(command, {dir.path(), "treze", keyFile});
    ASSERT_TRUE(badVersion.waitForFinished());
    EXPECT_NE(badVersion.exitCode(), 0);
}

}  // namespace
