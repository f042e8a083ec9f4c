#pragma once
// The points where a window meets the person in front of it: message boxes,
// the modal show of another window, the file, picture, colour and font dialogs
// and the end of the program. Windows call the free functions below; the desktop
// implementation runs the real dialogs, and tests install a scripted one.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

class UiSeam {
  public:
    virtual ~UiSeam() = default;

    // Plain information box titled with the application title.
    virtual void information(const QString& text) = 0;
    // Yes/No box titled "Atenção" with a question icon; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // The default error box.
    virtual void error(const QString& text) = 0;
    // The error box with a detail for whoever helps the person (the database
    // engine's own text), shown only on request; by default the text alone.
    virtual void errorWithDetail(const QString& text, const QString& detail) {
        (void)detail;
        error(text);
    }
    // Shows a window modally and returns its result when it closes.
    virtual int showModal(QDialog& window) = 0;
    // Dialogs; nothing when the person cancels.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title,
                                            const QString& filter) = 0;
    // The open dialog where several files may be chosen at once: the files in
    // the order the dialog gives them, none when the person cancels. By
    // default the one-file dialog.
    virtual QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) {
        const std::optional<QString> file = openFile(parent, title, filter);
        return file ? QStringList{*file} : QStringList();
    }
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& title,
                                            const QString& fileName, const QString& filter) = 0;
    // The save dialog without its question about replacing an existing file,
    // for a file chosen to be read; by default the save dialog itself.
    virtual std::optional<QString> saveFileWithoutOverwriteQuestion(QWidget* parent,
                                                                    const QString& title,
                                                                    const QString& fileName,
                                                                    const QString& filter) {
        return saveFile(parent, title, fileName, filter);
    }
    virtual std::optional<QString> choosePicture(QWidget* parent) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    // Ends the program (after the current handler returns).
    virtual void endProgram() = 0;
};

// The seam in use; the desktop one unless a test installed another.
UiSeam& uiSeam();
// Installs a seam and returns the previous one (nullptr restores the desktop one).
UiSeam* installUiSeam(UiSeam* seam);

void showInformation(const QString& text);
bool confirm(const QString& text);
void showError(const QString& text);
void showError(const QString& text, const QString& detail);
int showModal(QDialog& window);
std::optional<QString> chooseOpenFile(QWidget* parent, const QString& title, const QString& filter);
// Several files chosen in one open dialog; empty when cancelled.
QStringList chooseOpenFiles(QWidget* parent, const QString& title, const QString& filter);
enum class OverwriteQuestion { Ask, DontAsk };
std::optional<QString> chooseSaveFile(QWidget* parent, const QString& title,
                                      const QString& fileName, const QString& filter,
                                      OverwriteQuestion question = OverwriteQuestion::Ask);
std::optional<QString> choosePicture(QWidget* parent);
std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial = Qt::white);
// The font dialog, opened on `initial`; nothing when the person cancels.
std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial);
void endProgram();
