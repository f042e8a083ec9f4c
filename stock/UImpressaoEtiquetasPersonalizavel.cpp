#include "stock/UImpressaoEtiquetasPersonalizavel.h"

#include "core/UDM.h"
#include "platform/report/ReportUnits.h"
#include "platform/sys/FormatSettings.h"
#include "stock/LabelJob.h"

namespace {

using ReportUnits::mmToDots;

// The design sheet; the sheet parameters give the paper actually used.
constexpr double kPaperWidthMm = 215.64;
constexpr double kPaperLengthMm = 277.81;
constexpr double kMarginTopMm = 15.0;
constexpr double kMarginBottomMm = 20.0;
constexpr double kMarginSideMm = 5.0;

// What one format's labels look like: the barcode's frame and bars, and the
// price text's place from the barcode's top and left, in report dots.
struct LabelDesign {
    double lineHeightMm;
    QSizeF barcode;
    double module;
    double barHeight;
    QPointF preco;  // from the barcode's top left
    QSizeF precoSize;
    Qt::Alignment precoAlignment;
};

constexpr double kRatio = 2.0;
constexpr double kPricePoints = 7.0;

// Three columns: the price centred under the barcode (on its middle, 95 dots
// from its left), as wide as the barcode so that a price in the thousands fits.
const LabelDesign kDesign3{26.2, {190, 50}, 2.0, 50, {0, 53}, {190, 12}, Qt::AlignHCenter};
// Four columns: the price beside the barcode.
const LabelDesign kDesign4{14.6, {96, 40}, 1.0, 40, {97, 15}, {90, 12}, Qt::AlignLeft};

const QString kMoneyPicture = QStringLiteral("R$###,###,##0.00");

void setUpSheet(Report& report, const QString& title) {
    report.setReportTitle(title);
    report.setPaperSizeMm(kPaperWidthMm, kPaperLengthMm);
    report.setMarginsMm(kMarginSideMm, kMarginTopMm, kMarginSideMm, kMarginBottomMm);
    report.setPrintIfEmpty(true);
}

}  // namespace

TFImpressaoEtiquetasPersonalizavel::TFImpressaoEtiquetasPersonalizavel(QObject* owner)
    : ReportWindow(owner),
      QEtiquetas(std::make_unique<Query>(*DM->SQLConnection1)),
      QuickRep2(new Report(this)) {
    setUpSheet(*QuickRep1, QStringLiteral("Etiquetas de 3 colunas"));
    setUpSheet(*QuickRep2, QStringLiteral("Etiquetas de 4 colunas"));
    QuickRep1->setDataSet(QuickRep1->bind(*QEtiquetas));
    QuickRep2->setDataSet(QuickRep2->bind(*QEtiquetas));

    const auto buildLine = [this](Report& report, const LabelDesign& design, auto& places) {
        ReportBand* band = report.addBand(BandType::Detail);
        band->setHeight(mmToDots(design.lineHeightMm));
        for (std::size_t n = 0; n < places.size(); ++n) {
            const double left = double(n) * (design.barcode.width() + design.preco.x());
            Place& place = places[n];
            place.barcode = band->addBarcode(QRectF(QPointF(left, 0), design.barcode));
            place.barcode->setObjectName(QStringLiteral("QRBarcode%1").arg(n + 1));
            Barcode& code = place.barcode->barcode();
            code.Typ = BarcodeType::CodeEAN13;
            code.Module = design.module;
            code.Ratio = kRatio;
            code.Height = design.barHeight;
            place.preco = band->addLabel(QRectF(QPointF(left, 0) + design.preco, design.precoSize),
                                         QString());
            place.preco->setObjectName(QStringLiteral("QRLabelPreco%1").arg(n + 1));
            place.preco->setFont(textFont(kPricePoints));
            place.preco->setAlignment(design.precoAlignment);
        }
        return band;
    };
    QRBand3 = buildLine(*QuickRep1, kDesign3, colunas3);
    QRBand3->setObjectName(QStringLiteral("QRBand3"));
    QRBand4 = buildLine(*QuickRep2, kDesign4, colunas4);
    QRBand4->setObjectName(QStringLiteral("QRBand4"));
    QRBand3->BeforePrint = [this](ReportBand&, bool&) { QRBand3BeforePrint(); };
    QRBand4->BeforePrint = [this](ReportBand&, bool&) { QRBand4BeforePrint(); };
    for (Report* report : {QuickRep1, QuickRep2})
        report->BeforePrint = [this](Report&) { showPrices(aparecerPreco); };
}

TFImpressaoEtiquetasPersonalizavel::~TFImpressaoEtiquetasPersonalizavel() = default;

Report& TFImpressaoEtiquetasPersonalizavel::report(int colunas) {
    return colunas == 4 ? *QuickRep2 : *QuickRep1;
}

std::vector<ReportBarcode*> TFImpressaoEtiquetasPersonalizavel::barcodes() const {
    std::vector<ReportBarcode*> all;
    for (const Place& place : colunas3) all.push_back(place.barcode);
    for (const Place& place : colunas4) all.push_back(place.barcode);
    return all;
}

void TFImpressaoEtiquetasPersonalizavel::showPrices(bool visible) {
    for (Place& place : colunas3) {
        place.preco->setEnabled(visible);
        place.preco->setVisible(visible);
    }
    for (Place& place : colunas4) {
        place.preco->setEnabled(visible);
        place.preco->setVisible(visible);
    }
}

// The line's first place takes the current label, each further place the
// next one; the report's own advance after the line then reaches the first
// label of the next line.
template <std::size_t N>
void TFImpressaoEtiquetasPersonalizavel::fillLine(std::array<Place, N>& places) {
    for (std::size_t n = 0; n < N; ++n) {
        if (n > 0 && !QEtiquetas->Eof())
            QEtiquetas->Next();
        const bool temEtiqueta = !QEtiquetas->Eof();
        Barcode& code = places[n].barcode->barcode();
        code.Text = temEtiqueta ? QEtiquetas->FieldByName(QStringLiteral("CODIGOBARRAS")).AsString()
                                : QString();
        fitBarsToFrame(*places[n].barcode);
        places[n].preco->setCaption(
            temEtiqueta
                ? FormatFloat(kMoneyPicture,
                              QEtiquetas->FieldByName(QStringLiteral("PRECO_VENDA")).AsFloat())
                : QString());
    }
}

void TFImpressaoEtiquetasPersonalizavel::QRBand3BeforePrint() {
    fillLine(colunas3);
}

void TFImpressaoEtiquetasPersonalizavel::QRBand4BeforePrint() {
    fillLine(colunas4);
}
