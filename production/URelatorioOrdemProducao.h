// The printed summaries of the production orders: the orders of a period
// (optionally of one responsible employee) with their material cost, product
// value and possible profit; the products of the orders of a period, and the
// raw materials they take, each grouped by item and status with the average
// unit price. An order counts by its own DATA, whatever its start and end
// dates; a product or material whose items carry several statuses gives one
// line per status. Dates, status and employee are bound parameters.
#pragma once

#include <QDate>
#include <QPointer>
#include <optional>

#include "forms/ListReport.h"
#include "platform/data/ClientDataset.h"

// The money picture of the production reports (a zero prints "R$0,00").
inline const QString kMoneyPictureProduction = QStringLiteral("R$###,###,##0.00");

// The average unit price of a grouped line: its value over its quantity, 0
// when the quantity is 0.
double precoUnitarioMedio(double subtotal, double quantidade);

class TFRelatorioOrdemProducao : public ListReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioOrdemProducao(QObject* owner);

    // Whole TORDEM_PRODUCAO rows, newest first.
    ClientDataset* TBOrdemProducao;
    ReportLabel* txtCustoMaterias;
    ReportLabel* txtPossivelLucro;
    ReportLabel* txtValorProdutos;

    // The orders from `inicial` to `final`, of `funcionario` when given.
    void abrir(const QDate& inicial, const QDate& final, std::optional<qint64> funcionario);

  protected:
    void zerarTotais() override;
    void imprimirLinha() override;
    void imprimirResumo() override;

  private:
    double custoMaterias_ = 0.0;
    double possivelLucro_ = 0.0;
    double valorProdutos_ = 0.0;
};

// The common shape of the grouped product and material lists: code, name,
// "Preço Unit.*" (the average), quantity, value and status per line; the
// value and quantity totals and the note on the average.
class RelatorioItensOrdemProducao : public ListReportWindow {
    Q_OBJECT
  public:
    ReportLabel* txtPrecoUnit;
    ReportLabel* txtValorTotal;
    ReportLabel* txtQuantidadeTotal;

  protected:
    RelatorioItensOrdemProducao(QObject* owner, const ListReportLayout& layout, ClientDataset* rows,
                                const QString& valueCaption);
    void zerarTotais() override;
    void imprimirLinha() override;
    void imprimirResumo() override;
    // Binds the period and opens the rows built from `sql`.
    void abrirPeriodo(const QString& sql, const QDate& inicial, const QDate& final);

    ClientDataset* itens_;

  private:
    double valorTotal_ = 0.0;
    double quantidadeTotal_ = 0.0;
};

class TFRelatorioProdutosOP : public RelatorioItensOrdemProducao {
    Q_OBJECT
  public:
    explicit TFRelatorioProdutosOP(QObject* owner);

    // PRODUTO, STATUS, QUANTIDADE, SUBTOTAL and DESCRICAO, by description.
    ClientDataset* TBProdutosOP;

    // The products of the orders from `inicial` to `final`; of the items of
    // this status only, when one is given.
    void abrir(const QDate& inicial, const QDate& final, const QString& status);
};

class TFRelatorioMateriaOrdemProducao : public RelatorioItensOrdemProducao {
    Q_OBJECT
  public:
    explicit TFRelatorioMateriaOrdemProducao(QObject* owner);

    // MATERIA_PRIMA, STATUS, QUANTIDADE, SUBTOTAL and NOME, by name.
    ClientDataset* TBMatOP;

    void abrir(const QDate& inicial, const QDate& final);
};

inline QPointer<TFRelatorioOrdemProducao> FRelatorioOrdemProducao;
inline QPointer<TFRelatorioProdutosOP> FRelatorioProdutosOP;
inline QPointer<TFRelatorioMateriaOrdemProducao> FRelatorioMateriaOrdemProducao;
