// Every window on real desktops: an X server at 1366x768 with a panel
// keeping a 32 px strip free at the bottom, as a notebook with a desktop
// panel has, under four window managers: openbox (LXDE's and LXQt's), xfwm4
// (Xfce's), metacity (the X11 window manager nearest GNOME's) and KWin (KDE
// Plasma's). What counts is what the window manager does, read from the X
// server: each window the main window opens, and the main window, has its
// whole frame (title bar and borders) inside the work area, a centred window
// stays centred, a window the program opens maximised is held maximised and
// fills the work area (restored by the person, it lies inside the work area,
// and maximised again it fills it), and the items lists of the document
// windows show enough rows to work in. At the fonts desktops give their
// programs: through Qt's gtk3 platform theme as a GNOME desktop gives it
// (GNOME's Cantarell 11; DejaVu Sans 10 and Liberation Sans 10, the fonts of
// Xfce, MATE and Cinnamon), through Qt's own KDE theme as Plasma gives it
// (Noto Sans 10), and at the font Qt takes where the desktop gives none.
//
// The main window comes up maximised on every start, and restored it lies
// inside the work area: on each desktop the program is started several
// times, each time in a fresh process, and signed in as the person does,
// through the login and loading windows.
//
// The test program runs itself again as a child on that desktop; the child
// runs the checks below as tests of its own, and its report says each
// window's frame and rows.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "tests/app/DesktopFonts.h"
#include "tests/app/EveryWindow.h"
#include "tests/app/LoginTestFixture.h"
#include "tests/report/TableDataset.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/XServerView.h"

using namespace menutest;

namespace {

const QSize kNotebook{1366, 768};
constexpr int kPanelHeight = 32;
// Plasma's own font, which its desktop gives the programs.
const DesktopFont kPlasmaFont{"Plasma", "Noto Sans", 10, true};
// A fault that shows in some starts only shows in one of these.
constexpr int kStarts = 5;
// A clerk entering a sale of ten items sees at least half of them.
constexpr int kFewestItemRows = 5;
// Guards against a window manager that never frames a window, or a child
// that never ends: a hang fails the test instead of blocking the run. Not
// speed checks.
constexpr int kFramingGuardMs = 5000;
constexpr int kChildGuardMs = 540000;
// The program shows its main window undisturbed this long before it is
// looked at: window managers frame and maximise a window well within it.
constexpr int kLeftAloneMs = 1000;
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

// The desktop the child runs on and the font its windows are expected in
// (its arguments).
struct ChildDesktop {
    QString windowManager;
    QString family;
    int points = 0;
    int start = 0;  // the program's start, where it is started again and again

