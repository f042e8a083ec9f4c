/*
 * Keeps one process-wide fixed time behind a mutex; while it is valid, now() and today() return it
 * instead of the system time. FixedClock swaps its value in when built and puts the previous one
 * back when destroyed, while set() changes the value but not what the destructor restores.
 */
#include "platform/sys/Clock.h"

#include <mutex>

namespace {

std::mutex clockMutex;
QDateTime fixedNow;  // invalid: the real clock

QDateTime fixedValue() {
    std::lock_guard lock(clockMutex);
    return fixedNow;
}

QDateTime exchangeFixedValue(const QDateTime& value) {
    std::lock_guard lock(clockMutex);
    QDateTime previous = fixedNow;
    fixedNow = value;
    return previous;
}

}  // namespace

QDate Clock::today() {
    return now().date();
}

QDateTime Clock::now() {
    QDateTime fixed = fixedValue();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void Clock::setFixedForTests(const QDateTime& now) {
    exchangeFixedValue(now);
}

FixedClock::FixedClock(const QDateTime& now) : m_previous(exchangeFixedValue(now)) {}

FixedClock::FixedClock(const QDate& today) : FixedClock(QDateTime(today, QTime(12, 0))) {}

FixedClock::~FixedClock() {
    exchangeFixedValue(m_previous);
}

void FixedClock::set(const QDateTime& now) {
    exchangeFixedValue(now);
}
