/*
 * Tests the install-folder helpers and the text file readers and writers. installDir is the
 * executable's folder with a trailing slash; while a TempInstall lives, it is the innermost one's
 * folder, and the outer returns when that ends. readFirstLine and readLines accept any line end
 * and fall back to Windows-1252 for text that is not valid UTF-8. Both tell a missing file
 * (nullopt) from an empty one. The writers produce UTF-8, and failures throw FileError.
 */
#include <gtest/gtest.h>

#include "tests/sys/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/sys/InstallDir.h"
#include "platform/sys/TextFiles.h"
#include "tests/support/TempInstall.h"

namespace {

TEST(InstallDir, IsTheExecutableFolderUnlessATestMovesIt) {
    const QString executableFolder = QCoreApplication::applicationDirPath() + u'/';
    EXPECT_EQ(installDir(), executableFolder);
    {
        const TempInstall install;
        EXPECT_EQ(installDir(), install.dir());
        EXPECT_TRUE(installDir().endsWith(u'/'));
        // installFilePath appends the name directly, relying on the trailing slash installDir
        // already has.
        EXPECT_EQ(installFilePath("CorDeFundo.txt"), install.dir() + "CorDeFundo.txt");
        {
            const TempInstall inner;
            EXPECT_EQ(installDir(), inner.dir());
        }
        EXPECT_EQ(installDir(), install.dir());
    }
    EXPECT_EQ(installDir(), executableFolder);
}

struct FirstLineCase {
    QByteArray bytes;
    QString expected;
};

TEST(ReadFirstLine, WhateverTheLineEndOrEncoding) {
    const TempInstall install;
    // CR, LF or CRLF ends the line, a leading byte-order mark is dropped, spaces are kept, and
    // bytes that are not valid UTF-8 are read as Windows-1252.
    const FirstLineCase cases[] = {
        {"C:\\Merivox\\MERIVOX.GDB", "C:\\Merivox\\MERIVOX.GDB"},
        {"servidor:/dados/MERIVOX.GDB\r\nsegunda", "servidor:/dados/MERIVOX.GDB"},
        {"16777215\nsegunda", "16777215"},
        {"16777215\rsegunda", "16777215"},
        {"\r\nsegunda", ""},
        {"", ""},
        {"\xEF\xBB\xBF/home/ana/fundo.bmp\r\n", "/home/ana/fundo.bmp"},
        {"/home/jos\xC3\xA9/S\xC3\xA3o Paulo.bmp", "/home/josé/São Paulo.bmp"},
        {"/home/jos\xE9/S\xE3o Paulo.bmp\r\n", "/home/josé/São Paulo.bmp"},  // Windows-1252
        {"\x80 \x93x\x94", "€ “x”"},
        {"  espaços  \n", "  espaços  "},
    };
    for (const FirstLineCase& c : cases) {
        install.writeFile("linha.txt", c.bytes);
        const std::optional<QString> line = readFirstLine(install.filePath("linha.txt"));
        ASSERT_TRUE(line.has_value());
        // On failure the raw bytes print in hex, since they may not be valid text.
        EXPECT_EQ(*line, c.expected) << c.bytes.toHex().constData();
    }
}

TEST(ReadFirstLine, MissingFileIsNotAnEmptyLine) {
    const TempInstall install;
    EXPECT_FALSE(readFirstLine(install.filePath("ConfiguracoesMERIVOX.txt")).has_value());
    install.writeFile("ConfiguracoesMERIVOX.txt", "");
    // A missing file gives nullopt while an empty file gives an empty string, so an absent setting
    // differs from a blank one.
    EXPECT_EQ(readFirstLine(install.filePath("ConfiguracoesMERIVOX.txt")), QString());
}

TEST(ReadFirstLine, AFileThatCannotBeReadIsAnError) {
    const TempInstall install;
    ASSERT_TRUE(QDir(install.dir()).mkdir("pasta.txt"));
    // A folder with the file's name cannot be read as text, which throws FileError instead of
    // returning nullopt.
    EXPECT_THROW(readFirstLine(install.filePath("pasta.txt")), FileError);
}

TEST(WriteSingleValue, ReplacesTheFileWithOneValueAndNoTerminator) {
    const TempInstall install;
    install.writeFile("ConfiguracoesMERIVOX.txt", "uma linha bem mais longa\r\noutra\r\n");
    writeSingleValue(install.filePath("ConfiguracoesMERIVOX.txt"), "/opt/vertexa/MERIVOX.GDB");
    // The longer old contents are fully replaced and no line terminator is added.
    EXPECT_EQ(install.readFile("ConfiguracoesMERIVOX.txt"), "/opt/vertexa/MERIVOX.GDB");

    writeSingleValue(install.filePath("PlanoDeFundo.txt"), "/home/josé/fundo.bmp");
    // Written as UTF-8, and read back to the same text.
    EXPECT_EQ(install.readFile("PlanoDeFundo.txt"), "/home/jos\xC3\xA9/fundo.bmp");
    EXPECT_EQ(readFirstLine(install.filePath("PlanoDeFundo.txt")), "/home/josé/fundo.bmp");

    writeSingleValue(install.filePath("PlanoDeFundo.txt"), "");
    // An empty value leaves an empty file in place.
    EXPECT_EQ(install.readFile("PlanoDeFundo.txt"), "");
}

TEST(WriteSingleValue, AFileThatCannotBeWrittenIsAnError) {
    const TempInstall install;
    // The missing folder is not created, so the write throws.
    EXPECT_THROW(writeSingleValue(install.filePath("sem-pasta/CorDeFundo.txt"), "1"), FileError);
    try {
        // Thrown again so the message can be checked for the path.
        writeSingleValue(install.filePath("sem-pasta/CorDeFundo.txt"), "1");
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains("sem-pasta/CorDeFundo.txt")) << error.what();
    }
}

}  // namespace

namespace {

struct LinesCase {
    QByteArray bytes;
    QStringList expected;
};

TEST(ReadLines, EveryLineWhateverItsEndAndWrittenBackWithCrLf) {
    const TempInstall install;
    const LinesCase cases[] = {
        {"", {}},
        {"um\r\ndois\r\n", {"um", "dois"}},
        {"um\ndois\n", {"um", "dois"}},
        {"um\rdois", {"um", "dois"}},
        {"um\r\n\r\n três \r\n", {"um", "", " três "}},
        {"\n", {""}},
        {"S\xC3\x83O\r\nS\xC3O\r\n", {"SÃO", "SÃO"}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        install.writeFile("linhas.txt", c.bytes);
        EXPECT_EQ(readLines(install.filePath("linhas.txt")), c.expected);
    }
    // A missing file gives nullopt, not an empty list.
    EXPECT_FALSE(readLines(install.filePath("nenhum.txt")).has_value());

    // Every line, the last included, ends with CRLF, and text is written as UTF-8.
    writeLinesCrLf(install.filePath("linhas.txt"), {"Custom Size", "", " 8 ", "AÇO"});
    EXPECT_EQ(install.readFile("linhas.txt"),
              QByteArray("Custom Size\r\n\r\n 8 \r\nA\xC3\x87O\r\n"));
}

}  // namespace
