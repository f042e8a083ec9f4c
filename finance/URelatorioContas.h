// The title lists: receivables (TFRelatorioContRec, query QContRec) and
// payables (TFRelatorioContPag, QContPag), members of the list-report family.
// Every title of the criterion is listed, with or without party; the total
// sums only the titles still to be received (paid): paid and cancelled ones
// are listed but not summed.
#pragma once

#include <QDate>
#include <QPointer>
#include <memory>
#include <optional>

#include "core/DocumentKind.h"
#include "forms/ListReport.h"
#include "platform/data/Query.h"

// The state choice of the title reports.
enum class EscolhaEstado { Pagas, Abertas, Atrasadas, Canceladas, Pendentes, Todas };

// What a filter asks of a title list. Dates are bound as dates.
struct CriterioContas {
    std::optional<QDate> inicial;  // with `final`: a range, both ends included
    std::optional<QDate> final;
    // The range applies to the payment date instead of the due date.
    bool porPagamento = false;
    EscolhaEstado estado = EscolhaEstado::Todas;
    std::optional<qint64> parte;  // the client (supplier) code
    bool ordenarPorVencimento = false;
};

// Whether a title of this state counts in the report's total.
bool somaNoTotal(const QString& estado);

class TFRelatorioContas : public ListReportWindow {
    Q_OBJECT
  public:
    ~TFRelatorioContas() override;

    // The report's rows (QContRec / QContPag).
    std::unique_ptr<Query> QContas;
    ReportLabel* txtTotal;

    // Rebuilds and opens the query for the criterion.
    void abrir(const CriterioContas& criterio);

  protected:
    TFRelatorioContas(QObject* owner, const DocumentKind& kind);

    void zerarTotais() override;
    void imprimirLinha() override;
    void imprimirResumo() override;

  private:
    const DocumentKind& kind_;
    double total_ = 0.0;
};

class TFRelatorioContRec : public TFRelatorioContas {
    Q_OBJECT
  public:
    explicit TFRelatorioContRec(QObject* owner);
};

class TFRelatorioContPag : public TFRelatorioContas {
    Q_OBJECT
  public:
    explicit TFRelatorioContPag(QObject* owner);
};

inline QPointer<TFRelatorioContRec> FRelatorioContRec;
inline QPointer<TFRelatorioContPag> FRelatorioContPag;
