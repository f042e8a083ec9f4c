/*
 * Runs the promissory note registration on the registration window base. The note is searched
 * through the consult notes window rather than a search page, and the code chosen there comes back
 * through CodigoPromissoriaSelecionada. The constructor creates the data boxes in Enter order,
 * places them on a four-column caption-and-box grid, wires keys and buttons, and sizes the window.
 * Novo proposes today's issue date. The client picker copies the chosen client code into the
 * record being edited, and Imprimir prints the current note.
 */
#include "sales/UPromissoria.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/WindowParts.h"
#include "sales/UConsultaNotasPromissorias.h"
#include "sales/UImpressaoPromissorias.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kCliente = QStringLiteral("CLIENTE");

// The fields' grid: a caption and its box, twice across; long texts span
// the three columns after their caption.
constexpr int kCaptionLeft = 0;
constexpr int kBoxLeft = 1;
constexpr int kCaptionRight = 2;
constexpr int kBoxRight = 3;
// A span of 3 makes a long box fill columns 1 to 3, from the left box column to the right one.
constexpr int kWholeLine = 3;
// Widths of the short boxes, in characters of the window's font.
constexpr int kCodeCharacters = 8;
constexpr int kDateCharacters = 12;
constexpr int kAmountCharacters = 18;
constexpr int kListCharacters = 45;
// The right-hand boxes hold names as long as the left-hand ones.
constexpr int kRightBoxWidth = 360;
constexpr int kWidth = 1240;
constexpr int kHeight = 520;

RegistrationConfig promissoriaConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("PROMISSORIA");
    config.caption = QStringLiteral("Cadastro de Promissórias");
    config.searchPage = false;
    // The consult window is the notes consult form, created on demand for the given owner.
    config.consultWindow = [](QWidget* owner) -> Form& {
        return createForm(FConsultaNotasPromissorias, owner);
    };
    // The base reads the note picked in the consult window from this shared variable.
    config.consultedCode = &CodigoPromissoriaSelecionada;
    config.noRightText = kSemDireitoExcluirPromissorias;
    // Saving shows no success message.
    config.successMessage = false;
    config.printButton = true;
    config.shortcuts = ShortcutGating::None;
    return config;
}

}  // namespace

TFPromissoria::TFPromissoria(QWidget* owner) : RegistrationWindow(owner, promissoriaConfig()) {
    setObjectName(QStringLiteral("FPromissoria"));
    createFields();
    layOutFields();
    connectNoteHandlers();
    resize(kWidth, kHeight);
}

Form* TFPromissoria::formVariable() const {
    return FPromissoria;
}

// ---- layout

