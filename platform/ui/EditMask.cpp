/*
 * Parses a mask string into one Position per character of the mask text: an editable kind with its
 * required flag and case, or a fixed literal character. Options may follow the first ';'. The rest
 * converts between three forms: a stored value, the mask text (blanks as spaces, one character per
 * position) and the edit text (blanks as blankChar_). typeInto(), blanked() and absorb() build
 * each change to the mask text from the previous mask text. Callers keep the mask text's length
 * equal to length(); most loops also tolerate a shorter text.
 */
#include "platform/ui/EditMask.h"

#include <QStringList>
#include <algorithm>

namespace {
const QChar kSpace = QLatin1Char(' ');
}

EditMask::EditMask(const QString& mask) : source_(mask) {
    parse(mask);
}

// A case marker ('>', '<', '><') applies to every editable position after it until the next
// marker; literals always keep their case.
void EditMask::parse(const QString& mask) {
    Case charCase = Case::Keep;
    int i = 0;
    auto add = [&](Kind kind, bool required) {
        positions_.push_back(Position{kind, required, charCase, QChar()});
    };
    auto addLiteral = [&](QChar c) {
        positions_.push_back(Position{Kind::Literal, false, Case::Keep, c});
    };
    for (; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char(';'))
            break;
        switch (c.unicode()) {
            // A backslash makes the next character a literal, even a mask letter; a backslash at
            // the very end adds nothing.
            case '\\':
                if (i + 1 < mask.size())
                    addLiteral(mask.at(++i));
                break;
            case '!':
                rightAligned_ = true;
                break;
            case '>':
                if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('<')) {
                    charCase = Case::Keep;
                    ++i;
                } else {
                    charCase = Case::Upper;
                }
                break;
            case '<':
                charCase = Case::Lower;
                break;
            case '0':
                add(Kind::Digit, true);
                break;
            case '9':
                add(Kind::Digit, false);
                break;
            case '#':
                add(Kind::DigitOrSign, false);
                break;
            case 'L':
                add(Kind::Letter, true);
                break;
            case 'l':
                add(Kind::Letter, false);
                break;
            case 'A':
                add(Kind::LetterOrDigit, true);
                break;
            case 'a':
                add(Kind::LetterOrDigit, false);
                break;
            case 'C':
                add(Kind::Any, true);
                break;
            case 'c':
                add(Kind::Any, false);
                break;
            // '_' stands for a literal space, which toMaskText() never treats as a section
            // separator.
            case '_':
                addLiteral(kSpace);
                break;
            default:
                addLiteral(c);
                break;
        }
    }
    // The options are read only when a ';' ended the loop. The first character of the first option
    // decides whether literals are saved, with anything but '0' saving them; the first character
    // of the second option is the blank character. For example, "00/00;0;_" does not save literals
    // and shows blanks as '_'.
    const QStringList options = mask.mid(i + 1).split(QLatin1Char(';'));
    if (i < mask.size() && !options.isEmpty() && !options.at(0).isEmpty())
        savesLiterals_ = options.at(0).at(0) != QLatin1Char('0');
    if (i < mask.size() && options.size() > 1 && !options.at(1).isEmpty())
        blankChar_ = options.at(1).at(0);
}

bool EditMask::isEditable(int position) const {
    return position >= 0 && position < length() &&
           positions_[size_t(position)].kind != Kind::Literal;
}

bool EditMask::isRequired(int position) const {
    return isEditable(position) && positions_[size_t(position)].required;
}

// Returns the character as it will stand in the text, after case conversion, or a null QChar when
// the position refuses it; literal positions refuse everything.
QChar EditMask::accept(int position, QChar typed) const {
    if (!isEditable(position))
        return QChar();
    const Position& p = positions_[size_t(position)];
    bool fits = false;
    switch (p.kind) {
        case Kind::Digit:
            fits = typed.isDigit();
            break;
        case Kind::DigitOrSign:
            fits = typed.isDigit() || typed == QLatin1Char('+') || typed == QLatin1Char('-');
            break;
        case Kind::Letter:
            fits = typed.isLetter();
            break;
        case Kind::LetterOrDigit:
            fits = typed.isLetterOrNumber();
            break;
        case Kind::Any:
            fits = typed.isPrint();
            break;
        case Kind::Literal:
            break;
    }
    if (!fits)
        return QChar();
    if (p.charCase == Case::Upper)
        return typed.toUpper();
    if (p.charCase == Case::Lower)
        return typed.toLower();
    return typed;
}

