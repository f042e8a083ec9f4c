// The one-value text files of the installation (ConfiguracoesMERIVOX.txt, CorDeFundo.txt, ...):
// only their first line is read, and writers store one value with no line terminator. Settings
// files of several lines (Etiqueta_Config.txt) are read and written line by line.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// A file that exists but cannot be read or written; what() is the message for the user.
class FileError : public std::runtime_error {
  public:
    explicit FileError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The first line without its terminator (CR LF, LF or CR), decoded from UTF-8 (a byte-order mark
// is skipped) or, when the bytes are not UTF-8, from Windows-1252. Nothing when the file does
// not exist; an empty text when its first line is empty. Throws FileError when it cannot be read.
std::optional<QString> readFirstLine(const QString& path);

// Replaces the whole file with the value in UTF-8, without line terminator. Throws FileError.
void writeSingleValue(const QString& path, const QString& value);

// Every line, decoded as readFirstLine decodes, whether they end in CR LF, LF or CR; a last
// line without terminator counts, an empty file has no line. Nothing when the file does not
// exist. Throws FileError when it cannot be read.
std::optional<QStringList> readLines(const QString& path);
// Replaces the whole file with the lines in UTF-8, each ended by CR LF. Throws FileError.
void writeLinesCrLf(const QString& path, const QStringList& lines);
