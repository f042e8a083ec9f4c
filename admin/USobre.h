// The about window: what the system is for, its version exactly as stored in
// TVERSAO, and a link to the product's web page (an installation setting,
// opened only when it is an http or https address).
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class TFSobre : public Form {
    Q_OBJECT
  public:
    explicit TFSobre(QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* txtVersao;
    QLabel* Label7;  // "Site do Vertexa"
    QPushButton* btnFechar;

    void Label7Click();
    void btnFecharClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void buildWindow();
};

inline QPointer<TFSobre> FSobre;
