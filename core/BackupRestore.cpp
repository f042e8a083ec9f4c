#include "core/BackupRestore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace backup {

namespace {

constexpr qint64 kCopyChunkBytes = 1 << 20;

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

void copyContents(QFile& in, QTemporaryFile& out) {
    QByteArray buffer(kCopyChunkBytes, Qt::Uninitialized);
    for (qint64 got = in.read(buffer.data(), buffer.size()); got != 0;
         got = in.read(buffer.data(), buffer.size())) {
        if (got < 0)
            fail(
                QStringLiteral("Não foi possível ler %1: %2").arg(in.fileName(), in.errorString()));
        if (out.write(buffer.constData(), got) != got)
            fail(QStringLiteral("Não foi possível gravar %1: %2")
                     .arg(out.fileName(), out.errorString()));
    }
    if (!out.flush())
        fail(QStringLiteral("Não foi possível gravar %1: %2")
                 .arg(out.fileName(), out.errorString()));
}

qint64 countVersionRows(Connection& connection) {
    return Query::scalarInt(connection, QStringLiteral("select count(*) from TVERSAO"));
}

// Raises DatabaseError when `file` is no database of this system.
void checkIsSystemDatabase(const QString& file, Connection& connection) {
    connection.setDatabase(file);
    connection.Open();
    try {
        countVersionRows(connection);
    } catch (...) {
        connection.Close();
        throw;
    }
    connection.Close();
}

}  // namespace

std::unique_ptr<QTemporaryFile> copyForRestore(const QString& backupFile,
                                               const QString& databaseFile,
                                               Connection& checkConnection) {
    QFile in(backupFile);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Não foi possível ler %1: %2").arg(backupFile, in.errorString()));
    // A temporary file is created readable and writable by its owner only.
    const QString folder = QFileInfo(databaseFile).absolutePath();
    auto copy = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.restauracao-XXXXXX"));
    if (!copy->open())
        fail(QStringLiteral("Não foi possível gravar em %1: %2").arg(folder, copy->errorString()));
    copyContents(in, *copy);
    copy->close();
    checkIsSystemDatabase(copy->fileName(), checkConnection);
    return copy;
}

void replaceDatabase(QTemporaryFile& copy, const QString& databaseFile) {
    if (std::rename(QFile::encodeName(copy.fileName()).constData(),
                    QFile::encodeName(databaseFile).constData()) != 0) {
        fail(QStringLiteral("Não foi possível substituir %1: %2")
                 .arg(databaseFile, QString::fromLocal8Bit(std::strerror(errno))));
    }
    copy.setAutoRemove(false);
}

}  // namespace backup
