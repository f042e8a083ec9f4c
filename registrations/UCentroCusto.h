// Cost centres: the registration window of CENTRO_CUSTO. Stock movements name
// a cost centre; a centre that a movement names cannot be deleted.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;

class TFCentroCusto : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFCentroCusto(QWidget* owner = nullptr);

    DBEdit* DBEdit1;  // CODIGO
    DBEdit* DBEdit2;  // DESCRICAO

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFCentroCusto> FCentroCusto;
