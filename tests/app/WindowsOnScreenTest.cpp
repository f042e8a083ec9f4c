// Every window on the screens people use: a 1366x768 notebook and a
// 1920x1080 desktop, each with a panel of the desktop taking a strip, at the
// fonts desktops give their programs. Each window the main window opens is
// opened as its opener opens it (tests/app/EveryWindow.h). The window is placed as it
// is when it shows (at its final size, centred, never larger than the free
// area less its title bar and borders), its layout has the room it needs
// there, and every button of it lies inside it. With VX_RENDER_DIR set, each
// window is also saved there as a picture at each size and font.
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <functional>

#include "app/UTrocarSenha.h"
#include "platform/ui/Seams.h"
#include "tests/app/DesktopFonts.h"
#include "tests/app/EveryWindow.h"

using namespace menutest;

namespace {

// The strip a desktop panel takes off the screen.
constexpr int kPanelHeight = 32;

const QSize kScreens[] = {{1366, 768}, {1920, 1080}};

// The application's font for the life of a test, set by the test itself so
// that what it finds does not depend on the fonts of the machine it runs on;
// the one before it after.
class ApplicationFont {
  public:
    explicit ApplicationFont(const DesktopFont& desktop) : previous_(QApplication::font()) {
        QApplication::setFont(QFont(QString::fromLatin1(desktop.family), desktop.points));
    }
    ~ApplicationFont() { QApplication::setFont(previous_); }

  private:
    QFont previous_;
};

// The screen's free area: all of it but the desktop's panel.
QRect freeAreaOf(const QSize& screen) {
    return QRect(0, 0, screen.width(), screen.height() - kPanelHeight);
}

// The window's boxes and buttons in the order Tab goes through them.
QStringList tabOrder(const Form& form) {
    QStringList order;
    for (const QWidget* widget = form.nextInFocusChain(); widget != &form;
         widget = widget->nextInFocusChain())
        if (widget->window() == &form && (widget->focusPolicy() & Qt::TabFocus))
            order << widget->objectName();
    return order;
}

// A shown window laid out and placed on each screen as it is there (a
// maximised one takes the free area): within the free area less the frame,
// centred, its layout's minimum inside, every visible button inside it, and
// Tab going through its boxes in the same order on every screen. `name`
// names the pictures.
void expectOnEveryScreen(Form& form, const QString& name) {
    const Qt::WindowStates state = form.windowState();
    const QStringList order = tabOrder(form);
    for (const QSize& screen : kScreens) {
        SCOPED_TRACE(QStringLiteral("%1 at %2x%3")
                         .arg(name)
                         .arg(screen.width())
                         .arg(screen.height())
                         .toStdString());
        const QRect available = freeAreaOf(screen);
        const QRect room = available.marginsRemoved(kWindowFrameAllowance);
        form.setWindowState(state);
        const QRect placed = form.placementOn(available);
        form.setWindowState(Qt::WindowNoState);
        EXPECT_TRUE(room.contains(placed)) << placed.width() << "x" << placed.height();
        EXPECT_LE(qAbs(placed.center().x() - room.center().x()), 1);
        const QSize minimum = form.minimumSizeHint().expandedTo(form.minimumSize());
        EXPECT_LE(minimum.width(), room.width()) << "its layout needs " << minimum.width();
        EXPECT_LE(minimum.height(), room.height()) << "its layout needs " << minimum.height();
        EXPECT_EQ(tabOrder(form), order);
        form.setGeometry(placed);
        QCoreApplication::processEvents();
        for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(&form) || button->window() != &form)
                continue;
            EXPECT_TRUE(reachableIn(form, *button))
                << button->objectName().toStdString() << " " << button->text().toStdString();
        }
        savePicture(form,
                    QStringLiteral("%1-%2x%3").arg(name).arg(screen.width()).arg(screen.height()));
    }
}

class WindowsOnScreen : public MenuFixture, public ::testing::WithParamInterface<DesktopFont> {
  protected:
    void SetUp() override {
        const QFontInfo font(QApplication::font());
        ASSERT_EQ(font.family(), QString::fromLatin1(GetParam().family))
            << "the font is not installed (scripts/install-deps.sh installs it)";
    }

