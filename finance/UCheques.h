// The register of cheques the company issues or receives (TCHEQUE), one
// window for both natures: the opener sets NaturezaCheque, filters the data
// module's cheques on it and names the window. On the registration pattern
// without a search page: Consultar opens the cheque consult. Registering a
// cheque moves no balance. Salvar checks the bank, the value, the number and
// the client or supplier, in that order, telling each one that fails.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;
class DBLookupComboBox;
class DBMemo;

inline const QString kInformeBanco =
    QStringLiteral("Por favor informe o banco a que pertence o cheque!");
inline const QString kInformeValor = QStringLiteral("Por favor informe o valor do cheque!");
inline const QString kInformeNumero = QStringLiteral("Por favor informe o número do cheque!");
inline const QString kInformeClienteFornecedor = QStringLiteral(
    "Por favor informe o cliente/fornecedor de quem recebeu ou a quem se destina o cheque!");
inline const QString kErroFatal = QStringLiteral("Erro Fatal!");

class TFCheques : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFCheques(QWidget* owner = nullptr);

    DBEdit* DBEdit1;                      // CODIGO (always disabled)
    DBEdit* DBEdit7;                      // NUMERO_CHEQUE
    DBLookupComboBox* DBLookupComboBox1;  // BANCO by name
    QPushButton* btnBanco;                // "(F6)"
    DBEdit* DBEdit2;                      // AGENCIA
    QPushButton* btnConta;                // "(F3)"
    DBEdit* DBEdit11;                     // CONTA
    DBEdit* DBEdit5;                      // VALOR
    DBEdit* DBEdit4;                      // DATA
    DBEdit* DBEdit3;                      // BOM_PARA
    DBEdit* DBEdit6;                      // DATA_DEPOSITO
    DBEdit* DBEdit9;                      // DIAS_PRA_COMPENSAR
    DBEdit* DBEdit8;                      // CLIENTE (code)
    DBLookupComboBox* DBLookupComboBox2;  // CLIENTE by name
    QPushButton* btnCliente;              // "(F9)"
    DBEdit* DBEdit12;                     // FORNECEDOR (code)
    DBLookupComboBox* DBLookupComboBox3;  // FORNECEDOR by name
    QPushButton* btnFornecedor;           // "(F11)", which has no key
    DBEdit* DBEdit10;                     // EMITENTE
    DBMemo* DBMemo1;                      // OBSERVACAO

    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnBancoClick();
    void btnContaClick();
    void btnClienteClick();
    void btnFornecedorClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void layOutFields();
    void layOutParties();
    void connectChequeHandlers();
    QPushButton* picker(const char* name, const QString& caption, const QString& hint);
    // The checks in order; each failing one is told and takes the focus.
    bool checksPass();
    void setFromPicked(const QString& column, const QVariant& value);
};

inline QPointer<TFCheques> FCheques;
