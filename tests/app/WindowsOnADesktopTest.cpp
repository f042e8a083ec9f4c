// Every window on a real desktop: an X server at 1366x768 with the openbox
// window manager keeping a 32 px strip free at the bottom, as a notebook with
// a desktop panel has. What counts is what the window manager does, read
// from the X server: each window the main window opens, and the main window
// maximised, has its whole frame (title bar and borders) inside the work
// area, a centred window stays centred, and the items lists of the document
// windows show enough rows to work in. At the fonts desktops give their
// programs, through Qt's gtk3 platform theme as a GNOME desktop gives it
// (GNOME's Cantarell 11; DejaVu Sans 10 and Liberation Sans 10, the fonts of
// Xfce, MATE and Cinnamon), and at the font Qt takes where the desktop gives
// none.
//
// The test program runs itself again as a child on that desktop; the child
// runs the checks below as tests of its own, and its report says each
// window's frame and rows.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <iostream>

#include "platform/ui/DBGrid.h"
#include "tests/app/DesktopFonts.h"
#include "tests/app/EveryWindow.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/XServerView.h"

using namespace menutest;

namespace {

const QSize kNotebook{1366, 768};
constexpr int kPanelHeight = 32;
// A clerk entering a sale of ten items sees at least half of them.
constexpr int kFewestItemRows = 5;
// Guards against a window manager that never frames a window, or a child
// that never ends: a hang fails the test instead of blocking the run. Not
// speed checks.
constexpr int kFramingGuardMs = 5000;
constexpr int kChildGuardMs = 540000;
// A frame is settled when it stays put this long.
constexpr int kSettledMs = 150;
constexpr int kLookEveryMs = 15;

// The items list of each document window.
const struct {
    const char* window;
    const char* list;
} kItemsLists[] = {
    {"TFNovaVenda", "DBGrid2"},
    {"TFNovaCompra", "DBGrid2"},
    {"TFOrcamento", "DBGrid1"},
    {"TFPedidoCompra", "DBGrid1"},
    {"TFOrdemProducao", "DBGridTBITEMOP"},
    {"TFCompraMateriaPrima", "DBGridTBITEMCOMPRA"},
};

// ---- The child, on the test desktop.

// The font the child's windows are expected in (its arguments).
struct ExpectedFont {
    QString family;
    int points = 0;
};
ExpectedFont& expectedFont() {
    static ExpectedFont font;
    return font;
}

// The frame the window manager gives a shown window, read from the X server
// once the window stands where the program last put it (or where the window
// manager put a maximised one) and has stayed put a while; none when it is
// never framed.
std::optional<QRect> settledFrame(XServerView& server, QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window, kFramingGuardMs))
        return std::nullopt;
    const auto id = static_cast<unsigned>(window.winId());
    std::optional<QRect> frame;
    QElapsedTimer guard;
    guard.start();
    QElapsedTimer still;
    still.start();
    while (guard.elapsed() < kFramingGuardMs) {
        QTest::qWait(kLookEveryMs);
        const std::optional<QRect> now = server.frameOf(id);
        if (now != frame || server.areaOf(id) != window.geometry()) {
            frame = now;
            still.restart();
        } else if (frame && still.elapsed() >= kSettledMs) {
            return frame;
        }
    }
    return std::nullopt;
}

