/*
 * Builds reports in memory, prepares them and checks the pages that result: where bands and texts
 * land, how pages break and which bands repeat, band events that change what prints, sub-details
 * and groups, pictures and shapes as drawn pixels, and how texts are cut, wrapped or stretched.
 * Each test sets up a Report with bands and elements and calls Prepare. It then inspects
 * PreparedPage items by kind, text, rectangle, font and color, or renders the page to an image.
 * The report reads TableDataset objects row by row, and band events run during Prepare, where they
 * may read or move the dataset themselves.
 */
#include "platform/report/Report.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "platform/report/ReportUnits.h"
#include "tests/report/PageChecks.h"
#include "tests/report/TableDataset.h"

namespace {

// Stripe color that alternates with white in the striped-rows test; it is compared exactly against
// printed detail bands and their texts.
const QColor kCream(255, 251, 240);

// Band items of one page named `name`, in print order.
std::vector<PageItem> bandsNamed(const PreparedPage& page, const QString& name) {
    std::vector<PageItem> found;
    // Matches on the band's object name, so bands that never had setObjectName called cannot
    // match.
    for (const PageItem& item : page.itemsOfKind(PageItem::Kind::Band)) {
        if (item.name == name) {
            found.push_back(item);
        }
    }
    return found;
}

// Counts exact matches only; passing an empty QString counts texts that printed empty, as the
// null-date check does.
int countTexts(const PreparedPage& page, const QString& text) {
    int count = 0;
    for (const PageItem& item : page.texts()) {
        count += item.text == text ? 1 : 0;
    }
    return count;
}

// A list report: title, column header, one detail band per row, summary, page footer.
struct ListReport {
    // The band pointers are initialized from report in declaration order, so report must stay
    // declared first; tests use these pointers to change bands before calling Prepare.
    Report report;
    ReportBand* title = report.addBand(BandType::Title);
    ReportBand* columns = report.addBand(BandType::ColumnHeader);
    ReportBand* detail = report.addBand(BandType::Detail);
    ReportBand* summary = report.addBand(BandType::Summary);
    ReportBand* footer = report.addBand(BandType::PageFooter);

    // Only the title gets an explicit height of 60; the other bands keep the default height, and
    // the footer-position check expects it to be 20 dots.
    explicit ListReport(ReportDataset* rows) {
        report.setDataSet(rows);
        title->setHeight(60);
        // The label spans the full width of the title band, so horizontal centering is across the
        // whole band.
        title->addLabel(QRectF(0, 10, title->Width(), 20), QStringLiteral("Relatório de Teste"))
            ->setAlignment(Qt::AlignHCenter);
        columns->addLabel(QRectF(0, 0, 100, 18), QStringLiteral("Número"));
        // bandsNamed looks for this name when it counts printed detail bands.
        detail->setObjectName(QStringLiteral("detail"));
        // numberedRows supplies the fields N and TEXTO; the tests expect TEXTO to read "Linha n"
        // for row n.
        detail->addDataText(QRectF(0, 0, 100, 18), QStringLiteral("N"));
        detail->addDataText(QRectF(120, 0, 200, 18), QStringLiteral("TEXTO"));
        summary->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Fim"));
        footer->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Rodapé"));
    }
};

}  // namespace

