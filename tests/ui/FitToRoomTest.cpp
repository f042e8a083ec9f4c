// A window on a screen too small for it at the desktop's font: its rows of
// boxes go on in more lines (the row that narrows it most first, only as many
// as it needs), rows on panels shown later wrap for them, and its panels of
// boxes scroll where it is still too tall; where the window fits, nothing
// of that changes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <set>

#include "platform/ui/FitToRoom.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScrollingPanel.h"
#include "platform/ui/WrappingRow.h"

namespace {

// A box of a set width, named after its number.
QLineEdit* box(QWidget* parent, int number, int width) {
    auto* made = new QLineEdit(parent);
    made->setObjectName(QStringLiteral("box%1").arg(number));
    made->setFixedWidth(width);
    return made;
}

// A row of boxes of the widths given, with no gap between them.
WrappingRow* rowOf(QWidget* parent, const std::vector<int>& widths, int firstNumber = 0) {
    auto* row = new WrappingRow(parent);
    row->setSpacing(0);
    int number = firstNumber;
    for (int width : widths) row->addCell({box(parent, number++, width)});
    return row;
}

// The row laid out at its narrowest: for each line, top to bottom, the
// numbers of its boxes.
std::vector<std::vector<int>> linesOf(WrappingRow& row) {
    row.layout()->activate();
    row.resize(row.minimumSizeHint());
    row.layout()->activate();
    std::map<int, std::vector<int>> byTop;
    const QList<QLineEdit*> found = row.findChildren<QLineEdit*>();
    std::vector<QLineEdit*> boxes(found.begin(), found.end());
    std::sort(boxes.begin(), boxes.end(),
              [](QLineEdit* a, QLineEdit* b) { return a->x() < b->x(); });
    for (QLineEdit* box : boxes)
        byTop[box->mapTo(&row, QPoint(0, 0)).y()].push_back(box->objectName().mid(3).toInt());
    std::vector<std::vector<int>> lines;
    for (auto& [top, numbers] : byTop) lines.push_back(numbers);
    return lines;
}

using Lines = std::vector<std::vector<int>>;

// The cells keep their order; the widest line is as narrow as that order allows.
TEST(WrappingRow, SplitsItsCellsInOrderSoThatTheWidestLineIsAsNarrowAsItCanBe) {
    const struct {
        std::vector<int> widths;
        int lines;
        Lines expected;
        bool narrowerWithMore;
    } cases[] = {
        {{100, 100, 100, 100}, 1, {{0, 1, 2, 3}}, true},
        {{100, 100, 100, 100}, 2, {{0, 1}, {2, 3}}, true},
        {{300, 100, 100, 100}, 2, {{0}, {1, 2, 3}}, false},
        {{100, 100, 100, 300}, 2, {{0, 1, 2}, {3}}, false},
        {{100, 100, 100, 100, 100}, 2, {{0, 1, 2}, {3, 4}}, true},  // the first lines fuller
        {{100, 100, 100}, 3, {{0}, {1}, {2}}, false},
        {{100, 100}, 5, {{0}, {1}}, false},  // a cell a line at most
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.widths) + " in " + std::to_string(c.lines));
        QWidget parent;
        WrappingRow* row = rowOf(&parent, c.widths);
        row->setLineCount(c.lines);
        EXPECT_EQ(linesOf(*row), c.expected);
        EXPECT_EQ(row->canWrap(), c.narrowerWithMore);
    }
}

// What stood at the right end of the row (after a stretch) stands at the
// right end of its line; the other lines keep their cells at the left.
TEST(WrappingRow, ACellAfterAStretchStaysAtTheRightEndOfItsLine) {
    QWidget parent;
    auto* row = new WrappingRow(&parent);
    row->setSpacing(0);
    for (int i = 0; i < 3; ++i) row->addCell({box(&parent, i, 100)});
    row->addStretch();
    QLineEdit* sair = box(&parent, 3, 100);
    row->addCell({sair});
    row->setLineCount(2);
    row->resize(500, row->minimumSizeHint().height());
    row->layout()->activate();
    EXPECT_EQ(sair->x() + sair->width(), 500);
    EXPECT_EQ(parent.findChild<QLineEdit*>(QStringLiteral("box0"))->x(), 0);
    EXPECT_EQ(parent.findChild<QLineEdit*>(QStringLiteral("box2"))->x(), 0);  // second line
}

