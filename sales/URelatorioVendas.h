// The sales list: the sale headers of a criterion with their client, seller,
// payment kind and values, ending with the sold total, the down payments and
// the discounts. Eight filters feed it (sales/UFiltroRelatorioVendas.h); each
// gives it a criterion, and the list and its sums are rebuilt from it.
#pragma once

#include <QDate>
#include <QPointer>
#include <QVariant>
#include <memory>

#include "forms/ListReport.h"
#include "platform/data/Query.h"

// How the list joins the client table: a sale without a client is listed
// (Left) or left out (Inner).
enum class ClientJoin { Left, Inner };

// What one filter asks of the sales list. The dates are bound as dates, the
// party or state as `valor`; `linhaExtra` is a fixed SQL line of the filter.
struct CriterioVendas {
    ClientJoin join = ClientJoin::Inner;
    QDate inicial;
    QDate final;
    bool umDia = false;            // "TVENDAS.DATA = :data" (the day report)
    QString linhaExtra;            // e.g. " and TVENDAS.CLIENTE = :cliente"; empty: none
    QString parametro;             // the parameter of that line
    QVariant valor;                // its value
    bool somasPorCliente = false;  // the sums list the client table too (by state)
};

class TFRelatorioVendas : public ListReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioVendas(QObject* owner);
    ~TFRelatorioVendas() override;

    std::unique_ptr<Query> QVendas;
    std::unique_ptr<Query> QSomas;
    ReportLabel* txtTotal;
    ReportLabel* txtEntradas;
    ReportDataText* DESCONTOS;

    // Rebuilds and opens both queries for the criterion and writes the totals.
    void abrir(const CriterioVendas& criterio);

  private:
    void montarVendas(const CriterioVendas& criterio);
    void montarSomas(const CriterioVendas& criterio);
    void escreverTotais();
};

inline QPointer<TFRelatorioVendas> FRelatorioVendas;

// The lines that bind a criterion's dates and extra value on a query.
void bindCriterioVendas(Query& query, const CriterioVendas& criterio);
