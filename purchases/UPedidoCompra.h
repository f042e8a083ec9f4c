// The purchase-order window: an order's header on the data module's
// TBPEDIDOCOMPRA with its items typed in plain boxes (the plain-box-line
// document), and the "Consulta" page that searches orders, prints, cancels or
// deletes them and converts them into purchases through the panel Panel5 or
// the button that opens the purchase window.
//
// Several desktops: an item's code is taken when it is stored; Cancelar of an
// existing order stores the sums of its stored items again (items are stored
// and deleted at once); the panel reads the order's state inside its
// operation, so an order is converted there once.
#pragma once

#include <QPointer>

#include "forms/PlainLineDocument.h"

class ComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class Panel;

class TFPedidoCompra : public PlainLineDocument {
    Q_OBJECT
  public:
    explicit TFPedidoCompra(QWidget* owner);

    // Header (DBEdit1 … DBEdit9 by the order they are made).
    DBEdit* DBEdit1;                      // CODIGO
    DBEdit* DBEdit2;                      // FORNECEDOR
    DBEdit* DBEdit3;                      // DOCUMENTO
    DBEdit* DBEdit4;                      // NUMERO
    DBEdit* DBEdit5;                      // DATA
    DBEdit* DBEdit6;                      // HORA
    DBEdit* DBEdit7;                      // TOTAL
    DBEdit* DBEdit8;                      // DESCONTO
    DBEdit* DBEdit9;                      // DATA_ENTREGA
    DBLookupComboBox* DBLookupComboBox1;  // supplier
    DBLookupComboBox* DBLookupComboBox3;  // company
    DBMemo* DBMemo1;
    QPushButton* btnFornecedor;

    // Search criteria.
    DatasetChoiceList* txtFornecedorBusca;
    QPushButton* btnFornecedorBusca;
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    Edit* txtNumero;
    QPushButton* btnTransformacao;
    QMenu* PopupMenu2;
    QAction* CancelarPedidodeCompra1;
    QAction* ExcluirPedidodeCompra1;
    QAction* ranformarPedidodeCompraemCompra1;

    // Conversion panel.
    Panel* Panel5;
    Edit* Edit1;  // VALOR DA ENTRADA
    Edit* Edit2;  // QTD PRESTAÇÃO
    Edit* Edit3;  // DIA DO VENCIMENTO
    ComboBox* ComboBox1;
    Edit* MaskEdit1;
    DBLookupComboBox* DBLookupComboBox2;  // carrier
    Edit* txtFrete;
    QPushButton* btnTransformar;
    QPushButton* btnCancelarTranformacao;

    void btnNovoClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void atualizar_total() override;
    void btnSalvarItenClick() override;
    void txtCodigoExit() override;
    void txtProdutoChange() override;
    void txtProdutoExit() override;
    void txtQuantidadeExit() override;
    void txtCustoExit() override;
    void txtDescontoExit() override;
    void btnFornecedorClick();
    void btnImprimirClick() override;
    void btnImprimirBuscaClick() override;
    void btnBuscarClick() override;
    void CancelarPedidodeCompra1Click();
    void ExcluirPedidodeCompra1Click();
    void ranformarPedidodeCompraemCompra1Click();
    void btnTransformarClick();
    void btnCancelarTranformacaoClick();
    void btnTransformacaoClick();

  protected:
    Form* formVariable() const override;
    void buildConsultQuery(ClientDataset& list) override;
    void searchPageShown() override;
    void recordPageShown() override;
    void FormShow() override;

  private:
    void buildHeader();
    void layOutHeader();
    void buildCriteria();
    void buildPanel();
    void connectOrderHandlers();
    void connectPanelKeys();
    void codeBoxKey();
    void showTotal(bool withDiscount);
    qint64 selectedOrder() const;
    void openList(bool withCriteria);
    void showSelectedAgain();

    bool searchCriteria_ = false;
};

inline QPointer<TFPedidoCompra> FPedidoCompra;
