#pragma once
// Long work that has to stay on the window thread, because it reads and writes
// that thread's datasets or asks the person something on its way (a report's
// preparation, a spreadsheet's writing, an import of invoices), says what it is
// doing and how far it is, and no window freezes meanwhile.
//
// Work that touches nothing of the window thread runs off it instead
// (runOffTheWindowThread, WindowWork.h).
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <memory>

class QLabel;
class QProgressBar;

// When a long work's progress shows, and how often the window thread turns
// while it steps.
struct ProgressTiming {
    std::chrono::milliseconds delayBeforeShowing;
    std::chrono::milliseconds turnInterval;
};
// Sets the timing of every progress made afterwards and returns the one
// replaced (tests set both to zero, so that every step shows and turns).
ProgressTiming setProgressTiming(ProgressTiming timing);

// A count as progress texts write it, "10.000".
QString progressCount(qint64 count);
// The window the person is working in: the active modal window, or else the active one.
QWidget* windowInFront();

// While it lives, the person's input to `window` (mouse, keys, shortcuts) is
// dropped and its close refused, and `turn()` lets the window thread paint and
// run its timers. Other windows (a message box the work shows) work as ever.
class WindowThreadWork : public QObject {
  public:
    explicit WindowThreadWork(QWidget* window);
    ~WindowThreadWork() override;
    WindowThreadWork(const WindowThreadWork&) = delete;
    WindowThreadWork& operator=(const WindowThreadWork&) = delete;

    // Runs the events waiting, unless they ran a moment ago (a turn per step
    // of a quick loop would cost more than the work).
    void turn();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
    QElapsedTimer sinceTurn_;
};

// The small window of a long work: its title, what is being done, how far it
// is, and a bar (a moving one while the whole is not known). It has no
// button: it closes with its work.
class ProgressWindow : public QWidget {
    Q_OBJECT
  public:
    ProgressWindow(const QString& title, const QString& what, QWidget* over);

    void showProgress(const QString& howFar, qint64 done, qint64 total);

    QLabel* lblTarefa;     // what is being done
    QLabel* lblAndamento;  // how far it is
    QProgressBar* pbAndamento;
};

// The progress of one long work. Nothing shows while the work is short; once it
// has lasted the delay, a ProgressWindow shows over `window` (the active window
// when none is given) and holds it (WindowThreadWork) until the work ends.
//
//     WorkProgress progress(QStringLiteral("Gerando a planilha"), titulo);
//     for (...) progress.step(QStringLiteral("%1 de %2 linhas gravadas")..., done, total);
class WorkProgress {
  public:
    WorkProgress(const QString& title, const QString& what, QWidget* window = nullptr);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // How far the work is; `total` 0 when the whole is not known.
    void step(const QString& howFar, qint64 done = 0, qint64 total = 0);
    // Whether the progress window is showing.
    bool shown() const { return progressWindow_ != nullptr; }

  private:
    QString title_;
    QString what_;
    QPointer<QWidget> window_;
    QElapsedTimer elapsed_;
    std::chrono::milliseconds delay_;
    std::unique_ptr<ProgressWindow> progressWindow_;
    std::unique_ptr<WindowThreadWork> held_;
};
