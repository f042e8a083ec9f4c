// The company's own data (TEMPRESA): name, address, CNPJ and logo, printed in
// every report header. Only a support user creates a company row; a company is
// deleted only through Shift+Del, there being no delete button.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;
class DBImage;

class TFEmpresa : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFEmpresa(QWidget* owner = nullptr);

    DBEdit* DBEdit1;    // CODIGO
    DBEdit* DBEdit2;    // RAZAO_SOCIAL
    DBEdit* DBEdit3;    // NOME_FANTASIA
    DBEdit* DBEdit4;    // CNPJ
    DBEdit* DBEdit5;    // ENDERECO
    DBEdit* DBEdit6;    // CIDADE
    DBEdit* DBEdit7;    // UF
    DBEdit* DBEdit8;    // TELEFONE1
    DBEdit* DBEdit9;    // TELEFONE2
    DBEdit* DBEdit10;   // EMAIL
    DBEdit* DBEdit11;   // SITE
    DBImage* DBImage1;  // LOGO

    void navegar() override;
    // While editing: a bitmap file chosen by the person becomes the logo.
    void DBImage1Click();

  protected:
    Form* formVariable() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

inline QPointer<TFEmpresa> FEmpresa;
