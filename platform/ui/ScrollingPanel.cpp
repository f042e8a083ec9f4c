#include "platform/ui/ScrollingPanel.h"

#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariant>

namespace {

const char* const kScrollsWhereShort = "scrollsWhereShort";

// The lines of text a scrolling panel shows at least (about four lines of boxes).
constexpr int kLinesShown = 8;

// The scroll area a panel goes into: as wide as the panel with the scroll
// bar, as tall as it would be without scrolling, and no shorter than a few
// lines of it; no frame, and the window's background behind the panel.
class PanelScrollArea : public QScrollArea {
  public:
    explicit PanelScrollArea(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { showFocused(now); });
    }

    void hold(QWidget& panel) {
        setWidget(&panel);
        panel.setAutoFillBackground(false);
    }

    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) +
               QSize(scrollBarWidth(), 0);
    }
    QSize minimumSizeHint() const override {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        QSize minimum = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
        minimum.rwidth() += scrollBarWidth();
        minimum.setHeight(qMin(minimum.height(), fontMetrics().height() * kLinesShown));
        return minimum;
    }

  private:
    int scrollBarWidth() const { return verticalScrollBar()->sizeHint().width(); }

    void showFocused(QWidget* focused) {
        if (focused && widget() && widget()->isAncestorOf(focused))
            ensureWidgetVisible(focused);
    }
};

PanelScrollArea* areaOf(const QWidget& panel) {
    QWidget* viewport = panel.parentWidget();
    return viewport ? dynamic_cast<PanelScrollArea*>(viewport->parentWidget()) : nullptr;
}

}  // namespace

void letScrollWhereShort(QWidget& panel) {
    panel.setProperty(kScrollsWhereShort, true);
}

bool scrollsWhereShort(const QWidget& panel) {
    return panel.property(kScrollsWhereShort).toBool();
}

bool isScrolling(const QWidget& panel) {
    return areaOf(panel) != nullptr;
}

QWidget& setScrolling(QWidget& panel, bool scrolling) {
    PanelScrollArea* area = areaOf(panel);
    if (scrolling == (area != nullptr))
        return area ? static_cast<QWidget&>(*area) : panel;
    if (scrolling) {
        QWidget* parent = panel.parentWidget();
        area = new PanelScrollArea(parent);
        delete parent->layout()->replaceWidget(&panel, area);
        area->setHidden(panel.isHidden());
        area->hold(panel);
        return *area;
    }
    // Moved straight back within its window (not taken out of it first, as
    // QScrollArea::takeWidget does): its boxes keep their place in the tab order.
    QWidget* parent = area->parentWidget();
    panel.setParent(parent);
    delete parent->layout()->replaceWidget(area, &panel);
    panel.setHidden(area->isHidden());
    delete area;
    return panel;
}
