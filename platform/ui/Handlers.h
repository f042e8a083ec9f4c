#pragma once
// The default error box: an error that escapes a handler is shown once and the
// window stays as it was. Every handler connection of a window goes through
// connectHandler, and the programs' Application catches what reaches the event
// loop.
#include <QApplication>
#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// Shows the error of the exception being handled in the default error box:
// a database error with the engine's text as its detail, and an error about
// a field naming the caption of the box that shows the field in the window of
// `context` (the window the handler belongs to; default: the active window).
void reportCurrentException(const QObject* context = nullptr);

// Says what was stored and could not be read again after it (the
// connection lost right after a commit), when no message has said it yet.
void tellStoredNotReadAgain();

// Runs an action; an error escaping it goes to the default error box.
// Returns false when the action failed.
template <typename Action>
bool runHandler(Action&& action, const QObject* context = nullptr) {
    bool done = true;
    try {
        std::forward<Action>(action)();
    } catch (...) {
        reportCurrentException(context);
        done = false;
    }
    tellStoredNotReadAgain();
    return done;
}

// Calls a handler with the signal's arguments where it takes them, else with
// none; a member function is called on the receiver.
template <typename Slot, typename Receiver, typename... Args>
void callHandler(const Slot& slot, Receiver* receiver, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        if constexpr (std::is_invocable_v<const Slot&, Receiver*, Args...>)
            std::invoke(slot, receiver, std::forward<Args>(args)...);
        else
            std::invoke(slot, receiver);
    } else {
        if constexpr (std::is_invocable_v<const Slot&, Args...>)
            std::invoke(slot, std::forward<Args>(args)...);
        else
            std::invoke(slot);
    }
}

// connect() whose slot runs under runHandler. The slot may be a member function
// of the receiver (taking the signal's arguments or none) or any callable.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       Slot slot) {
    return QObject::connect(sender, signal, receiver, [receiver, slot](auto&&... args) {
        runHandler([&] { callHandler(slot, receiver, args...); }, receiver);
    });
}

// The programs' application object: an error that reaches the event loop is
// shown in the default error box instead of ending the program. Its windows
// are laid out in a proportional font (useProportionalFont).
class Application : public QApplication {
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
