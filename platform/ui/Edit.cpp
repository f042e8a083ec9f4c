#include "platform/ui/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>
#include <utility>

namespace {
const QString kZeroDate = QStringLiteral("31/12/1899");
// A masked box takes any insertion whole (the mask, not the length, decides
// what stays), so that a paste into a full box is laid on the mask too.
constexpr int kUnlimitedLength = 32767;
}  // namespace

// Lays every change of a masked box's text on its mask, whatever made it: the
// line edit asks it after each change (a paste, the middle button's selection
// paste, a drop, the context menu's Paste and Delete, undo) and shows what it
// returns.
class MaskValidator : public QValidator {
  public:
    explicit MaskValidator(Edit* box) : QValidator(box), box_(box) {}

    // The text shown when the mask was set: the base of the next change.
    void restart() { shown_ = box_->editMask().toEditText(box_->editMask().blankText()); }

    State validate(QString& input, int& position) const override {
        const EditMask& mask = box_->editMask();
        if (!mask.conforms(mask.fromEditText(input)))
            input = mask.toEditText(mask.absorb(mask.fromEditText(shown_), input, position));
        shown_ = input;
        return Acceptable;
    }

  private:
    Edit* box_;
    mutable QString shown_;
};

// Keeps a one-line box to one line: control characters (Tab, newline, carriage
// return...) that a paste, a drop or the middle button bring in are dropped as
// they come, so they never reach a one-line column.
class OneLineValidator : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            if (input.at(i).category() != QChar::Other_Control)
                continue;
            input.remove(i, 1);
            if (i < position)
                --position;
        }
        return Acceptable;
    }
};

QValidator* makeOneLineValidator(QObject* parent) {
    return new OneLineValidator(parent);
}

Edit::Edit(QWidget* parent)
    : QLineEdit(parent),
      behaviour_(new InputBehaviour(this, this, KeyMoves::EditBox)),
      validator_(new MaskValidator(this)),
      oneLine_(makeOneLineValidator(this)) {
    setValidator(oneLine_);
    behaviour_->ownKeys = [this](QKeyEvent& key) { return blankRuleKey(key); };
    connect(this, &QLineEdit::textEdited, this, &Edit::applyCharCase);
    // A change the validator laid on the mask, or cleared of control
    // characters, still counts as typed.
    connect(this, &QLineEdit::textEdited, this, [this] { setModified(true); });
}

void Edit::setCharCase(CharCase charCase) {
    charCase_ = charCase;
    if (!isMasked())
        applyCharCase(QLineEdit::text());
}

void Edit::setPasswordChar(QChar passwordChar) {
    if (passwordChar.isNull()) {
        setEchoMode(QLineEdit::Normal);
        setStyleSheet(QString());
        return;
    }
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(passwordChar.unicode()));
}

void Edit::applyCharCase(const QString& typed) {
    if (isMasked() || charCase_ == CharCase::Normal)
        return;
    const QString converted = charCase_ == CharCase::Upper ? typed.toUpper() : typed.toLower();
    if (converted == QLineEdit::text())
        return;
    const int cursor = cursorPosition();
    QLineEdit::setText(converted);
    setCursorPosition(cursor);
    setModified(true);
}

void Edit::setEditMask(const QString& mask) {
    const QString value = storedText();
    mask_ = EditMask(mask);
    setDragEnabled(false);
    validator_->restart();
    setValidator(isMasked() ? static_cast<QValidator*>(validator_) : oneLine_);
    if (isMasked())
        setMaxLength(kUnlimitedLength);
    showText(value);
}

QString Edit::Text() const {
    return isMasked() ? mask_.fromEditText(QLineEdit::text()) : QLineEdit::text();
}

void Edit::setText(const QString& text) {
    showText(text);
    setModified(true);
}

void Edit::showText(const QString& text) {
    if (!isMasked()) {
        QLineEdit::setText(text);
        // A value longer than the box shows its beginning, where it is read from.
        setCursorPosition(0);
        return;
    }
    setMaskText(mask_.toMaskText(text), 0, false);
}

QString Edit::storedText() const {
    return isMasked() ? mask_.toStored(Text()) : QLineEdit::text();
}

