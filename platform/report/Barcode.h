#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include "platform/report/ReportElements.h"

class QPainter;

// The symbologies the labels offer, in the order of the label windows' lists
// (the position in the list is the value).
enum class BarcodeType {
    Code_2_5_interleaved,
    Code_2_5_industrial,
    Code_2_5_matrix,
    Code39,
    Code39Extended,
    Code128A,
    Code128B,
    Code128C,
    Code93,
    Code93Extended,
    CodeMSI,
    CodePostNet,
    CodeCodabar,
    CodeEAN8,
    CodeEAN13,
    CodeUPC_A,
    CodeUPC_E0,
    CodeUPC_E1,
    CodeUPC_Supp2,
    CodeUPC_Supp5,
    CodeEAN128A,
    CodeEAN128B,
    CodeEAN128C,
};

// Where the human-readable digits go.
enum class BarcodeTextPosition {
    TopLeft,
    TopRight,
    TopCenter,
    BottomLeft,
    BottomRight,
    BottomCenter
};

// Which text is printed with the bars: none, the code, the symbology's name, both.
enum class BarcodeTextOption { None, Code, Type, Both };

// A barcode drawn with zint: bars of `Module` dots per narrowest module,
// `Height` dots high, the text placed as asked, the whole turned by `Angle`
// degrees around its top-left corner.
class Barcode {
  public:
    BarcodeType Typ = BarcodeType::CodeEAN13;
    QString Text;
    BarcodeTextOption ShowText = BarcodeTextOption::Code;
    BarcodeTextPosition ShowTextPosition = BarcodeTextPosition::BottomCenter;
    double Angle = 0.0;
    double Module = 1.0;
    double Ratio = 2.0;  // wide to narrow bar, for the symbologies with two widths
    double Height = 50.0;
    QPointF TopLeft;
    QFont TextFont{QStringLiteral("Arial"), 8};
    QColor BarColor{Qt::black};

    // Draws on the painter; raises std::runtime_error with zint's message when
    // the text cannot be encoded in the symbology. An empty text draws nothing.
    void draw(QPainter& painter) const;
    // The size of the drawing before turning it, in dots (empty for an empty text).
    QSizeF size() const;

    static QString typeName(BarcodeType type);
};

// A barcode printed on a band; its own position is the element's top-left.
class ReportBarcode : public ReportElement {
  public:
    explicit ReportBarcode(const QRectF& geometry);

    Barcode& barcode() { return barcode_; }
    const Barcode& barcode() const { return barcode_; }

    void print(const ReportPrintContext& context) override;

  private:
    Barcode barcode_;
};
