/*
 * Runs the login window. On creation it reads the first line of the configuration file, creates
 * the data module, writes the database path on a first run, opens TBUSUARIO and may prefill a
 * configured default account. Entrar accepts either the offered account as offered or a password
 * that verifies against the stored one, which is hashed on first use if it was kept in clear. It
 * then hides this window, records LoginUsuario and shows the loading window modally. The controls
 * stay disabled, and the handlers stay guarded by loginDisponivel_, until oferecerLogin has run.
 */
#include "app/ULogin.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/UCarregandoSistema.h"
#include "app/UTrocarSenha.h"
#include "core/Globals.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Passwords.h"
#include "platform/sys/Settings.h"
#include "platform/sys/TextFiles.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kArquivoConfiguracao = QStringLiteral("ConfiguracoesMERIVOX.txt");

}  // namespace

// False when no row has the upper-cased login or the password does not verify. On success the
// dataset stays on that row, which the edit below relies on.
bool conferirSenhaUsuario(ClientDataset& usuarios, const QString& login, const QString& senha) {
    if (!usuarios.Locate(QStringLiteral("LOGIN"), login.toUpper()))
        return false;
    Field& campoSenha = usuarios.FieldByName(QStringLiteral("SENHA"));
    const QString armazenada = campoSenha.AsString();
    if (!verifyPassword(armazenada, senha))
        return false;
    if (!isPasswordHash(armazenada)) {
        // A password still kept in clear is replaced by its hash on its first use.
        try {
            usuarios.Edit();
            campoSenha.setAsString(hashPassword(senha));
            usuarios.Post();
            usuarios.ApplyUpdates(0);
        } catch (...) {
            if (usuarios.State() != DatasetState::Browse)
                usuarios.Cancel();
            throw;
        }
    }
    return true;
}

TFLogin::TFLogin(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FLogin"));
    montarTela();
    ligarTeclado();
    // FormCreate runs after the controls exist, because it disables them and may fill them in.
    runHandler([this] { FormCreate(); });
}

TFLogin::~TFLogin() {
    // The windows opened from here go before the data module they use.
    delete FCarregandoSistema.data();
    delete FTrocarSenha.data();
}