// A window of two rows and a box of a set width.
class RowsWindow : public Form {
  public:
    explicit RowsWindow(int fixedWidth) : Form(nullptr) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        wide = rowOf(this, {200, 200, 200, 200, 200});
        narrow = rowOf(this, {100, 100, 100}, 10);
        auto* fixed = new QWidget(this);
        fixed->setFixedSize(fixedWidth, 20);
        layout->addWidget(wide);
        layout->addWidget(narrow);
        layout->addWidget(fixed);
    }
    WrappingRow* wide;
    WrappingRow* narrow;
};

QSize roomOf(int width, int height = 1000) {
    return {width, height};
}

// Only the row the window needs wraps, into only the lines it needs; a row
// that would not narrow the window keeps its line; back on a wide screen,
// every row has one line again.
TEST(FitToRoom, WrapsOnlyTheRowsAndLinesTheWindowNeeds) {
    const struct {
        int fixedWidth;
        int room;
        int wideLines;
        int narrowLines;
    } cases[] = {
        {100, 1200, 1, 1}, {100, 900, 2, 1},
        {100, 500, 3, 1},  {100, 250, 5, 2},  // as narrow as the rows go
        {1100, 900, 1, 1},                    // the box sets the width: nothing to gain
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fixedWidth) + " in " + std::to_string(c.room));
        RowsWindow window(c.fixedWidth);
        fitToRoom(window, roomOf(c.room));
        EXPECT_EQ(window.wide->lineCount(), c.wideLines);
        EXPECT_EQ(window.narrow->lineCount(), c.narrowLines);
        EXPECT_LE(window.minimumSizeHint().width(), std::max({c.room, c.fixedWidth, 200}));
        fitToRoom(window, roomOf(2000));
        EXPECT_EQ(window.wide->lineCount(), 1);
        EXPECT_EQ(window.narrow->lineCount(), 1);
    }
}

// The height a line of boxes adds to a row.
int lineHeight() {
    QWidget parent;
    WrappingRow* row = rowOf(&parent, {100, 100});
    const int one = row->minimumSizeHint().height();
    row->setLineCount(2);
    return row->minimumSizeHint().height() - one;
}

// The fitting says how much taller the lines it wrapped the rows into make
// the window: nothing where no row wraps, a line's height a line added.
TEST(FitToRoom, SaysTheHeightTheAddedLinesTake) {
    const int lineHeight = ::lineHeight();
    ASSERT_GT(lineHeight, 0);
    const struct {
        int room;
        int linesAdded;  // wide and narrow rows together
    } cases[] = {{1200, 0}, {900, 1}, {500, 2}, {250, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        RowsWindow window(100);
        EXPECT_EQ(fitToRoom(window, roomOf(c.room)).linesHeight, c.linesAdded * lineHeight);
        EXPECT_EQ(window.wide->lineCount() + window.narrow->lineCount() - 2, c.linesAdded);
    }
}

// The widest size a window is given while it lives.
class WidestSize : public QObject {
  public:
    explicit WidestSize(QWidget& window) { window.installEventFilter(this); }
    int width = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            width = std::max(width, static_cast<QResizeEvent*>(event)->size().width());
        return false;
    }
};

// A window on the screen keeps its size while its rows are tried in their
// arrangements (a window manager lets a maximised window go that grows past
// the screen); its minimum is its layout's again afterwards.
TEST(FitToRoom, AShownWindowKeepsItsSizeWhileItsRowsAreTried) {
    RowsWindow window(100);
    window.show();  // placed for the screen, its rows wrapped to keep within it
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const int shown = window.width();
    ASSERT_GT(window.wide->lineCount(), 1);
    const WidestSize widest(window);
    fitToRoom(window, roomOf(shown));
    QCoreApplication::processEvents();
    EXPECT_LE(widest.width, shown);
    EXPECT_EQ(window.width(), shown);
    EXPECT_EQ(window.minimumSize(), window.minimumSizeHint());
}

