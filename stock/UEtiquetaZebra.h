// "Impressão de Código de Barras na Impressora Zebra": a product box, the
// product list and three buttons, none of which acts; its list is never read.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class DBGrid;
class Edit;
class QPushButton;

class TFEtiquetaZebra : public Form {
    Q_OBJECT
  public:
    explicit TFEtiquetaZebra(QWidget* owner);

    Edit* txtProduto;
    DBGrid* DBGrid1;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFEtiquetaZebra> FEtiquetaZebra;
