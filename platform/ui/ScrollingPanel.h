#pragma once
// A panel of boxes that scrolls up and down where the screen is too short for
// the window it is on (on a notebook's screen, at the larger fonts desktops
// set). Elsewhere the panel stays in its window's layout as it was made, and
// the window is laid out as it always is. The window decides when it is
// placed on a screen (fitToRoom): the panel then goes into a scroll area of
// its own in its place in the layout, and back out of it when the window is
// placed where it fits. While it scrolls, the box that takes the focus is
// scrolled into sight.
class QWidget;

// Lets `panel`, which stands in its parent's layout, scroll where the
// screen is too short.
void letScrollWhereShort(QWidget& panel);
bool scrollsWhereShort(const QWidget& panel);

bool isScrolling(const QWidget& panel);
// Puts the panel in its scroll area, or takes it out again; returns the
// widget that now stands in the panel's place in the layout.
QWidget& setScrolling(QWidget& panel, bool scrolling);
