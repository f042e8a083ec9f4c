// The promissory notes (TNOTA_PROMISSORIA) the company issues or receives,
// typed in full, written-out amounts and dates included: nothing is computed
// from other tables. The registration pattern without a search page:
// Consultar opens the consult of notes by issue date and stands on the note
// chosen there; Imprimir previews the current note laid out on an A4 page.
// Novo stores the new note at once (today as its issue date once editing
// begins); only Cancelar removes it again.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;
class DBLookupComboBox;

inline const QString kSemDireitoExcluirPromissorias =
    QStringLiteral("É necessário estar logado como administrador para excluir promissórias!");

class TFPromissoria : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFPromissoria(QWidget* owner = nullptr);

    DBEdit* DBEdit1;                      // CODIGO (always disabled)
    DBEdit* DBEdit2;                      // NUMERO
    DBEdit* DBEdit3;                      // VENCIMENTO
    DBEdit* DBEdit4;                      // DATA_EMISSAO
    DBEdit* DBEdit5;                      // VALOR
    DBEdit* DBEdit6;                      // PAGAREI
    DBEdit* DBEdit7;                      // VENCIMENTO_EXTENSO_LINHA_1
    DBEdit* DBEdit8;                      // VENCIMENTO_EXTENSO_LINHA_2
    DBEdit* DBEdit9;                      // CPF_CNPJ_CREDOR
    DBEdit* DBEdit10;                     // CPF_CNPJ_AVALISTA_1
    DBEdit* DBEdit11;                     // CPF_CNPJ_AVALISTA_2
    DBEdit* DBEdit12;                     // CPF_CNPJ (the issuer's)
    DBEdit* DBEdit13;                     // NOME_DO_CREDOR
    DBEdit* DBEdit14;                     // AVALISTA_NOME_1
    DBEdit* DBEdit15;                     // AVALISTA_NOME_2
    DBEdit* DBEdit16;                     // VALOR_POR_EXTENSO_1
    DBEdit* DBEdit17;                     // VALOR_POR_EXTENSO_2
    DBEdit* DBEdit18;                     // PAGAVEL_EM
    DBEdit* DBEdit19;                     // CLIENTE (code)
    DBLookupComboBox* DBLookupComboBox1;  // CLIENTE by NOME
    QPushButton* btnCliente;
    DBEdit* DBEdit20;  // NOME_EMITENTE
    DBEdit* DBEdit21;  // ENDERECO
    DBEdit* DBEdit22;  // DATA_EMISSAO_EXTENSO

    void btnNovoClick() override;
    void btnClienteClick();
    void btnImprimirClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void createFields();
    void layOutFields();
    void connectNoteHandlers();
};

inline QPointer<TFPromissoria> FPromissoria;
