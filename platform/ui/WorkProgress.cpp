#include "platform/ui/WorkProgress.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/sys/FormatSettings.h"

namespace {

// A work shorter than the delay shows nothing: work that can last over a second
// shows its progress before half of it has passed. The window thread turns at
// most once per interval while the work steps (more would cost more than the
// work in a quick loop; less would not look alive).
constexpr ProgressTiming kDefaultTiming{std::chrono::milliseconds(400),
                                        std::chrono::milliseconds(30)};
constexpr int kProgressWindowWidth = 420;
// QProgressBar counts in int: a larger whole is shown in proportion.
constexpr qint64 kBarSteps = 1000;

ProgressTiming& timing() {
    static ProgressTiming current = kDefaultTiming;
    return current;
}

bool isPersonsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

QWidget* windowInFront() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

ProgressTiming setProgressTiming(ProgressTiming replacement) {
    return std::exchange(timing(), replacement);
}

QString progressCount(qint64 count) {
    return FormatFloat(QStringLiteral("#,##0"), static_cast<double>(count));
}

// ---- WindowThreadWork

WindowThreadWork::WindowThreadWork(QWidget* window) : window_(window) {
    if (window_)
        window_->setCursor(Qt::BusyCursor);
    qApp->installEventFilter(this);
}

WindowThreadWork::~WindowThreadWork() {
    qApp->removeEventFilter(this);
    if (window_)
        window_->unsetCursor();
}

void WindowThreadWork::turn() {
    if (sinceTurn_.isValid() && sinceTurn_.elapsed() < timing().turnInterval.count())
        return;
    QCoreApplication::processEvents();
    sinceTurn_.start();
}

bool WindowThreadWork::eventFilter(QObject* watched, QEvent* event) {
    if (window_ == nullptr || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget == window_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (widget->window() == window_ && isPersonsInput(event->type())) {
        // An accepted override keeps the window's shortcuts from firing too.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- ProgressWindow

ProgressWindow::ProgressWindow(const QString& title, const QString& what, QWidget* over)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(title);
    // It never takes the focus from the window it works for, so that a
    // message box of the work opens over that window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    lblTarefa = new QLabel(what, this);
    lblTarefa->setObjectName(QStringLiteral("lblTarefa"));
    lblTarefa->setWordWrap(true);
    QFont bold = lblTarefa->font();
    bold.setBold(true);
    lblTarefa->setFont(bold);
    lblAndamento = new QLabel(this);
    lblAndamento->setObjectName(QStringLiteral("lblAndamento"));
    pbAndamento = new QProgressBar(this);
    pbAndamento->setObjectName(QStringLiteral("pbAndamento"));
    pbAndamento->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTarefa);
    layout->addWidget(lblAndamento);
    layout->addWidget(pbAndamento);
    setFixedWidth(kProgressWindowWidth);
    adjustSize();
    const QRect area = over       ? over->frameGeometry()
                       : screen() ? screen()->availableGeometry()
                                  : QRect();
    if (area.isValid())
        move(area.center() - rect().center());
    if (over && over->windowHandle()) {
        winId();
        windowHandle()->setTransientParent(over->windowHandle());
    }
}

void ProgressWindow::showProgress(const QString& howFar, qint64 done, qint64 total) {
    lblAndamento->setText(howFar);
    if (total <= 0) {
        pbAndamento->setRange(0, 0);  // moving, the whole not known
    } else {
        const qint64 scale = std::max<qint64>(1, total / kBarSteps);
        pbAndamento->setRange(0, static_cast<int>(total / scale));
        pbAndamento->setValue(static_cast<int>(std::min(done, total) / scale));
    }
    if (!isVisible())
        show();
}

// ---- WorkProgress

WorkProgress::WorkProgress(const QString& title, const QString& what, QWidget* window)
    : title_(title), what_(what), window_(window), delay_(timing().delayBeforeShowing) {
    elapsed_.start();
}

WorkProgress::~WorkProgress() {
    progressWindow_.reset();
    held_.reset();
}

void WorkProgress::step(const QString& howFar, qint64 done, qint64 total) {
    // Windows live on the window thread only: work run elsewhere shows nothing.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    if (!progressWindow_) {
        if (elapsed_.elapsed() < delay_.count())
            return;
        QWidget* over = window_ ? window_.data() : windowInFront();
        held_ = std::make_unique<WindowThreadWork>(over);
        progressWindow_ = std::make_unique<ProgressWindow>(title_, what_, over);
    }
    progressWindow_->showProgress(howFar, done, total);
    held_->turn();
}
