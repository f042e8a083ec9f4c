// The budget report "Orçamento": an A4 page with the company, the budget's
// code, client, number and amounts, and one line per budget line with its
// product's description and unit; the footer carries "Nerabel" and the
// maker's web address. Lines whose product is no longer registered are not
// printed; a budget whose client is gone prints no client name. It writes
// nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "forms/ReportWindow.h"

class Query;
class QWidget;

class TFRelatorioOrcamento : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioOrcamento(QObject* owner);
    ~TFRelatorioOrcamento() override;

    std::unique_ptr<Query> QItens;  // the budget's lines with their product's columns

    ReportBand* QRBandTitulo;
    CompanyHeader empresa;
    ReportLabel* txtCodigo;
    ReportLabel* txtCliente;
    ReportLabel* txtNumero;
    ReportLabel* txtDescontos;
    ReportLabel* txtTotalBruto;
    ReportLabel* txtTotalComDescontos;

    // Closes, parameterises with the budget and opens the lines.
    void abrirOrcamento(qint64 orcamento);
    void QRBandTituloBeforePrint();

  private:
    void buildTitle();
    double buildBudgetBlock(ReportBand& band, double top);
    void buildLines();
    void buildFooter();

    qint64 orcamento_ = 0;
};

inline QPointer<TFRelatorioOrcamento> FRelatorioOrcamento;

// "Imprimir" of the budget window: a report owned by `owner`, stored in
// FRelatorioOrcamento, opened on `orcamento` and previewed; returns when the
// preview closes.
void imprimirOrcamento(QObject* owner, qint64 orcamento);
