// Picture files chosen by the person: opened once, refused before they are
// read when they do not start as a picture, and taken only whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/ui/PictureFile.h"

namespace {

// Each test gets its own fresh temporary folder, removed with the fixture, so a file written in
// one test never shows up in another.
class PictureFiles : public ::testing::Test {
  protected:
    // Writes a square BMP of side by side pixels in one solid colour and returns its path; a
    // failed save is only recorded by EXPECT, and the path is returned either way.
    QString bitmap(const char* name, int side) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QImage image(side, side, QImage::Format_RGB888);
        image.fill(Qt::darkBlue);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    // Writes the bytes exactly as given, with no check that they form a picture, which is how the
    // text, empty and cut files are made.
    QString file(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    static QByteArray contents(const QString& path) {
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }

    QTemporaryDir dir;
};

// The size must be known before read() is called, and the one-call readPictureFile must return the
// same bytes as opening and reading through the object.
TEST_F(PictureFiles, AWholePictureIsReadOnceWithItsSizeKnownFirst) {
    const QString path = bitmap("foto.bmp", 300);
    PictureFile picture(path);
    EXPECT_EQ(picture.size(), QFileInfo(path).size());
    const QByteArray bytes = picture.read();
    EXPECT_EQ(bytes, contents(path));
    // Decoding the bytes back to 300 by 300 shows the whole picture came through, not just a byte
    // copy.
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(300, 300));
    EXPECT_EQ(readPictureFile(path), bytes);
}

TEST_F(PictureFiles, WhatIsNoWholePictureIsRefusedNamingTheFile) {
    const QByteArray whole = contents(bitmap("inteira.bmp", 200));
    // A very large file that is no picture: refused from its first bytes, not read.
    const QString large = dir.filePath("video.bmp");
    {
        QFile out(large);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not a picture at all");
        ASSERT_TRUE(out.resize(qint64(700) * 1024 * 1024));  // sparse
    }
    EXPECT_THROW(PictureFile{large}, std::runtime_error);

    // refusedOnOpening separates files the constructor must already reject (text, empty) from
    // files whose start passes the check but which are incomplete, so only read() can reject them.
    const struct {
        const char* name;
        QByteArray bytes;
        bool refusedOnOpening;
    } cases[] = {
        {"texto.bmp", "não sou uma imagem", true},
        {"vazia.bmp", QByteArray(), true},
        {"cortada.bmp", whole.left(whole.size() / 2), false},  // pixels missing
        {"cabecalho.bmp", whole.left(40), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, c.bytes);
        // Every case must throw from the constructor or from read(); if the constructor succeeds
        // for a case marked refusedOnOpening, the EXPECT_FALSE fails, and if read() returns, the
        // file was taken whole.
        try {
            PictureFile picture(path);
            EXPECT_FALSE(c.refusedOnOpening);
            picture.read();
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error& error) {
            // Both kinds of refusal must name the file's path and carry the same Portuguese
            // phrase.
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(path));
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains("não é uma imagem válida"));
        }
    }
    // A file that does not exist is also refused when the object is built.
    EXPECT_THROW(PictureFile{dir.filePath("sumiu.bmp")}, std::runtime_error);
}

}  // namespace
