/*
 * Runs the test program itself again as a child. The parent starts it with kChildOption and a
 * registered name; in the child, runTestChildIfAsked finds that name's function and runs it with
 * the remaining arguments. The child writes a ready line on standard output, which waitUntilReady
 * reads for. The parent then signals the child by its process id, and waitForEnd reports whether a
 * crash-type exit ended it, along with its exit code. Registration fills one map before main,
 * through the static bools that VX_TEST_CHILD defines.
 */
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <string>

namespace {

const char* const kChildOption = "--vx-test-child";
const QByteArray kReadyLine = QByteArrayLiteral("vx-child-ready\n");
// A function-local static, so registrations made while other files' statics are initialised find
// the map already built, whatever the order.
std::map<std::string, ChildMain>& children() {
    static std::map<std::string, ChildMain> registered;
    return registered;
}

}  // namespace

bool registerTestChild(const char* name, ChildMain main) {
    // A name registered twice keeps the last function.
    children()[name] = main;
    return true;
}

bool startedAsTestChild(int argc, char* argv[]) {
    // Needs the program name, the option and a child name, so at least three arguments.
    return argc >= 3 && std::string(argv[1]) == kChildOption;
}

std::optional<int> runTestChildIfAsked(int argc, char* argv[]) {
    if (!startedAsTestChild(argc, argv))
        return std::nullopt;
    const auto found = children().find(argv[2]);
    if (found == children().end()) {
        std::fprintf(stderr, "no test child named %s\n", argv[2]);
        return 2;
    }
    QStringList args;
    // The child's own arguments start after the option and the name.
    for (int i = 3; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return found->second(args);
}

void childReady() {
    std::fwrite(kReadyLine.constData(), 1, kReadyLine.size(), stdout);
    // Standard output into a pipe is buffered, so the flush sends the line now, while the child
    // waits at its moment.
    std::fflush(stdout);
}

ChildProcess::ChildProcess(const QString& name, const QStringList& args,
                           const QProcessEnvironment& environment) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setProcessEnvironment(environment);
    process_.start(QCoreApplication::applicationFilePath(),
                   QStringList{QString::fromLatin1(kChildOption), name} + args);
    // A start failure only adds a failure to the test; nothing is thrown.
    if (!process_.waitForStarted(kGuardMs))
        ADD_FAILURE() << "the child " << name.toStdString() << " did not start";
}

ChildProcess::~ChildProcess() {
    // Kills a child that is still running and waits for it, up to the guard time.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kGuardMs);
    }
}

bool ChildProcess::waitUntilReady() {
    // The ready line may arrive split over several reads or after other output, so everything read
    // is collected until it appears.
    QByteArray seen;
    while (!seen.contains(kReadyLine)) {
        if (process_.state() == QProcess::NotRunning)
            return false;
        // A timeout with nothing buffered means either the child ended meanwhile (false, with no
        // failure) or it never got ready (false, with a failure).
        if (!process_.waitForReadyRead(kGuardMs) && process_.bytesAvailable() == 0) {
            if (process_.state() == QProcess::NotRunning)
                return false;
            ADD_FAILURE() << "the child never became ready";
            return false;
        }
        seen += process_.readAllStandardOutput();
    }
    return true;
}

void ChildProcess::kill() {
    sendSignal(SIGKILL);
}

void ChildProcess::terminate() {
    sendSignal(SIGTERM);
}

void ChildProcess::interrupt() {
    sendSignal(SIGINT);
}

// An ended child has no process id (0): a signal sent to 0 would reach this whole process
// group, the test program and its runner included.
void ChildProcess::sendSignal(int number) {
    const qint64 pid = process_.processId();
    if (pid > 0)
        ::kill(static_cast<pid_t>(pid), number);
}

ChildProcess::End ChildProcess::waitForEnd(int guardMs) {
    End end;
    // waitForFinished answers false for a child already seen to end: it is not waited for again.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(guardMs)) {
        ADD_FAILURE() << "the child did not end";
        process_.kill();
        process_.waitForFinished(kGuardMs);
    }
    end.killed = process_.exitStatus() == QProcess::CrashExit;
    end.exitCode = process_.exitCode();
    return end;
}

QString ChildProcess::errors() {
    return QString::fromLocal8Bit(process_.readAllStandardError());
}

QString ChildProcess::output() {
    return QString::fromLocal8Bit(process_.readAllStandardOutput());
}
