/*
 * Measures, fits and prints the elements of a band onto a prepared page. Text is measured and
 * drawn on a grid eight times finer than a dot, so a font size in dots keeps its fraction.
 * fitReportText cuts a text into the lines its frame holds and marks any cut with an ellipsis.
 * ReportText::print adds those lines to the page as a text step with a clip rectangle, while
 * pictures, shapes and charts draw directly on the context's painter. After printing, each element
 * records a PageItem with its placement, and text items also record the lines and area actually
 * shown.
 */
#include "platform/report/ReportElements.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>
#include <cmath>
#include <limits>

#include "platform/report/ReportDataset.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportUnits.h"

namespace {

// Text is drawn on a finer grid so that font sizes keep their fraction of a dot.
constexpr double kTextGrid = 8.0;

// A line whose height is this close to the frame's still counts as fitting.
constexpr double kLineFitTolerance = 0.5;
// More lines than any text of a report holds: the limit of a stretching text.
constexpr int kMostLines = 10000;

// A fully transparent colour counts as none, so callers need test only isValid to decide whether
// to fill.
QColor validOrInvalid(const QColor& color) {
    return color.isValid() && color.alpha() > 0 ? color : QColor();
}

// The font as drawReportText sets it on the finer grid.
QFont gridFontOf(const QFont& font) {
    QFont gridFont(font);
    // The size is rounded on the grid and kept at least 1. Example: a font 13.4 dots high becomes
    // 107 grid pixels, keeping the 0.4 that a whole-dot size would lose.
    gridFont.setPixelSize(qMax(1, qRound(fontSizeInDots(font) * kTextGrid)));
    return gridFont;
}

// Unwrapped text must stay on one line, so each break, with CRLF counted once, becomes one space
// before eliding.
QString oneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    return text;
}

QString elided(const QString& text, const QFontMetricsF& gridMetrics, double width) {
    // The width is scaled to the grid because the metrics belong to the grid font.
    return gridMetrics.elidedText(oneLine(text), Qt::ElideRight, width * kTextGrid);
}

// The frame of an element cut to its band: nothing prints past the printable width.
QRectF insideBand(const QRectF& frame, const QRectF& band) {
    // Only the right, left and bottom edges are cut; the top is kept. Example: frame x 90..210, y
    // 10..30 in a band x 0..200 with bottom 20 gives x 90, width 110, height 10. A frame wholly
    // outside gives an empty rectangle.
    const double left = qMax(frame.left(), band.left());
    const double right = qMin(frame.right(), band.right());
    const double bottom = qMin(frame.bottom(), band.bottom());
    return QRectF(left, frame.top(), qMax(0.0, right - left), qMax(0.0, bottom - frame.top()));
}

// Where the fitted lines show, drawn top-down in the frame and cut by the band.
QRectF shownArea(const QRectF& frame, const QRectF& band, const QStringList& lines,
                 Qt::Alignment alignment, const QFont& font) {
    // Unites the box of every non-empty line, each at most the frame's width and placed by the
    // horizontal alignment, and cuts it to the band's height just as drawPageText's clip does.
    const double spacing = reportLineSpacing(font);
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    const QRectF clip(frame.left(), band.top(), frame.width(), band.height());
    QRectF shown;
    for (int n = 0; n < lines.size(); ++n) {
        const double width = qMin(reportTextWidth(lines.at(n), font), frame.width());
        if (width <= 0.0)
            continue;
        double left = frame.left();
        if (horizontal & Qt::AlignRight)
            left = frame.right() - width;
        else if (horizontal & Qt::AlignHCenter)
            left = frame.left() + (frame.width() - width) / 2.0;
        shown |= QRectF(left, frame.top() + n * spacing, width, spacing).intersected(clip);
    }
    return shown;
}

}  // namespace

// Each line gets a row one spacing high. TextDontClip lets glyphs run past that row, so only the
// step's clip limits them and descenders of the last line still show. save and restore keep the
// pen and clip from reaching later steps.
void drawPageText(QPainter& painter, const PageText& text) {
    const double spacing = reportLineSpacing(text.font);
    const Qt::Alignment horizontal = text.alignment & Qt::AlignHorizontal_Mask;
    painter.save();
    painter.setPen(text.color);
    painter.setClipRect(text.clip);
    for (int n = 0; n < text.lines.size(); ++n) {
        const QRectF line(text.frame.left(), text.frame.top() + n * spacing, text.frame.width(),
                          spacing);
        drawReportText(
            painter, line,
            static_cast<int>(horizontal) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
            text.lines.at(n), text.font);
    }
    painter.restore();
}

double reportTextWidth(const QString& text, const QFont& font) {
    // Measured with the grid font and divided back, so widths match what drawReportText draws.
    return QFontMetricsF(gridFontOf(font)).horizontalAdvance(text) / kTextGrid;
}

