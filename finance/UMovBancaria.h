// Withdrawals and deposits on the company's bank accounts
// (TMOVIMENTACAO_BANCARIA), one window for both natures: the opener sets
// NaturezaMovBancaria, filters the data module's movements on it and names
// the window and its first tab. On the registration pattern without a search
// page: Consultar opens the movement consult (administrators only). Saving,
// altering and deleting a movement moves its account's balance in the same
// operation (finance/BankMovements.h).
#pragma once

#include <QPointer>

#include "core/Rights.h"
#include "forms/RegistrationWindow.h"

class DBEdit;
class DBLookupComboBox;

class TFMovBancaria : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFMovBancaria(QWidget* owner = nullptr);

    DBEdit* DBEdit1;                      // CODIGO (always disabled)
    DBEdit* DBEdit2;                      // CONTA_BANCARIA (code)
    DBLookupComboBox* DBLookupComboBox1;  // CONTA_BANCARIA by NUMERO_CONTA
    QPushButton* btnContas;               // the bank accounts, to look them up
    DBEdit* DBEdit8;                      // CHEQUE (code)
    DBLookupComboBox* DBLookupComboBox2;  // CHEQUE by NUMERO_CHEQUE
    DBEdit* DBEdit3;                      // VALOR
    DBEdit* DBEdit4;                      // DATA
    DBEdit* DBEdit9;                      // HORARIO

    void btnExcluirClick() override;
    void btnConsultarClick() override;
    void btnContasClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    // The movement and its balance change in one operation.
    void saveRow() override;

  private:
    void layOutFields();
};

inline QPointer<TFMovBancaria> FMovBancaria;
