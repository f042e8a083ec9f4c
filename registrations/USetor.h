// Sectors of the company (TSETOR), each with a responsible employee whose name
// is kept beside the code. The raw-material entries and exits open the window
// to pick a sector: the one current when it closes is left in
// CodigoSetorSelecionado.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;
class DBLookupComboBox;

class TFSetor : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFSetor(QWidget* owner = nullptr);

    DBEdit* DBEdit1;                      // CODIGO
    DBEdit* DBEdit2;                      // DESCRICAO
    DBEdit* DBEdit3;                      // RESPONSAVEL (code)
    DBLookupComboBox* DBLookupComboBox1;  // RESPONSAVEL (the employee's name)

    // Copies the responsible employee's name, when the code names one, then saves.
    void btnSalvarClick() override;

  protected:
    Form* formVariable() const override;
    // The browsing state only: the window keeps its own colours and order.
    void FormShow() override;
};

inline QPointer<TFSetor> FSetor;