QString EditMask::blankText() const {
    QString text;
    for (const Position& p : positions_) text += p.kind == Kind::Literal ? p.literal : kSpace;
    return text;
}

QString EditMask::zeroText() const {
    QString text;
    for (const Position& p : positions_)
        text += p.kind == Kind::Literal ? p.literal : QLatin1Char('0');
    return text;
}

// Only editable positions count, and positions beyond the text's end count as blank.
bool EditMask::isBlank(const QString& maskText) const {
    for (int i = 0; i < length(); ++i)
        if (isEditable(i) && i < maskText.size() && maskText.at(i) != kSpace)
            return false;
    return true;
}

bool EditMask::isComplete(const QString& maskText) const {
    for (int i = 0; i < length(); ++i)
        if (isRequired(i) && (i >= maskText.size() || maskText.at(i) == kSpace))
            return false;
    return true;
}

int EditMask::firstBlank(const QString& maskText) const {
    for (int i = 0; i < length(); ++i)
        if (isEditable(i) && (i >= maskText.size() || maskText.at(i) == kSpace))
            return i;
    return -1;
}

// For "00/00/0000" holding "12/  /    ", a click that enters the box gives firstBlank = 3. A click
// in a box that already has the focus keeps the clicked point, and a blank box always starts at
// the first editable position. A text that is not complete has a blank required position, so
// firstBlank() cannot return -1 here.
int EditMask::caretAfterClick(const QString& maskText, int clicked, bool entered) const {
    int start = 0;
    while (start < length() && !isEditable(start)) ++start;
    if (isBlank(maskText))
        return start;
    if (!entered && clicked < length())
        return clicked;
    return isComplete(maskText) ? start : firstBlank(maskText);
}

// A typed character must come back from accept() unchanged, so on a '>' position a lower-case
// letter does not conform.
bool EditMask::conforms(const QString& maskText) const {
    if (maskText.size() != length())
        return false;
    for (int i = 0; i < length(); ++i) {
        const QChar c = maskText.at(i);
        if (!isEditable(i)) {
            if (c != positions_[size_t(i)].literal)
                return false;
        } else if (c != kSpace && accept(i, c) != c) {
            return false;
        }
    }
    return true;
}

// Each character goes to the first editable position at or after `position`. A refused character
// is skipped without moving the position. After each accepted character, `position` moves past any
// literals that follow. Typing "1234" at 0 into "  /  " gives "12/34" with the position at 5;
// characters beyond the last editable position are dropped.
QString EditMask::typeInto(const QString& maskText, int& position, const QString& typed) const {
    QString text = maskText;
    for (QChar c : typed) {
        int target = position;
        while (target < length() && !isEditable(target)) ++target;
        if (target >= length())
            break;
        const QChar accepted = accept(target, c);
        if (accepted.isNull())
            continue;
        text[target] = accepted;
        position = target + 1;
        while (position < length() && !isEditable(position)) ++position;
    }
    return text;
}

QString EditMask::blanked(const QString& maskText, int from, int to) const {
    QString text = maskText;
    for (int p = std::max(from, 0); p < to && p < text.size(); ++p)
        if (isEditable(p))
            text[p] = kSpace;
    return text;
}

