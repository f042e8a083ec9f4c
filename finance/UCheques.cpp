/*
 * Builds the cheque entry window on RegistrationWindow from chequesConfig, lays out its data-bound
 * fields with four picker buttons, and checks a cheque before the base class saves it. Each picker
 * opens another window by name on its search page. After that window closes, the picker copies the
 * current row of the matching data-module dataset into the cheque, but only while the cheque is
 * being edited or inserted. FormShow opens the bank, client, supplier and account datasets before
 * the base show. A new cheque gets today's date after the base insert.
 */
#include "finance/UCheques.h"

#include <QKeyEvent>
#include <QPushButton>

#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "finance/UConsultaCheques.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kBanco = QStringLiteral("BANCO");
const QString kCliente = QStringLiteral("CLIENTE");
const QString kFornecedor = QStringLiteral("FORNECEDOR");
constexpr int kCodeCharacters = 8;
constexpr int kShortCharacters = 16;
constexpr int kListCharacters = 40;
constexpr int kButtonPadding = 32;
constexpr int kObservationLines = 3;
constexpr int kMemoPadding = 12;

RegistrationConfig chequesConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("CHEQUE");
    config.caption = QStringLiteral("Lançamento de Cheques");
    config.recordPageCaption = QStringLiteral("Cheque");
    config.modeColumn = QStringLiteral("NATUREZA");
    // A pointer to NaturezaCheque, not a copy, so a nature the opener sets after this config is
    // built can still be read through it.
    config.modeValue = &NaturezaCheque;
    config.searchPage = false;
    config.consultWindow = [](QWidget* owner) -> Form& {
        return createForm(FConsultaCheques, owner);
    };
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para excluir cheques!");
    config.successMessage = false;
    config.openerFilterBack = true;
    config.arrowKeysBrowse = true;
    return config;
}

// A row of `table` has this code (a null code has none), read now.
bool stored(const QString& table, const QVariant& codigo) {
    if (codigo.isNull())
        return false;
    // The query yields 1 when a row matches, so the comparison with zero tells whether one exists.
    // The table name is written into the text, while the code is bound as a parameter.
    return Query::scalarInt(
               *DM->SQLConnection1,
               QStringLiteral("select first 1 1 from %1 where CODIGO = :codigo").arg(table),
               {{QStringLiteral("codigo"), codigo}}) > 0;
}

// The current row of a data module's dataset after a picker closed; null when it has none.
QVariant currentValue(ClientDataset& rows, const QString& column) {
    // A closed or empty dataset gives a null, which setFromPicked then ignores.
    if (!rows.Active() || rows.IsEmpty())
        return {};
    return rows.FieldByName(column).Value();
}

}  // namespace

TFCheques::TFCheques(QWidget* owner) : RegistrationWindow(owner, chequesConfig()) {
    setObjectName(QStringLiteral("FCheques"));
    layOutFields();
    connectChequeHandlers();
}

Form* TFCheques::formVariable() const {
    return FCheques;
}

// ---- layout

QPushButton* TFCheques::picker(const char* name, const QString& caption, const QString& hint) {
    QPushButton* button = makePickerButton(fieldsArea(), name, caption);
    button->setToolTip(hint);
    // Every picker takes the width of "(F11)", the longest caption, plus padding, so the four
    // buttons match at any font size.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("(F11)")) +
                          kButtonPadding);
    addDataControl(button);
    return button;
}

