// The price list: every product of the data module's product rows, in the
// order the filter chose, with its purchase or its sale price.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class TFListaPrecosCompra : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFListaPrecosCompra(QObject* owner);

    ReportBand* QRBandTitulo;
    ReportBand* QRBandCabecalho;
    ReportBand* QRBandDetalhe;
    ReportBand* QRBandRodape;
    ReportLabel* lblTitulo;
    // The two price columns share one place; the list shows one of them.
    ReportLabel* lblPrecoCompra;
    ReportLabel* lblPrecoVenda;
    ReportDataText* PRECO_COMPRA;
    ReportDataText* PRECO_VENDA;

    // Shows the purchase-price column (true) or the sale-price one, with its title.
    void mostrarPreco(bool compra);

  private:
    void buildTitle();
    void buildDetail();

    CompanyHeader empresa_;
    VersionFooter rodape_;
    RowStripes listras_;
};

inline QPointer<TFListaPrecosCompra> FListaPrecosCompra;