TEST(ReportLayout, PlacesBandsInsideTheMarginsAndReadsFieldsAndFormats) {
    // The second row holds zero and a null date, to check zero formatting and that a null value
    // prints an empty text.
    TableDataset rows({"VALOR", "DATA"}, {{1234.5, QDate(2024, 3, 5)}, {0.0, QVariant()}});
    Report report;
    // The checks below read the first two arguments as the left and top margins.
    report.setMarginsMm(10, 15, 10, 10);
    report.setDataSet(&rows);
    ReportBand* detail = report.addBand(BandType::Detail);
    detail->setHeight(20);
    auto* money = detail->addDataText(QRectF(5, 2, 100, 16), QStringLiteral("VALOR"));
    // With the dot-thousands, comma-decimal separators the report uses, 1234.5 prints as
    // "R$1.234,50" and 0 prints as "R$,00", because the format forces no digit before the decimal
    // point.
    money->setDisplayFormat(QStringLiteral("R$###,###,###,###.00"));
    auto* date = detail->addDataText(QRectF(200, 2, 100, 16), QStringLiteral("DATA"));
    // Lowercase mm is read as the month here: 5 March 2024 prints as "05/03/2024".
    date->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    QFont bold(QStringLiteral("Arial"), 8);
    bold.setBold(true);
    money->setFont(bold);

    const PreparedReport& prepared = report.Prepare();

    ASSERT_EQ(prepared.PageCount(), 1);
    const PreparedPage& page = prepared.page(1);
    const PageItem* first = page.findText(QStringLiteral("R$1.234,50"));
    ASSERT_NE(first, nullptr);
    // Element positions are relative to the band and in dots: the left margin of 10 mm converted
    // to dots, plus the element's x of 5; the top is 15 mm plus its y of 2.
    EXPECT_NEAR(first->rect.left(), ReportUnits::mmToDots(10) + 5, 0.01);
    EXPECT_NEAR(first->rect.top(), ReportUnits::mmToDots(15) + 2, 0.01);
    EXPECT_TRUE(first->font.bold());
    EXPECT_EQ(first->font.pointSizeF(), 8.0);
    EXPECT_NE(page.findText(QStringLiteral("05/03/2024")), nullptr);
    const PageItem* zero = page.findText(QStringLiteral("R$,00"));
    ASSERT_NE(zero, nullptr);
    // The second detail band starts one band height lower: 15 mm, plus 20 for the band height,
    // plus 2 for the element y.
    EXPECT_NEAR(zero->rect.top(), ReportUnits::mmToDots(15) + 22, 0.01);
    EXPECT_EQ(countTexts(page, QString()), 1);  // the null date prints nothing
}

TEST(ReportLayout, PageSizeOrientationAndMarginsAreSetAtRunTime) {
    Report report;
    // Default page size in dots; the next check shows that landscape swaps width and height.
    EXPECT_NEAR(report.pageSizeInDots().width(), 793.7, 0.1);
    EXPECT_NEAR(report.pageSizeInDots().height(), 1122.5, 0.1);
    report.setOrientation(QPageLayout::Landscape);
    EXPECT_NEAR(report.pageSizeInDots().width(), 1122.5, 0.1);
    report.setOrientation(QPageLayout::Portrait);
    // With 5 mm left and right margins, the printable width is 215.64 − 10 = 205.64 mm.
    report.setPaperSizeMm(215.64, 277.81);
    report.setMarginsMm(5, 15, 5, 20);
    EXPECT_NEAR(report.pageSizeInDots().width(), ReportUnits::mmToDots(215.64), 0.01);
    EXPECT_NEAR(report.printableWidth(), ReportUnits::mmToDots(205.64), 0.01);
    // This lone detail band shows that printing starts at the 15 mm top margin.
    report.addBand(BandType::Detail);
    const PreparedReport& prepared = report.Prepare();
    ASSERT_EQ(prepared.PageCount(), 1);
    EXPECT_NEAR(prepared.page(1).size().height(), ReportUnits::mmToDots(277.81), 0.01);
    const PageItem band = prepared.page(1).itemsOfKind(PageItem::Kind::Band).at(0);
    EXPECT_NEAR(band.rect.top(), ReportUnits::mmToDots(15), 0.01);
}

