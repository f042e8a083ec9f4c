/*
 * Gives an input box its focus and key behaviour through an event filter owned by the box. Focus
 * in marks the box entered and paints it. Focus out commits what was typed and runs the exit
 * handler. Enter and the arrow keys move the focus along the focus chain. The behaviour is found
 * again through a dynamic property, so attach gives each box only one. Handlers run under
 * runHandler, and when a commit fails on leaving, the focus goes back to the box.
 */
#include "platform/ui/InputBehaviour.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "platform/ui/Colors.h"
#include "platform/ui/Handlers.h"

namespace {
const char* const kProperty = "vx_inputBehaviour";
}

InputBehaviour::InputBehaviour(QWidget* box, ControlEvents* events, KeyMoves moves)
    : QObject(box), box_(box), events_(events ? events : &ownEvents_), moves_(moves) {
    // Stored as a property so that of() can find the behaviour from the widget alone.
    box->setProperty(kProperty, QVariant::fromValue<QObject*>(this));
    box->installEventFilter(this);
}

InputBehaviour* InputBehaviour::of(QWidget* widget) {
    if (!widget)
        return nullptr;
    return qobject_cast<InputBehaviour*>(widget->property(kProperty).value<QObject*>());
}

InputBehaviour* InputBehaviour::attach(QWidget* box, KeyMoves moves) {
    // A second attach returns the first behaviour and ignores the new moves.
    if (InputBehaviour* existing = of(box))
        return existing;
    return new InputBehaviour(box, nullptr, moves);
}

bool InputBehaviour::keeps(const QKeySequence& key) const {
    return std::find(keptKeys_.begin(), keptKeys_.end(), key) != keptKeys_.end();
}

void InputBehaviour::setFocusColours(bool on) {
    focusColours_ = on;
    // Turning the colours off leaves the current palette as it is.
    if (!on)
        return;
    paint(box_->hasFocus());
}

void InputBehaviour::paint(bool focused) {
    if (!focusColours_)
        return;
    QPalette palette = box_->palette();
    const QColor colour = focused ? clInfoBk : clWhite;
    palette.setColor(QPalette::Base, colour);
    if (qobject_cast<QComboBox*>(box_))
        palette.setColor(QPalette::Button, colour);
    box_->setPalette(palette);
}

bool InputBehaviour::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_)
        return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            entered();
            break;
        case QEvent::FocusOut:
            // Losing focus to a popup or to another window does not count as leaving, so opening a
            // drop-down or switching windows never commits.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
                exited();
            break;
        case QEvent::KeyPress:
            return keyPressed(*static_cast<QKeyEvent*>(event));
        default:
            break;
    }
    return false;
}

void InputBehaviour::entered() {
    // FocusIn arriving twice runs OnEnter only once.
    if (inside_)
        return;
    inside_ = true;
    paint(true);
    if (events_->OnEnter)
        runHandler(events_->OnEnter);
}

void InputBehaviour::leave() {
    if (!inside_)
        return;
    // Commit runs before inside_ is cleared. If it throws, the box stays entered and exited()
    // gives the focus back to it.
    if (commit)
        commit();
    inside_ = false;
    paint(false);
    if (events_->OnExit)
        events_->OnExit();
}

void InputBehaviour::abandon() {
    // The discard runs even when the box is not entered, dropping any unwritten text. OnExit never
    // runs here.
    if (discard)
        discard();
    if (!inside_)
        return;
    inside_ = false;
    paint(false);
}

void InputBehaviour::exited() {
    if (!inside_)
        return;
    if (runHandler([this] { leave(); }))
        return;
    // What was typed could not be written: the focus goes back to the box.
    QPointer<QWidget> box = box_;
    // Deferred to the event loop because the focus change is still under way. The guarded pointer
    // skips the call if the box is gone by then.
    QTimer::singleShot(0, box_, [box] {
        if (box)
            box->setFocus(Qt::OtherFocusReason);
    });
}

void InputBehaviour::moveFocus(bool forward) {
    QWidget* target = nextFocusable(box_, forward);
    // If leave throws, setFocus is never reached and the focus stays in the box; keyPressed's
    // runHandler then reports the error.
    leave();
    if (target)
        target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool InputBehaviour::keyPressed(QKeyEvent& key) {
    bool handled = false;
    const bool ok = runHandler([&] {
        // The window's OnKeyDown goes first, then ownKeys. Either one returning true consumes the
        // key.
        if (events_->OnKeyDown && events_->OnKeyDown(key)) {
            handled = true;
            return;
        }
        if (ownKeys && ownKeys(key)) {
            handled = true;
            return;
        }
        // Ctrl and Alt combinations pass on to the box and to the shortcut menu.
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return;
        const int code = key.key();
        const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
        // For EditBox, Enter and Down move forward and Up moves back. DropDown moves only on
        // Enter, so its arrows keep their own meaning.
        if (moves_ == KeyMoves::EditBox && (enter || code == Qt::Key_Down)) {
            moveFocus(true);
            handled = true;
        } else if (moves_ == KeyMoves::EditBox && code == Qt::Key_Up) {
            moveFocus(false);
            handled = true;
        } else if (moves_ == KeyMoves::DropDown && enter) {
            moveFocus(true);
            handled = true;
        }
    });
    // A failed handler also consumes the key, so the box does not act on it after the error box.
    return handled || !ok;
}

bool isEditingKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) ||
        key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo))
        return true;
    const QString text = key.text();
    // Printable text typed without Ctrl or Alt counts as editing.
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

QWidget* nextFocusable(QWidget* from, bool forward) {
    QWidget* window = from->window();
    QWidget* candidate = from;
    for (;;) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        // Coming back round to the start means no other widget can take the focus.
        if (!candidate || candidate == from)
            return nullptr;
        // Skips widgets of other windows and those that pass their focus to a proxy.
        if (candidate->window() != window || candidate->focusProxy())
            continue;
        if (candidate->isEnabled() && candidate->isVisibleTo(window) &&
            (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return candidate;
    }
}
