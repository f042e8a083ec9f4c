/*
 * Exercises the Barcode type: its size in modules, its drawing with or without digits, its Ratio
 * and Angle settings, its refusal of text it cannot encode, and its printing through a report
 * band. Each barcode is drawn on a white image, and dark pixels are counted along one row to tell
 * bars, digits and blank space apart.
 */
#include "platform/report/Barcode.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "platform/report/Report.h"

namespace {

// The image is white RGB32 so that lightness alone separates ink from background. The painter ends
// with the function, before the image is returned.
QImage drawn(const Barcode& barcode, QSize size = QSize(400, 200)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    barcode.draw(painter);
    return image;
}

// Columns of the image holding at least one dark pixel on row y.
int darkColumns(const QImage& image, int y) {
    // Lightness under 100 counts as ink. Anti-aliased edges lighter than that are ignored.
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        count += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    }
    return count;
}

}  // namespace

// No type is set, so the default symbology draws these twelve digits as EAN-13. At a module of 2
// the width is 95 × 2 = 190.
TEST(BarcodeTest, Ean13HasNinetyFiveModulesAndItsDigitsBelow) {
    Barcode barcode;
    barcode.Text = QStringLiteral("789811510001");
    barcode.Module = 2;
    barcode.TopLeft = QPointF(10, 10);

    const QSizeF size = barcode.size();
    EXPECT_DOUBLE_EQ(size.width(), 95 * 2);
    EXPECT_GT(size.height(), 50);
    const QImage image = drawn(barcode);
    // With TopLeft at y 10, row 30 crosses the bars, while row 5 lies above them and must be
    // blank.
    EXPECT_GT(darkColumns(image, 30), 40);
    EXPECT_EQ(darkColumns(image, 5), 0);
    EXPECT_GT(darkColumns(image, 65), 0);  // digits under the bars
    image.save(QStringLiteral("/tmp/report-barcode.png"));

    barcode.ShowText = BarcodeTextOption::None;
    // With the text turned off, row 65 has no ink, which shows that the ink found there before was
    // the digits.
    EXPECT_EQ(darkColumns(drawn(barcode), 65), 0);
    barcode.ShowText = BarcodeTextOption::Code;
    barcode.ShowTextPosition = BarcodeTextPosition::TopCenter;
    const QImage onTop = drawn(barcode);
    // With the text placed at the top centre, the digits take up the band near row 15.
    EXPECT_GT(darkColumns(onTop, 15), 0);
}

TEST(BarcodeTest, EverySymbologyOfTheListEncodesAValidSample) {
    struct Sample {
        BarcodeType type;
        const char* text;
    };
    const Sample samples[] = {
        {BarcodeType::Code_2_5_interleaved, "12345678"},
        {BarcodeType::Code_2_5_industrial, "1234"},
        {BarcodeType::Code_2_5_matrix, "1234"},
        {BarcodeType::Code39, "ABC123"},
        {BarcodeType::Code39Extended, "abc123"},
        {BarcodeType::Code128A, "ABC"},
        {BarcodeType::Code128B, "abc"},
        {BarcodeType::Code128C, "123456"},
        {BarcodeType::Code93, "ABC"},
        {BarcodeType::Code93Extended, "abc"},
        {BarcodeType::CodeMSI, "1234"},
        {BarcodeType::CodePostNet, "12345"},
        {BarcodeType::CodeCodabar, "A1234B"},
        {BarcodeType::CodeEAN8, "1234567"},
        {BarcodeType::CodeEAN13, "789811510001"},
        {BarcodeType::CodeUPC_A, "01234567890"},
        {BarcodeType::CodeUPC_E0, "0123456"},
        {BarcodeType::CodeUPC_E1, "1123456"},
        {BarcodeType::CodeUPC_Supp2, "12"},
        {BarcodeType::CodeUPC_Supp5, "12345"},
        {BarcodeType::CodeEAN128A, "[01]12345678901231"},
        {BarcodeType::CodeEAN128B, "[10]ABC"},
        {BarcodeType::CodeEAN128C, "[00]123456789012345675"},
    };
    // Each sample is a text its symbology accepts. EXPECT_NO_THROW wraps the size check, so a
    // throwing type is reported by name while the loop continues.
    for (const Sample& sample : samples) {
        Barcode barcode;
        barcode.Typ = sample.type;
        barcode.Text = QString::fromLatin1(sample.text);
        EXPECT_NO_THROW(EXPECT_GT(barcode.size().width(), 10.0))
            << Barcode::typeName(sample.type).toStdString();
    }
}

TEST(BarcodeTest, RatioWidensTheWideElementsAndAngleTurnsTheBars) {
    Barcode narrow;
    narrow.Typ = BarcodeType::Code39;
    narrow.Text = QStringLiteral("AB12");
    narrow.Ratio = 2.0;
    Barcode wide = narrow;
    wide.Ratio = 3.0;
    // Ratio 3 against 2 must widen the Code 39 symbol by more than a fifth, since only its wide
    // elements grow.
    EXPECT_GT(wide.size().width(), narrow.size().width() * 1.2);

    Barcode turned;
    turned.Text = QStringLiteral("789811510001");
    turned.ShowText = BarcodeTextOption::None;
    turned.Angle = 90;
    // The corner sits at (50, 150), and the quarter turn makes the bars run upward from it. Column
    // 75 crosses them over more than 40 rows, while row 160, below the corner, stays blank.
    turned.TopLeft = QPointF(50, 150);
    const QImage image = drawn(turned);
    // Turned a quarter counter-clockwise: the bars now run across, above the corner.
    int darkRows = 0;
    for (int y = 0; y < image.height(); ++y) {
        darkRows += image.pixelColor(75, y).lightness() < 100 ? 1 : 0;
    }
    EXPECT_GT(darkRows, 40);
    EXPECT_EQ(darkColumns(image, 160), 0);
}

TEST(BarcodeTest, TextTheSymbologyCannotEncodeIsAnError) {
    Barcode barcode;
    barcode.Text = QStringLiteral("ABC");
    // The default symbology takes digits only, so letters make size() throw runtime_error rather
    // than return a size.
    EXPECT_THROW(barcode.size(), std::runtime_error);

    Barcode empty;
    // An empty text is not an error: it gives an empty size.
    EXPECT_TRUE(empty.size().isEmpty());
}

TEST(BarcodeTest, PrintsOnABandWithTheRowsCode) {
    Report report;
    ReportBand* detail = report.addBand(BandType::Detail);
    detail->setHeight(100);
    // The barcode's rectangle sits 15 points down in a detail band 100 points high.
    ReportBarcode* code = detail->addBarcode(QRectF(72, 15, 96, 50));
    code->barcode().Text = QStringLiteral("789811510001");
    const PreparedPage& page = report.Prepare().page(1);
    const auto barcodes = page.itemsOfKind(PageItem::Kind::Barcode);
    ASSERT_EQ(barcodes.size(), 1u);
    EXPECT_EQ(barcodes[0].text, QStringLiteral("789811510001"));
    const QImage image = page.toImage();
    // Twenty units below the top of the item's printed rectangle, the row must cross more than 30
    // dark columns of bars.
    EXPECT_GT(darkColumns(image, static_cast<int>(barcodes[0].rect.top()) + 20), 30);
}
