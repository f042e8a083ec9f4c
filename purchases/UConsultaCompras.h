// The purchases consult "Sorvani - Consulta de Compras": the purchases of a
// period (every purchase to begin with) by date, their items and payables;
// settles a payable with the typed value (no row for a rest), deletes a
// purchase taking its stock entries back, and opens the purchase report
// filter by period.
#pragma once

#include <QPointer>

#include "forms/DocumentConsult.h"

class TFConsultaCompras : public DocumentConsult {
    Q_OBJECT
  public:
    explicit TFConsultaCompras(QWidget* owner);

    // "Imprimir": the purchase report filter by period, modal.
    void SpeedButton1Click() override;

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFConsultaCompras> FConsultaCompras;

const DocumentConsultKind& consultaCompras();
