/*
 * The user-maintenance window has a record page and a search grid, both bound to the user table
 * through DM->DSUSUARIO. The record page holds the login, two unbound password boxes, the user
 * type and one permission checkbox per captioned rights flag. setEditing switches the window
 * between browsing and editing. Novo and Alterar open an insert or an edit on the table. Salvar
 * checks the two passwords, refuses a login already in use, writes the hashed password only when
 * one was typed, and applies the change. Cancelar discards the edit, and Excluir deletes the row
 * and applies at once. Each time the window is shown it reloads the table and rejects anyone who
 * is not an administrator.
 */
#include "app/UUsuarios.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Rights.h"
#include "core/UDM.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/sys/Passwords.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

// This column name is shared by the bound login box, the grid column and the duplicate-login
// query.
const QString kLogin = QStringLiteral("LOGIN");

// Password boxes are plain Edits, not bound to SENHA. A typed password reaches the table only
// through hashPassword in btnSalvarClick.
Edit* makePasswordBox(QWidget* parent, const char* name) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setCharCase(CharCase::Upper);
    box->setPasswordChar(QLatin1Char('*'));
    return box;
}

}  // namespace

TFUsuarios::TFUsuarios(QWidget* owner) : Form(owner) {
    buildWindow();
    addStandardShortcuts();
}

TFUsuarios::~TFUsuarios() = default;

Form* TFUsuarios::formVariable() const {
    return FUsuarios;
}

void TFUsuarios::buildWindow() {
    setObjectName(QStringLiteral("FUsuarios"));
    setWindowTitle(QStringLiteral("Cadastro de Usuários do Sistema"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildRecordPage(), QStringLiteral("Cadastro de Usuários do Sistema"));
    PageControl1->addTab(buildSearchPage(), QStringLiteral("Consulta de Usuários"));
    layout->addWidget(PageControl1);

    // The connections are made only after buildRecordPage has created the buttons. Connecting
    // earlier would use pointers that are not yet set.
    connectHandler(btnNovo, &QPushButton::clicked, this, &TFUsuarios::btnNovoClick);
    connectHandler(btnAlterar, &QPushButton::clicked, this, &TFUsuarios::btnAlterarClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &TFUsuarios::btnSalvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &TFUsuarios::btnCancelarClick);
    connectHandler(btnExcluir, &QPushButton::clicked, this, &TFUsuarios::btnExcluirClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &TFUsuarios::btnSairClick);
    // Both pages share DM->DSUSUARIO, so a double-click in the grid shows that row on the record
    // page.
    connect(DBGrid1, &DBGrid::DblClick, this, [this] { PageControl1->setCurrentIndex(0); });

    // The repetition box's Enter and Down save; Up goes back.
    Edit1->OnKeyDown = clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnSalvar}});
}

