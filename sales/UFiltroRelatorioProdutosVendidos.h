// The filters of the sales of one product and of the items of one product
// group: a period and the product or group, chosen as the current row of the
// data module's products or groups.
#pragma once

#include <QPointer>

#include "forms/ListReport.h"

class QLabel;

class TFFiltroRelatorioVendasProduto : public ListReportFilter {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioVendasProduto(QWidget* owner);

    // The chosen product's photo.
    QLabel* DBImage1;

    void gerar_relatorio() override;

  protected:
    void FormShow() override;
    Report& builtReport() override;

  private:
    void mostrarFoto();
};

class TFFiltroRelatorioItensVendidosPorGrupo : public ListReportFilter {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioItensVendidosPorGrupo(QWidget* owner);

    void gerar_relatorio() override;

  protected:
    Report& builtReport() override;
};

inline QPointer<TFFiltroRelatorioVendasProduto> FFiltroRelatorioVendasProduto;
inline QPointer<TFFiltroRelatorioItensVendidosPorGrupo> FFiltroRelatorioItensVendidosPorGrupo;
