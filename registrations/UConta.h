// Types of revenue and expense: the accounts of the cash book (TCONTAS), each
// with its nature "RECEITA" or "DESPESA", which decides whether a posting on
// it is an entry or an exit of the day. The accounts the system posts on by
// name can be neither changed nor deleted here.
#pragma once

#include <QPointer>
#include <QStringList>

#include "forms/RegistrationWindow.h"

class DBEdit;
class DBRadioGroup;

// Account names the window refuses to change, and to delete.
inline const QStringList kContasSemAlteracao = {
    QStringLiteral("VENDA"),
    QStringLiteral("COMPRA"),
    QStringLiteral("CONTA A RECEBER"),
    QStringLiteral("CONTA A PAGAR"),
    QStringLiteral("ENTRADA NO CAIXA"),
    QStringLiteral("SAIDA DO CAIXA"),
};
inline const QStringList kContasSemExclusao = {
    QStringLiteral("VENDA"),
    QStringLiteral("COMPRA"),
    QStringLiteral("CONTA A RECEBER"),
    QStringLiteral("CONTA A PAGAR"),
    QStringLiteral("ENTRADA NO CAIXA"),
    QStringLiteral("SAIDA NO CAIXA"),
};

inline const QString kInformeNatureza =
    QStringLiteral("Informe se o tipo de conta é RECEITA ou DESPESA!");

class TFConta : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFConta(QWidget* owner = nullptr);

    DBEdit* DBEdit1;              // CODIGO
    DBEdit* DBEdit2;              // NOME
    DBRadioGroup* DBRadioGroup1;  // NATUREZA

    // A protected account stays as it is: no edit, no question, no message.
    void btnAlterarClick() override;
    // Refused without a nature of the two.
    void btnSalvarClick() override;
    // The delete right first, then the protected names, then the question.
    void btnExcluirClick() override;

  protected:
    Form* formVariable() const override;

  private:
    // The current row's NOME is one of `names` (exact comparison).
    bool currentNameIn(const QStringList& names) const;
};

inline QPointer<TFConta> FConta;
