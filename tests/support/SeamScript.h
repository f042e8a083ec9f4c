#pragma once
// A script of what a test expects the windows to ask: message boxes, modal
// windows, dialogs and the end of the program, each with its answer, in order.
// While it lives it replaces the desktop seam. Anything the windows ask that
// the script does not expect fails the test and gets a harmless answer (No,
// cancel, the window not shown), so a test never blocks.
//
//     SeamScript script;
//     script.expectConfirm("Você realmente deseja excluir o registro?", true)
//           .expectInformation("Registro Excluído com Sucesso!");
//     window.btnExcluir->click();
//     script.verify();  // also checked when the script goes
#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "platform/ui/Seams.h"

class SeamScript : public UiSeam {
  public:
    SeamScript();
    ~SeamScript() override;
    SeamScript(const SeamScript&) = delete;
    SeamScript& operator=(const SeamScript&) = delete;

    SeamScript& expectInformation(const QString& text);
    // The same, and `whenShown` runs while the message is on the screen (the
    // network falls as the person reads it).
    SeamScript& expectInformation(const QString& text, std::function<void()> whenShown);
    SeamScript& expectConfirm(const QString& text, bool answerYes);
    SeamScript& expectError(const QString& text);
    SeamScript& expectErrorContaining(const QString& part);
    // An information whose text begins with `start` (the rest says why, in words
    // that come from the engine).
    SeamScript& expectInformationStarting(const QString& start);
    // A modal window of the class (its class name, "TFCliente") is shown: the
    // window is shown, `act` runs on it, then it is closed unless `act` closed it.
    SeamScript& expectModal(const QString& className, std::function<void(QDialog&)> act = {});
    // Dialogs: the answer, or nothing for a cancelled dialog.
    SeamScript& expectOpenFile(std::optional<QString> answer);
    // The open dialog of several files: the files chosen, none for a cancel.
    SeamScript& expectOpenFiles(const QStringList& answer);
    SeamScript& expectSaveFile(std::optional<QString> answer);
    SeamScript& expectPicture(std::optional<QString> answer);
    SeamScript& expectColor(std::optional<QColor> answer);
    SeamScript& expectFont(std::optional<QFont> answer);
    SeamScript& expectEndProgram();

    // Fails the test for every expectation not met yet, and forgets them.
    void verify();
    // Everything asked, in order ("information: ...", "confirm: ...", "error: ...",
    // "modal: TFX", "picture", "color", "font", "open file", "save file", "end").
    QStringList log() const { return log_; }
    bool programEnded() const { return ended_; }

    // UiSeam
    void information(const QString& text) override;
    bool confirm(const QString& text) override;
    void error(const QString& text) override;
    int showModal(QDialog& window) override;
    std::optional<QString> openFile(QWidget* parent, const QString& title,
                                    const QString& filter) override;
    QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& fileName,
                                    const QString& filter) override;
    std::optional<QString> choosePicture(QWidget* parent) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    void endProgram() override;

  private:
    enum class Kind {
        Information,
        Confirm,
        Error,
        ErrorContaining,
        InformationStarting,
        Modal,
        OpenFile,
        OpenFiles,
        SaveFile,
        Picture,
        Color,
        Font,
        End
    };
    struct Expectation {
        Expectation(Kind k, QString t) : kind(k), text(std::move(t)) {}
        Kind kind;
        QString text;
        bool yes = false;
        std::function<void(QDialog&)> act;
        std::function<void()> whenShown;
        QString file;
        QStringList files;
        bool answered = false;  // a dialog's answer was given (not cancelled)
        QColor color;
        QFont font;
    };

    // The next expectation when it is of this kind and matches; otherwise a failure.
    std::optional<Expectation> take(Kind kind, const QString& asked);
    static QString describe(const Expectation& expectation);

    UiSeam* previous_;
    std::deque<Expectation> queue_;
    QStringList log_;
    bool ended_ = false;
};
