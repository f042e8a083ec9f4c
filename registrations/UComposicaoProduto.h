// The composition of a product: the raw materials it is made of, with their
// quantity and price, edited on the product window's data page while the
// product is being edited. Each item is stored at once; the product's
// material cost (CUSTO_EM_MATERIA) and cost price (PRECO_COMPRA) follow from
// the items and are stored with the product's Salvar.
#pragma once

#include <QGroupBox>

class ClientDataset;
class DataSource;
class DatasetChoiceList;
class DBGrid;
class Edit;
class QPushButton;
class RegistrationWindow;

class ComposicaoProduto : public QGroupBox {
    Q_OBJECT
  public:
    // `produto`: the product window whose current row the panel follows.
    ComposicaoProduto(RegistrationWindow& produto, QWidget* parent);

    // The current product's items (TITEM_MATERIA_DO_PRODUTO), with the raw
    // material's name (nome_materia_prima).
    ClientDataset* TBITEM_MAT_PROD;
    DataSource* DSITEM_MAT_PROD;
    DBGrid* DBGrid2;
    Edit* txtCodMat;
    DatasetChoiceList* CBNomeMateriaPrima;
    Edit* txtPrecoUnitMat;
    Edit* txtQuantidade;
    Edit* txtSubtotalMat;
    QPushButton* btnNovaMateria;
    QPushButton* btnAlterarMateria;
    QPushButton* btnSalvarMateria;
    QPushButton* btnCancelarMateria;
    QPushButton* btnExcluirMateria;
    QPushButton* btnMateriaPrima;

    // Item browsing; the item buttons only while the product is being edited.
    void navegar_item_materia();
    // Item entry: the boxes open, Salvar and Cancelar offered.
    void editar_item_materia();
    // True while an item is being entered.
    bool itemEmEdicao() const;
    // Reads the current product's items again.
    void reabrir();

    void btnNovaMateriaClick();
    void btnAlterarMateriaClick();
    void btnSalvarMateriaClick();
    void btnCancelarMateriaClick();
    void btnExcluirMateriaClick();
    void btnMateriaPrimaClick();
    void txtCodMatExit();
    void CBNomeMateriaPrimaClick();
    void CBNomeMateriaPrimaExit();
    void calcularSubtotal();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildBoxes();
    QWidget* buildButtons();
    void connectHandlers();
    bool produtoEmEdicao() const;
    // Fills the name, the unit price and the subtotal from a raw material;
    // a code of no raw material changes nothing.
    void preencherDaMateria(qint64 codigo);
    void mostrarItem();
    // Stores the item typed; false when the row being changed is gone.
    bool gravarItem(qint64 materia, double precoUnit, double quantidade);
    void aplicarCusto(double custoMateria);

    RegistrationWindow& produto_;
    bool novoItem_ = true;
    qint64 itemAlterado_ = 0;
};
