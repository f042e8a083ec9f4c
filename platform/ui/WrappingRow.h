#pragma once
// A row of a window's boxes that goes on in a second line, and more, where
// the window would be wider than its screen in one: on a notebook's screen,
// at the larger fonts desktops set. Each cell (a box under its caption, a
// caption beside its box, a list with its picker button) stays whole, and the
// cells keep their order, left to right and line after line; the tab order,
// which follows the order the boxes were made in, does not change. In one
// line the row is laid out as a grid of one line: the captions above their
// boxes, in a row of their own. The window chooses the lines when it is
// placed on a screen (fitToRoom).
//
// Make the row with its window's part as parent before the boxes move into
// it, so that the boxes stay in the window's tab order where they were made.
#include <QString>
#include <QWidget>
#include <vector>

class QGridLayout;
class QLabel;
class QVBoxLayout;

class WrappingRow : public QWidget {
    Q_OBJECT
  public:
    explicit WrappingRow(QWidget* parent);

    // A cell holding `widgets` side by side (a caption beside its box, a
    // button, a panel). `stretch` as a layout's: the cell that takes the
    // room its line leaves.
    void addCell(const std::vector<QWidget*>& widgets, int stretch = 0);
    // A cell with `caption` above `boxes` (side by side; a list takes the
    // room the others leave), naming the first. The captions of a line stand
    // in one row, its boxes in the row under them.
    QLabel* addCaptioned(const QString& caption, const std::vector<QWidget*>& boxes,
                         int stretch = 0);
    // Room that takes what its line leaves: the cells after it stand at the
    // line's right end.
    void addStretch();
    // The gap between cells (default: the style's).
    void setSpacing(int spacing);
    // Boxes narrower than their caption stand centred under it (default: at
    // its left).
    void setCentredUnderCaptions(bool centred);

    int lineCount() const { return lineCount_; }
    // The fewest lines, more than now, that make the row narrower (0 when
    // no more lines would).
    int narrowerLineCount() const;
    bool canWrap() const { return narrowerLineCount() > 0; }
    // Lays the cells out in `lines` lines (one at least, a cell each at
    // most), the widest line as narrow as the order of the cells allows.
    void setLineCount(int lines);

  private:
    struct Entry {
        QLabel* caption;                // null: none
        std::vector<QWidget*> widgets;  // none: a stretch
        int stretch;

        bool isCell() const { return !widgets.empty(); }
    };
    using Line = std::vector<Entry>;

    int cellCount() const;
    int gap() const;
    // Where each line begins (the index of its first cell) and how wide the
    // widest line is.
    struct Split {
        std::vector<int> firstCells;
        int widest;
    };

    int widthOf(const Entry& cell) const;
    Split narrowestSplit(int lines) const;
    std::vector<Line> narrowestLines(int lines) const;
    void arrange();
    void addBoxes(QGridLayout& grid, const Entry& cell, int row, int column) const;

    std::vector<Entry> entries_;
    QVBoxLayout* lines_;
    int lineCount_ = 1;
    int spacing_ = -1;
    bool centred_ = false;
};
