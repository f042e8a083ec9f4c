// Banks (TBANCO). A bank cannot be deleted while a bank account names it; the
// cheque window opens this one and takes the bank of its current row.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;

class TFBanco : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFBanco(QWidget* owner = nullptr);

    DBEdit* DBEdit1;  // CODIGO
    DBEdit* DBEdit2;  // NOME

    // Enter in the list does nothing.
    void DBGrid1Enter() override;

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFBanco> FBanco;
