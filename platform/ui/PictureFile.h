// Picture files a person chooses (client and product photos, the company logo).
// A file is opened once; its size and whether it starts as a picture are known
// before its bytes are read, so a large file that is no picture is refused
// without reading it, and the bytes are read once and taken only when they
// decode whole as a picture (a cut-off bitmap is refused too).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

class PictureFile {
  public:
    // Opens the file; raises std::runtime_error naming it when it cannot be
    // opened or does not start as a picture.
    explicit PictureFile(const QString& fileName);

    qint64 size() const { return file_.size(); }
    // The file's bytes; raises std::runtime_error naming the file when they do
    // not decode whole as a picture.
    QByteArray read();

  private:
    [[noreturn]] void refuse() const;

    QString fileName_;
    QFile file_;
};

// The bytes of a picture file, as PictureFile reads them.
QByteArray readPictureFile(const QString& fileName);
