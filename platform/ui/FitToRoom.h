#pragma once
// How a window fits the room its screen leaves it, at the desktop's font:
// where it would be wider, its rows of boxes go on in more lines
// (WrappingRow); where it would still be taller, its panels of boxes scroll
// (letScrollWhereShort). Where neither is needed, the window is laid out as it
// always is. Form calls it whenever it places a window on a screen.
#include <QSize>

class QWidget;

// Lays `window` out for `room` (the screen's free area less the window's
// frame): its wrapping rows in as few lines as let it fit the width (all in
// one line first, then, one line at a time, the row whose next line narrows
// the window most, or every row at once where none does alone, as the rows
// of several pages of tabs; then the lines it does without go again); a row
// on a hidden panel (an alteration or settlement panel shown on demand)
// wraps until the window would fit with the panel shown. Then, where the
// window is still taller than the room, its scrolling panels scroll, one
// after the other until it fits. Where nothing narrows or shortens it
// further the window stays as large as it needs. Says what the window needs
// of the room after it.
struct RoomFit {
    // The height the lines its rows go on in add to the window (0 where no
    // row wraps): the window grows by it, so that what fills the rest (a
    // list) keeps its room.
    int linesHeight = 0;
    // A panel scrolls: the window wants all the room's height.
    bool scrolls = false;
};
RoomFit fitToRoom(QWidget& window, const QSize& room);
