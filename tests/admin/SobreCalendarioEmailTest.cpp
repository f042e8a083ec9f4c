// The about window (version as stored, the product's page only over http or
// https), the calendar shown beside the main window on today's date, and the
// e-mail windows that send nothing.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "admin/UCalendario.h"
#include "admin/UEmail.h"
#include "admin/UFiltroEmail.h"
#include "admin/USobre.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Processes.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Edit.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/SeamScript.h"

using namespace menutest;

namespace {

// Shared fixture for these windows: it signs in with the GERENTE and ADMINISTRADOR roles, and
// script_ holds the expected dialogs and messages that each test checks with verify().
class SmallWindows : public MenuFixture {
  protected:
    SmallWindows() { signIn({"GERENTE", "ADMINISTRADOR"}); }
    // Drops the cached installation settings so an address written by one test does not reach the
    // next.
    ~SmallWindows() override { InstallationSettings::forgetCurrentForTests(); }
    // Writes the product address into Vertexa.ini. It then drops the cached settings so the next
    // read sees the new address.
    void setProductAddress(const QString& address) {
        module_.install().writeText(QStringLiteral("Vertexa.ini"),
                                    QStringLiteral("[web]\nproduct_address=%1\n").arg(address));
        InstallationSettings::forgetCurrentForTests();
    }
    SeamScript script_;
};

TEST_F(SmallWindows, AboutShowsTheVersionAsStored) {
    // The version is stored with a comma, and the window is expected to show it unchanged.
    executar(QStringLiteral("update TVERSAO set VERSAO = '1,86'"));
    showMenu();
    script_.expectModal(QStringLiteral("TFSobre"), [](QDialog& window) {
        auto& sobre = static_cast<TFSobre&>(window);
        EXPECT_EQ(sobre.windowTitle(), "Nerabel");
        EXPECT_EQ(sobre.txtVersao->text(), "Versão 1,86");
        EXPECT_EQ(sobre.Label7->text().contains("Site do Vertexa"), true);
    });
    menu().item(QStringLiteral("Sobre"))->trigger();
    script_.verify();
}

TEST_F(SmallWindows, TheProductPageOpensOnlyOverTheWeb) {
    ProcessRecorder recorder;
    QWidget owner;
    TFSobre& sobre = createForm(FSobre, &owner);
    sobre.show();
    // The address is written after the window is created, so the click must read it at click time.
    setProductAddress(QStringLiteral("https://www.vertexa.com.br/produto"));
    QTest::mouseClick(sobre.Label7, Qt::LeftButton);
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0].toString(), "https://www.vertexa.com.br/produto");

    // A file: address is refused. An information message names it, and the recorder still holds
    // only the first page opened.
    setProductAddress(QStringLiteral("file:///etc/passwd"));
    script_.expectInformation(
        QStringLiteral("Não foi possível abrir a página do Vertexa: file:///etc/passwd"));
    // Calls the click handler directly, with no mouse event.
    sobre.Label7Click();
    script_.verify();
    EXPECT_EQ(recorder.opened.size(), 1u);
    sobre.btnFechar->click();
    EXPECT_FALSE(sobre.isVisible());
}

TEST_F(SmallWindows, CalendarOpensOnTodayBesideTheMainWindow) {
    // The clock is fixed on a leap day, so the selected date proves the calendar took the clock's
    // date.
    FixedClock clock(QDate(2024, 2, 29));
    showMenu();
    menu().item(QStringLiteral("Calendário"))->trigger();  // no modal show is expected
    // With nothing expected, verify() fails if any modal window was shown.
    script_.verify();
    ASSERT_TRUE(FCalendario);
    EXPECT_TRUE(FCalendario->isVisible());
    EXPECT_FALSE(FCalendario->isModal());
    EXPECT_EQ(FCalendario->windowTitle(), "Calendário");
    EXPECT_EQ(FCalendario->Calendario->selectedDate(), QDate(2024, 2, 29));
    FCalendario->btnFechar->click();
    EXPECT_FALSE(FCalendario->isVisible());
}

TEST_F(SmallWindows, EmailProfileOpensTheEmptyEmailWindowAndSendsNothing) {
    ProcessRecorder recorder;
    showMenu();
    script_.expectModal(QStringLiteral("TFFiltroEmail"), [this](QDialog& window) {
        auto& filtro = static_cast<TFFiltroEmail&>(window);
        EXPECT_EQ(filtro.txtNumeroClientes->Text(), "50");
        EXPECT_EQ(filtro.RadioGroup1->findChildren<QRadioButton*>().size(), 5);
        EXPECT_EQ(filtro.RadioGroup2->findChildren<QRadioButton*>().size(), 6);
        // The e-mail window's expectation is set inside the filter's check, before btnEmail shows
        // it modally.
        script_.expectModal(QStringLiteral("TFEmail"), [](QDialog& email) {
            EXPECT_EQ(email.windowTitle(), "Envio de Email");
        });
        filtro.btnEmail->click();
        filtro.btnSair->click();
    });
    menu().dispatch(QStringLiteral("FiltroEmail1"));
    script_.verify();
    // Nothing was started or opened, so no e-mail was sent.
    EXPECT_TRUE(recorder.started.empty());
    EXPECT_TRUE(recorder.opened.empty());
}

}  // namespace
