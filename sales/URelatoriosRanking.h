// Rankings of aggregated sales figures, each row numbered "1°", "2°", ...:
// clients in arrears, clients who buy most, the best- and least-selling
// products, and the sellers' performance. None has totals.
#pragma once

#include <QDate>
#include <QPointer>
#include <memory>

#include "forms/ListReport.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"

// A list whose first column is the row's position, counted from one at each
// preparation.
class RankingReportWindow : public ListReportWindow {
    Q_OBJECT
  public:
    ReportLabel* txtPosicao;

  protected:
    RankingReportWindow(QObject* owner, const ListReportLayout& layout);
    void zerarTotais() override;
    void imprimirLinha() override;

  private:
    int posicao_ = 0;
};

class TFRelatorioClientesInadiplentes : public RankingReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioClientesInadiplentes(QObject* owner);
    ~TFRelatorioClientesInadiplentes() override;

    std::unique_ptr<Query> QClientes;

    // The clients whose upper-cased name lies between the bounds (as typed),
    // with the sum of their receivables in arrears; by name or smallest debt first.
    void abrir(const QString& nome1, const QString& nome2, bool porSaldo);
};

class TFRelatorioClientesMaisCompram : public RankingReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioClientesMaisCompram(QObject* owner);
    ~TFRelatorioClientesMaisCompram() override;

    std::unique_ptr<Query> QClientes;

    void abrir(const QDate& inicial, const QDate& final);
};

// The product rankings' order: by quantity or by value, most or least first.
struct OrdemProdutos {
    bool porValor = false;
    bool maisVendidos = true;
};

class TFRelatorioProdutosMaisVend : public RankingReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioProdutosMaisVend(QObject* owner);
    ~TFRelatorioProdutosMaisVend() override;

    std::unique_ptr<Query> QProdutosVendidos;

    void abrir(const QDate& inicial, const QDate& final, OrdemProdutos ordem);

  protected:
    // Only the band and the position are striped.
    void pintarLinha() override;
};

class TFRelatorioRendimentoVendedores : public RankingReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioRendimentoVendedores(QObject* owner);
    ~TFRelatorioRendimentoVendedores() override;

    std::unique_ptr<Query> QRendimento;
    // What each seller's sales received in the period, by seller name.
    ClientDataset* TBRecebido;
    ReportLabel* txtRecebido;

    void abrir(const QDate& inicial, const QDate& final);

  protected:
    void imprimirLinha() override;
};

inline QPointer<TFRelatorioClientesInadiplentes> FRelatorioClientesInadiplentes;
inline QPointer<TFRelatorioClientesMaisCompram> FRelatorioClientesMaisCompram;
inline QPointer<TFRelatorioProdutosMaisVend> FRelatorioProdutosMaisVend;
inline QPointer<TFRelatorioRendimentoVendedores> FRelatorioRendimentoVendedores;
