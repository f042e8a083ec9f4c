// The stock pie and the movement chart driven as the person does: groups and
// subgroups, the type, product and period of the movements, the keys of the
// movement page, and the saved bitmap.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>

#include "platform/data/ClientDataset.h"
#include "platform/report/DatasetChart.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edit.h"
#include "stock/UGraficos.h"
#include "tests/report/ChartAxes.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/QtMessages.h"
#include "tests/support/SeamScript.h"

namespace {

// The types as stored, in the order of the choices of "Tipo de Movimentação".
const char* const kTiposDoBanco[] = {"ENTRADA", "SAIDA"};

// Two groups: MÓVEIS (subgroups MESAS and CADEIRAS) and FERRAGENS (no
// products). Stock: MESA 5, CADEIRA 0, BANCO -2 (all MÓVEIS; MESA and BANCO in
// MESAS), PARAFUSO 100 (no group).
class Graficos : public StockFixture {
  protected:
    Graficos() {
        for (const char* sql : {"insert into TGRUPO (CODIGO, DESCRICAO) values (1, 'MÓVEIS')",
                                "insert into TGRUPO (CODIGO, DESCRICAO) values (2, 'FERRAGENS')",
                                "insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO)"
                                " values (11, 'MESAS', 1)",
                                "insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO)"
                                " values (12, 'CADEIRAS', 1)",
                                "insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO)"
                                " values (21, 'PARAFUSOS', 2)"})
            banco().ExecuteDirect(QString::fromUtf8(sql));
        produto(1, "MESA", 5);
        produto(2, "CADEIRA", 0);
        produto(3, "BANCO", -2);
        produto(4, "PARAFUSO", 100);
        banco().ExecuteDirect(
            "update TPRODUTO set GRUPO = 1, SUBGRUPO = 11 where CODIGO in (1, 3)");
        banco().ExecuteDirect("update TPRODUTO set GRUPO = 1, SUBGRUPO = 12 where CODIGO = 2");
        movimento(1, "ENTRADA", 1, 10, QDate(2001, 5, 1));
        movimento(2, "ENTRADA", 4, 7, QDate(2024, 3, 2));
        movimento(3, "SAIDA", 1, 3, QDate(2024, 3, 3));
        movimento(4, "ENTRADA", 1, 2, QDate(2049, 12, 31));
        DM->TBGRUPO->Open();
        DM->TBSUBGRUPO->Open();
        carregar();
    }

    TFGraficos& abrir() { return open(FGraficos); }

    static QStringList rotulos(const DatasetChart& chart) {
        QStringList labels = chart.labels();
        labels.sort();
        return labels;
    }

    static int linhaDe(const QComboBox& box, const QString& text) { return box.findText(text); }
};

TEST_F(Graficos, TheStockPieFollowsTheGroupAndSubgroupChosen) {
    TFGraficos& w = abrir();
    EXPECT_EQ(w.windowTitle(), "Gráficos do Estoque");
    EXPECT_EQ(w.PageControl1->tabText(0), "Produto no Estoque");
    EXPECT_EQ(w.PageControl1->tabText(1), "Movimentações no Estoque");
    EXPECT_EQ(w.DBChart1->title(), "Produtos no Estoque");
    EXPECT_EQ(w.DBChart1->kind(), DatasetChart::Kind::Pie);
    EXPECT_EQ(rotulos(*w.DBChart1), QStringList({"BANCO", "CADEIRA", "MESA", "PARAFUSO"}));

    // A group: its products, those with no and with a negative stock too.
    w.DBLookupComboBox1->setFocus();
    w.DBLookupComboBox1->choose(linhaDe(*w.DBLookupComboBox1, "MÓVEIS"));
    EXPECT_EQ(w.DBChart1->title(), "Produtos do Grupo: MÓVEIS");
    EXPECT_EQ(rotulos(*w.DBChart1), QStringList({"BANCO", "CADEIRA", "MESA"}));
    std::vector<double> values = w.DBChart1->values();
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, std::vector<double>({-2, 0, 5}));