    // As its report lines and pictures name it: "xfwm4 Cantarell 11".
    QString name() const {
        return QStringLiteral("%1 %2 %3").arg(windowManager, family).arg(points);
    }
};
ChildDesktop& childDesktop() {
    static ChildDesktop desktop;
    return desktop;
}

QString text(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The window's picture and the screen's (VX_RENDER_DIR), named after the desktop,
// the font and `name`.
void savePictureAtTheFont(QWidget& window, const QString& name) {
    const QString pictured = QStringLiteral("%1-%2%3-%4")
                                 .arg(childDesktop().windowManager, childDesktop().family)
                                 .arg(childDesktop().points)
                                 .arg(name);
    savePicture(window, QStringLiteral("desktop-") + pictured);
    // The whole screen as the person sees it: the frames, the panel's strip.
    if (const QString folder = qEnvironmentVariable("VX_RENDER_DIR"); !folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral("%1/screen-%2.png").arg(folder, pictured));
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

DBGrid* itemsListOf(const QWidget& window) {
    for (const auto& [name, list] : kItemsLists)
        if (QLatin1String(window.metaObject()->className()) == QLatin1String(name))
            return window.findChild<DBGrid*>(QString::fromLatin1(list));
    return nullptr;
}

// One line of the child's report.
void report(const QString& window, const QString& source, const QRect& frame, bool maximised,
            const std::optional<ItemsList>& items = std::nullopt) {
    QString line = QStringLiteral("%1: %2 (%3): frame %4%5")
                       .arg(childDesktop().name(), window, source, text(frame),
                            maximised ? QStringLiteral(" maximised") : QString());
    if (items)
        line += QStringLiteral(", items list %1 rows%2")
                    .arg(items->rows)
                    .arg(items->everyColumn ? QString() : QStringLiteral(", columns hidden"));
    std::cout << line.toStdString() << std::endl;
}

// Where a window the person restores must lie: inside the work area, and
// centred too where the program knew the frame of a normal window when it
// placed it. The first window the program shows is placed for an allowance
// before any window is framed (in the program, the login window is first).
enum class Restored { Inside, Centred };

// What a child reads of its desktop from the X server, and the checks every
// window shown on it must pass.
class ThisDesktop {
  public:
    // The desktop's font reached the program, and the toolkit's free area is
    // the work area the window manager set.
    void expectReady() {
        const QFontInfo font(QApplication::font());
        ASSERT_EQ(font.family(), childDesktop().family) << "the desktop's font did not reach";
        ASSERT_EQ(font.pointSize(), childDesktop().points);
        ASSERT_TRUE(server_.connected());
        const std::optional<QRect> workArea = server_.workArea();
        ASSERT_TRUE(workArea);
        workArea_ = *workArea;
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), workArea_);
    }

    const QRect& workArea() const { return workArea_; }

    // The frame the window manager gives a shown window, read from the X
    // server once the window stands where the program last put it (or where
    // the window manager put a maximised one) and has stayed put a while. A
    // window that never stands where the program put it has the frame it has
    // at the end of the wait; one never framed has none.
    std::optional<QRect> settledFrame(QWidget& window) {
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
            const std::optional<QRect> now = server_.frameOf(id);
            if (now != frame || server_.areaOf(id) != window.geometry()) {
                frame = now;
                still.restart();
            } else if (frame && still.elapsed() >= kSettledMs) {
                return frame;
            }
        }
        return server_.frameOf(id);
    }

    bool heldMaximised(QWidget& window) {
        return server_.heldMaximised(static_cast<unsigned>(window.winId()));
    }

    // A window the program opens maximised is held so by the window manager,
    // and one the window manager holds maximised fills the work area.
    void expectFillingWhenMaximised(QWidget& window, const QRect& frame, bool held) const {
        const std::string name = window.metaObject()->className();
        if (window.windowState() & Qt::WindowMaximized) {
            EXPECT_TRUE(held) << name << " opened maximised, not held so";
        }
        if (held) {
            EXPECT_EQ(text(frame), text(workArea_)) << name << " held maximised, not filling";
        }
    }

    // A frame smaller than the work area lies in its middle.
    void expectCentred(const QRect& frame, const std::string& name) const {
        if (frame.width() < workArea_.width()) {
            EXPECT_LE(qAbs(frame.center().x() - workArea_.center().x()), 1) << name;
        }
        if (frame.height() < workArea_.height()) {
            EXPECT_LE(qAbs(frame.center().y() - workArea_.center().y()), 1) << name;
        }
    }

    // The person restores a window held maximised with its title bar's
    // button: its whole frame lies inside the work area, centred where asked
    // and the window manager restores the place the program gave it (all but
    // KWin, which picks its own). Maximised again the same way, it fills the
    // work area.
    void expectRestoredInsideAndFillingAgain(QWidget& window, Restored where) {
        const QString name = QString::fromLatin1(window.metaObject()->className());
        const std::optional<QRect> restored = frameOnceAsked(window, false);
        ASSERT_TRUE(restored) << name.toStdString() << " was never restored";
        report(name, QStringLiteral("restored"), *restored, false);
        savePictureAtTheFont(window, name + QStringLiteral("-restored"));
        EXPECT_TRUE(workArea_.contains(*restored))
            << name.toStdString() << " restored to " << text(*restored).toStdString();
        if (where == Restored::Centred &&
            childDesktop().windowManager != programOf(WindowManager::KWin))
            expectCentred(*restored, name.toStdString() + " restored");
        const std::optional<QRect> again = frameOnceAsked(window, true);
        ASSERT_TRUE(again) << name.toStdString() << " was never maximised again";
        report(name, QStringLiteral("maximised again"), *again, true);
        EXPECT_EQ(text(*again), text(workArea_)) << name.toStdString() << " maximised again";
    }

