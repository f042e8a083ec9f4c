// The loading window: shown modally after the login while the loader thread
// opens the shared datasets; it shows the progress and, as soon as loading is
// done, creates the main window, hides itself and shows the main window modally.
#pragma once

#include <QPointer>
#include <functional>

#include "platform/ui/Form.h"

class ListBox;
class QLabel;
class QProgressBar;
class QTimer;
class TCarregamento;

class TFCarregandoSistema : public Form {
    Q_OBJECT
  public:
    explicit TFCarregandoSistema(QWidget* owner);
    ~TFCarregandoSistema() override;

    QLabel* Label1;  // "PROGRESSO", then "PROGRESSO <position>%"
    QLabel* Label2;  // "DADOS CARREGADOS:"
    QProgressBar* ProgressBar1;
    ListBox* ListBox1;  // captions of the loaded steps, three columns
    QTimer* Timer1;     // 500 ms hand-over check

    // Every 500 ms: once loading is done, creates and shows the main window (once).
    void Timer1Timer();

    // Hand-offs of the loader, run on the user-interface thread.
    void aplicarPasso(int posicao, const QString& legenda);  // empty caption: bar only
    void aplicarConclusao();
    void aplicarFalha(const QString& erro);

    bool carregamentoConcluido() const { return concluido_; }

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void montarTela();
    void pararCarregamento();

    QPointer<TCarregamento> carregamento_;
    bool concluido_ = false;  // set by the last hand-off, reset by the timer
    bool falhou_ = false;
};

inline QPointer<TFCarregandoSistema> FCarregandoSistema;

// Creates the main window TFMenu with `owner` (the loading window) as its
// owner and stores it in FMenu. A test may install another window in its
// place with setCriadorJanelaPrincipal (nullptr: TFMenu again).
using CriadorJanelaPrincipal = std::function<QDialog&(QWidget* owner)>;
QDialog& criarJanelaPrincipal(QWidget* owner);
void setCriadorJanelaPrincipal(CriadorJanelaPrincipal criador);
