// Typing into a window's boxes as the person does, for the window tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

// Makes a shown window the active one, as the person's click on it does. (A
// dialog counts as active on some Qt versions while its owner is: the
// application's active window is what is waited for.)
inline void activate(QWidget* window) {
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        ADD_FAILURE() << window->metaObject()->className() << " never became the active window";
}

// Types a text key by key, accented letters included.
inline void teclar(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Types into a box as the person does (its text selected, so replaced) and
// leaves it with Enter.
inline void digitar(QWidget* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    teclar(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Clicks a one-line box as the person does (the click gives it the focus) at
// the point that puts the caret before the character at `position` of its
// text, as the box lays it out; false when no point of the box does.
inline bool clicarAntes(QLineEdit* box, int position) {
    const int middle = box->height() / 2;
    for (int x = 0; x < box->width(); ++x) {
        if (box->cursorPositionAt(QPoint(x, middle)) == position) {
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, middle));
            return true;
        }
    }
    return false;
}
