// The sale window "Nerabel - Nova Venda": one sale completed on the header
// row its opener stored (the main window's "Venda Produtos", a budget's
// "Vender"), on the document entry window of the sale kind. Besides the
// entry window's own checks it asks before approving a sale that takes the
// client to its credit limit ("Venda não aprovada!" when refused), and offers
// to print the voucher or the coupon once the sale is stored. The client and
// seller pickers (on showing) and the product picker (at item entry) are
// disabled for a user whose ACESSO_CADASTROS is "NAO", or who is not found.
#pragma once

#include <QPointer>

#include "forms/DocumentEntryWindow.h"

class DBEdit;
class DBLookupComboBox;
class QPushButton;

// The sale's texts.
inline const QString kVendaNaoAprovada = QStringLiteral("Venda não aprovada!");
inline const QString kLimiteUltrapassado = QStringLiteral(
    "O cliente já ultrapassou o limite de crédito permitido, deseja aprovar a venda mesmo "
    "assim?");
inline const QString kImprimirComprovante =
    QStringLiteral("Você deseja imprimir o comprovante da venda?");

// The credit question is asked: the client has a limit, and its open titles
// reach it.
bool limiteAlcancado(double limiteCredito, double emAberto);

class TFNovaVenda : public DocumentEntryWindow {
    Q_OBJECT
  public:
    explicit TFNovaVenda(QWidget* owner);

    DBEdit* DBEdit1;                      // CODIGO
    DBEdit* DBEdit2;                      // NR_NOTA
    DBEdit* DBEdit3;                      // DATA
    DBEdit* DBEdit4;                      // CLIENTE (code)
    DBLookupComboBox* DBLookupComboBox1;  // CLIENTE by NOME
    QPushButton* btnCliente;
    DBEdit* DBEdit9;                      // VENDEDOR (code)
    DBLookupComboBox* DBLookupComboBox2;  // VENDEDOR by NOME
    QPushButton* btnVendedor;

    void btnClienteClick();
    void btnVendedorClick();
    // Approved unless the client's limit is reached and the person refuses.
    bool checa_credito_cliente();

  protected:
    Form* formVariable() const override;
    void prepareHeader() override;
    bool mayPick() const override;
    QWidget* partyBox() const override;
    QWidget* firstBox() const override;
    bool approve() override;
    void afterConclusion(qint64 venda) override;

  private:
    QWidget* buildHeader();
};

inline QPointer<TFNovaVenda> FNovaVenda;
