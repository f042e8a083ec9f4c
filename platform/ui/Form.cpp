#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "platform/ui/DBGrid.h"
#include "platform/ui/FitToRoom.h"
#include "platform/ui/FrameWatch.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/ScreenColor.h"

// Gives the hidden menu's keys to the window before the focused box sees
// them, as a menu shortcut goes before the box's own key handling; a key
// whose item would do nothing now, or that the focused box keeps for
// itself, stays with the box.
class HiddenMenuDispatcher : public QObject {
  public:
    static void install() {
        static HiddenMenuDispatcher* dispatcher = nullptr;
        if (!dispatcher) {
            dispatcher = new HiddenMenuDispatcher(qApp);
            qApp->installEventFilter(dispatcher);
        }
    }

  protected:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        Form* form = widget ? qobject_cast<Form*>(widget->window()) : nullptr;
        if (!form)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence sequence(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        const Form::Shortcut* shortcut = form->shortcutFor(sequence);
        if (!shortcut || !shortcut->actsNow() || keptByFocusedBox(sequence))
            return false;
        key->accept();
        if (event->type() == QEvent::KeyPress) {
            const auto action = shortcut->action;
            runHandler(action);
        }
        return true;
    }

    // The event reaches the focused box first, then its parents: the box asked is the focus.
    static bool keptByFocusedBox(const QKeySequence& key) {
        const InputBehaviour* box = InputBehaviour::of(QApplication::focusWidget());
        return box && box->keeps(key);
    }
};

