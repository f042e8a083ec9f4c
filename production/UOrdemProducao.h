// Production orders: which finished products the company will make, which
// raw materials that takes and which employees work on it. The header is a
// registration window over DM->TBORDEM_PRODUCAO (placeholder Novo with the
// seven-digit internal code, Alterar, Salvar, Cancelar, Excluir, Consultar);
// below it three tabs of the order's rows (forms/DetailTab.h): the products
// to make, the raw materials used and the employees. Rows change only while
// the order is in edit.
//
// Stock: saving a new item pulls its product's composition into material
// rows; a stored order takes them out of raw stock at once, a new one at its
// first save; "Fabricado" puts an item's quantity into product stock with an
// "ENTRADA" movement; deleting an item or the order undoes what it did. Each
// of these is one operation (production/OrdemProducao.h): a failure leaves
// the database as it was, and two desktops moving one stock both count.
// Refused: a change of a manufactured item's status, "Fabricado" on an order
// not yet saved, tab changes outside edit.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <vector>

#include "forms/RegistrationWindow.h"

class ClientDataset;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DetailTab;
class Edit;

inline const QString kJaFabricado =
    QStringLiteral("Este produto já foi marcado como FABRICADO, seu status não pode ser alterado!");
inline const QString kSalveAntesDeFabricar = QStringLiteral(
    "Salve a ordem de produção antes, para poder marcar este produto como FABRICADO !");
inline const QString kConfirmaFabricado = QStringLiteral(
    "Você está marcando o status deste produto como FABRICADO\r"
    "Isto fará ele dar entrada no estoque, deseja confirmar esta operação?");
inline const QString kErroInterno = QStringLiteral(
    "Erro Interno no Sistema, verifique se seu sistema gerenciador de banco de dados está "
    "rodando no painel de controle!");