double reportLineSpacing(const QFont& font) {
    return QFontMetricsF(gridFontOf(font)).lineSpacing() / kTextGrid;
}

QStringList fitReportText(const QString& text, const QFont& font, double width, double height,
                          bool wrap) {
    const QFontMetricsF metrics(gridFontOf(font));
    // Without wrapping, or for an empty text, the result is exactly one line.
    if (!wrap || text.isEmpty())
        return {elided(text, metrics, width)};
    // The tolerance lets a frame half a dot short still hold a line. Example: spacing 15, height
    // 30 gives floor(30.5 / 15) = 2 lines, but height 29.4 gives 1. An infinite height, as
    // stretchedBottom passes, is held to kMostLines.
    const double fitting = std::floor((height + kLineFitTolerance) / reportLineSpacing(font));
    const int maxLines = static_cast<int>(qBound(1.0, fitting, double(kMostLines)));
    QString laid = text;
    // Line breaks become line separators, which QTextLayout treats as forced breaks.
    laid.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, gridFontOf(font));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width * kTextGrid);
        // On the last allowed line, all the text from that line's start is joined onto one line
        // and elided, so the ellipsis shows that text was cut.
        if (lines.size() == maxLines - 1) {
            lines << elided(laid.mid(line.textStart()).trimmed(), metrics, width);
            break;
        }
        // trimmed drops the spaces left where a wrap broke.
        lines << laid.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

double fontSizeInDots(const QFont& font) {
    // A pixel size is taken as dots as it stands; only point sizes are converted.
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    return ReportUnits::pointsToDots(font.pointSizeF());
}

double textWidthInDots(const QFont& font, const QString& text) {
    QFont gridFont(font);
    // Sets the grid font the same way gridFontOf does, so it measures as reportTextWidth does.
    gridFont.setPixelSize(qMax(1, qRound(fontSizeInDots(font) * kTextGrid)));
    return QFontMetricsF(gridFont).horizontalAdvance(text) / kTextGrid;
}

void drawReportText(QPainter& painter, const QRectF& frame, int flags, const QString& text,
                    const QFont& font) {
    const QFont gridFont = gridFontOf(font);
    painter.save();
    // The painter is scaled down by the grid while the frame is scaled up, so the caller keeps
    // working in dots and the font is sized in grid pixels. restore undoes the scale and the font.
    painter.scale(1.0 / kTextGrid, 1.0 / kTextGrid);
    painter.setFont(gridFont);
    const QRectF gridFrame(frame.x() * kTextGrid, frame.y() * kTextGrid, frame.width() * kTextGrid,
                           frame.height() * kTextGrid);
    painter.drawText(gridFrame, flags, text);
    painter.restore();
}

ReportElement::ReportElement(const QRectF& geometry) : geometry_(geometry) {}

ReportElement::~ReportElement() = default;

void ReportElement::fillBackground(const ReportPrintContext& context, const QRectF& onPage) const {
    if (validOrInvalid(color_).isValid()) {
        context.painter.fillRect(onPage, color_);
    }
}

double ReportText::stretchedBottom(double bandWidth) const {
    // The frame is cut to the band sideways, as print cuts it. Example: left 10, right 250, band
    // width 200 gives width 190. The infinite height makes every line count, and the result is top
    // plus lines times spacing.
    const double width = qMin(geometry().right(), bandWidth) - qMax(geometry().left(), 0.0);
    const QStringList lines = fitReportText(printedText(), Font(), qMax(0.0, width),
                                            std::numeric_limits<double>::infinity(), true);
    return top() + lines.size() * reportLineSpacing(Font());
}

void ReportText::print(const ReportPrintContext& context) {
    QRectF onPage = context.place(geometry());
    // A stretching text reaches down to the band's bottom, so lines the band was stretched for are
    // not cut by the element's own height.
    if (autoStretch_)
        onPage.setBottom(qMax(onPage.bottom(), context.area.bottom()));
    const QString text = printedText();
    const QRectF frame = insideBand(onPage, context.area);
    const QColor background = validOrInvalid(Color());
    // The fill is added to the page as a step before the text step, not painted on the painter.
    if (background.isValid())
        context.page.addFill(frame, background);

    const QStringList lines =
        fitReportText(text, Font(), frame.width(), frame.height(), WordWrap());
    // Sideways the frame is the limit; downwards the band, so that descenders show.
    const QRectF clip(frame.left(), context.area.top(), frame.width(), context.area.height());
    context.page.addText({frame, clip, lines, Alignment(), Font(), FontColor()});
    const QRectF shown = shownArea(frame, context.area, lines, Alignment(), Font());

    // The item keeps the full text and the uncut placement next to the lines and area actually
    // shown.
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.name = objectName();
    item.rect = onPage;
    item.text = text;
    item.shownText = lines.join(QLatin1Char('\n'));
    item.shownRect = shown;
    item.font = Font();
    item.fontColor = FontColor();
    item.color = background;
    context.record(std::move(item));
}

