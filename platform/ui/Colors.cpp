/*
 * Turns stored colour texts and numbers into QColor and back. colorFromText first looks the
 * trimmed text up as a name, case-insensitively, then tries it as a number. The resulting 32-bit
 * value goes through colorFromNumber. That function picks one of three kinds: a system-colour
 * index from the fixed table, a special value that gives an invalid colour, or a BGR colour.
 * colorToNumber packs only red, green and blue, so alpha is lost and system colours come back as
 * plain numbers.
 */
#include "platform/ui/Colors.h"

#include <QHash>
#include <array>
#include <optional>

#include "platform/sys/FormatSettings.h"

namespace {

// A top byte of 0xFF marks a system colour, and its low byte is the index into systemColor.
constexpr qint64 kSystemColor = 0xFF000000;
constexpr qint64 kNone = 0x1FFFFFFF;
constexpr qint64 kDefault = 0x20000000;

// The low byte is red and the third byte is blue, so 0x0000FF gives red 255 and 0xFF0000 gives
// blue 255.
QColor fromBgr(qint64 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The desktop's system colours by index, as a classic desktop theme paints them.
QColor systemColor(int index) {
    static const std::array<QRgb, 31> colours = {
        qRgb(200, 200, 200),  // 0 scroll bar
        qRgb(0, 0, 0),        // 1 desktop background
        qRgb(153, 180, 209),  // 2 active caption
        qRgb(191, 205, 219),  // 3 inactive caption
        qRgb(240, 240, 240),  // 4 menu
        qRgb(255, 255, 255),  // 5 window
        qRgb(100, 100, 100),  // 6 window frame
        qRgb(0, 0, 0),        // 7 menu text
        qRgb(0, 0, 0),        // 8 window text
        qRgb(0, 0, 0),        // 9 caption text
        qRgb(180, 180, 180),  // 10 active border
        qRgb(244, 247, 252),  // 11 inactive border
        qRgb(171, 171, 171),  // 12 application workspace
        qRgb(51, 153, 255),   // 13 highlight
        qRgb(255, 255, 255),  // 14 highlight text
        qRgb(240, 240, 240),  // 15 button face
        qRgb(160, 160, 160),  // 16 button shadow
        qRgb(109, 109, 109),  // 17 grey text
        qRgb(0, 0, 0),        // 18 button text
        qRgb(67, 78, 84),     // 19 inactive caption text
        qRgb(255, 255, 255),  // 20 button highlight
        qRgb(105, 105, 105),  // 21 3D dark shadow
        qRgb(227, 227, 227),  // 22 3D light
        qRgb(0, 0, 0),        // 23 tooltip text
        qRgb(255, 255, 225),  // 24 tooltip background
        qRgb(255, 255, 255),  // 25 (unused)
        qRgb(0, 102, 204),    // 26 hot light
        qRgb(185, 209, 234),  // 27 gradient active caption
        qRgb(215, 228, 242),  // 28 gradient inactive caption
        qRgb(51, 153, 255),   // 29 menu highlight
        qRgb(240, 240, 240),  // 30 menu bar
    };
    // An index past the table, such as 0xFF0000FF (255), falls back to button face, entry 15.
    if (index < 0 || index >= int(colours.size()))
        return QColor(colours[15]);
    return QColor(colours[size_t(index)]);
}

const QHash<QString, qint64>& colorNames() {
    // The values are BGR numbers: "clRed" is 0x0000FF and gives QColor(255, 0, 0) through fromBgr.
    // Index 25 has no name, so it is reached only by a number.
    static const QHash<QString, qint64> names = {
        {"clBlack", 0x000000},
        {"clMaroon", 0x000080},
        {"clGreen", 0x008000},
        {"clOlive", 0x008080},
        {"clNavy", 0x800000},
        {"clPurple", 0x800080},
        {"clTeal", 0x808000},
        {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},
        {"clLime", 0x00FF00},
        {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},
        {"clFuchsia", 0xFF00FF},
        {"clAqua", 0xFFFF00},
        {"clLtGray", 0xC0C0C0},
        {"clDkGray", 0x808080},
        {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0},
        {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0},
        {"clNone", kNone},
        {"clDefault", kDefault},
        {"clScrollBar", kSystemColor | 0},
        {"clBackground", kSystemColor | 1},
        {"clActiveCaption", kSystemColor | 2},
        {"clInactiveCaption", kSystemColor | 3},
        {"clMenu", kSystemColor | 4},
        {"clWindow", kSystemColor | 5},
        {"clWindowFrame", kSystemColor | 6},
        {"clMenuText", kSystemColor | 7},
        {"clWindowText", kSystemColor | 8},
        {"clCaptionText", kSystemColor | 9},
        {"clActiveBorder", kSystemColor | 10},
        {"clInactiveBorder", kSystemColor | 11},
        {"clAppWorkSpace", kSystemColor | 12},
        {"clHighlight", kSystemColor | 13},
        {"clHighlightText", kSystemColor | 14},
        {"clBtnFace", kSystemColor | 15},
        {"clBtnShadow", kSystemColor | 16},
        {"clGrayText", kSystemColor | 17},
        {"clBtnText", kSystemColor | 18},
        {"clInactiveCaptionText", kSystemColor | 19},
        {"clBtnHighlight", kSystemColor | 20},
        {"cl3DDkShadow", kSystemColor | 21},
        {"cl3DLight", kSystemColor | 22},
        {"clInfoText", kSystemColor | 23},
        {"clInfoBk", kSystemColor | 24},
        {"clHotLight", kSystemColor | 26},
        {"clGradientActiveCaption", kSystemColor | 27},
        {"clGradientInactiveCaption", kSystemColor | 28},
        {"clMenuHighlight", kSystemColor | 29},
        {"clMenuBar", kSystemColor | 30},
    };
    return names;
}

std::optional<qint64> namedColor(const QString& name) {
    const auto& names = colorNames();
    // The names are scanned one by one, because the hash itself matches only the exact case and
    // "clred" must still be found.
    for (auto it = names.begin(); it != names.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return std::nullopt;
}

std::optional<qint64> colorNumber(const QString& text) {
    bool ok = false;
    qint64 value = 0;
    // "$" and "0x" both take hexadecimal digits after the prefix, and anything else is read as
    // decimal.
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toLongLong(&ok, 16);
    else
        value = text.toLongLong(&ok, 10);
    // The range takes signed 32-bit values down to -2^31 and unsigned ones up to 2^32-1. Masking
    // then gives the same bits for both, so "-16777201" becomes 0xFF00000F, which is system colour
    // 15.
    if (!ok || value < -0x80000000LL || value > 0xFFFFFFFFLL)
        return std::nullopt;
    return value & 0xFFFFFFFF;
}

}  // namespace

QColor colorFromNumber(qint64 value) {
    // Masking turns a negative value into its 32-bit pattern before the system-colour test. Only
    // the low byte picks the index, so 0xFF12000F is also entry 15.
    value &= 0xFFFFFFFF;
    if ((value & kSystemColor) == kSystemColor)
        return systemColor(int(value & 0xFF));
    // Values between 0x1000000 and 0xFEFFFFFF, clNone (0x1FFFFFFF) and clDefault (0x20000000) all
    // give an invalid QColor.
    if (value > 0xFFFFFF)
        return QColor();  // clNone, clDefault and other special values
    return fromBgr(value);
}

QColor colorFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    std::optional<qint64> value = namedColor(trimmed);
    if (!value)
        value = colorNumber(trimmed);
    if (!value)
        throw ConversionError(QStringLiteral("'%1' não é uma cor válida").arg(text));
    return colorFromNumber(*value);
}

qint64 colorToNumber(const QColor& color) {
    const QColor rgb = color.toRgb();
    // This is the inverse of fromBgr for RGB colours, so QColor(255, 255, 255) gives 16777215.
    return qint64(rgb.red()) | (qint64(rgb.green()) << 8) | (qint64(rgb.blue()) << 16);
}
