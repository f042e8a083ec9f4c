#pragma once
// The plain edit box of a window: focus colours, keyboard moves, character
// case, password character and an optional edit mask (see EditMask.h). With a
// mask the box always holds one character per mask position and the person
// types over the blanks; Text() reads the mask text with blanks as spaces
// ("  /  /    "). Every way text comes into a masked box (keys, Ctrl+V, the
// selection pasted with the middle button, a drop, the context menu) passes
// the mask: characters a position refuses are left out. Boxes that may be
// left blank follow one of the blank rules.
//
// A click into a masked box puts the caret where the value typed next is the
// value stored (EditMask::caretAfterClick): a click that enters a filled box
// types over it from the start, whatever point of the text it fell on. Every
// masked box follows that one rule, the data-aware boxes (DBEdit) and the
// plain ones of the consults and report filters alike. A one-line box drops
// the control characters (Tab, newline) that come in with a paste.
#include <QLineEdit>

#include "platform/ui/EditMask.h"
#include "platform/ui/InputBehaviour.h"

enum class CharCase { Normal, Upper, Lower };

enum class BlankRule {
    None,
    // "(000)0000-0000" is blanked on entering; Enter, Down or Up on a blank box
    // fills it with zeros, moves on and shows it blank again.
    Phone,
    // As Phone, with Enter and Down only.
    Cpf,
    // Enter or Down on a blank date writes "31/12/1899" and moves on.
    BirthDate,
};

class MaskValidator;
class QValidator;

class Edit : public QLineEdit, public ControlEvents {
    Q_OBJECT
  public:
    explicit Edit(QWidget* parent = nullptr);

    InputBehaviour& behaviour() { return *behaviour_; }

    void setCharCase(CharCase charCase);
    CharCase charCase() const { return charCase_; }
    // A non-null character hides the text behind it ('*').
    void setPasswordChar(QChar passwordChar);

    void setEditMask(const QString& mask);
    const EditMask& editMask() const { return mask_; }
    bool isMasked() const { return !mask_.isEmpty(); }
    void setBlankRule(BlankRule rule) { blankRule_ = rule; }
    BlankRule blankRule() const { return blankRule_; }

    // The box's text; with a mask, the mask text (blanks as spaces).
    QString Text() const;
    void setText(const QString& text);  // with a mask, any value laid out on it
    // The value to store: with a mask, as the mask says (literals or not, "" when blank).
    QString storedText() const;

    // Runs before a key changes the text (data-aware boxes put their dataset in edit state).
    std::function<void()> beforeTyping;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Shows a text without counting it as typed.
    void showText(const QString& text);

  private:
    void applyCharCase(const QString& typed);
    bool maskedKey(QKeyEvent& event);
    void typeMasked(const QString& typed);
    void blankRange(int from, int to);
    void setMaskText(const QString& maskText, int cursor, bool typed);
    bool blankRuleKey(QKeyEvent& key);
    int editablePosition(int from, int step) const;

    InputBehaviour* behaviour_;
    MaskValidator* validator_;
    QValidator* oneLine_;
    CharCase charCase_ = CharCase::Normal;
    EditMask mask_;
    BlankRule blankRule_ = BlankRule::None;
    // The focus came with a press of the mouse not yet handled: the click enters the box.
    bool enteringByClick_ = false;
};

// The plain masked box of report and filter windows is the same box.
using MaskEdit = Edit;

// What keeps any one-line box (the text of a drop-down box too) to one line:
// the control characters a paste or a drop brings in are dropped.
QValidator* makeOneLineValidator(QObject* parent);
