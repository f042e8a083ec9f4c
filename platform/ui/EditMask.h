#pragma once
// Edit masks as the system's field definitions write them: "!99/99/0000;1;_",
// "!\(999\)0000-0000;1;_", "000.000.000-00".
//
// Mask characters: 0 required digit, 9 optional digit, # optional digit or sign,
// L/l letter (required/optional), A/a letter or digit, C/c any character,
// > upper case from here, < lower case, <> no case change, \ next character is a
// literal, _ a literal blank, ! optional characters take the leading blanks
// (values shorter than a section are right-aligned) and leading blanks are
// trimmed from the stored value. After the first ';': 1 keeps the literals in
// the stored value, 0 stores the typed characters only (default 1). After the
// second ';': the blank character shown while typing (default '_').
//
// Texts handled here come in two forms: the "mask text" has exactly one
// character per mask position, blanks as spaces ("  /  /    "); the "stored
// value" is what a field keeps.
#include <QChar>
#include <QString>
#include <vector>

class EditMask {
  public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool isEmpty() const { return positions_.empty(); }
    QString source() const { return source_; }
    int length() const { return int(positions_.size()); }
    bool savesLiterals() const { return savesLiterals_; }
    bool rightAligned() const { return rightAligned_; }
    QChar blankChar() const { return blankChar_; }

    bool isEditable(int position) const;
    bool isRequired(int position) const;
    // The character to put at an editable position for a typed one (case
    // conversion applied), or a null QChar when the position refuses it.
    QChar accept(int position, QChar typed) const;

    QString blankText() const;                    // "  /  /    ", "(   )    -    "
    QString zeroText() const;                     // every editable position '0': "(000)0000-0000"
    bool isBlank(const QString& maskText) const;  // no editable position filled
    bool isComplete(const QString& maskText) const;  // every required position filled
    // One character per position: each literal in its place, each editable
    // position blank or holding a character it takes as it is.
    bool conforms(const QString& maskText) const;
    // The first editable position left blank; -1 when none is.
    int firstBlank(const QString& maskText) const;

    // Where typing starts after a left click put the caret at `clicked` in a
    // box showing `maskText`, one rule for every masked box: a blank box types
    // from its first blank; a box the click entered (it had no focus) types
    // from the start of its value when it is whole, else from its first blank,
    // so that the value typed next is the value stored whatever the point
    // clicked; in a box already being typed in, a click on the text keeps its
    // caret there (to correct one character) and a click past it goes where
    // an entered box's would.
    int caretAfterClick(const QString& maskText, int clicked, bool entered) const;

    // Typing into a mask text: the typed characters go, from `position` on, into
    // the editable positions in turn, each position keeping the literals around
    // it; a character the next position refuses is left out. `position` ends
    // after the last character taken.
    QString typeInto(const QString& maskText, int& position, const QString& typed) const;
    // The editable positions from `from` up to (not including) `to` made blank.
    QString blanked(const QString& maskText, int from, int to) const;
    // What any change of a box's text means on the mask: the box showed the
    // mask text `before` and now holds `after` as shown (blanks as the blank
    // character) after a paste, a drop, a deletion or any other change. What
    // was removed is blanked and what was put in is typed at that place, so the
    // resulting mask text always conforms; `position` ends after the typing.
    QString absorb(const QString& before, const QString& after, int& position) const;

    // A value (stored form, or any text with or without the literals) laid out
    // on the mask positions.
    QString toMaskText(const QString& value) const;
    // The value to store for a mask text; "" when nothing was typed.
    QString toStored(const QString& maskText) const;
    // Mask text with blanks shown as the blank character, as while typing.
    QString toEditText(const QString& maskText) const;
    QString fromEditText(const QString& editText) const;

  private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, Any };
    enum class Case { Keep, Upper, Lower };
    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        Case charCase = Case::Keep;
        QChar literal;
    };

    void parse(const QString& mask);
    QString layOutSections(const QString& value) const;
    QString layOutSequentially(const QString& value) const;

    QString source_;
    std::vector<Position> positions_;
    bool savesLiterals_ = true;
    bool rightAligned_ = false;
    QChar blankChar_ = QLatin1Char('_');
};