TEST(ReportPages, BreaksPagesRepeatingColumnHeadersAndFooters) {
    // 120 rows with these band heights do not fit on one page, so the page loop has to break at
    // least once.
    TableDataset rows = numberedRows(120);
    ListReport list(&rows);

    const PreparedReport& prepared = list.report.Prepare();

    ASSERT_GE(prepared.PageCount(), 2);
    int details = 0;
    for (const PreparedPage& page : prepared.pages()) {
        EXPECT_EQ(countTexts(page, QStringLiteral("Número")), 1);
        EXPECT_EQ(countTexts(page, QStringLiteral("Rodapé")), 1);
        const PageItem* footer = page.findText(QStringLiteral("Rodapé"));
        // The footer is pinned to the bottom: page height, minus the 10 mm bottom margin, minus
        // the footer's 20-dot height.
        EXPECT_NEAR(footer->rect.top(), page.size().height() - ReportUnits::mmToDots(10) - 20,
                    0.01);
        for (const PageItem& band : bandsNamed(page, QStringLiteral("detail"))) {
            // Detail bands must not run into the footer; 0.01 allows for rounding in the mm-to-dot
            // conversion.
            EXPECT_LE(band.rect.bottom(), footer->rect.top() + 0.01);
            ++details;
        }
    }
    // Across all pages each row prints exactly once, so no row is lost or repeated at a page
    // break.
    EXPECT_EQ(details, 120);
    EXPECT_EQ(countTexts(prepared.page(1), QStringLiteral("Relatório de Teste")), 1);
    // The title prints only at the start of the report, while the summary follows the last row on
    // the last page.
    EXPECT_EQ(countTexts(prepared.page(2), QStringLiteral("Relatório de Teste")), 0);
    const PreparedPage& last = prepared.page(prepared.PageCount());
    EXPECT_NE(last.findText(QStringLiteral("Linha 120")), nullptr);
    EXPECT_NE(last.findText(QStringLiteral("Fim")), nullptr);
}

TEST(ReportPages, OptionsForFirstPageHeaderLastPageFooterAndColumnHeaders) {
    TableDataset rows = numberedRows(120);
    ListReport list(&rows);
    list.report.addBand(BandType::PageHeader)
        ->addLabel(QRectF(0, 0, 100, 18), QStringLiteral("Cabeçalho"));
    // These three options limit the page header and column header to page 1 and the page footer to
    // the last page.
    list.report.setFirstPageHeaderOnly(true);
    list.report.setLastPageFooterOnly(true);
    list.columns->setRepeatOnEachPage(false);

    const PreparedReport& prepared = list.report.Prepare();

    ASSERT_GE(prepared.PageCount(), 2);
    for (int n = 1; n <= prepared.PageCount(); ++n) {
        const bool first = n == 1;
        const bool last = n == prepared.PageCount();
        EXPECT_EQ(countTexts(prepared.page(n), QStringLiteral("Cabeçalho")), first ? 1 : 0);
        EXPECT_EQ(countTexts(prepared.page(n), QStringLiteral("Número")), first ? 1 : 0);
        EXPECT_EQ(countTexts(prepared.page(n), QStringLiteral("Rodapé")), last ? 1 : 0);
    }
    // The page header comes above the title on the first page.
    EXPECT_LT(prepared.page(1).findText(QStringLiteral("Cabeçalho"))->rect.top(),
              prepared.page(1).findText(QStringLiteral("Relatório de Teste"))->rect.top());
}

TEST(ReportPages, EmptyDatasetPrintsTitleAndSummaryUnlessToldOtherwise) {
    TableDataset rows = numberedRows(0);
    ListReport list(&rows);

    // With zero rows and the default settings, one page still prints the title and summary but no
    // detail band.
    ASSERT_EQ(list.report.Prepare().PageCount(), 1);
    const PreparedPage& page = list.report.prepared().page(1);
    EXPECT_NE(page.findText(QStringLiteral("Relatório de Teste")), nullptr);
    EXPECT_NE(page.findText(QStringLiteral("Fim")), nullptr);
    EXPECT_TRUE(bandsNamed(page, QStringLiteral("detail")).empty());

    // Turning off print-if-empty makes Prepare produce no pages; the same report can be prepared
    // again.
    list.report.setPrintIfEmpty(false);
    EXPECT_EQ(list.report.Prepare().PageCount(), 0);
}

