// The eight filters of the sales list: by day, month, year, period, client,
// seller, state and supplier. Each click of "Visualizar" or "Imprimir" makes a
// new TFRelatorioVendas (stored in FRelatorioVendas) with the filter's
// criterion and description line.
#pragma once

#include <QPointer>

#include "forms/ListReport.h"
#include "sales/URelatorioVendas.h"

class TFFiltroRelatorioVendas : public ListReportFilter {
    Q_OBJECT
  public:
    void gerar_relatorio() override;

  protected:
    TFFiltroRelatorioVendas(QWidget* owner, const char* name, const QString& caption);
    // The member's criterion read from its boxes (raises ConversionError).
    virtual CriterioVendas criterio() const = 0;
    virtual QString descricao() const = 0;
    Report& builtReport() override;
    // The period boxes as a criterion with this join.
    CriterioVendas periodo(ClientJoin join) const;
    QString textoPeriodo(const char* between) const;
};

class TFFiltroRelatorioVendasDia : public TFFiltroRelatorioVendas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioVendasDia(QWidget* owner);

  protected:
    CriterioVendas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioVendasMes : public TFFiltroRelatorioVendas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioVendasMes(QWidget* owner);

  protected:
    CriterioVendas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioVendasAno : public TFFiltroRelatorioVendas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioVendasAno(QWidget* owner);

  protected:
    CriterioVendas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioVendasPeriodo : public TFFiltroRelatorioVendas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioVendasPeriodo(QWidget* owner);

  protected:
    CriterioVendas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioVendasPorCliente : public TFFiltroRelatorioVendas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioVendasPorCliente(QWidget* owner);

  protected:
    CriterioVendas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioVendasPorVendedor : public TFFiltroRelatorioVendas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioVendasPorVendedor(QWidget* owner);

  protected:
    CriterioVendas criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioVendasPorEstado : public TFFiltroRelatorioVendas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioVendasPorEstado(QWidget* owner);

    ComboBox* cbEstado;

  protected:
    CriterioVendas criterio() const override;
    QString descricao() const override;
};

// Opened by no menu item: the sales holding a product of the chosen supplier.
class TFFiltroRelatorioVendasPorFornecedor : public TFFiltroRelatorioVendas {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioVendasPorFornecedor(QWidget* owner);

  protected:
    CriterioVendas criterio() const override;
    QString descricao() const override;
};

inline QPointer<TFFiltroRelatorioVendasDia> FFiltroRelatorioVendasDia;
inline QPointer<TFFiltroRelatorioVendasMes> FFiltroRelatorioVendasMes;
inline QPointer<TFFiltroRelatorioVendasAno> FFiltroRelatorioVendasAno;
inline QPointer<TFFiltroRelatorioVendasPeriodo> FFiltroRelatorioVendasPeriodo;
inline QPointer<TFFiltroRelatorioVendasPorCliente> FFiltroRelatorioVendasPorCliente;
inline QPointer<TFFiltroRelatorioVendasPorVendedor> FFiltroRelatorioVendasPorVendedor;
inline QPointer<TFFiltroRelatorioVendasPorEstado> FFiltroRelatorioVendasPorEstado;
inline QPointer<TFFiltroRelatorioVendasPorFornecedor> FFiltroRelatorioVendasPorFornecedor;
