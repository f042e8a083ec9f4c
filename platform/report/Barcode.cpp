/*
 * Encodes a barcode's text with the zint library and draws it with a QPainter. encode turns zint's
 * vector rectangles into bars measured in modules, widening two-module elements by the ratio for
 * symbologies that print narrow and wide elements. size and draw each encode again and add room
 * for the printed text, above or below the bars. ReportBarcode places a copy of its barcode on the
 * page, draws it and records a page item for it.
 */
#include "platform/report/Barcode.h"

#include <zint.h>

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct SymbologyInfo {
    int zintSymbology;
    bool twoWidths;  // bars and spaces are narrow or wide: the ratio applies
    const char* name;
};

SymbologyInfo infoOf(BarcodeType type) {
    switch (type) {
        case BarcodeType::Code_2_5_interleaved:
            return {BARCODE_C25INTER, true, "Code_2_5_interleaved"};
        case BarcodeType::Code_2_5_industrial:
            return {BARCODE_C25IND, true, "Code_2_5_industrial"};
        case BarcodeType::Code_2_5_matrix:
            return {BARCODE_C25STANDARD, true, "Code_2_5_matrix"};
        case BarcodeType::Code39:
            return {BARCODE_CODE39, true, "Code39"};
        case BarcodeType::Code39Extended:
            return {BARCODE_EXCODE39, true, "Code39Extended"};
        case BarcodeType::Code128A:
            return {BARCODE_CODE128, false, "Code128A"};
        case BarcodeType::Code128B:
            return {BARCODE_CODE128B, false, "Code128B"};
        case BarcodeType::Code128C:
            return {BARCODE_CODE128, false, "Code128C"};
        case BarcodeType::Code93:
            return {BARCODE_CODE93, false, "Code93"};
        case BarcodeType::Code93Extended:
            return {BARCODE_CODE93, false, "Code93Extended"};
        case BarcodeType::CodeMSI:
            return {BARCODE_MSI_PLESSEY, true, "CodeMSI"};
        case BarcodeType::CodePostNet:
            return {BARCODE_POSTNET, false, "CodePostNet"};
        case BarcodeType::CodeCodabar:
            return {BARCODE_CODABAR, true, "CodeCodabar"};
        case BarcodeType::CodeEAN8:
            return {BARCODE_EANX, false, "CodeEAN8"};
        case BarcodeType::CodeEAN13:
            return {BARCODE_EANX, false, "CodeEAN13"};
        case BarcodeType::CodeUPC_A:
            return {BARCODE_UPCA, false, "CodeUPC_A"};
        case BarcodeType::CodeUPC_E0:
            return {BARCODE_UPCE, false, "CodeUPC_E0"};
        case BarcodeType::CodeUPC_E1:
            return {BARCODE_UPCE, false, "CodeUPC_E1"};
        case BarcodeType::CodeUPC_Supp2:
            return {BARCODE_EANX, false, "CodeUPC_Supp2"};
        case BarcodeType::CodeUPC_Supp5:
            return {BARCODE_EANX, false, "CodeUPC_Supp5"};
        case BarcodeType::CodeEAN128A:
            return {BARCODE_GS1_128, false, "CodeEAN128A"};
        case BarcodeType::CodeEAN128B:
            return {BARCODE_GS1_128, false, "CodeEAN128B"};
        case BarcodeType::CodeEAN128C:
            return {BARCODE_GS1_128, false, "CodeEAN128C"};
    }
    // A value outside the cases above falls back to the Code128B entry.
    return {BARCODE_CODE128, false, "Code128B"};
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// One bar: where it starts and how wide it is, in modules.
struct Bar {
    double start;
    double width;
};

struct EncodedBars {
    std::vector<Bar> bars;
    double widthInModules = 0.0;
    QString humanText;
};

// Bars of an encoded symbol, each run of two modules widened to the ratio for
// the symbologies that print narrow and wide elements.
EncodedBars encode(const Barcode& barcode) {
    const SymbologyInfo info = infoOf(barcode.Typ);
    // The unique_ptr frees the symbol with ZBarcode_Delete on every path out, including the throw
    // below.
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = info.zintSymbology;
    symbol->show_hrt = 0;
    if (info.zintSymbology == BARCODE_GS1_128) {
        // GS1 input is encoded without zint's check of the GS1 data.
        symbol->input_mode = GS1_MODE | GS1NOCHECK_MODE;
    }
    // toLatin1 turns characters outside Latin-1 into '?', and zint encodes those bytes.
    const QByteArray data = barcode.Text.toLatin1();
    int error =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                        static_cast<int>(data.size()));
    // zint returns values below ZINT_ERROR for warnings, so those still build the vector; an error
    // from either call throws with zint's error text.
    if (error < ZINT_ERROR) {
        error = ZBarcode_Buffer_Vector(symbol.get(), 0);
    }
    if (error >= ZINT_ERROR) {
        throw std::runtime_error(QStringLiteral("Código de barras inválido (%1): %2")
                                     .arg(barcode.Text, QString::fromLatin1(symbol->errtxt))
                                     .toStdString());
    }

    EncodedBars encoded;
    // Vector coordinates divided by this unit give modules; qMax keeps a zero-width symbol from
    // dividing by zero.
    const double unit = symbol->vector->width / qMax(1, symbol->width);
    double lastEnd = 0.0;
    double shifted = 0.0;  // extra width the ratio has added so far
    auto widen = [&](double modules) {
        // Elements are one or two modules wide, so more than 1.5 means wide: with ratio 3 a
        // two-module element becomes 2 / 2 × 3 = 3 modules; narrow ones stay 1.
        if (info.twoWidths && modules > 1.5) {
            return modules / 2.0 * barcode.Ratio;
        }
        return modules;
    };
    std::vector<Bar> raw;
    // Only bars come as rectangles; the spaces are the gaps between them, found after sorting by
    // start.
    for (zint_vector_rect* rect = symbol->vector->rectangles; rect != nullptr; rect = rect->next) {
        raw.push_back({rect->x / unit, rect->width / unit});
    }
    std::sort(raw.begin(), raw.end(), [](const Bar& a, const Bar& b) { return a.start < b.start; });
    // Each gap and bar is widened and everything after is pushed right by the added width. Ratio
    // 3, bars {0, 1} and {3, 2}: the first stays; the gap of 2 becomes 3 (shift 1), so the second
    // starts at 4 and is 3 wide, shift 2.
    for (const Bar& bar : raw) {
        const double space = bar.start - lastEnd;
        shifted += widen(space) - space;
        const double width = widen(bar.width);
        encoded.bars.push_back({bar.start + shifted, width});
        shifted += width - bar.width;
        lastEnd = bar.start + bar.width;
    }
    // The space after the last bar is not widened, so only the shift added inside the symbol
    // lengthens it.
    encoded.widthInModules = symbol->width + shifted;
    encoded.humanText = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    // When zint leaves its text empty, the text as given is printed instead.
    if (encoded.humanText.isEmpty()) {
        encoded.humanText = barcode.Text;
    }
    return encoded;
}

