// The cash-flow report (a block per day with its movements under it, one
// empty line for a day without movements, the period's totals, the sentence
// with the boxes as typed) from the consult and from its filter, and the
// profitability report's eight values and four balances.
#include <QDialog>

#include "finance/UConsultaFluxoCaixa.h"
#include "finance/UFiltroFluxoDeCaixa.h"
#include "finance/UFiltroRelatorioLucrContas.h"
#include "finance/URelatorioFluxoDeCaixa.h"
#include "finance/URelatorioLucratividadeContas.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Edit.h"
#include "tests/finance/CaixaFixture.h"
#include "tests/report/PageChecks.h"
#include "tests/support/SeamScript.h"

namespace {

using namespace caixa;

// The texts of a page, top to bottom, joined by "|".
QString textos(const PreparedPage& page) {
    QStringList list;
    for (const PageItem& item : page.texts()) list << item.text;
    return list.join(QLatin1Char('|'));
}

class RelatoriosCaixa : public CaixaFixture {
  protected:
    void tresDias() {
        dia(1, QDate(2024, 2, 10), 300, 50);
        dia(2, QDate(2024, 2, 29), 0, 0);
        dia(3, QDate(2024, 3, 5), 1000, 0);
        movimento(1, 1, QDate(2024, 2, 10), kVenda, 300, "NF 1", "VENDA A");
        movimento(2, 1, QDate(2024, 2, 10), kCompra, 50, "NF 9", "COMPRA B");
        movimento(3, 3, QDate(2024, 3, 5), kContaAReceber, 1000, "DUP 1", "DUPLICATA C");
    }
};

TEST_F(RelatoriosCaixa, EachDayBlockIsFollowedByItsMovementsAndThePeriodTotalsEnd) {
    tresDias();
    carregar();
    TFFiltroFluxoDeCaixa& filtro = open(FFiltroFluxoDeCaixa);
    filtro.txtDataInicial->setText("01/02/2024");
    filtro.txtDataFinal->setText("31/03/2024");
    filtro.montar_relatorio();
    Report& report = *FRelatorioFluxoDeCaixa->QuickRep1;
    const PreparedReport& pages = report.Prepare();
    ASSERT_EQ(pages.PageCount(), 1);
    const PreparedPage& page = pages.page(1);
    const QString bloco = QStringLiteral(
        "Caixa Diário|Data|Valor das Entradas|Valor das Saídas|Saldo dia|%1|Movimentações|Data|"
        "Valor|Tipo de Receita/Depesa|Documento|Descrição|%2");
    const QString texto = textos(page);
    EXPECT_TRUE(texto.contains(
        "Este relatório diz respeito ao fluxo de caixa no período de 01/02/2024 à 31/03/2024|" +
        bloco.arg("10/02/2024|R$ 300,00|R$ 50,00|R$ 250,00",
                  "10/02/2024|R$ 300,00|VENDA|NF 1|VENDA A|10/02/2024|R$ 50,00|COMPRA|NF 9|"
                  "COMPRA B|") +
        bloco.arg("29/02/2024|R$ 0,00|R$ 0,00|R$ 0,00", "||||") + "|" +
        bloco.arg("05/03/2024|R$ 1.000,00|R$ 0,00|R$ 1.000,00",
                  "05/03/2024|R$ 1.000,00|CONTA A RECEBER|DUP 1|DUPLICATA C|") +
        "Valor Total das Receitas|R$1.300,00|Valor Total das Despesas: |R$50,00|"
        "Saldo no Período: |R$1.250,00|Nerabel"))
        << texto.toStdString();
    expectTextsApart(page, printableArea(report));
    // A second preparation (a print from the preview) starts the totals again.
    EXPECT_NE(page.findText("R$1.300,00"), nullptr);
    EXPECT_NE(report.Prepare().page(1).findText("R$1.300,00"), nullptr);
}

// Blank boxes print every day and carry the blanks into the sentence; a
// period without days prints no block and zero totals.
TEST_F(RelatoriosCaixa, BlankBoxesPrintEveryDayAndAnEmptyPeriodOnlyItsTotals) {
    tresDias();
    carregar();
    TFFiltroFluxoDeCaixa& filtro = open(FFiltroFluxoDeCaixa);
    filtro.montar_relatorio();
    QString texto = textos(FRelatorioFluxoDeCaixa->QuickRep1->Prepare().page(1));
    EXPECT_TRUE(texto.contains("no período de   /  /     à   /  /    |"));
    EXPECT_EQ(texto.count("Caixa Diário"), 3);

    filtro.txtDataInicial->setText("01/01/2023");
    filtro.txtDataFinal->setText("31/12/2023");
    filtro.montar_relatorio();
    texto = textos(FRelatorioFluxoDeCaixa->QuickRep1->Prepare().page(1));
    EXPECT_EQ(texto.count("Caixa Diário"), 0);
    EXPECT_TRUE(
        texto.contains("Valor Total das Receitas|R$0,00|Valor Total das Despesas: |R$0,00|"
                       "Saldo no Período: |R$0,00"))
        << texto.toStdString();
}

// The consult prints its own period: a new report each time, previewed.
TEST_F(RelatoriosCaixa, TheConsultPreviewsTheReportOfItsPeriod) {
    tresDias();
    carregar();
    TFConsultaFluxoCaixa& consulta = createForm(FConsultaFluxoCaixa, nullptr);
    consulta.txtDataInicial->setText("10/02/2024");
    consulta.txtDataFinal->setText("10/02/2024");
    mostrar(consulta);
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& shown) {
        const QString texto = textos(dynamic_cast<ReportPreview&>(shown).pages().page(1));
        EXPECT_TRUE(texto.contains("período de 10/02/2024 à 10/02/2024"));
        EXPECT_EQ(texto.count("Caixa Diário"), 1);
        EXPECT_TRUE(texto.contains("Saldo no Período: |R$250,00"));
    });
    consulta.btnImprimir->click();
    script.verify();
}

