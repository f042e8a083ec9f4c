// The password-change window: a user who knows his current login and
// password replaces both by new ones.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class Edit;
class QLabel;
class QPushButton;

class TFTrocarSenha : public Form {
    Q_OBJECT
  public:
    explicit TFTrocarSenha(QWidget* owner);

    Edit* Edit1;  // "Usuário": current login
    Edit* Edit2;  // "Senha": current password
    Edit* Edit3;  // "Novo Usuário"
    Edit* Edit4;  // "Nova Senha"
    Edit* Edit5;  // "Repita a Nova Senha"
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* btnEntrar;  // "Confirmar Alterações"
    QPushButton* btnCancelar;

    void btnEntrarClick();
    void btnCancelarClick();

  protected:
    Form* formVariable() const override;

  private:
    void montarTela();
    void ligarTeclado();
    void gravarNovoUsuario(const QString& login, const QString& senha);
};

inline QPointer<TFTrocarSenha> FTrocarSenha;