void TFCheques::layOutFields() {
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("CODIGO"), kCodigo, CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit7 =
        addEdit("DBEdit7", QStringLiteral("NÚMERO DO CHEQUE"), QStringLiteral("NUMERO_CHEQUE"));
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", kBanco, DM->DSBANCO, QStringLiteral("NOME"),
                                   kListCharacters);
    btnBanco = picker("btnBanco", QStringLiteral("(F6)"), QStringLiteral("Bancos"));
    addRow(QStringLiteral("BANCO"), {DBLookupComboBox1, btnBanco});
    // The agency box is built apart from addEdit because it shares its row with the account
    // picker.
    DBEdit2 = makeEdit(QStringLiteral("AGENCIA"));
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    btnConta = picker("btnConta", QStringLiteral("(F3)"), QStringLiteral("Contas Bancárias"));
    auto* rest = new QWidget(fieldsArea());  // keeps the agency and its picker at the left
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addRow(QStringLiteral("AGÊNCIA"), {DBEdit2, btnConta, rest});
    DBEdit11 = addEdit("DBEdit11", QStringLiteral("CONTA"), QStringLiteral("CONTA"));
    DBEdit5 = addEdit("DBEdit5", QStringLiteral("VALOR"), QStringLiteral("VALOR"));
    DBEdit4 = addEdit("DBEdit4", QStringLiteral("ENTRADA/EMISSÃO"), QStringLiteral("DATA"));
    DBEdit3 = addEdit("DBEdit3", QStringLiteral("BOM PARA A DATA"), QStringLiteral("BOM_PARA"));
    DBEdit6 =
        addEdit("DBEdit6", QStringLiteral("DATA DE DEPÓSITO"), QStringLiteral("DATA_DEPOSITO"));
    DBEdit9 = addEdit("DBEdit9", QStringLiteral("DIAS P/COMPENSAR"),
                      QStringLiteral("DIAS_PRA_COMPENSAR"));
    layOutParties();
    DBEdit10 = addEdit("DBEdit10", QStringLiteral("EMITENTE"), QStringLiteral("EMITENTE"));
    // The memo is three lines of the window's font plus padding: with a line spacing of 16 px it
    // is 16 × 3 + 12 = 60 px high.
    DBMemo1 = makeMemo(QStringLiteral("OBSERVACAO"),
                       fontMetrics().lineSpacing() * kObservationLines + kMemoPadding);
    addRow(QStringLiteral("OBSERVAÇÃO"), {DBMemo1});
    // Codes get 8 characters; the agency, value and dates get 16, measured in each box's own font.
    for (DBEdit* code : {DBEdit1, DBEdit8, DBEdit12}) setWidthInCharacters(code, kCodeCharacters);
    for (DBEdit* box : {DBEdit2, DBEdit5, DBEdit4, DBEdit3, DBEdit6, DBEdit9})
        setWidthInCharacters(box, kShortCharacters);
    // The code box is always disabled, so typing starts at the cheque number.
    setFirstField(DBEdit7);
}

void TFCheques::layOutParties() {
    DBEdit8 = makeEdit(kCliente);
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    DBLookupComboBox2 = makeLookup("DBLookupComboBox2", kCliente, DM->DSCLIENTE,
                                   QStringLiteral("NOME"), kListCharacters);
    btnCliente = picker("btnCliente", QStringLiteral("(F9)"), QStringLiteral("Clientes"));
    // The code box and the name list are both bound to CLIENTE, so they show one value; the
    // supplier row repeats this pattern.
    addRow(QStringLiteral("CLIENTE"), {DBEdit8, DBLookupComboBox2, btnCliente});
    DBEdit12 = makeEdit(kFornecedor);
    DBEdit12->setObjectName(QStringLiteral("DBEdit12"));
    DBLookupComboBox3 = makeLookup("DBLookupComboBox3", kFornecedor, DM->DSFORNECEDOR,
                                   QStringLiteral("DESCRICAO"), kListCharacters);
    btnFornecedor =
        picker("btnFornecedor", QStringLiteral("(F11)"), QStringLiteral("Fornecedores"));
    addRow(QStringLiteral("FORNECEDOR"), {DBEdit12, DBLookupComboBox3, btnFornecedor});
}

// The bank list moves back with Backspace; the supplier picker has no key.
void TFCheques::connectChequeHandlers() {
    using W = TFCheques;
    DBLookupComboBox1->OnKeyDown = [this](QKeyEvent& key) {
        // Only Backspace is taken. It moves the focus back one field and returns true to mark the
        // key as handled; any other key returns false.
        if (key.key() != Qt::Key_Backspace)
            return false;
        DBLookupComboBox1->behaviour().moveFocus(false);
        return true;
    };
    connectHandler(btnBanco, &QPushButton::clicked, this, &W::btnBancoClick);
    connectHandler(btnConta, &QPushButton::clicked, this, &W::btnContaClick);
    connectHandler(btnCliente, &QPushButton::clicked, this, &W::btnClienteClick);
    connectHandler(btnFornecedor, &QPushButton::clicked, this, &W::btnFornecedorClick);
    addHiddenShortcut(QStringLiteral("Conta1"), QKeySequence(Qt::Key_F3), btnConta);
    addHiddenShortcut(QStringLiteral("Banco1"), QKeySequence(Qt::Key_F6), btnBanco);
    addHiddenShortcut(QStringLiteral("Cliente1"), QKeySequence(Qt::Key_F9), btnCliente);
}

// ---- show and states

