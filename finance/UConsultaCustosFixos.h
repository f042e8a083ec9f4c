// The fixed-cost search ("Consulta de Custos Fixos"), opened by the fixed-cost
// window's Consultar; closing leaves the code of the current row in
// CodigoCustoFixoSelecionado.
#pragma once

#include <QPointer>

#include "finance/ConsultaPorDescricao.h"

inline qint64 CodigoCustoFixoSelecionado = 0;

class TFConsultaCustosFixos : public ConsultaPorDescricao {
    Q_OBJECT
  public:
    explicit TFConsultaCustosFixos(QWidget* owner = nullptr);

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFConsultaCustosFixos> FConsultaCustosFixos;
