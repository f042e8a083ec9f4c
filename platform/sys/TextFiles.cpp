/*
 * Reads and writes the installation's small text files. Reading decodes each line as UTF-8, or as
 * Windows-1252 when the bytes are not valid UTF-8. Writing always produces UTF-8 through
 * replaceFile, which replaces the whole file in one commit. A missing file reads as nothing, but a
 * file that exists and cannot be opened throws FileError.
 */
#include "platform/sys/TextFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Windows-1252 characters 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80 to 0x9F go through the table, and every other byte becomes the code point with the
// same number.
QString fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text += QChar(code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : code);
    }
    return text;
}

// The byte-order mark is removed first, so the Windows-1252 fallback never sees it either. A
// single invalid byte makes the whole line fall back.
QString decodedLine(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

QByteArray untilLineEnd(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n')
            return bytes.left(i);
    }
    return bytes;
}

}  // namespace

FileError::FileError(const QString& message) : std::runtime_error(message.toStdString()) {}

std::optional<QString> readFirstLine(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                            .arg(path, file.errorString()));
    // readLine stops at LF; a line that ends with CR alone is cut below.
    return decodedLine(untilLineEnd(file.readLine()));
}

namespace {

void replaceFile(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and renames it on commit. The fallback writes in place
    // when no temporary file can be made beside the target.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                            .arg(path, file.errorString()));
}

}  // namespace

void writeSingleValue(const QString& path, const QString& value) {
    replaceFile(path, value.toUtf8());
}

std::optional<QStringList> readLines(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                            .arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // CR LF is folded first so that it counts as one line end and not two; a CR left on its own is
    // folded next.
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    // Only one terminator is dropped, so "a\nb\n" gives two lines and "a\n\n" gives "a" and an
    // empty line.
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    QStringList lines;
    // The file's size tells an empty file (no lines) from a file holding only "\n", which gives
    // one empty line.
    if (bytes.isEmpty() && file.size() == 0)
        return lines;
    for (const QByteArray& line : bytes.split('\n')) lines << decodedLine(line);
    return lines;
}

void writeLinesCrLf(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    // Every line gets CR LF, the last one included, and an empty list writes an empty file.
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    replaceFile(path, bytes);
}
