#pragma once
// Colours as the system stores them: a colour name ("clSkyBlue", "clBtnFace"),
// a decimal number with red in the low byte, then green, then blue
// ("16777215" is white), or "$" followed by hexadecimal BBGGRR. Negative
// numbers with the high byte 0xFF are the desktop's system colours.
#include <QColor>
#include <QString>

inline const QColor clWhite{255, 255, 255};
inline const QColor clInfoBk{255, 255, 225};  // tooltip background

// The colour a text names; raises ConversionError when the text is neither a
// colour name nor a number. clNone and clDefault give an invalid QColor.
QColor colorFromText(const QString& text);
// The colour of a stored colour number.
QColor colorFromNumber(qint64 value);
// The stored number of a colour: red + green * 256 + blue * 65536.
qint64 colorToNumber(const QColor& color);