QString text(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The window's picture (VX_RENDER_DIR), named after the font and `name`.
void savePictureAtTheFont(QWidget& window, const QString& name) {
    savePicture(window, QStringLiteral("desktop-%1%2-%3")
                            .arg(expectedFont().family)
                            .arg(expectedFont().points)
                            .arg(name));
}

// The rows an items list shows whole, and whether every column shows.
struct ItemsList {
    int rows = 0;
    bool everyColumn = false;
};
ItemsList rowsAndColumnsShownBy(DBGrid& grid) {
    showPageOf(grid);
    QCoreApplication::processEvents();
    const int rowHeight = grid.verticalHeader()->defaultSectionSize();
    return {grid.viewport()->height() / rowHeight,
            grid.horizontalHeader()->length() <= grid.viewport()->width()};
}

DBGrid* itemsListOf(const Form& window) {
    for (const auto& [name, list] : kItemsLists)
        if (QLatin1String(window.metaObject()->className()) == QLatin1String(name))
            return window.findChild<DBGrid*>(QString::fromLatin1(list));
    return nullptr;
}

class WindowsOnThisDesktop : public MenuFixture {
  protected:
    void TestBody() override {
        const QFontInfo font(QApplication::font());
        ASSERT_EQ(font.family(), expectedFont().family) << "the desktop's font did not reach";
        ASSERT_EQ(font.pointSize(), expectedFont().points);
        ASSERT_TRUE(server_.connected());
        const std::optional<QRect> workArea = server_.workArea();
        ASSERT_TRUE(workArea);
        workArea_ = *workArea;
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), workArea_);

        signIn({QStringLiteral("CHEFE"), QStringLiteral("ADMINISTRADOR")});
        TFMenu& menu = showMenu();
        expectMainWindowInside(menu);
        openEveryWindow(menu, [this](Form& window, const QString& source) {
            SCOPED_TRACE(source.toStdString());
            expectInside(window, source);
        });
    }

    // Maximised, the whole frame inside the work area, every toolbar button in the window.
    void expectMainWindowInside(TFMenu& menu) {
        const std::optional<QRect> frame = settledFrame(server_, menu);
        ASSERT_TRUE(frame) << "the main window was never framed";
        report(QStringLiteral("TFMenu"), QStringLiteral("-"), *frame);
        savePictureAtTheFont(menu, QStringLiteral("TFMenu"));
        EXPECT_TRUE(workArea_.contains(*frame)) << text(*frame).toStdString();
        for (const ToolButtonEntry& entry : toolbarEntries()) {
            const QPushButton* button = menu.button(QString::fromLatin1(entry.name));
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->isVisible() && reachableIn(menu, *button)) << entry.name;
        }
    }

    // The whole frame inside the work area, centred where it is smaller; an
    // items list with rows enough and every column where the width allows.
    void expectInside(Form& window, const QString& source) {
        const QString name = QString::fromLatin1(window.metaObject()->className());
        const std::optional<QRect> frame = settledFrame(server_, window);
        ASSERT_TRUE(frame) << name.toStdString() << " was never framed";
        std::optional<ItemsList> items;
        if (DBGrid* list = itemsListOf(window))
            items = rowsAndColumnsShownBy(*list);
        report(name, source, *frame, items);
        savePictureAtTheFont(window, name + QLatin1Char('-') + source);
        EXPECT_TRUE(workArea_.contains(*frame))
            << name.toStdString() << " " << text(*frame).toStdString();
        if (frame->width() < workArea_.width()) {
            EXPECT_LE(qAbs(frame->center().x() - workArea_.center().x()), 1) << name.toStdString();
        }
        if (frame->height() < workArea_.height()) {
            EXPECT_LE(qAbs(frame->center().y() - workArea_.center().y()), 1) << name.toStdString();
        }
        if (items) {
            EXPECT_GE(items->rows, kFewestItemRows) << name.toStdString();
            EXPECT_TRUE(items->everyColumn || frame->width() == workArea_.width())
                << name.toStdString() << ": columns behind the scroll bar in a narrower window";
        }
    }

    // One line of the child's report.
    static void report(const QString& window, const QString& source, const QRect& frame,
                       const std::optional<ItemsList>& items = std::nullopt) {
        QString line = QStringLiteral("%1 %2: %3 (%4): frame %5")
                           .arg(expectedFont().family)
                           .arg(expectedFont().points)
                           .arg(window, source, text(frame));
        if (items)
            line += QStringLiteral(", items list %1 rows%2")
                        .arg(items->rows)
                        .arg(items->everyColumn ? QString() : QStringLiteral(", columns hidden"));
        std::cout << line.toStdString() << std::endl;
    }

    XServerView server_{qEnvironmentVariable("DISPLAY")};
    QRect workArea_;
    BusinessWindowsRegistered windows_;
};

// Args: the family and size of the font the windows are expected in.
VX_TEST_CHILD(janelasNumaAreaDeTrabalho) {
    expectedFont() = {args.value(0), args.value(1).toInt()};
    ::testing::RegisterTest("WindowsOnThisDesktop", "FramesInsideTheWorkArea", nullptr, nullptr,
                            __FILE__, __LINE__,
                            []() -> MenuFixture* { return new WindowsOnThisDesktop; });
    GTEST_FLAG_SET(filter, "WindowsOnThisDesktop.*");
    // The parent's shard is not the child's: the child runs its one test whole.
    qunsetenv("GTEST_TOTAL_SHARDS");
    qunsetenv("GTEST_SHARD_INDEX");
    int argc = 1;
    char program[] = "test_app";
    char* argv[] = {program, nullptr};
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    return failed || ::testing::UnitTest::GetInstance()->test_to_run_count() != 1;
}

// ---- The test, which starts the desktop and the child.

// The desktop's font as a GNOME desktop gives it, read by GTK where no
// settings daemon runs, for the programs started with this environment: Qt
// takes its gtk3 platform theme on a GNOME desktop, and the theme the font.
void giveDesktopFont(const TestDesktop& desktop, const DesktopFont& font,
                     QProcessEnvironment& environment) {
    const QString folder = desktop.homeFolder() + QStringLiteral("/.config/gtk-3.0");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile settings(folder + QStringLiteral("/settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[Settings]\ngtk-font-name=%1 %2\n")
                       .arg(QLatin1String(font.family))
                       .arg(font.points)
                       .toUtf8());
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
}

class WindowsOnADesktop : public ::testing::TestWithParam<DesktopFont> {};

TEST_P(WindowsOnADesktop, EveryFrameLiesInsideTheWorkAreaAndTheItemsListsShowTheirRows) {
    const DesktopFont& font = GetParam();
    TestDesktop desktop(kNotebook, kPanelHeight);
    ASSERT_TRUE(desktop.started()) << desktop.failure().toStdString();
    QProcessEnvironment environment = desktop.environment();
    if (font.givenByTheDesktop)
        giveDesktopFont(desktop, font, environment);
    ChildProcess child(QStringLiteral("janelasNumaAreaDeTrabalho"),
                       {QString::fromLatin1(font.family), QString::number(font.points)},
                       environment);
    const ChildProcess::End end = child.waitForEnd(kChildGuardMs);
    const std::string output = child.output().toStdString();
    std::cout << output;
    EXPECT_FALSE(end.killed) << child.errors().toStdString();
    EXPECT_EQ(end.exitCode, 0) << child.errors().toStdString();
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, WindowsOnADesktop, ::testing::ValuesIn(kDesktopFonts),
                         [](const ::testing::TestParamInfo<DesktopFont>& font) {
                             return std::string(font.param.name);
                         });

}  // namespace
