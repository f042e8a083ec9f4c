/*
 * Runs Qt's message boxes and dialogs for the desktop, and provides the free functions windows
 * call, each of which forwards to the seam in use. The pointer `current` is the one piece of
 * shared state. While it is null, a desktop seam created on first use answers every call.
 * installUiSeam swaps the pointer and hands back the previous one, so a caller can put it back
 * afterwards. Message boxes are parented on the active window and, except the confirmation, titled
 * with the application's display name.
 */
#include "platform/ui/Seams.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/FileDialogs.h"

namespace {

// activeWindow is null when no window of the program is active; the box then opens without a
// parent.
QWidget* activeParent() {
    return QApplication::activeWindow();
}

// An empty list, meaning no file was chosen, gives nothing; otherwise only the first file counts.
std::optional<QString> firstOf(const QStringList& files) {
    return files.isEmpty() ? std::nullopt : std::optional<QString>(files.first());
}

// Falls back to the application name when no display name was set, so boxes are not left untitled
// by an empty display name.
QString applicationTitle() {
    const QString title = QApplication::applicationDisplayName();
    return title.isEmpty() ? QApplication::applicationName() : title;
}

class DesktopSeam final : public UiSeam {
  public:
    void information(const QString& text) override {
        QMessageBox::information(activeParent(), applicationTitle(), text);
    }

    // Uses its own Sim and Não buttons instead of the standard ones. Enter picks Sim, the default.
    // Esc, or closing the box, picks Não, the escape button. The answer is true only when Sim was
    // the button clicked.
    bool confirm(const QString& text) override {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Atenção"), text,
                        QMessageBox::NoButton, activeParent());
        QPushButton* yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

    void error(const QString& text) override {
        QMessageBox::critical(activeParent(), applicationTitle(), text);
    }

    // Qt keeps the detail folded behind the box's show-details button until the person asks for
    // it.
    void errorWithDetail(const QString& text, const QString& detail) override {
        QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok,
                        activeParent());
        box.setDetailedText(detail);
        box.exec();
    }

    // exec runs the window's own event loop and blocks until it closes, so the caller resumes only
    // after the window is done.
    int showModal(QDialog& window) override { return window.exec(); }

    std::optional<QString> openFile(QWidget* parent, const QString& title,
                                    const QString& filter) override {
        return firstOf(runFileDialog(parent, title, QString(), filter, FileDialogMode::Open));
    }

    QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) override {
        return runFileDialog(parent, title, QString(), filter, FileDialogMode::OpenSeveral);
    }

    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& fileName,
                                    const QString& filter) override {
        return firstOf(runFileDialog(parent, title, fileName, filter, FileDialogMode::Save));
    }

    std::optional<QString> saveFileWithoutOverwriteQuestion(QWidget* parent, const QString& title,
                                                            const QString& fileName,
                                                            const QString& filter) override {
        return firstOf(
            runFileDialog(parent, title, fileName, filter, FileDialogMode::SaveNoReplaceQuestion));
    }

    std::optional<QString> choosePicture(QWidget* parent) override {
        return openFile(
            parent, QStringLiteral("Abrir Imagem"),
            QStringLiteral("Imagens (*.bmp *.jpg *.jpeg *.png *.gif *.ico);;Todos (*)"));
    }

    // QColorDialog gives an invalid colour when cancelled, which is turned into nothing here.
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override {
        const QColor color = QColorDialog::getColor(initial, parent);
        return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    }

    // getFont hands back a font even when cancelled, so only the confirmed flag tells a choice
    // from a cancel.
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override {
        bool confirmed = false;
        const QFont font =
            QFontDialog::getFont(&confirmed, initial, parent, QStringLiteral("Fonte"));
        return confirmed ? std::optional<QFont>(font) : std::nullopt;
    }

    // The zero-delay timer defers the exit until control returns to the event loop. The handler
    // that asked to end the program therefore finishes first, and the program then exits with
    // status 0.
    void endProgram() override {
        QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    }
};

DesktopSeam& desktopSeam() {
    static DesktopSeam seam;
    return seam;
}

// Not owned: installUiSeam only stores the pointer, so the installed seam must outlive its
// installation.
UiSeam* current = nullptr;

}  // namespace

UiSeam& uiSeam() {
    return current ? *current : desktopSeam();
}

UiSeam* installUiSeam(UiSeam* seam) {
    UiSeam* previous = current;
    current = seam;
    return previous;
}

void showInformation(const QString& text) {
    uiSeam().information(text);
}
bool confirm(const QString& text) {
    return uiSeam().confirm(text);
}
void showError(const QString& text) {
    uiSeam().error(text);
}
// An empty detail falls back to the plain error box rather than opening a box with an empty
// details section.
void showError(const QString& text, const QString& detail) {
    if (detail.isEmpty())
        uiSeam().error(text);
    else
        uiSeam().errorWithDetail(text, detail);
}
int showModal(QDialog& window) {
    return uiSeam().showModal(window);
}

std::optional<QString> chooseOpenFile(QWidget* parent, const QString& title,
                                      const QString& filter) {
    return uiSeam().openFile(parent, title, filter);
}

QStringList chooseOpenFiles(QWidget* parent, const QString& title, const QString& filter) {
    return uiSeam().openFiles(parent, title, filter);
}

std::optional<QString> chooseSaveFile(QWidget* parent, const QString& title,
                                      const QString& fileName, const QString& filter,
                                      OverwriteQuestion question) {
    // Only DontAsk skips the question about replacing a file; Ask uses the ordinary save dialog.
    if (question == OverwriteQuestion::DontAsk)
        return uiSeam().saveFileWithoutOverwriteQuestion(parent, title, fileName, filter);
    return uiSeam().saveFile(parent, title, fileName, filter);
}

std::optional<QString> choosePicture(QWidget* parent) {
    return uiSeam().choosePicture(parent);
}

std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) {
    return uiSeam().chooseColor(parent, initial);
}

std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) {
    return uiSeam().chooseFont(parent, initial);
}

void endProgram() {
    uiSeam().endProgram();
}