void TFCheques::FormShow() {
    // These datasets feed the lookups and the pickers, so they are opened first; any already open
    // are left as they are.
    for (ClientDataset* rows : {DM->TBBANCO, DM->TBCLIENTE, DM->TBFORNECEDOR, DM->TBCONTBANC})
        openIfClosed(*rows);
    RegistrationWindow::FormShow();
}

// ---- operations

// A new cheque that cannot be found again right after it was stored leaves
// the program: the data module no longer matches the database.
void TFCheques::btnNovoClick() {
    try {
        RegistrationWindow::btnNovoClick();
    } catch (const DatabaseError& error) {
        // Only an error with engine code 0 that finds the dataset back in Browse counts as the
        // lost new row. Any other error goes on to the caller unchanged.
        if (error.engineCode() != 0 || dataset().State() != DatasetState::Browse)
            throw;
        showInformation(kErroFatal);
        endProgram();
        // Returning here writes no date to a row that is not there.
        return;
    }
    // The entry date starts as today on every new cheque.
    dataset().FieldByName(QStringLiteral("DATA")).setAsDate(Clock::today());
}

void TFCheques::btnSalvarClick() {
    // The focus leaves the box being typed in before the checks read the fields.
    moveFocusToSink();
    if (checksPass())
        RegistrationWindow::btnSalvarClick();
}

bool TFCheques::checksPass() {
    ClientDataset& cheque = dataset();
    // All four checks are evaluated when the array is built, so both table lookups run even if an
    // earlier check fails. The party check fails only when neither code is stored: a null client
    // with a stored supplier 12 passes.
    const struct {
        bool fails;
        const QString& message;
        QWidget* field;
    } checks[] = {
        {!stored(QStringLiteral("TBANCO"), cheque.FieldByName(kBanco).Value()), kInformeBanco,
         DBLookupComboBox1},
        {cheque.FieldByName(QStringLiteral("VALOR")).AsFloat() == 0, kInformeValor, DBEdit5},
        {cheque.FieldByName(QStringLiteral("NUMERO_CHEQUE")).AsString().trimmed().isEmpty(),
         kInformeNumero, DBEdit7},
        {!stored(QStringLiteral("TCLIENTE"), cheque.FieldByName(kCliente).Value()) &&
             !stored(QStringLiteral("TFORNECEDOR"), cheque.FieldByName(kFornecedor).Value()),
         kInformeClienteFornecedor, DBEdit8},
    };
    // Every failing check shows its message and takes the focus in turn, so the last failing one
    // keeps it. For example, a missing number plus no stored party leaves the focus on DBEdit8.
    bool pass = true;
    for (const auto& check : checks) {
        if (!check.fails)
            continue;
        showInformation(check.message);
        check.field->setFocus(Qt::OtherFocusReason);
        pass = false;
    }
    return pass;
}

void TFCheques::setFromPicked(const QString& column, const QVariant& value) {
    // In Browse nothing is written, and a null from currentValue leaves the field as it was.
    if (dataset().State() != DatasetState::Browse && !value.isNull())
        dataset().FieldByName(column).setValue(value);
}

void TFCheques::btnBancoClick() {
    showMenuWindowOnSearchPage(QStringLiteral("TFBanco"), this);
    setFromPicked(kBanco, currentValue(*DM->TBBANCO, kCodigo));
    DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}

void TFCheques::btnContaClick() {
    showMenuWindowOnSearchPage(QStringLiteral("TFContaBancaria"), this);
    // The agency and the account both come from the chosen bank account; the account is its
    // NUMERO_CONTA.
    setFromPicked(QStringLiteral("AGENCIA"),
                  currentValue(*DM->TBCONTBANC, QStringLiteral("AGENCIA")));
    setFromPicked(QStringLiteral("CONTA"),
                  currentValue(*DM->TBCONTBANC, QStringLiteral("NUMERO_CONTA")));
    DBEdit2->setFocus(Qt::OtherFocusReason);
}

void TFCheques::btnClienteClick() {
    // ModoPesquisa is set before the client window opens, as it is for suppliers; the bank and
    // account pickers leave it alone.
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFCliente"), this);
    setFromPicked(kCliente, currentValue(*DM->TBCLIENTE, kCodigo));
    focusNextAfter(DBLookupComboBox2);
}

void TFCheques::btnFornecedorClick() {
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFFornecedor"), this);
    setFromPicked(kFornecedor, currentValue(*DM->TBFORNECEDOR, kCodigo));
    focusNextAfter(DBLookupComboBox3);
}
