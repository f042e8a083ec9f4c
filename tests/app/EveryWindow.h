// Every window the main window opens, opened as its menu item or toolbar
// button opens it, through the main window's dispatch itself: with the mode
// variables, captions, filters and pre-created rows of its opener, which
// change what the window shows (the payables window is not the receivables
// window). The few windows no item opens are reached from the window that
// opens them. Each shown window is handed to a check, then closed.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QTabWidget>
#include <functional>

#include "platform/ui/Seams.h"
#include "tests/app/MenuTestFixture.h"

namespace menutest {

// Brings the page of tabs a widget is on to the front, as the person does
// before looking at what is on it.
inline void showPageOf(QWidget& widget) {
    for (QWidget* page = &widget; page && page->parentWidget(); page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()))
            tabs->setCurrentWidget(page);
}

// A button inside a scrolling area is reached by scrolling; any other lies
// wholly inside the window.
inline bool reachableIn(const QWidget& window, const QWidget& button) {
    for (const QWidget* up = button.parentWidget(); up && up != &window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    return window.rect().contains(QRect(button.mapTo(&window, QPoint(0, 0)), button.size()));
}

// With VX_RENDER_DIR set, the window as a picture there, named `name`.
inline void savePicture(QWidget& window, const QString& name) {
    if (const QString folder = qEnvironmentVariable("VX_RENDER_DIR"); !folder.isEmpty())
        window.grab().save(QStringLiteral("%1/%2.png").arg(folder, name));
}

// The desktop seam while the main window opens its windows: each modal
// window is shown, checked and closed; messages are noted, an error box
// fails the test, and a question is answered No (opening a window changes
// nothing the person did not ask for).
class OpenedWindows : public UiSeam {
  public:
    explicit OpenedWindows(std::function<void(QDialog&)> check)
        : check_(std::move(check)), previous_(installUiSeam(this)) {}
    ~OpenedWindows() override { installUiSeam(previous_); }

    // Checks a window shown without blocking its opener and closes it.
    void checkAndClose(QDialog& window) {
        check_(window);
        window.close();
    }

    void information(const QString& text) override { messages << text; }
    bool confirm(const QString& text) override {
        messages << text;
        return false;
    }
    void error(const QString& text) override { ADD_FAILURE() << text.toStdString(); }
    int showModal(QDialog& window) override {
        window.show();
        QCoreApplication::processEvents();  // placed again at its final size
        check_(window);
        window.close();
        return QDialog::Rejected;
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> choosePicture(QWidget*) override { return std::nullopt; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    void endProgram() override { ADD_FAILURE() << "the program was ended"; }

    QStringList messages;

  private:
    std::function<void(QDialog&)> check_;
    UiSeam* previous_;
};

// The windows other than the main window left on the screen.
inline std::vector<Form*> shownWindowsBeside(const TFMenu& menu) {
    std::vector<Form*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(widget); form && form != &menu && form->isVisible())
            shown.push_back(form);
    return shown;
}

// Each item and button of the main window (and the handlers no control
// reaches) opens its windows as a click on it does, and each is handed to
// `check` with the name of its opener; the windows no item opens are opened
// from theirs by a click on its button. Says the class names of the windows
// opened, once for each time one was.
inline QStringList openEveryWindow(TFMenu& menu,
                                   const std::function<void(Form&, const QString&)>& check) {
    // Windows no item of the main window opens, and the button of the window that opens each.
    const struct {
        const char* opener;
        const char* button;
    } openedByWindows[] = {
        {"TFMateriaPrima", "btnConsultar"},
        {"TFEntradaMateriaPrima", "btnConsultar"},
        {"TFCompraMateriaPrima", "btnConsultar"},
    };
    QString source;
    QStringList opened;
    OpenedWindows seam([&](QDialog& shown) {
        auto* form = qobject_cast<Form*>(&shown);
        if (!form)
            return;
        Form& window = *form;
        const QString className = QString::fromLatin1(window.metaObject()->className());
        const bool first = !opened.contains(className);
        opened << className;
        check(window, source);
        for (const auto& [opener, button] : openedByWindows)
            if (first && className == QLatin1String(opener))
                window.findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
    });
    for (const MenuHandler& handler : menuHandlers()) {
        if (handler.windows.isEmpty())
            continue;
        source = handler.source;
        SCOPED_TRACE(source.toStdString());
        EXPECT_TRUE(TFMenu::wired(source));
        menu.dispatch(source);
        for (Form* window : shownWindowsBeside(menu))
            seam.checkAndClose(*window);  // shown without blocking
    }
    return opened;
}

}  // namespace menutest
