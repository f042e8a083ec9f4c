// The supplier list: the company header, then code, name, company name, two
// telephones and e-mail of every supplier in name order on white and cream
// rows, cream first.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class ClientDataset;

class TFImpressaoFornecedores : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFImpressaoFornecedores(QObject* owner);

    // Every supplier, read by the report's own dataset (not the data module's).
    ClientDataset* TBFORNECEDOR;

    ReportBand* QRBandTitulo;
    ReportBand* QRBandDetalhe;
    ReportBand* QRBandRodape;  // "Nerabel" and the support address

    void QRBandTituloBeforePrint();
    void QRBandDetalheBeforePrint();

  private:
    CompanyHeader empresa_;
    RowStripes listras_;
};

inline QPointer<TFImpressaoFornecedores> FImpressaoFornecedores;
