// The cost-centre movement report: every stock movement charged to one cost
// centre, with the entry and exit totals.
#pragma once

#include <QPointer>
#include <memory>

#include "forms/ReportWindow.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"

class TFRelatorioCentro : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioCentro(QObject* owner);
    ~TFRelatorioCentro() override;

    // The report's rows, and the same rows for the spreadsheet in its column order.
    std::unique_ptr<Query> QRelatorio;
    ClientDataset* TBRelatorio;

    ReportBand* QRBandTitulo;
    ReportBand* QRBandDetalhe;
    ReportBand* QRBandResumo;
    ReportBand* QRBandRodape;
    ReportLabel* Explicacao;
    ReportLabel* txtParte;
    ReportLabel* txtTipo;
    ReportLabel* txtValorSaidas;
    ReportLabel* txtCustoSaidas;
    ReportLabel* txtValorEntradas;
    ReportLabel* txtQuantidadeTotal;
    ReportLabel* txtQuantidadeEntradas;
    ReportLabel* txtQuantidadeSaidas;

    void QuickRep1BeforePrint();
    void QRBandTituloBeforePrint();
    void QRBandDetalheBeforePrint();
    void QRBandResumoBeforePrint();
    void QRBandRodapeBeforePrint();

  private:
    void buildTitle();
    void buildDetail();
    void buildSummary();

    CompanyHeader empresa_;
    VersionFooter rodape_;
    RowStripes listras_;
    double valorSaidas_ = 0.0;
    double custoSaidas_ = 0.0;
    double valorEntradas_ = 0.0;
    double quantidadeTotal_ = 0.0;
    double quantidadeEntradas_ = 0.0;
    double quantidadeSaidas_ = 0.0;
};

inline QPointer<TFRelatorioCentro> FRelatorioCentro;