// A window that opens on a page of tabs smaller than another is laid out
// for its largest page, although that page has never shown: what was put on
// it since is counted.
TEST(FitToRoom, AWindowOpenedOnASmallPageIsAsLargeAsItsLargestPage) {
    Form window(nullptr);
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    layout->addWidget(tabs);
    auto* large = new QWidget;
    auto* column = new QVBoxLayout(large);
    auto* line = new QHBoxLayout;
    column->addLayout(line);
    line->addWidget(box(large, 0, 100));
    tabs->addTab(large, QStringLiteral("Cadastro"));
    tabs->addTab(new QWidget, QStringLiteral("Consulta"));
    tabs->setCurrentIndex(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    line->addWidget(box(large, 1, 700));  // filled while behind the other page
    fitToRoom(window, roomOf(2000));
    EXPECT_GE(window.minimumSizeHint().width(), 800);
}

// A window of a size it set itself: a row of boxes over a list.
class ListWindow : public Form {
  public:
    ListWindow() : Form(nullptr) {
        auto* layout = new QVBoxLayout(this);
        row = rowOf(this, {200, 200, 200, 200, 200});
        list = new QListWidget(this);
        layout->addWidget(row);
        layout->addWidget(list, 1);
        resize(1100, 400);
    }
    WrappingRow* row;
    QListWidget* list;
};

// The list's height in the window placed on a screen whose free area is `available`.
int listHeightPlacedOn(ListWindow& window, const QRect& available) {
    window.setGeometry(window.placementOn(available));
    window.layout()->setGeometry(window.rect());  // a hidden window is laid out when it shows
    return window.list->height();
}

// Placed where its row goes on in more lines, the window grows by them (the
// list under it keeps its height) and takes the room's width, which the row
// was wrapped to keep within; where it fits, it keeps the size it set.
TEST(FitToRoom, AWindowWhoseRowWrapsGrowsByItsLinesAndTakesTheRoomsWidth) {
    ListWindow window;
    const QRect desktop(0, 0, 1920, 1048);
    const QRect notebook(0, 0, 900, 700);
    const QRect room = notebook.marginsRemoved(windowFrame());
    const int listHeight = listHeightPlacedOn(window, desktop);
    EXPECT_EQ(window.size(), QSize(1100, 400));

    EXPECT_EQ(listHeightPlacedOn(window, notebook), listHeight);
    EXPECT_EQ(window.row->lineCount(), 2);
    EXPECT_EQ(window.size(), QSize(room.width(), 400 + lineHeight()));

    listHeightPlacedOn(window, desktop);
    EXPECT_EQ(window.size(), QSize(1100, 400));
}

// The window's boxes in the order Tab goes through them.
QStringList tabOrder(QWidget& window) {
    QStringList order;
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain())
        if (qobject_cast<QLineEdit*>(widget))
            order << widget->objectName();
    return order;
}

// Wrapping moves no box in the tab order: it follows the order the boxes were made.
TEST(FitToRoom, TheTabOrderStaysAsTheBoxesWereMade) {
    RowsWindow window(100);
    const QStringList before = tabOrder(window);
    fitToRoom(window, roomOf(300));
    ASSERT_GT(window.wide->lineCount(), 1);
    EXPECT_EQ(tabOrder(window), before);
    EXPECT_EQ(before.first(), QStringLiteral("box0"));
    EXPECT_EQ(before.last(), QStringLiteral("box12"));
}

