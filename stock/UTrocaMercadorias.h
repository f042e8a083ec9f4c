// "Troca de Mercadorias": two overlapping panels (the sales of a period; the
// items of one sale that may be exchanged and those exchanged) whose controls
// have no action and whose grids have no data.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class Edit;
class QPushButton;
class QStackedLayout;
class QTableWidget;

class TFTrocaMercadorias : public Form {
    Q_OBJECT
  public:
    explicit TFTrocaMercadorias(QWidget* owner);

    QStackedLayout* paineis;
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    QPushButton* btnFiltrarVendas;
    QTableWidget* gridVendas;
    Edit* txtCodigoVenda;
    QTableWidget* gridPodemSerTrocados;
    QTableWidget* gridTrocados;
    QPushButton* btnTrocar;
    QPushButton* btnDestrocar;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

  protected:
    Form* formVariable() const override;

  private:
    QWidget* buildSalesPanel();
    QWidget* buildItemsPanel();
};

inline QPointer<TFTrocaMercadorias> FTrocaMercadorias;
