// Entry point of every test program: one QApplication on the offscreen
// platform for the whole run, then GoogleTest (or, when started so, one of
// the test's child programs).
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/sys/TerminationSignals.h"
#include "platform/ui/WindowFont.h"
#include "tests/support/ChildProcess.h"

int main(int argc, char* argv[]) {
    if (startedAsTestChild(argc, argv))
        blockTerminationSignals();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vertexa"));
    useProportionalFont();  // as the programs' Application does
    // A test's child program (a program to be killed in the middle of its work).
    if (const std::optional<int> status = runTestChildIfAsked(argc, argv))
        return *status;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