ReportLabel::ReportLabel(const QRectF& geometry, const QString& text)
    : ReportText(geometry), text_(text) {}

ReportDataText::ReportDataText(const QRectF& geometry, ReportDataset* dataset,
                               const QString& fieldName)
    : ReportText(geometry), dataset_(dataset), fieldName_(fieldName) {}

QString ReportDataText::printedText() const {
    // With no dataset, or past its last row, as in a sub-detail printing without rows, the text
    // prints empty.
    if (dataset_ == nullptr || dataset_->Eof()) {
        return QString();
    }
    if (displayFormat_.isEmpty()) {
        return dataset_->displayText(fieldName_);
    }
    return formatReportValue(dataset_->value(fieldName_), displayFormat_);
}

ReportPicture::ReportPicture(const QRectF& geometry) : ReportElement(geometry) {}

void ReportPicture::setDataField(ReportDataset* dataset, const QString& fieldName) {
    dataset_ = dataset;
    fieldName_ = fieldName;
}

QImage ReportPicture::currentImage() const {
    // A bound dataset takes over from the fixed image. Past the last row it gives no image, and a
    // blob that does not decode gives a null image.
    if (dataset_ == nullptr) {
        return image_;
    }
    if (dataset_->Eof()) {
        return QImage();
    }
    return QImage::fromData(dataset_->blob(fieldName_));
}

void ReportPicture::print(const ReportPrintContext& context) {
    const QRectF onPage = context.place(geometry());
    fillBackground(context, onPage);
    const QImage image = currentImage();
    if (!image.isNull()) {
        // An unstretched image is drawn at its own size from the frame's corner and cropped, not
        // scaled. Example: a 300x200 image in a 100x50 frame shows its top-left 100x50 pixels.
        const QRectF target =
            stretch_ ? onPage
                     : QRectF(onPage.topLeft(), image.size().toSizeF()).intersected(onPage);
        const QRectF source =
            stretch_ ? QRectF(image.rect()) : QRectF(QPointF(0, 0), target.size());
        context.painter.drawImage(target, image, source);
    }
    PageItem item;
    item.kind = PageItem::Kind::Picture;
    item.name = objectName();
    item.rect = onPage;
    item.text =
        image.isNull() ? QString() : QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    context.record(std::move(item));
}

ReportShape::ReportShape(const QRectF& geometry, Shape shape)
    : ReportElement(geometry), shape_(shape) {}

void ReportShape::print(const ReportPrintContext& context) {
    const QRectF onPage = context.place(geometry());
    fillBackground(context, onPage);
    QPen pen(penColor_);
    pen.setWidthF(penWidth_);
    context.painter.setPen(pen);
    // No brush keeps the rectangle an outline; any fill comes from fillBackground before it.
    context.painter.setBrush(Qt::NoBrush);
    // Lines run through the frame's middle. Example: a frame with top 10 and height 4 gets a
    // horizontal line at y 12.
    const double middleY = onPage.top() + onPage.height() / 2.0;
    const double middleX = onPage.left() + onPage.width() / 2.0;
    switch (shape_) {
        case Shape::Rectangle:
            context.painter.drawRect(onPage);
            break;
        case Shape::HorizontalLine:
            context.painter.drawLine(QPointF(onPage.left(), middleY),
                                     QPointF(onPage.right(), middleY));
            break;
        case Shape::VerticalLine:
            context.painter.drawLine(QPointF(middleX, onPage.top()),
                                     QPointF(middleX, onPage.bottom()));
            break;
    }
    PageItem item;
    item.kind = shape_ == Shape::Rectangle ? PageItem::Kind::Frame : PageItem::Kind::Line;
    item.name = objectName();
    item.rect = onPage;
    // The item records the background colour, not the pen's.
    item.color = validOrInvalid(Color());
    context.record(std::move(item));
}

ReportChart::ReportChart(const QRectF& geometry, QWidget* chart)
    : ReportElement(geometry), chart_(chart) {}

void ReportChart::print(const ReportPrintContext& context) {
    const QRectF onPage = context.place(geometry());
    if (chart_ != nullptr) {
        // Rendered through an image so that the page picture holds plain pixels.
        chart_->resize(onPage.size().toSize());
        QImage image(chart_->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2.0);
        image.fill(Qt::white);
        chart_->render(&image);
        context.painter.drawImage(onPage, image);
    }
    PageItem item;
    item.kind = PageItem::Kind::Chart;
    item.name = objectName();
    item.rect = onPage;
    context.record(std::move(item));
}
