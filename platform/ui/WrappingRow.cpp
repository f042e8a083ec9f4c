#include "platform/ui/WrappingRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidgetItem>
#include <algorithm>
#include <climits>

#include "platform/ui/FieldLink.h"

WrappingRow::WrappingRow(QWidget* parent) : QWidget(parent), lines_(new QVBoxLayout(this)) {
    lines_->setContentsMargins(0, 0, 0, 0);
}

void WrappingRow::addCell(const std::vector<QWidget*>& widgets, int stretch) {
    entries_.push_back({nullptr, widgets, stretch});
    arrange();
}

QLabel* WrappingRow::addCaptioned(const QString& caption, const std::vector<QWidget*>& boxes,
                                  int stretch) {
    QLabel* label = makeCaption(caption, boxes.front(), this);
    entries_.push_back({label, boxes, stretch});
    arrange();
    return label;
}

void WrappingRow::addStretch() {
    entries_.push_back({nullptr, {}, 1});
    arrange();
}

void WrappingRow::setSpacing(int spacing) {
    spacing_ = spacing;
    arrange();
}

void WrappingRow::setCentredUnderCaptions(bool centred) {
    centred_ = centred;
    arrange();
}

int WrappingRow::cellCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& entry) { return entry.isCell(); }));
}

int WrappingRow::narrowerLineCount() const {
    const int widest = narrowestSplit(lineCount_).widest;
    for (int lines = lineCount_ + 1; lines <= cellCount(); ++lines)
        if (narrowestSplit(lines).widest < widest)
            return lines;
    return 0;
}

void WrappingRow::setLineCount(int lines) {
    lines = std::clamp(lines, 1, std::max(1, cellCount()));
    if (lines == lineCount_)
        return;
    lineCount_ = lines;
    arrange();
}

int WrappingRow::gap() const {
    return std::max(0, spacing_ >= 0 ? spacing_ : lines_->spacing());
}

// The width a layout gives the cell at least: its boxes side by side, or its
// caption where that is wider.
int WrappingRow::widthOf(const Entry& cell) const {
    const auto widthOfWidget = [](QWidget* widget) {
        return QWidgetItem(widget).minimumSize().width();
    };
    int boxes = 0;
    for (QWidget* widget : cell.widgets) boxes += widthOfWidget(widget);
    boxes += gap() * (static_cast<int>(cell.widgets.size()) - 1);
    return std::max(boxes, cell.caption ? widthOfWidget(cell.caption) : 0);
}

// The cells split in order into `lines` lines so that the widest is as narrow
// as it can be; of splits as narrow, the one with the fuller first lines.
WrappingRow::Split WrappingRow::narrowestSplit(int lines) const {
    std::vector<int> widths;
    for (const Entry& entry : entries_)
        if (entry.isCell())
            widths.push_back(widthOf(entry));
    const int cells = static_cast<int>(widths.size());
    lines = std::clamp(lines, 1, std::max(1, cells));
    const auto lineWidth = [&](int from, int to) {  // cells [from, to)
        int width = gap() * (to - from - 1);
        for (int i = from; i < to; ++i) width += widths[i];
        return width;
    };
    // widest[k][i]: the narrowest widest line of the first i cells in k lines.
    std::vector<std::vector<int>> widest(lines + 1, std::vector<int>(cells + 1, INT_MAX));
    std::vector<std::vector<int>> start(lines + 1, std::vector<int>(cells + 1, 0));
    widest[0][0] = 0;
    for (int k = 1; k <= lines; ++k) {
        for (int i = k; i <= cells; ++i) {
            for (int j = i - 1; j >= k - 1; --j) {
                if (widest[k - 1][j] == INT_MAX)
                    continue;
                const int width = std::max(widest[k - 1][j], lineWidth(j, i));
                if (width < widest[k][i]) {
                    widest[k][i] = width;
                    start[k][i] = j;
                }
            }
        }
    }
    Split split{std::vector<int>(lines), cells == 0 ? 0 : widest[lines][cells]};
    for (int k = lines, i = cells; k > 0; i = start[k][i], --k)
        split.firstCells[k - 1] = start[k][i];
    return split;
}

// The entries in the lines of the narrowest split. A stretch goes with the
// cell after it (what stood at the right end of the row stands at the right
// end of its line).
std::vector<WrappingRow::Line> WrappingRow::narrowestLines(int lines) const {
    if (lines <= 1)
        return {entries_};
    const std::vector<int> firstCells = narrowestSplit(lines).firstCells;
    const int count = static_cast<int>(firstCells.size());
    const int cells = cellCount();
    const auto lineOfCell = [&](int cell) {
        int line = 0;
        while (line + 1 < count && firstCells[line + 1] <= cell) ++line;
        return line;
    };
    std::vector<Line> result(count);
    int cell = 0;  // the cell an entry is or stands before
    for (const Entry& entry : entries_) {
        result[lineOfCell(std::min(cell, cells - 1))].push_back(entry);
        if (entry.isCell())
            ++cell;
    }
    return result;
}

namespace {

void addStretchColumn(QGridLayout& grid, int column, int stretch) {
    grid.addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column);
    grid.setColumnStretch(column, stretch);
}

}  // namespace

// A line is a grid: the captions in its first row, the boxes under them in
// the second (a line without captions has the one row).
void WrappingRow::arrange() {
    while (QLayoutItem* item = lines_->takeAt(0)) delete item;  // the widgets stay in the row
    const std::vector<Line> lines = narrowestLines(lineCount_);
    for (const Line& entries : lines) {
        auto* grid = new QGridLayout;
        lines_->addLayout(grid);
        if (spacing_ >= 0)
            grid->setHorizontalSpacing(spacing_);
        const bool captioned = std::any_of(entries.begin(), entries.end(),
                                           [](const Entry& entry) { return entry.caption; });
        bool stretches = false;
        int column = 0;
        for (const Entry& entry : entries) {
            stretches = stretches || entry.stretch > 0;
            if (!entry.isCell()) {
                addStretchColumn(*grid, column++, entry.stretch);
                continue;
            }
            if (entry.caption)
                grid->addWidget(entry.caption, 0, column);
            addBoxes(*grid, entry, captioned ? 1 : 0, column);
            grid->setColumnStretch(column++, entry.stretch);
        }
        // A line of a wrapped row keeps its cells at the left, as the row did.
        if (lines.size() > 1 && !stretches)
            addStretchColumn(*grid, column, 1);
    }
}

// One box stands in the grid's cell itself, at its left; several, or one
// centred, in a box layout of their own, a list taking the room the others
// leave.
void WrappingRow::addBoxes(QGridLayout& grid, const Entry& cell, int row, int column) const {
    if (cell.widgets.size() == 1 && !centred_) {
        grid.addWidget(cell.widgets.front(), row, column);
        return;
    }
    auto* boxes = new QHBoxLayout;
    if (spacing_ >= 0)
        boxes->setSpacing(spacing_);
    grid.addLayout(boxes, row, column);
    for (QWidget* widget : cell.widgets)
        boxes->addWidget(widget, qobject_cast<QComboBox*>(widget) ? 1 : 0);
}
