// SIGTERM (a desktop logging out or shutting down) and SIGINT (Ctrl+C in a
// terminal) must end the program the way its own closing does. The database
// engine's client library catches both once it is loaded and keeps the program
// running, so the two signals are blocked in every thread from the start and
// read from a descriptor on the user-interface thread instead.
#pragma once

#include <QObject>
#include <functional>

// First thing in main, before any thread exists: every thread started later
// (the engine's included) keeps them blocked.
void blockTerminationSignals();

// After the application object exists: `close` runs on the user-interface
// thread for each signal received while `context` lives.
void onTerminationSignal(QObject* context, std::function<void()> close);

// In a program this one starts (between fork and exec): the signals are
// delivered to it as usual.
void unblockTerminationSignals();
