// The updater's one window: brings the installation up to the maker's newest version. A run
// fetches the signed manifest of the update and checks its signature with the installation's
// public key, then fetches the update script, applies its newer blocks to the database (each
// in its own transaction, so several desktops updating one database apply each block once),
// fetches the new PMerivox, puts it in place and starts it.
//
// Nothing downloaded is used before it matches the signed manifest: a run that cannot verify
// a file, reach the server or apply a block ends with a message and leaves only "Sair"
// enabled; the executable in place is then untouched. The window refuses to close while a
// run is in progress.
#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/ui/Form.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdateScript.h"

class Connection;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QThread;
class QTimer;
class TDownloadFile;

class TFAtualizador : public Form {
    Q_OBJECT
  public:
    explicit TFAtualizador(QWidget* owner);
    ~TFAtualizador() override;

    QPushButton* btnBaixar;     // "Baixar Atualização e Instalar"
    QPushButton* btnSair;       // "Sair"; disabled while a run is in progress
    QPushButton* btnAbrir;      // never visible: the run presses it
    QPushButton* btnAtualizar;  // never visible: the run presses it
    QLabel* txtStatus;
    QProgressBar* ProgressBar1;  // the script's download
    QProgressBar* ProgressBar2;  // the executable's download
    QPlainTextEdit* txtProgresso;
    QTimer* Timer1;  // 10 seconds, switched off
    TDownloadFile* DownloadFile1;
    TDownloadFile* DownloadFile2;
    std::unique_ptr<Connection> SQLConnection1;

    void btnBaixarClick();
    void btnSairClick();
    // Reads the first line of the verified script; a wrong one ends the run.
    void btnAbrirClick();
    // Applies the script's newer blocks off the user-interface thread.
    void btnAtualizarClick();
    void DownloadFile1Progress(QObject* Sender, quint64 ReceivedBytes, quint64 CalculatedFileSize);
    void DownloadFile1Finish(QObject* Sender, bool Canceled, const QString& Failure);
    void DownloadFile2Progress(QObject* Sender, quint64 ReceivedBytes, quint64 CalculatedFileSize);
    void DownloadFile2Finish(QObject* Sender, bool Canceled, const QString& Failure);

    // A run is in progress: "Sair" is disabled and the window refuses to close.
    bool emExecucao() const;

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void FormClose() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The files DownloadFile1 fetches, in order, before the script is applied.
    enum class Etapa { Manifesto, Assinatura, Script };

    void montarTela();
    QWidget* montarProgresso();
    void conectarHandlers();
    void conectar();
    void prepararExecucao();
    void baixar(Etapa etapa);
    void baixarDepois(Etapa etapa);
    void verificarManifesto();
    void receberScript();
    void aplicacaoTerminada();
    void baixarExecutavel();
    void instalarExecutavel();
    void concluir();
    void encerrarComFalha(const QString& causa);
    template <typename Step>
    void executarPasso(Step&& passo);
    void mostrarStatus(const QString& texto, const QColor& cor);
    QString arquivoBaixado(const QString& nome) const;

    std::unique_ptr<QTemporaryDir> pastaDaExecucao_;
    Etapa etapa_ = Etapa::Manifesto;
    std::optional<atualizacao::UpdateManifest> manifesto_;
    QByteArray script_;
    bool scriptAberto_ = false;
    std::unique_ptr<QThread> aplicacao_;
    double ultimaVersaoLida_ = 0;
    QString falhaDaAplicacao_;  // written by the applying thread, read after it ended
};

inline QPointer<TFAtualizador> FAtualizador;
