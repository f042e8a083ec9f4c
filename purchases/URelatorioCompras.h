// The purchases list: the purchase headers of a criterion with their
// supplier, payment condition and values, ending with the bought total, the
// down payments, the discounts and the freight of the listed rows. Five
// filters feed it (purchases/UFiltroRelatorioCompras.h). A purchase without a
// stored supplier is listed by none of them (inner join) but counted in the
// sums, which never join the suppliers; the freight total counts the listed
// rows only.
#pragma once

#include <QDate>
#include <QPointer>
#include <memory>

#include "forms/ListReport.h"
#include "platform/data/Query.h"

// What one filter asks of the purchases list. The dates are bound as dates,
// the chosen party's code as `parametro`.
struct CriterioCompras {
    enum class Parte { Nenhuma, Fornecedor, Produto, Empresa, Transportadora };
    QDate inicial;
    QDate final;
    Parte parte = Parte::Nenhuma;
    qint64 codigo = 0;  // the chosen party's CODIGO
};

class TFRelatorioCompras : public ListReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioCompras(QObject* owner);
    ~TFRelatorioCompras() override;

    std::unique_ptr<Query> QCompras;
    std::unique_ptr<Query> QSomas;
    ReportLabel* txtTotal;
    ReportLabel* txtEntradas;
    ReportDataText* DESCONTOS;
    ReportLabel* txtFretes;

    // Rebuilds and opens both queries for the criterion and writes the totals.
    void abrir(const CriterioCompras& criterio);
    // The freight of the rows printed so far in this preparation.
    double totalFretes() const { return totalFretes_; }

  protected:
    void zerarTotais() override;
    void imprimirLinha() override;
    void imprimirResumo() override;

  private:
    void montarCompras(const CriterioCompras& criterio);
    void montarSomas(const CriterioCompras& criterio);
    void escreverTotais();

    double totalFretes_ = 0;
};

inline QPointer<TFRelatorioCompras> FRelatorioCompras;