    // Asks the window manager to maximise or restore the window, and reads
    // its frame once it holds it so and the frame has settled.
    std::optional<QRect> frameOnceAsked(QWidget& window, bool maximised) {
        const auto id = static_cast<unsigned>(window.winId());
        server_.askToMaximise(id, maximised);
        if (!QTest::qWaitFor([&] { return server_.heldMaximised(id) == maximised; },
                             kFramingGuardMs))
            return std::nullopt;
        return settledFrame(window);
    }

  private:
    XServerView server_{qEnvironmentVariable("DISPLAY")};
    QRect workArea_;
};

class WindowsOnThisDesktop : public MenuFixture {
  protected:
    void TestBody() override {
        ASSERT_NO_FATAL_FAILURE(desktop_.expectReady());
        signIn({QStringLiteral("CHEFE"), QStringLiteral("ADMINISTRADOR")});
        TFMenu& menu = showMenu();
        expectMainWindowInside(menu);
        openEveryWindow(menu, [this](Form& window, const QString& source) {
            SCOPED_TRACE(source.toStdString());
            expectInside(window, source);
        });
        expectPreviewInside();
    }

    // Maximised, the whole frame inside the work area, every toolbar button in the window.
    void expectMainWindowInside(TFMenu& menu) {
        const std::optional<QRect> frame = desktop_.settledFrame(menu);
        ASSERT_TRUE(frame) << "the main window was never framed";
        const bool maximised = desktop_.heldMaximised(menu);
        report(QStringLiteral("TFMenu"), QStringLiteral("-"), *frame, maximised);
        savePictureAtTheFont(menu, QStringLiteral("TFMenu"));
        EXPECT_TRUE(desktop_.workArea().contains(*frame)) << text(*frame).toStdString();
        desktop_.expectFillingWhenMaximised(menu, *frame, maximised);
        for (const ToolButtonEntry& entry : toolbarEntries()) {
            const QPushButton* button = menu.button(QString::fromLatin1(entry.name));
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->isVisible() && reachableIn(menu, *button)) << entry.name;
        }
        if (maximised)  // shown first, before any window was framed
            desktop_.expectRestoredInsideAndFillingAgain(menu, Restored::Inside);
    }

    // The whole frame inside the work area, centred where it is smaller; an
    // items list with rows enough and every column where the width allows.
    void expectInside(QDialog& window, const QString& source) {
        const QString name = QString::fromLatin1(window.metaObject()->className());
        const std::optional<QRect> frame = desktop_.settledFrame(window);
        ASSERT_TRUE(frame) << name.toStdString() << " was never framed";
        std::optional<ItemsList> items;
        if (DBGrid* list = itemsListOf(window))
            items = rowsAndColumnsShownBy(*list);
        const bool maximised = desktop_.heldMaximised(window);
        report(name, source, *frame, maximised, items);
        savePictureAtTheFont(window, name + QLatin1Char('-') + source);
        const QRect& workArea = desktop_.workArea();
        EXPECT_TRUE(workArea.contains(*frame))
            << name.toStdString() << " " << text(*frame).toStdString();
        desktop_.expectFillingWhenMaximised(window, *frame, maximised);
        desktop_.expectCentred(*frame, name.toStdString());
        if (maximised && window.windowFlags() & Qt::WindowMaximizeButtonHint)
            desktop_.expectRestoredInsideAndFillingAgain(window, Restored::Centred);
        if (items) {
            EXPECT_GE(items->rows, kFewestItemRows) << name.toStdString();
            EXPECT_TRUE(items->everyColumn || frame->width() == workArea.width())
                << name.toStdString() << ": columns behind the scroll bar in a narrower window";
        }
    }

    // A report's preview, which opens maximised with only a close box.
    void expectPreviewInside() {
        TableDataset rows({QStringLiteral("NOME")},
                          {{QStringLiteral("Indústria de Móveis São João Batista Ltda.")}});
        Report report;
        report.setReportTitle(QStringLiteral("Relatório de Clientes"));
        report.setDataSet(&rows);
        report.addBand(BandType::Detail)
            ->addDataText(QRectF(0, 0, 400, 18), QStringLiteral("NOME"));
        ASSERT_TRUE(report.PreviewMaximized());
        bool shown = false;
        OpenedWindows seam([&](QDialog& preview) {
            shown = true;
            expectInside(preview, QStringLiteral("Report::Preview"));
        });
        report.Preview();
        EXPECT_TRUE(shown) << "no preview was shown";
    }

    ThisDesktop desktop_;
    BusinessWindowsRegistered windows_;
};

