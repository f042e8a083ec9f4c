// What the administration windows change in the main window while it is open:
// the background picture, the captions of the language, the automatic backup.
// The main window stands on the floor above this one, so it lends itself
// through this interface for as long as it lives; with no main window (a
// window opened alone) there is nothing to change.
#pragma once

#include <QString>

class MainWindowLink {
  public:
    // The main window open now, or null.
    static MainWindowLink* current();

    // Shows a picture file behind the main window; raises std::runtime_error
    // naming the file when it is no picture (the picture shown stays).
    virtual void showBackgroundPicture(const QString& fileName) = 0;
    // A new caption for the toolbar button of that name; none: nothing changes.
    virtual void setButtonCaption(const QString& button, const QString& caption) = 0;
    // A new caption for the `menu`-th menu of the bar (from 1) or, when `item`
    // is not 0, for its item-th item; the key shown after an item stays. A
    // place the bar does not have changes nothing.
    virtual void setMenuCaption(int menu, int item, const QString& caption) = 0;
    // Stops the automatic backup's timer and waits for a copy in progress;
    // true when the timer was running.
    virtual bool holdAutomaticBackup() = 0;
    // Starts the automatic backup's timer again.
    virtual void releaseAutomaticBackup() = 0;

  protected:
    MainWindowLink();
    ~MainWindowLink();
    MainWindowLink(const MainWindowLink&) = delete;
    MainWindowLink& operator=(const MainWindowLink&) = delete;
};