TEST(ReportEvents, StripesRunOnAcrossPagesAndTheReportEventRunsOnEachPrepare) {
    TableDataset rows = numberedRows(90);
    ListReport list(&rows);
    int prepares = 0;
    double total = 0.0;
    bool white = true;
    // The report event runs at the start of each Prepare, and resetting total there keeps the
    // second run's sum from adding to the first run's.
    list.report.BeforePrint = [&](Report&) {
        ++prepares;
        total = 0.0;
    };
    // The title prints only once, so white restarts at the top of the report but not at each page,
    // and the stripes carry on across page breaks.
    list.title->BeforePrint = [&](ReportBand&, bool&) { white = true; };
    // Runs before each detail band. paintRow colors the band, and its texts take that color, as
    // the Linha 2 check shows. rows.value reads the row being printed.
    list.detail->BeforePrint = [&](ReportBand& band, bool&) {
        band.paintRow(white ? QColor(Qt::white) : kCream);
        white = !white;
        total += rows.value(QStringLiteral("N")).toDouble();
    };
    auto* sum = list.summary->addLabel(QRectF(250, 0, 100, 18), QString());
    list.summary->BeforePrint = [&](ReportBand&, bool&) {
        // The summary event runs after all the details, so the caption gets the final total.
        sum->setCaption(QString::number(total));
    };

    // The report is prepared twice to count report events and to check that the second run starts
    // from reset state.
    list.report.Prepare();
    const PreparedReport& prepared = list.report.Prepare();

    EXPECT_EQ(prepares, 2);
    std::vector<PageItem> stripes;
    for (const PreparedPage& page : prepared.pages()) {
        for (const PageItem& band : bandsNamed(page, QStringLiteral("detail"))) {
            stripes.push_back(band);
        }
    }
    ASSERT_EQ(stripes.size(), 90u);
    for (size_t i = 0; i < stripes.size(); ++i) {
        EXPECT_EQ(stripes[i].color, i % 2 == 0 ? QColor(Qt::white) : kCream) << "row " << i;
    }
    const PreparedPage& last = prepared.page(prepared.PageCount());
    EXPECT_NE(last.findText(QStringLiteral("4095")), nullptr);  // 1 + 2 + ... + 90
    const PageItem* row = prepared.page(1).findText(QStringLiteral("Linha 2"));
    ASSERT_NE(row, nullptr);
    // Row 2 is the second detail band, so it gets the cream stripe.
    EXPECT_EQ(row->color, kCream);
}

TEST(ReportEvents, BandEventsCanSkipABandAndChangeItsTextsAndFonts) {
    TableDataset rows = numberedRows(4);
    ListReport list(&rows);
    auto* kind = list.detail->addLabel(QRectF(400, 0, 100, 18), QString());
    // Setting print to false drops the band for row 3. The caption and font are still set for that
    // row, but nothing from that band reaches the page.
    list.detail->BeforePrint = [&](ReportBand&, bool& print) {
        const int n = rows.value(QStringLiteral("N")).toInt();
        print = n != 3;
        kind->setCaption(n % 2 == 0 ? QStringLiteral("Par") : QStringLiteral("Ímpar"));
        QFont font = kind->Font();
        font.setBold(n == 4);
        kind->setFont(font);
        kind->setFontColor(n == 4 ? QColor(Qt::red) : QColor(Qt::black));
    };

    const PreparedPage& page = list.report.Prepare().page(1);

    EXPECT_EQ(bandsNamed(page, QStringLiteral("detail")).size(), 3u);
    EXPECT_EQ(page.findText(QStringLiteral("Linha 3")), nullptr);
    const std::vector<PageItem> texts = page.texts();
    QStringList kinds;
    for (const PageItem& item : texts) {
        if (item.text == QStringLiteral("Par") || item.text == QStringLiteral("Ímpar")) {
            kinds << item.text;
        }
    }
    // Only rows 1, 2 and 4 print, giving Ímpar, Par, Par in that order.
    EXPECT_EQ(kinds, QStringList({"Ímpar", "Par", "Par"}));
    const QStringList lines = page.textLines();
    // Only row 4's label is bold and red, so font and color changes made in the event do not alter
    // texts already printed for earlier rows.
    EXPECT_TRUE(lines.filter(QStringLiteral("'Par' Arial 10 bold color=#ff0000")).size() == 1)
        << lines.join(QLatin1Char('\n')).toStdString();
}

