/*
 * Exercises DatasetChart, which turns dataset columns into pie, area and line charts. The tests
 * cover label and mark texts in Brazilian number formats, ordering by date, how many points or
 * slices are actually drawn, round axis steps, bitmap export, and drawing inside report bands.
 * Each test builds a TableDataset, calls one of the show methods naming the value and label
 * columns, then reads labels(), markTexts(), values() or the Qt chart underneath. Where a check
 * depends on layout, the chart is drawn first with grab().
 */
#include "platform/report/DatasetChart.h"

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QImageReader>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/Report.h"
#include "tests/report/ChartAxes.h"
#include "tests/report/TableDataset.h"
#include "tests/support/QtMessages.h"

TEST(DatasetChartTest, PieSlicesShowTheirLabelAndPercentage) {
    // The total is 5 + 45 + 0 = 50, so the slices read 10%, 90% and 0%. The zero row keeps its
    // slice and label.
    TableDataset stock({"DESCRICAO", "ESTOQUEATUAL"},
                       {{"Produto A", 5.0}, {"Produto B", 45.0}, {"Produto C", 0.0}});
    DatasetChart chart;
    chart.setTitle(QStringLiteral("Produtos no Estoque"));
    chart.showPie(stock, QStringLiteral("ESTOQUEATUAL"), QStringLiteral("DESCRICAO"));

    EXPECT_EQ(chart.kind(), DatasetChart::Kind::Pie);
    EXPECT_EQ(chart.labels(), QStringList({"Produto A", "Produto B", "Produto C"}));
    EXPECT_EQ(chart.markTexts(), QStringList({"Produto A 10%", "Produto B 90%", "Produto C 0%"}));
}

TEST(DatasetChartTest, PieSlicesCanShowTheirValuesWhileTheLegendNamesThem) {
    TableDataset produtos({"DESCRICAO", "SUBTOTAL"},
                          {{"MESA DE JANTAR", 12345.6}, {"CADEIRA", 0.0}, {"", 250.0}});
    DatasetChart chart;
    // Value marks follow the mask with Brazilian separators: 12345.6 becomes "R$12.345,60". The
    // empty description stays an empty legend entry instead of being dropped.
    chart.setPieMarks(DatasetChart::PieMarks::Value);
    chart.setMarksFormat(QStringLiteral("R$###,###,##0.00"));
    chart.showPie(produtos, QStringLiteral("SUBTOTAL"), QStringLiteral("DESCRICAO"));

    EXPECT_EQ(chart.markTexts(), QStringList({"R$12.345,60", "R$0,00", "R$250,00"}));
    QStringList legend;
    for (QLegendMarker* marker : chart.chart()->legend()->markers())
        legend << marker->label().trimmed();
    EXPECT_EQ(legend, QStringList({"MESA DE JANTAR", "CADEIRA", ""}));
}

TEST(DatasetChartTest, AreaRunsAcrossDatesInOrderWithFormattedMarks) {
    TableDataset moves(
        {"DATA", "QUANTIDADE"},
        {{QDate(2024, 3, 2), 1500.0}, {QDate(2024, 1, 5), 2.5}, {QDate(2024, 2, 1), 0.0}});
    DatasetChart chart;
    chart.setMarksFormat(QStringLiteral("###,###,##0.00"));
    // The rows arrive out of date order. Labels, marks and values all come back sorted by date,
    // with dates written day/month/year.
    chart.showArea(moves, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));

    EXPECT_EQ(chart.labels(), QStringList({"05/01/2024", "01/02/2024", "02/03/2024"}));
    EXPECT_EQ(chart.markTexts(), QStringList({"2,50", "0,00", "1.500,00"}));
    chart.resize(700, 400);
    chart.grab().save(QStringLiteral("/tmp/report-area.png"));
    // Switching to a line on the same chart changes the kind and keeps the date-sorted values.
    chart.showLine(moves, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));
    EXPECT_EQ(chart.kind(), DatasetChart::Kind::Line);
    EXPECT_EQ(chart.values(), std::vector<double>({2.5, 0.0, 1500.0}));
}

