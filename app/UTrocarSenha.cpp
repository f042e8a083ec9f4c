/*
 * The password-change window lays out five boxes and two buttons, then does all of its work in the
 * confirm click. That click checks the typed current login and password against the user table,
 * makes sure the new password matches its repetition and is not empty, and only then has
 * gravarNovoUsuario write the new login and the hashed new password. It writes to the table's
 * current row. A failed write cancels the open edit and passes the error on, so no success message
 * is shown.
 */
#include "app/UTrocarSenha.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ULogin.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Passwords.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

TFTrocarSenha::TFTrocarSenha(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FTrocarSenha"));
    montarTela();
    ligarTeclado();
}

void TFTrocarSenha::montarTela() {
    setWindowTitle(QStringLiteral("Trocar Usuário e Senha"));

    // Each entry fills one member box and its label. `nome` is the suffix of both object names,
    // and `senha` makes the box a masked password box.
    const struct {
        Edit** edit;
        QLabel** label;
        const char* nome;
        const char* rotulo;
        bool senha;
    } campos[] = {
        {&Edit1, &Label1, "1", "Usuário", false},
        {&Edit2, &Label2, "2", "Senha", true},
        {&Edit3, &Label3, "3", "Novo Usuário", false},
        {&Edit4, &Label4, "4", "Nova Senha", true},
        {&Edit5, &Label5, "5", "Repita a Nova Senha", true},
    };
    auto* grade = new QGridLayout;
    int linha = 0;
    for (const auto& campo : campos) {
        *campo.label = new QLabel(QString::fromUtf8(campo.rotulo), this);
        (*campo.label)->setObjectName(QStringLiteral("Label") + QLatin1String(campo.nome));
        *campo.edit = new Edit(this);
        Edit* edit = *campo.edit;
        edit->setObjectName(QStringLiteral("Edit") + QLatin1String(campo.nome));
        // The new password and its repetition are compared as typed, letter
        // case included; only the hashing upper-cases the password.
        const bool comparadaComoDigitada = campo.edit == &Edit4 || campo.edit == &Edit5;
        edit->setCharCase(comparadaComoDigitada ? CharCase::Normal : CharCase::Upper);
        // Password boxes get masking and no length limit, while the two login boxes are capped at
        // 20 characters.
        if (campo.senha)
            edit->setPasswordChar(QLatin1Char('*'));
        else
            edit->setMaxLength(20);
        grade->addWidget(*campo.label, linha, 0);
        grade->addWidget(edit, linha, 1);
        ++linha;
    }
    grade->setColumnStretch(1, 1);

    btnEntrar = makeButton(this, "btnEntrar", QStringLiteral("Confirmar Alterações"));
    connectHandler(btnEntrar, &QPushButton::clicked, this, &TFTrocarSenha::btnEntrarClick);
    btnCancelar = makeButton(this, "btnCancelar", QStringLiteral("Cancelar"));
    connectHandler(btnCancelar, &QPushButton::clicked, this, &TFTrocarSenha::btnCancelarClick);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnEntrar);
    botoes->addWidget(btnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(grade);
    layout->addSpacing(6);
    layout->addLayout(botoes);
    setFixedSize(400, 230);

    // The tab order follows the form top to bottom and ends on the two buttons, so Tab from the
    // repetition box lands on confirm.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, btnEntrar);
    setTabOrder(btnEntrar, btnCancelar);
}

void TFTrocarSenha::ligarTeclado() {
    // The first four boxes move with Enter, Down and Up as every box does.
    for (Edit* edit : {Edit1, Edit2, Edit3, Edit4})
        edit->OnKeyDown = clickOnKeys({{{Qt::Key_F5}, btnEntrar}, {{Qt::Key_Escape}, btnCancelar}});
    // Only the last box also sends Enter and Down to confirm, so pressing Enter after repeating
    // the new password submits the form.
    Edit5->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down, Qt::Key_F5}, btnEntrar},
                     {{Qt::Key_Escape}, btnCancelar}});
}

Form* TFTrocarSenha::formVariable() const {
    return FTrocarSenha;
}

void TFTrocarSenha::btnEntrarClick() {
    ClientDataset& usuarios = *DM->TBUSUARIO;
    // The credential check reads the user table, so the table is opened here if the window is the
    // first to need it.
    if (!usuarios.Active())
        usuarios.Open();
    if (!conferirSenhaUsuario(usuarios, Edit1->Text(), Edit2->Text())) {
        showInformation(QStringLiteral("Usuário e/ou Senhas Digitados Errados !"));
        return;
    }
    // The two new passwords are compared as typed. For example, "abc" against "ABC" fails, and
    // both boxes are emptied so they are typed again.
    if (Edit4->Text() != Edit5->Text()) {
        showInformation(
            QStringLiteral("Nova Senha digitada não confere com o campo de conferimento !"));
        Edit4->clear();
        Edit5->clear();
        Edit4->setFocus();
        return;
    }
    // Two empty boxes pass the equality check above, so the empty case has to be refused here,
    // after it.
    if (Edit4->Text().isEmpty()) {
        showInformation(QStringLiteral("A Nova Senha não pode ficar em branco !"));
        Edit4->setFocus();
        return;
    }
    // The new password is upper-cased before hashing, so "abc" typed in both boxes stores the same
    // hash as "ABC". The login is upper-cased to match.
    gravarNovoUsuario(Edit3->Text().toUpper(), Edit4->Text().toUpper());
    showInformation(QStringLiteral("Alterações Realizadas com Sucesso !"));
    // If gravarNovoUsuario throws, control never reaches the success message or the close, and the
    // window stays open with what was typed.
    close();
}

void TFTrocarSenha::gravarNovoUsuario(const QString& login, const QString& senha) {
    ClientDataset& usuarios = *DM->TBUSUARIO;
    const QString hash = hashPassword(senha);
    try {
        usuarios.Edit();
        Field& campoLogin = usuarios.FieldByName(QStringLiteral("LOGIN"));
        if (login.trimmed().isEmpty())
            campoLogin.Clear();  // the required key: the post refuses it
        else
            campoLogin.setAsString(login);
        usuarios.FieldByName(QStringLiteral("SENHA")).setAsString(hash);
        usuarios.Post();
        usuarios.ApplyUpdates(0);
    } catch (...) {
        // The row keeps its stored login and password.
        if (usuarios.State() != DatasetState::Browse)
            usuarios.Cancel();
        // Rethrowing lets btnEntrarClick skip its success message and keeps the window open.
        throw;
    }
}

// Closing writes nothing, and the user table is left as it was.
void TFTrocarSenha::btnCancelarClick() {
    close();
}
