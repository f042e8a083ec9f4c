// The barcode label sheet: one line of up to three barcodes of one product per
// line of the label job, on a sheet of 215.64 x 277.81 mm. Every barcode of a
// line prints the line's CODIGOBARRAS; the filter window sets the symbology,
// the digits and the columns before it prepares the sheet.
#pragma once

#include <QPointer>
#include <memory>

#include "forms/ReportWindow.h"
#include "platform/data/Query.h"

class TFEtiquetas3 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFEtiquetas3(QObject* owner);
    ~TFEtiquetas3() override;

    // "SELECT TMP_ETIQUETAS.* FROM TMP_ETIQUETAS" ordered by CODIGO.
    std::unique_ptr<Query> QEtiquetas;

    ReportBand* QRBand1;
    ReportBarcode* QRBarcode1;
    ReportBarcode* QRBarcode2;
    ReportBarcode* QRBarcode3;

    ReportBarcode* barcode(int column) const;  // 1 to 3

    void QRBand1BeforePrint();
};

inline QPointer<TFEtiquetas3> FEtiquetas3;
