// The cash-flow report's filter: a typed period (blank boxes: every day),
// "Visualizar", "Imprimir", "Sair". The opener writes txtDataInicial and
// txtDataFinal after creating the window and before showing it.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class Edit;

class TFFiltroFluxoDeCaixa : public ReportFilterWindow {
    Q_OBJECT
  public:
    explicit TFFiltroFluxoDeCaixa(QWidget* owner = nullptr);

    Edit* txtDataInicial;
    Edit* txtDataFinal;

    // A new report of the boxes' period (ConversionError: none is built).
    void montar_relatorio() override;

  protected:
    Form* formVariable() const override;
    Report& builtReport() override;
    void FormShow() override;
};

inline QPointer<TFFiltroFluxoDeCaixa> FFiltroFluxoDeCaixa;
