// The windows the main window opens, by class name. Each folder registers the
// windows it holds (registrations, stock, sales... cannot be named by forms);
// a menu item or toolbar button whose window is not registered stays disabled.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/Form.h"

class QWidget;

// Creates the window with `owner` as its owner and stores it in its form
// variable (createForm(FCliente, owner)).
using MenuWindowFactory = std::function<Form&(QWidget* owner)>;

// Registers (or replaces) the window of a class name, such as "TFCliente".
void registerMenuWindow(const QString& className, MenuWindowFactory factory);
// Registers a window opened as createForm(variable, owner) opens it.
template <class T>
void registerMenuWindow(const QString& className, QPointer<T>& variable) {
    registerMenuWindow(
        className, [&variable](QWidget* owner) -> Form& { return createForm(variable, owner); });
}
// Removes a registration (tests).
void unregisterMenuWindow(const QString& className);
bool menuWindowRegistered(const QString& className);
// Creates the window of a registered class; raises std::logic_error otherwise.
Form& createMenuWindow(const QString& className, QWidget* owner);
QStringList registeredMenuWindows();

// Opens a registered registration window as the pickers of other windows do:
// created with `owner` as owner, on its search page (PageControl1 at index
// 1), shown modally; returns when it closes. Raises std::logic_error for a
// class that is not registered.
void showMenuWindowOnSearchPage(const QString& className, QWidget* owner);
