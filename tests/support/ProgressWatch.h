// Watching long work tell how far it is: while a ProgressWatch lives, every
// WorkProgress shows its window at once and turns the window thread at each
// step, and each turn records what the progress windows show.
// A turn is only recorded when the work lets the window thread run, so what is
// seen also proves that no window froze.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <chrono>

#include "platform/ui/WorkProgress.h"

class ProgressWatch {
  public:
    ProgressWatch() : previousTiming_(setProgressTiming({})) {
        QObject::connect(&look_, &QTimer::timeout, [this] { record(); });
        look_.start(0);
    }
    ~ProgressWatch() { setProgressTiming(previousTiming_); }
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

    // "title | what | how far", once per change, in the order seen.
    QStringList seen() const { return seen_; }
    // The progress windows visible now.
    static QList<ProgressWindow*> visibleWindows() {
        QList<ProgressWindow*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<ProgressWindow*>(widget); window && window->isVisible())
                windows << window;
        }
        return windows;
    }
    // Runs at each turn while the progress shows (a click, a close, a picture).
    void duringTheWork(std::function<void(ProgressWindow&)> act) { act_ = std::move(act); }

  private:
    void record() {
        for (ProgressWindow* window : visibleWindows()) {
            const QString line = window->windowTitle() + QStringLiteral(" | ") +
                                 window->lblTarefa->text() + QStringLiteral(" | ") +
                                 window->lblAndamento->text();
            if (seen_.isEmpty() || seen_.last() != line)
                seen_ << line;
            if (act_)
                act_(*window);
        }
    }

    ProgressTiming previousTiming_;
    QTimer look_;
    QStringList seen_;
    std::function<void(ProgressWindow&)> act_;
};
