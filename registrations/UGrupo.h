// Product groups: the registration window of TGRUPO. A group cannot be
// deleted while a subgroup or a product names it.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;

class TFGrupo : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFGrupo(QWidget* owner = nullptr);

    DBEdit* DBEdit1;  // CODIGO
    DBEdit* DBEdit2;  // DESCRICAO

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFGrupo> FGrupo;