// Made in the order Enter walks through them, which is the order of the
// boxes on a paper note rather than their places on the window.
void TFPromissoria::createFields() {
    // The code box is always disabled, so CODIGO is never typed here.
    DBEdit1 = makeEdit(kCodigo, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = makeEdit(QStringLiteral("NUMERO"));
    DBEdit3 = makeEdit(QStringLiteral("VENCIMENTO"));
    DBEdit4 = makeEdit(QStringLiteral("DATA_EMISSAO"));
    DBEdit5 = makeEdit(QStringLiteral("VALOR"));
    DBEdit6 = makeEdit(QStringLiteral("PAGAREI"));
    DBEdit6->setToolTip(QStringLiteral("Pagar-ei / Pagar-emos"));
    DBEdit7 = makeEdit(QStringLiteral("VENCIMENTO_EXTENSO_LINHA_1"));
    DBEdit8 = makeEdit(QStringLiteral("VENCIMENTO_EXTENSO_LINHA_2"));
    DBEdit9 = makeEdit(QStringLiteral("CPF_CNPJ_CREDOR"));
    DBEdit10 = makeEdit(QStringLiteral("CPF_CNPJ_AVALISTA_1"));
    DBEdit11 = makeEdit(QStringLiteral("CPF_CNPJ_AVALISTA_2"));
    DBEdit12 = makeEdit(QStringLiteral("CPF_CNPJ"));
    DBEdit13 = makeEdit(QStringLiteral("NOME_DO_CREDOR"));
    DBEdit14 = makeEdit(QStringLiteral("AVALISTA_NOME_1"));
    DBEdit15 = makeEdit(QStringLiteral("AVALISTA_NOME_2"));
    DBEdit16 = makeEdit(QStringLiteral("VALOR_POR_EXTENSO_1"));
    DBEdit17 = makeEdit(QStringLiteral("VALOR_POR_EXTENSO_2"));
    DBEdit18 = makeEdit(QStringLiteral("PAGAVEL_EM"));
    DBEdit19 = makeEdit(kCliente);
    // The client list shows client NOME from DM->DSCLIENTE and writes into the same CLIENTE field
    // as DBEdit19.
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", kCliente, DM->DSCLIENTE,
                                   QStringLiteral("NOME"), kListCharacters);
    btnCliente = makePickerButton(fieldsArea(), "btnCliente", QStringLiteral("Buscar"));
    btnCliente->setToolTip(QStringLiteral("Consulta de Clientes"));
    DBEdit20 = makeEdit(QStringLiteral("NOME_EMITENTE"));
    DBEdit21 = makeEdit(QStringLiteral("ENDERECO"));
    DBEdit22 = makeEdit(QStringLiteral("DATA_EMISSAO_EXTENSO"));
    addDataControl(btnCliente);
    // Focus starts on NUMERO, since the code box before it is disabled.
    setFirstField(DBEdit2);
}

void TFPromissoria::layOutFields() {
    QGridLayout* grid = fieldsLayout();
    QWidget* area = fieldsArea();
    grid->setColumnStretch(kBoxRight, 1);
    grid->setColumnMinimumWidth(kBoxRight, kRightBoxWidth);
    // Puts the caption at the given column and its box one column to the right, spanning span
    // columns. For example, row 3 at kCaptionLeft with kWholeLine places the caption in column 0
    // and the box across columns 1 to 3.
    auto place = [&](int row, int column, const QString& caption, QWidget* box, int span = 1) {
        auto* label = new QLabel(caption, area);
        label->setBuddy(box);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1, 1, span);
    };
    place(0, kCaptionLeft, QStringLiteral("CÓDIGO"), DBEdit1);
    place(0, kCaptionRight, QStringLiteral("NÚMERO"), DBEdit2);
    place(1, kCaptionLeft, QStringLiteral("VENCIMENTO"), DBEdit3);
    place(1, kCaptionRight, QStringLiteral("DATA EMISSÃO"), DBEdit4);
    place(2, kCaptionLeft, QStringLiteral("VALOR"), DBEdit5);
    place(2, kCaptionRight, QStringLiteral("Pagar"), DBEdit6);
    place(3, kCaptionLeft, QStringLiteral("VENCIMENTO POR EXTENSO - LINHA 1"), DBEdit7, kWholeLine);
    place(4, kCaptionLeft, QStringLiteral("VENCIMENTO POR EXTENSO - LINHA 2"), DBEdit8, kWholeLine);
    place(5, kCaptionLeft, QStringLiteral("CPF/CNPJ DO CREDOR"), DBEdit9);
    place(5, kCaptionRight, QStringLiteral("NOME DO CREDOR"), DBEdit13);
    place(6, kCaptionLeft, QStringLiteral("CPF/CNPJ - AVALISTA 1"), DBEdit10);
    place(6, kCaptionRight, QStringLiteral("NOME DO AVALISTA 1"), DBEdit14);
    place(7, kCaptionLeft, QStringLiteral("CPF/CNPJ - AVALISTA 2"), DBEdit11);
    place(7, kCaptionRight, QStringLiteral("NOME DO AVALISTA 2"), DBEdit15);
    place(8, kCaptionLeft, QStringLiteral("CPF/CNPJ - EMITENTE"), DBEdit12);
    place(8, kCaptionRight, QStringLiteral("NOME DO EMITENTE"), DBEdit20);
    place(9, kCaptionLeft, QStringLiteral("ENDEREÇO"), DBEdit21, kWholeLine);
    place(10, kCaptionLeft, QStringLiteral("VALOR POR EXTENSO LINHA 1"), DBEdit16, kWholeLine);
    place(11, kCaptionLeft, QStringLiteral("VALOR POR EXTENSO LINHA 2"), DBEdit17, kWholeLine);
    place(12, kCaptionLeft, QStringLiteral("PAGÁVEL EM"), DBEdit18, kWholeLine);
    // The client code, list and button share one row layout that spans the three box columns; the
    // trailing stretch keeps them packed to the left.
    auto* cliente = new QHBoxLayout;
    for (QWidget* widget :
         {static_cast<QWidget*>(DBEdit19), static_cast<QWidget*>(DBLookupComboBox1),
          static_cast<QWidget*>(btnCliente)})
        cliente->addWidget(widget);
    cliente->addStretch(1);
    grid->addWidget(makeCaption(QStringLiteral("CLIENTE"), DBEdit19, area), 13, kCaptionLeft);
    grid->addLayout(cliente, 13, kBoxLeft, 1, kWholeLine);
    place(14, kCaptionLeft, QStringLiteral("DATA DE EMISSÃO POR EXTENSO"), DBEdit22, kWholeLine);
    // Only the two code boxes get a width in characters; the other left-hand boxes keep their
    // default sizes.
    for (QWidget* code : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit19)})
        setWidthInCharacters(code, kCodeCharacters);
    for (DBEdit* date : {DBEdit3, DBEdit4}) setWidthInCharacters(date, kDateCharacters);
    setWidthInCharacters(DBEdit5, kAmountCharacters);
}

