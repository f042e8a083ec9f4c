#include "platform/ui/FitToRoom.h"

#include <QLayout>
#include <QStackedLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/ScrollingPanel.h"
#include "platform/ui/WrappingRow.h"

namespace {

// The size a layout gives the widget at least. The window's own minimum is
// its layout's, which is kept from it while the fitting goes on (SizeKept).
QSize minimumSizeOf(const QWidget& widget) {
    if (widget.isWindow())
        return widget.minimumSizeHint();
    return widget.minimumSizeHint().expandedTo(widget.minimumSize());
}

// While its rows are tried in their arrangements the window keeps its size:
// a shown window would grow to each one wider than it (and a maximised one
// be let go of by the window manager). Its minimum is its layout's again
// once the fitting is done.
class SizeKept {
  public:
    explicit SizeKept(QWidget& window) : layout_(window.layout()) {
        if (!layout_)
            return;
        constraint_ = layout_->sizeConstraint();
        layout_->setSizeConstraint(QLayout::SetNoConstraint);
    }
    ~SizeKept() {
        if (!layout_)
            return;
        layout_->setSizeConstraint(constraint_);
        layout_->activate();
    }
    SizeKept(const SizeKept&) = delete;
    SizeKept& operator=(const SizeKept&) = delete;

  private:
    QLayout* layout_;
    QLayout::SizeConstraint constraint_ = QLayout::SetDefaultConstraint;
};

int minimumWidth(const QWidget& widget) {
    return minimumSizeOf(widget).width();
}

// Lays out again, from a changed row or panel up to its window, what the
// change changes: each layout on the way, and each widget's size as its
// parent's layout keeps it (a hidden page of tabs included).
void relayOut(QWidget& changed, QWidget& window) {
    for (QWidget* widget = &changed; widget != &window; widget = widget->parentWidget()) {
        if (widget->layout())
            widget->layout()->activate();
        widget->updateGeometry();
        if (QLayout* around = widget->parentWidget()->layout())
            around->invalidate();
    }
    if (window.layout())
        window.layout()->activate();
}

// Widgets that have never shown (the pages of tabs behind the one a window
// opens on) have not told their layouts what they hold since they were
// filled: every layout of the window is worked out afresh, innermost first,
// so that the window is as large as its largest page.
void layOutAfresh(QWidget& window) {
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    std::reverse(widgets.begin(), widgets.end());  // each after the widgets in it
    for (QWidget* widget : widgets) {
        if (widget->window() != &window)
            continue;
        if (QLayout* layout = widget->layout()) {
            layout->invalidate();
            layout->activate();
        }
        widget->updateGeometry();
    }
    if (QLayout* layout = window.layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void setLines(WrappingRow& row, int lines, QWidget& window) {
    if (lines == row.lineCount())
        return;
    row.setLineCount(lines);
    relayOut(row, window);
}

// The panel the row is on that is hidden until it is asked for (the row
// itself, or a panel it is on); null when the row shows with its window. A
// page of tabs behind another is not hidden in this sense: the tabs are as
// wide as their widest page.
QWidget* hiddenPanelOf(WrappingRow& row, const QWidget& window) {
    for (QWidget* widget = &row; widget != &window; widget = widget->parentWidget()) {
        const QLayout* around = widget->parentWidget()->layout();
        if (widget->isHidden() && !qobject_cast<const QStackedLayout*>(around))
            return widget;
    }
    return nullptr;
}

// How wide the window would be with the hidden panel shown, in its parent's
// layout as wide as the parent is.
int widthShowing(const QWidget& panel, const QWidget& window) {
    const QWidget& parent = *panel.parentWidget();
    if (!parent.layout())
        return minimumWidth(window);
    const QMargins layoutMargins = parent.layout()->contentsMargins();
    const QMargins margins = parent.contentsMargins();
    const int needed = minimumWidth(panel) + layoutMargins.left() + layoutMargins.right() +
                       margins.left() + margins.right();
    return minimumWidth(window) + std::max(0, needed - minimumWidth(parent));
}

// The row whose next narrower arrangement narrows the window most; null
// when none does.
WrappingRow* narrowingRow(const std::vector<WrappingRow*>& rows, QWidget& window) {
    WrappingRow* narrowing = nullptr;
    int narrowest = minimumWidth(window);
    for (WrappingRow* row : rows) {
        const int narrower = row->narrowerLineCount();
        if (narrower == 0)
            continue;
        const int lines = row->lineCount();
        setLines(*row, narrower, window);
        const int width = minimumWidth(window);
        setLines(*row, lines, window);
        if (width < narrowest) {
            narrowest = width;
            narrowing = row;
        }
    }
    return narrowing;
}

// More lines where they narrow the window: for the row whose next narrower
// arrangement narrows it most, or, where none does alone (the rows of several
// pages of tabs, as wide as their widest), for every row at once. False when
// nothing narrows it.
bool wrapOnce(const std::vector<WrappingRow*>& rows, QWidget& window) {
    if (WrappingRow* row = narrowingRow(rows, window)) {
        setLines(*row, row->narrowerLineCount(), window);
        return true;
    }
    const int before = minimumWidth(window);
    std::vector<std::pair<WrappingRow*, int>> wrapped;  // with the lines it had
    for (WrappingRow* row : rows) {
        if (const int narrower = row->narrowerLineCount(); narrower > 0) {
            wrapped.emplace_back(row, row->lineCount());
            setLines(*row, narrower, window);
        }
    }
    if (minimumWidth(window) < before)
        return true;
    for (auto [row, lines] : wrapped) setLines(*row, lines, window);
    return false;
}

// Lines the window does without go again: each row keeps one line fewer
// wherever the window still fits `width` (or grows no wider than it is).
void dropLinesNotNeeded(const std::vector<WrappingRow*>& rows, QWidget& window, int width) {
    const int allowed = std::max(width, minimumWidth(window));
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (WrappingRow* row : rows) {
            if (row->lineCount() == 1)
                continue;
            setLines(*row, row->lineCount() - 1, window);
            if (minimumWidth(window) <= allowed)
                dropped = true;
            else
                setLines(*row, row->lineCount() + 1, window);
        }
    }
}

template <class Widget>
std::vector<Widget*> partsOf(QWidget& window) {
    std::vector<Widget*> parts;
    for (Widget* part : window.findChildren<Widget*>())
        if (part->window() == &window)
            parts.push_back(part);
    return parts;
}

// The window's height with each row on one line.
int unwrappedHeight(QWidget& window) {
    for (WrappingRow* row : partsOf<WrappingRow>(window)) setLines(*row, 1, window);
    return minimumSizeOf(window).height();
}

void wrapRowsToFit(QWidget& window, int width) {
    std::vector<WrappingRow*> shown;
    std::vector<std::pair<WrappingRow*, QWidget*>> onHiddenPanels;
    for (WrappingRow* row : partsOf<WrappingRow>(window)) {
        setLines(*row, 1, window);
        if (QWidget* panel = hiddenPanelOf(*row, window))
            onHiddenPanels.emplace_back(row, panel);
        else
            shown.push_back(row);
    }
    while (minimumWidth(window) > width && wrapOnce(shown, window)) {
    }
    dropLinesNotNeeded(shown, window, width);
    for (auto& [row, panel] : onHiddenPanels) {
        while (widthShowing(*panel, window) > width) {
            const int narrower = row->narrowerLineCount();
            if (narrower == 0)
                break;
            setLines(*row, narrower, window);
        }
    }
}

// The panels of the window that scroll where it is short.
std::vector<QWidget*> scrollingPanelsOf(QWidget& window) {
    std::vector<QWidget*> panels;
    for (QWidget* panel : partsOf<QWidget>(window))
        if (scrollsWhereShort(*panel))
            panels.push_back(panel);
    return panels;
}

void setPanelScrolling(QWidget& panel, bool scrolling, QWidget& window) {
    if (isScrolling(panel) != scrolling)
        relayOut(setScrolling(panel, scrolling), window);
}

// The panels scroll, one after the other, until the window is no taller
// than `height`; true when one does.
bool scrollToFit(const std::vector<QWidget*>& panels, QWidget& window, int height) {
    bool scrolls = false;
    for (QWidget* panel : panels) {
        if (minimumSizeOf(window).height() <= height)
            break;
        setPanelScrolling(*panel, true, window);
        scrolls = true;
    }
    return scrolls;
}

}  // namespace

RoomFit fitToRoom(QWidget& window, const QSize& room) {
    const SizeKept sizeKept(window);
    layOutAfresh(window);
    const std::vector<QWidget*> panels = scrollingPanelsOf(window);
    for (QWidget* panel : panels) setPanelScrolling(*panel, false, window);
    const int unwrapped = unwrappedHeight(window);
    wrapRowsToFit(window, room.width());
    RoomFit fit;
    fit.linesHeight = std::max(0, minimumSizeOf(window).height() - unwrapped);
    fit.scrolls = scrollToFit(panels, window, room.height());
    // The scroll bar takes width the rows may need to give back.
    if (fit.scrolls)
        wrapRowsToFit(window, room.width());
    return fit;
}
