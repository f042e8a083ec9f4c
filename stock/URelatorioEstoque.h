// The stock report: every product chosen by the filter with its stock, limits,
// prices and stock value, and the sums of the stock and of its purchase and
// sale values.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"
#include "platform/data/ClientDataset.h"

class TFRelatorioEstoque : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioEstoque(QObject* owner);

    // The report's rows, in the field order the spreadsheet gets.
    ClientDataset* TBRelatorio;

    ReportBand* QRBandTitulo;
    ReportBand* QRBandDetalhe;
    ReportBand* QRBandResumo;
    ReportBand* QRBandRodape;
    ReportLabel* txtQuantidade;
    ReportLabel* txtValorCompra;
    ReportLabel* txtValorVenda;

    void QRBandTituloBeforePrint();
    void QRBandDetalheBeforePrint();
    void QRBandResumoBeforePrint();

  private:
    void buildTitle();
    void buildDetail();
    void buildSummary();

    CompanyHeader empresa_;
    VersionFooter rodape_;
    RowStripes listras_;
    double quantidade_ = 0.0;
    double valorCompra_ = 0.0;
    double valorVenda_ = 0.0;
};

inline QPointer<TFRelatorioEstoque> FRelatorioEstoque;
