/*
 * Handles manual cash-book entries on the registration pattern. Alterar and Excluir are hidden,
 * and F-key shortcuts are installed by hand. The entry as typed is copied into a Lancamento before
 * saveRow's operation starts. Inside applyKeepingTyped the account and the date are checked, the
 * placeholder row is deleted, and the entry is posted through DM->atualizar_caixa under the
 * placeholder's code. A refused check is thrown as EntradaRecusada; btnSalvarClick catches it,
 * shows its text and focuses its field. The window refuses to close while Salvar is enabled.
 */
#include "finance/UMovCaixa.h"

#include <QKeyEvent>

#include "core/Rights.h"
#include "core/UDM.h"
#include "finance/UConsultaFluxoCaixa.h"
#include "forms/MenuWindows.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kConta = QStringLiteral("CONTA");

constexpr int kCodeCharacters = 8;
constexpr int kValueCharacters = 18;
constexpr int kListCharacters = 40;

// What Salvar refuses before anything is posted; the entry stays open.
struct EntradaRecusada {
    QString texto;
    QWidget* campo;
};

// The account's NATUREZA as the database holds it now; nothing when it is gone.
std::optional<QString> naturezaDaConta(qint64 conta) {
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral("select NATUREZA from TCONTAS where CODIGO = :conta");
    query.ParamByName(QStringLiteral("conta")).setAsInteger(conta);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.FieldByName(QStringLiteral("NATUREZA")).AsString();
}

void excluirPlaceholder(qint64 codigo) {
    Query remove(*DM->SQLConnection1);
    remove.SQL() << QStringLiteral("delete from TMOV_CAIXA where CODIGO = :codigo");
    remove.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    remove.ExecSQL();
}

// The entry as typed.
struct Lancamento {
    qint64 placeholder;
    qint64 conta;
    QString documento;
    double valor;
    QDate data;
    QString descricao;
};

Lancamento lancamentoDigitado(ClientDataset& mov) {
    return {mov.FieldByName(kCodigo).AsInteger(),
            mov.FieldByName(kConta).AsInteger(),
            mov.FieldByName(QStringLiteral("DOCUMENTO")).AsString(),
            mov.FieldByName(QStringLiteral("VALOR")).AsFloat(),
            mov.FieldByName(QStringLiteral("DATA")).AsDate(),
            mov.FieldByName(QStringLiteral("DESCRICAO")).AsString()};
}

RegistrationConfig movCaixaConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("MOV_CAIXA");
    config.caption = QStringLiteral("Lançamento de Movimentações Financeiras");
    config.searchPage = false;
    config.consultWindow = [](QWidget* owner) -> Form& {
        return createForm(FConsultaFluxoCaixa, owner);
    };
    // With the base shortcuts off, the window's own keys in installEntryShortcuts are the only
    // ones.
    config.deleteButton = false;
    config.shortcuts = ShortcutGating::None;
    return config;
}

}  // namespace

TFMovCaixa::TFMovCaixa(QWidget* owner) : RegistrationWindow(owner, movCaixaConfig()) {
    setObjectName(QStringLiteral("FMovCaixa"));
    // Entries are never altered or deleted here; FormShow and btnSalvarClick also keep Alterar
    // disabled.
    btnAlterar->hide();
    btnExcluir->hide();
    layOutFields();
    installEntryShortcuts();
    connectHandler(btnConta, &QPushButton::clicked, this, &TFMovCaixa::btnContaClick);
}

Form* TFMovCaixa::formVariable() const {
    return FMovCaixa;
}

