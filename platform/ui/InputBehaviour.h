#pragma once
// What every input box of a window does on its own: it is painted clInfoBk
// while it has the focus and clWhite after, Enter/Down and Up move through the
// tab order, and the window's enter, exit and key-down handlers run around it.
// Leaving a box first commits what was typed (data-aware boxes write their
// field), then runs the exit handler; a failure keeps the focus in the box.
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

// Handlers a window assigns to a box, as the original's OnEnter/OnExit/OnKeyDown.
struct ControlEvents {
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    // Runs before the box's own keys; return true when the key was handled.
    std::function<bool(QKeyEvent& key)> OnKeyDown;
};

enum class KeyMoves {
    EditBox,   // Enter or Down: next control; Up: previous
    DropDown,  // Enter: next control; Down and Up stay with the list
    None,
};

class InputBehaviour : public QObject {
    Q_OBJECT
  public:
    // events: the box's handlers (the control itself), or nullptr for own ones.
    InputBehaviour(QWidget* box, ControlEvents* events, KeyMoves moves);

    ControlEvents& events() { return *events_; }
    void setKeyMoves(KeyMoves moves) { moves_ = moves; }
    KeyMoves keyMoves() const { return moves_; }
    void setFocusColours(bool on);

    // Set by the box: writes what was typed (may throw), shows the stored value
    // again in place of what was typed, and its own keys that go before the
    // moves (the blank-mask rules).
    std::function<void()> commit;
    std::function<void()> discard;
    std::function<bool(QKeyEvent& key)> ownKeys;

    QWidget* box() const { return box_; }

    // Keys the box answers itself even where its window's hidden menu has them
    // (a box with its own Esc or Enter); while it has the focus they are its own.
    void keepKeys(std::vector<QKeySequence> keys) { keptKeys_ = std::move(keys); }
    bool keeps(const QKeySequence& key) const;

    // Runs the exit steps now when the box holds the focus and has not run them
    // yet: commit, then the exit handler, then the exit colour. Throws what they throw.
    void leave();
    // Leaves the box and moves the focus to the next (or previous) control.
    void moveFocus(bool forward);
    // Drops what was typed and not written: nothing is written, no exit handler
    // runs, the box shows its stored value and is painted as left. Cancelling
    // never validates what it throws away.
    void abandon();

    // The behaviour attached to a widget, if any.
    static InputBehaviour* of(QWidget* widget);
    // Attaches the conventions to any widget (plain Qt boxes of a window).
    static InputBehaviour* attach(QWidget* box, KeyMoves moves = KeyMoves::EditBox);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void entered();
    void exited();
    bool keyPressed(QKeyEvent& key);
    void paint(bool focused);

    QWidget* box_;
    ControlEvents ownEvents_;
    ControlEvents* events_;
    KeyMoves moves_;
    bool focusColours_ = true;
    bool inside_ = false;  // entered and not yet left
    std::vector<QKeySequence> keptKeys_;
};

// A key that changes the text of a box (a character, Backspace, Delete, paste, cut, undo).
bool isEditingKey(const QKeyEvent& key);

// The next (or previous) control in the window's tab order that can take the focus.
QWidget* nextFocusable(QWidget* from, bool forward);
