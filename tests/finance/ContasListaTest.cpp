// The title windows' list as it follows the database: read in turns when the
// window opens, then, after a settlement, an alteration, a deletion or
// "Atualizar", only the rows that changed (here or on another desktop) are
// read again, and the list is always what a window opened afresh shows; the
// selection stays on the row changed, or on its neighbour when it is gone,
// so that the receipt printed next is that client's.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>
#include <functional>
#include <memory>

#include "core/DocumentKind.h"
#include "core/TitleSettlement.h"
#include "finance/UContasAReceber.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "sales/UImpressaoRecibo.h"
#include "tests/finance/TitleFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"

namespace {

// More titles than a window reads at once, so that the list fills in turns.
constexpr int kTitulos = 700;
constexpr int kMostrarAberto = 0;

// Titles of the two clients over two years, some settled, some overdue, a day
// holding several; sales 7 and 0.
void fillTitles(Connection& connection) {
    connection.ExecuteDirect(
        QStringLiteral(
            "insert into TCONTREC (CODIGO, VALOR, VENDA, CLIENTE, DATA_VENCIMENTO, ESTADO, "
            "DESCRICAO) select N, 100 + N, iif(mod(N, 3) = 0, 7, 0), 7 + mod(N, 2), "
            "dateadd(mod(N * 13, 730) day to date '2024-01-01'), "
            "decode(mod(N, 5), 0, 'PAGO', 1, 'ATRASADO', 'ABERTO'), 'PARCELA ' || N "
            "from (select row_number() over () as N from RDB$TYPES A, RDB$TYPES B rows %1)")
            .arg(kTitulos));
}

// What the grid shows, row by row.
QStringList shown(TFContasTitulos& w) {
    while (w.TBTitulos->Fetching()) QCoreApplication::processEvents();
    QStringList lines;
    for (int row = 0; row < w.DBGrid1->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < w.DBGrid1->columnCount(); ++column)
            cells << w.DBGrid1->cellText(row, column);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// What a receivables window opened afresh with the same choice shows.
QStringList shownAfresh(int mostrar) {
    TFContasAReceber fresh(nullptr);
    fresh.show();
    if (mostrar >= 0)
        fresh.RGMostrar->button(mostrar)->click();
    return shown(fresh);
}

qint64 selecionado(TFContasTitulos& w) {
    return w.tituloSelecionado();
}

class ContasLista : public TitleFixture {
  protected:
    ContasLista() { fillTitles(banco()); }

    TFContasAReceber& abrir() {
        window_ = std::make_unique<TFContasAReceber>(nullptr);
        window_->show();
        return *window_;
    }
    void selecionar(qint64 codigo) {
        ASSERT_TRUE(window_->TBTitulos->Locate(QStringLiteral("CODIGO"), codigo));
    }
    void baixar(qint64 codigo, bool recibo = false) {
        selecionar(codigo);
        window_->btnBaixarTitulo->click();
        SeamScript script;
        script.expectInformation("Título baixado!")
            .expectConfirm("Você deseja imprimir o recibo?", recibo);
        window_->btnBaixar->click();
        script.verify();
    }
    void alterarVencimento(qint64 codigo, const QString& vencimento) {
        selecionar(codigo);
        window_->btnAlterarTitulo->click();
        window_->txtVencimento2->setText(vencimento);
        window_->btnSalvar2->click();
    }
    void excluir(qint64 codigo) {
        selecionar(codigo);
        SeamScript script;
        script.expectConfirm("Você realmente deseja excluir o registro?", true);
        window_->btnExcluir->click();
        script.verify();
    }

    std::unique_ptr<TFContasAReceber> window_;
};

}  // namespace

// Each change: the list is what a fresh window shows, the selection on the
// title changed (or, when it left the list, on the row now in its place).
TEST_F(ContasLista, AfterEachChangeTheListIsWhatAFreshWindowShows) {
    const FixedClock relogio(QDateTime(QDate(2025, 6, 3), QTime(9, 0)));
    TFContasAReceber& w = abrir();
    EXPECT_LT(w.TBTitulos->RecordCount(), kTitulos);  // the rest comes as the loop turns
    EXPECT_EQ(shown(w), shownAfresh(-1));

    baixar(352);
    EXPECT_EQ(selecionado(w), 352);
    EXPECT_EQ(shown(w), shownAfresh(-1));

    alterarVencimento(353, QStringLiteral("31/12/2023"));  // to the top of the list
    EXPECT_EQ(selecionado(w), 353);
    EXPECT_EQ(w.TBTitulos->RecNo(), 1);
    EXPECT_EQ(shown(w), shownAfresh(-1));

    selecionar(402);
    const int lugar = w.TBTitulos->RecNo();
    excluir(402);
    EXPECT_EQ(w.TBTitulos->RecNo(), lugar);
    EXPECT_EQ(shown(w), shownAfresh(-1));

    // A title another desktop wrote (here, another connection) is read with
    // the next Atualizar of the same period.
    auto outro = testdb::openConnection(data_.mainPath(), "outro");
    outro->ExecuteDirect("update TCONTREC set VALOR = 1, ESTADO = 'CANCELADO' where CODIGO = 200");
    outro->ExecuteDirect(
        "insert into TCONTREC (CODIGO, VALOR, CLIENTE, DATA_VENCIMENTO, ESTADO, DESCRICAO) "
        "values (5000, 9, 8, '2024-05-05', 'ABERTO', 'AVULSA')");
    outro->ExecuteDirect(
        "update TCLIENTE set NOME = 'JOÃO BATISTA FERREIRA NETO' where CODIGO = 8");
    w.btnAtualizar->click();
    EXPECT_EQ(w.TBTitulos->RecNo(), 1);  // as a list opened again
    EXPECT_EQ(shown(w), shownAfresh(-1));

    // Only the open titles: the one settled leaves the list, its neighbour is selected.
    w.RGMostrar->button(kMostrarAberto)->click();
    selecionar(362);
    const int aberto = w.TBTitulos->RecNo();
    baixar(362);
    EXPECT_EQ(w.TBTitulos->RecNo(), aberto);
    EXPECT_EQ(shown(w), shownAfresh(kMostrarAberto));
}

// The receipt printed after a settlement, an alteration or a deletion is the
// receipt of the title the selection stays on: the one changed, or its
// neighbour; the receipt offered by the settlement is always the settled one's.
TEST_F(ContasLista, ASettlementThenReciboPrintsThatTitlesReceipt) {
    const FixedClock relogio(QDateTime(QDate(2025, 6, 3), QTime(9, 0)));
    TFContasAReceber& w = abrir();
    shown(w);
    struct Case {
        const char* what;
        std::function<void()> act;
        qint64 recibo;
    };
    const Case cases[] = {
        {"a settlement", [&] { baixar(303); }, 303},
        {"an alteration", [&] { alterarVencimento(306, QStringLiteral("01/02/2025")); }, 306},
        {"a deletion",
         [&] {
             selecionar(309);
             w.TBTitulos->Next();
             const qint64 vizinho = selecionado(w);
             selecionar(309);
             excluir(309);
             EXPECT_EQ(selecionado(w), vizinho);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        const qint64 esperado = c.recibo != 0 ? c.recibo : selecionado(w);
        SeamScript script;
        script.expectModal("ReportPreview",
                           [&](QDialog&) { EXPECT_EQ(CodigoParcelaRecibo, esperado); });
        w.btnRecibo->click();
        script.verify();
    }
    // Only the open titles: the settled title has left the list, and the
    // receipt offered is still the settled title's.
    w.RGMostrar->button(kMostrarAberto)->click();
    selecionar(312);
    w.btnBaixarTitulo->click();
    SeamScript script;
    script.expectInformation("Título baixado!")
        .expectConfirm("Você deseja imprimir o recibo?", true)
        .expectModal("ReportPreview", [](QDialog&) { EXPECT_EQ(CodigoParcelaRecibo, 312); });
    w.btnBaixar->click();
    script.verify();
}

// Two desktops through the server: what the other desktop settled, entered
// and renamed is in this desktop's list after its own settlement, as a
// window opened afresh shows it.
TEST(ContasListaDesktops, WhatAnotherDesktopChangedIsReadWithThisOnesSettlement) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    const FixedClock relogio(QDateTime(QDate(2025, 6, 3), QTime(9, 0)));
    testdb::ServerDesktop desktop;
    Connection& banco = *DM->SQLConnection1;
    banco.ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA APARECIDA')");
    banco.ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (8, 'JOÃO BATISTA')");
    fillTitles(banco);
    TDM segundo;
    segundo.SQLConnection1->setDatabase(desktop.linha);
    segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    segundo.SQLConnection1->Open();
    {
        TFContasAReceber w(nullptr);
        w.show();
        shown(w);
        EXPECT_EQ(settleTitle(segundo, DocumentKind::venda(), 12, QDate(2025, 6, 2)),
                  SettlementResult::Settled);
        segundo.SQLConnection1->ExecuteDirect(
            "insert into TCONTREC (CODIGO, VALOR, CLIENTE, DATA_VENCIMENTO, ESTADO, DESCRICAO) "
            "values (5000, 9, 8, '2024-05-05', 'ABERTO', 'AVULSA')");
        segundo.SQLConnection1->ExecuteDirect(
            "update TCLIENTE set NOME = 'MARIA APARECIDA DOS SANTOS' where CODIGO = 7");
        ASSERT_TRUE(w.TBTitulos->Locate(QStringLiteral("CODIGO"), 14));
        w.btnBaixarTitulo->click();
        SeamScript script;
        script.expectInformation("Título baixado!")
            .expectConfirm("Você deseja imprimir o recibo?", false);
        w.btnBaixar->click();
        script.verify();
        EXPECT_EQ(w.tituloSelecionado(), 14);
        EXPECT_EQ(shown(w), shownAfresh(-1));
    }
    segundo.SQLConnection1->Close();
}
