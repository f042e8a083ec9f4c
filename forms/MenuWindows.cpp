/*
 * Keeps one process-wide table from class name to window factory. The register functions fill it
 * and the lookups read it. Creating a name that is not in the table throws std::logic_error.
 * showMenuWindowOnSearchPage turns a PageControl1 tab widget, when the window has one, to its
 * second page before showing the window modally.
 */
#include "forms/MenuWindows.h"

#include <QHash>
#include <QTabWidget>
#include <stdexcept>

#include "platform/ui/Form.h"
#include "platform/ui/Seams.h"

namespace {

QHash<QString, MenuWindowFactory>& factories() {
    // A function-local static is built on first use, so registrations made during another file's
    // static initialisation find the table ready.
    static QHash<QString, MenuWindowFactory> registered;
    return registered;
}

}  // namespace

void registerMenuWindow(const QString& className, MenuWindowFactory factory) {
    factories().insert(className, std::move(factory));
}

void unregisterMenuWindow(const QString& className) {
    factories().remove(className);
}

bool menuWindowRegistered(const QString& className) {
    return factories().contains(className);
}

Form& createMenuWindow(const QString& className, QWidget* owner) {
    const auto found = factories().constFind(className);
    if (found == factories().constEnd())
        throw std::logic_error("window not registered: " + className.toStdString());
    return found.value()(owner);
}

QStringList registeredMenuWindows() {
    QStringList names = factories().keys();
    names.sort();
    return names;
}

void showMenuWindowOnSearchPage(const QString& className, QWidget* owner) {
    Form& window = createMenuWindow(className, owner);
    if (auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1")))
        pages->setCurrentIndex(1);
    showModal(window);
}
