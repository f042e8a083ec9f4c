// The payroll charges (TENCARGO) on the registration pattern without a search
// page: Consultar opens the charges search. The sum of the charges' rates is
// the rate the personnel sheet applies to each forecast salary.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;

class TFEncargos : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFEncargos(QWidget* owner = nullptr);

    DBEdit* DBEdit1;  // CODIGO (always disabled)
    DBEdit* DBEdit2;  // DESCRICAO
    DBEdit* DBEdit3;  // EFETIVO: Enter or Down saves

    // Without the delete right nothing happens and nothing is said.
    void btnExcluirClick() override;

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFEncargos> FEncargos;
