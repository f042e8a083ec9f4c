#include "platform/report/ReportElements.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "platform/report/ReportDataset.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportUnits.h"

namespace {

// Text is drawn on a finer grid so that font sizes keep their fraction of a dot.
constexpr double kTextGrid = 8.0;

QColor validOrInvalid(const QColor& color) {
    return color.isValid() && color.alpha() > 0 ? color : QColor();
}

}  // namespace

double fontSizeInDots(const QFont& font) {
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    return ReportUnits::pointsToDots(font.pointSizeF());
}

double textWidthInDots(const QFont& font, const QString& text) {
    QFont gridFont(font);
    gridFont.setPixelSize(qMax(1, qRound(fontSizeInDots(font) * kTextGrid)));
    return QFontMetricsF(gridFont).horizontalAdvance(text) / kTextGrid;
}

void drawReportText(QPainter& painter, const QRectF& frame, int flags, const QString& text,
                    const QFont& font) {
    QFont gridFont(font);
    gridFont.setPixelSize(qMax(1, qRound(fontSizeInDots(font) * kTextGrid)));
    painter.save();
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

void ReportText::print(const ReportPrintContext& context) {
    const QRectF onPage = context.place(geometry());
    const QString text = printedText();
    fillBackground(context, onPage);

    int flags = static_cast<int>(Alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    flags |= WordWrap() ? Qt::TextWordWrap : Qt::TextDontClip;
    context.painter.setPen(FontColor());
    drawReportText(context.painter, onPage, flags, text, Font());

    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.name = objectName();
    item.rect = onPage;
    item.text = text;
    item.font = Font();
    item.fontColor = FontColor();
    item.color = validOrInvalid(Color());
    context.record(std::move(item));
}

ReportLabel::ReportLabel(const QRectF& geometry, const QString& text)
    : ReportText(geometry), text_(text) {}

ReportDataText::ReportDataText(const QRectF& geometry, ReportDataset* dataset,
                               const QString& fieldName)
    : ReportText(geometry), dataset_(dataset), fieldName_(fieldName) {}

QString ReportDataText::printedText() const {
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
    context.painter.setBrush(Qt::NoBrush);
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
