// The fonts desktops give their programs, which the window tests lay every
// window out in.
#pragma once

#include <ostream>

namespace menutest {

struct DesktopFont {
    const char* name;
    const char* family;
    int points;
    bool givenByTheDesktop;  // false: Qt's own, where the desktop gives none
};
inline const DesktopFont kDesktopFonts[] = {
    {"QtDefault", "DejaVu Sans", 9, false},
    {"Gnome", "Cantarell", 11, true},
    {"DejaVuSans10", "DejaVu Sans", 10, true},  // Xfce, MATE, Cinnamon
    {"LiberationSans10", "Liberation Sans", 10, true},
};

inline void PrintTo(const DesktopFont& font, std::ostream* out) {
    *out << font.family << " " << font.points;
}

}  // namespace menutest
