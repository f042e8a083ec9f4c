#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include "platform/report/PreparedReport.h"

class QPainter;
class QWidget;
class ReportDataset;

// Where an element is being printed: the page being drawn, the top-left
// corner of its band on that page and the band's area (the printable width of
// the page), which no element prints past. Texts add themselves to the page
// as steps; other elements draw on the painter, which records a picture
// placed after the texts printed before them.
struct ReportPrintContext {
    QPainter& painter;
    PreparedPage& page;
    QPointF origin;
    QRectF area;

    QRectF place(const QRectF& geometry) const { return geometry.translated(origin); }
    void record(PageItem item) const { page.items().push_back(std::move(item)); }
};

// Something printed on a band; geometry in dots (1/96 inch) from the band's
// top-left corner.
class ReportElement {
  public:
    explicit ReportElement(const QRectF& geometry);
    virtual ~ReportElement();
    ReportElement(const ReportElement&) = delete;
    ReportElement& operator=(const ReportElement&) = delete;

    QString objectName() const { return objectName_; }
    void setObjectName(const QString& name) { objectName_ = name; }

    QRectF geometry() const { return geometry_; }
    void setGeometry(const QRectF& geometry) { geometry_ = geometry; }
    double left() const { return geometry_.left(); }
    double top() const { return geometry_.top(); }
    double width() const { return geometry_.width(); }
    double height() const { return geometry_.height(); }
    void setLeft(double left) { geometry_.moveLeft(left); }
    void setTop(double top) { geometry_.moveTop(top); }
    void setWidth(double width) { geometry_.setWidth(width); }
    void setHeight(double height) { geometry_.setHeight(height); }

    // An element prints only when it is both enabled and visible.
    bool Visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool printable() const { return visible_ && enabled_; }

    // Background colour; an invalid colour (the default) is transparent.
    QColor Color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

    QFont Font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor& color) { fontColor_ = color; }

    virtual void print(const ReportPrintContext& context) = 0;

  protected:
    void fillBackground(const ReportPrintContext& context, const QRectF& onPage) const;

  private:
    QString objectName_;
    QRectF geometry_;
    bool visible_ = true;
    bool enabled_ = true;
    QColor color_;
    QFont font_{QStringLiteral("Arial"), 10};
    QColor fontColor_{Qt::black};
};

// A text printed in its frame: aligned left, centred or right, on one line,
// or wrapped into as many lines as the frame's height holds. It never prints
// past its frame or its band: a text longer than the frame is cut, and an
// ellipsis marks the cut, so that it never covers its neighbour. A stretching
// text wraps and makes its band tall enough for all of its lines.
class ReportText : public ReportElement {
  public:
    using ReportElement::ReportElement;

    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    bool WordWrap() const { return wordWrap_ || autoStretch_; }
    void setWordWrap(bool wrap) { wordWrap_ = wrap; }
    bool AutoStretch() const { return autoStretch_; }
    void setAutoStretch(bool stretch) { autoStretch_ = stretch; }

    // The text this element prints now.
    virtual QString printedText() const = 0;
    // Where its last line ends, from the band's top, when every line of the
    // text now is printed inside `bandWidth` (stretching texts).
    double stretchedBottom(double bandWidth) const;
    void print(const ReportPrintContext& context) override;

  private:
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool wordWrap_ = false;
    bool autoStretch_ = false;
};

// A fixed text, which events may change before the band prints.
class ReportLabel : public ReportText {
  public:
    ReportLabel(const QRectF& geometry, const QString& text);

    QString Caption() const { return text_; }
    void setCaption(const QString& text) { text_ = text; }
    QString printedText() const override { return text_; }

  private:
    QString text_;
};

// The value of a field of the current row of a dataset. Without a display
// format it prints the dataset's display text; with one, numbers go through
// FormatFloat and dates and times through FormatDateTime.
class ReportDataText : public ReportText {
  public:
    ReportDataText(const QRectF& geometry, ReportDataset* dataset, const QString& fieldName);

    ReportDataset* DataSet() const { return dataset_; }
    void setDataSet(ReportDataset* dataset) { dataset_ = dataset; }
    QString DataField() const { return fieldName_; }
    void setDataField(const QString& fieldName) { fieldName_ = fieldName; }
    QString DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }

    QString printedText() const override;

  private:
    ReportDataset* dataset_;
    QString fieldName_;
    QString displayFormat_;
};

// A picture, fixed or read from a blob field of the current row (bitmap,
// JPEG, PNG); stretched into its frame unless told otherwise.
class ReportPicture : public ReportElement {
  public:
    explicit ReportPicture(const QRectF& geometry);

    void setImage(const QImage& image) { image_ = image; }
    void setDataField(ReportDataset* dataset, const QString& fieldName);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }

    QImage currentImage() const;
    void print(const ReportPrintContext& context) override;

  private:
    QImage image_;
    ReportDataset* dataset_ = nullptr;
    QString fieldName_;
    bool stretch_ = true;
};

// A frame or a line.
class ReportShape : public ReportElement {
  public:
    enum class Shape { Rectangle, HorizontalLine, VerticalLine };

    ReportShape(const QRectF& geometry, Shape shape);

    Shape shape() const { return shape_; }
    void setShape(Shape shape) { shape_ = shape; }
    double PenWidth() const { return penWidth_; }
    void setPenWidth(double width) { penWidth_ = width; }
    QColor PenColor() const { return penColor_; }
    void setPenColor(const QColor& color) { penColor_ = color; }

    void print(const ReportPrintContext& context) override;

  private:
    Shape shape_;
    double penWidth_ = 1.0;
    QColor penColor_{Qt::black};
};

// A chart window printed into its frame (see DatasetChart).
class ReportChart : public ReportElement {
  public:
    ReportChart(const QRectF& geometry, QWidget* chart);

    QWidget* chart() const { return chart_; }
    void setChart(QWidget* chart) { chart_ = chart; }
    void print(const ReportPrintContext& context) override;

  private:
    QWidget* chart_;
};

// Draws a text in a frame on a painter with fractional font sizes: fonts are
// sized in dots, whatever the device the painter draws on.
void drawReportText(QPainter& painter, const QRectF& frame, int flags, const QString& text,
                    const QFont& font);
// Draws a text step of a prepared page, as its element fitted it.
void drawPageText(QPainter& painter, const PageText& text);
// The lines a text prints as in a frame of `width` x `height` dots: one line,
// or wrapped at word breaks into the whole lines the height holds (at least
// one); a line longer than the width, and the last line when text remains,
// end in an ellipsis that keeps them inside the width.
QStringList fitReportText(const QString& text, const QFont& font, double width, double height,
                          bool wrap);
// The width and line spacing of a text in dots, as drawReportText draws it.
double reportTextWidth(const QString& text, const QFont& font);
double reportLineSpacing(const QFont& font);
// The font's size in dots (1/96 inch).
double fontSizeInDots(const QFont& font);
// The width of a text printed on one line in this font, in dots.
double textWidthInDots(const QFont& font, const QString& text);
