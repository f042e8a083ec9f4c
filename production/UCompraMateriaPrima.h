// Raw-material purchases: a supplier's note with an optional carrier and
// freight, its raw materials in the tab "ITENS DA COMPRA", and the one
// payable ("COMPRA MAT.PRIMA") that finance settles. The header is a
// registration window over DM->TBCOMPRAMATERIA without a search page
// (placeholder Novo dated today and due in 30 days, Alterar, Salvar,
// Cancelar, Excluir, Consultar, Imprimir); the items are a detail tab
// (forms/DetailTab.h) whose rows change only while the purchase is in edit.
//
// Stock: an item of a stored purchase enters raw stock when it is saved
// (stock, purchase price, one "ENTRADA" movement row); a new purchase's items
// all enter at its first Salvar. Deleting an item of a stored purchase, or
// the stored purchase, takes the entry back with its movement row. Each of
// these, and Salvar with the payable, is one operation
// (production/CompraMateriaPrima.h): a failure leaves nothing half-done.
// Salvar never rewrites a payable finance has settled or cancelled.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "forms/RegistrationWindow.h"
#include "production/CompraMateriaPrima.h"

class ClientDataset;
class DBEdit;
class DBLookupComboBox;
class DetailTab;
class QLineEdit;

inline const QString kInformeFornecedor =
    QStringLiteral("Informe o Fornecedor antes de gerar as Contas à Pagar!");
inline const QString kContaCompraQuitada =
    QStringLiteral("A conta à pagar desta compra já foi quitada e não foi alterada!");
inline const QString kNovoItemForaDeEdicao = QStringLiteral(
    "É necessário estar no modo de edição para adicionar itens a compra, clique em Novo ou "
    "Alterar para poder acessar esta função!");
inline const QString kExcluirItemForaDeEdicao = QStringLiteral(
    "É necessário estar no modo de edição para excluir itens da compra, clique em Novo ou "
    "Alterar para poder acessar esta função!");
inline const QString kSemDireitoExcluirItem = QStringLiteral(
    "Você não tem permissão de usuário para excluir este item, habilite a opção EXCLUIR "
    "CADASTROS no cadastro de usuários!");

// "Erro Interno, comunique o suporte pelo email: <support e-mail> !"
QString erroInternoCompraMateria();

class TFCompraMateriaPrima : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFCompraMateriaPrima(QWidget* owner = nullptr);
    ~TFCompraMateriaPrima() override;

    // Header, bound to DM->DSCOMPRAMATERIA.
    DBEdit* DBEdit1;                      // CODIGO (always disabled)
    DBEdit* DBEdit2;                      // NR_NOTA
    DBEdit* DBEdit3;                      // DATA
    DBEdit* DBEdit4;                      // HORARIO
    DBEdit* DBEdit5;                      // VALOR_ENTRADA (read-only)
    DBEdit* DBEdit6;                      // TOTAL_BRUTO (read-only)
    DBEdit* DBEdit7;                      // VALOR_FRETE
    DBEdit* DBEdit8;                      // VALOR_TOTAL (read-only)
    DBEdit* DBEdit9;                      // TRANSPORTADORA
    DBLookupComboBox* DBLookupComboBox1;  // TRANSPORTADORA by NOME
    QPushButton* btnTransportadora;
    DBEdit* DBEdit10;                     // FORNECEDOR
    DBLookupComboBox* DBLookupComboBox2;  // FORNECEDOR by DESCRICAO
    QPushButton* btnFornecedor;
    DBEdit* DBEdit11;  // DATA_VENC
    QPushButton* btnGerarContPag;

    PageControl* PageControl2;
    DetailTab* TabItens;          // "ITENS DA COMPRA"
    ClientDataset* TBITEMCOMPRA;  // the grid's list: the current purchase's items

    // Items tab, bound to DM->DSITEMCOMPRAMAT.
    DBEdit* DBEdit12;                     // MATERIA
    DBLookupComboBox* DBLookupComboBox3;  // MATERIA by NOME
    QPushButton* btnMateriaPrima;
    DBEdit* DBEdit13;  // PRECO_UNIT
    DBEdit* DBEdit14;  // QUANTIDADE
    DBEdit* DBEdit15;  // VALORSUBTOTAL
    QPushButton* btnNovoItem;
    QPushButton* btnAlterarItem;  // hidden: an item is changed by deleting and adding it
    QPushButton* btnSalvarItem;
    QPushButton* btnCancelarItem;
    QPushButton* btnExcluirItem;
    QLineEdit* Edit1;  // the items' focus sink

    // Set by Novo, cleared by Alterar: a new purchase moves no stock until
    // its first save, and the flag lasts after that save until Alterar.
    bool novaCompra() const { return novaCompra_; }
    bool compraEmEdicao() const;

    void navegar() override;
    void editar() override;
    void editar_item();
    void navegar_item();

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnSalvarClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void btnConsultarClick() override;
    void btnImprimirClick();
    void btnGerarContPagClick();
    void btnFornecedorClick();
    void btnTransportadoraClick();

    void btnNovoItemClick();
    void btnAlterarItemClick();
    void btnSalvarItemClick();
    void btnCancelarItemClick();
    void btnExcluirItemClick();
    void btnMateriaPrimaClick();
    // Does nothing: a new purchase's items enter stock in Salvar itself.
    void atualizar_estoque_ao_salvar_nova_compra() {}

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void buildHeader();
    void buildItemsTab();
    void buildItemBoxes();
    void connectHandlers();
    void connectItemHandlers();
    CabecalhoCompraMateria cabecalho() const;
    bool fornecedorEncontrado() const;
    void gravarCompra();
    void avisarConta(ContaCompraMateria conta);
    void atualizarValorTotal();
    void atualizarTotais();
    void salvarItem();
    void excluirItem();
    void escolherMateria(const QVariant& materia);
    void atualizarSubtotal();

    bool novaCompra_ = false;
};

inline QPointer<TFCompraMateriaPrima> FCompraMateriaPrima;
