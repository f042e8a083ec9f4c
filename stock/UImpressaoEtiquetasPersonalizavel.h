// The price label sheets of the label list: three or four labels per line,
// each a barcode of a label's CODIGOBARRAS with, when the list's window asks
// for it, the label's sale price. One report per format, both over the
// desktop's label job in the order of the label list; each line of a report
// takes as many labels (rows) as it has places, the places left after the
// last label printing empty. The filter window places barcodes and prices from
// the sheet parameters (ler_parametros) before it previews or prints.
#pragma once

#include <QPointer>
#include <array>
#include <memory>

#include "forms/ReportWindow.h"
#include "platform/data/Query.h"

class TFImpressaoEtiquetasPersonalizavel : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFImpressaoEtiquetasPersonalizavel(QObject* owner);
    ~TFImpressaoEtiquetasPersonalizavel() override;

    // One place on a label line: its barcode and its price text.
    struct Place {
        ReportBarcode* barcode = nullptr;
        ReportLabel* preco = nullptr;
    };

    // The label job, "SELECT TMP_ETIQUETAS.* FROM TMP_ETIQUETAS" by CODIGO.
    std::unique_ptr<Query> QEtiquetas;

    // QuickRep1: three labels per line; QuickRep2: four.
    Report* QuickRep2;
    ReportBand* QRBand3;
    ReportBand* QRBand4;
    std::array<Place, 3> colunas3;
    std::array<Place, 4> colunas4;

    // Whether the price texts print ("APARECER PREÇO?").
    bool aparecerPreco = true;

    Report& report(int colunas);
    // Every barcode of both reports.
    std::vector<ReportBarcode*> barcodes() const;

    void QRBand3BeforePrint();
    void QRBand4BeforePrint();

  private:
    void showPrices(bool visible);
    template <std::size_t N>
    void fillLine(std::array<Place, N>& places);
};

inline QPointer<TFImpressaoEtiquetasPersonalizavel> FImpressaoEtiquetasPersonalizavel;
