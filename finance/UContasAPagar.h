// The payables window: the title window of TCONTPAG (see UContasAReceber.h),
// listed also by purchase and raw-material purchase code; a title is altered
// only when it is tied to a stored purchase of products.
#pragma once

#include <QPointer>

#include "finance/UContasAReceber.h"

class TFContasAPagar : public TFContasTitulos {
    Q_OBJECT
  public:
    explicit TFContasAPagar(QWidget* owner);

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFContasAPagar> FContasAPagar;

const TitleWindowKind& contasAPagar();
