// The main window's menu bar and side toolbar as data, and the menu bar built
// from it with its own shortcut dispatch.
//
// Shortcuts are dispatched here rather than by the toolkit so that the menu
// keeps its historical rules: when two items share a key, the first item in
// menu order owns it; an item acts only while it and every menu above it are
// enabled and visible, so a disabled menu silences every key beneath it.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QShortcut;
class QWidget;

// One entry of the menu bar, in menu order. Level 0 is a menu of the bar (or
// the bar's own item "Sair"), level 1 an item of that menu, level 2 an item
// of a submenu. An entry followed by deeper entries is a (sub)menu. The
// entry's handler is its name followed by "Click".
struct MenuEntry {
    int level;
    const char* name;
    const char* caption;
    const char* shortcut;  // portable key text ("F1", "Ctrl+V", "Shift+M"), "" for none
    bool hidden = false;   // stored invisible and disabled
};

struct ToolButtonEntry {
    const char* name;
    const char* caption;
};

const std::vector<MenuEntry>& mainMenuEntries();
// The side toolbar, top to bottom; the handler of a button is its name followed by "Click".
const std::vector<ToolButtonEntry>& toolbarEntries();

class MainMenuBar : public QObject {
    Q_OBJECT
  public:
    // Builds the entries into `bar`; the shortcuts act while `window` is the active window.
    MainMenuBar(QMenuBar* bar, QWidget* window);

    // By object name ("Produtos1") or by caption ("Produtos"); a menu is found
    // through its menu action. Null when there is none.
    QAction* action(const QString& nameOrCaption) const;
    QMenu* menu(const QString& nameOrCaption) const;
    QString caption(const QAction* action) const;
    QString name(const QAction* action) const;
    QAction* parentMenuAction(const QAction* action) const;
    // Every item and menu action, in menu order.
    const std::vector<QAction*>& actions() const { return ordered_; }
    bool isMenu(const QAction* action) const;
    // The `menu`-th menu of the bar (from 1) or, when `item` is not 0, its
    // item-th item; null when the bar has no such place.
    QAction* actionAt(int menu, int item) const;

    // True when the action, and every menu above it, is enabled and visible.
    bool reachable(const QAction* action) const;
    // The item a key opens: the first in menu order carrying it, or null.
    QAction* shortcutOwner(const QKeySequence& key) const;
    // Acts as the key would: triggers its owner when reachable. True when it acted.
    bool pressShortcut(const QKeySequence& key);
    // Disables every menu and submenu none of whose entries is enabled and
    // visible, so that no menu looks usable and leads nowhere. Only disables.
    void disableEmptyMenus();

  signals:
    // An item (not a menu) was chosen by mouse or key; `name` is its object name.
    void itemChosen(const QString& name);

  private:
    // The menus of the bar in order (no parent), or the items of one menu in order.
    std::vector<QAction*> childrenOf(const QAction* parent) const;
    void addEntry(const MenuEntry& entry, std::vector<QMenu*>& openMenus, QMenuBar* bar,
                  bool isMenu);

    std::vector<QAction*> ordered_;
    QHash<QString, QAction*> byName_;
    QHash<QString, QAction*> byCaption_;
    QHash<const QAction*, QAction*> parent_;
    QHash<const QAction*, QString> captions_;
    QHash<const QAction*, QMenu*> menus_;
    QHash<const QAction*, QKeySequence> keys_;
};
