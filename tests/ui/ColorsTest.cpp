// Colour texts as CorDeFundo.txt holds them.
#include <gtest/gtest.h>

#include "platform/sys/FormatSettings.h"
#include "platform/ui/Colors.h"

namespace {

// One parameter row: a colour text as stored and the colour it must give.
struct ColorCase {
    const char* text;
    QColor expected;
};

class ColorFromText : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorFromText, ReadsNamesNumbersAndHex) {
    EXPECT_EQ(colorFromText(QString::fromUtf8(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

// Numbers keep red in the low byte, so 15780518 (0xF0CAA6) is red 166, green 202, blue 240. "$"
// marks hex in the same order, making "$FF0000" blue. Names match in any case ("clnavy") and
// surrounding spaces are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorFromText,
    ::testing::Values(
        ColorCase{"clSkyBlue", QColor(166, 202, 240)}, ColorCase{"clRed", QColor(255, 0, 0)},
        ColorCase{"clnavy", QColor(0, 0, 128)}, ColorCase{"clMoneyGreen", QColor(192, 220, 192)},
        ColorCase{"clBtnFace", QColor(240, 240, 240)}, ColorCase{"clInfoBk", QColor(255, 255, 225)},
        ColorCase{"clWindow", QColor(255, 255, 255)}, ColorCase{"16777215", QColor(255, 255, 255)},
        ColorCase{"255", QColor(255, 0, 0)}, ColorCase{"65280", QColor(0, 255, 0)},
        ColorCase{"$FF0000", QColor(0, 0, 255)}, ColorCase{"$00C0DCC0", QColor(192, 220, 192)},
        ColorCase{"-16777201", QColor(240, 240, 240)},  // clBtnFace as a number
        ColorCase{" 15780518 ", QColor(166, 202, 240)}));

// An unknown name, partly numeric text, bad hex or a number too large for a colour throws
// ConversionError.
TEST(Colors, TextThatIsNoColourRaisesConversionError) {
    for (const char* text : {"azul", "12abc", "$GG", "99999999999"})
        EXPECT_THROW(colorFromText(QString::fromUtf8(text)), ConversionError) << text;
}

// clNone and clDefault give an invalid QColor, not an exception.
TEST(Colors, NoneAndDefaultGiveNoColour) {
    EXPECT_FALSE(colorFromText("clNone").isValid());
    EXPECT_FALSE(colorFromText("clDefault").isValid());
}

TEST(Colors, StoredNumberHasRedInTheLowByte) {
    EXPECT_EQ(colorToNumber(QColor(255, 255, 255)), 16777215);
    EXPECT_EQ(colorToNumber(QColor(255, 0, 0)), 255);
    EXPECT_EQ(colorToNumber(QColor(0, 0, 255)), 16711680);
    // Converting to a number and back keeps every channel.
    EXPECT_EQ(colorFromNumber(colorToNumber(QColor(12, 34, 56))), QColor(12, 34, 56));
}

}  // namespace