// The desktop seam as the program has it while it starts: each modal window
// blocks its opener until it closes. The main window is checked a while after
// it shows, then closed (which ends the program, as the test does). Until
// then the program takes the window manager's messages in its own event loop
// one by one, as it does for the person: a test's waiting loop, which sleeps
// between its turns, would take them in bundles and hide what the program
// does with each.
class ShownAsTheProgramShowsThem : public OpenedWindows {
  public:
    using OpenedWindows::OpenedWindows;

    int showModal(QDialog& window) override {
        if (qobject_cast<TFMenu*>(&window))
            QTimer::singleShot(kLeftAloneMs, &window, [this, &window] { checkAndClose(window); });
        return window.exec();
    }
    void endProgram() override {}
};

// One start of the program: the person signs in with the account the login
// window offers, the loading window loads the data and shows the main window,
// which comes up maximised and filling the work area.
class MainWindowOnThisDesktop : public ::testing::Test {
  protected:
    void TestBody() override {
        ASSERT_NO_FATAL_FAILURE(desktop_.expectReady());
        logintest::Instalacao installation;
        const std::unique_ptr<TFLogin> login = logintest::abrirLogin();
        ASSERT_TRUE(login->loginDisponivel());
        ASSERT_TRUE(logintest::mostrarAtiva(login.get()));
        bool shown = false;
        ShownAsTheProgramShowsThem seam([&](QDialog& menu) {
            shown = true;
            expectMaximisedFillingTheWorkArea(menu);
        });
        login->btnEntrar->click();
        EXPECT_TRUE(shown) << "the main window never showed";
    }

    void expectMaximisedFillingTheWorkArea(QDialog& menu) {
        const std::optional<QRect> frame = desktop_.settledFrame(menu);
        ASSERT_TRUE(frame) << "the main window was never framed";
        const bool maximised = desktop_.heldMaximised(menu);
        report(QStringLiteral("TFMenu"), QStringLiteral("start %1").arg(childDesktop().start),
               *frame, maximised);
        EXPECT_TRUE(maximised) << "the main window came up not maximised, its frame at "
                               << text(*frame).toStdString();
        EXPECT_EQ(text(*frame), text(desktop_.workArea()));
        if (maximised)
            desktop_.expectRestoredInsideAndFillingAgain(menu, Restored::Centred);
    }

    ThisDesktop desktop_;
};

