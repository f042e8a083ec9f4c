// Employees (TVENDEDOR), who are also the sellers of sales and budgets. The
// window serves the production orders as a picker of employees: with
// ModoPesquisaFuncionario set, a pick in the list closes it and leaves the
// code in CodigoFuncionarioSelecionado.
#pragma once

#include <QPointer>
#include <QStringList>

#include "forms/RegistrationWindow.h"

class DBComboBox;
class DBEdit;
class DBMemo;

class TFVendedor : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFVendedor(QWidget* owner = nullptr);

    DBEdit* DBEdit1;      // CODIGO
    DBEdit* DBEdit2;      // NOME
    DBEdit* DBEdit7;      // CPF
    DBEdit* DBEdit8;      // RG
    DBEdit* DBEdit3;      // ENDERECO
    DBEdit* DBEdit6;      // BAIRRO
    DBEdit* DBEdit4;      // CIDADE
    DBComboBox* DBEdit5;  // UF
    DBEdit* DBEdit14;     // CEP
    DBEdit* DBEdit13;     // DATANASC
    DBEdit* DBEdit9;      // EMAIL
    DBEdit* DBEdit10;     // TELEFONE
    DBEdit* DBEdit11;     // TELEFONE2
    DBEdit* DBEdit12;     // CELULAR
    DBMemo* DBMemo1;      // OBSERVACAO
    Edit* txtNome;        // the search box

    // Leaves picker mode before showing the list.
    void btnConsultarClick() override;
    // Enter in the list keeps the row's code in every mode, then picks or
    // shows the row as a double-click does.
    void DBGrid1Enter() override;

  protected:
    Form* formVariable() const override;
    // The screen colour and the browsing state; the list is ordered by name
    // only when it is shown.
    void FormShow() override;
};

inline QPointer<TFVendedor> FVendedor;
