#pragma once
// The small progress window of the report export: which page is being written.
#include <QPointer>

#include "platform/ui/Form.h"

class QLabel;
class QProgressBar;

class TFPrgrs : public Form {
    Q_OBJECT
  public:
    explicit TFPrgrs(QWidget* owner);

    QLabel* Accion;
    QProgressBar* PB;
};