    // Leaving the group list offers its subgroups only.
    w.DBLookupComboBox2->setFocus();
    EXPECT_TRUE(DM->TBSUBGRUPO->Filtered());
    EXPECT_EQ(DM->TBSUBGRUPO->RecordCount(), 2);
    EXPECT_EQ(w.DBLookupComboBox2->count(), 2);
    w.DBLookupComboBox2->choose(linhaDe(*w.DBLookupComboBox2, "MESAS"));
    EXPECT_EQ(w.DBChart1->title(), "Produtos do Grupo: MÓVEIS e do Subgrupo: MESAS");
    EXPECT_EQ(rotulos(*w.DBChart1), QStringList({"BANCO", "MESA"}));
    EXPECT_EQ(DM->TBGRUPO->FieldByName("CODIGO").AsInteger(), 1);

    // A group without products gives an empty pie; "Selecionar Todos" every product.
    w.DBLookupComboBox1->choose(linhaDe(*w.DBLookupComboBox1, "FERRAGENS"));
    EXPECT_EQ(w.DBChart1->labels(), QStringList());
    w.btnSelecionarTodos1->click();
    EXPECT_EQ(w.DBChart1->title(), "Produtos do Estoque");
    EXPECT_EQ(w.DBChart1->labels().size(), 4);

    // Closing gives the subgroup list back whole.
    w.btnSair1->click();
    EXPECT_FALSE(DM->TBSUBGRUPO->Filtered());
    EXPECT_EQ(DM->TBSUBGRUPO->RecordCount(), 3);
}

TEST_F(Graficos, TheMovementChartFollowsTypeProductAndPeriod) {
    TFGraficos& w = abrir();
    w.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(w.txtDataInicial->Text(), "01/01/2000");
    EXPECT_EQ(w.txtDataFinal->Text(), "31/12/2050");
    EXPECT_EQ(w.RGTipo->Value(), "Entradas");

    // No product chosen: every product's entries of the stored period, by date.
    w.btnBuscar2->click();
    EXPECT_EQ(w.DBChart2->kind(), DatasetChart::Kind::Area);
    EXPECT_EQ(w.DBChart2->title(), "Entradas do Produto: . No período de 01/01/2000 à 31/12/2050");
    EXPECT_EQ(w.DBChart2->values(), std::vector<double>({10, 7, 2}));
    EXPECT_EQ(w.DBChart2->labels(), QStringList({"01/05/2001", "02/03/2024", "31/12/2049"}));

    // The type runs it again; so does a product chosen.
    w.RGTipo->choose(1);
    EXPECT_EQ(w.DBChart2->values(), std::vector<double>({3}));
    EXPECT_TRUE(w.DBChart2->title().startsWith("Saídas do Produto: "));
    w.RGTipo->choose(0);
    w.DBLookupComboBox5->choose(linhaDe(*w.DBLookupComboBox5, "MESA"));
    EXPECT_EQ(w.DBChart2->title(),
              "Entradas do Produto: MESA. No período de 01/01/2000 à 31/12/2050");
    EXPECT_EQ(w.DBChart2->values(), std::vector<double>({10, 2}));

    // A narrower period; then one left incomplete covers every date.
    w.txtDataInicial->setText("01/01/2024");
    w.btnBuscar2->click();
    EXPECT_EQ(w.DBChart2->values(), std::vector<double>({2}));
    w.txtDataFinal->setText("");
    w.btnBuscar2->click();
    EXPECT_EQ(w.DBChart2->values(), std::vector<double>({10, 2}));
    EXPECT_EQ(w.DBChart2->title(),
              "Entradas do Produto: MESA. No período de 01/01/2024 à " + w.txtDataFinal->Text());
}