// The texts the chart draws: axis labels, legend and slice marks.
static QStringList drawnTexts(DatasetChart& chart) {
    // Both kinds of text item are collected, since axis labels, legend and marks do not all use
    // the same item class.
    QStringList texts;
    for (QGraphicsItem* item : chart.scene()->items()) {
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item))
            texts << text->toPlainText();
        else if (auto* simple = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item))
            texts << simple->text();
    }
    return texts;
}

// Axis labels and marks read numbers as people here write them ("26,4",
// "1.234,5", "1.000"), never "26.4", whatever the desktop's language: the
// thousands of one chart and the decimals of another.
TEST(DatasetChartTest, AxisLabelsAndMarksReadBrazilianNumbers) {
    // One dataset reaches the thousands and the other stays below one, so both the thousands
    // separator and the decimal comma appear on an axis.
    TableDataset moves(
        {"DATA", "QUANTIDADE"},
        {{QDate(2024, 1, 5), 26.4}, {QDate(2024, 2, 1), 1234.5}, {QDate(2024, 3, 2), 2.75}});
    TableDataset small(
        {"DATA", "QUANTIDADE"},
        {{QDate(2024, 1, 5), 0.12}, {QDate(2024, 2, 1), 0.3}, {QDate(2024, 3, 2), 0.45}});
    const struct {
        TableDataset* rows;
        const char* shown;  // a label the quantity axis shows
    } cases[] = {{&moves, "1.000"}, {&small, "0,2"}};
    // A dot before other than three digits is a decimal point.
    const QRegularExpression english(QStringLiteral("^-?[0-9]+\\.([0-9]{1,2}|[0-9]{4,})$"));
    // The pattern flags a dot followed by one or two, or four or more, digits as an English
    // decimal point. "26.4" is flagged while "1.000" is not, since three digits after a dot read
    // as thousands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        DatasetChart chart;
        chart.resize(900, 500);
        chart.setTitle(QStringLiteral("Movimentações no Estoque"));
        chart.showArea(*c.rows, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));
        chart.grab().save(QStringLiteral("/tmp/report-area-numbers.png"));
        const QStringList texts = drawnTexts(chart);
        for (const QString& text : texts)
            EXPECT_FALSE(english.match(text).hasMatch()) << text.toStdString();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.shown)))
            << texts.join(" | ").toStdString();
    }
    // Marks without a format keep only the decimals the value needs: 26.4 becomes "26,4" and 2.75
    // becomes "2,75".
    DatasetChart chart;
    chart.showArea(moves, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));
    EXPECT_EQ(chart.markTexts(), QStringList({"26,4", "1.234,5", "2,75"}));
}

TEST(DatasetChartTest, SavedBitmapOpensAsAnImage) {
    TableDataset stock({"DESCRICAO", "ESTOQUEATUAL"}, {{"Produto A", 5.0}, {"Produto B", 15.0}});
    DatasetChart chart;
    chart.resize(800, 500);
    chart.setTitle(QStringLiteral("Produtos no Estoque"));
    chart.setNotes({QStringLiteral("Obs: A Porcentagem é dada pela quantidade de produtos.")});
    chart.showPie(stock, QStringLiteral("ESTOQUEATUAL"), QStringLiteral("DESCRICAO"));
    QTemporaryDir folder;
    // bitmapFileName appends ".bmp" to a name without an extension. The check below shows that an
    // existing ".BMP" in capitals is kept as it is.
    const QString file = DatasetChart::bitmapFileName(folder.filePath(QStringLiteral("grafico")));
    EXPECT_TRUE(file.endsWith(QStringLiteral("grafico.bmp")));
    EXPECT_EQ(DatasetChart::bitmapFileName(QStringLiteral("a.BMP")), QStringLiteral("a.BMP"));

    chart.saveAsBitmap(file);

    QImageReader reader(file);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    // The saved bitmap has the widget's size of 800 by 500.
    EXPECT_EQ(image.size(), QSize(800, 500));
    image.save(QStringLiteral("/tmp/report-chart.png"));
    // Writing into a missing folder raises runtime_error instead of failing silently.
    EXPECT_THROW(chart.saveAsBitmap(QStringLiteral("/nonexistent-folder/x.bmp")),
                 std::runtime_error);
}

