// How the window thread fared while a long work ran on it: a 1 ms timer counts
// its turns and times the longest stretch between two of them. The stretch
// before the first turn (the delay before a work's progress shows) is not
// counted: it is the work's delay, not a freeze.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

class WindowTurns {
  public:
    WindowTurns() {
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            if (sinceTurn_.isValid())
                longestGapMs_ = std::max(longestGapMs_, sinceTurn_.elapsed());
            sinceTurn_.start();
            ++turns_;
        });
        tick_.start(1);
    }
    // A new work starts: its first turn starts the watch again.
    void restart() { sinceTurn_.invalidate(); }

    int turns() const { return turns_; }
    qint64 longestGapMs() const { return longestGapMs_; }

  private:
    QTimer tick_;
    QElapsedTimer sinceTurn_;
    qint64 longestGapMs_ = 0;
    int turns_ = 0;
};
