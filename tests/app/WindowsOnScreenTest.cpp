// Every window on the screens people use: a 1366x768 notebook and a
// 1920x1080 desktop, each with a panel of the desktop taking a strip. Each
// window the main window opens is opened as its menu item or toolbar button
// opens it, through the main window's dispatch itself: with the mode
// variables, captions, filters and pre-created rows of its opener, which
// change what the window shows (the payables window is not the receivables
// window). The window is placed as it is when it shows (at its final size,
// centred, never larger than the free area less its title bar and borders)
// and every button of it lies inside it. With VX_RENDER_DIR set, each window
// is also saved there as a picture at each size.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <functional>

#include "app/UTrocarSenha.h"
#include "platform/ui/Seams.h"
#include "tests/app/MenuTestFixture.h"

using namespace menutest;

namespace {

// The strip a desktop panel takes off the screen.
constexpr int kPanelHeight = 32;

const QSize kScreens[] = {{1366, 768}, {1920, 1080}};

// A button inside a scrolling area is reached by scrolling; any other lies
// wholly inside the window.
bool reachable(const QAbstractButton& button, const QWidget& window) {
    for (const QWidget* up = button.parentWidget(); up && up != &window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    const QRect onWindow(button.mapTo(&window, QPoint(0, 0)), button.size());
    return window.rect().contains(onWindow);
}

// A shown window placed on each screen as it places itself there (a
// maximised one takes the free area): within the free area less the frame,
// centred, every visible button inside it. `name` names the pictures.
void expectOnEveryScreen(Form& form, const QString& name) {
    const QString renderFolder = qEnvironmentVariable("VX_RENDER_DIR");
    const bool maximised = form.windowState() & Qt::WindowMaximized;
    std::vector<QRect> placements;
    for (const QSize& screen : kScreens) {
        const QRect available(0, 0, screen.width(), screen.height() - kPanelHeight);
        placements.push_back(maximised ? available.marginsRemoved(kWindowFrameAllowance)
                                       : form.placementOn(available));
    }
    form.setWindowState(Qt::WindowNoState);
    for (size_t i = 0; i < placements.size(); ++i) {
        const QSize& screen = kScreens[i];
        const QRect& placed = placements[i];
        SCOPED_TRACE(QStringLiteral("%1 at %2x%3")
                         .arg(name)
                         .arg(screen.width())
                         .arg(screen.height())
                         .toStdString());
        const QRect available(0, 0, screen.width(), screen.height() - kPanelHeight);
        const QRect room = available.marginsRemoved(kWindowFrameAllowance);
        EXPECT_TRUE(room.contains(placed)) << placed.width() << "x" << placed.height();
        EXPECT_LE(qAbs(placed.center().x() - room.center().x()), 1);
        const QSize minimum = form.minimumSizeHint().expandedTo(form.minimumSize());
        EXPECT_LE(minimum.width(), room.width()) << "its layout needs " << minimum.width();
        EXPECT_LE(minimum.height(), room.height()) << "its layout needs " << minimum.height();
        form.setGeometry(placed);
        QCoreApplication::processEvents();
        for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(&form) || button->window() != &form)
                continue;
            EXPECT_TRUE(reachable(*button, form))
                << button->objectName().toStdString() << " " << button->text().toStdString();
        }
        if (!renderFolder.isEmpty())
            form.grab().save(QStringLiteral("%1/%2-%3x%4.png")
                                 .arg(renderFolder, name)
                                 .arg(screen.width())
                                 .arg(screen.height()));
    }
}

// Windows no item of the main window opens, each reached from the window
// that opens it by a click on its button.
const struct {
    const char* opener;
    const char* button;
} kOpenedByWindows[] = {
    {"TFMateriaPrima", "btnConsultar"},
    {"TFEntradaMateriaPrima", "btnConsultar"},
    {"TFCompraMateriaPrima", "btnConsultar"},
};

