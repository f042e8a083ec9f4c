// The cheques of a period ("Consulta de Cheques"), on the period consult: the
// current month to begin with, the nature chosen in RGNatureza at each
// "Atualizar", only cheques whose bank exists, in date order. "Imprimir"
// previews them as the cheque list; "Gerar em Excel" writes them to a new
// spreadsheet, one field a column. A double-click on the list closes the window.
#pragma once

#include <QPointer>

#include "forms/PeriodConsult.h"

class QGroupBox;

class TFConsultaCheques : public PeriodConsult {
    Q_OBJECT
  public:
    explicit TFConsultaCheques(QWidget* owner = nullptr);

    QGroupBox* RGNatureza;  // "Operação": "EMITIDO", "RECEBIDO", "TODOS"
    QPushButton* btnImprimir;
    QPushButton* btnExcel;  // "Gerar em Excel"

    void btnImprimirClick();
    void btnExcelClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    // The cheque list over the period and nature the boxes hold now.
    void montarRelatorio();
};

inline QPointer<TFConsultaCheques> FConsultaCheques;