QWidget* TFUsuarios::buildRecordPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* columns = new QHBoxLayout(page);

    auto* fields = new QVBoxLayout;
    auto* boxes = new QGridLayout;
    DBEdit1 = new DBEdit(page);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setCharCase(CharCase::Upper);
    DBEdit1->setDataSource(DM->DSUSUARIO);
    DBEdit1->setDataField(kLogin);
    DBEdit2 = makePasswordBox(page, "DBEdit2");
    Edit1 = makePasswordBox(page, "Edit1");
    boxes->addWidget(makeCaption(QStringLiteral("LOGIN:"), DBEdit1, page), 0, 0);
    boxes->addWidget(DBEdit1, 0, 1);
    boxes->addWidget(makeCaption(QStringLiteral("SENHA:"), DBEdit2, page), 1, 0);
    boxes->addWidget(DBEdit2, 1, 1);
    boxes->addWidget(makeCaption(QStringLiteral("REPITA A SENHA:"), Edit1, page), 2, 0);
    boxes->addWidget(Edit1, 2, 1);
    fields->addLayout(boxes);

    auto* tipos = new QHBoxLayout;
    DBRadioGroup1 = new DBRadioGroup(page);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioGroup1->setTitle(QStringLiteral("TIPOS DE USUÁRIO: "));
    DBRadioGroup1->setItems({QStringLiteral("ADMINISTRADOR"), QStringLiteral("USUARIO")});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->setDataSource(DM->DSUSUARIO);
    DBRadioGroup1->setDataField(QStringLiteral("TIPO"));
    // RadioSuporte is bound to no field, and setEditing never enables it, so it stays disabled.
    RadioSuporte = new QRadioButton(QStringLiteral("SUPORTE"), page);
    RadioSuporte->setObjectName(QStringLiteral("RadioSuporte"));
    RadioSuporte->setEnabled(false);
    tipos->addWidget(DBRadioGroup1, 1);
    tipos->addWidget(RadioSuporte);
    fields->addLayout(tipos);

    GroupPermissoes = new QGroupBox(QStringLiteral("PERMISSÕES: "), page);
    GroupPermissoes->setObjectName(QStringLiteral("GroupPermissoes"));
    auto* flags = new QVBoxLayout(GroupPermissoes);
    int number = 1;
    // Flags with an empty caption get no checkbox, but btnNovoClick still sets their starting
    // value. The numbering counts only boxes actually made: if the second flag has no caption, the
    // third flag's box is named DBCheckBox2.
    for (const rights::UserFlag& flag : rights::userFlags()) {
        if (flag.caption.isEmpty())
            continue;
        auto* box = new DBCheckBox(GroupPermissoes);
        box->setObjectName(QStringLiteral("DBCheckBox%1").arg(number++));
        box->setText(flag.caption);
        box->setDataSource(DM->DSUSUARIO);
        box->setDataField(flag.column);
        flags->addWidget(box);
        permissoes.push_back(box);
    }
    fields->addWidget(GroupPermissoes);
    fields->addStretch(1);
    columns->addLayout(fields, 1);

    auto* column = new QVBoxLayout;
    ButtonColumn buttons(page, column);
    btnNovo = buttons.add("btnNovo", QStringLiteral("Novo"));
    btnAlterar = buttons.add("btnAlterar", QStringLiteral("Alterar"));
    btnSalvar = buttons.add("btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = buttons.add("btnCancelar", QStringLiteral("Cancelar"));
    btnExcluir = buttons.add("btnExcluir", QStringLiteral("Excluir"));
    btnSair = buttons.add("btnSair", QStringLiteral("Sair"));
    buttons.end();
    columns->addLayout(column);
    return page;
}

QWidget* TFUsuarios::buildSearchPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QVBoxLayout(page);
    DBGrid1 = new DBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DM->DSUSUARIO);
    DBGrid1->addColumn(kLogin, kLogin, 200);
    DBGrid1->addColumn(QStringLiteral("TIPO"), QStringLiteral("TIPO DE USUÁRIO"), 160);
    DBGrid1->setRowSelect(true);
    layout->addWidget(DBGrid1);
    return page;
}

// This is a linear search by bound column. It returns nullptr for a column that has no box, such
// as a flag without a caption.
DBCheckBox* TFUsuarios::permissao(const QString& column) const {
    for (DBCheckBox* box : permissoes) {
        if (box->dataField() == column)
            return box;
    }
    return nullptr;
}

void TFUsuarios::FormShow() {
    ClientDataset& usuarios = *DM->TBUSUARIO;
    // Closing and reopening the table reloads it from the database on every show, so changes made
    // elsewhere appear.
    usuarios.Close();
    usuarios.Open();
    if (!rights::readSignedInUser().isAdministrator()) {
        // The reject is queued so that it runs after showing has finished. The early return leaves
        // the window in whatever enabled state the construction gave it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    navegar();
    aplicar_cor();
}

// While editing, every button that could leave the row (new, change, delete, exit) is disabled,
// and only save and cancel are enabled. The fields accept input only in that state.
void TFUsuarios::setEditing(bool editing) {
    for (QWidget* box : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2),
                         static_cast<QWidget*>(Edit1), static_cast<QWidget*>(DBRadioGroup1),
                         static_cast<QWidget*>(GroupPermissoes)})
        box->setEnabled(editing);
    for (QPushButton* button : {btnNovo, btnAlterar, btnExcluir, btnSair})
        button->setEnabled(!editing);
    for (QPushButton* button : {btnSalvar, btnCancelar}) button->setEnabled(editing);
}

void TFUsuarios::navegar() {
    setEditing(false);
    // The unbound password boxes are emptied on every return to browsing, so a typed password
    // never carries over to another row.
    clearPasswords();
}