TEST(ReportEvents, ABandEventCanConsumeSeveralRowsLikeALabelSheet) {
    TableDataset rows = numberedRows(7);
    Report report;
    report.setDataSet(&rows);
    ReportBand* line = report.addBand(BandType::Detail);
    line->setObjectName(QStringLiteral("line"));
    std::vector<ReportLabel*> labels;
    for (int column = 0; column < 3; ++column) {
        labels.push_back(line->addLabel(QRectF(column * 200.0, 0, 150, 18), QString()));
    }
    // Each band prints three rows: the event moves the dataset for columns two and three, and the
    // report's own advance continues from where the event left it. With 7 rows, band 1 takes rows
    // 1–3, band 2 takes rows 4–6, and band 3 takes row 7 and then steps past the end twice.
    line->BeforePrint = [&](ReportBand&, bool&) {
        for (size_t column = 0; column < labels.size(); ++column) {
            if (column > 0) {
                rows.Next();
            }
            // Past the last row Eof is true, so the column gets an empty caption instead of a
            // stale value.
            labels[column]->setCaption(rows.Eof() ? QString()
                                                  : rows.value(QStringLiteral("TEXTO")).toString());
        }
    };

    const PreparedPage& page = report.Prepare().page(1);

    EXPECT_EQ(bandsNamed(page, QStringLiteral("line")).size(), 3u);
    QStringList printed;
    for (const PageItem& item : page.texts()) {
        printed << item.text;
    }
    EXPECT_EQ(printed, QStringList({"Linha 1", "Linha 2", "Linha 3", "Linha 4", "Linha 5",
                                    "Linha 6", "Linha 7", "", ""}));
}

TEST(ReportSubDetails, EachListPrintsItsHeaderEvenWhenEmpty) {
    TableDataset items({"PRODUTO"}, {{"Mesa"}, {"Cadeira"}});
    TableDataset materials({"MATERIA"}, {});
    Report report;
    report.addBand(BandType::PageHeader)
        ->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Ordem de Produção"));
    // There is no main dataset here; each sub-detail prints its header, rows and footer in the
    // order it was added, after the page header.
    ReportBand* itemLines = report.addSubDetail(&items);
    itemLines->addHeader()->addLabel(QRectF(0, 0, 100, 18), QStringLiteral("Produtos"));
    itemLines->addDataText(QRectF(0, 0, 100, 18), QStringLiteral("PRODUTO"));
    ReportBand* materialLines = report.addSubDetail(&materials);
    materialLines->addHeader()->addLabel(QRectF(0, 0, 100, 18), QStringLiteral("Matérias Primas"));
    materialLines->addDataText(QRectF(0, 0, 100, 18), QStringLiteral("MATERIA"));
    // Materials has no rows, but its header and footer still print, and the expected list has no
    // empty line for it.
    materialLines->addFooter()->addLabel(QRectF(0, 0, 100, 18), QStringLiteral("Fim das matérias"));

    const PreparedPage& page = report.Prepare().page(1);

    QStringList printed;
    for (const PageItem& item : page.texts()) {
        printed << item.text;
    }
    EXPECT_EQ(printed, QStringList({"Ordem de Produção", "Produtos", "Mesa", "Cadeira",
                                    "Matérias Primas", "Fim das matérias"}));
}

TEST(ReportSubDetails, PrintUnderEachMasterRow) {
    TableDataset orders({"N"}, {{1}, {2}});
    TableDataset lines({"L"}, {{QStringLiteral("a")}, {QStringLiteral("b")}});
    Report report;
    report.setDataSet(&orders);
    report.addBand(BandType::Detail)->addDataText(QRectF(0, 0, 100, 18), QStringLiteral("N"));
    // The whole sub-detail runs again under each master row: 1, a, b, then 2, a, b.
    report.addSubDetail(&lines)->addDataText(QRectF(20, 0, 100, 18), QStringLiteral("L"));

    QStringList printed;
    for (const PageItem& item : report.Prepare().page(1).texts()) {
        printed << item.text;
    }
    EXPECT_EQ(printed, QStringList({"1", "a", "b", "2", "a", "b"}));
}

