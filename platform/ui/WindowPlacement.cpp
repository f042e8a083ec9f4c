#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The frames of the last windows the window manager framed, normal and
// maximised; null until one is.
QMargins& lastFrameGiven(bool maximised) {
    static QMargins normal;
    static QMargins whenMaximised;
    return maximised ? whenMaximised : normal;
}

QMargins frameOrAllowance(bool maximised) {
    const QMargins& given = lastFrameGiven(maximised);
    return given.isNull() ? kWindowFrameAllowance : given;
}

}  // namespace

QMargins windowFrame() {
    return frameOrAllowance(false);
}

QMargins maximisedWindowFrame() {
    return frameOrAllowance(true);
}

void noteFrameGiven(const QMargins& frame, bool maximised) {
    lastFrameGiven(maximised) = frame;
}

QRect placementOnScreen(const QSize& size, const QSize& minimum, const QRect& available,
                        const QMargins& frame) {
    const QRect room = available.marginsRemoved(frame);
    const QSize placed = size.expandedTo(minimum).boundedTo(room.size()).expandedTo(minimum);
    QRect geometry(QPoint(0, 0), placed);
    geometry.moveCenter(room.center());  // with its frame, on the free area
    // A window larger than the room keeps its title bar and left edge on the screen.
    geometry.moveLeft(qMax(geometry.left(), room.left()));
    geometry.moveTop(qMax(geometry.top(), room.top()));
    return geometry;
}

QRect maximisedAreaOf(const QWidget& window) {
    const QScreen* where = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return where ? where->availableGeometry().marginsRemoved(maximisedWindowFrame()) : QRect();
}

bool onlyMaximised(const QWidget& window) {
    return window.windowState() & Qt::WindowMaximized &&
           !(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Setting a window's area takes it out of the maximised state (the toolkit
// takes it for the person's own size): the state is given back at once,
// before the window shows, so the window manager only ever sees it maximised.
void fillAreaIfOnlyMaximised(QWidget& window) {
    if (!onlyMaximised(window) || window.isVisible())
        return;
    const Qt::WindowStates state = window.windowState();
    window.setGeometry(maximisedAreaOf(window));
    window.setWindowState(state);
}
