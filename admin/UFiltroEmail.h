// The e-mail profile window: a client profile, a kind of message and how many
// clients to write to. "Email" opens the (empty) e-mail window; nothing is
// read from the choices and nothing is sent.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class Edit;
class QGroupBox;
class QPushButton;

class TFFiltroEmail : public Form {
    Q_OBJECT
  public:
    explicit TFFiltroEmail(QWidget* owner = nullptr);

    QGroupBox* RadioGroup1;  // "Perfil de Cliente "
    QGroupBox* RadioGroup2;  // "Tipo de Mensagem "
    Edit* txtNumeroClientes;
    QPushButton* btnEmail;
    QPushButton* btnSair;

    void btnEmailClick();
    void btnSairClick();

  protected:
    Form* formVariable() const override;

  private:
    void buildWindow();
};

inline QPointer<TFFiltroEmail> FFiltroEmail;