// Finds what was inserted by stripping the longest common prefix and suffix of the old edit text
// and the new input. The replaced stretch is blanked and the inserted characters are typed in from
// the prefix. For example, with before "12/  " and after "12/9  ", the prefix is 3 and the suffix
// is 2, so the inserted text is "9". The result is "12/9 " with the position at 4.
QString EditMask::absorb(const QString& before, const QString& after, int& position) const {
    const QString shown = toEditText(before);
    const int shorter = int(std::min(shown.size(), after.size()));
    int prefix = 0;
    while (prefix < shorter && shown.at(prefix) == after.at(prefix)) ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix &&
           shown.at(shown.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const QString inserted = after.mid(prefix, after.size() - suffix - prefix);
    position = prefix;
    const QString text = blanked(before, prefix, int(shown.size()) - suffix);
    return typeInto(text, position, inserted);
}

// A value that contains any non-space literal of the mask is laid out by sections; any other
// value, such as "31121899" for "00/00/0000", fills the editable positions in order, giving
// "31/12/1899".
QString EditMask::toMaskText(const QString& value) const {
    if (isEmpty())
        return value;
    bool hasLiterals = false;
    for (const Position& p : positions_)
        if (p.kind == Kind::Literal && p.literal != kSpace && value.contains(p.literal))
            hasLiterals = true;
    return hasLiterals ? layOutSections(value) : layOutSequentially(value);
}

// The value holds the literals: each run of editable positions between two
// literals takes the characters found between the same literals in the value.
QString EditMask::layOutSections(const QString& value) const {
    // For "00/00/0000", the value "1/2/2000" gives "1 /2 /2000". Each section takes the characters
    // up to the next literal in the value, and they are left-aligned unless the mask has '!'.
    QString text = blankText();
    int cursor = 0;  // in value
    int start = 0;   // first position of the current section
    while (start < length()) {
        if (!isEditable(start)) {
            // A literal found at the cursor is consumed; a value that lacks it still lays out, and
            // the next section simply starts from the same place.
            if (cursor < value.size() && value.at(cursor) == positions_[size_t(start)].literal)
                ++cursor;
            ++start;
            continue;
        }
        int end = start;
        while (end < length() && isEditable(end)) ++end;
        const QChar stop = end < length() ? positions_[size_t(end)].literal : QChar();
        // The last section, or any section whose closing literal is absent from the rest of the
        // value, takes everything that remains.
        int stopAt = stop.isNull() ? value.size() : value.indexOf(stop, cursor);
        if (stopAt < 0)
            stopAt = value.size();
        QString part = value.mid(cursor, stopAt - cursor).trimmed();
        cursor = stopAt;
        const int width = end - start;
        part = part.left(width);
        // With '!', a short part is placed against the section's right end. A character its
        // position refuses leaves that position blank rather than shifting the others.
        const int offset = rightAligned_ ? width - int(part.size()) : 0;
        for (int k = 0; k < part.size(); ++k) {
            const QChar accepted = accept(start + offset + k, part.at(k));
            if (!accepted.isNull())
                text[start + offset + k] = accepted;
        }
        start = end;
    }
    return text;
}

// Literals in the value are not skipped over; like any other refused character, they are dropped
// without using up a position.
QString EditMask::layOutSequentially(const QString& value) const {
    QString text = blankText();
    int position = 0;
    for (QChar c : value) {
        while (position < length() && !isEditable(position)) ++position;
        if (position >= length())
            break;
        const QChar accepted = accept(position, c);
        if (accepted.isNull())
            continue;  // a character the position refuses is left out
        text[position] = accepted;
        ++position;
    }
    return text;
}

// A blank text stores "", so a box left blank never stores its literals. Otherwise, for "00/00"
// without saved literals, "12/3 " stores "123 ". A right-aligned mask drops the leading spaces of
// what it stores.
QString EditMask::toStored(const QString& maskText) const {
    if (isEmpty())
        return maskText;
    if (isBlank(maskText))
        return QString();
    QString stored;
    for (int i = 0; i < length(); ++i) {
        const QChar c = i < maskText.size() ? maskText.at(i) : kSpace;
        if (isEditable(i) || savesLiterals_)
            stored += c;
    }
    if (rightAligned_) {
        int lead = 0;
        while (lead < stored.size() && stored.at(lead) == kSpace) ++lead;
        stored.remove(0, lead);
    }
    return stored;
}

// Only editable positions are converted, so a literal that happens to equal blankChar_ is left as
// it is; fromEditText() undoes this on the same positions.
QString EditMask::toEditText(const QString& maskText) const {
    QString text = maskText;
    for (int i = 0; i < text.size() && i < length(); ++i)
        if (isEditable(i) && text.at(i) == kSpace)
            text[i] = blankChar_;
    return text;
}

QString EditMask::fromEditText(const QString& editText) const {
    QString text = editText;
    for (int i = 0; i < text.size() && i < length(); ++i)
        if (isEditable(i) && text.at(i) == blankChar_)
            text[i] = kSpace;
    return text;
}
