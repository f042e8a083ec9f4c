// Edit masks: laying values on the mask positions, what is stored, and when a
// typed text is complete.
#include <gtest/gtest.h>

#include "platform/ui/EditMask.h"

namespace {

struct LayoutCase {
    const char* mask;
    const char* value;
    const char* maskText;
    const char* stored;
};

class EditMaskLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(EditMaskLayout, LaysValueOnMaskAndStoresIt) {
    const LayoutCase& c = GetParam();
    const EditMask mask(QString::fromUtf8(c.mask));
    const QString maskText = mask.toMaskText(QString::fromUtf8(c.value));
    EXPECT_EQ(maskText, QString::fromUtf8(c.maskText));
    EXPECT_EQ(mask.toStored(maskText), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, EditMaskLayout,
    ::testing::Values(
        LayoutCase{"!99/99/0000;1;_", "31/12/1899", "31/12/1899", "31/12/1899"},
        LayoutCase{"!99/99/0000;1;_", "1/2/2024", " 1/ 2/2024", "1/ 2/2024"},
        LayoutCase{"!99/99/0000;1;_", "", "  /  /    ", ""},
        LayoutCase{"!90:00:00;1;_", "8:05:09", " 8:05:09", "8:05:09"},
        LayoutCase{"!90:00;1;_", "14:30", "14:30", "14:30"},
        LayoutCase{"!90:00;1;_", "09:30:00", "09:30", "09:30"},
        LayoutCase{"!\\(999\\)0000-0000;1;_", "(011)3333-4444", "(011)3333-4444", "(011)3333-4444"},
        LayoutCase{"!\\(999\\)0000-0000;1;_", "(   )3333-4444", "(   )3333-4444", "(   )3333-4444"},
        LayoutCase{"!\\(999\\)0000-0000;1;_", "", "(   )    -    ", ""},
        LayoutCase{"000.000.000-00", "123.456.789-09", "123.456.789-09", "123.456.789-09"},
        LayoutCase{"000.000.000-00", "12345678909", "123.456.789-09", "123.456.789-09"},
        LayoutCase{"000.000.000-00;0;_", "123.456.789-09", "123.456.789-09", "12345678909"},
        LayoutCase{">LL-0000;0;_", "abc1234", "AB-1234", "AB1234"},
        LayoutCase{"", "anything", "anything", "anything"}));

TEST(EditMask, ReadsOptionsAndPositions) {
    const EditMask date("!99/99/0000;1;_");
    EXPECT_TRUE(date.rightAligned());
    EXPECT_TRUE(date.savesLiterals());
    EXPECT_EQ(date.blankChar(), QLatin1Char('_'));
    EXPECT_EQ(date.length(), 10);
    EXPECT_FALSE(date.isRequired(0));  // 9: optional digit
    EXPECT_TRUE(date.isRequired(6));   // 0: required digit
    EXPECT_FALSE(date.isEditable(2));  // the literal '/'

    const EditMask cpf("000.000.000-00");
    EXPECT_TRUE(cpf.savesLiterals());  // no options: literals are stored
    EXPECT_FALSE(cpf.rightAligned());
    EXPECT_EQ(cpf.zeroText(), "000.000.000-00");
    EXPECT_EQ(cpf.blankText(), "   .   .   -  ");

    const EditMask phone("!\\(999\\)0000-0000;1;_");
    EXPECT_EQ(phone.zeroText(), "(000)0000-0000");
    EXPECT_EQ(phone.blankText(), "(   )    -    ");
    EXPECT_EQ(phone.toEditText(phone.blankText()), "(___)____-____");
    EXPECT_EQ(phone.fromEditText("(___)1234-____"), "(   )1234-    ");
}

TEST(EditMask, CompleteWhenEveryRequiredPositionIsFilled) {
    const EditMask phone("!\\(999\\)0000-0000;1;_");
    EXPECT_TRUE(phone.isComplete("(   )3333-4444"));  // the area code is optional
    EXPECT_FALSE(phone.isComplete("(011)3333-44  "));
    EXPECT_TRUE(phone.isBlank("(   )    -    "));
    EXPECT_FALSE(phone.isBlank("(0  )    -    "));
}

TEST(EditMask, AcceptsOnlyWhatThePositionTakes) {
    const EditMask mask(">L<l0#aC");
    EXPECT_EQ(mask.accept(0, QLatin1Char('x')), QLatin1Char('X'));
    EXPECT_EQ(mask.accept(1, QLatin1Char('Y')), QLatin1Char('y'));
    EXPECT_TRUE(mask.accept(2, QLatin1Char('a')).isNull());
    EXPECT_EQ(mask.accept(3, QLatin1Char('-')), QLatin1Char('-'));
    EXPECT_TRUE(mask.accept(4, QLatin1Char('%')).isNull());
    EXPECT_EQ(mask.accept(5, QLatin1Char('%')), QLatin1Char('%'));
    EXPECT_TRUE(mask.accept(9, QLatin1Char('1')).isNull());
}

// Whatever changed a masked box's text (a paste, a drop, a deletion), the
// change is laid on the mask: what was removed goes blank, what was put in is
// typed at that place, and a character a position refuses is left out.
TEST(EditMask, AnyChangeOfTheTextIsLaidOnTheMask) {
    const EditMask phone("!\\(999\\)0000-0000;1;_");
    const EditMask cpf("000.000.000-00");
    const struct {
        const EditMask& mask;
        const char* before;  // mask text
        const char* after;   // the box's text after the change, as shown
        const char* result;  // mask text
        int position;
    } cases[] = {
        // A paste at the start of a blank phone box.
        {phone, "(   )    -    ", "(011) 3333-4444 fixo(___)____-____", "(011)3333-4444", 14},
        // Letters only: nothing is taken.
        {phone, "(   )    -    ", "abc(___)____-____", "(   )    -    ", 0},
        // A paste over a selection replaces it, digits only.
        {phone, "(011)3333-4444", "(011)9x8-4444", "(011)98  -4444", 7},
        // Letters pasted after the area code are left out, digits go on.
        {phone, "(011)    -    ", "(011)ab12cd____-____", "(011)12  -    ", 7},
        // A deletion (context menu, cut) blanks what was removed.
        {phone, "(011)3333-4444", "(011)-4444", "(011)    -4444", 5},
        // Clearing the box leaves the empty mask.
        {phone, "(011)3333-4444", "", "(   )    -    ", 0},
        {cpf, "   .   .   -  ", "CPF 123.456.789-09___.___.___-__", "123.456.789-09", 14},
        {cpf, "123.456.789-09", "123.456.789-0x9", "123.456.789-09", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        int position = -1;
        const QString result =
            c.mask.absorb(QString::fromUtf8(c.before), QString::fromUtf8(c.after), position);
        EXPECT_EQ(result, QString::fromUtf8(c.result));
        EXPECT_EQ(position, c.position);
        EXPECT_TRUE(c.mask.conforms(result));
    }
}

TEST(EditMask, ConformsOnlyWithEachLiteralInPlaceAndCharactersThePositionsTake) {
    const EditMask phone("!\\(999\\)0000-0000;1;_");
    EXPECT_TRUE(phone.conforms("(011)3333-4444"));
    EXPECT_TRUE(phone.conforms("(   )    -    "));
    EXPECT_FALSE(phone.conforms("(0a1)3333-4444"));  // a letter in a digit position
    EXPECT_FALSE(phone.conforms("(011)3333x4444"));  // a literal replaced
    EXPECT_FALSE(phone.conforms("(011)3333-444"));   // one position short
}

}  // namespace

// Where typing starts after a click, the one rule of every masked box: a
// blank box from its first blank, a filled box the click entered from the
// start of its value (or its first blank while it is incomplete), and a box
// already being typed in at the character clicked, or past its text as if
// entered.
TEST(EditMask, AClickPutsTheCaretWhereTheValueTypedNextIsStored) {
    const struct {
        const char* what;
        const char* mask;
        const char* maskText;
        int clicked;
        bool entered;
        int caret;
    } cases[] = {
        {"blank date, entered", "!99/99/0000;1;_", "  /  /    ", 7, true, 0},
        {"blank date, typed in", "!99/99/0000;1;_", "  /  /    ", 7, false, 0},
        {"blank phone", "!\\(999\\)0000-0000;1;_", "(   )    -    ", 6, true, 1},
        {"filled date, entered on the year", "!99/99/0000;1;_", "10/02/2026", 7, true, 0},
        {"filled date, entered past the text", "!99/99/0000;1;_", "10/02/2026", 10, true, 0},
        {"filled phone, entered", "!\\(999\\)0000-0000;1;_", "(011)3333-4444", 8, true, 1},
        {"half-typed date, entered", "!99/99/0000;1;_", "10/02/    ", 1, true, 6},
        {"filled date, typed in, on the year", "!99/99/0000;1;_", "10/02/2026", 7, false, 7},
        {"filled date, typed in, past the text", "!99/99/0000;1;_", "10/02/2026", 10, false, 0},
        {"half-typed date, typed in, past the text", "!99/99/0000;1;_", "10/02/    ", 10, false, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditMask mask(QString::fromLatin1(c.mask));
        EXPECT_EQ(mask.caretAfterClick(QString::fromLatin1(c.maskText), c.clicked, c.entered),
                  c.caret);
    }
}