TEST(DatasetChartTest, PrintsInsideAReportBand) {
    TableDataset stock({"DESCRICAO", "ESTOQUEATUAL"}, {{"Produto A", 5.0}, {"Produto B", 15.0}});
    DatasetChart chart;
    chart.showPie(stock, QStringLiteral("ESTOQUEATUAL"), QStringLiteral("DESCRICAO"));
    Report report;
    ReportBand* title = report.addBand(BandType::Title);
    title->setHeight(300);
    title->addChart(QRectF(0, 0, 400, 300), &chart);

    const PreparedPage& page = report.Prepare().page(1);

    ASSERT_EQ(page.itemsOfKind(PageItem::Kind::Chart).size(), 1u);
    const QImage image = page.toImage();
    int coloured = 0;
    // Every fourth pixel of a 400 by 300 window is sampled, 100 × 75 = 7500 points. More than 100
    // strongly saturated ones prove the coloured pie was painted.
    for (int x = 40; x < 440; x += 4) {
        for (int y = 40; y < 340; y += 4) {
            coloured += image.pixelColor(x, y).saturation() > 100 ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 100);
}

TEST(DatasetChartTest, APieOfManyRowsShowsTheLargestAndTheRestAsOneSlice) {
    QList<QVariantList> rows;
    for (int i = 1; i <= 100; ++i) rows.append({QStringLiteral("Produto %1").arg(i), double(i)});
    rows.append({QStringLiteral("Produto negativo"), -500.0});
    TableDataset stock({"DESCRICAO", "ESTOQUEATUAL"}, rows);
    DatasetChart chart;
    chart.showPie(stock, QStringLiteral("ESTOQUEATUAL"), QStringLiteral("DESCRICAO"));

    // labels() keeps all 101 rows, even though only kPieSlices slices are drawn.
    EXPECT_EQ(chart.labels().size(), 101);
    const QStringList marks = chart.markTexts();
    ASSERT_EQ(marks.size(), DatasetChart::kPieSlices);
    // Sum 5050 - 500 = 4550; the 39 largest by size are the negative one and 100 down to 63.
    EXPECT_TRUE(marks.contains(QStringLiteral("Produto negativo -11%")));
    // The percentages are taken over 4550: -500 / 4550 is -10.99%, shown as "-11%", and 63 / 4550
    // is 1.38%, shown as "1,4%". Product 62 has the same rounded share but falls into the rest, so
    // its mark is absent.
    EXPECT_TRUE(marks.contains(QStringLiteral("Produto 63 1,4%")));
    EXPECT_FALSE(marks.contains(QStringLiteral("Produto 62 1,4%")));
    // 1953 / 4550 is 42.92%, shown with one decimal as "42,9%". Only the largest rows by size get
    // slices, and the last slice is the rest.
    EXPECT_EQ(marks.last(), QStringLiteral("Outros 42,9%"));  // 1 + ... + 62 = 1953
}

TEST(DatasetChartTest, AnAreaOfManyPointsKeepsEveryValueAndDrawsItsOutline) {
    QList<QVariantList> rows;
    const QDate first(2016, 1, 1);
    // Ten rows share each date (i / 10), so 40000 rows span 4000 days with values from 0 to 96.
    for (int i = 0; i < 40000; ++i) rows.append({first.addDays(i / 10), double(i % 97)});
    TableDataset moves({"DATA", "QUANTIDADE"}, rows);
    DatasetChart chart;
    chart.showArea(moves, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));

    EXPECT_EQ(chart.values().size(), 40000u);
    EXPECT_EQ(chart.labels().front(), QStringLiteral("01/01/2016"));
    auto* area = qobject_cast<QAreaSeries*>(chart.chart()->series().first());
    ASSERT_NE(area, nullptr);
    // The drawn outline is thinned to between kDrawnColumns and four times that many points.
    // values() still holds all 40000.
    EXPECT_LE(area->upperSeries()->count(), 4 * DatasetChart::kDrawnColumns);
    EXPECT_GT(area->upperSeries()->count(), DatasetChart::kDrawnColumns);
    // The highest value of the rows is on the outline.
    double highest = 0;
    for (const QPointF& point : area->upperSeries()->points()) highest = qMax(highest, point.y());
    // Thinning must not lose the peak: 96 is the largest value of i % 97.
    EXPECT_EQ(highest, 96.0);
    chart.resize(900, 500);
    EXPECT_FALSE(chart.grab().toImage().isNull());
}

