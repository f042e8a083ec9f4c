#pragma once

#include <QImage>
#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;

// Writes a PDF file page by page, each page holding pictures. Sizes and
// offsets are in PDF units (points, 1/72 inch). A page's size may be set
// until something is drawn on it.
class PdfWriter {
  public:
    enum class ImageStorage { Indexed, Jpeg };

    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    void setFileName(const QString& fileName) { fileName_ = fileName; }
    QString FileName() const { return fileName_; }
    void setPageWidth(double width) { pageSize_.setWidth(width); }
    void setPageHeight(double height) { pageSize_.setHeight(height); }
    QSizeF pageSize() const { return pageSize_; }

    void BeginDoc();
    // Draws the picture at the offset, scaled down (keeping its proportions)
    // when it would not fit the rest of the page. Indexed storage reduces it to
    // 256 colours first.
    void addImage(const QImage& image, double left, double top, ImageStorage storage);
    void NewPage();
    // Finishes and closes the file; raises std::runtime_error when it cannot be written.
    void EndDoc();

  private:
    void startPainting();

    QString fileName_;
    QSizeF pageSize_{790.0, 1050.0};
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
};
