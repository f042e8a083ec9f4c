// The font the windows are laid out in is never a fixed-pitch one: where
// fontconfig answers Qt's "Sans Serif" with a typewriter face (a machine whose
// only fonts are the Liberation ones), the programs take a proportional sans.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

#include "platform/ui/WindowFont.h"
#include "tests/support/ChildProcess.h"

namespace {

// Where Debian's fonts-liberation puts its faces.
const QString kLiberationFolder = QStringLiteral("/usr/share/fonts/truetype/liberation");

// A fontconfig configuration that sees only the Liberation faces, with the
// system's rules (and a cache of its own).
QString liberationOnlyConfiguration(const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                              "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                              "<fontconfig>\n"
                              "  <dir>%1</dir>\n"
                              "  <cachedir>%2</cachedir>\n"
                              "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                              "</fontconfig>\n")
                   .arg(kLiberationFolder, folder.filePath(QStringLiteral("cache")))
                   .toUtf8());
    return path;
}

// Exit status 0: the application's font is proportional. 1: it is
// fixed-pitch. 2: the platform's own default was not fixed-pitch here, so the
// run shows nothing.
VX_TEST_CHILD(fonteDaJanela) {
    if (!QFontInfo(QFont(QStringLiteral("Sans Serif"), 9)).fixedPitch())
        return 2;
    return QFontInfo(QApplication::font()).fixedPitch() ? 1 : 0;
}

TEST(WindowFont, AMachineWithOnlyTheLiberationFontsLaysTheWindowsOutInAProportionalSans) {
    ASSERT_TRUE(QFile::exists(kLiberationFolder + QStringLiteral("/LiberationSans-Regular.ttf")));
    QTemporaryDir folder;
    const QByteArray before = qgetenv("FONTCONFIG_FILE");
    qputenv("FONTCONFIG_FILE", liberationOnlyConfiguration(folder).toUtf8());
    ChildProcess child(QStringLiteral("fonteDaJanela"));
    const ChildProcess::End end = child.waitForEnd();
    if (before.isNull())
        qunsetenv("FONTCONFIG_FILE");
    else
        qputenv("FONTCONFIG_FILE", before);
    EXPECT_FALSE(end.killed);
    EXPECT_EQ(end.exitCode, 0) << child.errors().toStdString();
}

TEST(WindowFont, AFixedPitchFontGivesWayToAProportionalSansOfTheSameSize) {
    const struct {
        const char* family;
        int points;
        bool bold;
    } cases[] = {{"Liberation Mono", 9, false},
                 {"DejaVu Sans Mono", 11, true},
                 {"Liberation Sans", 10, false},
                 {"Cantarell", 11, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        QFont given(QString::fromLatin1(c.family), c.points);
        given.setBold(c.bold);
        ASSERT_EQ(QFontInfo(given).family(), QString::fromLatin1(c.family));
        const QFont font = proportionalFont(given);
        const QFontInfo shown(font);
        EXPECT_FALSE(shown.fixedPitch()) << shown.family().toStdString();
        EXPECT_EQ(shown.pointSize(), c.points);
        EXPECT_EQ(shown.bold(), c.bold);
        if (!QFontInfo(given).fixedPitch()) {
            EXPECT_EQ(font, given);  // a proportional font is kept as it is
        }
    }
}

}  // namespace
