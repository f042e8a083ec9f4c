// Carriers: the code handed to the raw-material purchase on every close (never
// a deleted placeholder's), picking from the list, deletion refused by
// purchases, and the site opened only as a web address.
#include <QDir>
#include <QPushButton>
#include <QUrl>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/sys/Processes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/UTransportadora.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// Message expected when a carrier to be deleted is named by TCOMPRAS.
const QString kComCompras =
    QStringLiteral("Não é possível excluir esta transportadora pois ele está com compras!");

// Each test starts with carriers 1 RÁPIDA and 2 LENTA, inserted by the constructor before any
// window opens.
class Transportadoras : public RegistrationFixture {
  protected:
    Transportadoras() {
        executar("insert into TTRANSPORTADORA (CODIGO, NOME) values (1, 'RÁPIDA')");
        executar("insert into TTRANSPORTADORA (CODIGO, NOME) values (2, 'LENTA')");
    }
    // Stores SITE of carrier 1 through a bound parameter, so values with colons, slashes or quotes
    // are stored as given; the table is then refreshed and moved back to carrier 1, so the
    // window's current row carries the new site.
    void setSite(const QString& site) {
        Query update(banco());
        update.setSQL("update TTRANSPORTADORA set SITE = :s where CODIGO = 1");
        update.ParamByName("s").setAsString(site);
        update.ExecSQL();
        DM->TBTRANSPORTADORA->Refresh();
        ASSERT_TRUE(DM->TBTRANSPORTADORA->Locate("CODIGO", 1));
    }
};

TEST_F(Transportadoras, ANewCarrierKeepsEmailAndSiteAsTyped) {
    TFTransportadora& w = open(FTransportadora);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Transportadoras");
    EXPECT_EQ(w.DBEdit16->count(), 28);
    EXPECT_EQ(w.hiddenMenuItems().size(), 7);
    QDir().mkpath(QDir::tempPath() + "/people");
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/people/TFTransportadora.png"));
    // Another desktop stored a carrier since this one loaded its rows.
    executar("insert into TTRANSPORTADORA (CODIGO, NOME) values (3, 'DO OUTRO')");
    SeamScript script;
    w.btnNovo->click();
    // The new code is 4, not 3: it follows the highest code in the table when the button is
    // clicked, including the row another desktop added after the window loaded.
    EXPECT_EQ(w.currentCode(), 4);
    EXPECT_TRUE(w.DBEdit3->hasFocus());
    // Name and country come back uppercased (expressa são josé gives EXPRESSA SÃO JOSÉ, brasil
    // gives BRASIL), while e-mail and site keep the case typed.
    typeText(w.DBEdit3, "expressa são josé");
    w.DBEdit9->setFocus();
    QTest::keyClicks(w.DBEdit9, "Contato@Expressa.com.br");
    w.DBEdit14->setFocus();
    QTest::keyClicks(w.DBEdit14, "www.Expressa.com.br");
    w.DBEdit13->setFocus();
    typeText(w.DBEdit13, "brasil");
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(texto("select NOME from TTRANSPORTADORA where CODIGO = 4"),
              QStringLiteral("EXPRESSA SÃO JOSÉ"));
    EXPECT_EQ(texto("select EMAIL from TTRANSPORTADORA where CODIGO = 4"),
              "Contato@Expressa.com.br");
    EXPECT_EQ(texto("select SITE from TTRANSPORTADORA where CODIGO = 4"), "www.Expressa.com.br");
    EXPECT_EQ(texto("select \"PAÍS\" from TTRANSPORTADORA where CODIGO = 4"), "BRASIL");
    // The save leaves the other desktop's row untouched.
    EXPECT_EQ(texto("select NOME from TTRANSPORTADORA where CODIGO = 3"), "DO OUTRO");
    w.PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/people/TFTransportadora-consulta.png"));
}

// CodigoTransportadoraSelecionada is a global read after the window closes; it must always name a
// row that is still in the table.
TEST_F(Transportadoras, EveryCloseHandsBackTheCodeOfARowThatExists) {
    TFTransportadora& w = open(FTransportadora);
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 2));
    w.close();
    EXPECT_EQ(CodigoTransportadoraSelecionada, 2);

    // A new carrier being entered: its placeholder goes, and so does its code.
    TFTransportadora& again = open(FTransportadora);
    again.btnNovo->click();
    // btnNovo stores the placeholder row at once, with code 3, before anything is saved.
    ASSERT_EQ(inteiro("select count(*) from TTRANSPORTADORA where CODIGO = 3"), 1);
    again.close();
    // Closing takes the placeholder back, leaving only the two rows of the fixture.
    EXPECT_EQ(inteiro("select count(*) from TTRANSPORTADORA"), 2);
    EXPECT_NE(CodigoTransportadoraSelecionada, 3);
    EXPECT_EQ(inteiro(QString("select count(*) from TTRANSPORTADORA where CODIGO = %1")
                          .arg(CodigoTransportadoraSelecionada)),
              1);
}

