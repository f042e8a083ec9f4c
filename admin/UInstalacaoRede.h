// The network-installation window: points this desktop at a database of
// another machine. The chosen location is turned into the form the database
// client expects, can be tested through a connection of its own (only a
// success moves the main connection there, for the rest of the run), and is
// stored as the configuration line, after which the program ends. A server
// database is typed "host:/path"; a local or mounted path is used as it is.
#pragma once

#include <QPointer>
#include <QString>

#include "platform/ui/Form.h"

class Edit;
class QLabel;
class QPushButton;
class QToolButton;

// The location a database client opens for a location typed or chosen: a
// network path "\\host\share\rest" becomes "host:share:\rest" (the share
// named after the host's drive); any text not starting with "\" is kept. A
// path that ends early gives what was read up to its end ("\\host" -> "host").
QString converterCaminhoRede(const QString& local);

class TFInstalacaoRede : public Form {
    Q_OBJECT
  public:
    explicit TFInstalacaoRede(QWidget* owner = nullptr);

    QLabel* Label1;
    Edit* txtLocal;
    QToolButton* btnAbrir;
    QPushButton* btnTestarConexao;
    QPushButton* SpeedButton1;  // "Salvar Conexão Com o Servidor"

    void btnAbrirClick();
    void btnTestarConexaoClick();
    void SpeedButton1Click();

  protected:
    Form* formVariable() const override;

  private:
    void buildWindow();
};

inline QPointer<TFInstalacaoRede> FInstalacaoRede;
