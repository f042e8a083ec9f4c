// The charges search ("Consulta de Encargos"), opened by the charges window's
// Consultar; closing leaves the code of the current row in CodigoEncargoSelecionado.
#pragma once

#include <QPointer>

#include "finance/ConsultaPorDescricao.h"

inline qint64 CodigoEncargoSelecionado = 0;

class TFConsultaEncargos : public ConsultaPorDescricao {
    Q_OBJECT
  public:
    explicit TFConsultaEncargos(QWidget* owner = nullptr);

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFConsultaEncargos> FConsultaEncargos;
