// "Filtro de Etiquetas Personalizável": the list of price labels to print,
// any number per product, on sheets of three or four labels per line. The
// person searches the products (the product list's search cascade), adds one
// label with a double-click or as many as the quantity panel says (the
// product's stock offered), removes labels, chooses the format and whether
// prices print, and previews or prints the sheet; "Configurar Impressão" opens
// the sheet parameters. The list is the desktop's own label job, emptied each
// time the window shows.
#pragma once

#include <QPointer>

#include "platform/report/Barcode.h"
#include "platform/ui/Form.h"

class ClientDataset;
class DataSource;
class DBGrid;
class DBRadioGroup;
class Edit;
class QFrame;
class QKeyEvent;
class QPushButton;

class TFFiltroEtiquetasPersonalizavel : public Form {
    Q_OBJECT
  public:
    explicit TFFiltroEtiquetasPersonalizavel(QWidget* owner);

    // Every product (TPRODUTO), by DESCRICAO.
    ClientDataset* TBPRODUTO;
    DataSource* DSPRODUTO;

    Edit* txtDescricao;  // "BUSCA: "
    DBGrid* DBGrid1;     // the products
    DBGrid* DBGrid2;     // the label list (DM.TBTMP_ETI)
    QPushButton* btnAcrescentar;
    QPushButton* btnRetirar;
    QFrame* pnlQuantidade;
    Edit* txtQuantidade;     // "QUANTIDADE"
    QPushButton* btnSalvar;  // "Acrescentar"
    QPushButton* btnCancelar;
    DBRadioGroup* RGFormato;        // " FORMATO "
    DBRadioGroup* RGAparecerPreco;  // " APARECER PREÇO? "
    QPushButton* btnImprimir;
    QPushButton* btnVisualizar;
    QPushButton* btnConfigurar;
    QPushButton* btnSair;

    // Where the digits of every barcode print.
    Barcode AsBarcode1;

    // The report window's barcodes and prices placed from the sheet parameters.
    void ler_parametros();
    // The labels per line the format choice gives (3 or 4).
    int colunas() const;

    void txtDescricaoChange();
    void DBGrid1DblClick();
    void btnAcrescentarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnRetirarClick();
    void DBGrid2DblClick();
    void btnVisualizarClick();
    void btnImprimirClick();
    void btnConfigurarClick();
    void btnSairClick();

  protected:
    void FormShow() override;
    Form* formVariable() const override;

  private:
    void buildWindow();
    QWidget* buildLists();
    QWidget* buildQuantityPanel();
    QWidget* buildChoices();
    void connectHandlers();
    void connectKeys();
    bool txtDescricaoKeyDown(QKeyEvent& key);
    bool DBGrid1KeyDown(QKeyEvent& key);
    bool DBGrid2KeyDown(QKeyEvent& key);
    void acrescentar(int quantidade);
    void mostrarQuantidade(bool visible);
    void prepararRelatorio();
};

inline QPointer<TFFiltroEtiquetasPersonalizavel> FFiltroEtiquetasPersonalizavel;
