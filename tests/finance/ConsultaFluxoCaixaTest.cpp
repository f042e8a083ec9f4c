// The cash-flow consult: the period each opener gives, the day rows with
// their movements and the period's totals, and the reversal of a movement
// (the day's sums, No, a day without movements, an account gone, a day row
// gone, a movement another desktop posted).
#include <QDialog>

#include "app/UMenu.h"
#include "finance/UConsultaFluxoCaixa.h"
#include "finance/UFiltroFluxoDeCaixa.h"
#include "finance/UMovCaixa.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Edit.h"
#include "tests/finance/CaixaFixture.h"
#include "tests/support/SeamScript.h"

namespace {

using namespace caixa;

class ConsultaFluxoCaixa : public CaixaFixture {
  protected:
    // 10/02/2024: revenue 300 (movement 1) and expense 50 (movement 2);
    // 29/02/2024: revenue 1.000 (movement 3); 05/03/2024: no movement.
    void tresDias() {
        dia(1, QDate(2024, 2, 10), 300, 50);
        dia(2, QDate(2024, 2, 29), 1000, 0);
        dia(3, QDate(2024, 3, 5), 0, 0);
        movimento(1, 1, QDate(2024, 2, 10), kVenda, 100, "NF 1", "VENDA A");
        movimento(4, 1, QDate(2024, 2, 10), kVenda, 200, "NF 2", "VENDA B");
        movimento(2, 1, QDate(2024, 2, 10), kCompra, 50, "NF 9", "COMPRA");
        movimento(3, 2, QDate(2024, 2, 29), kContaAReceber, 1000, "DUP 1", "DUPLICATA");
    }

    TFConsultaFluxoCaixa& consultar(const char* inicial, const char* final) {
        TFConsultaFluxoCaixa& c = createForm(FConsultaFluxoCaixa, nullptr);
        c.txtDataInicial->setText(QString::fromLatin1(inicial));
        c.txtDataFinal->setText(QString::fromLatin1(final));
        return mostrar(c);
    }

    // Chooses the day and the movement, then answers the question.
    void estornar(TFConsultaFluxoCaixa& c, qint64 dia, qint64 movimento, bool sim) {
        ASSERT_TRUE(c.TBFluxoDiario->Locate("CODIGO", dia));
        if (movimento != 0) {
            ASSERT_TRUE(c.TBMovCaixa->Locate("CODIGO", movimento));
        }
        SeamScript script;
        script.expectConfirm(kExcluirMovimentacao, sim);
        c.btnExcluirMovimentacao->click();
        script.verify();
    }

    std::string totais(const TFConsultaFluxoCaixa& c) {
        return (c.txtEntrada->text() + "|" + c.txtSaida->text() + "|" + c.txtSaldo->text())
            .toStdString();
    }
};

// Each opener writes its period after creating the window and before showing
// it, blank boxes included; the consult opened from the manual entries keeps
// its own. The list shows the day rows of that period.
TEST_F(ConsultaFluxoCaixa, EachOpenerGivesItsPeriod) {
    const struct {
        const char* opener;
        const char* window;
        const char* inicial;
        const char* final;
        int diasListados;  // -1: a report filter
    } cases[] = {
        {"FluxoCaixaDiario1", "TFConsultaFluxoCaixa", "10/02/2024", "10/02/2024", 1},
        {"FluxoCaixaMensal1", "TFConsultaFluxoCaixa", "01/02/2024", "29/02/2024", 2},
        {"FluxoCaixaAno1", "TFConsultaFluxoCaixa", "01/01/2024", "31/12/2024", 3},
        {"FluxoCaixaPeriodo1", "TFConsultaFluxoCaixa", "01/01/1900", "31/12/2500", 4},
        {"btnConsultar", "TFConsultaFluxoCaixa", "01/01/2000", "31/12/2100", 3},
        {"RelFluxoCaixaPeriodo1", "TFFiltroFluxoDeCaixa", "  /  /    ", "  /  /    ", -1},
        {"RelFluxoCaixaDiario1", "TFFiltroFluxoDeCaixa", "10/02/2024", "10/02/2024", -1},
        {"RelFluxoCaixaMensal1", "TFFiltroFluxoDeCaixa", "01/02/2024", "29/02/2024", -1},
        {"RelFluxoCaixaAnual1", "TFFiltroFluxoDeCaixa", "01/01/2024", "31/12/2024", -1},
    };
    FixedClock relogio(QDate(2024, 2, 10));
    tresDias();
    dia(4, QDate(1950, 6, 1), 5, 0);
    carregar();
    TFMenu menu;
    FMenu = &menu;
    menu.show();
    TFMovCaixa& mov = open(FMovCaixa);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        SeamScript script;
        script.expectModal(QString::fromLatin1(c.window), [&c](QDialog& w) {
            EXPECT_EQ(w.findChild<Edit*>("txtDataInicial")->Text(), c.inicial);
            EXPECT_EQ(w.findChild<Edit*>("txtDataFinal")->Text(), c.final);
            if (c.diasListados >= 0) {
                EXPECT_EQ(static_cast<TFConsultaFluxoCaixa&>(w).TBFluxoDiario->RecordCount(),
                          c.diasListados);
            }
        });
        if (QString::fromLatin1(c.opener) == "btnConsultar")
            mov.btnConsultar->click();
        else
            menu.dispatch(QString::fromLatin1(c.opener));
        script.verify();
    }
    menu.hide();
    FMenu = nullptr;
}

