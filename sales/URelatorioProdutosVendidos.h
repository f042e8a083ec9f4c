// The sales of one product in a period, item by item, with the sold value
// and quantity totals; and the items of one product group sold in a period
// with their cost at today's purchase price and the resulting profit.
#pragma once

#include <QDate>
#include <QPointer>
#include <memory>

#include "forms/ListReport.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"

class TFRelatorioProdutosVendidos : public ListReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioProdutosVendidos(QObject* owner);
    ~TFRelatorioProdutosVendidos() override;

    // The items of the sales of the product in the period (SQLITEMVENDAS's
    // rows), with the product's description and the client's name looked up
    // in the data module's loaded rows.
    ClientDataset* TBITEMVENDAS;
    ReportLabel* txtValorTotal;
    ReportLabel* txtQuantidadeTotal;

    // Builds and opens the items of `produto` sold from `inicial` to `final`.
    void abrir(qint64 produto, const QDate& inicial, const QDate& final);

  protected:
    void zerarTotais() override;
    void imprimirLinha() override;
    void imprimirResumo() override;

  private:
    double valorTotal_ = 0.0;
    double quantidadeTotal_ = 0.0;
};

class TFRelatorioItensVendidos : public ListReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioItensVendidos(QObject* owner);
    ~TFRelatorioItensVendidos() override;

    ClientDataset* TBItensVendidosGrupo;
    ReportLabel* txtPrecoCompra;
    ReportLabel* txtTotalVendido;
    ReportLabel* txtTotalCustos;
    ReportLabel* txtLucro;

    // Binds the group and the period, and opens the items.
    void abrir(qint64 grupo, const QDate& inicial, const QDate& final);

  protected:
    void zerarTotais() override;
    void imprimirLinha() override;
    void imprimirResumo() override;

  private:
    double totalVendido_ = 0.0;
    double totalCustos_ = 0.0;
};

inline QPointer<TFRelatorioProdutosVendidos> FRelatorioProdutosVendidos;
inline QPointer<TFRelatorioItensVendidos> FRelatorioItensVendidos;
