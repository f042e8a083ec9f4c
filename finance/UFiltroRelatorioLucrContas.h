// The profitability report's filter: a period that opens on the current month,
// "Visualizar" (the preview), "Imprimir", "Sair". Enter or Down in the last
// date previews.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class Edit;
class QLabel;

class TFFiltroRelatorioLucrContas : public ReportFilterWindow {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioLucrContas(QWidget* owner = nullptr);

    QLabel* lblTitulo;
    Edit* txtDataInicial;
    Edit* txtDataFinal;

    // A new report of the boxes' period (ConversionError: none is built).
    void montar_relatorio() override;

  protected:
    Form* formVariable() const override;
    Report& builtReport() override;
    void FormShow() override;
};

inline QPointer<TFFiltroRelatorioLucrContas> FFiltroRelatorioLucrContas;
