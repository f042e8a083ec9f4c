/*
 * A window for withdrawals and deposits on the registration pattern. The rows are tied to the
 * NATUREZA column and to the global NaturezaMovBancaria. The account and the cheque are each typed
 * as a code or picked by number from a list over the data module's tables. Saving and deleting go
 * through saveBankMovement and deleteBankMovement, which are given the movement rows together with
 * DM->TBCONTBANC. Consulting needs the administrator type, read at the moment of the click, and
 * deleting needs mayDelete.
 */
#include "finance/UMovBancaria.h"

#include <QPushButton>

#include "core/ModeVariables.h"
#include "core/Rights.h"
#include "core/UDM.h"
#include "finance/BankMovements.h"
#include "finance/UConsultaMovBancaria.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
constexpr int kCodeCharacters = 8;
constexpr int kValueCharacters = 16;
constexpr int kListCharacters = 30;

RegistrationConfig movBancariaConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("MOVBANC");
    config.caption = QStringLiteral("Lançamento de Saque");
    config.recordPageCaption = QStringLiteral("Saque");
    config.modeColumn = QStringLiteral("NATUREZA");
    // The address of NaturezaMovBancaria is stored, not its value, so a nature set after this
    // config is built is still seen through it.
    config.modeValue = &NaturezaMovBancaria;
    config.searchPage = false;
    config.consultWindow = [](QWidget* owner) -> Form& {
        return createForm(FConsultaMovBancaria, owner);
    };
    // Shown by btnExcluirClick when mayDelete refuses.
    config.noRightText = QStringLiteral(
        "É necessário estar logado como administrador para excluir saques/depósitos!");
    config.successMessage = false;
    config.openerFilterBack = true;
    config.arrowKeysBrowse = true;
    return config;
}

// The signed-in user, read now, is an administrator; otherwise the person is told.
bool administradorConfirmado() {
    if (rights::checkType(rights::readSignedInUser(), QStringLiteral("ADMINISTRADOR")) ==
        rights::TypeCheck::Allowed)
        return true;
    showInformation(kSemPrivilegioAdministrador);
    return false;
}

}  // namespace

// layOutFields must run first because it creates btnContas; connecting before it would use an
// unset pointer.
TFMovBancaria::TFMovBancaria(QWidget* owner) : RegistrationWindow(owner, movBancariaConfig()) {
    setObjectName(QStringLiteral("FMovBancaria"));
    layOutFields();
    connectHandler(btnContas, &QPushButton::clicked, this, &TFMovBancaria::btnContasClick);
}

Form* TFMovBancaria::formVariable() const {
    return FMovBancaria;
}

void TFMovBancaria::layOutFields() {
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("CODIGO"), kCodigo, CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    // The edit and the list below are bound to the same CONTA_BANCARIA column, so typing the code
    // and picking by account number fill one field; CHEQUE is paired the same way.
    DBEdit2 = makeEdit(QStringLiteral("CONTA_BANCARIA"));
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", QStringLiteral("CONTA_BANCARIA"),
                                   DM->DSCONTBANC, QStringLiteral("NUMERO_CONTA"), kListCharacters);
    btnContas = makePickerButton(fieldsArea(), "btnContas", QStringLiteral("Contas"));
    btnContas->setToolTip(QStringLiteral("Contas Bancárias"));
    addDataControl(btnContas);
    addRow(QStringLiteral("CONTA BANCÁRIA"), {DBEdit2, DBLookupComboBox1, btnContas});
    DBEdit8 = makeEdit(QStringLiteral("CHEQUE"));
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    DBLookupComboBox2 = makeLookup("DBLookupComboBox2", QStringLiteral("CHEQUE"), DM->DSCHEQUE,
                                   QStringLiteral("NUMERO_CHEQUE"), kListCharacters);
    addRow(QStringLiteral("CHEQUE"), {DBEdit8, DBLookupComboBox2});
    DBEdit3 = addEdit("DBEdit3", QStringLiteral("VALOR"), QStringLiteral("VALOR"));
    DBEdit4 = addEdit("DBEdit4", QStringLiteral("DATA"), QStringLiteral("DATA"));
    DBEdit9 = addEdit("DBEdit9", QStringLiteral("HORÁRIO"), QStringLiteral("HORARIO"));
    // Codes get 8 characters; value, date and time get 16.
    for (DBEdit* code : {DBEdit1, DBEdit2, DBEdit8}) setWidthInCharacters(code, kCodeCharacters);
    for (DBEdit* value : {DBEdit3, DBEdit4, DBEdit9}) setWidthInCharacters(value, kValueCharacters);
    setFirstField(DBEdit2);
}

// ---- show and states

void TFMovBancaria::FormShow() {
    // The account and cheque tables feed the two lists, so they are opened before the base show
    // runs.
    for (ClientDataset* rows : {DM->TBCONTBANC, DM->TBCHEQUE}) openIfClosed(*rows);
    RegistrationWindow::FormShow();
}

// ---- operations

void TFMovBancaria::saveRow() {
    saveBankMovement(dataset(), DM->TBCONTBANC);
}

// The checks run in order: nothing happens on a closed or empty dataset, then the right is
// checked, then the user confirms. Only after all three is the movement deleted through the
// account table.
void TFMovBancaria::btnExcluirClick() {
    if (!dataset().Active() || dataset().IsEmpty())
        return;
    if (!mayDelete()) {
        showInformation(config().noRightText);
        return;
    }
    if (!confirm(kConfirmaExclusao))
        return;
    deleteBankMovement(dataset(), DM->TBCONTBANC);
    navegar();
}

// A non-administrator gets the message from administradorConfirmado, and the base consult is never
// called.
void TFMovBancaria::btnConsultarClick() {
    if (administradorConfirmado())
        RegistrationWindow::btnConsultarClick();
}

// Only to look the accounts up: nothing is copied back.
void TFMovBancaria::btnContasClick() {
    showMenuWindowOnSearchPage(QStringLiteral("TFContaBancaria"), this);
}