class TFOrdemProducao : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFOrdemProducao(QWidget* owner = nullptr);
    ~TFOrdemProducao() override;

    // Header, bound to DM->DSORDEM_PRODUCAO.
    DBEdit* DBEdit1;                         // CODIGO (always disabled)
    DBEdit* DBEdit2;                         // CODIGO_INTERNO
    DBEdit* DBEdit3;                         // DESCRICAO
    DBEdit* DBEdit4;                         // DATA
    DBEdit* DBEdit5;                         // HORARIO
    DBEdit* DBEdit6;                         // FUNCIONARIO (code)
    DBLookupComboBox* DBLookupComboBox1;     // FUNCIONARIO by NOME
    QPushButton* btnFuncionarioResponsavel;  // "Busca"
    DBEdit* DBEdit7;                         // LOGIN (read-only)
    DBEdit* DBEdit8;                         // CUSTO_MATERIAS
    DBEdit* DBEdit9;                         // VALOR_PRODUTOS
    DBEdit* DBEdit10;                        // POSSIVEL_LUCRO
    DBEdit* DBEdit11;                        // DATA_INICIO
    DBEdit* DBEdit12;                        // HORARIO_INICIO
    DBEdit* DBEdit23;                        // DATA_FIM
    DBEdit* DBEdit24;                        // HORARIO_FIM

    PageControl* PageControl2;
    DetailTab* TabItens;         // "Produtos a Serem Produzidos"
    DetailTab* TabMaterias;      // "Matérias Primas Usadas"
    DetailTab* TabFuncionarios;  // "Funcionários"
    // The grids' lists: the current order's rows.
    ClientDataset* TBITEMOP;
    ClientDataset* TBMATERIA_OP;
    ClientDataset* TBFUNC_OP;

    // Items tab, bound to DM->DSITEMOP.
    Edit* txtProduto;                     // product code (upper case)
    DBLookupComboBox* DBLookupComboBox2;  // PRODUTO by DESCRICAO
    QPushButton* btnProduto;
    DBEdit* DBEdit22;         // PRECO_UNIT
    DBEdit* DBEdit17;         // QUANTIDADE
    DBEdit* DBEdit18;         // SUBTOTAL
    DBComboBox* DBComboBox1;  // STATUS
    QPushButton* btnNovoItem;
    QPushButton* btnAlterarItem;
    QPushButton* btnSalvarItem;
    QPushButton* btnCancelarItem;
    QPushButton* btnExcluirItem;
    QPushButton* btnFabricado;

    // Materials tab, bound to DM->DSITEM_MAT_OP.
    DBEdit* DBEdit16;                     // MATERIA_PRIMA (code)
    DBLookupComboBox* DBLookupComboBox3;  // MATERIA_PRIMA by NOME
    QPushButton* btnMateriaPrima;         // "Busca"
    DBEdit* DBEdit14;                     // CUSTO
    DBEdit* DBEdit13;                     // QUANTIDADE
    DBEdit* DBEdit15;                     // SUBTOTAL
    DBComboBox* DBComboBox2;              // STATUS
    QPushButton* btnNovaMateria;
    QPushButton* btnAlterarMateria;
    QPushButton* btnSalvarMateria;
    QPushButton* btnCancelarMateria;
    QPushButton* btnExcluirMateria;

    // Employees tab, bound to DM->DSFUNC_OP.
    DBEdit* DBEdit19;                     // FUNCIONARIO (code)
    DBLookupComboBox* DBLookupComboBox4;  // FUNCIONARIO by NOME
    QPushButton* btnFuncionario;          // "Busca"
    DBEdit* DBEdit20;                     // OBSERVACAO
    QPushButton* btnNovoFunc;
    QPushButton* btnAlterarFunc;
    QPushButton* btnSalvarFunc;
    QPushButton* btnCancelarFunc;
    QPushButton* btnExcluirFunc;

    // Set by Novo, cleared by Alterar: Cancelar gives up a new order whole,
    // and the flag lasts after its save until Alterar. Whether the order's
    // rows move raw stock is stored with the order (materiasBaixadas).
    bool novaOrdem() const { return novaOrdem_; }
    bool ordemEmEdicao() const;

    void navegar() override;
    void editar() override;
    void atualizar_totais_op();

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnSalvarClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void btnConsultarClick() override;
    void btnFuncionarioResponsavelClick();

    void editar_item();
    void navegar_item();
    void btnNovoItemClick();
    void btnAlterarItemClick();
    void btnSalvarItemClick();
    void btnCancelarItemClick();
    void btnExcluirItemClick();
    void btnFabricadoClick();
    void btnProdutoClick();
    void txtProdutoExit();
    void DBLookupComboBox2Click();
    void DBLookupComboBox2Exit();
    void DBEdit17Exit();
    void DBEdit22Exit();

    void editar_materia();
    void navegar_materia();
    void btnNovaMateriaClick();
    void btnAlterarMateriaClick();
    void btnSalvarMateriaClick();
    void btnCancelarMateriaClick();
    void btnExcluirMateriaClick();
    void btnMateriaPrimaClick();
    void DBEdit13Exit();
    void DBEdit14Exit();
    void DBEdit15Exit();

    void editar_funcionario();
    void navegar_funcionario();
    void btnNovoFuncClick();
    void btnAlterarFuncClick();
    void btnSalvarFuncClick();
    void btnCancelarFuncClick();
    void btnExcluirFuncClick();
    void btnFuncionarioClick();

    // Fills the printed order with the current order's rows and previews it.
    void btnImprimirClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void buildHeader();
    void buildTabs();
    DetailTab* buildItemsTab();
    void buildItemBoxes(DetailTab& tab);
    DetailTab* buildMaterialsTab();
    void buildMaterialBoxes(DetailTab& tab);
    DetailTab* buildEmployeesTab();
    void buildEmployeeBoxes(DetailTab& tab);
    void connectMaterialHandlers();
    void connectEmployeeHandlers();
    void salvarMateria(bool novo);
    void excluirMateria();
    void atualizar_subtotal_materia();
    void salvarFuncionario();
    void connectOrderHandlers();
    void connectItemHandlers();
    void reabrirListas();
    void salvarAbas();
    void cancelarAbas();
    void gravarOrdem();
    void salvarItem(bool novo);
    void excluirItem();
    void somenteStatus();
    bool itemFabricado();
    void escolherProduto(const QVariant& produto);
    void atualizar_subtotal_item();

    bool novaOrdem_ = false;
};

inline QPointer<TFOrdemProducao> FOrdemProducao;
