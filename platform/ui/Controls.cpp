/*
 * Builds the plain controls. Panel and PageControl set the Window role of their own palette and
 * fill their background, so that colour is painted. PageControl also raises its minimum size hint
 * to a requested height. ListBox arranges its items in a fixed number of columns and recomputes
 * the cell width from the viewport on each resize.
 */
#include "platform/ui/Controls.h"

#include <QResizeEvent>

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // Without background filling, the palette's Window colour would not be painted behind the
    // panel.
    setAutoFillBackground(true);
    setColor(clBtnFace);
}

void Panel::setColor(const QColor& color) {
    QPalette own = palette();
    own.setColor(QPalette::Window, color);
    setPalette(own);
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    QPalette own = palette();
    own.setColor(QPalette::Window, clBtnFace);
    setPalette(own);
    setAutoFillBackground(true);
}

QWidget* PageControl::addPage(const QString& name, const QString& caption) {
    auto* page = new QWidget(this);
    page->setObjectName(name);
    addTab(page, caption);
    return page;
}

void PageControl::setLeastHeight(int height) {
    leastHeight_ = height;
    updateGeometry();
}

QSize PageControl::minimumSizeHint() const {
    QSize least = QTabWidget::minimumSizeHint();
    // The larger of the two wins: with a least height of 300 and pages that need 250, the hint is
    // 300.
    least.setHeight(qMax(least.height(), leastHeight_));
    return least;
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {}

void ListBox::setColumns(int columns) {
    // Negative counts become 0, which turns wrapping off and gives a single list.
    columns_ = qMax(0, columns);
    setFlow(QListView::TopToBottom);
    setWrapping(columns_ > 0);
    setResizeMode(QListView::Adjust);
    layOutColumns();
}

void ListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    layOutColumns();
}

void ListBox::layOutColumns() {
    if (columns_ <= 0) {
        setGridSize(QSize());
        return;
    }
    // The viewport width is split evenly, so 300 pixels and 3 columns give cells 100 wide. The
    // width never drops below 1, and the row height is the font height plus 4.
    const int width = qMax(1, viewport()->width() / columns_);
    setGridSize(QSize(width, fontMetrics().height() + 4));
}
