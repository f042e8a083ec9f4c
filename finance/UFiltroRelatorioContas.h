// The six filters of the title lists. The period, day, month and all-titles
// filters serve both kinds, chosen by ModoContas ("receber" or "pagar") as it
// stands when the window is made; the client filter serves receivables, the
// supplier filter payables. Each click of "Visualizar" or "Imprimir" makes a
// new TFRelatorioContRec or TFRelatorioContPag with the filter's criterion
// and describing sentence.
#pragma once

#include <QPointer>

#include "finance/URelatorioContas.h"
#include "forms/ListReport.h"

class QCheckBox;

// The words the describing sentence gives each state choice ("Pagas" ... ""),
// in the order of the choice's items.
const QStringList& itensFiltrarPor();
QString palavraDoEstado(EscolhaEstado escolha);

class TFFiltroRelatorioContas : public ListReportFilter {
    Q_OBJECT
  public:
    void gerar_relatorio() override;

    // Payables when true (the kind the window was made for).
    bool pagar() const { return pagar_; }

    QButtonGroup* FGFiltrarPor = nullptr;
    QCheckBox* chkPendentes = nullptr;

  protected:
    TFFiltroRelatorioContas(QWidget* owner, const char* name, bool pagar);
    virtual CriterioContas criterio() const = 0;
    virtual QString descricao() const = 0;
    Report& builtReport() override;

    // "contas à receber" / "contas à pagar".
    QString contas() const;
    // The state choice, "MOSTRAR TODAS" chosen.
    void addStateChoice();
    EscolhaEstado escolha() const;
    // "Mostrar Apenas as Pendentes", checked.
    void addPendingBox();
    EscolhaEstado pendentes() const;
    // The period boxes as a due-date range.
    CriterioContas periodo() const;

  private:
    bool pagar_;
    QPointer<TFRelatorioContas> relatorio_;
};

class TFFiltroRelatorioContRecPeriodo : public TFFiltroRelatorioContas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioContRecPeriodo(QWidget* owner);

  protected:
    CriterioContas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioContRecDia : public TFFiltroRelatorioContas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioContRecDia(QWidget* owner);

  protected:
    CriterioContas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioContRecMes : public TFFiltroRelatorioContas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioContRecMes(QWidget* owner);

  protected:
    CriterioContas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioContRecTodas : public TFFiltroRelatorioContas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioContRecTodas(QWidget* owner);

  protected:
    CriterioContas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioContRecCliente : public TFFiltroRelatorioContas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioContRecCliente(QWidget* owner);

  protected:
    CriterioContas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioContPagFornecedor : public TFFiltroRelatorioContas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioContPagFornecedor(QWidget* owner);

  protected:
    CriterioContas criterio() const override;
    QString descricao() const override;
};

inline QPointer<TFFiltroRelatorioContRecPeriodo> FFiltroRelatorioContRecPeriodo;
inline QPointer<TFFiltroRelatorioContRecDia> FFiltroRelatorioContRecDia;
inline QPointer<TFFiltroRelatorioContRecMes> FFiltroRelatorioContRecMes;
inline QPointer<TFFiltroRelatorioContRecTodas> FFiltroRelatorioContRecTodas;
inline QPointer<TFFiltroRelatorioContRecCliente> FFiltroRelatorioContRecCliente;
inline QPointer<TFFiltroRelatorioContPagFornecedor> FFiltroRelatorioContPagFornecedor;
