// The filter of the price lists: the order of the products. The main window
// chooses the list (TipoListaPrecos "COMPRA" or "VENDA") and the caption.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class DBRadioGroup;

class TFFiltroRelatorioListaPrecos : public ReportFilterWindow {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioListaPrecos(QWidget* owner);

    DBRadioGroup* RGOrdenar;

    // Orders the data module's product rows as chosen (the order stays on
    // them afterwards) and builds the list with its price column.
    void montar_relatorio() override;

  protected:
    void FormShow() override;
    Form* formVariable() const override;
    Report& builtReport() override;
};

inline QPointer<TFFiltroRelatorioListaPrecos> FFiltroRelatorioListaPrecos;