// Rows on pages of tabs, each page as wide as the widest: wrapping one alone
// narrows nothing, so they wrap together.
TEST(FitToRoom, RowsOnSeveralPagesOfTabsWrapTogether) {
    Form window(nullptr);
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    layout->addWidget(tabs);
    std::vector<WrappingRow*> rows;
    for (int page = 0; page < 3; ++page) {
        auto* area = new QWidget;
        auto* column = new QVBoxLayout(area);
        rows.push_back(rowOf(area, {200, 200, 200, 200}, page * 10));
        column->addWidget(rows.back());
        tabs->addTab(area, QStringLiteral("Página %1").arg(page));
    }
    fitToRoom(window, roomOf(600));
    for (WrappingRow* row : rows) EXPECT_EQ(row->lineCount(), 2);
    EXPECT_LE(window.minimumSizeHint().width(), 600);
}

// A panel shown on demand is laid out with its window while hidden: shown
// later, it keeps the window within the room.
TEST(FitToRoom, ARowOnAHiddenPanelWrapsForWhenThePanelShows) {
    RowsWindow window(100);
    auto* panel = new QFrame(&window);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(panel);
    WrappingRow* hidden = rowOf(panel, {250, 250, 250, 250}, 20);
    column->addWidget(hidden);
    window.layout()->addWidget(panel);
    panel->hide();
    fitToRoom(window, roomOf(800));
    EXPECT_EQ(window.wide->lineCount(), 2);
    EXPECT_EQ(hidden->lineCount(), 2);
    panel->show();
    window.layout()->activate();
    EXPECT_LE(window.minimumSizeHint().width(), 800);
}

// A window of a tall panel of boxes beside a column of buttons.
class TallWindow : public Form {
  public:
    TallWindow() : Form(nullptr) {
        auto* columns = new QHBoxLayout(this);
        fields = new QWidget(this);
        auto* boxes = new QVBoxLayout(fields);
        for (int i = 0; i < 30; ++i) boxes->addWidget(box(fields, i, 300));
        letScrollWhereShort(*fields);
        columns->addWidget(fields);
        sair = new QPushButton(QStringLiteral("Sair"), this);
        columns->addWidget(sair, 0, Qt::AlignTop);
    }
    QWidget* fields;
    QPushButton* sair;
};

// Too tall for the room, the panel scrolls in its place (the buttons beside
// it stay); where the window fits, the panel is back in its place as made.
// While it scrolls, the box that takes the focus is scrolled into sight.
TEST(FitToRoom, APanelTooTallForTheRoomScrollsAndComesBackWhereTheWindowFits) {
    TallWindow window;
    QWidget* page = window.fields->parentWidget();
    const int tall = window.minimumSizeHint().height();
    const QStringList order = tabOrder(window);
    EXPECT_TRUE(fitToRoom(window, roomOf(1200, 400)).scrolls);
    ASSERT_TRUE(isScrolling(*window.fields));
    EXPECT_EQ(tabOrder(window), order);
    EXPECT_LE(window.minimumSizeHint().height(), 400);
    EXPECT_EQ(window.sair->parentWidget(), &window);

    window.resize(window.minimumSizeHint().width(), 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* area = qobject_cast<QScrollArea*>(window.fields->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    window.findChild<QLineEdit*>(QStringLiteral("box29"))->setFocus();
    QCoreApplication::processEvents();
    EXPECT_GT(area->verticalScrollBar()->value(), 0);

    EXPECT_FALSE(fitToRoom(window, roomOf(1200, 2000)).scrolls);
    EXPECT_FALSE(isScrolling(*window.fields));
    EXPECT_EQ(window.fields->parentWidget(), page);
    EXPECT_TRUE(window.fields->isVisible());
    EXPECT_EQ(tabOrder(window), order);
    EXPECT_EQ(window.minimumSizeHint().height(), tall);
}

// A window whose panel scrolls wants more than the room: it takes all its
// height, so that as much of the panel as can shows, whatever size it set.
TEST(FitToRoom, AWindowWhosePanelScrollsTakesTheRoomsHeight) {
    TallWindow window;
    window.resize(500, 300);
    const QRect notebook(0, 0, 1366, 500);
    const QRect placed = window.placementOn(notebook);
    EXPECT_TRUE(isScrolling(*window.fields));
    EXPECT_EQ(placed.height(), notebook.marginsRemoved(windowFrame()).height());
}

}  // namespace
