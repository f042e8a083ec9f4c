// The clients (TCLIENTE): personal and company data, credit limit and photo,
// the credit in use by the client's unpaid receivables, a search by name that
// also finds a typed client code, and the client list print. Other windows
// open it as a picker: the code of the client current when it closes is left
// in CodigoClienteSelecionado.
#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "forms/RegistrationWindow.h"

class DBComboBox;
class DBEdit;
class DBImage;
class DBMemo;
class DBRadioGroup;
class QGridLayout;
class QLabel;
class Query;

class TFCliente : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFCliente(QWidget* owner = nullptr);
    ~TFCliente() override;

    DBEdit* DBEdit1;              // CODIGO
    DBEdit* DBEdit2;              // NOME
    DBEdit* DBEdit3;              // ENDERECO
    DBEdit* DBEdit4;              // CPF
    DBEdit* DBEdit5;              // RG
    DBEdit* DBEdit6;              // BAIRRO
    DBEdit* DBEdit7;              // CIDADE
    DBComboBox* DBComboBox1;      // UF
    DBEdit* DBEdit8;              // CEP
    DBEdit* DBEdit9;              // DATANASC
    DBEdit* DBEdit10;             // EMAIL
    DBEdit* DBEdit11;             // EMAILCOMUNICADOR
    DBEdit* DBEdit12;             // TELEFONE1
    DBEdit* DBEdit13;             // TELEFONE2
    DBEdit* DBEdit14;             // CELULAR
    DBEdit* DBEdit15;             // CNPJ
    DBEdit* DBEdit16;             // INSCESTADUAL
    DBEdit* DBEdit17;             // NOME_PAI
    DBEdit* DBEdit18;             // NOME_MAE
    DBEdit* DBEdit19;             // ENDERECO_PROFISSIONAL
    DBEdit* DBEdit20;             // RENDA
    DBEdit* DBEdit21;             // LIMITE_CREDITO
    DBMemo* DBMemo1;              // OBSERVACAO
    DBRadioGroup* DBRadioGroup1;  // TIPO_PESSOA
    DBImage* DBImage1;            // FOTO
    QLabel* lblCreditoUsado;      // the credit in use, "R$0,00" at first
    Edit* txtNome;                // the search box

    // What the client owes in receivables neither paid nor cancelled, shown
    // in lblCreditoUsado.
    void atualizar_credito();
    // True when every character is a digit (an empty text too).
    static bool IsNumeric(const QString& text);

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnSalvarClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    // A name part, or a client code when no name holds the digits typed.
    void searchTextChanged(const QString& text) override;
    // While editing: a bitmap file chosen by the person becomes the photo.
    void DBImage1Click();
    // Previews the list of every client in name order.
    void btnImprimirClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void recordPageShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layOutFields();

    std::unique_ptr<Query> QCreditoUsado;
};

inline QPointer<TFCliente> FCliente;
