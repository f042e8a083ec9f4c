// The one desktop a window benchmark keeps open: made on the database a
// benchmark asks for, made again when the next one asks for another, and
// closed by the benchmark's main before the application goes.
#pragma once

#include <QString>
#include <memory>

template <class Desktop>
struct OpenDesktop {
    static inline std::unique_ptr<Desktop> desktop;
    static inline QString database;
};

template <class Desktop>
Desktop& desktopOn(const QString& database) {
    using Open = OpenDesktop<Desktop>;
    if (!Open::desktop || Open::database != database) {
        Open::desktop.reset();
        Open::desktop = std::make_unique<Desktop>(database);
        Open::database = database;
    }
    return *Open::desktop;
}

template <class Desktop>
void closeDesktop() {
    OpenDesktop<Desktop>::desktop.reset();
}
