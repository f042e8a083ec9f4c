// The raw-material stock report: every raw material with its current stock
// and the stock's value at the purchase price, in the order the filter
// chose, and the totals of both (a negative stock lowers them; an empty
// price or stock counts as zero). No company header and no page footer; the
// rows are striped from white. Its rows carry the 17 fields the spreadsheet
// gets, in their order.
#pragma once

#include <QPointer>

#include "forms/ListReport.h"
#include "platform/data/ClientDataset.h"

// The orders of " ORDENAR POR ", in the order of its items.
enum class OrdemMateriaPrima { Codigo, CodigoInterno, Nome, Unidade, Referencia, EstoqueAtual };

class TFRelatorioEstoqueMateria : public ListReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioEstoqueMateria(QObject* owner);

    ClientDataset* TBMateriaPrima;
    ReportLabel* txtValorEstoque;  // the line's stock value
    ReportLabel* txtValorTotal;
    ReportLabel* txtQuantidadeTotal;

    // Every raw material, in this order.
    void abrir(OrdemMateriaPrima ordem);

  protected:
    void zerarTotais() override;
    void imprimirLinha() override;
    void imprimirResumo() override;

  private:
    double valorTotal_ = 0.0;
    double quantidadeTotal_ = 0.0;
};

inline QPointer<TFRelatorioEstoqueMateria> FRelatorioEstoqueMateria;
