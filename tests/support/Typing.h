// Typing into a window's boxes as the person does, for the window tests.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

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
