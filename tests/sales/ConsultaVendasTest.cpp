// The sales consult driven as a person does: the period and client filter
// with the two sums; the settlement of instalments from a table of typed
// values (partial, full, overpaid, zero, unreadable), checked in the
// database and on the receipt; the states that cannot be settled again; the
// deletion under its right; two desktops settling one instalment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <memory>

#include "core/TitleSettlement.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "sales/MenuRegistrations.h"
#include "sales/UConsultaVendas.h"
#include "sales/UImpressaoRecibo.h"
#include "tests/sales/DocumentConsultFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Typing.h"

namespace {

const QString kRecibo = QStringLiteral("Você deseja imprimir o recibo?");
const QString kResto = QStringLiteral(
    "Valor pago parcialmente, será gerada uma nova parcela com o restante a ser pago!");
const QString kTitulo = QStringLiteral(
    "select VALOR, ESTADO, DESCRICAO, DATA_VENCIMENTO, DATA_PAGAMENTO from TCONTREC where "
    "CODIGO = %1");
const QString kNovos = QStringLiteral(
    "select VALOR, ESTADO, DESCRICAO, DATA_VENCIMENTO, VENDA, CLIENTE, DATA_VENDA from TCONTREC "
    "where CODIGO > 14 and DESCRICAO = '%1'");
const QString kCaixa = QStringLiteral(
    "select VALOR, CONTA, DOCUMENTO, DESCRICAO, DATA from TMOV_CAIXA where CODIGO > 1");
const QString kCaixaDe = kCaixa + QStringLiteral(" and DESCRICAO = '%1'");

class ConsultaVendas : public DocumentConsultFixture {
  protected:
    TFConsultaVendas& abrir() {
        window_ = std::make_unique<TFConsultaVendas>(nullptr);
        window_->show();
        return *window_;
    }

    QStringList listadas() {
        QStringList codigos;
        ClientDataset& lista = *window_->TBLista;
        for (lista.First(); !lista.Eof(); lista.Next())
            codigos << lista.FieldByName(QStringLiteral("CODIGO")).AsString();
        return codigos;
    }

    // Opens the settlement panel on the instalment of sale 7.
    void quitar(qint64 parcela) {
        ASSERT_TRUE(window_->TBLista->Locate(QStringLiteral("CODIGO"), 7));
        ASSERT_TRUE(window_->TBPARCELA->Locate(QStringLiteral("CODIGO"), parcela));
        window_->QuitarParcela1Click();
    }

    std::unique_ptr<TFConsultaVendas> window_;
};

}  // namespace

// Yesterday and today, newest first, the two sums of the listed rows, the
// current sale's items and instalments; the client filter by the code typed
// in the window, which names the client in the list of names; a code of no
// client lists nothing.
TEST_F(ConsultaVendas, ListsThePeriodNewestFirstFilteredByTheClientTyped) {
    TFConsultaVendas& w = abrir();
    EXPECT_EQ(w.windowTitle(), "Sorvani - Consulta de Vendas");
    EXPECT_EQ(w.txtDataInicial->Text(), "14/12/2026");
    EXPECT_EQ(w.txtDataFinal->Text(), "15/12/2026");
    EXPECT_EQ(listadas(), (QStringList{"7", "8"}));
    EXPECT_EQ(w.txtVendas->text(), "R$5.980,55");
    EXPECT_EQ(w.txtValorVista->text(), "R$1.747,05");
    ASSERT_TRUE(w.TBLista->Locate(QStringLiteral("CODIGO"), 7));
    EXPECT_EQ(w.TBLista->FieldByName("CLIENTES").AsString(),
              "MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA");
    EXPECT_EQ(w.TBLista->FieldByName("VENDEDORES").AsString(), "CARLOS EDUARDO PEREIRA DA SILVA");
    EXPECT_EQ(w.TBITEN->RecordCount(), 2);
    EXPECT_EQ(w.TBITEN->FieldByName("PRODUTOS").AsString(),
              "CADEIRA GIRATÓRIA PRESIDENTE COM BRAÇOS REGULÁVEIS");
    EXPECT_EQ(w.TBPARCELA->RecordCount(), 4);

    w.txtDataInicial->setText(QStringLiteral("01/12/2026"));
    w.txtCodigoCliente->setFocus();
    QTest::keyClicks(w.txtCodigoCliente, QStringLiteral("7"));
    EXPECT_EQ(w.DBLookupComboBox1->Text(), "MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA");
    w.btnAtualizar->click();
    EXPECT_EQ(listadas(), (QStringList{"7", "8", "6"})) << "the filter is not ticked";
    w.CheckBox1->setChecked(true);
    w.btnAtualizar->click();
    EXPECT_EQ(listadas(), (QStringList{"7", "6"}));
    EXPECT_EQ(w.txtVendas->text(), "R$5.633,50");

    banco().ExecuteDirect("delete from TCLIENTE where CODIGO = 8");
    w.txtCodigoCliente->setText(QStringLiteral("8"));
    w.btnAtualizar->click();
    EXPECT_EQ(listadas(), QStringList{}) << "sale 8's client is gone";
    EXPECT_EQ(w.TBPARCELA->RecordCount(), 0);
}

