// The suppliers (TFORNECEDOR): name, company data, contacts and address, a
// search by name and the supplier list print. Other windows open it as a
// picker: the code of the supplier picked in the list, or current when the
// window closes, is left in CodigoFornecedorSelecionado.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBComboBox;
class DBEdit;
class DBMemo;

class TFFornecedor : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFFornecedor(QWidget* owner = nullptr);

    DBEdit* DBEdit1;          // CODIGO
    DBEdit* DBEdit2;          // CNPJ
    DBEdit* DBEdit3;          // INSCRICAO_ESTADUAL
    DBEdit* DBEdit4;          // DESCRICAO
    DBEdit* DBEdit5;          // RAZAO_SOCIAL
    DBEdit* DBEdit6;          // NOME_CONTATO
    DBEdit* DBEdit7;          // TELEFONE1
    DBEdit* DBEdit8;          // TELEFONE2
    DBEdit* DBEdit9;          // CELULAR
    DBEdit* DBEdit10;         // FAX
    DBEdit* DBEdit11;         // ENDERECO
    DBEdit* DBEdit12;         // EMAIL
    DBEdit* DBEdit13;         // BAIRRO
    DBEdit* DBEdit14;         // CIDADE
    DBComboBox* DBComboBox1;  // UF
    DBEdit* DBEdit15;         // PAIS_NACAO
    DBEdit* DBEdit16;         // CEP
    DBEdit* DBEdit17;         // SITE
    DBMemo* DBMemo1;          // OBSERVACAO
    Edit* txtDescricao;       // the search box

    // The search page, as a list to browse: a later pick only opens the record.
    void btnConsultarClick() override;
    // Previews the list of every supplier in name order.
    void btnImprimirClick();

  protected:
    Form* formVariable() const override;
    void recordPageShown() override;

  private:
    void layOutFields();
};

inline QPointer<TFFornecedor> FFornecedor;
