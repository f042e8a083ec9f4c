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
    // fontconfig's first sans wherever Noto Sans is installed (as on a Plasma
    // desktop, and as scripts/install-deps.sh installs it).
    {"QtDefault", "Noto Sans", 9, false},
    {"Gnome", "Cantarell", 11, true},
    {"DejaVuSans10", "DejaVu Sans", 10, true},  // Xfce, MATE, Cinnamon
    {"LiberationSans10", "Liberation Sans", 10, true},
};

inline void PrintTo(const DesktopFont& font, std::ostream* out) {
    *out << font.family << " " << font.points;
}

}  // namespace menutest
