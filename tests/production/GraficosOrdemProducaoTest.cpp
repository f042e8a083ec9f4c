// The production order charts: one slice per product with its value as the
// mark and its description in the legend, narrowed by status; the line of
// one product's or every product's value over the order dates; titles; the
// bitmap saved under the chosen name (".bmp" added once, never twice; a
// cancelled dialog saves nothing) and an error on a date that is none.
#include <gtest/gtest.h>

#include <QChart>
#include <QFileInfo>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QTemporaryDir>
#include <QTest>

#include "platform/report/DatasetChart.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "production/UGraficosOrdemProducao.h"
#include "tests/production/ProductionReportFixture.h"
#include "tests/support/QtMessages.h"
#include "tests/support/SeamScript.h"

namespace {

// Each test starts with carregar() already run by the constructor, so every window opened in a
// test reads the production report data from the fixture.
class GraficosOrdemProducao : public ProductionReportFixture {
  protected:
    GraficosOrdemProducao() { carregar(); }

    // Collects each legend marker's label, trimmed and in marker order, so it can be compared
    // directly with the slice labels.
    static QStringList legenda(DatasetChart& chart) {
        QStringList names;
        for (QLegendMarker* marker : chart.chart()->legend()->markers())
            names << marker->label().trimmed();
        return names;
    }
};

}  // namespace

TEST_F(GraficosOrdemProducao, PiesOfValueAndQuantityMarkEachProductWithItsValue) {
    // An item of a product deleted since: its slice has no name.
    item(7, 1, 99, 1, 70, "FABRICADO");
    // quantidade picks the quantity window over the value window. nomes is both the expected slice
    // labels and the legend entries. marcas holds each slice's mark text in that same order.
    struct Case {
        bool quantidade;
        const char* status;
        QStringList nomes;
        QStringList marcas;
        const char* titulo;
    };
    // The last entry in each list is the item added above, whose slice has an empty name: R$70,00
    // by value and 1 by quantity. It stays under FABRICADO, its own status, and is absent under EM
    // FABRICAÇÃO.
    const Case cases[] = {
        {false,
         "TODOS OS STATUS",
         {"MESA DE JANTAR EM MADEIRA MACIÇA", "CADEIRA ESTOFADA", ""},
         {"R$3.000,00", "R$1.680,00", "R$70,00"},
         "Gráfico de Produtos Fabricados por Valor no Período de 01/01/2000 à 31/12/2100."},
        {false,
         "FABRICADO",
         {"MESA DE JANTAR EM MADEIRA MACIÇA", ""},
         {"R$2.500,00", "R$70,00"},
         "Gráfico de Produtos Fabricados por Valor no Período de 01/01/2000 à 31/12/2100, cujo "
         "status é FABRICADO."},
        {true,
         "TODOS OS STATUS",
         {"MESA DE JANTAR EM MADEIRA MACIÇA", "CADEIRA ESTOFADA", ""},
         {"6", "14", "1"},
         "Gráfico de Produtos Fabricados por Quantidade no Período de 01/01/2000 à 31/12/2100."},
        {true,
         "EM FABRICAÇÃO",
         {"CADEIRA ESTOFADA"},
         {"10"},
         "Gráfico de Produtos Fabricados por Quantidade no Período de 01/01/2000 à 31/12/2100, "
         "cujo status é EM FABRICAÇÃO."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantidade ? "quantity " : "value ") + c.status);
        // The cast gives both branches of the conditional one reference type, so either window is
        // handled through the same reference.
        TFGraficoOrdemProducao& grafico =
            c.quantidade ? static_cast<TFGraficoOrdemProducao&>(open(FGraficoOrdemProducaoQtd))
                         : open(FGraficoOrdemProducao);
        EXPECT_EQ(grafico.cbStatus->Text(), QStringLiteral("TODOS OS STATUS"));
        grafico.cbStatus->setText(QString::fromUtf8(c.status));
        grafico.btnAtualizar->click();
        DatasetChart& chart = *grafico.DBChart1;
        EXPECT_EQ(chart.kind(), DatasetChart::Kind::Pie);
        EXPECT_EQ(chart.labels(), c.nomes);
        EXPECT_EQ(chart.markTexts(), c.marcas);
        EXPECT_EQ(legenda(chart), c.nomes);
        EXPECT_EQ(chart.title(), QString::fromUtf8(c.titulo));
        // Closing ensures the next case's open starts again from the initial status checked above.
        grafico.close();
    }
}

