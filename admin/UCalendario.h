// The calendar: a month calendar on today's date, shown beside the other
// windows (not modal).
#pragma once

#include <QPointer>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QPushButton;

class TFCalendario : public Form {
    Q_OBJECT
  public:
    explicit TFCalendario(QWidget* owner = nullptr);

    MonthCalendar* Calendario;
    QPushButton* btnFechar;

    void btnFecharClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
};

inline QPointer<TFCalendario> FCalendario;
