// The login window, the application's main window. Its creation starts the
// system: it reads the configuration file, sets up a first run, creates the
// data module and offers the default account while it keeps its default
// password. A successful login hands over to the loading window.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"

class ClientDataset;
class Edit;
class QFrame;
class QLabel;
class QPushButton;

class TFLogin : public Form {
    Q_OBJECT
  public:
    // Runs FormCreate: the window comes up ready, or says why no login is possible.
    explicit TFLogin(QWidget* owner = nullptr);
    ~TFLogin() override;

    Edit* Edit1;  // login, upper case
    Edit* Edit2;  // password, upper case, shown as "*"
    QPushButton* btnEntrar;
    QPushButton* btnCancelar;
    QLabel* Label1;  // "Usuário:"
    QLabel* Label2;  // "Senha:"
    QLabel* Label4;  // default account hint: login
    QLabel* Label5;  // default account hint: password
    QLabel* Label6;  // link "Alterar Usuário ou Senha"
    QFrame* Bevel1;  // frame of the hint

    // Start-up: configuration file, first-run set-up, data module, default account.
    void FormCreate();
    void btnEntrarClick();
    void btnCancelarClick();
    void Label6Click();

    // False when the start could not make the data module ready: nothing to log into.
    bool loginDisponivel() const { return loginDisponivel_; }

  protected:
    Form* formVariable() const override;
    void FormClose() override;

  private:
    void montarTela();
    void ligarTeclado();
    void criarModuloDeDados();
    void oferecerLogin();
    void oferecerContaPadrao();
    void impedirLogin();
    bool contaOferecidaConfere(const QString& login, const QString& senha);

    // The default account as offered: its login, password and the stored
    // hash that password was verified against.
    struct ContaOferecida {
        QString login;
        QString senha;
        QString hash;
    };
    ContaOferecida contaOferecida_;
    bool loginDisponivel_ = false;
};

inline QPointer<TFLogin> FLogin;

// Finds the row of `login` in `usuarios` and checks `senha` against its stored
// password (both compared in upper case). A legacy clear password that matches
// is replaced by its hash and applied at once. False when the login is unknown
// or the password does not match.
bool conferirSenhaUsuario(ClientDataset& usuarios, const QString& login, const QString& senha);