QString printedTextOf(const Barcode& barcode, const QString& humanText) {
    switch (barcode.ShowText) {
        case BarcodeTextOption::None:
            return QString();
        case BarcodeTextOption::Code:
            return humanText;
        case BarcodeTextOption::Type:
            return Barcode::typeName(barcode.Typ);
        case BarcodeTextOption::Both:
            return Barcode::typeName(barcode.Typ) + QLatin1Char(' ') + humanText;
    }
    return QString();
}

bool textOnTop(BarcodeTextPosition position) {
    return position == BarcodeTextPosition::TopLeft || position == BarcodeTextPosition::TopRight ||
           position == BarcodeTextPosition::TopCenter;
}

int horizontalAlignment(BarcodeTextPosition position) {
    switch (position) {
        case BarcodeTextPosition::TopLeft:
        case BarcodeTextPosition::BottomLeft:
            return Qt::AlignLeft;
        case BarcodeTextPosition::TopRight:
        case BarcodeTextPosition::BottomRight:
            return Qt::AlignRight;
        default:
            return Qt::AlignHCenter;
    }
}

double textHeight(const Barcode& barcode, const QString& text) {
    if (text.isEmpty()) {
        return 0.0;
    }
    // The text takes 1.25 times the font size fontSizeInDots gives; no text takes no room.
    return fontSizeInDots(barcode.TextFont) * 1.25;
}

}  // namespace

QString Barcode::typeName(BarcodeType type) {
    return QString::fromLatin1(infoOf(type).name);
}

// Encodes again on each call; an empty text has an empty size and draw paints nothing.
QSizeF Barcode::size() const {
    if (Text.isEmpty()) {
        return QSizeF();
    }
    const EncodedBars encoded = encode(*this);
    const QString text = printedTextOf(*this, encoded.humanText);
    return QSizeF(encoded.widthInModules * Module, Height + textHeight(*this, text));
}

void Barcode::draw(QPainter& painter) const {
    if (Text.isEmpty()) {
        return;
    }
    const EncodedBars encoded = encode(*this);
    const QString text = printedTextOf(*this, encoded.humanText);
    const double width = encoded.widthInModules * Module;
    const double textSpace = textHeight(*this, text);
    // Text on top pushes the bars down by the text's height; at the bottom it starts at Height.
    const double barsTop = textOnTop(ShowTextPosition) ? textSpace : 0.0;

    painter.save();
    // Translating first makes the rotation turn the whole barcode about its top-left corner.
    painter.translate(TopLeft);
    painter.rotate(-Angle);  // counter-clockwise, as angles are given
    for (const Bar& bar : encoded.bars) {
        painter.fillRect(QRectF(bar.start * Module, barsTop, bar.width * Module, Height), BarColor);
    }
    if (!text.isEmpty()) {
        const double textTop = textOnTop(ShowTextPosition) ? 0.0 : Height;
        painter.setPen(BarColor);
        // The text box spans the barcode's full width so the alignment places it at the left,
        // right or centre of the bars.
        drawReportText(painter, QRectF(0.0, textTop, width, textSpace),
                       horizontalAlignment(ShowTextPosition) | Qt::AlignTop | Qt::TextDontClip,
                       text, TextFont);
    }
    painter.restore();
}

ReportBarcode::ReportBarcode(const QRectF& geometry) : ReportElement(geometry) {}

void ReportBarcode::print(const ReportPrintContext& context) {
    const QRectF onPage = context.place(geometry());
    fillBackground(context, onPage);
    // Drawing from a copy places it at the page position without changing barcode_'s own TopLeft.
    Barcode placed = barcode_;
    placed.TopLeft = onPage.topLeft();
    placed.draw(context.painter);

    PageItem item;
    item.kind = PageItem::Kind::Barcode;
    item.name = objectName();
    item.rect = onPage;
    // The page item keeps the text as given, not the text zint reports.
    item.text = barcode_.Text;
    context.record(std::move(item));
}
