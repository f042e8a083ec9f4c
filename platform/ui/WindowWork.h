#pragma once
// Long work of a window (copying a database, reaching a server) runs on a
// worker thread while the window keeps repainting: runOffTheWindowThread
// returns once the work has ended, with its result or raising again what it
// raised. Meanwhile the window is disabled and cannot be closed, so that the
// handler that waits can never lose its window. The work must not touch the
// window or the user-interface thread's datasets and connections.
#include <QFuture>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

// While it lives: the window disabled, its close refused, a busy cursor.
class WindowBusy : public QObject {
  public:
    explicit WindowBusy(QWidget& window);
    ~WindowBusy() override;
    WindowBusy(const WindowBusy&) = delete;
    WindowBusy& operator=(const WindowBusy&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    bool wasEnabled_;
};

// Runs the event loop until the future has finished.
void waitForFinished(const QFuture<void>& future);

template <class Work>
std::invoke_result_t<Work&> runOffTheWindowThread(QWidget& window, Work work) {
    using Result = std::invoke_result_t<Work&>;
    WindowBusy busy(window);
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        waitForFinished(QtConcurrent::run([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        }));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<Result> result;
        waitForFinished(QtConcurrent::run([&] {
            try {
                result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
        }));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}
