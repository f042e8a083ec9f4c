// The purchase window "Nerabel - Nova Compra de Produtos": one purchase of
// finished products from a supplier, completed on the header row its opener
// stored (the main window's two purchase commands, the purchase-order
// conversion), on the document entry window of the purchase kind. Items take
// the product's purchase price; an item saved at another price asks whether
// the product's purchase price (and its sale price, by its margin) follows.
// No stock check: a purchase brings stock in. The conclusion always writes
// the payables again from the payment terms ("À VISTA" pays the whole total
// at once, whatever number of instalments was typed) and stops when they are
// refused. The supplier, company, carrier and product pickers are disabled
// for a user whose ACESSO_CADASTROS is exactly "NAO"; a user not found keeps
// them.
#pragma once

#include <QPointer>

#include "forms/DocumentEntryWindow.h"

class DBEdit;
class DBLookupComboBox;
class QPushButton;

// The purchase's texts.
inline const QString kAtualizarPrecoCompra =
    QStringLiteral("Você deseja atualizar o preço de compra do cadastro deste produto?");
inline const QString kCompraRealizada = QStringLiteral("Compra Realizada com Sucesso !");
inline const QString kItensNaoCadastrados =
    QStringLiteral("Alguns dos itens registrados na compra não estão cadastrados no sistema!");

// The product's sale price after its purchase price changes: the price plus
// the margin in percent, not rounded.
double precoVendaPorMargem(double precoCompra, double margemLucro);

class TFNovaCompra : public DocumentEntryWindow {
    Q_OBJECT
  public:
    explicit TFNovaCompra(QWidget* owner);

    DBEdit* DBEdit1;                      // CODIGO
    DBEdit* DBEdit3;                      // NR_NOTA
    DBEdit* DBEdit4;                      // DATA
    DBEdit* DBEdit2;                      // FORNECEDOR (code)
    DBLookupComboBox* DBLookupComboBox1;  // FORNECEDOR by DESCRICAO
    QPushButton* btnCliente;              // the supplier window
    DBEdit* DBEdit9;                      // EMPRESA (code)
    DBLookupComboBox* DBLookupComboBox2;  // EMPRESA by NOME_FANTASIA
    QPushButton* btnVendedor;             // the company window
    DBEdit* DBEdit17;                     // VALOR_FRETE
    DBEdit* DBEdit18;                     // TRANSPORTADORA (code)
    DBLookupComboBox* DBLookupComboBox4;  // TRANSPORTADORA by NOME
    QPushButton* btnTransportadora;

    void btnClienteClick();
    void btnVendedorClick();
    void btnTransportadoraClick();

  protected:
    Form* formVariable() const override;
    void prepareHeader() override;
    bool mayPick() const override;
    QWidget* partyBox() const override;
    QWidget* firstBox() const override;
    void afterItemSaved(qint64 produto, double precoUnitario) override;

  private:
    QWidget* buildHeader();
};

inline QPointer<TFNovaCompra> FNovaCompra;