// The outline of many points covers, in each column of dates, everything from
// its lowest point (or zero) to its highest (or zero), running left to right.
TEST(DatasetChartTest, AnAreaOfManyPointsAboveAndBelowZeroIsCoveredBetweenItsExtremes) {
    QList<QVariantList> rows;
    const QDate first(2016, 1, 1);
    // Values run from -40 to 56. Rows 20000 and 30000 are replaced with 500 and -300 on the days
    // they already had (20000 / 10 = 2000, 30000 / 10 = 3000), so the date order is unchanged.
    for (int i = 0; i < 40000; ++i) rows.append({first.addDays(i / 10), double(i % 97 - 40)});
    rows[20000] = {first.addDays(2000), 500.0};
    rows[30000] = {first.addDays(3000), -300.0};
    TableDataset moves({"DATA", "QUANTIDADE"}, rows);
    DatasetChart chart;
    chart.showArea(moves, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));

    auto* area = qobject_cast<QAreaSeries*>(chart.chart()->series().first());
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->lowerSeries(), nullptr);
    const QList<QPointF> upper = area->upperSeries()->points();
    const QList<QPointF> lower = area->lowerSeries()->points();
    ASSERT_EQ(upper.size(), lower.size());
    double highest = 0;
    double lowest = 0;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        SCOPED_TRACE(i);
        // Each upper point has a lower partner at the same x, above and below zero respectively,
        // and x never decreases. The single spikes of 500 and -300 must survive as the extremes.
        EXPECT_EQ(upper[i].x(), lower[i].x());
        EXPECT_GE(upper[i].y(), 0.0);
        EXPECT_LE(lower[i].y(), 0.0);
        if (i > 0) {
            EXPECT_GE(upper[i].x(), upper[i - 1].x());
        }
        highest = qMax(highest, upper[i].y());
        lowest = qMin(lowest, lower[i].y());
    }
    EXPECT_EQ(highest, 500.0);
    EXPECT_EQ(lowest, -300.0);
    EXPECT_EQ(chart.values().size(), 40000u);
}

