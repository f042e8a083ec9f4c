/*
 * Writes a PDF through a QPdfWriter set to 72 dots per inch, so one painter unit is one PDF point
 * and the sizes and offsets kept in points are drawn with as they are. BeginDoc creates the
 * writer. The first of addImage, NewPage or EndDoc opens the painter, which fixes the first page's
 * size at that moment. NewPage applies the current size to the page it starts. EndDoc closes the
 * painter and the writer, then checks that the file exists.
 */
#include "platform/report/PdfWriter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace {

constexpr int kPointsPerInch = 72;

QPageSize pageSizeOf(const QSizeF& points) {
    return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

std::runtime_error cannotWrite(const QString& fileName) {
    return std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName).toStdString());
}

}  // namespace

PdfWriter::PdfWriter() = default;

PdfWriter::~PdfWriter() {
    if (painter_) {
        painter_->end();
    }
}

void PdfWriter::BeginDoc() {
    writer_ = std::make_unique<QPdfWriter>(fileName_);
    // At 72 dots per inch a device unit is one point, so pageSize_ and the offsets need no
    // conversion.
    writer_->setResolution(kPointsPerInch);
    writer_->setPageMargins(QMarginsF());
}

void PdfWriter::startPainting() {
    if (!writer_) {
        throw std::logic_error("PdfWriter: BeginDoc was not called");
    }
    // Only the first call opens the painter, so the size set before the first drawing is the size
    // of the first page.
    if (painter_) {
        return;
    }
    writer_->setPageSize(pageSizeOf(pageSize_));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        // The painter is dropped before throwing so the destructor does not end a painter that
        // never began.
        painter_.reset();
        throw cannotWrite(fileName_);
    }
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
}

void PdfWriter::addImage(const QImage& image, double left, double top, ImageStorage storage) {
    startPainting();
    const QImage stored = storage == ImageStorage::Indexed
                              ? image.convertToFormat(QImage::Format_Indexed8)
                              : image.convertToFormat(QImage::Format_RGB32);
    // The room from the offset to the page's right and bottom edges: an 800×600 image at (100, 50)
    // on a 790×1050 page has 690×1000 of room and is scaled to 690×517.5.
    const QSizeF room(pageSize_.width() - left, pageSize_.height() - top);
    QSizeF placed = stored.size().toSizeF();
    if (placed.width() > room.width() || placed.height() > room.height()) {
        placed = placed.scaled(room, Qt::KeepAspectRatio);
    }
    painter_->drawImage(QRectF(QPointF(left, top), placed), stored);
}

void PdfWriter::NewPage() {
    startPainting();
    writer_->setPageSize(pageSizeOf(pageSize_));
    writer_->newPage();
}

void PdfWriter::EndDoc() {
    // Opening the painter here means a document with nothing drawn still gets its page, and a
    // missing BeginDoc raises std::logic_error.
    startPainting();
    painter_->end();
    painter_.reset();
    writer_.reset();
    // The result of ending the painter is not examined; whether a file exists under the name
    // decides the error.
    if (!QFileInfo(fileName_).isFile()) {
        throw cannotWrite(fileName_);
    }
}
