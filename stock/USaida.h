// Stock exits of products: the entry window (UEntrada.h) with the exit's
// words — new rows "SAIDA", the product's sale price offered, the minimum
// question, the client in place of the supplier, the exits in its consult.
#pragma once

#include <QPointer>

#include "stock/UEntrada.h"

class TFSaida : public TFEntrada {
    Q_OBJECT
  public:
    explicit TFSaida(QWidget* owner);

    // The client picker: the client current when the client window closes.
    void btnFornecedorClick() override;

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFSaida> FSaida;