void TFMovCaixa::layOutFields() {
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("CÓDIGO"), kCodigo, CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit("DBEdit2", QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"));
    DBEdit3 = makeEdit(kConta);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", kConta, DM->DSCONTA, QStringLiteral("NOME"),
                                   kListCharacters);
    btnConta = makePickerButton(fieldsArea(), "btnConta", QStringLiteral("(F3)"));
    btnConta->setToolTip(QStringLiteral("Tipos de Receitas/Despesas"));
    addRow(QStringLiteral("TIPO DE RECEITA/DESPESA"), {DBEdit3, DBLookupComboBox1, btnConta});
    addDataControl(btnConta);
    DBEdit4 = addEdit("DBEdit4", QStringLiteral("DATA"), QStringLiteral("DATA"));
    DBEdit5 = addEdit("DBEdit5", QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUMENTO"));
    DBEdit6 = addEdit("DBEdit6", QStringLiteral("VALOR"), QStringLiteral("VALOR"));
    setWidthInCharacters(DBEdit1, kCodeCharacters);
    setWidthInCharacters(DBEdit3, kCodeCharacters);
    setWidthInCharacters(DBEdit4, kValueCharacters);
    setWidthInCharacters(DBEdit6, kValueCharacters);
    setFirstField(DBEdit2);
    // The list moves on with Enter and back with Backspace.
    DBLookupComboBox1->OnKeyDown = [this](QKeyEvent& key) {
        if (key.key() != Qt::Key_Backspace)
            return false;
        DBLookupComboBox1->behaviour().moveFocus(false);
        return true;
    };
}

// Each key acts only while its button is enabled.
void TFMovCaixa::installEntryShortcuts() {
    addHiddenShortcut(QStringLiteral("Novo1"), QKeySequence(Qt::Key_F1), btnNovo);
    addHiddenShortcut(QStringLiteral("Salvar1"), QKeySequence(Qt::Key_F5), btnSalvar);
    addHiddenShortcut(QStringLiteral("Cancelar1"), QKeySequence(Qt::Key_Escape), btnCancelar);
    addHiddenShortcut(QStringLiteral("Consultar1"), QKeySequence(Qt::Key_F8), btnConsultar);
    addHiddenShortcut(QStringLiteral("Sair1"), QKeySequence(Qt::Key_F4), btnSair);
    // F3 matches the "(F3)" caption of btnConta.
    addHiddenShortcut(QStringLiteral("Conta1"), QKeySequence(Qt::Key_F3), btnConta);
}

void TFMovCaixa::FormShow() {
    // Both the movements and the revenue/expense types feeding the list are opened before the base
    // show.
    for (ClientDataset* rows : {&dataset(), DM->TBCONTA})
        if (!rows->Active())
            rows->Open();
    RegistrationWindow::FormShow();
    // Set after the base show so Alterar ends disabled whatever state that show leaves it in.
    btnAlterar->setEnabled(false);
}

bool TFMovCaixa::FormCloseQuery() {
    // An enabled Salvar is the sign that an entry is open.
    if (!btnSalvar->isEnabled())
        return true;
    showInformation(kFecharDuranteLancamento);
    return false;
}

void TFMovCaixa::btnSalvarClick() {
    // A declined confirmation leaves the entry open and puts the focus back on the description.
    if (!confirm(kSalvarMovimentacaoCaixa)) {
        DBEdit2->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        // saveRow runs during this call; an EntradaRecusada it throws ends here with the message,
        // and the entry stays open.
        RegistrationWindow::btnSalvarClick();
    } catch (const EntradaRecusada& recusa) {
        showInformation(recusa.texto);
        recusa.campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reached only after a save that was not refused.
    btnAlterar->setEnabled(false);
}

// The account decides the posting's direction: it is read inside the
// operation, so an account another desktop deleted meanwhile posts nothing.
// The posting takes the placeholder's place under its code, the one the
// window showed while the entry was typed (the placeholder's row, without
// day row or value, goes first).
void TFMovCaixa::saveRow() {
    // Example: with placeholder code 57, row 57 is deleted and atualizar_caixa gets 57 as its last
    // argument. showStoredRow then shows row 57. The account is checked before the date, and both
    // refusals come before the deletion.
    ClientDataset& mov = dataset();
    const Lancamento lancamento = lancamentoDigitado(mov);
    applyKeepingTyped(mov, [&] {
        const std::optional<QString> natureza = naturezaDaConta(lancamento.conta);
        if (!natureza)
            throw EntradaRecusada{kInformeTipoReceitaDespesa, DBEdit3};
        if (!lancamento.data.isValid())
            throw EntradaRecusada{kInformeDataMovimentacao, DBEdit4};
        excluirPlaceholder(lancamento.placeholder);
        DM->atualizar_caixa(lancamento.conta, lancamento.documento, lancamento.valor,
                            lancamento.data, *natureza, lancamento.descricao,
                            lancamento.placeholder);
    });
    showStoredRow(&mov, lancamento.placeholder);
}

void TFMovCaixa::btnConsultarClick() {
    // The user is read at the click; unlike TFMovBancaria, the consult window is opened directly
    // rather than through the base click.
    if (!rights::readSignedInUser().isAdministrator()) {
        showInformation(kSemPrivilegioAdministrador);
        return;
    }
    openConsultWindow();
}

// The account picked is the revenue/expense types window's current row.
void TFMovCaixa::btnContaClick() {
    // The TFConta window runs modally. Its current row is copied only when an entry is open and
    // the table is active and not empty. Otherwise CONTA is left as it was.
    showModal(createMenuWindow(QStringLiteral("TFConta"), this));
    if (dataset().State() == DatasetState::Browse || !DM->TBCONTA->Active() ||
        DM->TBCONTA->IsEmpty())
        return;
    dataset().FieldByName(kConta).setAsInteger(DM->TBCONTA->FieldByName(kCodigo).AsInteger());
    DBEdit3->setFocus(Qt::OtherFocusReason);
}
