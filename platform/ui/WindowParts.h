// Small pieces every window builds with: its named push buttons and the test
// for the Enter key (either of the keyboard's two).
#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QString>

// A push button named as the window's handlers and shortcuts know it. Enter
// does not click it: the window's keyboard rules decide what Enter does.
inline QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(96);
    button->setAutoDefault(false);
    return button;
}

inline bool isEnterKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}