void TFLogin::montarTela() {
    setWindowTitle(QStringLiteral("Login"));

    Label1 = new QLabel(QStringLiteral("Usuário:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new Edit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setCharCase(CharCase::Upper);
    Edit1->setMaxLength(20);

    Label2 = new QLabel(QStringLiteral("Senha:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new Edit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The password box also upper-cases what is typed, which is why the offered password is filled
    // in and compared upper-cased.
    Edit2->setCharCase(CharCase::Upper);
    Edit2->setPasswordChar(QLatin1Char('*'));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Label4 = new QLabel(Bevel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(Bevel1);
    Label5->setObjectName(QStringLiteral("Label5"));
    auto* dica = new QHBoxLayout(Bevel1);
    dica->setContentsMargins(8, 4, 8, 4);
    dica->addWidget(Label4);
    dica->addWidget(Label5);
    dica->addStretch(1);

    // The link target is only there to make the text clickable; activating it runs Label6Click.
    Label6 = new QLabel(QStringLiteral("<a href=\"#\">Alterar Usuário ou Senha</a>"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setTextFormat(Qt::RichText);
    Label6->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    Label6->setCursor(Qt::PointingHandCursor);
    connectHandler(Label6, &QLabel::linkActivated, this, &TFLogin::Label6Click);

    btnEntrar = makeButton(this, "btnEntrar", QStringLiteral("Entrar"));
    connectHandler(btnEntrar, &QPushButton::clicked, this, &TFLogin::btnEntrarClick);
    btnCancelar = makeButton(this, "btnCancelar", QStringLiteral("Cancelar"));
    connectHandler(btnCancelar, &QPushButton::clicked, this, &TFLogin::btnCancelarClick);

    auto* grade = new QGridLayout;
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(Edit1, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(Edit2, 1, 1);
    grade->setColumnStretch(1, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Label6);
    botoes->addStretch(1);
    botoes->addWidget(btnEntrar);
    botoes->addWidget(btnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(grade);
    layout->addWidget(Bevel1);
    layout->addLayout(botoes);
    setFixedSize(380, 170);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, btnEntrar);
    setTabOrder(btnEntrar, btnCancelar);
}

void TFLogin::ligarTeclado() {
    // The user box: Enter, Down and Up move as in every box.
    Edit1->OnKeyDown = clickOnKeys({{{Qt::Key_Escape}, btnCancelar}});
    Edit2->OnKeyDown = clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnEntrar},
                                    {{Qt::Key_Escape}, btnCancelar}});
}

Form* TFLogin::formVariable() const {
    return FLogin;
}

void TFLogin::FormCreate() {
    // Everything is disabled first, so a missing configuration file leaves a window where only
    // Cancelar works.
    impedirLogin();
    DiretorioSistema = installDir();
    const QString arquivo = DiretorioSistema + kArquivoConfiguracao;
    const std::optional<QString> linha = readFirstLine(arquivo);
    // No file, so no line: the error is shown and login stays impossible.
    if (!linha) {
        showError(QStringLiteral("O arquivo de configuração \"%1\" não foi encontrado na pasta "
                                 "do sistema (%2).\nSem ele não é possível entrar no sistema.")
                      .arg(kArquivoConfiguracao, DiretorioSistema));
        return;
    }
    // An empty or blank first line marks the first run on this desktop.
    const bool primeiraExecucao = linha->trimmed().isEmpty();
    criarModuloDeDados();
    if (primeiraExecucao) {
        // First run on this desktop: the databases beside the executable are
        // complete now. A start killed before this line is written finds the
        // empty line again and finishes the set-up on the same files.
        const QString banco = installDir() + QStringLiteral("MERIVOX.GDB");
        writeSingleValue(arquivo, banco);
        DiretorioSistema = banco;
    }
    oferecerLogin();
}

void TFLogin::criarModuloDeDados() {
    DM = new TDM(this);
    DM->DataModuleCreate();
}

void TFLogin::oferecerLogin() {
    // The table is opened before oferecerContaPadrao, which searches it.
    DM->TBUSUARIO->Open();
    oferecerContaPadrao();
    Edit1->setEnabled(true);
    Edit2->setEnabled(true);
    btnEntrar->setEnabled(true);
    Label6->setEnabled(true);
    loginDisponivel_ = true;
}

void TFLogin::oferecerContaPadrao() {
    const InstallationSettings settings = InstallationSettings::current();
    const QString login = settings.defaultLoginUser().toUpper();
    const QString senha = settings.defaultLoginPassword();
    ClientDataset& usuarios = *DM->TBUSUARIO;
    // An offer is made only when a default login is configured, its row exists and the configured
    // password verifies; the offer keeps the stored hash that passed.
    const bool ofertar =
        !login.isEmpty() && usuarios.Locate(QStringLiteral("LOGIN"), login) &&
        verifyPassword(usuarios.FieldByName(QStringLiteral("SENHA")).AsString(), senha);
    // Cleared first, so an earlier offer never outlives a failed check.
    contaOferecida_ = {};
    if (ofertar)
        contaOferecida_ = {login, senha.toUpper(),
                           usuarios.FieldByName(QStringLiteral("SENHA")).AsString()};
    Label4->setVisible(ofertar);
    Label5->setVisible(ofertar);
    Bevel1->setVisible(ofertar);
    if (!ofertar)
        return;
    // The hint shows the account in lower case, while the boxes get it upper-cased: a configured
    // "admin" shows "Usuário: admin" and fills "ADMIN".
    Label4->setText(QStringLiteral("Usuário: ") + login.toLower());
    Label5->setText(QStringLiteral("  Senha: ") + senha.toLower());
    Edit1->setText(login);
    Edit2->setText(senha.toUpper());
}

// The offered account entered as offered was verified when it was offered:
// the slow password hash is not worked out a second time, as long as the row
// still holds the hash that was verified.
bool TFLogin::contaOferecidaConfere(const QString& login, const QString& senha) {
    // Typing "abc" for an offered "ABC" still matches after toUpper. A stored value that is not a
    // hash takes the full check instead, so it gets rehashed there.
    if (contaOferecida_.login.isEmpty() || login != contaOferecida_.login ||
        senha.toUpper() != contaOferecida_.senha || !isPasswordHash(contaOferecida_.hash))
        return false;
    ClientDataset& usuarios = *DM->TBUSUARIO;
    // The row is read again, so if the password was changed since the offer, the stored hash
    // differs and the full verification runs.
    return usuarios.Locate(QStringLiteral("LOGIN"), login) &&
           usuarios.FieldByName(QStringLiteral("SENHA")).AsString() == contaOferecida_.hash;
}

void TFLogin::impedirLogin() {
    loginDisponivel_ = false;
    Label4->setVisible(false);
    Label5->setVisible(false);
    Bevel1->setVisible(false);
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    btnEntrar->setEnabled(false);
    Label6->setEnabled(false);
}

void TFLogin::btnEntrarClick() {
    // No login is attempted until oferecerLogin has enabled it and the data module exists.
    if (!loginDisponivel_ || !DM)
        return;
    ClientDataset& usuarios = *DM->TBUSUARIO;
    if (!usuarios.Active())
        usuarios.Open();
    const QString login = Edit1->Text().toUpper();
    // The offered account is tried first, so the slow verification runs only when the entry
    // differs from the offer.
    if (!contaOferecidaConfere(login, Edit2->Text()) &&
        !conferirSenhaUsuario(usuarios, login, Edit2->Text())) {
        showInformation(QStringLiteral("Usuário ou Senha não Conferem !"));
        Edit1->clear();
        Edit2->clear();
        Edit1->setFocus();
        return;
    }
    // The login window is hidden, not closed, so it stays alive as owner of the loading window,
    // and closing the program from outside then ends it directly.
    hide();
    LoginUsuario = login;
    TFCarregandoSistema& carregando = createForm(FCarregandoSistema, this);
    showModal(carregando);
}

void TFLogin::btnCancelarClick() {
    close();
}

void TFLogin::Label6Click() {
    if (!loginDisponivel_ || !DM)
        return;
    // The password window is only reachable under the same guard as Entrar.
    TFTrocarSenha& trocarSenha = createForm(FTrocarSenha, this);
    showModal(trocarSenha);
}

void TFLogin::FormClose() {
    // Closing the login window, whether through Cancelar, Escape or its border, ends the program.
    endProgram();
}