namespace {

// A window manager frames the windows: not on the platforms that show them
// with none (the offscreen one fakes a frame of its own).
bool framedByAWindowManager() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// A frame the window manager has drawn: none is drawn yet (or the desktop
// draws none) where it has no side, and a side less than nothing was read
// while the window manager was still sizing the frame around the window.
// Maximised or full screen: the window manager places the window.
bool placedByTheWindowManager(Qt::WindowStates states) {
    return states & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

bool wholeFrame(const QMargins& frame) {
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
           frame.bottom() >= 0;
}

}  // namespace

Form::Form(QWidget* owner) : QDialog(owner) {
    HiddenMenuDispatcher::install();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Form::~Form() = default;

void Form::aplicar_cor() {
    if (const std::optional<QColor> color = readScreenColor())
        paintScreenColor(*color);
}

void Form::paintScreenColor(const QColor& color) {
    Form* target = formVariable();
    if (!target)
        return;
    QPalette palette = target->palette();
    palette.setColor(QPalette::Window, color);
    target->setPalette(palette);
    target->setAutoFillBackground(true);
    for (DBGrid* grid : target->colouredGrids()) {
        grid->setFixedColor(color);
        grid->setTitleColors(color);
    }
}

std::vector<DBGrid*> Form::colouredGrids() const {
    const QList<DBGrid*> grids = findChildren<DBGrid*>();
    return std::vector<DBGrid*>(grids.begin(), grids.end());
}

void Form::addHiddenShortcut(const QString& itemName, const QKeySequence& key,
                             QAbstractButton* button, QAbstractButton* gate) {
    QPointer<QAbstractButton> target = button;
    QPointer<QAbstractButton> enabler = gate ? gate : button;
    const auto live = [target, enabler] { return target && enabler && enabler->isEnabled(); };
    addHiddenShortcut(
        itemName, key,
        [target, live] {
            if (live())
                target->click();
        },
        live);
}

void Form::addHiddenShortcut(const QString& itemName, const QKeySequence& key,
                             std::function<void()> action, std::function<bool()> live) {
    shortcuts_.push_back(Shortcut{itemName, key, std::move(action), std::move(live)});
}

void Form::addStandardShortcuts(QAbstractButton* gate) {
    const struct {
        const char* item;
        const char* button;
        QKeySequence key;
    } items[] = {
        {"Novo1", "btnNovo", QKeySequence(Qt::Key_F1)},
        {"Alterar1", "btnAlterar", QKeySequence(Qt::Key_F2)},
        {"Salvar1", "btnSalvar", QKeySequence(Qt::Key_F5)},
        {"Cancelar1", "btnCancelar", QKeySequence(Qt::Key_Escape)},
        {"Excluir1", "btnExcluir", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {"Consultar1", "btnConsultar", QKeySequence(Qt::Key_F8)},
        {"Sair1", "btnSair", QKeySequence(Qt::Key_F4)},
    };
    for (const auto& item : items)
        if (auto* button = findChild<QAbstractButton*>(QString::fromLatin1(item.button)))
            addHiddenShortcut(QString::fromLatin1(item.item), item.key, button, gate);
}

const Form::Shortcut* Form::shortcutFor(const QKeySequence& key) const {
    for (const Shortcut& shortcut : shortcuts_)
        if (shortcut.key == key)
            return &shortcut;
    return nullptr;
}

bool Form::triggerShortcut(const QKeySequence& key) {
    const Shortcut* shortcut = shortcutFor(key);
    if (!shortcut)
        return false;
    const auto action = shortcut->action;
    runHandler(action);
    return true;
}

QStringList Form::hiddenMenuItems() const {
    QStringList names;
    for (const Shortcut& shortcut : shortcuts_) names << shortcut.itemName;
    return names;
}

QLineEdit* Form::focusSink() {
    if (!sink_) {
        sink_ = new QLineEdit(this);
        sink_->setObjectName(QStringLiteral("Edit1"));
        sink_->setFocusPolicy(Qt::ClickFocus);
        sink_->setFrame(false);
        sink_->setGeometry(0, 0, 1, 1);
        sink_->show();
    }
    return sink_;
}

std::vector<InputBehaviour*> Form::inputBoxes() const {
    std::vector<InputBehaviour*> boxes;
    for (InputBehaviour* behaviour : findChildren<InputBehaviour*>())
        if (behaviour->box()->window() == this)  // not the boxes of a window it owns
            boxes.push_back(behaviour);
    return boxes;
}

void Form::moveFocusToSink() {
    QLineEdit* sink = focusSink();
    QWidget* focused = focusWidget();
    for (QWidget* w = focused; w && w != this; w = w->parentWidget()) {
        if (InputBehaviour* behaviour = InputBehaviour::of(w)) {
            behaviour->leave();
            break;
        }
    }
    // Text that reached a box without the focus (a drop) is written too, under
    // the same rules; boxes holding nothing new write nothing.
    for (InputBehaviour* behaviour : inputBoxes())
        if (behaviour->commit)
            behaviour->commit();
    sink->setFocus(Qt::OtherFocusReason);
}

void Form::discardTyping() {
    QLineEdit* sink = focusSink();
    for (InputBehaviour* behaviour : inputBoxes()) behaviour->abandon();
    sink->setFocus(Qt::OtherFocusReason);
}

bool Form::event(QEvent* event) {
    try {
        return QDialog::event(event);
    } catch (...) {
        reportCurrentException(this);
        return true;
    }
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    runHandler([this] { FormShow(); });
    // Boxes the show handler put in show at the next turn of the event loop and
    // may grow the window: it is placed again then, at its final size.
    QMetaObject::invokeMethod(this, &Form::placeAgainIfGrown, Qt::QueuedConnection);
}

void Form::placeAgainIfGrown() {
    if (!isVisible() || !isWindow() || keepsItsOwnPlace())
        return;
    if (layout())
        layout()->activate();
    if (size() != placedSize_)
        placeOnScreen();
}

void Form::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            return;  // only buttons and the hidden menu act on these
        default:
            QDialog::keyPressEvent(event);
    }
}

QRect Form::placementOn(const QRect& available) {
    return placementOn(available, keepsItsOwnPlace() ? maximisedWindowFrame() : windowFrame());
}

QRect Form::placementOn(const QRect& available, const QMargins& frame) {
    if (keepsItsOwnPlace()) {
        ensurePolished();
        const QRect room = available.marginsRemoved(frame);
        fitToRoom(*this, maximisedLayoutRoom(available, room.size()));
        return room;
    }
    return ownPlacementOn(available, frame);
}

// Restored, a window keeps the layout it had maximised, and with it the
// least size the layout needs: where that is more than the room a normal
// window's frame leaves, it could not be restored inside the screen. A
// window the person can restore is laid out for the smaller of the two
// rooms, which differ by a few borders: its panels scroll and its rows wrap
// only where they would restored.
QSize Form::maximisedLayoutRoom(const QRect& available, const QSize& room) const {
    if (onlyMaximised(*this))
        return room;
    return room.boundedTo(available.marginsRemoved(windowFrame()).size());
}

QRect Form::ownPlacementOn(const QRect& available, const QMargins& frame) {
    ensurePolished();
    const QRect room = available.marginsRemoved(frame);
    const QSize own = ownSize();
    const RoomFit fit = fitToRoom(*this, room.size());
    if (layout())
        layout()->activate();
    return placementOnScreen(wantedSize(own, fit, room.size()), minimumSizeHint(), available,
                             frame);
}

// Rows that go on in more lines take their height from none of the window's
// lists: it grows by them, up to the height it wants with them (as on a
// screen where nothing wraps), and takes the room's width, which the rows
// were wrapped to keep within. A window whose panels scroll wants more than
// the room's height: it takes all of it.
QSize Form::wantedSize(const QSize& own, const RoomFit& fit, const QSize& room) const {
    QSize wanted = own;
    if (fit.linesHeight > 0)
        wanted = QSize(room.width(), qMax(own.height() + fit.linesHeight, sizeHint().height()));
    if (fit.scrolls)
        wanted.setHeight(room.height());
    return wanted;
}

// Taken before the window is first laid out for a screen, its rows each on
// one line.
QSize Form::ownSize() {
    if (!ownSize_) {
        if (layout())
            layout()->activate();
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();  // Qt's first size: as it wants, at most two thirds of the screen
        ownSize_ = size();
    }
    return *ownSize_;
}

const QScreen* Form::screenShownOn() const {
    return screen() ? screen() : QGuiApplication::primaryScreen();
}

void Form::placeMaximised() {
    const QScreen* where = screenShownOn();
    if (!where)
        return;
    if (!shownBefore_ && !onlyMaximised(*this)) {
        setGeometry(ownPlacementOn(where->availableGeometry(), windowFrame()));
        keepTheStateItOpensIn();
    }
    placementOn(where->availableGeometry());
    fillAreaIfOnlyMaximised(*this);
}

void Form::placeOnScreen() {
    const QScreen* where = screenShownOn();
    if (!where)
        return;
    // The window's own area: the desktop draws its frame around it.
    setGeometry(placementOn(where->availableGeometry()));
    placedSize_ = size();
}

void Form::setVisible(bool visible) {
    const bool showing = visible && !isVisible() && isWindow();
    if (showing) {
        keepTheStateItOpensIn();
        shownMaximised_ = placedByTheWindowManager(windowState());
        if (shownMaximised_)
            placeMaximised();
        else
            placeOnScreen();
        remakeEarlyPlatformWindow();
    }
    QDialog::setVisible(visible);
    if (showing) {
        shownBefore_ = true;
        watchForItsFrame();
    }
}

// Once its platform window exists (setWindowState makes it), Qt keeps a
// window's state twice: a size or place given to the window after its state
// (the size it is restored to) takes it out of the state for the widget alone,
// and the platform window still opens in it. The widget is given the state
// the window opens in, so that it is placed as what it will be.
void Form::keepTheStateItOpensIn() {
    const QWindow* platformWindow = windowHandle();
    const Qt::WindowStates state = windowState() & ~Qt::WindowActive;
    if (platformWindow && platformWindow->windowStates() != state)
        setWindowState(platformWindow->windowStates());
}

// A platform window made before the window first shows (setWindowState
// makes it) has the size the window had then: often the toolkit's first
// 100x30, before the window's layout was ever sized. A window manager may map
// it at that size, whatever size it was given since (KWin does, in some
// starts), and the toolkit then grows the shown window to its minimum size,
// which the window manager takes for a size the program asked: a maximised
// window comes out of its state. So the platform window is made again, at the
// place and size the window shows at, in the state it shows in.
void Form::remakeEarlyPlatformWindow() {
    if (shownBefore_ || !windowHandle())
        return;
    const Qt::WindowStates state = windowHandle()->windowStates();
    destroy();
    create();
    windowHandle()->setWindowStates(state);
}

void Form::watchForItsFrame() {
    QWindow* shown = windowHandle();
    if (!shown || !framedByAWindowManager())
        return;
    framePending_ = true;
    FrameWatch::watch(*shown, [this] {
        if (framePending_)
            framePending_ = !placeForItsFrame();
    });
}

// Once the window manager has drawn the window's frame; until then (and on a
// desktop that draws none) the window stays where it was put. A maximised
// window is laid out again for the room its own frame leaves (often a title
// bar alone); the window manager has placed it, and moves it no more.
bool Form::placeForItsFrame() {
    const QMargins frame = windowHandle()->frameMargins();
    const QScreen* where = screenShownOn();
    if (!wholeFrame(frame) || !where)
        return false;
    noteFrameGiven(frame, shownMaximised_);
    if (shownMaximised_)
        placementOn(where->availableGeometry(), frame);
    else
        placeOnScreen();
    return true;
}

// While the window shows, the state it was shown in counts, whatever the
// window manager says of it for a moment while it frames the window.
bool Form::keepsItsOwnPlace() const {
    return isVisible() ? shownMaximised_ : placedByTheWindowManager(windowState());
}

void Form::done(int result) {
    if (closing_)
        return;
    closing_ = true;
    bool refused = false;
    const bool closed = runHandler([this, &refused] {
        refused = !FormCloseQuery();
        if (refused)
            return;
        auto* cancel = findChild<QAbstractButton*>(QStringLiteral("btnCancelar"));
        if (cancel && cancel->isEnabled())
            cancel->click();
        FormClose();
    });
    closing_ = false;
    if (closed && !refused)
        QDialog::done(result);
}
