// The raw-material purchases of a period, newest date first, on the period
// consult; the boxes open on 01/01/2000 to 31/12/2100 and showing reads the
// list at once. Closing leaves the code of the list's current row (0 for an
// empty list) in CodigoCompraMateriaSelecionada, which the purchase window
// then stands on.
#pragma once

#include <QPointer>

#include "forms/PeriodConsult.h"

class TFConsultaCompraMateria : public PeriodConsult {
    Q_OBJECT
  public:
    explicit TFConsultaCompraMateria(QWidget* owner = nullptr);

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFConsultaCompraMateria> FConsultaCompraMateria;
