/*
 * Exercises the process helpers mostly through ProcessRecorder. While in scope, it takes the place
 * of the desktop launcher and records each program started and each address or file opened.
 * startProgram, openWebAddress and openDocument check their input before handing it on, so a
 * refused call leaves nothing in the recorder. One test launches for real. Others point PATH at a
 * folder of scripted tools to see how defaultProgramFor reads xdg-mime. findProgramOnPath,
 * findFirstProgram and FixedClock are checked last.
 */
#include <gtest/gtest.h>

#include "tests/sys/QtPrinters.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "platform/sys/Clock.h"
#include "platform/sys/Processes.h"
#include "tests/support/TempInstall.h"

namespace {

// Polls every 20 ms for up to 10 seconds, since a detached program creates the file some time
// after startProgram returns; the final check also catches a file made just as the deadline
// passed.
bool waitForFile(const QString& path) {
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(path) && !deadline.hasExpired()) QThread::msleep(20);
    return QFile::exists(path);
}

TEST(StartProgram, RecordsAbsoluteProgramsWithTheirArgumentsAndFolder) {
    ProcessRecorder recorder;
    EXPECT_TRUE(startProgram("/usr/bin/gnome-calculator"));
    // Arguments go as a list, so the space and the semicolon stay inside one argument.
    EXPECT_TRUE(startProgram("/opt/vertexa/PRenovo", {"--de", "a b; rm -rf ~"}, "/opt/vertexa"));
    ASSERT_EQ(recorder.started.size(), 2u);
    EXPECT_EQ(recorder.started[0].program, "/usr/bin/gnome-calculator");
    EXPECT_TRUE(recorder.started[0].arguments.isEmpty());
    EXPECT_EQ(recorder.started[1].arguments, (QStringList{"--de", "a b; rm -rf ~"}));
    EXPECT_EQ(recorder.started[1].workingDirectory, "/opt/vertexa");

    // With succeeds cleared, the recorder reports a failed start and startProgram passes that
    // false on.
    recorder.succeeds = false;
    EXPECT_FALSE(startProgram("/usr/bin/kcalc"));
}

TEST(StartProgram, RefusesProgramsNamedWithoutAbsolutePath) {
    ProcessRecorder recorder;
    // Only an absolute path is started; a bare name, a relative path or an empty string is refused
    // before reaching the launcher.
    EXPECT_FALSE(startProgram("calc"));
    EXPECT_FALSE(startProgram("PRenovo.exe"));
    EXPECT_FALSE(startProgram("./PRenovo"));
    EXPECT_FALSE(startProgram(""));
    EXPECT_TRUE(recorder.started.empty());
}

TEST(StartProgram, TheDesktopStartsItDetachedWithoutAShell) {
    // No recorder here, so the real desktop launcher runs touch in the temporary folder.
    const TempInstall install;
    const QString touch = findProgramOnPath("touch");
    ASSERT_FALSE(touch.isEmpty());
    // Shell characters in an argument are part of a file name, not a command.
    ASSERT_TRUE(startProgram(touch, {"a b;c $(x)"}, install.dir()));
    // The file appears under the literal argument text, which shows no shell interpreted it.
    EXPECT_TRUE(waitForFile(install.filePath("a b;c $(x)")));
}

TEST(OpenWebAddress, OpensOnlyHttpAndHttpsAddresses) {
    ProcessRecorder recorder;
    for (const char* address : {"https://www.vertexa.com.br", "http://example.com/a?b=1",
                                "HTTPS://Example.com/x", " https://example.com/ "})
        EXPECT_TRUE(openWebAddress(QString::fromUtf8(address))) << address;
    for (const char* address : {"www.vertexa.com.br", "file:///etc/passwd", "javascript:alert(1)",
                                "mailto:suporte@vertexa.com.br", "ftp://example.com", "",
                                "https://", "http:///caminho", "C:\\pasta\\site.html"})
        EXPECT_FALSE(openWebAddress(QString::fromUtf8(address))) << address;
    ASSERT_EQ(recorder.opened.size(), 4u);
    EXPECT_EQ(recorder.opened[0], QUrl("https://www.vertexa.com.br"));
    EXPECT_EQ(recorder.opened[3], QUrl("https://example.com/"));
}

TEST(OpenDocument, OpensExistingLocalFilesOnly) {
    const TempInstall install;
    install.writeFile("Relatório.xlsx", "x");
    ProcessRecorder recorder;
    EXPECT_TRUE(openDocument(install.filePath("Relatório.xlsx")));
    EXPECT_FALSE(openDocument(install.filePath("nao-existe.xlsx")));
    // A folder is refused like a missing file; the existing file is handed on as a file URL.
    EXPECT_FALSE(openDocument(install.dir()));
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(install.filePath("Relatório.xlsx")));
}

