// Today's date and the current time, as every part of the system reads them. Tests fix the
// clock so that "today" is known.
#pragma once

#include <QDate>
#include <QDateTime>

class Clock {
  public:
    static QDate today();
    static QDateTime now();

    // An invalid value returns to the real clock.
    static void setFixedForTests(const QDateTime& now);
};

// Fixes the clock for the lifetime of the object, then restores the previous clock.
class FixedClock {
  public:
    explicit FixedClock(const QDateTime& now);
    explicit FixedClock(const QDate& today);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void set(const QDateTime& now);

  private:
    QDateTime m_previous;
};
