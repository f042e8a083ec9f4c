// The raw-material movements of one kind (TipoMovMateria: "ENTRADA" or
// "SAÍDA") within a period, newest date first, on the period consult; the
// last thirty days to begin with. Closing leaves the code of the list's
// current row in CodigoMovMateriaSelecionada. The opener sets the caption.
#pragma once

#include <QPointer>

#include "forms/PeriodConsult.h"

class TFConsultaMovMateriaPrima : public PeriodConsult {
    Q_OBJECT
  public:
    explicit TFConsultaMovMateriaPrima(QWidget* owner = nullptr);

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFConsultaMovMateriaPrima> FConsultaMovMateriaPrima;
