// The appearance window: chooses the main window's background picture
// (PlanoDeFundo.txt) and the screen colour of the windows (CorDeFundo.txt),
// or restores both defaults and ends the program.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFPlanoDeFundo : public Form {
    Q_OBJECT
  public:
    explicit TFPlanoDeFundo(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* txtPlano;
    QToolButton* btnAbrir;
    QPushButton* btnCorTelaFundo;
    QLineEdit* txtCorDeFundo;
    QPushButton* btnRestaurarPadrao;

    void FormCreate();
    void btnAbrirClick();
    void btnCorTelaFundoClick();
    void btnRestaurarPadraoClick();

    // The colour "COR" is shown in (invalid: the box's own text colour).
    QColor corExibida() const;

  protected:
    Form* formVariable() const override;

  private:
    void showColor(const QColor& color);
};

inline QPointer<TFPlanoDeFundo> FPlanoDeFundo;
