// The printed purchase order: the company header and the order being printed
// (read by its code, whichever order the data module stands on), then its
// items whose product is registered; "Nerabel" and the maker's web address
// at the foot of each page. A4 portrait; printed also without items.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class ClientDataset;
class QWidget;

class TFRelatorioPedidoCompra : public ReportWindow {
    Q_OBJECT
  public:
    TFRelatorioPedidoCompra(QObject* owner, qint64 pedido);

    ClientDataset* QItensPedido;  // the order's items with the product's DESCRICAO

    ReportBand* QRBandTitulo;
    ReportBand* QRBandDetalhe;
    ReportBand* QRBandRodape;

    ReportLabel* Codigo;
    ReportLabel* Fornecedor;
    ReportLabel* Documento;
    ReportLabel* Numero;
    ReportLabel* Descontos;
    ReportLabel* Total;

    void QRBandTituloBeforePrint();

  private:
    double buildOrderBlock(ReportBand& band, double top);

    qint64 pedido_;
    CompanyHeader empresa_;
};

inline QPointer<TFRelatorioPedidoCompra> FRelatorioPedidoCompra;

// Builds the report of the order with `owner` as owner and previews it; returns
// when the preview closes.
void imprimirPedidoCompra(QWidget* owner, qint64 pedido);