// The movements listed are those of the day chosen; the totals add the day
// rows of the period. A period without day rows shows three zeros, blank
// boxes every day, and a box that holds no date changes nothing.
TEST_F(ConsultaFluxoCaixa, TheDaysOfThePeriodWithTheirMovementsAndTotals) {
    tresDias();
    carregar();
    TFConsultaFluxoCaixa& c = consultar("01/02/2024", "29/02/2024");
    EXPECT_EQ(c.TBFluxoDiario->RecordCount(), 2);
    EXPECT_EQ(totais(c), "R$1.300,00|R$50,00|R$1.250,00");
    ASSERT_TRUE(c.TBFluxoDiario->Locate("CODIGO", 1));
    EXPECT_EQ(c.TBMovCaixa->RecordCount(), 3);
    ASSERT_TRUE(c.TBMovCaixa->Locate("CODIGO", 2));
    EXPECT_EQ(c.TBMovCaixa->FieldByName("NOME_CONTA").AsString(), "COMPRA");
    EXPECT_EQ(c.TBMovCaixa->FieldByName("NATUREZA").AsString(), "DESPESA");
    ASSERT_TRUE(c.TBFluxoDiario->Locate("CODIGO", 2));
    EXPECT_EQ(c.TBMovCaixa->RecordCount(), 1);

    const struct {
        const char* inicial;
        const char* final;
        int dias;
        const char* totais;
    } periodos[] = {
        {"01/01/2023", "31/12/2023", 0, "R$0,00|R$0,00|R$0,00"},
        {"  /  /    ", "  /  /    ", 3, "R$1.300,00|R$50,00|R$1.250,00"},
        {"05/03/2024", "  /  /    ", 3, "R$1.300,00|R$50,00|R$1.250,00"},
    };
    for (const auto& p : periodos) {
        SCOPED_TRACE(p.inicial);
        c.txtDataInicial->setText(QString::fromLatin1(p.inicial));
        c.txtDataFinal->setText(QString::fromLatin1(p.final));
        QTest::keyClick(&c, Qt::Key_F5);
        EXPECT_EQ(c.TBFluxoDiario->RecordCount(), p.dias);
        EXPECT_EQ(totais(c), p.totais);
    }
    c.txtDataInicial->setText("31/02/2024");
    SeamScript script;
    script.expectErrorContaining("");
    c.btnAtualizar->click();
    script.verify();
    EXPECT_EQ(c.TBFluxoDiario->RecordCount(), 3);
}

