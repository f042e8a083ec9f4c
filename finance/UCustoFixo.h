// The fixed costs of the business (TCUSTOFIXO) on the registration pattern
// without a search page: Consultar opens the fixed-cost search. Every save or
// deletion works out again the share of each fixed cost in the same
// operation. "SALÁRIO" and "DEPRECIAÇÃO" are kept by the personnel sheet and
// the fixed assets: their description is never edited here.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;

class TFCustoFixo : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFCustoFixo(QWidget* owner = nullptr);

    DBEdit* DBEdit1;  // CODIGO (always disabled)
    DBEdit* DBEdit2;  // DESCRICAO
    DBEdit* DBEdit3;  // VALOR
    DBEdit* DBEdit4;  // PORCENTAGEM

    // The share of every fixed cost in the sum of their values.
    static void atualizar_porcentagem();

    void btnAlterarClick() override;
    // Without the delete right nothing happens and nothing is said.
    void btnExcluirClick() override;

  protected:
    Form* formVariable() const override;
    void saveRow() override;
};

inline QPointer<TFCustoFixo> FCustoFixo;