// A day without movements still gets its one (empty) line when asked.
TEST(ReportSubDetails, AnEmptySubDetailPrintsOneEmptyLineOnlyWhenAsked) {
    for (const bool printIfEmpty : {true, false}) {
        SCOPED_TRACE(printIfEmpty);
        TableDataset days({"N"}, {{1}, {2}});
        TableDataset lines({"L"}, {});
        Report report;
        report.setDataSet(&days);
        report.addBand(BandType::Detail)->addDataText(QRectF(0, 0, 100, 18), QStringLiteral("N"));
        ReportBand* movements = report.addSubDetail(&lines);
        movements->addDataText(QRectF(20, 0, 100, 18), QStringLiteral("L"));
        // With print-if-empty on, each master row gets one empty text for its empty sub-detail;
        // with it off, only the master rows print.
        movements->setPrintIfEmpty(printIfEmpty);

        QStringList printed;
        for (const PageItem& item : report.Prepare().page(1).texts()) {
            printed << item.text;
        }
        EXPECT_EQ(printed,
                  printIfEmpty ? QStringList({"1", "", "2", ""}) : QStringList({"1", "2"}));
    }
}

TEST(ReportGroups, HeadersAndFootersFollowTheKey) {
    TableDataset rows({"GRUPO", "ITEM"}, {{"A", "1"}, {"A", "2"}, {"B", "3"}});
    Report report;
    report.setDataSet(&rows);
    // The key function is evaluated for each row. When its value changes from A to B, group A's
    // footer prints before B's header, and the last group's footer prints at the end.
    ReportBand* group = report.addGroupHeader([&] { return rows.value(QStringLiteral("GRUPO")); });
    group->addDataText(QRectF(0, 0, 100, 18), QStringLiteral("GRUPO"));
    group->addFooter()->addLabel(QRectF(0, 0, 100, 18), QStringLiteral("fim"));
    report.addBand(BandType::Detail)->addDataText(QRectF(20, 0, 100, 18), QStringLiteral("ITEM"));

    QStringList printed;
    for (const PageItem& item : report.Prepare().page(1).texts()) {
        printed << item.text;
    }
    EXPECT_EQ(printed, QStringList({"A", "1", "2", "fim", "B", "3", "fim"}));
}

TEST(ReportElementsTest, PicturesFromBlobsAreStretchedAndShapesAreDrawn) {
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is saved as BMP bytes so the dataset can hold it as a field value.
    logo.save(&buffer, "BMP");
    TableDataset company({"LOGO"}, {{bytes}});
    Report report;
    report.setMarginsMm(0, 0, 0, 0);
    ReportBand* title = report.addBand(BandType::Title);
    title->setHeight(120);
    auto* picture = title->addPicture(QRectF(100, 10, 100, 100));
    picture->setDataField(&company, QStringLiteral("LOGO"));
    // The picture reads the current row of its own dataset, so that dataset is put on its first
    // row before Prepare.
    company.First();
    title->addShape(QRectF(300, 10, 100, 50), ReportShape::Shape::Rectangle);
    title->addShape(QRectF(0, 115, 700, 2), ReportShape::Shape::HorizontalLine);

    const PreparedPage& page = report.Prepare().page(1);
    const QImage image = page.toImage();

    // With zero margins, page dots map straight to pixels: the 10×10 image stretched to 100×100
    // fills (100,10) to (200,110), so points near both corners are blue.
    EXPECT_EQ(image.pixelColor(105, 15), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(195, 105), QColor(Qt::blue));
    // A point between the picture and the rectangle stays page white.
    EXPECT_EQ(image.pixelColor(250, 60), QColor(Qt::white));
    EXPECT_LT(image.pixelColor(300, 30).lightness(), 160);   // the frame's left side
    EXPECT_LT(image.pixelColor(350, 116).lightness(), 160);  // the line
    // The picture item's text records the size of the source image, not the size it was drawn at.
    EXPECT_EQ(page.itemsOfKind(PageItem::Kind::Picture).at(0).text, QStringLiteral("10x10"));
    EXPECT_EQ(page.itemsOfKind(PageItem::Kind::Frame).size(), 1u);
    EXPECT_EQ(page.itemsOfKind(PageItem::Kind::Line).size(), 1u);
}

