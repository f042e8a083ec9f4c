// Programs killed in the middle of their work: a test runs its own test
// program again as a child that runs one registered piece of work (a first
// run, a backup, a save) and is killed with SIGKILL or SIGTERM at a chosen
// moment; the test then checks what the killed program left.
//
//     VX_TEST_CHILD(guardaEMorre) {          // in a test file; args: the child's arguments
//         ...work...; childReady(); ...      // childReady() tells the parent where it stands
//         return 0;
//     }
//     ChildProcess child("guardaEMorre", {folder});
//     child.waitUntilReady();
//     child.kill();                          // SIGKILL
//     EXPECT_TRUE(child.waitForEnd().killed);
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

using ChildMain = int (*)(const QStringList& args);

// Registers a child program under a name (VX_TEST_CHILD does it).
bool registerTestChild(const char* name, ChildMain main);

#define VX_TEST_CHILD(name)                                    \
    static int name##ChildMain(const QStringList& args);       \
    [[maybe_unused]] static const bool name##ChildRegistered = \
        registerTestChild(#name, &name##ChildMain);            \
    static int name##ChildMain([[maybe_unused]] const QStringList& args)

// In the test program's main, before anything else: whether the program was
// started as a child (which then keeps the termination signals blocked from
// the start, as the system's own program does).
bool startedAsTestChild(int argc, char* argv[]);
// In the test program's main, after the application object exists: when the
// program was started as a child, runs it and returns its exit status.
std::optional<int> runTestChildIfAsked(int argc, char* argv[]);

// Called by a child: tells the parent it reached the moment it waits for.
void childReady();

class ChildProcess {
  public:
    ChildProcess(const QString& name, const QStringList& args = {},
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~ChildProcess();  // a child still running is killed

    // Waits until the child said childReady() (false when it ended first).
    bool waitUntilReady();
    void kill();       // SIGKILL
    void terminate();  // SIGTERM
    void interrupt();  // SIGINT

    struct End {
        bool killed = false;  // ended by a signal
        int exitCode = -1;
    };
    // Waits for the end (a child that outlives the guard time fails the test); a child that
    // has already ended, seen or not, reports its end at once, as often as asked. A child
    // whose work is long (a run of its own tests) gives a longer guard.
    End waitForEnd(int guardMs = kGuardMs);
    // What the child wrote on its error output (its failures).
    QString errors();
    // What the child wrote on its standard output.
    QString output();

    // Guards against a child that never comes to the moment or the end awaited:
    // a hang fails the test instead of blocking the run. Not a speed check.
    static constexpr int kGuardMs = 120000;

  private:
    void sendSignal(int number);

    QProcess process_;
};