void Edit::setMaskText(const QString& maskText, int cursor, bool typed) {
    QLineEdit::setText(mask_.toEditText(maskText));
    setCursorPosition(cursor);
    if (typed) {
        setModified(true);
        emit textEdited(Text());
    }
}

void Edit::focusInEvent(QFocusEvent* event) {
    // The application gives the focus before it hands the box the press that took it.
    enteringByClick_ = event->reason() == Qt::MouseFocusReason;
    if (isMasked() && (blankRule_ == BlankRule::Phone || blankRule_ == BlankRule::Cpf) &&
        Text() == mask_.zeroText())
        setMaskText(mask_.blankText(), 0, false);
    QLineEdit::focusInEvent(event);
}

void Edit::focusOutEvent(QFocusEvent* event) {
    enteringByClick_ = false;
    QLineEdit::focusOutEvent(event);
}

void Edit::mousePressEvent(QMouseEvent* event) {
    const bool entering = std::exchange(enteringByClick_, false);
    QLineEdit::mousePressEvent(event);
    if (!isMasked() || isReadOnly() || event->button() != Qt::LeftButton || hasSelectedText())
        return;
    setCursorPosition(qMax(mask_.caretAfterClick(Text(), cursorPosition(), entering), 0));
}

bool Edit::blankRuleKey(QKeyEvent& key) {
    if (!isMasked() || blankRule_ == BlankRule::None || key.modifiers() != Qt::NoModifier)
        return false;
    const int code = key.key();
    const bool enterOrDown =
        code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Down;
    if (Text() != mask_.blankText())
        return false;
    if (blankRule_ == BlankRule::BirthDate) {
        if (!enterOrDown)
            return false;
        setMaskText(mask_.toMaskText(kZeroDate), 0, true);
        behaviour_->moveFocus(true);
        return true;
    }
    const bool up = blankRule_ == BlankRule::Phone && code == Qt::Key_Up;
    if (!enterOrDown && !up)
        return false;
    setMaskText(mask_.zeroText(), 0, true);
    try {
        behaviour_->moveFocus(!up);
    } catch (...) {
        setMaskText(mask_.blankText(), 0, false);
        throw;
    }
    setMaskText(mask_.blankText(), 0, false);
    return true;
}

void Edit::keyPressEvent(QKeyEvent* event) {
    if (beforeTyping && !isReadOnly() && isEditingKey(*event))
        beforeTyping();
    if (isMasked() && !isReadOnly()) {
        if (maskedKey(*event))
            return;
        const QString before = QLineEdit::text();
        QLineEdit::keyPressEvent(event);
        if (QLineEdit::text() != before)  // only the mask's own typing changes the text
            QLineEdit::setText(before);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

int Edit::editablePosition(int from, int step) const {
    for (int p = from; p >= 0 && p < mask_.length(); p += step)
        if (mask_.isEditable(p))
            return p;
    return -1;
}

void Edit::blankRange(int from, int to) {
    setMaskText(mask_.blanked(Text(), from, to), from, true);
}

void Edit::typeMasked(const QString& typed) {
    if (hasSelectedText()) {
        const int start = selectionStart();
        blankRange(start, start + int(selectedText().size()));
    }
    const int start = cursorPosition();
    int position = start;
    const QString before = Text();
    const QString after = mask_.typeInto(before, position, typed);
    if (after != before || position != start)
        setMaskText(after, position, true);
}

bool Edit::maskedKey(QKeyEvent& event) {
    if (event.matches(QKeySequence::Paste)) {
        typeMasked(QApplication::clipboard()->text());
        return true;
    }
    if (event.matches(QKeySequence::Cut)) {
        copy();
        if (hasSelectedText())
            blankRange(selectionStart(), selectionStart() + int(selectedText().size()));
        return true;
    }
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            blankRange(selectionStart(), selectionStart() + int(selectedText().size()));
            return true;
        }
        const bool back = event.key() == Qt::Key_Backspace;
        const int target = back ? editablePosition(cursorPosition() - 1, -1)
                                : editablePosition(cursorPosition(), 1);
        if (target >= 0)
            blankRange(target, target + 1);
        if (target >= 0 && !back)
            setCursorPosition(target);
        return true;
    }
    const QString typed = event.text();
    if (!typed.isEmpty() && typed.at(0).isPrint() &&
        !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        typeMasked(typed);
        return true;
    }
    return false;
}
