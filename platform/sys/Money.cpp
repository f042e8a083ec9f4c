/*
 * Converts amounts to whole cents and back, rounding value times 100 half away from zero through
 * llround.
 */
#include "platform/sys/Money.h"

#include <cmath>

namespace {
constexpr double kCentsPerUnit = 100.0;
}

qint64 toCents(double value) {
    return std::llround(value * kCentsPerUnit);
}

double fromCents(qint64 cents) {
    return static_cast<double>(cents) / kCentsPerUnit;
}

double roundedToCents(double value) {
    return fromCents(toCents(value));
}
