// A document of plain-box lines with a consult page of its own: a header row
// kept by the registration pattern (placeholder Novo, Alterar, Salvar,
// Cancelar, Excluir, the hidden shortcuts plus Ctrl+P for Imprimir) and its
// lines, typed in plain boxes that belong to no row (code, product list,
// quantity, price, an optional discount, total) and stored the moment
// "btnSalvarIten" is pressed, each with a fresh code and the header's code,
// after which the window's `atualizar_total` sets the header's sums. The
// lines' grid shows the data module's chain of the lines, which follows the
// header (a detail chain); its pop-up deletes the selected line, in edit only.
//
// Cancelar of a new document and Excluir delete the header and every line
// stored for it, also lines another desktop added, in one operation: a
// failure leaves both. Excluir asks the delete right of the signed-in user,
// read now. The second page, "Consulta", holds the window's criteria, the
// buttons "Buscar", "Imprimir" and "Sair" and a list read by the window's own
// query (consultList(), never the data module's chain); a double click or
// Enter there makes the chosen document current on the first page.
//
// A budget (sales/UOrcamento) and a purchase order configure it the same way:
//
//     TFPedidoCompra::TFPedidoCompra(QWidget* owner)
//         : PlainLineDocument(owner, headerConfig(), linesConfig()) {
//         // header: addEdit / addRow as on any registration window, then
//         placeLines();                   // the lines' panel and grid below
//         linesGrid->addColumn("nome_produto", "PRODUTO");
//         consultCriteria()->addWidget(...);   // supplier, period, number
//         consultGrid->addColumn("DESCRICAO", "FORNECEDOR");
//     }
//     // headerConfig(): chain "PEDIDOCOMPRA", caption, noRightText, defaults
//     //   (ESTADO "ABERTO"); linesConfig(): chain "ITEN_PED_COMPRA", header
//     //   column "PEDIDO", price column "PRECO_COMPRA", discountBox = true.
//     // Overrides: atualizar_total (sums of the lines into the header),
//     //   btnSalvarItenClick (its checks, then storeLine), the product
//     //   list's handlers (exact or case-ignoring choice), buildConsultQuery
//     //   (its criteria into consultList()), btnImprimirClick, and
//     //   btnImprimirBuscaClick when the consult prints the chosen row.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>

#include "forms/RegistrationWindow.h"

class ClientDataset;
class DataSource;
class DatasetChoiceList;
class DBGrid;
class Edit;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QMenu;

struct PlainLineConfig {
    QString chain;         // data-module chain of the lines: "ITEN_ORC"
    QString headerColumn;  // the lines' column holding the header's CODIGO: "ORCAMENTO"
    QString caption;       // the lines' panel: "Lançamento de Itens do Orçamento"
    // The product's price a chosen product offers in the price box.
    QString priceColumn = QStringLiteral("PRECO_VENDA");
    QString priceCaption = QStringLiteral("CUSTO UNITÁRIO");
    bool discountBox = false;  // txtDesconto "DESCONTO(R$)"
    // The pop-up item of the lines' grid and its refusal outside edit.
    QString deleteLineItem = QStringLiteral("Excluir Iten da Compra");
    QString deleteLineOutsideEdit;
    // The list of the consult page: its names ("Orcamento" gives TBOrcamento
    // and DSOrcamento).
    QString consultListName;
};

// A product as the line boxes show it.
struct LineProduct {
    bool found = false;
    qint64 codigo = 0;
    QString descricao;
    double preco = 0;
};

class PlainLineDocument : public RegistrationWindow {
    Q_OBJECT
  public:
    PlainLineDocument(QWidget* owner, RegistrationConfig header, PlainLineConfig lines);
    ~PlainLineDocument() override;

    const PlainLineConfig& plainLineConfig() const { return lines_; }
    // The header is in edit (Salvar enabled): the line boxes act.
    bool editando() const { return btnSalvar->isEnabled(); }
    // The data module's chain of the lines (follows the header row).
    ClientDataset& lineRows() const;

