// Every window of the system on the screens people use: a 1366x768 notebook
// and a 1920x1080 desktop, each with a panel of the desktop taking a strip.
// The window is placed as it is when it shows (at its final size, centred,
// never larger than the free area) and every button of it lies inside it.
// With VX_RENDER_DIR set, each window is also saved there as a picture.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <functional>

#include "admin/UPlanoDeFundo.h"
#include "app/UTrocarSenha.h"
#include "app/UUsuarios.h"
#include "forms/MenuWindows.h"
#include "registrations/MenuRegistrations.h"
#include "tests/registrations/RegistrationFixture.h"

namespace {

// The strip a desktop panel takes off the screen.
constexpr int kPanelHeight = 32;

const QSize kScreens[] = {{1366, 768}, {1920, 1080}};

struct WindowCase {
    const char* className;
    std::function<Form&()> create;
};

Form& registered(const char* className) {
    return createMenuWindow(QString::fromLatin1(className), nullptr);
}

std::vector<WindowCase> windows() {
    std::vector<WindowCase> cases;
    for (const char* name :
         {"TFBanco", "TFCentroCusto", "TFCliente", "TFConta", "TFContaBancaria", "TFEmpresa",
          "TFFiltroCentroCusto", "TFFornecedor", "TFGrupo", "TFParametros", "TFProdutos", "TFSetor",
          "TFSubGrupo", "TFTransportadora", "TFVendedor"})
        cases.push_back({name, [name]() -> Form& { return registered(name); }});
    cases.push_back({"TFUsuarios", []() -> Form& { return createForm(FUsuarios, nullptr); }});
    cases.push_back(
        {"TFPlanoDeFundo", []() -> Form& { return createForm(FPlanoDeFundo, nullptr); }});
    cases.push_back({"TFTrocarSenha", []() -> Form& { return createForm(FTrocarSenha, nullptr); }});
    return cases;
}

// A button inside a scrolling area is reached by scrolling; any other lies
// wholly inside the window.
bool reachable(const QAbstractButton& button, const QWidget& window) {
    for (const QWidget* up = button.parentWidget(); up && up != &window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    const QRect onWindow(button.mapTo(&window, QPoint(0, 0)), button.size());
    return window.rect().contains(onWindow);
}

class WindowsOnScreen : public RegistrationFixture {};

TEST_F(WindowsOnScreen, EveryWindowFitsTheScreenWithEveryButtonReachable) {
    registerRegistrationWindows();
    const QString renderFolder = qEnvironmentVariable("VX_RENDER_DIR");
    for (const WindowCase& window : windows()) {
        for (const QSize& screen : kScreens) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3")
                             .arg(QString::fromLatin1(window.className))
                             .arg(screen.width())
                             .arg(screen.height())
                             .toStdString());
            Form& form = window.create();
            form.show();  // its show handler fills it in: its final size
            QCoreApplication::processEvents();
            const QPixmap onScreen = form.screen()->size() == screen
                                         ? form.screen()->grabWindow(0)
                                         : QPixmap();  // where it opened, on a desktop that size
            const QRect available(0, 0, screen.width(), screen.height() - kPanelHeight);
            const QRect placed = form.placementOn(available);
            EXPECT_TRUE(available.marginsRemoved(kWindowFrameAllowance).contains(placed))
                << placed.width() << "x" << placed.height();
            EXPECT_LE(qAbs(placed.center().x() - available.center().x()), 1);
            form.setGeometry(placed);
            QCoreApplication::processEvents();
            for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
                if (!button->isVisibleTo(&form))
                    continue;
                EXPECT_TRUE(reachable(*button, form))
                    << button->objectName().toStdString() << " " << button->text().toStdString();
            }
            if (!renderFolder.isEmpty()) {
                const QString picture =
                    QStringLiteral("%1/%2-%3x%4")
                        .arg(renderFolder, QString::fromLatin1(window.className))
                        .arg(screen.width())
                        .arg(screen.height());
                form.grab().save(picture + QStringLiteral(".png"));
                if (!onScreen.isNull())
                    onScreen.save(picture + QStringLiteral("-screen.png"));
            }
            delete &form;
        }
    }
}

// Shown, a window lies inside the free area of its own screen, centred.
TEST_F(WindowsOnScreen, AShownWindowIsCentredOnItsScreen) {
    registerRegistrationWindows();
    Form& form = registered("TFBanco");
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