// A pie of more products than slices: the database picks the largest stocks
// and adds up the others, and the pie is the one drawn from every product read
// (the same slices in the same order, marks and "Outros"), with stocks of the
// same size at the edge of the largest, negative ones and one never set.
TEST_F(Graficos, APieOfManyProductsIsTheOneDrawnFromEveryProduct) {
    banco().ExecuteDirect(
        "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, GRUPO) "
        "select 100 + N, 'PRODUTO ' || N, iif(mod(N, 17) = 0, -N, mod(N * 7, 30)), mod(N, 2) + 1 "
        "from (select row_number() over () as N from RDB$TYPES A, RDB$TYPES B rows 150)");
    banco().ExecuteDirect("update TPRODUTO set ESTOQUEATUAL = null where CODIGO = 111");
    TFGraficos& w = abrir();
    for (const char* grupo : {"", "MÓVEIS"}) {
        SCOPED_TRACE(grupo);
        QString todos = "select DESCRICAO, ESTOQUEATUAL from TPRODUTO";
        if (*grupo != 0) {
            w.DBLookupComboBox1->setFocus();
            w.DBLookupComboBox1->choose(linhaDe(*w.DBLookupComboBox1, QString::fromUtf8(grupo)));
            todos += " where GRUPO = 1";
        }
        ClientDataset produtos;
        produtos.setConnection(&banco());
        produtos.setCommandText(todos);
        produtos.Open();
        DatasetChart lidos;
        lidos.showPie(produtos, "ESTOQUEATUAL", "DESCRICAO");
        ASSERT_GT(lidos.labels().size(), DatasetChart::kPieSlices);
        EXPECT_EQ(chartaxes::joined(w.DBChart1->markTexts()), chartaxes::joined(lidos.markTexts()));
        EXPECT_EQ(w.DBChart1->markTexts().size(), DatasetChart::kPieSlices);
        EXPECT_TRUE(w.DBChart1->markTexts().last().startsWith("Outros "));
    }
}

// Each day of the movement chart is the sum of that day's movements of the
// type chosen, of every product or of the one chosen: thousands of movements,
// several a day, of four products and both types, besides the fixture's.
TEST_F(Graficos, EachDayPlotsTheSumOfItsMovements) {
    constexpr int kMovimentos = 3000;
    constexpr int kDias = 90;
    banco().ExecuteDirect(
        QStringLiteral("insert into TMOVIMENTACAO (CODIGO, TIPO, PRODUTO, QUANTIDADE, DATA) "
                       "select 100 + N, iif(mod(N, 3) = 0, 'SAIDA', 'ENTRADA'), 1 + mod(N, 4), "
                       "mod(N, 7) + 0.5, dateadd(mod(N, %2) day to date '2010-01-01') "
                       "from (select row_number() over () as N from RDB$TYPES A, RDB$TYPES B "
                       "rows %1)")
            .arg(kMovimentos)
            .arg(kDias));
    struct Movimento {
        QString tipo;
        int produto;
        double quantidade;
        QDate data;
    };
    std::vector<Movimento> movimentos = {{"ENTRADA", 1, 10, QDate(2001, 5, 1)},
                                         {"ENTRADA", 4, 7, QDate(2024, 3, 2)},
                                         {"SAIDA", 1, 3, QDate(2024, 3, 3)},
                                         {"ENTRADA", 1, 2, QDate(2049, 12, 31)}};
    for (int n = 1; n <= kMovimentos; ++n)
        movimentos.push_back({n % 3 == 0 ? "SAIDA" : "ENTRADA", 1 + n % 4, n % 7 + 0.5,
                              QDate(2010, 1, 1).addDays(n % kDias)});
    const auto somasPorDia = [&](const QString& tipo, int produto) {
        std::map<QDate, double> somas;
        for (const Movimento& m : movimentos)
            if (m.tipo == tipo && (produto == 0 || m.produto == produto))
                somas[m.data] += m.quantidade;
        std::pair<QStringList, std::vector<double>> esperado;
        for (const auto& [data, soma] : somas) {
            esperado.first << data.toString("dd/MM/yyyy");
            esperado.second.push_back(soma);
        }
        return esperado;
    };

    TFGraficos& w = abrir();
    w.PageControl1->setCurrentIndex(1);
    const struct {
        int escolha;
        const char* produto;  // nullptr: every product
        int codigo;
    } casos[] = {{0, nullptr, 0}, {1, nullptr, 0}, {0, "CADEIRA", 2}, {1, "PARAFUSO", 4}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.escolha) + " " + std::to_string(caso.codigo));
        if (caso.produto != nullptr)
            w.DBLookupComboBox5->choose(linhaDe(*w.DBLookupComboBox5, caso.produto));
        w.RGTipo->choose(caso.escolha);
        w.btnBuscar2->click();
        const auto [datas, somas] =
            somasPorDia(QString::fromLatin1(kTiposDoBanco[caso.escolha]), caso.codigo);
        EXPECT_EQ(w.DBChart2->labels(), datas);
        EXPECT_EQ(w.DBChart2->values(), somas);
    }
    // For a look: a chart of thousands of movements, one point a day.
    w.resize(1366, 768);
    w.DBLookupComboBox5->setKeyValue(QVariant());
    w.RGTipo->choose(0);
    w.txtDataInicial->setText("01/01/2010");
    w.txtDataFinal->setText("31/03/2010");
    w.btnBuscar2->click();
    QTest::qWait(100);  // the chart lays itself out and lets its old axes go
    const QString pasta = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/stock");
    QDir().mkpath(pasta);
    EXPECT_TRUE(w.grab().save(pasta + "/grafico-movimentacoes-dias.png"));
}

