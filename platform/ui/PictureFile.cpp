#include "platform/ui/PictureFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>
#include <stdexcept>

namespace {

// Windows bitmap layout: the file header (14 bytes) holds the offset of the
// pixels; the information header that follows holds the size of the picture.
constexpr int kFileHeaderSize = 14;
constexpr int kPixelOffsetAt = 10;
constexpr int kCoreHeaderSize = 12;  // the oldest header: 16-bit width and height
constexpr int kInfoHeaderSize = 40;
constexpr quint32 kUncompressed = 0;
constexpr quint32 kBitFields = 3;
constexpr quint32 kAlphaBitFields = 6;

quint32 u32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
qint32 i32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}
quint16 u16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The bytes a bitmap needs for all of its pixels, as its headers say; 0 when
// the headers do not say (the decoder then decides).
qint64 bitmapBytesNeeded(const QByteArray& bytes) {
    if (bytes.size() < kFileHeaderSize + 4 || !bytes.startsWith("BM"))
        return 0;
    const qint64 pixels = u32(bytes, kPixelOffsetAt);
    const quint32 header = u32(bytes, kFileHeaderSize);
    const int info = kFileHeaderSize;
    if (header == kCoreHeaderSize && bytes.size() >= info + kCoreHeaderSize) {
        const qint64 stride = (qint64(u16(bytes, info + 4)) * u16(bytes, info + 10) + 31) / 32 * 4;
        return pixels + stride * u16(bytes, info + 6);
    }
    if (header < kInfoHeaderSize || bytes.size() < info + kInfoHeaderSize)
        return 0;
    const qint64 width = std::abs(qint64(i32(bytes, info + 4)));
    const qint64 height = std::abs(qint64(i32(bytes, info + 8)));
    const qint64 bitCount = u16(bytes, info + 14);
    const quint32 compression = u32(bytes, info + 16);
    const qint64 imageSize = u32(bytes, info + 20);
    if (compression == kUncompressed || compression == kBitFields || compression == kAlphaBitFields)
        return pixels + (width * bitCount + 31) / 32 * 4 * height;
    return imageSize > 0 ? pixels + imageSize : 0;
}

}  // namespace

PictureFile::PictureFile(const QString& fileName) : fileName_(fileName), file_(fileName) {
    if (!file_.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(fileName).toStdString());
    // Only the start of the file is looked at here.
    QImageReader start(&file_);
    if (!start.canRead())
        refuse();
}

QByteArray PictureFile::read() {
    file_.seek(0);
    const QByteArray bytes = file_.readAll();
    if (bytes.size() < bitmapBytesNeeded(bytes))
        refuse();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.read().isNull())
        refuse();
    return bytes;
}

void PictureFile::refuse() const {
    throw std::runtime_error(
        QStringLiteral("O arquivo \"%1\" não é uma imagem válida.").arg(fileName_).toStdString());
}

QByteArray readPictureFile(const QString& fileName) {
    return PictureFile(fileName).read();
}