// PATH for a test: a folder of its own holding a stand-in for a desktop tool.
class ToolOnPath {
  public:
    // Saves PATH, writes the script as an owner-executable file and sets PATH to that folder
    // alone, so no other tool can be found while this object lives.
    ToolOnPath(const QString& name, const QByteArray& script) : previous_(qgetenv("PATH")) {
        install_.writeFile(name, script);
        QFile::setPermissions(install_.filePath(name),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", install_.dir().toUtf8());
    }
    // Puts back the PATH saved at construction.
    ~ToolOnPath() { qputenv("PATH", previous_); }
    QString filePath(const QString& name) const { return install_.filePath(name); }

  private:
    TempInstall install_;
    QByteArray previous_;
};

// The desktop's table of default programs (xdg-mime) tells whether a file
// would open at all: xdg-open itself gives no word when nothing takes it.
TEST(DefaultProgram, TheDesktopsTableSaysWhetherAFileOpens) {
    const TempInstall files;
    files.writeFile("Relatório de Estoque.xlsx", "x");
    const QString sheet = files.filePath("Relatório de Estoque.xlsx");
    {
        ToolOnPath xdgMime("xdg-mime",
                           "#!/bin/sh\necho \"$@\" > \"${0%/*}/perguntado\"\n"
                           "echo libreoffice-calc.desktop\n");
        EXPECT_EQ(defaultProgramFor(sheet), QStringLiteral("libreoffice-calc.desktop"));
        QFile asked(xdgMime.filePath("perguntado"));
        ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
        // The MIME type asked for comes from the .xlsx name, since the file holds only "x".
        EXPECT_EQ(
            asked.readAll().trimmed(),
            "query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    }
    {
        // An xdg-mime that fails gives an empty string, and openDocument then refuses the file
        // because nothing would take it.
        ToolOnPath xdgMime("xdg-mime", "#!/bin/sh\nexit 4\n");
        EXPECT_EQ(defaultProgramFor(sheet), QString());
        EXPECT_FALSE(openDocument(sheet));  // handed to nothing
    }
    {
        // With no xdg-mime on PATH the result is nullopt, kept apart from the empty string of a
        // failed query.
        ToolOnPath nothing("outra-ferramenta", "#!/bin/sh\n");
        EXPECT_EQ(defaultProgramFor(sheet), std::nullopt);
    }
}

// Recorders nest like a stack: each one restores the launcher that was current when it was made.
TEST(ProcessRecorder, RestoresThePreviousLauncher) {
    ProcessLauncher* desktop = &processLauncher();
    {
        ProcessRecorder outer;
        {
            ProcessRecorder inner;
            EXPECT_EQ(&processLauncher(), &inner);
        }
        EXPECT_EQ(&processLauncher(), &outer);
    }
    EXPECT_EQ(&processLauncher(), desktop);
}

TEST(FindProgram, OnPathOrByAbsolutePath) {
    // sh resolves to an absolute path, while an unknown name, a "./" path and an empty name give
    // an empty string.
    const QString sh = findProgramOnPath("sh");
    ASSERT_FALSE(sh.isEmpty());
    EXPECT_TRUE(QFileInfo(sh).isAbsolute());
    EXPECT_TRUE(findProgramOnPath("programa-que-nao-existe-vx").isEmpty());
    EXPECT_TRUE(findProgramOnPath("./sh").isEmpty());
    EXPECT_TRUE(findProgramOnPath("").isEmpty());

    const TempInstall install;
    install.writeFile("calc", "#!/bin/sh\n");
    const QString notExecutable = install.filePath("calc");
    // An absolute path that is not executable is skipped, so the first usable entry is sh found on
    // PATH.
    EXPECT_EQ(findFirstProgram({"programa-que-nao-existe-vx", notExecutable, "sh"}), sh);
    QFile::setPermissions(notExecutable, QFile::permissions(notExecutable) | QFile::ExeOwner);
    // Once executable, the absolute path is the first usable entry and wins.
    EXPECT_EQ(findFirstProgram({"programa-que-nao-existe-vx", notExecutable, "sh"}), notExecutable);
    // With nothing usable, or no candidates at all, the result is empty.
    EXPECT_TRUE(findFirstProgram({"programa-que-nao-existe-vx"}).isEmpty());
    EXPECT_TRUE(findFirstProgram({}).isEmpty());
}

TEST(Clock, TestsFixTodayAndTheRealClockComesBack) {
    // Fixed at 23:59:30 on a leap day, so adding one minute crosses into March.
    const QDateTime fixed(QDate(2024, 2, 29), QTime(23, 59, 30));
    {
        FixedClock clock(fixed);
        EXPECT_EQ(Clock::now(), fixed);
        EXPECT_EQ(Clock::today(), QDate(2024, 2, 29));
        {
            // The inner clock hides the outer one only while it lives; the outer value returns
            // after it.
            const FixedClock inner(QDate(2030, 1, 1));
            EXPECT_EQ(Clock::today(), QDate(2030, 1, 1));
        }
        EXPECT_EQ(Clock::now(), fixed);
        // set changes the fixed clock in place: 23:59:30 plus 60 s is 00:00:30 on 1 March 2024,
        // and today follows.
        clock.set(fixed.addSecs(60));
        EXPECT_EQ(Clock::today(), QDate(2024, 3, 1));
    }
    // With every FixedClock gone, Clock::now reads real time again, no earlier than and within 5 s
    // of the time taken just before it.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::now();
    EXPECT_LE(before.msecsTo(now), 5000);
    EXPECT_GE(before.msecsTo(now), 0);
}

}  // namespace
