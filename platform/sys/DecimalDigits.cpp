/*
 * Breaks a double into significant decimal digits and a power of ten by reading QString::number's
 * scientific text, and lets the number formatters round that form to a count of decimals and split
 * it into integer and fraction digits. decimalDigits and roundedToDecimals strip trailing zeros,
 * which isZero and fractionPart rely on.
 */
#include "platform/sys/DecimalDigits.h"

#include <algorithm>
#include <cmath>

namespace {

void removeTrailingZeros(QString& digits) {
    while (digits.endsWith(u'0')) digits.chop(1);
}

DecimalDigits zero() {
    return {};
}

// Adds one unit in the last place of a digit string; returns true when it grew by a digit.
bool incremented(QString& digits) {
    // "129" becomes "130" and "999" becomes "1000", the second returning true so the caller raises
    // the exponent.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = u'0';
    }
    digits.prepend(u'1');
    return true;
}

}  // namespace

QString DecimalDigits::integerPart() const {
    if (exponent <= 0)
        return {};
    // Digits "125" with exponent 5 give "12500", with exponent 2 "12".
    return digits.left(exponent).leftJustified(exponent, u'0');
}

QString DecimalDigits::fractionPart() const {
    const int integerDigits = std::max(exponent, 0);
    if (digits.size() <= integerDigits)
        return {};
    // Zeros between the point and the digits come first: "125" with exponent -1 gives "0125", that
    // is 0.0125.
    return QString(std::max(-exponent, 0), u'0') + digits.mid(integerDigits);
}

DecimalDigits decimalDigits(double value, int significantDigits) {
    if (value == 0 || !std::isfinite(value))
        return zero();
    const int precision = std::clamp(significantDigits, 1, 15);
    // "d.ddddde+xx"
    const QString scientific = QString::number(std::fabs(value), 'e', precision - 1);
    const qsizetype e = scientific.indexOf(u'e');
    DecimalDigits result;
    result.digits = scientific.left(e).remove(u'.');
    // The printed form is d.ddd times ten to e, one place above the stored 0.ddd form, so 1.25e+02
    // gives exponent 3.
    result.exponent = scientific.mid(e + 1).toInt() + 1;
    result.negative = value < 0;
    removeTrailingZeros(result.digits);
    return result;
}

DecimalDigits roundedToDecimals(DecimalDigits value, int decimals) {
    if (value.isZero())
        return value;
    // kept counts the digits left after rounding: 0.006 to two decimals keeps 0, rounds an empty
    // string up to "1" and raises the exponent, giving 0.01; 0.0004 keeps -1 and becomes zero.
    const int kept = value.exponent + decimals;
    if (kept >= value.digits.size())
        return value;
    if (kept < 0)
        return zero();
    const bool roundUp = value.digits[kept] >= u'5';
    value.digits.truncate(kept);
    if (roundUp && incremented(value.digits))
        ++value.exponent;
    removeTrailingZeros(value.digits);
    return value.isZero() ? zero() : value;
}

QString groupedThousands(const QString& integerDigits, QChar separator) {
    QString result;
    const qsizetype count = integerDigits.size();
    for (qsizetype i = 0; i < count; ++i) {
        result += integerDigits[i];
        const qsizetype remaining = count - i - 1;
        if (remaining > 0 && remaining % 3 == 0)
            result += separator;
    }
    return result;
}