// The axes of an area over dates: the quantity axis steps by a round number
// (1, 2 or 5 times a power of ten, or 2.5 where it shows decimals) from zero
// or below the lowest value to above the highest, whole numbers for whole
// quantities and only the decimals the step needs for the others; the dates
// stand once each, every date of a span of a few days under its own tick.
TEST(DatasetChartTest, AxesStepRoundlyAndShowEachDateOnce) {
    struct Case {
        const char* name;
        QList<QVariantList> rows;
        bool whole;
        QStringList dates;  // empty: any dates, once each, in order
    };
    const QDate d(2026, 12, 14);
    const Case cases[] = {
        {"one day", {{d, 4.0}}, true, {"13/12/2026", "14/12/2026", "15/12/2026"}},
        {"two days", {{d, 3.0}, {d.addDays(1), 10.0}}, true, {"14/12/2026", "15/12/2026"}},
        {"several a day",
         {{d, 3.0}, {d, 8.0}, {d.addDays(2), 1.0}, {d.addDays(2), 12.0}},
         true,
         {"14/12/2026", "15/12/2026", "16/12/2026"}},
        {"a week",
         {{d, 30.0}, {d.addDays(3), 45.0}, {d.addDays(6), 18.0}},
         true,
         {"14/12/2026", "15/12/2026", "16/12/2026", "17/12/2026", "18/12/2026", "19/12/2026",
          "20/12/2026"}},
        {"thousands over a month",
         {{d, 1200.0}, {d.addDays(10), 3400.0}, {d.addDays(31), 2750.0}},
         true,
         {}},
        {"below zero", {{d, -7.0}, {d.addDays(1), 12.0}}, true, {"14/12/2026", "15/12/2026"}},
        {"fractions", {{d, 0.25}, {d.addDays(1), 1.5}, {d.addDays(2), 2.75}}, false, {}},
        {"small fractions", {{d, 0.012}, {d.addDays(40), 0.07}}, false, {}},
    };
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDataset moves({"DATA", "QUANTIDADE"}, c.rows);
        DatasetChart chart;
        chart.resize(1366, 740);
        chart.showArea(moves, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));

        const std::vector<double> ticks = chartaxes::tickValues(chart);
        ASSERT_GE(ticks.size(), 3u);
        ASSERT_LE(ticks.size(), 8u);
        const double step = ticks[1] - ticks[0];
        // The 1e-9 keeps a step such as 1000, whose log10 may come out just under 3, in its own
        // power of ten. A step of 0.25 gives power 0.1 and multiple 2.5.
        const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double multiple = step / power;
        EXPECT_TRUE(std::abs(multiple - 1) < 1e-9 || std::abs(multiple - 2) < 1e-9 ||
                    std::abs(multiple - 2.5) < 1e-9 || std::abs(multiple - 5) < 1e-9)
            << step;
        double lowest = 0;
        double highest = 0;
        for (const QVariantList& row : c.rows) {
            lowest = qMin(lowest, row[1].toDouble());
            highest = qMax(highest, row[1].toDouble());
        }
        // lowest starts at zero, so the first tick must be at zero or below the smallest value.
        // The last tick must be strictly above the largest.
        EXPECT_LE(ticks.front(), lowest);
        EXPECT_GT(ticks.back(), highest);
        // The decimals are the places the step needs, plus one for a 2.5 multiple. A step of 0.25
        // gives 1 + 1 = 2 places, and whole quantities give none.
        const int decimals = c.whole
                                 ? 0
                                 : qMax(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9))) +
                                       (std::abs(multiple - 2.5) < 1e-9 ? 1 : 0);
        QStringList texts;
        for (const double tick : ticks) {
            if (c.whole) {
                EXPECT_EQ(tick, std::round(tick));
            }
            texts << brasil.toString(tick, 'f', decimals);
        }
        // The drawn left-hand labels, bottom to top, must equal the ticks formatted in pt_BR with
        // those decimals.
        EXPECT_EQ(chartaxes::joined(chartaxes::drawnLabels(chart, Qt::Vertical)),
                  chartaxes::joined(texts));

        const QStringList dates = chartaxes::drawnLabels(chart, Qt::Horizontal);
        // Cases with fixed dates are compared exactly; a single day gets one day on each side.
        // Other cases need at least two dates in strictly rising order, so none repeats.
        if (!c.dates.isEmpty()) {
            EXPECT_EQ(chartaxes::joined(dates), chartaxes::joined(c.dates));
            continue;
        }
        ASSERT_GE(dates.size(), 2);
        for (qsizetype i = 1; i < dates.size(); ++i)
            EXPECT_LT(QDate::fromString(dates[i - 1], QStringLiteral("dd/MM/yyyy")),
                      QDate::fromString(dates[i], QStringLiteral("dd/MM/yyyy")))
                << chartaxes::joined(dates);
    }
}

// Charts drawn again and again, over dates and as pies, write nothing on the
// error output.
TEST(DatasetChartTest, DrawingAgainWritesNoWarning) {
    // Three rounds of area, line and pie on one chart, each grabbed so its layout happens. Any Qt
    // warning from replacing the old series or axes ends up in the captured messages and fails the
    // test.
    TableDataset moves({"DATA", "QUANTIDADE"},
                       {{QDate(2024, 1, 5), 26.0}, {QDate(2024, 2, 1), -4.0}});
    TableDataset stock({"DESCRICAO", "ESTOQUEATUAL"}, {{"Produto A", 5.0}, {"Produto B", 15.0}});
    QtMessages messages;
    DatasetChart chart;
    chart.resize(900, 500);
    for (int time = 0; time < 3; ++time) {
        chart.showArea(moves, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));
        chart.grab();
        chart.showLine(moves, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));
        chart.grab();
        chart.showPie(stock, QStringLiteral("ESTOQUEATUAL"), QStringLiteral("DESCRICAO"));
        chart.grab();
    }
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.text();
}
