// "Impressão Zebra TLP 2844": two thermal price labels of the product chosen
// in the shared product list (DM.TBPRODUTOS), searched by its own cascade.
// The boxes show the chosen product; printing fills the printer's template
// from the list's current row and hands it to the installation's label queue.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class DBGrid;
class Edit;
class QKeyEvent;
class QLabel;
class QPushButton;

class TFImpressaoZebraTLP2844 : public Form {
    Q_OBJECT
  public:
    explicit TFImpressaoZebraTLP2844(QWidget* owner);

    Edit* txtBusca;  // "BUSCA:"
    QLabel* lblInstrucao;
    DBGrid* DBGrid1;
    Edit* txtDescricao;     // "DESCRIÇÃO"
    Edit* txtPreco;         // "PREÇO"
    Edit* txtCodigoBarras;  // "CÓDIGO DE BARRAS"
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    // The template filled from the current product.
    QStringList etiqueta() const;

    void txtBuscaChange();
    void DBGrid1CellClick();
    void btnImprimirClick();
    void btnSairClick();

  protected:
    void FormShow() override;
    void FormClose() override;
    Form* formVariable() const override;

  private:
    void buildWindow();
    bool txtBuscaKeyDown(QKeyEvent& key);
};

inline QPointer<TFImpressaoZebraTLP2844> FImpressaoZebraTLP2844;
