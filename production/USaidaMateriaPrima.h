// Raw-material stock exits: the entry window (UEntradaMateriaPrima.h) with
// the exit's words — rows "SAÍDA", no supplier, its sector picker named
// btnFornecedor, the exits in its consult.
#pragma once

#include <QPointer>

#include "production/UEntradaMateriaPrima.h"

class TFSaidaMateriaPrima : public TFEntradaMateriaPrima {
    Q_OBJECT
  public:
    explicit TFSaidaMateriaPrima(QWidget* owner = nullptr);

    void btnFornecedorClick() override;

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFSaidaMateriaPrima> FSaidaMateriaPrima;
