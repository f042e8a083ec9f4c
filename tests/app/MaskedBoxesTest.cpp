// Every kind of masked box, in the windows the main window opens, takes a
// click and then typing alike: the data-aware boxes of the entry windows and
// the plain ones of the consults' periods and the report filters. A click
// anywhere in a filled box that had no focus types the value over from its
// start; a click in a blank one types from its first blank.
#include <QPushButton>
#include <functional>

#include "platform/sys/Clock.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/Typing.h"

using namespace menutest;

namespace {

struct BoxCase {
    const char* kind;
    const char* source;  // the main window's item or button
    const char* window;
    const char* box;              // a plain box by name, or the column of a data-aware one
    const char* start = nullptr;  // the button that opens the record for typing
};

const BoxCase kBoxes[] = {
    {"document consult's period", "ConsultarVendas1", "TFConsultaVendas", "txtDataFinal"},
    {"period consult", "ConsultaCheques1", "TFConsultaCheques", "txtDataFinal"},
    {"list report filter", "RelVendasPeriodo1", "TFFiltroRelatorioVendasPeriodo", "txtDataFinal"},
    {"movement report filter", "RelMovimentacoes1", "TFFiltroMovimentacoes", "txtDataFinal"},
    {"cash book period", "FluxoCaixaMensal1", "TFConsultaFluxoCaixa", "txtDataFinal"},
    {"receivables' period", "btnContRec", "TFContasAReceber", "txtDataFinal"},
    {"data-aware box of an entry", "EntradaProdutos1", "TFEntrada", "DATA", "btnNovo"},
    {"data-aware box of a registration", "Clientes1", "TFCliente", "DATANASC", "btnAlterar"},
};

Edit* boxOf(QWidget& window, const QString& nameOrColumn) {
    if (auto* named = window.findChild<Edit*>(nameOrColumn))
        return named;
    return shownBoxBoundTo(window, nameOrColumn);
}

class MaskedBoxes : public MenuFixture {
  protected:
    MaskedBoxes() : clock_(QDateTime(QDate(2026, 2, 10), QTime(9, 30))) {
        signIn({QStringLiteral("CHEFE"), QStringLiteral("ADMINISTRADOR")});
        executar(
            QStringLiteral("insert into TCLIENTE (CODIGO, NOME, DATANASC) values (1, "
                           "'MARIA APARECIDA DOS SANTOS OLIVEIRA', '2026-02-10')"));
        showMenu();
    }

    FixedClock clock_;
    BusinessWindowsRegistered windows_;
};

TEST_F(MaskedBoxes, EveryKindTakesAClickThenTypingAlike) {
    const struct {
        const char* what;
        const char* shown;  // what the box holds before the click
        int clickedBefore;  // the caret position the click falls on
    } clicks[] = {
        {"a click in the middle of a filled box", "10/02/2026", 5},
        {"a click on the year of a filled box", "10/02/2026", 7},
        {"a click in the middle of a blank box", "", 5},
    };
    for (const BoxCase& c : kBoxes) {
        for (const auto& click : clicks) {
            SCOPED_TRACE(std::string(c.kind) + ": " + click.what);
            SeamScript script;  // an error box fails the test
            script.expectModal(QString::fromLatin1(c.window), [&](QDialog& dialog) {
                auto& w = static_cast<Form&>(dialog);
                activate(&w);
                if (c.start)
                    w.findChild<QPushButton*>(QString::fromLatin1(c.start))->click();
                Edit* box = boxOf(w, QString::fromLatin1(c.box));
                ASSERT_TRUE(box);
                ASSERT_TRUE(box->isEnabled());
                box->setFocus(Qt::OtherFocusReason);
                box->setText(QString::fromLatin1(click.shown));
                w.focusSink()->setFocus(Qt::OtherFocusReason);  // the box is left as it is
                ASSERT_EQ(box->storedText().remove(QLatin1Char(' ')).toStdString(), click.shown);
                ASSERT_TRUE(clicarAntes(box, click.clickedBefore));
                ASSERT_EQ(QApplication::focusWidget(), box);
                teclar(box, QStringLiteral("28022026"));
                EXPECT_EQ(box->Text().toStdString(), "28/02/2026");
                if (c.start)
                    w.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
            });
            menu().dispatch(QString::fromLatin1(c.source));
            script.verify();
        }
    }
}

// In a box already being typed in, a click on the text puts the caret there,
// to correct one digit.
TEST_F(MaskedBoxes, AClickIntoTheBoxBeingTypedInCorrectsOneDigit) {
    SeamScript script;
    script.expectModal(QStringLiteral("TFConsultaVendas"), [&](QDialog& dialog) {
        activate(&dialog);
        Edit* box = boxOf(dialog, QStringLiteral("txtDataFinal"));
        ASSERT_TRUE(box);
        box->setFocus(Qt::OtherFocusReason);
        box->setText(QStringLiteral("10/02/2026"));
        ASSERT_TRUE(clicarAntes(box, 1));
        ASSERT_EQ(box->cursorPosition(), 1);
        teclar(box, QStringLiteral("1"));
        EXPECT_EQ(box->Text().toStdString(), "11/02/2026");
    });
    menu().dispatch(QStringLiteral("ConsultarVendas1"));
    script.verify();
}

}  // namespace