TEST_F(Transportadoras, TheListPicksOnlyForAPicker) {
    // With the global picker flag set, Return on the grid does nothing, a double-click picks the
    // current row and hides the window, and the flag stays set afterwards.
    ModoPesquisaTransportadora = true;
    TFTransportadora& picker = open(FTransportadora, 1);
    ASSERT_TRUE(picker.dataset().Locate("CODIGO", 2));
    QTest::keyClick(picker.DBGrid1, Qt::Key_Return);  // Enter does nothing
    EXPECT_TRUE(picker.isVisible());
    emit picker.DBGrid1->DblClick();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(CodigoTransportadoraSelecionada, 2);
    EXPECT_TRUE(ModoPesquisaTransportadora);

    // From the main window the flag is still set; the window's own Consultar
    // clears it, and a double-click shows the carrier.
    TFTransportadora& w = open(FTransportadora);
    w.btnConsultar->click();
    EXPECT_FALSE(ModoPesquisaTransportadora);
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    emit w.DBGrid1->DblClick();
    EXPECT_TRUE(w.isVisible());
    // Outside picker mode, a double-click switches to page 0 and shows the located carrier's
    // fields.
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.DBEdit3->text(), "RÁPIDA");
}

TEST_F(Transportadoras, ACarrierNamedByPurchasesIsNotDeleted) {
    // Carrier 1 is named by TCOMPRAS; carrier 2 only by TCOMPRA_MATERIA.
    executar("insert into TCOMPRAS (CODIGO, TRANSPORTADORA) values (1, 1)");
    // Raw-material purchases take no part in the check.
    executar("insert into TCOMPRA_MATERIA (CODIGO, TRANSPORTADORA) values (1, 2)");
    TFTransportadora& w = open(FTransportadora);
    SeamScript script;
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    // For carrier 1 the dialogs come in this order: the confirmation, the purchases message, then
    // the related-tables message ending in " Compras"; the row stays.
    script.expectConfirm(kConfirmaExclusao, true)
        .expectInformation(kComCompras)
        .expectInformation(kTabelasRelacionadas + " Compras");
    w.btnExcluir->click();
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 2));
    // Carrier 2 goes after a single confirmation.
    script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TTRANSPORTADORA"), 1);
    EXPECT_EQ(inteiro("select count(*) from TTRANSPORTADORA where CODIGO = 1"), 1);

    // A non-admin user is stopped before any confirmation: the script expects only the information
    // message.
    signIn("MIRIAM", "VENDEDOR", "NAO");
    script.expectInformation(
        "É necessário estar logado como administrador para excluir transportadoras!");
    w.btnExcluir->click();
    script.verify();
}

// Only web addresses reach the desktop's browser; anything else is refused
// with a message instead of being handed to whatever program would open it.
TEST_F(Transportadoras, TheSiteOpensOnlyAsAWebAddress) {
    struct Case {
        QString site;
        QString opened;   // empty: nothing opened
        QString message;  // empty: no message
    };
    const Case cases[] = {
        {"https://www.rapida.com.br/rastreio", "https://www.rapida.com.br/rastreio", ""},
        {"http://rapida.com.br", "http://rapida.com.br", ""},
        {"www.rapida.com.br", "http://www.rapida.com.br", ""},
        {"", "", kSemSiteTransportadora},
        {"rapida.com.br", "", kSiteInvalido},
        {"file:///etc/passwd", "", kSiteInvalido},
        {"/usr/bin/xterm", "", kSiteInvalido},
        {"javascript:alert(1)", "", kSiteInvalido},
    };
    TFTransportadora& w = open(FTransportadora);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site.toStdString());
        setSite(c.site);
        ProcessRecorder recorder;
        SeamScript script;
        if (!c.message.isEmpty())
            script.expectInformation(c.message);
        w.btnAcessar->click();
        script.verify();
        // Each case opens at most one URL and starts no process.
        ASSERT_EQ(recorder.opened.size(), c.opened.isEmpty() ? 0u : 1u);
        if (!c.opened.isEmpty()) {
            EXPECT_EQ(recorder.opened.front(), QUrl(c.opened));
        }
        EXPECT_TRUE(recorder.started.empty());
    }
    // The refused last value stays stored as it was set; only opening it is refused.
    EXPECT_EQ(texto("select coalesce(SITE, '') from TTRANSPORTADORA where CODIGO = 1"),
              "javascript:alert(1)");

    // A good address on a desktop without a web browser says so, not that it is malformed.
    setSite("https://www.rapida.com.br");
    ProcessRecorder noBrowser;
    // With succeeds false the recorder reports a failed open: the URL is still handed over once,
    // and kSemNavegador is shown instead of kSiteInvalido.
    noBrowser.succeeds = false;
    SeamScript script;
    script.expectInformation(kSemNavegador);
    w.btnAcessar->click();
    script.verify();
    EXPECT_EQ(noBrowser.opened.size(), 1u);
}

}  // namespace