// A click anywhere in the filled final date, which had no focus, then the
// eight digits of another date: the date typed, and the sales of its period.
TEST_F(ConsultaVendas, AClickInTheFilledFinalDateThenEightDigitsIsTheDateTyped) {
    SeamScript script;  // no box is expected
    TFConsultaVendas& w = abrir();
    activate(&w);
    w.txtDataInicial->setText(QStringLiteral("01/12/2026"));
    w.txtDataFinal->setText(QStringLiteral("10/12/2026"));
    w.txtDataInicial->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(clicarAntes(w.txtDataFinal, 5));  // between "10/12" and "/2026"
    ASSERT_EQ(QApplication::focusWidget(), w.txtDataFinal);
    teclar(w.txtDataFinal, QStringLiteral("14122026"));
    EXPECT_EQ(w.txtDataFinal->Text(), "14/12/2026");
    QTest::keyClick(w.txtDataFinal, Qt::Key_Return);  // Atualizar
    EXPECT_EQ(listadas(), (QStringList{"8", "6"}));
    script.verify();
}

// The typed values of the settlement panel, each case on its own
// instalment: what the title, a rest row and the cash book hold afterwards.
TEST_F(ConsultaVendas, SettlesWithTheTypedValues) {
    struct Case {
        const char* name;
        qint64 parcela;
        const char* proposto;   // the value the panel proposes
        const char* valor;      // typed (nullptr: as proposed)
        const char* descricao;  // typed (nullptr: as proposed)
        const char* vencimento;
        QStringList titulo;
        QStringList novos;
        QStringList caixa;
        int parcelas;  // the sale's instalments listed afterwards
    };
    const Case cases[] = {
        {"partial: the rest becomes a new open instalment",
         11,
         "100,00",
         "60,00",
         "1ª PARCELA - SINAL",
         "20/01/2027",
         {"60|PAGO|1ª PARCELA - SINAL|20/01/2027|15/12/2026"},
         {"40|ABERTO|1ª PARCELA - SINAL|20/01/2027|7|7|15/12/2026"},
         {"60|2|NV 004512|1ª PARCELA - SINAL|15/12/2026"},
         5},
        {"full, untouched: the proposed value in cents, no rest",
         12,
         "33,33",
         nullptr,
         nullptr,
         nullptr,
         {"33,33|PAGO|2ª PARCELA|15/02/2027|15/12/2026"},
         {},
         {"33,33|2|NV 004512|2ª PARCELA|15/12/2026"},
         5},
        {"overpaid, of a cancelled instalment: the higher value, no rest",
         13,
         "100,00",
         "150,00",
         nullptr,
         nullptr,
         {"150|PAGO|3ª PARCELA|15/03/2027|15/12/2026"},
         {},
         {"150|2|NV 004512|3ª PARCELA|15/12/2026"},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFConsultaVendas& w = abrir();
        quitar(c.parcela);
        ASSERT_TRUE(w.PanelBaixa->isVisibleTo(&w));
        EXPECT_EQ(w.txtValor->Text(), c.proposto);
        EXPECT_EQ(w.txtPagamento->Text(), "15/12/2026");
        if (c.valor)
            w.txtValor->setText(QString::fromUtf8(c.valor));
        if (c.descricao)
            w.txtDescricao->setText(QString::fromUtf8(c.descricao));
        if (c.vencimento)
            w.txtVencimento->setText(QString::fromUtf8(c.vencimento));
        SeamScript script;
        if (!c.novos.isEmpty())
            script.expectInformation(kResto);
        script.expectInformation(kParcelaQuitada).expectConfirm(kRecibo, false);
        w.txtPagamento->setFocus();
        QTest::keyClick(w.txtPagamento, Qt::Key_Return);
        script.verify();
        EXPECT_FALSE(w.PanelBaixa->isVisibleTo(&w));
        const QString descricao = w.TBPARCELA->Locate(QStringLiteral("CODIGO"), c.parcela)
                                      ? w.TBPARCELA->FieldByName("DESCRICAO").AsString()
                                      : QString();
        EXPECT_EQ(rows(kTitulo.arg(c.parcela)), c.titulo);
        EXPECT_EQ(rows(kNovos.arg(descricao)), c.novos);
        EXPECT_EQ(rows(kCaixaDe.arg(descricao)), c.caixa);
        EXPECT_EQ(w.TBPARCELA->RecordCount(), c.parcelas);
        window_.reset();
    }
}

// A value of 0 or less is refused; a box that cannot be read stops with the
// default error box; either way nothing is stored, and the instalment then
// settles as typed.
TEST_F(ConsultaVendas, RefusesAValueOfZeroAndStopsOnABoxThatCannotBeRead) {
    TFConsultaVendas& w = abrir();
    const std::string antes = everything();
    quitar(11);
    {
        SeamScript script;
        script.expectInformation("O valor pago deve ser maior que zero!");
        w.txtValor->setText(QStringLiteral("0"));
        w.btnBaixar->click();
        script.expectErrorContaining("12,3x");
        w.txtValor->setText(QStringLiteral("12,3x"));
        w.btnBaixar->click();
        script.expectErrorContaining("31/02/2027");
        w.txtValor->setText(QStringLiteral("100"));
        w.txtVencimento->setText(QStringLiteral("31/02/2027"));
        w.btnBaixar->click();
        script.verify();
    }
    EXPECT_EQ(everything(), antes);
    w.btnCancelar->click();
    EXPECT_FALSE(w.PanelBaixa->isVisibleTo(&w));
    quitar(11);
    SeamScript script;
    script.expectInformation(kParcelaQuitada).expectConfirm(kRecibo, false);
    w.btnBaixar->click();
    script.verify();
    EXPECT_EQ(rows(kTitulo.arg(11)), QStringList{"100|PAGO|1ª PARCELA|15/01/2027|15/12/2026"});
}

// "PAGO", "Pago" and "pago" are settled already: the panel stays closed.
TEST_F(ConsultaVendas, AnInstalmentSettledInAnyCaseIsNotSettledAgain) {
    for (const char* estado : {"PAGO", "Pago", "pago"}) {
        SCOPED_TRACE(estado);
        banco().ExecuteDirect(
            QStringLiteral("update TCONTREC set ESTADO = '%1' where CODIGO = 14").arg(estado));
        TFConsultaVendas& w = abrir();
        SeamScript script;
        script.expectInformation(kParcelaJaQuitada);
        quitar(14);
        script.verify();
        EXPECT_FALSE(w.PanelBaixa->isVisibleTo(&w));
    }
}

// Yes to the receipt: the receipt of the sale's instalments, the settled one
// highlighted, the rest row among them.
TEST_F(ConsultaVendas, OffersTheReceiptOfTheSettledInstalment) {
    TFConsultaVendas& w = abrir();
    quitar(11);
    w.txtValor->setText(QStringLiteral("60"));
    SeamScript script;
    script.expectInformation(kResto)
        .expectInformation(kParcelaQuitada)
        .expectConfirm(kRecibo, true)
        .expectModal("ReportPreview", [](QDialog&) {
            EXPECT_EQ(CodigoParcelaRecibo, 11);
            ASSERT_TRUE(FImpressaoRecibo);
            EXPECT_EQ(FImpressaoRecibo->TBParcela->RecordCount(), 5);
        });
    w.btnBaixar->click();
    script.verify();
}

// After a settlement the sale and the instalment settled stay selected: the
// receipt printed next is that instalment's, whatever the answer now.
TEST_F(ConsultaVendas, TheSettledInstalmentStaysSelected) {
    TFConsultaVendas& w = abrir();
    quitar(12);
    SeamScript script;
    script.expectInformation(kParcelaQuitada).expectConfirm(kRecibo, false);
    w.btnBaixar->click();
    script.verify();
    EXPECT_EQ(w.TBLista->FieldByName(QStringLiteral("CODIGO")).AsInteger(), 7);
    EXPECT_EQ(w.TBPARCELA->FieldByName(QStringLiteral("CODIGO")).AsInteger(), 12);
}

// Without the account "CONTA A RECEBER" the instalment is settled and
// nothing is posted.
TEST_F(ConsultaVendas, WithoutTheSettlementAccountNothingIsPosted) {
    banco().ExecuteDirect("delete from TCONTAS where NOME = 'CONTA A RECEBER'");
    TFConsultaVendas& w = abrir();
    quitar(11);
    SeamScript script;
    script.expectInformation(kParcelaQuitada).expectConfirm(kRecibo, false);
    w.btnBaixar->click();
    script.verify();
    EXPECT_EQ(rows(kTitulo.arg(11)), QStringList{"100|PAGO|1ª PARCELA|15/01/2027|15/12/2026"});
    EXPECT_EQ(rows(kCaixa), QStringList{});
}

// A user with the right deletes the sale: its stock comes back, its items,
// instalments (settled ones too) and header go; its movements and cash
// postings stay.
TEST_F(ConsultaVendas, DeletesASaleReturningItsStock) {
    TFConsultaVendas& w = abrir();
    ASSERT_TRUE(w.TBLista->Locate(QStringLiteral("CODIGO"), 7));
    SeamScript script;
    script.expectConfirm("Você realmente deseja excluir o registro?", true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(rows("select CODIGO, ESTOQUEATUAL from TPRODUTO order by CODIGO"),
              (QStringList{"1|52", "2|11"}));
    EXPECT_EQ(rows("select CODIGO from TVENDAS order by CODIGO"), (QStringList{"6", "8"}));
    EXPECT_EQ(rows("select CODIGO from ITEN_VENDAS"), QStringList{});
    EXPECT_EQ(rows("select CODIGO from TCONTREC"), QStringList{});
    EXPECT_EQ(rows("select CODIGO from TMOVIMENTACAO order by CODIGO"),
              (QStringList{"1", "2", "3"}));
    EXPECT_EQ(rows("select CODIGO from TMOV_CAIXA"), QStringList{"1"});
    EXPECT_EQ(listadas(), QStringList{"8"});
}

// Without the right, or not found, the refusal and nothing changes; No to
// the question changes nothing either.
TEST_F(ConsultaVendas, DeletionIsRefusedWithoutTheRight) {
    struct Case {
        const char* name;
        const char* direito;
        const char* login;
    };
    const Case cases[] = {
        {"NAO", "update TUSUARIO set EXCLUIR_CADASTROS = 'NAO'", "ADMIN"},
        {"empty", "update TUSUARIO set EXCLUIR_CADASTROS = null", "ADMIN"},
        {"user not found", "update TUSUARIO set EXCLUIR_CADASTROS = 'SIM'", "FULANO"},
    };
    const std::string antes = everything();
    TFConsultaVendas& w = abrir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        banco().ExecuteDirect(QString::fromUtf8(c.direito));
        LoginUsuario = QString::fromUtf8(c.login);
        SeamScript script;
        script.expectInformation(
            "É necessário estar logado como administrador para excluir vendas");
        w.btnExcluir->click();
        script.verify();
        EXPECT_EQ(everything(), antes);
    }
    banco().ExecuteDirect("update TUSUARIO set EXCLUIR_CADASTROS = 'SIM'");
    LoginUsuario = QStringLiteral("ADMIN");
    SeamScript script;
    script.expectConfirm("Você realmente deseja excluir o registro?", false);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(everything(), antes);
}

// The main window opens the consult by its class name.
TEST_F(ConsultaVendas, IsRegisteredForTheMainWindow) {
    registerSalesWindows();
    ASSERT_TRUE(menuWindowRegistered(QStringLiteral("TFConsultaVendas")));
    Form& w = createMenuWindow(QStringLiteral("TFConsultaVendas"), nullptr);
    EXPECT_EQ(&w, FConsultaVendas.data());
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    delete &w;
}

// The window as its user sees it, at the two usual desktop sizes, with the
// settlement panel open over long names and amounts in the thousands, and a
// sale still being entered.
TEST_F(ConsultaVendas, RendersWithLongValues) {
    banco().ExecuteDirect(
        "update TVENDAS set TOTAL_BRUTO = 987654.32, VALOR_DESCONTOS = 12345.67, VALOR_TOTAL = "
        "975308.65, TIPO = 'CARTÃO À PRAZO', NR_NOTA = '0045127788' where CODIGO = 7");
    banco().ExecuteDirect(
        "insert into TVENDAS (CODIGO, DATA, CLIENTE, VENDEDOR, TIPO, TOTAL_BRUTO, VALOR_TOTAL, "
        "CONCLUIDA) values (9, '2026-12-15', 8, 3, 'CHEQUE À PRAZO', 45890.5, 45890.5, 'NAO')");
    TFConsultaVendas& w = abrir();
    ASSERT_TRUE(w.TBLista->Locate(QStringLiteral("CODIGO"), 7));
    w.txtCodigoCliente->setText(QStringLiteral("7"));
    w.DBLookupComboBox1->setText(QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA"));
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        w.setWindowState(Qt::WindowNoState);
        w.resize(size);
        quitar(11);
        w.grab().save(QStringLiteral("%1/ConsultaVendas-%2.png").arg(kPngFolder).arg(size.width()));
        w.btnCancelar->click();
    }
}

// Two desktops through the server: the other desktop settles the instalment
// while this one's panel is open; "Baixar" here is refused by the stored
// state and the cash book holds one posting, no rest row.
TEST(ConsultaVendasDesktops, AnInstalmentSettledOnAnotherDesktopIsPostedOnce) {
    const FixedClock relogio(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    testdb::ServerDesktop desktop;
    Connection& banco = *DM->SQLConnection1;
    fillDocumentConsultData(banco);
    TDM segundo;
    segundo.SQLConnection1->setDatabase(desktop.linha);
    segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    segundo.SQLConnection1->Open();
    {
        TFConsultaVendas w(nullptr);
        w.show();
        ASSERT_TRUE(w.TBLista->Locate(QStringLiteral("CODIGO"), 7));
        ASSERT_TRUE(w.TBPARCELA->Locate(QStringLiteral("CODIGO"), 11));
        w.QuitarParcela1Click();
        w.txtValor->setText(QStringLiteral("60"));
        const TypedSettlementResult outro = settleTypedTitle(
            segundo, DocumentKind::venda(), 11,
            {QStringLiteral("1ª PARCELA"), 100, QDate(2027, 1, 15), QDate(2026, 12, 14), true});
        EXPECT_EQ(outro.result, SettlementResult::Settled);
        SeamScript script;
        script.expectInformation(kParcelaJaQuitada);
        w.btnBaixar->click();
        script.verify();
        EXPECT_FALSE(w.PanelBaixa->isVisibleTo(&w));
    }
    EXPECT_EQ(testdb::rows(*segundo.SQLConnection1,
                           "select VALOR, ESTADO, DATA_PAGAMENTO from TCONTREC where VENDA = 7 "
                           "and CODIGO in (11) or CODIGO > 14"),
              QStringList{"100|PAGO|14/12/2026"});
    EXPECT_EQ(testdb::rows(*segundo.SQLConnection1,
                           "select VALOR, CONTA, DOCUMENTO from TMOV_CAIXA where CODIGO > 1"),
              QStringList{"100|2|NV 004512"});
    segundo.SQLConnection1->Close();
}
