// The promissory notes issued within a period, oldest issue first, on the
// period consult; the current month to begin with. Closing leaves the code
// of the list's current note in CodigoPromissoriaSelecionada; "Imprimir"
// prints the list's current note, whatever note the opener shows.
#pragma once

#include <QPointer>

#include "forms/PeriodConsult.h"

// The note chosen in the consult: set on every close (0 for an empty list),
// read by the note window.
inline qint64 CodigoPromissoriaSelecionada = 0;

class TFConsultaNotasPromissorias : public PeriodConsult {
    Q_OBJECT
  public:
    explicit TFConsultaNotasPromissorias(QWidget* owner = nullptr);

    QPushButton* btnImprimir;

    void btnImprimirClick();

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFConsultaNotasPromissorias> FConsultaNotasPromissorias;
