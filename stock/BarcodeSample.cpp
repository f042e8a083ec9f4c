/*
 * Keeps one Barcode and an RGB image of the widget's fixed size. Every edit goes through change,
 * which edits the barcode and repaints the image, and the label then shows a pixmap of that image.
 * When drawing raises runtime_error, the image shows a centred message naming the text and the
 * type instead.
 */
#include "stock/BarcodeSample.h"

#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

#include "platform/report/ReportElements.h"
#include "platform/ui/Handlers.h"

namespace {

// Size and inset of the message that replaces the bars.
constexpr double kReasonPoints = 8.0;
constexpr int kReasonMargin = 4;

}  // namespace

BarcodeSample::BarcodeSample(QWidget* parent, QSize size)
    : QLabel(parent), picture_(size, QImage::Format_RGB32) {
    setFixedSize(size);
    setFrameShape(QFrame::Box);
    redraw();
}

void BarcodeSample::change(const std::function<void(Barcode&)>& edit) {
    edit(barcode_);
    redraw();
}

void BarcodeSample::redraw() {
    // The image is cleared first, so nothing of the last drawing stays behind the new bars or the
    // message.
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    try {
        barcode_.draw(painter);
    } catch (const std::runtime_error&) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(kReasonPoints);
        painter.setPen(Qt::darkRed);
        const QRectF frame =
            QRectF(picture_.rect())
                .adjusted(kReasonMargin, kReasonMargin, -kReasonMargin, -kReasonMargin);
        drawReportText(painter, frame, Qt::AlignCenter | Qt::TextWordWrap,
                       QStringLiteral("O código %1 não pode ser desenhado no tipo %2.")
                           .arg(barcode_.Text, Barcode::typeName(barcode_.Typ)),
                       font);
    }
    // Painting ends before the image is copied into the pixmap.
    painter.end();
    setPixmap(QPixmap::fromImage(picture_));
}

void BarcodeSample::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (OnMouseDown)
        runHandler([&] { OnMouseDown(event->position().toPoint()); }, this);
}
