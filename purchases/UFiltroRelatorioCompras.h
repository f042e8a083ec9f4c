// The five filters of the purchases list: by period (also opened by the
// purchases consult's "Imprimir"), supplier, product, company and carrier.
// Each click of "Visualizar" or "Imprimir" makes a new TFRelatorioCompras
// (stored in FRelatorioCompras) with the filter's criterion and description
// line. The chosen party is the current row of the data module's dataset,
// moved by the filter's grid or list.
#pragma once

#include <QPointer>

#include "forms/ListReport.h"
#include "purchases/URelatorioCompras.h"

class QLabel;

class TFFiltroRelatorioCompras : public ListReportFilter {
    Q_OBJECT
  public:
    void gerar_relatorio() override;

  protected:
    TFFiltroRelatorioCompras(QWidget* owner, const char* name, const QString& caption);
    // The member's criterion read from its boxes (raises ConversionError).
    virtual CriterioCompras criterio() const = 0;
    virtual QString descricao() const = 0;
    Report& builtReport() override;
    // The period boxes with the chosen party's code.
    CriterioCompras periodo(CriterioCompras::Parte parte = CriterioCompras::Parte::Nenhuma) const;
    // "<opening><the party's field>, no período de <first> até <last>."
    QString descricaoDaParte(const QString& abertura, const char* campo) const;
};

class TFFiltroRelatorioCompraPeriodo : public TFFiltroRelatorioCompras {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioCompraPeriodo(QWidget* owner);

  protected:
    CriterioCompras criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioComprasFornecedor : public TFFiltroRelatorioCompras {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioComprasFornecedor(QWidget* owner);

  protected:
    CriterioCompras criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatoriosComprasProduto : public TFFiltroRelatorioCompras {
    Q_OBJECT
  public:
    explicit TFFiltroRelatoriosComprasProduto(QWidget* owner);

    // The chosen product's photo.
    QLabel* DBImage1;

  protected:
    void FormShow() override;
    CriterioCompras criterio() const override;
    QString descricao() const override;

  private:
    void mostrarFoto();
};

class TFFiltroRelatorioCompraEmpresa : public TFFiltroRelatorioCompras {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioCompraEmpresa(QWidget* owner);

  protected:
    CriterioCompras criterio() const override;
    QString descricao() const override;
};

class TFFiltroRelatorioCompraTransportadora : public TFFiltroRelatorioCompras {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioCompraTransportadora(QWidget* owner);

  protected:
    CriterioCompras criterio() const override;
    QString descricao() const override;
};

inline QPointer<TFFiltroRelatorioCompraPeriodo> FFiltroRelatorioCompraPeriodo;
inline QPointer<TFFiltroRelatorioComprasFornecedor> FFiltroRelatorioComprasFornecedor;
inline QPointer<TFFiltroRelatoriosComprasProduto> FFiltroRelatoriosComprasProduto;
inline QPointer<TFFiltroRelatorioCompraEmpresa> FFiltroRelatorioCompraEmpresa;
inline QPointer<TFFiltroRelatorioCompraTransportadora> FFiltroRelatorioCompraTransportadora;