// Reversing a revenue of 100 on a day of entries 300, exits 50 and net 250
// leaves 200, 50, 150; reversing its expense of 50 leaves 300, 0, 300. No,
// or a day without movements, changes nothing; the day row stays.
TEST_F(ConsultaFluxoCaixa, AReversalTakesTheMovementOutOfItsDaysSums) {
    const struct {
        const char* caso;
        qint64 dia;
        qint64 movimento;
        bool sim;
        const char* dias;
        const char* movimentos;
        const char* totais;
    } cases[] = {
        {"revenue", 1, 1, true, "10/02/2024|200|50|150\n29/02/2024|1000|0|1000\n05/03/2024|0|0|0",
         "2,3,4", "R$1.200,00|R$50,00|R$1.150,00"},
        {"expense", 1, 2, true, "10/02/2024|300|0|300\n29/02/2024|1000|0|1000\n05/03/2024|0|0|0",
         "1,3,4", "R$1.300,00|R$0,00|R$1.300,00"},
        {"No", 1, 1, false, "10/02/2024|300|50|250\n29/02/2024|1000|0|1000\n05/03/2024|0|0|0",
         "1,2,3,4", "R$1.300,00|R$50,00|R$1.250,00"},
        {"a day without movements", 3, 0, true,
         "10/02/2024|300|50|250\n29/02/2024|1000|0|1000\n05/03/2024|0|0|0", "1,2,3,4",
         "R$1.300,00|R$50,00|R$1.250,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        executar("delete from TMOV_CAIXA");
        executar("delete from TCAIXA_DIARIO");
        tresDias();
        carregar();
        TFConsultaFluxoCaixa& w = consultar("01/01/2024", "31/12/2024");
        estornar(w, c.dia, c.movimento, c.sim);
        EXPECT_EQ(dias(), c.dias);
        EXPECT_EQ(linhas("select list(CODIGO, ',') from (select CODIGO from TMOV_CAIXA"
                         " order by CODIGO)"),
                  c.movimentos);
        EXPECT_EQ(totais(w), c.totais);
        w.close();
    }
}

// A movement posted by another desktop after this one loaded its rows is
// listed and taken back; a movement whose day row is gone is only deleted;
// one whose account is gone is refused and nothing changes.
TEST_F(ConsultaFluxoCaixa, MovementsFoundInTheDatabaseAreTakenBackOrRefused) {
    tresDias();
    executar("insert into TCONTAS (CODIGO, NOME, NATUREZA) values (9, 'BRINDES', 'DESPESA')");
    movimento(5, 2, QDate(2024, 2, 29), 9, 30, "", "BRINDES");
    movimento(6, 77, QDate(2024, 2, 29), kVenda, 40, "", "SEM DIA");
    executar("update TCAIXA_DIARIO set VALOR_SAIDAS = 30, SALDO_DIA = 970 where CODIGO = 2");
    carregar();
    {
        auto outro = testdb::openConnection(module_.mainPath(), "OUTRO_DESKTOP");
        outro->ExecuteDirect(
            "insert into TMOV_CAIXA (CODIGO, DATA, VALOR, CONTA, CAIXA_DIARIO)"
            " values (7, '2024-02-29', 15, 1, 2)");
        outro->ExecuteDirect(
            "update TCAIXA_DIARIO set VALOR_ENTRADAS = VALOR_ENTRADAS + 15,"
            " SALDO_DIA = SALDO_DIA + 15 where CODIGO = 2");
        outro->ExecuteDirect("delete from TCONTAS where CODIGO = 9");
        outro->Close();
    }
    TFConsultaFluxoCaixa& w = consultar("01/02/2024", "29/02/2024");
    estornar(w, 2, 7, true);
    EXPECT_EQ(linhas("select VALOR_ENTRADAS, VALOR_SAIDAS, SALDO_DIA from TCAIXA_DIARIO"
                     " where CODIGO = 2"),
              "1000|30|970");
    EXPECT_EQ(inteiro("select count(*) from TMOV_CAIXA where CODIGO = 7"), 0);

    SeamScript script;
    script.expectConfirm(kExcluirMovimentacao, true).expectInformation(kContaEstornoNaoEncontrada);
    ASSERT_TRUE(w.TBFluxoDiario->Locate("CODIGO", 2));
    ASSERT_TRUE(w.TBMovCaixa->Locate("CODIGO", 5));
    w.btnExcluirMovimentacao->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TMOV_CAIXA where CODIGO = 5"), 1);
    EXPECT_EQ(linhas("select VALOR_SAIDAS from TCAIXA_DIARIO where CODIGO = 2"), "30");

    // The movement filed under a day row that is gone is not listed; the
    // reversal still deletes it without touching any day.
    EXPECT_EQ(estornarMovimentacao(6), Estorno::Estornado);
    EXPECT_EQ(inteiro("select count(*) from TMOV_CAIXA where CODIGO = 6"), 0);
    EXPECT_EQ(dias(), "10/02/2024|300|50|250\n29/02/2024|1000|30|970\n05/03/2024|0|0|0");
    EXPECT_EQ(estornarMovimentacao(6), Estorno::NaoEncontrado);
}

}  // namespace
