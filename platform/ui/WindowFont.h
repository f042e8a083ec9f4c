#pragma once
// The font the windows are laid out in. It is the desktop's (or Qt's own
// where no desktop sets one), with one exception: a machine whose only fonts
// are a family of fixed-pitch and proportional faces may have fontconfig
// answer Qt's "Sans Serif" with the fixed-pitch face, and every box, caption
// and button would then be measured in a typewriter font, far wider than the
// windows are laid out for.
#include <QFont>

// `font` when it is proportional; otherwise the same size and weight in a
// proportional sans the machine has (a well-known one first, else the first
// proportional family it lists). A machine with no proportional font keeps
// `font`.
QFont proportionalFont(const QFont& font);

// Gives the application proportionalFont of its default font; the programs
// call it once, before any window is made.
void useProportionalFont();
