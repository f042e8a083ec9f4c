// The filter of the raw-material stock report: the order of the lines, then
// "Visualizar", "Imprimir", "Planilha" (the report's rows in a new
// spreadsheet: the 17 fields in their order, typed) and "PDF" (the prepared
// pages written to a file named in the save dialog; a cancelled dialog
// writes nothing).
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class DBRadioGroup;
class TExportQR;

class TFFiltroRelatorioMateriaPrima : public ReportFilterWindow {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioMateriaPrima(QWidget* owner);

    DBRadioGroup* RGOrdenar;  // " ORDENAR POR "
    QPushButton* btnPDF;
    TExportQR* ExportQR1;

    // Makes a new report window owned by this window, in the chosen order,
    // and opens its rows.
    void gerar_relatorio();
    void montar_relatorio() override { gerar_relatorio(); }
    void btnPDFClick();

  protected:
    Form* formVariable() const override;
    Report& builtReport() override;
    ClientDataset& exportDataset() override;
    QString exportTitle() const override;
};

inline QPointer<TFFiltroRelatorioMateriaPrima> FFiltroRelatorioMateriaPrima;