class Lucratividade : public CaixaFixture {
  protected:
    // February 2024: receivables 500 and 120 paid in it (one due in January),
    // one "PAGO" without payment date, one "pago" in lower case, one paid in
    // March; payables 200 paid; sales 1.000 and 250 (items: 2 of product 1
    // for 600, 1 of product 2 for 400, 1 of a deleted product for 250);
    // purchases 700; cash days 900 in, 300 out.
    void fevereiro() {
        const char* contas[] = {
            "insert into TCONTREC (CODIGO, VALOR, ESTADO, DATA_VENCIMENTO, DATA_PAGAMENTO)"
            " values (1, 500, 'PAGO', '2024-02-05', '2024-02-06')",
            "insert into TCONTREC (CODIGO, VALOR, ESTADO, DATA_VENCIMENTO, DATA_PAGAMENTO)"
            " values (2, 120, 'PAGO', '2024-01-20', '2024-02-29')",
            "insert into TCONTREC (CODIGO, VALOR, ESTADO, DATA_VENCIMENTO)"
            " values (3, 80, 'PAGO', '2024-02-10')",
            "insert into TCONTREC (CODIGO, VALOR, ESTADO, DATA_VENCIMENTO, DATA_PAGAMENTO)"
            " values (4, 60, 'pago', '2024-02-10', '2024-02-10')",
            "insert into TCONTREC (CODIGO, VALOR, ESTADO, DATA_VENCIMENTO, DATA_PAGAMENTO)"
            " values (5, 90, 'PAGO', '2024-02-10', '2024-03-01')",
            "insert into TCONTPAG (CODIGO, VALOR, ESTADO, DATA_VENCIMENTO, DATA_PAGAMENTO)"
            " values (1, 200, 'PAGO', '2024-02-01', '2024-02-01')",
            "insert into TVENDAS (CODIGO, DATA, VALOR_TOTAL) values (1, '2024-02-01', 1000)",
            "insert into TVENDAS (CODIGO, DATA, VALOR_TOTAL) values (2, '2024-02-29', 250)",
            "insert into TVENDAS (CODIGO, DATA, VALOR_TOTAL) values (3, '2024-03-01', 999)",
            "insert into TCOMPRAS (CODIGO, DATA, VALOR_TOTAL) values (1, '2024-02-15', 700)",
            "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA) values (1, 'MESA', 120)",
            "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA) values (2, 'CADEIRA', 150)",
            "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, VALORSUBTOTAL)"
            " values (1, 1, 1, 2, 600)",
            "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, VALORSUBTOTAL)"
            " values (2, 1, 2, 1, 400)",
            "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, VALORSUBTOTAL)"
            " values (3, 2, 77, 1, 250)",
            "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, VALORSUBTOTAL)"
            " values (4, 3, 1, 5, 999)",
        };
        for (const char* sql : contas) executar(QString::fromUtf8(sql));
        dia(1, QDate(2024, 2, 1), 900, 100);
        dia(2, QDate(2024, 2, 29), 0, 200);
        dia(3, QDate(2024, 3, 1), 50, 50);
        DM->TBPRODUTOS->Close();
        DM->TBPRODUTOS->Open();
    }

