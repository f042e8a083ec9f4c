/*
 * Builds PDFs with PdfWriter in the order it needs (setFileName, BeginDoc, page size, addImage per
 * page with NewPage between, EndDoc) and reads them back through the PdfTools.h helpers. The first
 * test writes two pages holding a page-sized black picture, stored as Indexed and then as Jpeg,
 * and checks page count, page box and where the picture lands on page 1. The second test expects
 * an unwritable file to raise std::runtime_error.
 */
#include "platform/report/PdfWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <stdexcept>

#include "tests/report/PdfTools.h"

namespace {

QImage pageImage(const QColor& color) {
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QImage rasterised(const QString& pdf, int page, const QString& folder) {
    const QString prefix = folder + QStringLiteral("/page");
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace

TEST(PdfWriterTest, PagesOfTheGivenSizeWithPicturesScaledToFit) {
    if (!pdfToolsPresent()) {
        GTEST_SKIP() << "poppler-utils not installed";
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("saida.pdf"));
    PdfWriter writer;
    writer.setFileName(file);
    writer.BeginDoc();
    writer.setPageWidth(790);
    writer.setPageHeight(1050);
    writer.addImage(pageImage(Qt::black), 52, 0, PdfWriter::ImageStorage::Indexed);
    writer.NewPage();
    writer.addImage(pageImage(Qt::black), 52, 0, PdfWriter::ImageStorage::Jpeg);
    writer.EndDoc();

    EXPECT_EQ(pdfPageCount(file), 2);
    EXPECT_EQ(pdfPageSize(file, 1), QStringLiteral("790 x 1050"));
    const QImage first = rasterised(file, 1, folder.path());
    ASSERT_FALSE(first.isNull());
    // Left of the offset stays white; the picture reaches the bottom right inside the page.
    EXPECT_EQ(first.pixelColor(5, first.height() / 2), QColor(Qt::white));
    // At 36 dpi the 790 x 1050 page is about 395 x 525 pixels, so x = 5 is 10 points in, left of
    // the 52 offset, and width - 3 sits at the right edge, dark only when the 794-wide picture
    // ends inside the page.
    EXPECT_LT(first.pixelColor(first.width() - 3, first.height() / 2).lightness(), 60);
}

TEST(PdfWriterTest, AFileThatCannotBeWrittenIsAnError) {
    PdfWriter writer;
    writer.setFileName(QStringLiteral("/nonexistent-folder/saida.pdf"));
    writer.BeginDoc();
    // BeginDoc must return normally for this line to run; the error is expected once the first
    // picture is written.
    EXPECT_THROW(writer.addImage(pageImage(Qt::black), 0, 0, PdfWriter::ImageStorage::Jpeg),
                 std::runtime_error);
}
