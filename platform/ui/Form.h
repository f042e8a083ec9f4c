#pragma once
// The base of every window of the system.
//
// Opening: the opener creates the window with itself as owner and stores it in
// the window's form variable (a guarded pointer, `inline QPointer<TFCliente>
// FCliente;` beside the class), then shows it modally through the seam:
//
//     TFCliente& window = createForm(FCliente, this);
//     window.PageControl1->setCurrentIndex(1);
//     showModal(window);
//     ... read what the window left ...
//
// createForm frees the instance of an earlier opening that has been closed, so
// repeated openings never pile up windows; a still open one (a picker opened
// from a picker) stays with its owner.
//
// Conventions the base gives every window:
// - aplicar_cor(): paints the instance held in the form variable (see
//   formVariable()) and the fixed cells and column titles of its grids in the
//   screen colour of CorDeFundo.txt; called by the windows that take it,
//   first in their FormShow.
// - the hidden shortcut menu: each item clicks its button only while the
//   button is enabled; its keys go before the focused box's own, except while
//   the item would do nothing (the key is then the box's, as Left and Right move
//   the caret while the navigator is off) and except the keys a box keeps for
//   itself (InputBehaviour::keepKeys: Esc in the due-date box drops the date
//   change and leaves the sale alone).
// - the focus sink Edit1: moveFocusToSink() commits the box being typed in
//   (and runs its exit handler) before Salvar acts; discardTyping() drops what
//   is being typed before Cancelar acts, so that cancelling never validates.
// - closing clicks btnCancelar first when it is enabled, then runs FormClose.
//   A window that must not close now (an entry half done) says so in
//   FormCloseQuery, which runs before that Cancelar: false keeps it open.
// - Esc and Enter never close the window by themselves.
// - placed when it shows, at its final size (again after FormShow when that
//   grew it): centred on the available area of its screen, and never larger
//   than that area (see placementOnScreen); where it would not fit there at
//   the desktop's font, its rows of boxes go on in more lines and its panels
//   of boxes scroll (fitToRoom). Its place is worked out for the frame the
//   window manager draws around it: before it shows, the frame of the last
//   window framed (or an allowance); once it shows, the frame it was given,
//   so that its title bar and borders lie inside the free area. A maximised
//   window is laid out for the area it has maximised (one the person can
//   restore, for the room it has restored where that is less) and placed by
//   the window manager; one only maximised (no maximise button) is given that
//   area itself before it shows (fillAreaIfOnlyMaximised), and one with a
//   maximise button the place it would have as a normal window, where the
//   window manager maps it and restores it to.
// - an error escaping FormShow, FormClose or a key handler goes to the default
//   error box and leaves the window as it was.
#include <QDialog>
#include <QKeySequence>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/WindowPlacement.h"

class DBGrid;
class InputBehaviour;
struct RoomFit;
class QAbstractButton;
class QLineEdit;
class QScreen;

class Form : public QDialog {
    Q_OBJECT
  public:
    explicit Form(QWidget* owner);
    ~Form() override;

    // Paints the screen colour (nothing when CorDeFundo.txt is missing or its
    // first line is empty; a line that is no colour is reported once and the
    // window keeps its own colours).
    void aplicar_cor();
    // Paints one colour as aplicar_cor does.
    void paintScreenColor(const QColor& color);

    // The hidden menu (MainMenu1). The item clicks `button` when `gate`
    // (default: the button itself) is enabled at that moment.
    void addHiddenShortcut(const QString& itemName, const QKeySequence& key,
                           QAbstractButton* button, QAbstractButton* gate = nullptr);
    // An item that runs `action` whenever `live` says it acts now (default: always).
    void addHiddenShortcut(const QString& itemName, const QKeySequence& key,
                           std::function<void()> action, std::function<bool()> live = {});
    // Novo1 F1, Alterar1 F2, Salvar1 F5, Cancelar1 Esc, Excluir1 Shift+Del,
    // Consultar1 F8, Sair1 F4 for the buttons btnNovo ... btnSair the window
    // holds (found by object name), each gated on `gate` when given.
    void addStandardShortcuts(QAbstractButton* gate = nullptr);
    // Runs the hidden-menu item of a key; false when no item has it.
    bool triggerShortcut(const QKeySequence& key);
    QStringList hiddenMenuItems() const;

