/*
 * Lets SIGTERM and SIGINT close the program through its own closing path instead of their default
 * action. The first two functions change only the calling thread's signal mask for the set that
 * terminationSignals builds. onTerminationSignal reads those signals from a signalfd watched by a
 * QSocketNotifier that `context` owns. signalfd only sees signals that are blocked, so
 * blockTerminationSignals must have run first.
 */
#include "platform/sys/TerminationSignals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {

sigset_t terminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

void blockTerminationSignals() {
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void unblockTerminationSignals() {
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void onTerminationSignal(QObject* context, std::function<void()> close) {
    const sigset_t set = terminationSignals();
    // Non-blocking, so the read loop below ends with a failed read once every queued signal has
    // been taken.
    const int descriptor = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor < 0)
        return;  // the signals then end the program as they did before
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [descriptor, close = std::move(close)] {
                         signalfd_siginfo received;
                         // Each whole signalfd_siginfo is one received signal, so two queued
                         // signals call `close` twice.
                         while (::read(descriptor, &received, sizeof received) ==
                                static_cast<ssize_t>(sizeof received))
                             close();
                     });
    // The notifier is destroyed with `context`, and that is what closes the descriptor.
    QObject::connect(notifier, &QObject::destroyed, [descriptor] { ::close(descriptor); });
}