void TFUsuarios::editar() {
    setEditing(true);
    PageControl1->setCurrentIndex(0);
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TFUsuarios::clearPasswords() {
    DBEdit2->setText(QString());
    Edit1->setText(QString());
}

void TFUsuarios::btnNovoClick() {
    ClientDataset& usuarios = *DM->TBUSUARIO;
    usuarios.Insert();
    // A new user starts as an ordinary "USUARIO". Each flag is set to its newUserValue, or to null
    // when that value is empty.
    usuarios.FieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("USUARIO"));
    for (const rights::UserFlag& flag : rights::userFlags()) {
        Field& field = usuarios.FieldByName(flag.column);
        if (flag.newUserValue.isEmpty())
            field.Clear();
        else
            field.setAsString(flag.newUserValue);
    }
    // novoRegistro_ makes saving require a password and always run the duplicate-login query.
    novoRegistro_ = true;
    clearPasswords();
    editar();
}

void TFUsuarios::btnAlterarClick() {
    ClientDataset& usuarios = *DM->TBUSUARIO;
    // With no rows there is nothing to change, and no edit is opened.
    if (usuarios.IsEmpty())
        return;
    usuarios.Edit();
    novoRegistro_ = false;
    // The login as it was before editing lets refuseDuplicateLogin skip the query when the login
    // is kept unchanged.
    loginEmEdicao_ = usuarios.FieldByName(kLogin).AsString();
    clearPasswords();
    editar();
}

// A login another user already has (a new user's, or a changed one) is
// refused here, before anything is stored, so that the person keeps what was
// typed; a login taken meanwhile by another desktop is refused by the
// database, and the typing stays all the same.
void TFUsuarios::refuseDuplicateLogin() {
    const QString login = DM->TBUSUARIO->FieldByName(kLogin).AsString();
    // Keeping the login unchanged skips the count, because it would find the row itself. For
    // example, editing "MARIA" without renaming would otherwise count 1 and be refused.
    if (!novoRegistro_ && login == loginEmEdicao_)
        return;
    const qint64 existing = Query::scalarInt(
        *DM->SQLConnection1, QStringLiteral("select count(*) from TUSUARIO where LOGIN = :login"),
        {{QStringLiteral("login"), login}});
    // The throw comes before the password is written or anything is applied, so the row stays in
    // edit with what was typed.
    if (existing > 0)
        throw DatabaseError(QStringLiteral("Já existe um usuário com o login %1!").arg(login));
}

void TFUsuarios::btnSalvarClick() {
    moveFocusToSink();
    // Both boxes are upper-cased before comparing and hashing, so case never makes a mismatch.
    const QString senha = DBEdit2->Text().toUpper();
    const QString repeticao = Edit1->Text().toUpper();
    if (senha != repeticao) {
        showInformation(QStringLiteral("Senhas não conferem!"));
        return;
    }
    // For an existing user, two empty boxes pass both checks, SENHA is left untouched below, and
    // the stored hash is kept.
    if (senha.isEmpty() && novoRegistro_) {
        showInformation(QStringLiteral("Informe a senha do novo usuário!"));
        return;
    }
    ClientDataset& usuarios = *DM->TBUSUARIO;
    refuseDuplicateLogin();
    if (!senha.isEmpty())
        usuarios.FieldByName(QStringLiteral("SENHA")).setAsString(hashPassword(senha));
    applyKeepingTyped(usuarios);
    // The flag is reset only after a successful apply. If applyKeepingTyped throws, a new record
    // still needs its password and still gets the duplicate check on the next save.
    novoRegistro_ = false;
    navegar();
}

void TFUsuarios::btnCancelarClick() {
    discardTyping();
    // discardTyping runs before Cancel, then the flag is reset so the next save starts with no
    // insert pending.
    DM->TBUSUARIO->Cancel();
    novoRegistro_ = false;
    navegar();
}

void TFUsuarios::btnExcluirClick() {
    ClientDataset& usuarios = *DM->TBUSUARIO;
    // Deleting on an empty table is skipped before the confirmation is asked.
    if (usuarios.IsEmpty())
        return;
    if (!confirm(QStringLiteral("Você realmente deseja excluir o usuário?")))
        return;
    // The delete is applied right away, so a confirmed removal reaches the database without a
    // separate save.
    usuarios.Delete();
    usuarios.ApplyUpdates(0);
}

void TFUsuarios::btnSairClick() {
    close();
}