// A page keeps its texts apart from the other drawings; it must still draw
// everything in the order printed: a text's background covers a frame printed
// before it, a line printed after the text crosses it, a text cut at its frame
// leaves the next frame blank, and the page as one picture looks the same.
TEST(ReportElementsTest, TextsAndDrawingsKeepTheirPrintedOrder) {
    Report report;
    report.setMarginsMm(0, 0, 0, 0);
    ReportBand* title = report.addBand(BandType::Title);
    title->setHeight(100);
    auto* frame = title->addShape(QRectF(10, 10, 200, 40), ReportShape::Shape::Rectangle);
    frame->setColor(Qt::blue);
    // The yellow label is printed after the frame and sits over its left half, so it covers the
    // frame there.
    auto* covering = title->addLabel(QRectF(10, 10, 100, 40), QStringLiteral("Soma"));
    covering->setColor(Qt::yellow);
    // The line is printed after the label and spans y 28 to 33, so it crosses the yellow area at
    // (100,30).
    title->addShape(QRectF(10, 28, 200, 5), ReportShape::Shape::HorizontalLine);
    // This is far more text than 60 dots can hold, so the drawing must stop at the frame's right
    // edge at x 70.
    auto* cut = title->addLabel(QRectF(10, 60, 60, 20), QStringLiteral("MMMMMMMMMMMMMMMMMMMM"));
    cut->setFontColor(Qt::red);

    const PreparedPage& page = report.Prepare().page(1);
    const QImage image = page.toImage();

    EXPECT_EQ(image.pixelColor(100, 15), QColor(Qt::yellow));  // the text over the frame
    EXPECT_EQ(image.pixelColor(150, 15), QColor(Qt::blue));    // the frame beside it
    EXPECT_LT(image.pixelColor(100, 30).lightness(), 100);     // the line over the text
    // Red pixels of the cut text's row left of x and from x to 200.
    const auto redPixels = [](const QImage& drawn, int left, int right) {
        int count = 0;
        for (int y = 60; y < 80; ++y) {
            for (int x = left; x < right; ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                count += pixel.red() > 150 && pixel.green() < 120 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(redPixels(image, 10, 70), 20);
    EXPECT_EQ(redPixels(image, 70, 200), 0);

    // Replays page.picture() onto a white image with antialiasing, so the recorded picture must
    // give the same pixels that toImage gives.
    QImage played(image.size(), QImage::Format_RGB32);
    played.fill(Qt::white);
    QPainter painter(&played);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawPicture(0, 0, page.picture());
    painter.end();
    EXPECT_EQ(played.pixelColor(100, 15), QColor(Qt::yellow));
    EXPECT_EQ(played.pixelColor(150, 15), QColor(Qt::blue));
    EXPECT_LT(played.pixelColor(100, 30).lightness(), 100);
    EXPECT_GT(redPixels(played, 10, 70), 20);
    EXPECT_EQ(redPixels(played, 70, 200), 0);
}

TEST(ReportElementsTest, TextIsDrawnAtTheSameSizeWhateverTheScale) {
    Report report;
    ReportBand* title = report.addBand(BandType::Title);
    QFont big(QStringLiteral("Arial"), 24);
    auto* label = title->addLabel(QRectF(0, 0, 400, 40), QStringLiteral("MMMMMMMMMM"));
    label->setFont(big);
    const PreparedPage& page = report.Prepare().page(1);

    // Finds the horizontal span of dark pixels in the top quarter of the image, where the label
    // sits.
    auto inkWidth = [](const QImage& image) {
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height() / 4; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).lightness() < 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        return right - left;
    };
    const int atOne = inkWidth(page.toImage(1.0));
    const int atTwo = inkWidth(page.toImage(2.0));
    EXPECT_GT(atOne, 200);
    // Doubling the scale should double the ink width, with 6 pixels of slack for rounding.
    EXPECT_NEAR(atTwo, 2 * atOne, 6);
    page.toImage(1.0).save(QStringLiteral("/tmp/report-text.png"));
}

// A text longer than its frame is cut, an ellipsis marking the cut; one that
// wraps takes the lines its frame holds; a stretching one grows its band; and
// nothing prints past the printable width, even from a frame placed beyond it.
TEST(ReportTexts, KeepInsideTheirFramesAndThePage) {
    const QString longName =
        QStringLiteral("COMERCIAL DE MÓVEIS E ELETRODOMÉSTICOS IRMÃOS ARAÚJO LTDA - FILIAL CENTRO");
    TableDataset rows({"NOME", "FONE"}, {{longName, QStringLiteral("(011)99876-5432")}});
    Report report;
    report.setDataSet(&rows);
    ReportBand* detail = report.addBand(BandType::Detail);
    detail->setHeight(16);
    // The name cannot fit in 150 dots, so it must be cut; the phone number fits its 120 dots
    // whole.
    ReportDataText* cut = detail->addDataText(QRectF(0, 0, 150, 16), QStringLiteral("NOME"));
    ReportDataText* phone = detail->addDataText(QRectF(152, 0, 120, 16), QStringLiteral("FONE"));
    ReportBand* wrapped = report.addBand(BandType::Summary);
    wrapped->setHeight(40);  // two lines of Arial 10, not three
    ReportLabel* twoLines = wrapped->addLabel(QRectF(0, 0, 160, 34), longName);
    twoLines->setWordWrap(true);
    ReportLabel* pastTheEdge =
        wrapped->addLabel(QRectF(detail->Width() - 40, 0, 200, 16), longName);
    ReportBand* stretching = report.addBand(BandType::Summary);
    stretching->setObjectName(QStringLiteral("stretching"));
    stretching->setHeight(16);
    ReportLabel* whole = stretching->addLabel(QRectF(0, 0, 170, 16), longName);
    whole->setAutoStretch(true);

    const PreparedPage& page = report.Prepare().page(1);
    expectTextsApart(page, printableArea(report));
    // Finds an element's printed item by its text and frame width. The four frames showing
    // longName have different widths (150, 160, 200, 170), which keeps them apart. Returns an
    // empty PageItem if there is no match.
    const auto shown = [&page](const ReportText* element, const QString& text) {
        for (const PageItem& item : page.texts())
            if (item.text == text && qFuzzyCompare(item.rect.width(), element->width()))
                return item;
        return PageItem();
    };
    const PageItem cutItem = shown(cut, longName);
    // U+2026 is the ellipsis; the shown text without it must be a prefix of the name.
    EXPECT_TRUE(cutItem.shownText.endsWith(QChar(0x2026)));
    EXPECT_TRUE(longName.startsWith(cutItem.shownText.chopped(1)));
    EXPECT_EQ(shown(phone, QStringLiteral("(011)99876-5432")).shownText, "(011)99876-5432");
    const PageItem wrappedItem = shown(twoLines, longName);
    EXPECT_EQ(wrappedItem.shownText.count(QLatin1Char('\n')), 1);  // two lines fit in 34 dots
    // 0.25 dot of slack allows for rounding.
    EXPECT_LE(wrappedItem.shownRect.bottom(), wrappedItem.rect.bottom() + 0.25);
    const PageItem edgeItem = shown(pastTheEdge, longName);
    EXPECT_LE(edgeItem.shownRect.right(), printableArea(report).right() + 0.25);
    const PageItem grown = bandsNamed(page, QStringLiteral("stretching")).at(0);
    EXPECT_GT(grown.rect.height(), 3 * 12.0);  // every line of the name, whole
    PageItem stretched = shown(whole, longName);
    EXPECT_FALSE(stretched.shownText.contains(QChar(0x2026)));
    // Once line breaks and spaces are removed, the text must match the name exactly, so wrapping
    // only turned spaces into breaks and dropped no characters.
    EXPECT_EQ(stretched.shownText.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
              QString(longName).remove(QLatin1Char(' ')));
}
