/*
 * Runs the loading window. When it is shown it starts a TCarregamento thread over the data module,
 * and that thread's step, completion and failure hand-offs come back through callbacks guarded by
 * QPointer. A step moves the bar and lists its caption. A failure reports the error and ends the
 * program. Completion sets a flag, and the 500 ms timer, or a queued call made at completion,
 * turns that flag into the main window: it is built by the installed creator and shown modally
 * once this window hides. pararCarregamento stops and deletes the thread, both on failure and in
 * the destructor.
 */
#include "app/UCarregandoSistema.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/UMenu.h"
#include "core/UCarregamento.h"
#include "core/UDM.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"

namespace {

// A function-local static, so the creator slot exists on first use; it holds an empty function
// until something is installed.
CriadorJanelaPrincipal& criadorInstalado() {
    static CriadorJanelaPrincipal criador;
    return criador;
}

}  // namespace

QDialog& criarJanelaPrincipal(QWidget* owner) {
    // An empty std::function tests false, so with nothing installed, or after
    // setCriadorJanelaPrincipal(nullptr), the default TFMenu is created into FMenu.
    if (const CriadorJanelaPrincipal& criador = criadorInstalado())
        return criador(owner);
    return createForm(FMenu, owner);
}

void setCriadorJanelaPrincipal(CriadorJanelaPrincipal criador) {
    criadorInstalado() = std::move(criador);
}

TFCarregandoSistema::TFCarregandoSistema(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FCarregandoSistema"));
    montarTela();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connectHandler(Timer1, &QTimer::timeout, this, &TFCarregandoSistema::Timer1Timer);
    // The timer runs from construction onward, even before the window is shown; Timer1Timer does
    // nothing until concluido_ is set.
    Timer1->start();
}

TFCarregandoSistema::~TFCarregandoSistema() {
    pararCarregamento();
}

void TFCarregandoSistema::montarTela() {
    setWindowTitle(QStringLiteral("Carregando o Sistema..."));
    // No border icons: the person cannot close the window while it loads.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(720, 440);

    Label1 = new QLabel(QStringLiteral("PROGRESSO"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Label2 = new QLabel(QStringLiteral("DADOS CARREGADOS:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(negrito);

    ListBox1 = new ListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setColumns(3);
    ListBox1->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(ListBox1, 1);

    focusSink();  // Edit1: takes the focus so that no visible control has it
}

Form* TFCarregandoSistema::formVariable() const {
    return FCarregandoSistema;
}

void TFCarregandoSistema::FormShow() {
    focusSink()->setFocus();
    // A repeated FormShow starts no second loader while one runs or after loading has ended; with
    // no data module there is nothing to load.
    if (carregamento_ || concluido_ || !DM)
        return;
    // The callbacks capture a QPointer rather than this, so a hand-off that arrives after the
    // window is deleted does nothing.
    QPointer<TFCarregandoSistema> janela = this;
    EntregaCarregamento entrega;
    entrega.passo = [janela](int posicao, const QString& legenda) {
        if (janela)
            janela->aplicarPasso(posicao, legenda);
    };
    entrega.conclusao = [janela] {
        if (janela)
            janela->aplicarConclusao();
    };
    entrega.falha = [janela](const QString& erro) {
        if (janela)
            janela->aplicarFalha(erro);
    };
    auto* carregamento = new TCarregamento(*DM, this, std::move(entrega));
    carregamento->liberarAoTerminar();
    // carregamento_ is a QPointer, so it reads null once the thread object is deleted, and
    // pararCarregamento then skips it.
    carregamento_ = carregamento;
    carregamento->start(QThread::HighestPriority);
}

void TFCarregandoSistema::aplicarPasso(int posicao, const QString& legenda) {
    if (falhou_)
        return;
    // Every step moves the bar, but only a named step reaches the list and the label: position 40
    // with "CLIENTES" adds "CLIENTES" and shows "PROGRESSO 40%".
    ProgressBar1->setValue(posicao);
    if (legenda.isEmpty())
        return;
    ListBox1->addItem(legenda);
    Label1->setText(QStringLiteral("PROGRESSO %1%").arg(posicao));
}

// The hand-over follows at once, not at the timer's next tick; the timer
// still checks, and the flag makes the main window once.
void TFCarregandoSistema::aplicarConclusao() {
    // After a failure, late hand-offs are dropped, so the main window is never created.
    if (falhou_)
        return;
    concluido_ = true;
    // The call is queued, so Timer1Timer runs after this hand-off returns. Whichever of it and the
    // timer runs first clears concluido_, and the other returns at once.
    QMetaObject::invokeMethod(
        this, [this] { runHandler([this] { Timer1Timer(); }); }, Qt::QueuedConnection);
}

void TFCarregandoSistema::aplicarFalha(const QString& erro) {
    if (falhou_)
        return;
    falhou_ = true;
    // The timer stops and the thread is joined before the message box opens, so no tick or
    // hand-off interleaves with it; done(Rejected) then ends this window's modal loop.
    Timer1->stop();
    pararCarregamento();
    showError(QStringLiteral("Não foi possível carregar os dados do sistema.\n\n%1\n\n"
                             "O sistema será encerrado.")
                  .arg(erro));
    endProgram();
    QDialog::done(QDialog::Rejected);
}

void TFCarregandoSistema::Timer1Timer() {
    if (!concluido_)
        return;
    // The flag is cleared before showModal blocks in its own loop, so timer ticks during that loop
    // find it false and no second main window is made.
    concluido_ = false;
    QDialog& janelaPrincipal = criarJanelaPrincipal(this);
    hide();
    showModal(janelaPrincipal);
    // Closing the main window ends the program.
    endProgram();
}

void TFCarregandoSistema::closeEvent(QCloseEvent* event) {
    // Every close request is refused; the window goes away only through done() or deletion.
    event->ignore();
}

void TFCarregandoSistema::pararCarregamento() {
    if (!carregamento_)
        return;
    TCarregamento* carregamento = carregamento_;
    // The member is cleared before waiting, so a second call, such as the destructor after a
    // failure, finds nothing to stop. wait blocks until the thread's run returns, and only then is
    // it deleted.
    carregamento_ = nullptr;
    carregamento->requestInterruption();
    carregamento->wait();
    delete carregamento;
}
