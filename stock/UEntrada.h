// Stock entries of products: one TMOVIMENTACAO row at a time through the
// data module's DM->TBMOVIMENTACAO, each Salvar and Excluir moving the
// product's current stock with it in one operation (core/StockMovementEditor.h).
// Salvar asks before an entry leaves the stock above the product's maximum
// (an exit row, reached once Novo has switched the type filter off, below its
// minimum). The window refuses to change or delete the rows a sale, a
// purchase, a production order or the product window wrote: their own
// routines keep them. The exit window (USaida.h) is this window with the exit
// words, the client in place of the supplier, and the sale price offered.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>

#include "forms/MovementWindow.h"

class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBNavigator;
class QGridLayout;
class QLabel;

// Texts the two windows show.
inline const QString kProdutoNaoEncontrado =
    QStringLiteral("Produto não encontrado, por favor informe novamente o produto!");
inline const QString kUltrapassaMaximo = QStringLiteral(
    "Caso Confirme esta Entrada você estará ultrapassando o estoque máximo para este produto\n"
    "Você confirma esta entrada de produto mesmo assim?");
inline const QString kUltrapassaMinimo = QStringLiteral(
    "Caso Confirme esta Saída você estará ultrapassando o estoque mínimo para este produto\n"
    "Você confirma esta saída de produto mesmo assim?");

// What makes the entry and the exit window differ.
struct MovimentacaoWindowKind {
    QString caption;        // "Entrada de Produtos no Estoque"
    QString tipo;           // TIPO of new rows: "ENTRADA"
    QString precoOfertado;  // the product's price offered: "PRECO_COMPRA"
    QString semDireito;     // refusal of Excluir without the delete right
    bool consultaEntradas;  // ModoConsultaMovimentacoes for Consultar
    bool cliente;           // the party is the client (CLIENTE), not the supplier
};

// The product movements' editor: TMOVIMENTACAO rows of `tipo`, the limit
// questions, and the rows of sales, purchases, production orders and the
// product window kept from change.
MovementEditorConfig movimentacaoProdutos(const QString& tipo);

class TFEntrada : public MovementWindow {
    Q_OBJECT
  public:
    explicit TFEntrada(QWidget* owner);
    ~TFEntrada() override;

    DBEdit* DBEdit1;                      // CODIGO (always disabled)
    DBEdit* DBEdit2;                      // NOTA_COMPRA "NÚMERO DA NOTA"
    DBEdit* DBEdit3;                      // PRODUTO (code)
    DBLookupComboBox* DBLookupComboBox1;  // PRODUTO by DESCRICAO
    QPushButton* btnProduto;              // "(F3)"
    DBEdit* DBEdit4;                      // QUANTIDADE
    DBEdit* DBEdit5;                      // PRECO_UNITARIO
    DBEdit* DBEdit6;                      // PRECO_TOTAL
    QLabel* lblFornecedor;
    DBEdit* DBEdit7;                      // FORNECEDOR (code)
    DBLookupComboBox* DBLookupComboBox2;  // FORNECEDOR by DESCRICAO
    QLabel* lblCliente;
    DBEdit* DBEdit8;                      // CLIENTE (code)
    DBLookupComboBox* DBLookupComboBox3;  // CLIENTE by NOME
    QPushButton* btnFornecedor;           // supplier picker (the exit window: client)
    DBEdit* DBEdit9;                      // DATA
    DBEdit* DBEdit10;                     // HORARIO
    DBEdit* DBEdit11;                     // CENTRO_CUSTO (code)
    DBLookupComboBox* DBLookupComboBox4;  // CENTRO_CUSTO by DESCRICAO
    QPushButton* btnCentroCusto;
    DBMemo* DBMemo1;  // OBSERVACAO
    DBNavigator* DBNavigator1;

    const MovimentacaoWindowKind& kind() const { return kind_; }

    void navegar() override;
    void editar() override;
    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnConsultarClick() override;
    void btnProdutoClick();
    virtual void btnFornecedorClick();
    void btnCentroCustoClick();
    // Choosing a product in its list, or leaving the list: the product
    // follows and its price is offered.
    void DBLookupComboBox1Click();
    void DBLookupComboBox1Exit();
    // The product code box changed: the product follows.
    void DBEdit3Change();
    // The quantity or the unit price changed while editing: the total follows.
    void DBEdit4Change();
    void DBNavigator1Click();

  protected:
    TFEntrada(QWidget* owner, MovimentacaoWindowKind kind);
    Form* formVariable() const override;
    void FormShow() override;
    void FormClose() override;

  private:
    void buildWindow();
    void makeFields();
    QWidget* buildFields();
    void connectHandlers();
    void installShortcuts();
    void setControlsEnabled(bool enabled);
    // DM->TBPRODUTOS on the movement's product (or the code typed).
    void seguirProduto(const QVariant& produto);
    void ofertarPreco();
    void moveAndFollow(bool forward);

    MovimentacaoWindowKind kind_;
};

inline QPointer<TFEntrada> FEntrada;
