// Small pieces every window builds with: its named push buttons, a column of
// them, and the test for the Enter key (either of the keyboard's two).
#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/Handlers.h"

// A push button named as the window's handlers and shortcuts know it. Enter
// does not click it: the window's keyboard rules decide what Enter does.
// Cancelar takes no focus from a click (Tab still reaches it): the box being
// typed in is not left, so its value is not validated before Cancelar drops it.
inline QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    if (qstrcmp(name, "btnCancelar") == 0)
        button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The small button beside a box that opens a picker ("(F3)", "..."). Like a
// button of a tool bar it takes no focus: Enter and Down move from the box
// past it to the next box, and the box typed in keeps the focus while the
// picker is open. Its hidden shortcut or a click opens the picker.
inline QPushButton* makePickerButton(QWidget* parent, const char* name, const QString& caption) {
    QPushButton* button = makeButton(parent, name, caption);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Fixes a short box's width to `characters` average characters of its font
// and the frame around them.
inline void setWidthInCharacters(QWidget* box, int characters) {
    constexpr int kFramePadding = 16;
    box->setFixedWidth(box->fontMetrics().averageCharWidth() * characters + kFramePadding);
}

// Named buttons stacked top to bottom in a column, in the order they are added.
class ButtonColumn {
  public:
    ButtonColumn(QWidget* parent, QVBoxLayout* column) : parent_(parent), column_(column) {}
    QPushButton* add(const char* name, const QString& caption) {
        QPushButton* button = makeButton(parent_, name, caption);
        button->setMinimumWidth(96);  // one width down the column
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

// The keys that click one button.
struct KeyClick {
    std::vector<int> keys;
    QAbstractButton* button;
};

// A box's key handler that clicks the button of the first entry holding the
// key pressed; other keys are left to the box.
inline std::function<bool(QKeyEvent&)> clickOnKeys(std::vector<KeyClick> entries) {
    return [entries = std::move(entries)](QKeyEvent& key) {
        for (const KeyClick& entry : entries) {
            for (const int code : entry.keys) {
                if (key.key() == code) {
                    entry.button->click();
                    return true;
                }
            }
        }
        return false;
    };
}

// The OnClick of a box or a label: runs the action (errors to the default
// error box) when the widget is clicked with the left mouse button.
class ClickAction : public QObject {
  public:
    ClickAction(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            runHandler(action_);
        return false;
    }

  private:
    std::function<void()> action_;
};

inline void onClick(QWidget* widget, std::function<void()> action) {
    new ClickAction(widget, std::move(action));
}