    // The pictures' names: the window's and the font's.
    static QString pictureName(const QString& window) {
        return window + QLatin1Char('-') + QString::fromLatin1(GetParam().name);
    }

    ApplicationFont font_{GetParam()};
    BusinessWindowsRegistered windows_;
};

// Each item and button of the main window (and the handlers no control
// reaches) opens its windows as a click on it does; with the few windows
// those open, every registered window is opened.
TEST_P(WindowsOnScreen, EveryWindowTheMainWindowOpensFitsTheScreenWithEveryButtonReachable) {
    signIn({QStringLiteral("CHEFE"), QStringLiteral("ADMINISTRADOR")});
    const QStringList opened = openEveryWindow(showMenu(), [](Form& window, const QString& source) {
        const QString className = QString::fromLatin1(window.metaObject()->className());
        expectOnEveryScreen(window, pictureName(source + QLatin1Char('-') + className));
    });
    for (const QString& window : registeredMenuWindows())
        EXPECT_TRUE(opened.contains(window)) << window.toStdString() << " was never opened";
}

// The password change the login window opens.
TEST_P(WindowsOnScreen, ThePasswordChangeFitsTheScreen) {
    TFTrocarSenha& window = createForm(FTrocarSenha, nullptr);
    window.show();
    QCoreApplication::processEvents();
    expectOnEveryScreen(window, pictureName(QStringLiteral("TFTrocarSenha")));
    delete &window;
}

// A panel a window shows on demand (a title's alteration or settlement, an
// order's conversion into a purchase, a settlement in the consults) is laid
// out for the screen with its window while hidden: shown later, on a window
// placed before, it keeps within the screen with its buttons.
TEST_P(WindowsOnScreen, APanelShownOnDemandKeepsItsWindowOnTheScreen) {
    const struct {
        const char* window;
        const char* panel;
    } cases[] = {
        {"TFContasAReceber", "Panel4"}, {"TFContasAReceber", "Panel5"},
        {"TFContasAPagar", "Panel4"},   {"TFPedidoCompra", "Panel5"},
        {"TFConsultaVendas", "Panel7"}, {"TFConsultaCompras", "Panel7"},
    };
    const QRect notebook = freeAreaOf(kScreens[0]);
    const QRect room = notebook.marginsRemoved(kWindowFrameAllowance);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.panel);
        Form& form = createMenuWindow(QString::fromLatin1(c.window), nullptr);
        form.setWindowState(Qt::WindowNoState);
        form.show();
        QCoreApplication::processEvents();  // placed again at its final size
        form.setGeometry(form.placementOn(notebook));
        QCoreApplication::processEvents();
        auto* panel = form.findChild<QWidget*>(QString::fromLatin1(c.panel));
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->isHidden());
        showPageOf(*panel);
        panel->show();
        form.layout()->activate();
        QCoreApplication::processEvents();
        EXPECT_LE(form.minimumSizeHint().width(), room.width());
        for (const QAbstractButton* button : panel->findChildren<QAbstractButton*>())
            EXPECT_LE(button->mapTo(&form, QPoint(button->width(), 0)).x(), room.width())
                << button->objectName().toStdString();
        savePicture(form, pictureName(QStringLiteral("%1-%2-1366x768")
                                          .arg(QLatin1String(c.window), QLatin1String(c.panel))));
        delete &form;
    }
}

// Shown, a window lies inside the free area of its own screen, centred.
TEST_P(WindowsOnScreen, AShownWindowIsCentredOnItsScreen) {
    Form& form = createMenuWindow(QStringLiteral("TFBanco"), nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(form.frameGeometry()));
    const QRect inner = form.geometry();  // the window's own area, inside its frame
    const QRect room = available.marginsRemoved(kWindowFrameAllowance);
    EXPECT_LE(qAbs(inner.center().x() - room.center().x()), 2);
    EXPECT_LE(qAbs(inner.center().y() - room.center().y()), 2);
    delete &form;
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, WindowsOnScreen, ::testing::ValuesIn(kDesktopFonts),
                         [](const ::testing::TestParamInfo<DesktopFont>& font) {
                             return std::string(font.param.name);
                         });

}  // namespace