    QStringList valores() {
        QStringList list;
        for (int linha = 0; linha < 12; ++linha)
            list << FRelatorioLucratividadeContas->valor(linha)->Caption();
        return list;
    }
};

// The eight values and four balances of a period holding titles, sales,
// purchases, items and cash days; an empty period prints zeros.
TEST_F(Lucratividade, ThePeriodsEightValuesAndFourBalances) {
    const struct {
        const char* inicial;
        const char* final;
        QStringList valores;
    } cases[] = {
        {"01/02/2024",
         "29/02/2024",
         {"R$620,00", "R$200,00", "R$420,00", "R$1.250,00", "R$700,00", "R$550,00", "R$1.000,00",
          "R$390,00", "R$610,00", "R$900,00", "R$300,00", "R$600,00"}},
        {"01/01/2023",
         "31/01/2023",
         {"R$0,00", "R$0,00", "R$0,00", "R$0,00", "R$0,00", "R$0,00", "R$0,00", "R$0,00", "R$0,00",
          "R$0,00", "R$0,00", "R$0,00"}},
    };
    fevereiro();
    carregar();
    executar("update TEMPRESA set RAZAO_SOCIAL = 'MÓVEIS PLANEJADOS SÃO JOÃO LTDA'");
    DM->TBEMPRESA->Refresh();
    TFFiltroRelatorioLucrContas& filtro = open(FFiltroRelatorioLucrContas);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inicial);
        filtro.txtDataInicial->setText(QString::fromLatin1(c.inicial));
        filtro.txtDataFinal->setText(QString::fromLatin1(c.final));
        filtro.montar_relatorio();
        EXPECT_EQ(valores(), c.valores);
        const PreparedPage& page = FRelatorioLucratividadeContas->QuickRep1->Prepare().page(1);
        EXPECT_NE(page.findText("Este relatório diz respeiro a lucratividade da empresa MÓVEIS "
                                "PLANEJADOS SÃO JOÃO LTDA no período"),
                  nullptr);
        EXPECT_NE(page.findText(QStringLiteral(" de %1 à %2.").arg(c.inicial, c.final)), nullptr);
        expectTextsApart(page, printableArea(*FRelatorioLucratividadeContas->QuickRep1));
    }
}

// The filter opens on the current month (February of a leap year ends on the
// 29th); Enter in the last date previews; a box that holds no date builds
// no report.
TEST_F(Lucratividade, TheFilterOpensOnTheMonthAndPreviewsFromTheLastDate) {
    FixedClock relogio(QDate(2024, 2, 10));
    carregar();
    TFFiltroRelatorioLucrContas& filtro = open(FFiltroRelatorioLucrContas);
    EXPECT_EQ(filtro.txtDataInicial->Text(), "01/02/2024");
    EXPECT_EQ(filtro.txtDataFinal->Text(), "29/02/2024");
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& shown) {
        EXPECT_NE(dynamic_cast<ReportPreview&>(shown).pages().page(1).findText(
                      "Relatório de Lucratividade"),
                  nullptr);
    });
    filtro.txtDataFinal->setFocus();
    QTest::keyClick(filtro.txtDataFinal, Qt::Key_Return);
    script.verify();
    QPointer<TFRelatorioLucratividadeContas> anterior = FRelatorioLucratividadeContas;
    filtro.txtDataInicial->setText("31/02/2024");
    script.expectErrorContaining("");
    filtro.btnVisualizar->click();
    script.verify();
    EXPECT_EQ(FRelatorioLucratividadeContas, anterior);
}

}  // namespace
