// The personnel sheet (TPLANILHA_PESSOAL): each employee's forecast salary,
// payroll charges worked out from the charges register, transport voucher,
// food basket and their total, on the registration pattern without a search
// page, with the sheet's list below. Saving or deleting a row works out
// every row again, writes the sheet's sum into the fixed cost "SALÁRIO" and
// the shares of the fixed costs, all in one operation; showing the window
// works out every row again.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;
class DBGrid;
class DBLookupComboBox;

inline const QString kLanceEncargos = QStringLiteral(
    "Para o Cálculo Automático de Encargos por favor lance todos os encargos na tela de "
    "CADASTRO DE ENCARGOS.");

class TFPlanilhaPessoal : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFPlanilhaPessoal(QWidget* owner = nullptr);

    DBEdit* DBEdit1;                      // DESCRICAO
    DBEdit* DBEdit2;                      // VENDEDOR (code)
    DBLookupComboBox* DBLookupComboBox1;  // VENDEDOR by the employee's NOME
    QPushButton* btnFuncionario;
    DBEdit* DBEdit3;  // PREVISAO
    DBEdit* DBEdit4;  // ENCARGOS
    DBEdit* DBEdit5;  // VALE_TRANSPORTE
    DBEdit* DBEdit6;  // CESTA_BASICA
    DBEdit* DBEdit7;  // TOTAL
    DBEdit* DBEdit8;  // DATA_PREVISTA
    DBEdit* DBEdit9;  // DATA_PAGAMENTO: Enter or Down saves
    DBGrid* DBGrid2;  // the sheet, read-only

    // The edited row's charges at the charges rate and its total; false when
    // the rate gives no charges above zero (the typed charges stay).
    bool atualizar_total();
    // Every stored row's charges and total, in one operation.
    static void atualizar_todos();

    void btnExcluirClick() override;
    void btnFuncionarioClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    // The employee's name, the total, then in one operation the row, every
    // row worked out again, "SALÁRIO" and the shares of the fixed costs.
    void saveRow() override;

  private:
    void layOutFields();
    void layOutSheet();
    void connectSheetHandlers();
    void totalizar();
    bool editando() const;
};

inline QPointer<TFPlanilhaPessoal> FPlanilhaPessoal;
