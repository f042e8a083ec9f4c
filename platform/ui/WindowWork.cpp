/*
 * WindowBusy keeps a window disabled, closing refused and cursor busy while it lives;
 * waitForFinished runs a local event loop until a future ends, so the window still repaints.
 */
#include "platform/ui/WindowWork.h"

#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QWidget>

WindowBusy::WindowBusy(QWidget& window) : window_(window), wasEnabled_(window.isEnabled()) {
    window_.setEnabled(false);
    window_.setCursor(Qt::BusyCursor);
    window_.installEventFilter(this);
}

WindowBusy::~WindowBusy() {
    window_.removeEventFilter(this);
    window_.unsetCursor();
    // Restores the earlier enabled state, so a window disabled before stays disabled.
    window_.setEnabled(wasEnabled_);
}

bool WindowBusy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void waitForFinished(const QFuture<void>& future) {
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    // A future already finished needs no loop.
    if (!watcher.isFinished())
        loop.exec();
}
