#include "app/ProgramClose.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "app/ULogin.h"
#include "platform/sys/TerminationSignals.h"
#include "platform/ui/Seams.h"

namespace {

// Turns a window may stay on top after being told to close (a message it
// shows while closing counts as another window) before the program ends anyway.
constexpr int kRefusalsBeforeEnd = 2;

void closeTopWindow(QPointer<QWidget> previous, int refusals) {
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr) {
        // The login window ends the program when it closes; once hidden
        // (after a login) it no longer does.
        if (FLogin && FLogin->isVisible())
            FLogin->close();
        else
            endProgram();
        return;
    }
    refusals = top == previous ? refusals + 1 : 0;
    if (refusals >= kRefusalsBeforeEnd) {
        endProgram();
        return;
    }
    top->close();
    QTimer::singleShot(
        0, qApp, [next = QPointer<QWidget>(top), refusals] { closeTopWindow(next, refusals); });
}

}  // namespace

void closeProgramAsSair() {
    closeTopWindow(nullptr, 0);
}

void closeProgramOnTerminationSignals() {
    onTerminationSignal(qApp, closeProgramAsSair);
}
