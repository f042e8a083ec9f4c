// The company's bank accounts (TCONTA_BANCARIA), each with its bank and its
// balance. The balance typed here is the opening one: withdrawals and deposits
// change it afterwards, and an account with any of them cannot be deleted.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;
class DBLookupComboBox;

class TFContaBancaria : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFContaBancaria(QWidget* owner = nullptr);

    DBEdit* DBEdit1;                      // CODIGO
    DBEdit* DBEdit2;                      // AGENCIA
    DBEdit* DBEdit3;                      // NUMERO_CONTA
    DBLookupComboBox* DBLookupComboBox1;  // BANCO (the bank's name)
    DBEdit* DBEdit4;                      // SALDO

    // The list only shows the accounts: no double-click or Enter action.
    void DBGrid1DblClick() override;
    void DBGrid1Enter() override;

  protected:
    Form* formVariable() const override;
    void FormShow() override;
};

inline QPointer<TFContaBancaria> FContaBancaria;
