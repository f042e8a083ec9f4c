// The cash-flow report: for each day row of a period a block with the day's
// entries, exits and net, followed by that day's movements (one empty line
// for a day without any), and the period's entries, exits and balance. The
// consult's "Imprimir" and the report filter build it.
#pragma once

#include <QPointer>

#include "finance/FluxoDeCaixa.h"
#include "forms/ReportWindow.h"

class DataSource;

class TFRelatorioFluxoDeCaixa : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioFluxoDeCaixa(QObject* owner);

    ClientDataset* TBCaixaDiario;
    ClientDataset* TBMovCaixa;
    ReportBand* QRBandTitulo;
    ReportBand* QRBandDetalhe;  // the day block
    ReportBand* QRSubDetail1;   // its movements
    ReportBand* QRBandResumo;
    ReportLabel* txtIntroducao;
    ReportLabel* txtTotalReceitas;
    ReportLabel* txtTotalDespesas;
    ReportLabel* txtSaldo;

    // Opens the day rows and movements of the period and writes the sentence
    // with the two boxes' texts as they stand.
    void abrir(const PeriodoCaixa& periodo, const QString& textoInicial, const QString& textoFinal);

  private:
    void buildTitle();
    void buildDayBlock();
    void buildMovements();
    void buildSummary();

    DataSource* dsCaixaDiario_;
    CompanyHeader empresa_;
    double entradas_ = 0;
    double saidas_ = 0;
};

inline QPointer<TFRelatorioFluxoDeCaixa> FRelatorioFluxoDeCaixa;

// A new report owned by `owner` in FRelatorioFluxoDeCaixa (the one built
// before is freed).
TFRelatorioFluxoDeCaixa& novoRelatorioFluxoDeCaixa(QObject* owner);
