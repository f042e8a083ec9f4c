// The budget window "Orçamento": sales quotes kept as a header (client,
// number, date, time, gross total, discount in money, total with the
// discount) and lines priced from the products, typed in plain boxes and
// stored the moment each is entered (forms/PlainLineDocument.h). The header's
// totals follow the stored lines (`atualizar_total`), so a total typed by
// hand is put back on leaving its box. The "Consulta" page lists the budgets
// of a registered client by client, period or number; "Imprimir" previews
// the budget report; "Vender" stores a new sale of the current budget with
// all its lines at once and opens the sale window on it, leaving the budget
// as it was (it can be sold again).
//
// Refused: a line whose product list names no product exactly ("Informe o
// Produto para Lançar"), a line deleted outside edit, Excluir by a user
// without the delete right (read now; a user not found has none).
#pragma once

#include <QPointer>
#include <vector>

#include "forms/PlainLineDocument.h"

class DBEdit;
class DBLookupComboBox;
class DatasetChoiceList;
class Edit;
class QPushButton;

inline const QString kInformeProduto = QStringLiteral("Informe o Produto para Lançar");
inline const QString kExcluirItemForaDeEdicao =
    QStringLiteral("Para excluir um iten do Orçamento é necessário estar no modo de edição!");
inline const QString kAdministradorOrcamentos =
    QStringLiteral("É necessário estar logado como administrador para orçamentos!");
inline const QString kTodosOsClientes = QStringLiteral("TODOS OS CLIENTES");

class TFOrcamento : public PlainLineDocument {
    Q_OBJECT
  public:
    explicit TFOrcamento(QWidget* owner = nullptr);
    ~TFOrcamento() override;

    // Header, bound to DM->DSORCAMENTO.
    DBEdit* DBEdit1;                      // CODIGO (always disabled)
    DBEdit* DBEdit2;                      // CLIENTE (code)
    DBLookupComboBox* DBLookupComboBox1;  // CLIENTE by NOME
    QPushButton* btnCliente;
    DBEdit* DBEdit3;  // NUMERO
    DBEdit* DBEdit4;  // DATA
    DBEdit* DBEdit5;  // HORA
    DBEdit* DBEdit6;  // DESCONTOS
    DBEdit* DBEdit7;  // TOTAL ("TOTAL BRUTO")
    DBEdit* DBEdit8;  // TOTALCOMDESCONTOS ("TOTAL C/DESC.")
    QPushButton* btnVender;

    // Consult page.
    DatasetChoiceList* txtCliente;  // every client NOME; first text "TODOS OS CLIENTES"
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    Edit* txtNumero;

    void atualizar_total() override;
    void btnNovoClick() override;
    void btnSalvarItenClick() override;
    void txtCodigoExit() override;
    void txtProdutoChange() override;
    void txtProdutoExit() override;
    void txtQuantidadeExit() override;
    void txtCustoExit() override;
    void btnImprimirClick() override;
    void btnBuscarClick() override;
    void btnClienteClick();
    void btnVenderClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void buildConsultQuery(ClientDataset& list) override;
    void searchPageShown() override;

  private:
    void buildHeader();
    void buildLinesGrid();
    void buildConsult();
    void connectBudgetHandlers();
    void mostrarProduto(const LineProduct& produto);
    qint64 clienteDaConsulta() const;
};

inline QPointer<TFOrcamento> FOrcamento;
