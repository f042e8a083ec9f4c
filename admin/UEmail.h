// The e-mail window: an empty window, only closed. No e-mail is ever sent.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class TFEmail : public Form {
    Q_OBJECT
  public:
    explicit TFEmail(QWidget* owner = nullptr);

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFEmail> FEmail;