TEST_F(GraficosOrdemProducao, TheLineJoinsOneProductsOrEveryProductsPointsByDate) {
    TFGraficoOrdemProducaoPeriodo& grafico = open(FGraficoOrdemProducaoPeriodo);
    DatasetChart& chart = *grafico.DBChart1;
    EXPECT_EQ(chart.kind(), DatasetChart::Kind::None);  // nothing until "Atualizar"
    // An empty code followed by Enter charts every product: five points, with a date repeated when
    // two points share it. The title keeps an empty product name between two spaces.
    grafico.txtCodigo->setText(QString());
    QTest::keyClick(grafico.DBLookupComboBox1, Qt::Key_Return);  // Enter in the list charts
    EXPECT_EQ(chart.kind(), DatasetChart::Kind::Line);
    EXPECT_EQ(chart.labels(),
              QStringList({"01/05/2023", "10/02/2024", "10/02/2024", "05/03/2024", "05/03/2024"}));
    EXPECT_EQ(chart.title(),
              QStringLiteral("Gráfico Evolutivo do Produto  Produzido em Ordem de Produção."));
    // The line chart hides its legend.
    EXPECT_FALSE(chart.chart()->legend()->isVisible());

    grafico.txtCodigo->setText(QStringLiteral("10"));
    // Leaving the code box looks up code 10 and shows its description in the list.
    grafico.txtCodigoExit();
    EXPECT_EQ(grafico.DBLookupComboBox1->Text(),
              QStringLiteral("MESA DE JANTAR EM MADEIRA MACIÇA"));
    // A start of 01/01/2024 drops the 01/05/2023 point. The values 1000 and 2000 are marked with a
    // thousands separator, as "1.000" and "2.000".
    grafico.txtDataInicial->setText(QStringLiteral("01/01/2024"));
    grafico.btnAtualizar->click();
    EXPECT_EQ(chart.labels(), QStringList({"10/02/2024", "05/03/2024"}));
    EXPECT_EQ(chart.values(), std::vector<double>({1000, 2000}));
    EXPECT_EQ(chart.markTexts(), QStringList({"1.000", "2.000"}));
    EXPECT_EQ(chart.title(), QStringLiteral("Gráfico Evolutivo do Produto MESA DE JANTAR EM "
                                            "MADEIRA MACIÇA Produzido em Ordem de Produção."));

    // Picking from the list and running its click handler writes the product's code back, the
    // reverse of txtCodigoExit.
    grafico.DBLookupComboBox1->choose(grafico.DBLookupComboBox1->findText("CADEIRA ESTOFADA"));
    grafico.DBLookupComboBox1Click();
    EXPECT_EQ(grafico.txtCodigo->Text(), QStringLiteral("11"));
}

// The three charts opened and drawn again several times write nothing on
// the error output.
TEST_F(GraficosOrdemProducao, OpeningAndChartingAgainWriteNoWarning) {
    // messages collects what Qt reports during the test. Its text is printed if the final check
    // fails.
    QtMessages messages;
    TFGraficoOrdemProducao& valor = open(FGraficoOrdemProducao);
    TFGraficoOrdemProducao& quantidade = open(FGraficoOrdemProducaoQtd);
    TFGraficoOrdemProducaoPeriodo& linha = open(FGraficoOrdemProducaoPeriodo);
    // Three rounds refill and render each chart while it is already drawn. grab() forces the
    // actual drawing.
    for (int vez = 0; vez < 3; ++vez)
        for (GraficoOrdemProducao* grafico : {static_cast<GraficoOrdemProducao*>(&valor),
                                              static_cast<GraficoOrdemProducao*>(&quantidade),
                                              static_cast<GraficoOrdemProducao*>(&linha)}) {
            grafico->btnAtualizar->click();
            grafico->DBChart1->grab();
        }
    // The line chart is also drawn with a single product chosen, not only with every product.
    linha.txtCodigo->setText(QStringLiteral("10"));
    linha.txtCodigoExit();
    linha.btnAtualizar->click();
    linha.DBChart1->grab();
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.text();
}

TEST_F(GraficosOrdemProducao, SavedChartsGetTheExtensionOnceAndACancelSavesNothing) {
    QTemporaryDir pasta;
    struct Case {
        const char* escolhido;
        const char* gravado;
    };
    // A name without an extension gets ".bmp". A name already ending in ".bmp", in any letter
    // case, is kept exactly as chosen.
    const Case cases[] = {
        {"pizza", "pizza.bmp"},
        {"pizza2.bmp", "pizza2.bmp"},
        {"PIZZA3.BMP", "PIZZA3.BMP"},
    };
    TFGraficoOrdemProducao& pizza = open(FGraficoOrdemProducao);
    TFGraficoOrdemProducaoPeriodo& linha = open(FGraficoOrdemProducaoPeriodo);
    // Only the line window needs Atualizar first, since it shows nothing until then.
    linha.btnAtualizar->click();
    for (GraficoOrdemProducao* grafico :
         {static_cast<GraficoOrdemProducao*>(&pizza), static_cast<GraficoOrdemProducao*>(&linha)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.escolhido);
            const QString gravado = pasta.filePath(QString::fromLatin1(c.gravado));
            // Both windows save under the same names, so the old file is removed to make the check
            // see this save's file.
            QFile::remove(gravado);
            SeamScript script;
            // The save dialog is answered with this path.
            script.expectSaveFile(pasta.filePath(QString::fromLatin1(c.escolhido)));
            grafico->btnSalvar->click();
            script.verify();
            EXPECT_FALSE(QImage(gravado, "BMP").isNull());
            // Proves the extension was not added a second time, as in "pizza2.bmp.bmp".
            EXPECT_FALSE(QFileInfo::exists(gravado + QStringLiteral(".bmp")));
        }
    }
    const qsizetype arquivos = QDir(pasta.path()).entryList(QDir::Files).size();
    SeamScript script;
    // nullopt answers the save dialog as cancelled. The file count taken before it must not
    // change.
    script.expectSaveFile(std::nullopt);
    pizza.btnSalvar->click();
    script.verify();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), arquivos);
}

TEST_F(GraficosOrdemProducao, ADateThatIsNoneIsSaidAndTheChartKeepsWhatItShowed) {
    TFGraficoOrdemProducao& grafico = open(FGraficoOrdemProducao);
    const QStringList antes = grafico.DBChart1->labels();
    // Month 13 makes this date invalid. The expected error must quote the typed text, and the
    // chart's labels must stay as they were before the click.
    grafico.txtDataFinal->setText(QStringLiteral("31/13/2024"));
    SeamScript script;
    script.expectErrorContaining(QStringLiteral("31/13/2024"));
    grafico.btnAtualizar->click();
    script.verify();
    EXPECT_EQ(grafico.DBChart1->labels(), antes);
}
