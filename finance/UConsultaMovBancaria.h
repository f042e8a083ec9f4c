// The withdrawals and deposits of a period ("Consulta de Saques e
// Depósitos"), on the period consult: the current month to begin with, the
// nature chosen in RGNatureza at each "Atualizar", only movements whose
// account exists, in date order. "Imprimir" has nothing to print and stays
// disabled. A double-click on the list closes the window.
#pragma once

#include <QPointer>

#include "forms/PeriodConsult.h"

class QGroupBox;

class TFConsultaMovBancaria : public PeriodConsult {
    Q_OBJECT
  public:
    explicit TFConsultaMovBancaria(QWidget* owner = nullptr);

    QGroupBox* RGNatureza;  // "Tipo ": "SAQUE", "DEPÓSITO", "TODOS"
    QPushButton* btnImprimir;

    // The cheque numbers are read again, then the list.
    void btnAtualizarClick() override;

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    QStringList movimentosDoPeriodo() const;
    void bindNatureza(ClientDataset& list) const;

    ClientDataset* cheques_;  // CODIGO and NUMERO_CHEQUE of every cheque, for the list's lookup
};

inline QPointer<TFConsultaMovBancaria> FConsultaMovBancaria;
