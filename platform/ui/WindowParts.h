// Small pieces every window builds with: its named push buttons, a column of
// them, and the test for the Enter key (either of the keyboard's two).
#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

// A push button named as the window's handlers and shortcuts know it. Enter
// does not click it: the window's keyboard rules decide what Enter does.
inline QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(96);
    button->setAutoDefault(false);
    return button;
}

// Named buttons stacked top to bottom in a column, in the order they are added.
class ButtonColumn {
  public:
    ButtonColumn(QWidget* parent, QVBoxLayout* column) : parent_(parent), column_(column) {}
    QPushButton* add(const char* name, const QString& caption) {
        QPushButton* button = makeButton(parent_, name, caption);
        column_->addWidget(button);
        return button;
    }
    // The room left below the buttons.
    void end() { column_->addStretch(1); }

  private:
    QWidget* parent_;
    QVBoxLayout* column_;
};

inline bool isEnterKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}