// A database whose index on the movements' type and date is still to be made
// (left for a later opening) charts the same sums without it.
TEST_F(Graficos, WithoutTheIndexOnTypeAndDateTheSumsAreTheSame) {
    movimento(5, "ENTRADA", 4, 3, QDate(2026, 12, 14));
    movimento(6, "ENTRADA", 2, 10, QDate(2026, 12, 14));
    movimento(7, "ENTRADA", 4, 1.5, QDate(2026, 12, 15));
    banco().ExecuteDirect("drop index IX_MOVIMENTACAO_TIPO_DATA");
    SeamScript script;  // no error box
    TFGraficos& w = abrir();
    w.PageControl1->setCurrentIndex(1);
    w.btnBuscar2->click();
    EXPECT_EQ(w.DBChart2->labels(),
              QStringList({"01/05/2001", "02/03/2024", "14/12/2026", "15/12/2026", "31/12/2049"}));
    EXPECT_EQ(w.DBChart2->values(), std::vector<double>({10, 7, 13, 1.5, 2}));
}

// A movement chart of two days of whole quantities: the quantity axis steps
// by a round whole number and reads whole numbers, and each date stands once
// under the chart.
TEST_F(Graficos, TwoDaysOfWholeQuantitiesReadWholeTicksAndEachDateOnce) {
    movimento(5, "ENTRADA", 4, 3, QDate(2026, 12, 14));
    movimento(6, "ENTRADA", 4, 10, QDate(2026, 12, 15));
    TFGraficos& w = abrir();
    w.resize(1366, 768);
    w.PageControl1->setCurrentIndex(1);
    w.txtDataInicial->setText("14/12/2026");
    w.txtDataFinal->setText("15/12/2026");
    w.btnBuscar2->click();
    ASSERT_EQ(w.DBChart2->values(), std::vector<double>({3, 10}));

    const std::vector<double> ticks = chartaxes::tickValues(*w.DBChart2);
    ASSERT_GE(ticks.size(), 3u);
    const double step = ticks[1] - ticks[0];
    EXPECT_TRUE(step == 1 || step == 2 || step == 5) << step;
    QStringList whole;
    for (const double tick : ticks) {
        EXPECT_EQ(tick, std::round(tick));
        whole << QString::number(std::lround(tick));
    }
    EXPECT_LE(ticks.front(), 0);
    EXPECT_GE(ticks.back(), 10);
    EXPECT_EQ(chartaxes::joined(chartaxes::drawnLabels(*w.DBChart2, Qt::Vertical)),
              chartaxes::joined(whole));
    EXPECT_EQ(chartaxes::joined(chartaxes::drawnLabels(*w.DBChart2, Qt::Horizontal)),
              "14/12/2026 | 15/12/2026");
}

