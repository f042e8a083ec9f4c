// Numbers to text: FormatFloat pictures and the FloatToStr family.
#include <cmath>
#include <vector>

#include "platform/sys/DecimalDigits.h"
#include "platform/sys/FormatSettings.h"

namespace {

// ---- pictures -------------------------------------------------------------------------------

struct PictureToken {
    // Literal tokens carry their text; the other kinds stand for one picture character each: '0',
    // '#', '.' and ','.
    enum Kind { RequiredDigit, OptionalDigit, DecimalPoint, Thousands, Literal } kind;
    QString text;  // of a literal
};

using PictureTokens = std::vector<PictureToken>;

// integerPlaces and decimalPlaces count digit places on each side of the first point.
// requiredIntegerDigits counts from the first integer '0' to the point, so "#0#" needs 2;
// requiredDecimals is the position of the last '0' after the point, so ".0#0" needs 3 and ".00##"
// needs 2.
struct PictureShape {
    int integerPlaces = 0;
    int requiredIntegerDigits = 0;
    int decimalPlaces = 0;
    int requiredDecimals = 0;
    bool thousands = false;
};

bool isQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

QStringList pictureSections(const QString& picture) {
    // Splits on ';' outside quotes, keeping the quotes for pictureTokens: "0.00;(0.00);'zero'"
    // gives three sections, and an empty picture gives one empty section.
    QStringList sections{QString()};
    QChar openQuote;
    for (QChar c : picture) {
        if (openQuote.isNull() && c == u';') {
            sections.append(QString());
            continue;
        }
        if (isQuote(c))
            openQuote = openQuote.isNull() ? c : (openQuote == c ? QChar() : openQuote);
        sections.last() += c;
    }
    return sections;
}

PictureTokens pictureTokens(const QString& section) {
    PictureTokens tokens;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (isQuote(c)) {
            // Quoted text becomes one literal without its quotes; an unclosed quote takes the rest
            // of the section.
            qsizetype end = section.indexOf(c, i + 1);
            if (end < 0)
                end = section.size();
            tokens.push_back({PictureToken::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'0') {
            tokens.push_back({PictureToken::RequiredDigit, {}});
        } else if (c == u'#') {
            tokens.push_back({PictureToken::OptionalDigit, {}});
        } else if (c == u'.') {
            tokens.push_back({PictureToken::DecimalPoint, {}});
        } else if (c == u',') {
            tokens.push_back({PictureToken::Thousands, {}});
        } else {
            // Any other character, such as a currency sign or a parenthesis, is a literal of its
            // own.
            tokens.push_back({PictureToken::Literal, QString(c)});
        }
    }
    return tokens;
}

bool isDigitPlace(const PictureToken& token) {
    return token.kind == PictureToken::RequiredDigit || token.kind == PictureToken::OptionalDigit;
}

PictureShape pictureShape(const PictureTokens& tokens) {
    PictureShape shape;
    bool afterPoint = false;
    int firstRequiredInteger = -1;
    for (const PictureToken& token : tokens) {
        // Only the first point switches sides, and PictureWriter prints later points as nothing; a
        // ',' anywhere turns grouping on.
        if (token.kind == PictureToken::DecimalPoint)
            afterPoint = true;
        else if (token.kind == PictureToken::Thousands)
            shape.thousands = true;
        if (!isDigitPlace(token))
            continue;
        const bool required = token.kind == PictureToken::RequiredDigit;
        if (afterPoint) {
            ++shape.decimalPlaces;
            if (required)
                shape.requiredDecimals = shape.decimalPlaces;
        } else {
            if (required && firstRequiredInteger < 0)
                firstRequiredInteger = shape.integerPlaces;
            ++shape.integerPlaces;
        }
    }
    if (firstRequiredInteger >= 0)
        shape.requiredIntegerDigits = shape.integerPlaces - firstRequiredInteger;
    return shape;
}

// Writes the digits of an already rounded value into the picture of one section.
class PictureWriter {
  public:
    // The integer is zero-padded on the left and the fraction on the right to the required counts:
    // 5 with "000" gives "005", and 0.5 with "0.00" gives integer "0" and fraction "50".
    PictureWriter(const PictureShape& shape, const DecimalDigits& value)
        : m_shape(shape),
          m_integer(value.integerPart().rightJustified(shape.requiredIntegerDigits, u'0')),
          m_fraction(value.fractionPart().leftJustified(shape.requiredDecimals, u'0')) {}

    QString write(const PictureTokens& tokens) {
        for (const PictureToken& token : tokens) writeToken(token);
        return m_out;
    }

  private:
    void writeToken(const PictureToken& token) {
        switch (token.kind) {
            case PictureToken::RequiredDigit:
            case PictureToken::OptionalDigit:
                m_afterPoint ? writeFractionPlace() : writeIntegerPlace();
                break;
            case PictureToken::DecimalPoint:
                writeDecimalPoint();
                break;
            case PictureToken::Thousands:
                break;
            case PictureToken::Literal:
                m_out += token.text;
                break;
        }
    }

    void writeIntegerDigit(qsizetype position) {
        m_out += m_integer[position];
        const qsizetype remaining = m_integer.size() - position - 1;
        // The separator follows a digit when the digits after it are a multiple of three:
        // "1234567" prints as 1.234.567 with '.' for thousands.
        if (m_shape.thousands && remaining > 0 && remaining % 3 == 0)
            m_out += formatSettings().thousandSeparator;
    }

    // Digits that have no place of their own go where the first place is.
    void writeDigitsWithoutPlace() {
        // With "#0" and "12345" there are two places and three extra digits, so "123" is written
        // at the first place and the places then write "4" and "5".
        const qsizetype extra = m_integer.size() - m_shape.integerPlaces;
        for (qsizetype position = 0; position < extra; ++position) writeIntegerDigit(position);
    }

    void writeIntegerPlace() {
        if (m_integerPlace == 0)
            writeDigitsWithoutPlace();
        // Places are aligned to the right end of the digits; a place left of them gets a negative
        // position and prints nothing, so 7 with "##0" prints "7".
        const qsizetype position = m_integer.size() - (m_shape.integerPlaces - m_integerPlace);
        if (position >= 0)
            writeIntegerDigit(position);
        ++m_integerPlace;
    }

    void writeDecimalPoint() {
        if (m_afterPoint)
            return;
        // Without integer places, as in ".00", the integer digits still appear before the point,
        // so 12.5 prints its "12".
        if (m_shape.integerPlaces == 0)
            writeDigitsWithoutPlace();
        m_afterPoint = true;
        // No separator is written when there are no fraction digits to follow, so 3 with "0.##"
        // prints "3".
        if (!m_fraction.isEmpty())
            m_out += formatSettings().decimalSeparator;
    }

    void writeFractionPlace() {
        // Optional places beyond the fraction's digits print nothing; the fraction never has more
        // digits than places because formatSection rounds to decimalPlaces first.
        if (m_fractionPlace < m_fraction.size())
            m_out += m_fraction[m_fractionPlace];
        ++m_fractionPlace;
    }

    const PictureShape& m_shape;
    const QString m_integer;
    const QString m_fraction;
    QString m_out;
    bool m_afterPoint = false;
    int m_integerPlace = 0;
    int m_fractionPlace = 0;
};

QString formatSection(const QString& section, const DecimalDigits& value, bool withMinus) {
    const PictureTokens tokens = pictureTokens(section);
    const PictureShape shape = pictureShape(tokens);
    const DecimalDigits rounded = roundedToDecimals(value, shape.decimalPlaces);
    const QString text = PictureWriter(shape, rounded).write(tokens);
    // The minus goes before the whole section text, literals included.
    return withMinus ? u'-' + text : text;
}

bool roundsToZero(const QString& section, const DecimalDigits& value) {
    // Tests for zero after the same rounding to the section's decimals that formatSection would
    // apply.
    return roundedToDecimals(value, pictureShape(pictureTokens(section)).decimalPlaces).isZero();
}

QString specialValueText(double value) {
    // NaN and infinities skip pictures and precision and print these fixed texts.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// ---- general and fixed forms ------------------------------------------------------------

QString signPrefix(const DecimalDigits& value) {
    // A value that rounded to zero prints without a minus.
    return value.negative && !value.isZero() ? QStringLiteral("-") : QString();
}

QString scientificText(const DecimalDigits& value) {
    // The printed exponent is one less than the stored one because DecimalDigits is in 0.ddd form:
    // digits "125" with exponent 3 print as 1,25E2 with ',' as separator.
    QString mantissa = value.digits.left(1);
    if (value.digits.size() > 1)
        mantissa += formatSettings().decimalSeparator + value.digits.mid(1);
    return signPrefix(value) + mantissa + u'E' + QString::number(value.exponent - 1);
}

QString plainText(const DecimalDigits& value) {
    QString integer = value.integerPart();
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    const QString fraction = value.fractionPart();
    if (fraction.isEmpty())
        return signPrefix(value) + integer;
    return signPrefix(value) + integer + formatSettings().decimalSeparator + fraction;
}

QString generalText(const DecimalDigits& value, int precision) {
    if (value.isZero())
        return QStringLiteral("0");
    // Scientific form is used when the value has more integer digits than precision or is below
    // 0.00001: 0.00001 has exponent -4 and stays plain, while 0.000001 has -5 and prints 1E-6.
    if (value.exponent > precision || value.exponent < -4)
        return scientificText(value);
    return plainText(value);
}

// Unsigned digits with `digits` decimals, optionally grouped.
QString fixedDigits(const DecimalDigits& rounded, int digits, bool grouped) {
    // An integer part below 1 shows as "0"; digits of 0 or less leave out the separator and
    // fraction.
    QString integer = rounded.integerPart();
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    if (grouped)
        integer = groupedThousands(integer, formatSettings().thousandSeparator);
    if (digits <= 0)
        return integer;
    return integer + formatSettings().decimalSeparator +
           rounded.fractionPart().leftJustified(digits, u'0');
}

}  // namespace

QString FormatFloat(const QString& picture, double value) {
    if (!std::isfinite(value))
        return specialValueText(value);
    const QStringList sections = pictureSections(picture);
    // An empty first section, an empty picture included, falls back to the general form.
    if (sections.first().isEmpty())
        return FloatToStr(value);
    DecimalDigits digits = decimalDigits(value);
    // Sections are positive;negative;zero, and an empty one counts as absent.
    const bool hasNegativeSection = sections.size() > 1 && !sections[1].isEmpty();
    const bool hasZeroSection = sections.size() > 2 && !sections[2].isEmpty();
    // The zero test uses the first section's decimals even for a negative value: -0.001 with
    // "0.00" prints the zero section, or the first one without a minus.
    if (roundsToZero(sections.first(), digits))
        return formatSection(hasZeroSection ? sections[2] : sections.first(), {}, false);
    if (digits.negative && hasNegativeSection) {
        // The negative section gets the magnitude, so its own literals must show that the value is
        // negative.
        digits.negative = false;
        return formatSection(sections[1], digits, false);
    }
    return formatSection(sections.first(), digits, digits.negative);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    if (!std::isfinite(value))
        return specialValueText(value);
    // Rounds first to precision significant digits, then, for the non-general forms, to digits
    // decimals.
    const DecimalDigits exact = decimalDigits(value, precision);
    if (format == ffGeneral)
        return generalText(exact, std::clamp(precision, 1, 15));
    const DecimalDigits rounded = roundedToDecimals(exact, digits);
    // Every form reaching here except ffFixed groups thousands.
    const QString number = fixedDigits(rounded, digits, format != ffFixed);
    if (format == ffCurrency)
        return signPrefix(rounded) + formatSettings().currencyString + u' ' + number;
    return signPrefix(rounded) + number;
}

QString FloatToStr(double value) {
    return FloatToStrF(value, ffGeneral, 15, 0);
}

QString CurrToStr(double value) {
    if (!std::isfinite(value))
        return specialValueText(value);
    // Rounds to four decimals before the general form: 1.23456 prints 1,2346 with ',' as
    // separator.
    return generalText(roundedToDecimals(decimalDigits(value), 4), 15);
}

QString IntToStr(qint64 value) {
    // Plain ASCII digits with a leading '-', never grouped and independent of the settings.
    return QString::number(value);
}