// Enter and Down in the last box save the note; the client list moves on
// with Enter and back with Backspace.
void TFPromissoria::connectNoteHandlers() {
    using W = TFPromissoria;
    // Returning true marks the key as handled; any other key goes on to the box's normal handling.
    DBEdit22->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        // Enter or Down in the issue-date-in-words box, the last in Enter order, clicks Salvar.
        btnSalvar->click();
        return true;
    };
    DBLookupComboBox1->OnKeyDown = [this](QKeyEvent& key) {
        if (key.key() != Qt::Key_Backspace)
            return false;
        // Backspace in the client list moves focus to the previous box instead of editing the
        // list's text.
        DBLookupComboBox1->behaviour().moveFocus(false);
        return true;
    };
    connectHandler(btnCliente, &QPushButton::clicked, this, &W::btnClienteClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
}

// ---- operations

// The note is stored without an issue date; the date of today is only
// proposed in the edit, so Cancelar leaves nothing of it behind.
void TFPromissoria::btnNovoClick() {
    RegistrationWindow::btnNovoClick();
    dataset().FieldByName(QStringLiteral("DATA_EMISSAO")).setAsDate(Clock::today());
}

// The client window is a picker: it leaves the code of the client current
// when it closes (0 when it has none, which changes nothing).
void TFPromissoria::btnClienteClick() {
    // The client window opens as a picker, and its chosen code is read back below once it closes.
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFCliente"), this);
    // Nothing is copied when no client was chosen or when the note is not being edited (browse
    // state).
    if (CodigoClienteSelecionado <= 0 || dataset().State() == DatasetState::Browse)
        return;
    dataset().FieldByName(kCliente).setAsInteger(CodigoClienteSelecionado);
    // After a pick, focus moves past the client list to the next box.
    focusNextAfter(DBLookupComboBox1);
}

void TFPromissoria::btnImprimirClick() {
    imprimirPromissoria(this, currentCode());
}

// ---- show

void TFPromissoria::FormShow() {
    // The client table is opened, if closed, before the base shows the window, because the client
    // list reads DM->DSCLIENTE.
    if (!DM->TBCLIENTE->Active())
        DM->TBCLIENTE->Open();
    RegistrationWindow::FormShow();
}
