#pragma once
// Where a window goes on the desktop, and what the window managers tell of
// the frames they draw around the windows.
//
// A window is placed by its own area (setGeometry); the desktop draws its
// frame (title bar and borders) around it. The frame is known once a window
// manager has framed a window; before that, an allowance stands for it.
// Window managers drop the borders of a maximised window (often a title bar
// alone is left), so the frames of maximised windows are kept apart.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Room kept around a window for the frame the desktop draws (title bar and
// borders) before the window manager has framed one.
inline constexpr QMargins kWindowFrameAllowance{8, 32, 8, 8};

// The frame the desktop draws around a window: the one the window manager
// gave the last window it framed, else kWindowFrameAllowance (always on a
// platform without a window manager, as the tests' offscreen one).
QMargins windowFrame();
// The frame the window manager gave the last maximised window it framed,
// else kWindowFrameAllowance.
QMargins maximisedWindowFrame();
// Notes the frame a window manager gave a window, for the windows placed
// after it.
void noteFrameGiven(const QMargins& frame, bool maximised);

// Where a window of `size` (no smaller than `minimum`) goes on a screen whose
// free area is `available`: as large as it wants up to that area less the
// frame, and centred on it with its frame. The result is the window's inner
// geometry.
QRect placementOnScreen(const QSize& size, const QSize& minimum, const QRect& available,
                        const QMargins& frame = windowFrame());

// A window that opens maximised without a maximise button is only ever
// maximised: the person has no way to restore it to a size of its own.
bool onlyMaximised(const QWidget& window);
// A window's maximised area: the free area of its screen less the frame of a
// maximised window.
QRect maximisedAreaOf(const QWidget& window);
// Gives a window that is only maximised its maximised area as its own area
// before it shows, keeping its state. A window manager may hold such a window
// maximised without resizing it (xfwm4 does: it gives the window no maximise
// function), and it ignores what the program asks of a window it holds
// maximised, so the size the window maps with is the size it keeps. Any
// other window is left as it is: its own size is the one it is restored to.
void fillAreaIfOnlyMaximised(QWidget& window);
