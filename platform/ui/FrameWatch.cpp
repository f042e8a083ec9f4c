/*
 * Puts at most one event filter on each platform window, owned by that window, and calls its
 * callback on every expose, move or resize that arrives while the window is exposed.
 */
#include "platform/ui/FrameWatch.h"

#include <QEvent>
#include <QWindow>
#include <utility>

void FrameWatch::watch(QWindow& window, std::function<void()> changed) {
    if (!of(window))
        new FrameWatch(window, std::move(changed));
}

FrameWatch* FrameWatch::of(const QWindow& window) {
    return window.findChild<FrameWatch*>(QString(), Qt::FindDirectChildrenOnly);
}

FrameWatch::FrameWatch(QWindow& window, std::function<void()> changed)
    : QObject(&window), changed_(std::move(changed)) {
    window.installEventFilter(this);
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool placedAgain =
        type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize;
    if (placedAgain && static_cast<QWindow*>(watched)->isExposed())
        changed_();
    // Returns false so the window still gets every event it watches.
    return false;
}