    // The one-pixel focus sink Edit1, created on first use.
    QLineEdit* focusSink();
    // Commits the box being typed in (running its exit handler) and any other
    // box holding text not yet written, then gives the focus to Edit1. Raises
    // what a commit raises (a value its mask or field refuses).
    void moveFocusToSink();
    // Drops what is being typed in the window's boxes (nothing is written, no
    // exit handler runs, each box shows its stored value again), then gives the
    // focus to Edit1. A half-typed or invalid value never stops a cancel.
    void discardTyping();

    // The window's grids that aplicar_cor paints (default: every DBGrid it holds).
    virtual std::vector<DBGrid*> colouredGrids() const;

  protected:
    // The instance held in the window's form variable; aplicar_cor paints it.
    // Windows return their variable (`return FCliente;`); default: this window.
    virtual Form* formVariable() const { return const_cast<Form*>(this); }
    // The window's show and close handlers.
    virtual void FormShow() {}
    virtual void FormClose() {}
    // Asked first on every close (Sair, the title bar's box, the program's
    // end): false refuses it, and nothing else runs. The window tells the
    // person why.
    virtual bool FormCloseQuery() { return true; }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  public:
    void done(int result) override;
    // Places the window on its screen (placementOn) before it first shows.
    void setVisible(bool visible) override;
    // Lays the window out for a screen whose free area is `available`, with
    // the window manager's `frame` around it (fitToRoom), and says where it
    // goes: its own size (ownSize), grown by the lines its rows were wrapped
    // into and then as wide as the room, placed by placementOnScreen; a
    // maximised window takes the whole area less its frame.
    QRect placementOn(const QRect& available, const QMargins& frame);
    // The same for the frame the window manager last gave a window like it
    // (maximised or not).
    QRect placementOn(const QRect& available);

  private:
    struct Shortcut {
        QString itemName;
        QKeySequence key;
        std::function<void()> action;
        std::function<bool()> live;  // empty: always

        bool actsNow() const { return !live || live(); }
    };
    const Shortcut* shortcutFor(const QKeySequence& key) const;
    // The input boxes of this window (not those of windows it owns).
    std::vector<InputBehaviour*> inputBoxes() const;
    friend class HiddenMenuDispatcher;

    // The size the window set for itself, else the one Qt first gives a
    // window (its size hint, at most two thirds of its screen), taken the
    // first time it is placed.
    QSize ownSize();
    QSize wantedSize(const QSize& own, const RoomFit& fit, const QSize& room) const;
    const QScreen* screenShownOn() const;
    // The room a maximised window is laid out for (its `room`, or less).
    QSize maximisedLayoutRoom(const QRect& available, const QSize& room) const;
    // Where the window goes as a normal window, whatever its state: its own
    // size laid out for the room `frame` leaves on `available`, centred.
    QRect ownPlacementOn(const QRect& available, const QMargins& frame);
    // A maximised window's layout for its screen; the window manager places
    // it, unless it is only maximised. One the person can restore is given
    // the place it is restored to first: where it would go as a normal window.
    void placeMaximised();
    void placeOnScreen();
    void placeAgainIfGrown();
    void keepTheStateItOpensIn();
    void remakeEarlyPlatformWindow();
    // Once shown: placed again for the frame the window manager gave it, once
    // the frame is drawn (false until then).
    bool placeForItsFrame();
    void watchForItsFrame();
    // The window manager places the window (maximised or full screen).
    bool keepsItsOwnPlace() const;

    std::vector<Shortcut> shortcuts_;
    QLineEdit* sink_ = nullptr;
    std::optional<QSize> ownSize_;
    QSize placedSize_;
    bool shownBefore_ = false;
    bool shownMaximised_ = false;  // shown maximised or full screen
    bool framePending_ = false;    // shown, not yet placed for its frame
    bool closing_ = false;
};

// Creates a window with its owner and stores it in the form variable; frees
// the closed instance of an earlier opening first.
template <class T, class... Args>
T& createForm(QPointer<T>& variable, QWidget* owner, Args&&... args) {
    if (variable && !variable->isVisible())
        delete variable.data();
    T* window = new T(owner, std::forward<Args>(args)...);
    variable = window;
    return *window;
}
