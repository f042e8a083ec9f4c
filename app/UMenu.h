// The main window: the menu bar and side toolbar that open every other
// window, the background picture, the date and time, the signed-in user's
// rights and the automatic backup (the overdue marking runs in the loader
// thread, core/TitulosAtrasados.h). Closing it ends the program.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "admin/MainWindowLink.h"
#include "core/Rights.h"
#include "platform/ui/Form.h"

class AutomaticBackup;
class MainMenuBar;
class Panel;
class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QTimer;

// Image1: the background picture, stretched over the free area; a built-in
// picture until one is loaded.
class BackgroundPicture : public QWidget {
    Q_OBJECT
  public:
    explicit BackgroundPicture(QWidget* parent = nullptr);
    // Loads and shows a picture file; raises std::runtime_error naming the
    // file when it is no picture (the picture shown stays).
    void LoadFromFile(const QString& fileName);
    void setPicture(const QImage& picture);
    QImage picture() const { return picture_; }
    bool showsBuiltIn() const { return picture_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

// What a menu item, toolbar button or unbound handler does, and the windows
// it needs. The handler is wired (its item enabled) when every window it
// names is registered (forms/MenuWindows.h); an empty list is always wired.
class TFMenu;
struct MenuHandler {
    QString source;  // item ("Produtos1"), button ("btnProdutos") or unbound handler name
    QStringList windows;
    std::function<void(TFMenu&)> run;
    bool bound = true;  // false: reached by no item or button
};
const std::vector<MenuHandler>& menuHandlers();

class TFMenu : public Form, public MainWindowLink, private rights::RightsTarget {
    Q_OBJECT
  public:
    explicit TFMenu(QWidget* owner = nullptr);
    ~TFMenu() override;

    QMenuBar* MainMenu1;
    Panel* Panel1;  // side toolbar
    BackgroundPicture* Image1;
    QLabel* txtData;
    QLabel* txtHorario;
    QTimer* Timer1;       // clock, every 1000 ms
    QTimer* TimerBackup;  // automatic backup

    MainMenuBar& menu() const { return *menu_; }
    // A menu, item or submenu by object name or caption.
    QAction* item(const QString& nameOrCaption) const;
    QPushButton* button(const QString& name) const;
    // Whether the handler of an item, button or unbound handler has its windows.
    static bool wired(const QString& source);
    // Runs a handler by the name of its item, button or unbound handler, as
    // its click would (errors go to the default error box).
    void dispatch(const QString& source);

    void informa_versao(QString& versao);
    void Timer1Timer();
    void TimerBackupTimer();
    AutomaticBackup& automaticBackup() const { return *backup_; }

    // MainWindowLink
    void showBackgroundPicture(const QString& fileName) override;
    void setButtonCaption(const QString& button, const QString& caption) override;
    void setMenuCaption(int menu, int item, const QString& caption) override;
    bool holdAutomaticBackup() override;
    void releaseAutomaticBackup() override;

    // Opening a registered window: create it with this window as owner, let
    // `prepare` set what it must know, show it modally, then run `after`.
    void openWindow(const QString& className, const std::function<void(Form&)>& prepare = {},
                    const std::function<void(Form&)>& after = {});

    // The sale and purchase header pre-creations.
    void preCreateSale();
    void preCreatePurchaseFromToolbar();
    void preCreatePurchaseFromMenu();
    // Starts one of the tools of the installation settings, or says none is installed.
    void startTool(const QStringList& candidates, const QString& missingMessage);

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void FormClose() override;

  private:
    void buildWindow();
    void buildToolbar();
    void wireHandlers();
    void showDateAndTime();
    void showTitle();
    void loadBackground();
    void startBackupTimer();
    void applyRights();
    void backupFinished(const QString& error);

    // rights::RightsTarget
    void disableMenu(const QString& caption) override;
    void enableMenu(const QString& caption) override;
    void disableButton(const QString& name) override;
    void disableEverything() override;

    MainMenuBar* menu_;
    std::vector<QPushButton*> buttons_;
    AutomaticBackup* backup_;
    QString lastBackupError_;
};

inline QPointer<TFMenu> FMenu;
