// Carriers (TTRANSPORTADORA), named by purchases of products and of raw
// materials. The raw-material purchase window opens it as a picker with
// ModoPesquisaTransportadora set; the carrier current when the window closes
// is left in CodigoTransportadoraSelecionada. The carrier's web site opens in
// the desktop's browser.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBComboBox;
class DBEdit;
class DBMemo;

inline const QString kSemSiteTransportadora =
    QStringLiteral("Nenhum site foi informado para esta transportadora!");
inline const QString kSiteInvalido = QStringLiteral(
    "Não foi possível abrir o site informado! O endereço deve começar com http://, https:// ou "
    "www.");
inline const QString kSemNavegador = QStringLiteral(
    "Não foi possível abrir o site: nenhum navegador de internet está instalado ou configurado "
    "neste computador. Instale um navegador (por exemplo, o Firefox) e tente novamente.");

class TFTransportadora : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFTransportadora(QWidget* owner = nullptr);

    DBEdit* DBEdit1;       // CODIGO
    DBEdit* DBEdit3;       // NOME
    DBEdit* DBEdit2;       // ENDERECO
    DBEdit* DBEdit5;       // CONTATO
    DBEdit* DBEdit9;       // EMAIL
    DBEdit* DBEdit6;       // TELEFONE1
    DBEdit* DBEdit7;       // TELEFONE2
    DBEdit* DBEdit14;      // SITE
    DBEdit* DBEdit11;      // BAIRRO
    DBEdit* DBEdit12;      // CIDADE
    DBComboBox* DBEdit16;  // UF
    DBEdit* DBEdit13;      // PAÍS
    DBMemo* DBMemo1;       // OBSERVACAO
    QPushButton* btnAcessar;

    // Opens the current carrier's site: an http or https address, or one
    // starting with "www." (taken as http); anything else is refused with a message.
    void btnAcessarClick();
    // Leaves picker mode before showing the list.
    void btnConsultarClick() override;
    // Enter in the list does nothing.
    void DBGrid1Enter() override;

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFTransportadora> FTransportadora;