// Runs one test of the child's own, whole; says whether it failed.
template <class Fixture, class Test>
int runTheChildsTest(const char* suite) {
    ::testing::RegisterTest(suite, "OnThisDesktop", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> Fixture* { return new Test; });
    GTEST_FLAG_SET(filter, QStringLiteral("%1.*").arg(QLatin1String(suite)).toStdString());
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

// Args: the window manager, and the family and size of the font the windows
// are expected in.
VX_TEST_CHILD(janelasNumaAreaDeTrabalho) {
    childDesktop() = {args.value(0), args.value(1), args.value(2).toInt()};
    return runTheChildsTest<MenuFixture, WindowsOnThisDesktop>("WindowsOnThisDesktop");
}

// Args: the same, and the number of the start.
VX_TEST_CHILD(janelaPrincipalNumaAreaDeTrabalho) {
    childDesktop() = {args.value(0), args.value(1), args.value(2).toInt(), args.value(3).toInt()};
    return runTheChildsTest<::testing::Test, MainWindowOnThisDesktop>("MainWindowOnThisDesktop");
}

// ---- The tests, which start the desktop and the children.

// Writes a file of settings under the desktop's home, `path` from there, for
// the programs started on the desktop.
void writeSettings(const TestDesktop& desktop, const QString& path, const QString& text) {
    const QFileInfo where(desktop.homeFolder() + QLatin1Char('/') + path);
    ASSERT_TRUE(QDir().mkpath(where.path()));
    QFile settings(where.filePath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(text.toUtf8());
}

// The desktop's font as a GNOME desktop gives it, read by GTK where no
// settings daemon runs, for the programs started with this environment: Qt
// takes its gtk3 platform theme on a GNOME desktop, and the theme the font.
void giveGnomeFont(const TestDesktop& desktop, const DesktopFont& font,
                   QProcessEnvironment& environment) {
    writeSettings(desktop, QStringLiteral(".config/gtk-3.0/settings.ini"),
                  QStringLiteral("[Settings]\ngtk-font-name=%1 %2\n")
                      .arg(QLatin1String(font.family))
                      .arg(font.points));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
}

// The desktop's font as a Plasma 5 session gives it to a Qt 6 program: Qt
// takes its own KDE theme in a KDE session, and the theme reads the font from
// kdeglobals. No gtk3 theme is involved.
void givePlasmaFont(const TestDesktop& desktop, const DesktopFont& font,
                    QProcessEnvironment& environment) {
    writeSettings(desktop, QStringLiteral(".config/kdeglobals"),
                  QStringLiteral("[General]\nfont=%1,%2,-1,5,50,0,0,0,0,0\n")
                      .arg(QLatin1String(font.family))
                      .arg(font.points));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    environment.insert(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
    environment.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
}

// A window manager and a font given on its desktop.
struct DesktopCase {
    WindowManager manager;
    DesktopFont font;
};

// Openbox at every font; xfwm4 and metacity, whose maximised windows and
// frames differ from openbox's, at Qt's font and at GNOME's, the largest;
// KWin at Qt's font and at Plasma's.
std::vector<DesktopCase> desktopCases() {
    std::vector<DesktopCase> cases;
    for (const DesktopFont& font : kDesktopFonts) {
        cases.push_back({WindowManager::Openbox, font});
        if (!font.givenByTheDesktop || std::string_view(font.name) == "Gnome") {
            cases.push_back({WindowManager::Xfwm4, font});
            cases.push_back({WindowManager::Metacity, font});
        }
        if (!font.givenByTheDesktop)
            cases.push_back({WindowManager::KWin, font});
    }
    cases.push_back({WindowManager::KWin, kPlasmaFont});
    return cases;
}

void PrintTo(const DesktopCase& tried, std::ostream* out) {
    *out << programOf(tried.manager).toStdString() << " ";
    PrintTo(tried.font, out);
}

// The desktop of the case, its font given as that desktop gives it (KWin's
// as Plasma, the others' as GNOME).
class WindowsOnADesktop : public ::testing::TestWithParam<DesktopCase> {
  protected:
    void SetUp() override {
        const auto& [manager, font] = GetParam();
        desktop_ = std::make_unique<TestDesktop>(kNotebook, kPanelHeight, manager);
        ASSERT_TRUE(desktop_->started()) << desktop_->failure().toStdString();
        environment_ = desktop_->environment();
        if (!font.givenByTheDesktop)
            return;
        if (manager == WindowManager::KWin)
            ASSERT_NO_FATAL_FAILURE(givePlasmaFont(*desktop_, font, environment_));
        else
            ASSERT_NO_FATAL_FAILURE(giveGnomeFont(*desktop_, font, environment_));
    }

    // Runs a child on the desktop until it ends; its report goes to the
    // output, its failures fail the test.
    void runChild(const QString& name, const QStringList& moreArguments = {}) {
        const auto& [manager, font] = GetParam();
        ChildProcess child(name,
                           QStringList{programOf(manager), QString::fromLatin1(font.family),
                                       QString::number(font.points)} +
                               moreArguments,
                           environment_);
        const ChildProcess::End end = child.waitForEnd(kChildGuardMs);
        std::cout << child.output().toStdString();
        EXPECT_FALSE(end.killed) << child.errors().toStdString();
        EXPECT_EQ(end.exitCode, 0) << child.errors().toStdString();
    }

    std::unique_ptr<TestDesktop> desktop_;
    QProcessEnvironment environment_;
};

TEST_P(WindowsOnADesktop, EveryFrameLiesInsideTheWorkAreaAndTheItemsListsShowTheirRows) {
    runChild(QStringLiteral("janelasNumaAreaDeTrabalho"));
}

TEST_P(WindowsOnADesktop, TheMainWindowComesUpMaximisedOnEveryStart) {
    for (int start = 1; start <= kStarts; ++start) {
        SCOPED_TRACE(start);
        runChild(QStringLiteral("janelaPrincipalNumaAreaDeTrabalho"), {QString::number(start)});
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagersAndFonts, WindowsOnADesktop,
                         ::testing::ValuesIn(desktopCases()),
                         [](const ::testing::TestParamInfo<DesktopCase>& tried) {
                             return programOf(tried.param.manager).toStdString() + "_" +
                                    tried.param.font.name;
                         });

}  // namespace