// Opening the window and charting the movements again and again, of every
// product and of one, of both types, writes nothing on the error output.
TEST_F(Graficos, OpeningAndChartingAgainWriteNoWarning) {
    QtMessages messages;
    TFGraficos& w = abrir();
    w.PageControl1->setCurrentIndex(1);
    for (int vez = 0; vez < 3; ++vez) w.btnBuscar2->click();
    w.RGTipo->choose(1);
    w.RGTipo->choose(0);
    w.DBLookupComboBox5->choose(linhaDe(*w.DBLookupComboBox5, "MESA"));
    w.btnBuscar2->click();
    w.PageControl1->setCurrentIndex(0);
    w.btnSelecionarTodos1->click();
    w.grab();
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.text();
}

TEST_F(Graficos, ADateThatIsNoneKeepsTheChart) {
    TFGraficos& w = abrir();
    w.PageControl1->setCurrentIndex(1);
    w.btnBuscar2->click();
    const QString title = w.DBChart2->title();
    w.txtDataInicial->setText("30/02/2024");
    SeamScript script;
    script.expectErrorContaining("não é uma data válida");
    w.btnBuscar2->click();
    script.verify();
    EXPECT_EQ(w.DBChart2->title(), title);
    EXPECT_EQ(w.DBChart2->values(), std::vector<double>({10, 7, 2}));
}

TEST_F(Graficos, TheKeysOfTheMovementPage) {
    TFGraficos& w = abrir();
    w.PageControl1->setCurrentIndex(1);
    const struct {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    } moves[] = {
        {w.DBLookupComboBox5, Qt::Key_Return, w.txtDataInicial},
        {w.DBLookupComboBox5, Qt::Key_Down, w.txtDataInicial},
        {w.txtDataInicial, Qt::Key_Return, w.txtDataFinal},
        {w.txtDataInicial, Qt::Key_Down, w.txtDataFinal},
        {w.txtDataInicial, Qt::Key_Up, w.DBLookupComboBox5},
        {w.txtDataFinal, Qt::Key_Up, w.txtDataInicial},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.from->objectName().toStdString() + " " + std::to_string(move.key));
        move.from->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(move.from, move.key);
        EXPECT_EQ(QApplication::focusWidget(), move.to);
    }
    EXPECT_EQ(w.DBChart2->kind(), DatasetChart::Kind::None);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        w.DBChart2->setTitle(QString());
        w.txtDataFinal->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.txtDataFinal, key);
        EXPECT_EQ(w.DBChart2->kind(), DatasetChart::Kind::Area) << key;
        EXPECT_FALSE(w.DBChart2->title().isEmpty()) << key;
    }
}

TEST_F(Graficos, SavingAddsTheBitmapEndingOnceAndACancelSavesNothing) {
    QTemporaryDir dir;
    const struct {
        const char* chosen;  // nullptr: cancelled
        const char* saved;
    } cases[] = {
        {"estoque", "estoque.bmp"},
        {"movimento.BMP", "movimento.BMP"},
        {"grafico.png", "grafico.png.bmp"},
        {nullptr, nullptr},
    };
    TFGraficos& w = abrir();
    w.btnBuscar2->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "cancelled");
        for (QPushButton* salvar : {w.btnSalvar1, w.btnSalvar2}) {
            SeamScript script;
            script.expectSaveFile(c.chosen ? std::optional<QString>(dir.filePath(c.chosen))
                                           : std::nullopt);
            salvar->click();
            script.verify();
            const QStringList files = QDir(dir.path()).entryList(QDir::Files);
            if (!c.saved) {
                EXPECT_EQ(files.size(), 3);
                continue;
            }
            EXPECT_TRUE(files.contains(c.saved));
            EXPECT_FALSE(QImage(dir.filePath(c.saved)).isNull());
        }
    }
}

}  // namespace
