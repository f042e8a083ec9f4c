// The printed raw-material purchase: an A4 page headed "Compra de Matéria
// Prima" with the company, the supplier's note number, the supplier, the
// carrier and the date; one line per item, cream and white in turn from a
// cream first line on every print run; the gross total, the freight and the
// total below the last line. It writes nothing. A supplier or carrier no
// longer stored leaves its lines empty.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class ClientDataset;

class TFImpressaoCompraMateria : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFImpressaoCompraMateria(QObject* owner);
    ~TFImpressaoCompraMateria() override;

    // The purchase's items, the report's rows (parameter :compra_materia).
    ClientDataset* TBItensCompraMateria;

    ReportBand* QRBand2;       // page header
    ReportBand* QRSubDetail1;  // one line per item
    ReportBand* QRBand3;       // summary
    CompanyHeader empresa;
    ReportLabel* lblNota;
    ReportLabel* lblFornecedor;
    ReportLabel* lblEnderecoFornecedor;
    ReportLabel* lblCidadeFornecedor;
    ReportLabel* lblTransportadora;
    ReportLabel* lblData;
    ReportLabel* lblTotalBruto;
    ReportLabel* lblValorFrete;
    ReportLabel* lblValorTotal;

    // Closes the item list, sets :compra_materia to `compra` and opens it.
    void abrirItens(qint64 compra);

    void QuickRep1BeforePrint();
    void QRBand2BeforePrint();
    void QRBand3BeforePrint();
    void QRSubDetail1BeforePrint();

  private:
    void buildHeader();
    double buildPurchaseBlock(ReportBand& band, double top);
    void buildLines();
    void buildSummary();

    RowStripes stripes_;
};

inline QPointer<TFImpressaoCompraMateria> FImpressaoCompraMateria;

// The purchase window's "Imprimir": the report owned by `owner`, stored in
// FImpressaoCompraMateria, its items of purchase `compra` opened, previewed
// modally (printing is done from the preview). The header and summary are
// the data module's current purchase.
void imprimirCompraMateria(QObject* owner, qint64 compra);