// The desktop seam while the main window opens its windows: each modal
// window is shown, checked and closed; messages are noted, an error box
// fails the test, and a question is answered No (opening a window changes
// nothing the person did not ask for).
class OpenedWindows : public UiSeam {
  public:
    explicit OpenedWindows(std::function<void(Form&)> check)
        : check_(std::move(check)), previous_(installUiSeam(this)) {}
    ~OpenedWindows() override { installUiSeam(previous_); }

    // Checks a window shown without blocking its opener and closes it.
    void checkAndClose(Form& window) {
        check_(window);
        window.close();
    }

    void information(const QString& text) override { messages << text; }
    bool confirm(const QString& text) override {
        messages << text;
        return false;
    }
    void error(const QString& text) override { ADD_FAILURE() << text.toStdString(); }
    int showModal(QDialog& window) override {
        window.show();
        QCoreApplication::processEvents();  // placed again at its final size
        if (auto* form = qobject_cast<Form*>(&window))
            check_(*form);
        window.close();
        return QDialog::Rejected;
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> choosePicture(QWidget*) override { return std::nullopt; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    void endProgram() override { ADD_FAILURE() << "the program was ended"; }

    QStringList messages;

  private:
    std::function<void(Form&)> check_;
    UiSeam* previous_;
};

class WindowsOnScreen : public MenuFixture {
  protected:
    // The windows other than the main window left on the screen.
    std::vector<Form*> shownWindows() {
        std::vector<Form*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<Form*>(widget);
                form && form != &menu() && form->isVisible())
                shown.push_back(form);
        return shown;
    }

    BusinessWindowsRegistered windows_;
};

// Each item and button of the main window (and the handlers no control
// reaches) opens its windows as a click on it does; with the few windows
// those open, every registered window is opened.
TEST_F(WindowsOnScreen, EveryWindowTheMainWindowOpensFitsTheScreenWithEveryButtonReachable) {
    signIn({QStringLiteral("CHEFE"), QStringLiteral("ADMINISTRADOR")});
    showMenu();
    QString source;
    QStringList opened;
    OpenedWindows seam([&](Form& window) {
        const QString className = QString::fromLatin1(window.metaObject()->className());
        const bool first = !opened.contains(className);
        opened << className;
        expectOnEveryScreen(window, source + QLatin1Char('-') + className);
        for (const auto& [opener, button] : kOpenedByWindows)
            if (first && className == QLatin1String(opener))
                window.findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
    });
    for (const MenuHandler& handler : menuHandlers()) {
        if (handler.windows.isEmpty())
            continue;
        source = handler.source;
        SCOPED_TRACE(source.toStdString());
        ASSERT_TRUE(TFMenu::wired(source));
        menu().dispatch(source);
        for (Form* window : shownWindows()) seam.checkAndClose(*window);  // shown without blocking
    }
    for (const QString& window : registeredMenuWindows())
        EXPECT_TRUE(opened.contains(window)) << window.toStdString() << " was never opened";
}

// The password change the login window opens.
TEST_F(WindowsOnScreen, ThePasswordChangeFitsTheScreen) {
    TFTrocarSenha& window = createForm(FTrocarSenha, nullptr);
    window.show();
    QCoreApplication::processEvents();
    expectOnEveryScreen(window, QStringLiteral("TFTrocarSenha"));
    delete &window;
}

// Shown, a window lies inside the free area of its own screen, centred.
TEST_F(WindowsOnScreen, AShownWindowIsCentredOnItsScreen) {
    Form& form = createMenuWindow(QStringLiteral("TFBanco"), nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(form.frameGeometry()));
    const QRect inner =
        form.geometry().translated(kWindowFrameAllowance.left(), kWindowFrameAllowance.top());
    const QRect room = available.marginsRemoved(kWindowFrameAllowance);
    EXPECT_LE(qAbs(inner.center().x() - room.center().x()), 2);
    EXPECT_LE(qAbs(inner.center().y() - room.center().y()), 2);
    delete &form;
}

}  // namespace
