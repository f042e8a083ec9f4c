// The production orders created within a period, newest date first, on the
// period consult; the current calendar month to begin with. Closing leaves
// the code of the list's current row in CodigoOrdemProducaoSelecionada (0
// for an empty list): the order window then shows that order, the main
// window reads nothing.
#pragma once

#include <QPointer>

#include "forms/PeriodConsult.h"

class TFConsultaOrdemProducacao : public PeriodConsult {
    Q_OBJECT
  public:
    explicit TFConsultaOrdemProducacao(QWidget* owner = nullptr);

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFConsultaOrdemProducacao> FConsultaOrdemProducacao;
