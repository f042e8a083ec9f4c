/*
 * Builds the barcode label sheet: the constructor sets a fixed sheet size and margins in
 * millimetres, binds the label-job query and adds one detail band, one label line high, holding
 * three EAN-13 barcodes at fixed column lefts. barcode(column) hands a column's barcode to
 * callers, who can change it after construction and before the report is prepared. Each time the
 * band is about to print, the current row's code goes into all three barcodes and their bars are
 * fitted again.
 */
#include "stock/UEtiquetas3.h"

#include "core/UDM.h"
#include "platform/report/ReportUnits.h"
#include "stock/LabelJob.h"

namespace {

using ReportUnits::mmToDots;

// The sheet: US-letter-like paper as the label stock is sold, portrait.
constexpr double kPaperWidthMm = 215.64;
constexpr double kPaperLengthMm = 277.81;
constexpr double kMarginTopMm = 15.0;
constexpr double kMarginBottomMm = 20.0;
constexpr double kMarginSideMm = 5.0;

// One label line, and the three labels on it.
constexpr double kLineHeightMm = 26.2;
constexpr double kBarcodeTopMm = 3.97;
constexpr double kBarcodeWidthMm = 25.4;
constexpr double kBarcodeHeightMm = 13.2;
constexpr double kColumnLeftMm[] = {19.05, 86.78, 153.72};

// The design barcode: EAN-13 of 95 modules of one dot, bars 50 dots high.
constexpr double kDesignModule = 1.0;
constexpr double kDesignRatio = 2.0;
constexpr double kDesignBarHeight = 50.0;

}  // namespace

// Millimetre constants go through mmToDots, so the band and barcode frames are in report dots
// while the paper and margins stay in millimetres.
TFEtiquetas3::TFEtiquetas3(QObject* owner)
    : ReportWindow(owner), QEtiquetas(std::make_unique<Query>(*DM->SQLConnection1)) {
    QuickRep1->setReportTitle(QStringLiteral("Etiquetas"));
    QuickRep1->setPaperSizeMm(kPaperWidthMm, kPaperLengthMm);
    QuickRep1->setMarginsMm(kMarginSideMm, kMarginTopMm, kMarginSideMm, kMarginBottomMm);
    QuickRep1->setPrintIfEmpty(true);
    QuickRep1->setDataSet(QuickRep1->bind(*QEtiquetas));

    QRBand1 = QuickRep1->addBand(BandType::Detail);
    QRBand1->setObjectName(QStringLiteral("QRBand1"));
    QRBand1->setHeight(mmToDots(kLineHeightMm));
    // Pointers to the three fields let the loop store each new barcode into QRBarcode1 to
    // QRBarcode3 in column order.
    ReportBarcode** barcodes[] = {&QRBarcode1, &QRBarcode2, &QRBarcode3};
    for (int column = 0; column < 3; ++column) {
        ReportBarcode* code =
            QRBand1->addBarcode(QRectF(mmToDots(kColumnLeftMm[column]), mmToDots(kBarcodeTopMm),
                                       mmToDots(kBarcodeWidthMm), mmToDots(kBarcodeHeightMm)));
        code->setObjectName(QStringLiteral("QRBarcode%1").arg(column + 1));
        code->barcode().Typ = BarcodeType::CodeEAN13;
        code->barcode().Module = kDesignModule;
        code->barcode().Ratio = kDesignRatio;
        code->barcode().Height = kDesignBarHeight;
        *barcodes[column] = code;
    }
    // Runs once per job row, so each printed line shows that row's code.
    QRBand1->BeforePrint = [this](ReportBand&, bool&) { QRBand1BeforePrint(); };
}

TFEtiquetas3::~TFEtiquetas3() = default;

ReportBarcode* TFEtiquetas3::barcode(int column) const {
    ReportBarcode* const barcodes[] = {QRBarcode1, QRBarcode2, QRBarcode3};
    // Columns count from 1: barcode(1) is QRBarcode1 and barcode(3) is QRBarcode3.
    return barcodes[column - 1];
}

void TFEtiquetas3::QRBand1BeforePrint() {
    // Read once per band, so all three barcodes of a line carry the same code.
    const QString code = QEtiquetas->FieldByName(QStringLiteral("CODIGOBARRAS")).AsString();
    for (ReportBarcode* barcode : {QRBarcode1, QRBarcode2, QRBarcode3}) {
        barcode->barcode().Text = code;
        // Fitting comes after Text is set, so it works on this line's code.
        fitBarsToFrame(*barcode);
    }
}