    // The line boxes and buttons, enabled in edit only.
    QPushButton* btnIncluir;
    Edit* txtCodigo;
    DatasetChoiceList* txtProduto;  // every product DESCRICAO, in the chain's order
    QPushButton* btnProduto;
    Edit* txtQuantidade;
    Edit* txtCusto;
    Edit* txtDesconto = nullptr;  // with discountBox
    Edit* txtTotal;
    QPushButton* btnSalvarIten;
    DBGrid* linesGrid;  // "DBGrid1" of the first page
    QMenu* PopupMenu1;
    QAction* ExcluirLinha;

    // Consult page.
    ClientDataset* consultList;  // the window's own list
    DataSource* consultSource;
    QPushButton* btnBuscar;
    QPushButton* btnImprimirBusca;
    QPushButton* btnSairBusca;
    DBGrid* consultGrid;  // "DBGrid2"

    void navegar() override;
    void editar() override;

    // Sets the header's sums from the lines stored now (the header is in edit).
    virtual void atualizar_total() = 0;

    // Line entry. btnIncluir empties the line (the discount keeps its text)
    // with quantity "1" and focuses the product list; Enter or Down in the
    // total box stores the line.
    virtual void btnIncluirClick();
    virtual void btnSalvarItenClick() = 0;
    virtual void btnProdutoClick();
    virtual void txtCodigoExit() {}
    virtual void txtProdutoChange() {}
    virtual void txtProdutoExit() {}
    virtual void txtQuantidadeExit() {}
    virtual void txtCustoExit() {}
    virtual void txtDescontoExit() {}
    // The grid's pop-up: outside edit the refusal; else asked, then deleted.
    void ExcluirLinhaClick();

    virtual void btnImprimirClick() {}
    // Default: prints the first page's document.
    virtual void btnImprimirBuscaClick();
    virtual void btnBuscarClick();
    // The consult list's row made current on the first page.
    virtual void DBGrid2DblClick();

  protected:
    // Places the lines' panel and grid under the header's boxes.
    void placeLines();
    // Where the window places the consult page's criteria, above its buttons.
    QGridLayout* consultCriteria() const { return criteria_; }
    // The row of the consult's buttons, where a window adds its own after Sair
    // (a purchase order's conversion).
    QHBoxLayout* consultButtons() const { return consultButtons_; }
    // Closes consultList, gives it the query and its parameters; Buscar opens it.
    virtual void buildConsultQuery(ClientDataset& list) = 0;
    // Showing the consult page (default: Buscar).
    void searchPageShown() override;

    // Stores one line for the current header: a fresh code, the header's
    // code, then what `fill` writes; then atualizar_total. Raises what the
    // database raises (nothing stored).
    qint64 storeLine(const std::function<void(ClientDataset& line)>& fill);
    // Empties the line boxes (the discount only when `withDiscount`).
    void clearLine(bool withDiscount);
    // The sum of a column over the current header's stored lines.
    double linesSum(const QString& column) const;
    // Products by code, or by the exact (or case-ignoring) description; the
    // search by description moves the data module's product row to it.
    LineProduct productByCode(qint64 codigo) const;
    LineProduct productByDescription(const QString& descricao, Qt::CaseSensitivity) const;
    // A box's number as the line reads it: "0" put in front, so empty is 0;
    // what is still no number raises the conversion error.
    static double lineNumber(const Edit* box);

    // The header and all its lines, in one operation.
    void deleteRow(qint64 code) override;
    void FormShow() override;

  private:
    void buildLines();
    QWidget* buildLineBoxes(QGroupBox* panel);
    void buildConsultPage();
    void connectLineHandlers();
    void connectConsultHandlers();

    PlainLineConfig lines_;
    ClientDataset* lineRows_;
    QGroupBox* linesPanel_ = nullptr;
    QGridLayout* criteria_ = nullptr;
    QHBoxLayout* consultButtons_ = nullptr;
};
