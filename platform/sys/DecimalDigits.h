// Decimal digits of a double, as the number texts of the system are built from them.
#pragma once

#include <QString>

// |value| = 0.d1 d2 d3 ... x 10^exponent
struct DecimalDigits {
    QString digits;  // no leading or trailing zero; empty for zero
    int exponent = 0;
    bool negative = false;

    bool isZero() const { return digits.isEmpty(); }
    QString integerPart() const;   // "" below 1
    QString fractionPart() const;  // without trailing zeros
};

// At most `significantDigits` (1 to 15) significant digits, rounded half away from zero.
DecimalDigits decimalDigits(double value, int significantDigits = 15);

// Rounded half away from zero to `decimals` decimals; a result of zero is not negative.
DecimalDigits roundedToDecimals(DecimalDigits value, int decimals);

// "1234567" -> "1.234.567" with the given separator.
QString groupedThousands(const QString& integerDigits, QChar separator);
