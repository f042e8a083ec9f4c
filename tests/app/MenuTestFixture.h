// What the main-window and users-window tests share: a signed-in desktop
// (tests/support/DesktopFixture.h), the main window shown as the loading
// window shows it, and stand-ins for the windows of other folders so that
// every handler can be driven.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <memory>

#include "app/BusinessWindows.h"
#include "app/MenuLayout.h"
#include "app/UMenu.h"
#include "forms/MenuWindows.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "tests/support/DesktopFixture.h"

namespace menutest {

// A plain window named after the class it stands in for, with the controls
// the handlers set: the page control, the two date boxes and the payment box.
class StandInWindow : public Form {
    Q_OBJECT
  public:
    StandInWindow(QWidget* owner, const QString& className) : Form(owner) {
        setObjectName(className);
        auto* pages = new PageControl(this);
        pages->setObjectName(QStringLiteral("PageControl1"));
        pages->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Cadastro"));
        pages->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Consulta"));
        auto* inicial = new Edit(this);
        inicial->setObjectName(QStringLiteral("txtDataInicial"));
        auto* final = new Edit(this);
        final->setObjectName(QStringLiteral("txtDataFinal"));
        auto* pagamento = new QComboBox(this);
        pagamento->setObjectName(QStringLiteral("DBComboBox1"));
        pagamento->setEditable(true);
    }
    QString text(const char* name) const {
        return findChild<Edit*>(QString::fromLatin1(name))->Text();
    }
    int page() const {
        return findChild<PageControl*>(QStringLiteral("PageControl1"))->currentIndex();
    }
    QString tab(int index) const {
        return findChild<PageControl*>(QStringLiteral("PageControl1"))->tabText(index);
    }
    QString payment() const {
        return findChild<QComboBox*>(QStringLiteral("DBComboBox1"))->currentText();
    }
};

// Registers a stand-in for every window the handlers name that no folder
// registered; removes them again when it goes.
class StandInWindows {
  public:
    StandInWindows() {
        for (const MenuHandler& handler : menuHandlers()) {
            for (const QString& window : handler.windows) {
                if (menuWindowRegistered(window) || registered_.contains(window))
                    continue;
                registered_ << window;
                registerMenuWindow(window, [this, window](QWidget* owner) -> Form& {
                    created << window;
                    return createForm(windows_[window], owner, window);
                });
            }
        }
    }
    ~StandInWindows() {
        for (const QString& window : registered_) unregisterMenuWindow(window);
    }
    QStringList created;

  private:
    QStringList registered_;
    QHash<QString, QPointer<StandInWindow>> windows_;
};

// Registers every business folder's window for the life of the test, and
// only those that were not registered before.
class BusinessWindowsRegistered {
  public:
    BusinessWindowsRegistered() : before_(registeredMenuWindows()) { registerBusinessWindows(); }
    ~BusinessWindowsRegistered() {
        for (const QString& window : registeredMenuWindows())
            if (!before_.contains(window))
                unregisterMenuWindow(window);
    }

  private:
    QStringList before_;
};

// The data-aware box of a window bound to `column`, as the person sees it
// (a window may keep a hidden one bound to the same column).
inline DBEdit* shownBoxBoundTo(QWidget& window, const QString& column) {
    for (DBEdit* box : window.findChildren<DBEdit*>())
        if (box->dataField() == column && box->isVisibleTo(&window))
            return box;
    return nullptr;
}

using desktoptest::UserRow;

// A signed-in desktop with its main window.
class MenuFixture : public desktoptest::DesktopFixture {
  protected:
    ~MenuFixture() override {
        if (menu_)
            menu_->hide();
        menu_.reset();
    }

    // The main window, shown as the loading window shows it (FormShow runs).
    TFMenu& showMenu() {
        menu_ = std::make_unique<TFMenu>();
        FMenu = menu_.get();
        menu_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu_.get()));
        return *menu_;
    }
    TFMenu& menu() { return *menu_; }
    bool enabled(const QString& nameOrCaption) { return menu_->item(nameOrCaption)->isEnabled(); }
    bool reachable(const QString& nameOrCaption) {
        return menu_->menu().reachable(menu_->item(nameOrCaption));
    }

  private:
    std::unique_ptr<TFMenu> menu_;
};

}  // namespace menutest
