// Manual entries of the cash book: a revenue or an expense typed by hand
// (description, revenue/expense type, date, document, value) on the
// registration pattern without a search page. While an entry is open it is a
// placeholder row of TMOV_CAIXA filed under no day; Salvar posts it through
// the cash-book posting (TDM::atualizar_caixa, which files a new movement
// under the day's row) and deletes the placeholder, all in one operation.
// Entries are neither changed nor deleted here: Consultar opens the cash-flow
// consult, where a movement is taken back.
#pragma once

#include <QPointer>

#include "core/Rights.h"
#include "forms/RegistrationWindow.h"

class DBEdit;
class DBLookupComboBox;

inline const QString kSalvarMovimentacaoCaixa =
    QStringLiteral("Você realmente deseja salvar está movimentação no caixa?");
inline const QString kInformeTipoReceitaDespesa =
    QStringLiteral("Informe o tipo de receita/despesa!");
inline const QString kInformeDataMovimentacao = QStringLiteral("Informe a data da movimentação!");
inline const QString kFecharDuranteLancamento = QStringLiteral(
    "Para fechar esta janela, você deve salvar ou cancelar o lançamento da movimentação "
    "financeira!");

class TFMovCaixa : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFMovCaixa(QWidget* owner = nullptr);

    DBEdit* DBEdit1;                      // CODIGO (always disabled)
    DBEdit* DBEdit2;                      // DESCRICAO
    DBEdit* DBEdit3;                      // CONTA (code)
    DBLookupComboBox* DBLookupComboBox1;  // CONTA by the account's NOME
    QPushButton* btnConta;                // "(F3)": the revenue/expense types
    DBEdit* DBEdit4;                      // DATA
    DBEdit* DBEdit5;                      // DOCUMENTO
    DBEdit* DBEdit6;                      // VALOR

    // Asks first; a refused account or date keeps the entry open as typed.
    void btnSalvarClick() override;
    // Administrators only, the user's row read now.
    void btnConsultarClick() override;
    void btnContaClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    // An open entry must be saved or cancelled first.
    bool FormCloseQuery() override;
    // The typed values, their posting and the placeholder's deletion in one
    // operation: a failure leaves nothing posted and the entry as typed.
    void saveRow() override;

  private:
    void layOutFields();
    void installEntryShortcuts();
};

inline QPointer<TFMovCaixa> FMovCaixa;
