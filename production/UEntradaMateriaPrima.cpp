/*
 * The raw-material entry window builds the layout, wires the handlers and runs the browse and edit
 * states of one TMOV_MATERIA row at a time over MovementWindow. The movement editor's config comes
 * from movimentacaoMaterias. MovMateriaWindowKind supplies every text and whether a supplier is
 * shown, so a subclass can reuse all of this through the protected constructor. Handlers keep the
 * row coherent while editing: a barcode fills the material, and leaving a code box offers its
 * purchase price. Leaving price or quantity recomputes the subtotal. Pickers open other windows
 * modally and read the code they leave in a global.
 */
#include "production/UEntradaMateriaPrima.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ModeVariables.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "production/UConsultaMovMateriaPrima.h"
#include "production/UMateriaPrima.h"

namespace {

// Field names of TMOV_MATERIA that are used more than once below.
const QString kCodigo = QStringLiteral("CODIGO");
const QString kMateria = QStringLiteral("MATERIA");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
const QString kPrecoCompra = QStringLiteral("PRECO_COMPRA");
const QString kSubtotal = QStringLiteral("SUBTOTAL");
const QString kTipo = QStringLiteral("TIPO");

// Widths of the short boxes, in characters of the window's font.
constexpr int kCodeCharacters = 8;
// Each width counts characters of the window's font, so boxes scale with it.
constexpr int kNumberCharacters = 18;
constexpr int kDateCharacters = 12;
constexpr int kBarcodeCharacters = 20;
constexpr int kListCharacters = 45;

// The entry's kind, with fornecedor true. The exit window passes its own kind through the
// protected constructor instead.
MovMateriaWindowKind entrada() {
    return {QStringLiteral("FEntradaMateriaPrima"),
            QStringLiteral("Entrada de Matéria Prima no Estoque"),
            QStringLiteral("ENTRADA"),
            QStringLiteral("SAÍDA"),
            QStringLiteral("Consulta de Entradas de Matérias Primas"),
            QStringLiteral(
                "É necessário estar logado como administrador para entradas de matérias primas!"),
            true};
}

}  // namespace

// The editor is bound to materials stock and to rows of the given TIPO. Rows carrying
// COMPRA_MATERIA are the ones kept from change here.
MovementEditorConfig movimentacaoMaterias(const QString& tipo) {
    MovementEditorConfig config;
    config.kind = StockKind::materiasPrimas();
    config.tipo = tipo;
    // A lambda rather than a value, so Clock::now() is read when a row is created. DATA and
    // HORARIO then carry that moment, not the moment the window was built.
    config.placeholder = [] {
        const QDateTime agora = Clock::now();
        return MovementColumns{{QStringLiteral("DATA"), agora.date()},
                               {QStringLiteral("HORARIO"), agora.time()}};
    };
    config.originColumns = {QStringLiteral("COMPRA_MATERIA")};
    return config;
}

// Delegates with the entry's kind.
TFEntradaMateriaPrima::TFEntradaMateriaPrima(QWidget* owner)
    : TFEntradaMateriaPrima(owner, entrada()) {}

// The base is built first and reads kind.tipo and kind.semDireito while kind is still whole. Only
// then is kind moved into kind_.
TFEntradaMateriaPrima::TFEntradaMateriaPrima(QWidget* owner, MovMateriaWindowKind kind)
    : MovementWindow(owner, movimentacaoMaterias(kind.tipo), kind.semDireito),
      kind_(std::move(kind)) {
    setObjectName(kind_.objectName);
    setWindowTitle(kind_.caption);
    // Widgets must exist before connectHandlers wires them, and navegar then sets the browsing
    // state on them.
    buildWindow();
    connectHandlers();
    navegar();
}

TFEntradaMateriaPrima::~TFEntradaMateriaPrima() = default;

Form* TFEntradaMateriaPrima::formVariable() const {
    return FEntradaMateriaPrima;
}

// ---- layout

void TFEntradaMateriaPrima::buildWindow() {
    // The fields stack on the left with a stretch under them, and the record buttons sit in a
    // column on the right.
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildFields());
    left->addStretch(1);
    columns->addLayout(left, 1);
    columns->addWidget(buildRecordButtons());
    focusSink();
}

void TFEntradaMateriaPrima::makeFields() {
    // Only CODIGO and TIPO pass false, and these are the two boxes the user never edits.
    DBEdit1 = makeEdit("DBEdit1", kCodigo, false);
    DBEdit2 = makeEdit("DBEdit2", QStringLiteral("DATA"));
    DBEdit3 = makeEdit("DBEdit3", QStringLiteral("HORARIO"));
    DBEdit4 = makeEdit("DBEdit4", kTipo, false);
    // A plain Edit bound to no field. addDataControl puts it among the controls enabled and
    // disabled with the data boxes.
    txtCodigoBarras = new Edit(this);
    txtCodigoBarras->setObjectName(QStringLiteral("txtCodigoBarras"));
    addDataControl(txtCodigoBarras);
    DBEdit5 = makeEdit("DBEdit5", kMateria);
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", kMateria, DM->DSMATERIAPRIMA,
                                   QStringLiteral("NOME"), kListCharacters);
    // btnFornecedor always exists. In a window without a supplier it becomes the sector's picker
    // in buildFields and setControlsEnabled.
    btnMateriaPrima = makePickerButton(this, "btnMateriaPrima", QStringLiteral("Cadastrar"));
    btnFornecedor = makePickerButton(this, "btnFornecedor", QStringLiteral("Buscar"));
    // Without a supplier, DBEdit6, DBLookupComboBox2 and btnSetor stay nullptr. Every later use of
    // them checks for null.
    if (kind_.fornecedor) {
        DBEdit6 = makeEdit("DBEdit6", QStringLiteral("FORNECEDOR"));
        DBLookupComboBox2 =
            makeLookup("DBLookupComboBox2", QStringLiteral("FORNECEDOR"), DM->DSFORNECEDOR,
                       QStringLiteral("DESCRICAO"), kListCharacters);
        btnSetor = makePickerButton(this, "btnSetor", QStringLiteral("Buscar"));
    }
    DBEdit7 = makeEdit("DBEdit7", QStringLiteral("SETOR"));
    DBLookupComboBox3 = makeLookup("DBLookupComboBox3", QStringLiteral("SETOR"), DM->DSSETOR,
                                   QStringLiteral("DESCRICAO"), kListCharacters);
    DBEdit8 = makeEdit("DBEdit8", kPrecoCompra);
    DBEdit9 = makeEdit("DBEdit9", kQuantidade);
    DBEdit10 = makeEdit("DBEdit10", kSubtotal);
    // These buttons are toggled together by setControlsEnabled, and btnSetor joins them only when
    // it was made.
    pickers_ = {btnMateriaPrima, btnFornecedor};
    if (btnSetor)
        pickers_.push_back(btnSetor);
    // The null check skips DBEdit6 in a window without a supplier.
    for (QWidget* code : {DBEdit1, DBEdit5, DBEdit6, DBEdit7})
        if (code)
            setWidthInCharacters(code, kCodeCharacters);
    for (DBEdit* number : {DBEdit8, DBEdit9, DBEdit10})
        setWidthInCharacters(number, kNumberCharacters);
    // The date, time and type boxes share one width.
    for (DBEdit* date : {DBEdit2, DBEdit3, DBEdit4}) setWidthInCharacters(date, kDateCharacters);
    setWidthInCharacters(txtCodigoBarras, kBarcodeCharacters);
}

QWidget* TFEntradaMateriaPrima::buildFields() {
    makeFields();
    auto* area = new QWidget(this);
    QGridLayout* grid = makeFieldGrid(area);
    addRow(grid, QStringLiteral("CÓDIGO"), {DBEdit1});
    addRow(grid, QStringLiteral("DATA"), {DBEdit2});
    addRow(grid, QStringLiteral("HORÁRIO"), {DBEdit3});
    addRow(grid, QStringLiteral("TIPO"), {DBEdit4});
    addRow(grid, QStringLiteral("(CASO POSSUA) PASSE O CÓDIGO DE BARRAS AQUI"), {txtCodigoBarras});
    addRow(grid, QStringLiteral("MATÉRIA PRIMA"), {DBEdit5, DBLookupComboBox1, btnMateriaPrima});
    // With a supplier, the supplier row gets btnFornecedor and the sector row btnSetor. Without
    // one, the sector row takes btnFornecedor.
    if (kind_.fornecedor) {
        addRow(grid, QStringLiteral("FORNECEDOR"), {DBEdit6, DBLookupComboBox2, btnFornecedor});
        addRow(grid, QStringLiteral("SETOR"), {DBEdit7, DBLookupComboBox3, btnSetor});
    } else {
        addRow(grid, QStringLiteral("SETOR"), {DBEdit7, DBLookupComboBox3, btnFornecedor});
    }
    addRow(grid, QStringLiteral("PREÇO DE COMPRA"), {DBEdit8});
    addRow(grid, QStringLiteral("QUANTIDADE"), {DBEdit9});
    addRow(grid, QStringLiteral("SUBTOTAL"), {DBEdit10});
    return area;
}

// ---- handlers

void TFEntradaMateriaPrima::connectHandlers() {
    using W = TFEntradaMateriaPrima;
    connectHandler(btnMateriaPrima, &QPushButton::clicked, this, &W::btnMateriaPrimaClick);
    connectHandler(btnFornecedor, &QPushButton::clicked, this, &W::btnFornecedorClick);
    if (btnSetor)
        connectHandler(btnSetor, &QPushButton::clicked, this, &W::btnSetorClick);
    // Fires on every keystroke. A partly typed barcode matches nothing and changes nothing until
    // the whole code is in.
    connectHandler(txtCodigoBarras, &QLineEdit::textChanged, this, &W::txtCodigoBarrasChange);
    // The price is offered on leaving the material's or the party's boxes.
    for (DBEdit* code : {DBEdit5, DBEdit6, DBEdit7})
        if (code)
            code->OnExit = [this] { atualizar_preco(); };
    // DBLookupComboBox2 is null in a window without a supplier, and the loop skips it.
    for (DBLookupComboBox* list : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3}) {
        if (!list)
            continue;
        // Choosing from the list (closeUp) or leaving it both offer the chosen material's price.
        connectHandler(list, &DBLookupComboBox::closeUp, this, &W::atualizar_preco);
        list->OnExit = [this] { atualizar_preco(); };
        backOnBackspace(list);
    }
    // Leaving price or quantity recomputes the subtotal right away.
    for (DBEdit* number : {DBEdit8, DBEdit9}) number->OnExit = [this] { atualizar_subtotal(); };
    // Return, Enter or Down on the subtotal clicks Salvar, the end of the form.
    DBEdit10->OnKeyDown = clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnSalvar}});
}

// ---- states

// A picker opens a window of another folder: only once it is registered.
void TFEntradaMateriaPrima::setControlsEnabled(bool enabled) {
    setDataControlsEnabled(enabled);
    // Each picker first follows the edit state. btnFornecedor is then decided again below from the
    // registration of the window it opens.
    for (QPushButton* picker : pickers_) picker->setEnabled(enabled);
    const bool fornecedores = menuWindowRegistered(QStringLiteral("TFFornecedor"));
    const bool setores = menuWindowRegistered(QStringLiteral("TFSetor"));
    // Example: in an exit window, with fornecedor false and TFSetor not registered, btnFornecedor
    // stays disabled even while editing.
    btnFornecedor->setEnabled(enabled && (kind_.fornecedor ? fornecedores : setores));
    if (btnSetor)
        btnSetor->setEnabled(enabled && setores);
}

bool TFEntradaMateriaPrima::rowOfOtherKind() const {
    // Only the other window's TIPO blocks changes. A row of this window's own TIPO is left to the
    // base rule.
    return DM->TBMOV_MATERIA->FieldByName(kTipo).AsString() == kind_.outroTipo;
}

bool TFEntradaMateriaPrima::rowChangeable() const {
    return MovementWindow::rowChangeable() && !rowOfOtherKind();
}

void TFEntradaMateriaPrima::navegar() {
    setControlsEnabled(false);
    // The record buttons get whether the current row may be changed.
    setRecordButtonsBrowsing(rowChangeable());
}

void TFEntradaMateriaPrima::editar() {
    setControlsEnabled(true);
    setRecordButtonsEditing();
    // A barcode left from the previous row is cleared, so it does not sit beside another material.
    txtCodigoBarras->clear();
    (kind_.fornecedor ? DBEdit2 : DBEdit5)->setFocus(Qt::OtherFocusReason);
}

// The movement table and the three lookup sources are opened before any box or list reads them.
void TFEntradaMateriaPrima::FormShow() {
    for (ClientDataset* dataset :
         {DM->TBMOV_MATERIA, DM->TBMATERIAPRIMA, DM->TBFORNECEDOR, DM->TBSETOR})
        openIfClosed(*dataset);
    navegar();
}

// ---- operations

void TFEntradaMateriaPrima::btnNovoClick() {
    // The editor creates the row, using the placeholder's date and time, before the controls are
    // enabled.
    editor().novo();
    editar();
}

// The row and its stock change are one operation; the stock moves relatively.
void TFEntradaMateriaPrima::btnSalvarClick() {
    // Focus leaves the box being typed in before anything is read.
    moveFocusToSink();
    // The subtotal is recomputed just before salvar, so the stored SUBTOTAL is QUANTIDADE ×
    // PRECO_COMPRA as they stand.
    atualizar_subtotal();
    editor().salvar();
    navegar();
}

void TFEntradaMateriaPrima::afterDelete() {
    // Searches by TIPO alone, so it lands on the first row of this window's type.
    DM->TBMOV_MATERIA->Locate(kTipo, kind_.tipo);
}

// A movement another desktop stored after the rows were loaded is read in first.
void TFEntradaMateriaPrima::btnConsultarClick() {
    // The consult binds :tipo from this global, so it lists only this window's rows. The code is
    // reset to 0, so a consult closed with no row leaves nothing to locate.
    TipoMovMateria = kind_.tipo;
    CodigoMovMateriaSelecionada = 0;
    TFConsultaMovMateriaPrima& consulta = createForm(FConsultaMovMateriaPrima, this);
    consulta.setWindowTitle(kind_.consultaTitle);
    showModal(consulta);
    ClientDataset& movimentos = *DM->TBMOV_MATERIA;
    const qint64 codigo = CodigoMovMateriaSelecionada;
    // Example: code 57 not among the loaded rows is refreshed from the table, and is located only
    // if that refresh succeeds. Code 0 skips all of it.
    if (codigo > 0 && !movimentos.Locate(kCodigo, codigo) && movimentos.RefreshRecord(codigo))
        movimentos.Locate(kCodigo, codigo);
    // The current row may have changed, so buttons and controls are reset for it.
    navegar();
}

// ---- pickers

void TFEntradaMateriaPrima::btnMateriaPrimaClick() {
    // Opens the raw-material registration window modally; the row is not touched.
    showModal(createForm(FMateriaPrima, this));
}

void TFEntradaMateriaPrima::btnFornecedorClick() {
    // ModoPesquisa and a zeroed code are set first, so a code left by an earlier search cannot be
    // taken after this window closes.
    ModoPesquisa = true;
    CodigoFornecedorSelecionado = 0;
    showMenuWindowOnSearchPage(QStringLiteral("TFFornecedor"), this);
    // The row changes only while editing and only when the supplier window left a positive code.
    if (!editing() || CodigoFornecedorSelecionado <= 0)
        return;
    DM->TBMOV_MATERIA->FieldByName(QStringLiteral("FORNECEDOR"))
        .setAsInteger(CodigoFornecedorSelecionado);
    focusNextAfter(DBLookupComboBox2);
}

void TFEntradaMateriaPrima::btnSetorClick() {
    escolherSetor();
}

void TFEntradaMateriaPrima::escolherSetor() {
    ModoPesquisa = true;
    CodigoSetorSelecionado = 0;
    // Unlike the supplier, the sector window is created as a menu window and shown modally here.
    showModal(createMenuWindow(QStringLiteral("TFSetor"), this));
    if (!editing() || CodigoSetorSelecionado <= 0)
        return;
    DM->TBMOV_MATERIA->FieldByName(QStringLiteral("SETOR")).setAsInteger(CodigoSetorSelecionado);
    focusNextAfter(DBLookupComboBox3);
}

// ---- the row follows

void TFEntradaMateriaPrima::txtCodigoBarrasChange(const QString& text) {
    // Outside editing, or for an emptied box, no lookup is made.
    if (!editing() || text.isEmpty())
        return;
    // The barcode must equal a material's CODIGOBARRAS exactly. A miss gives null and the row's
    // MATERIA stays as it was.
    const QVariant materia =
        DM->TBMATERIAPRIMA->Lookup(QStringLiteral("CODIGOBARRAS"), {text}, kCodigo);
    if (!materia.isNull())
        DM->TBMOV_MATERIA->FieldByName(kMateria).setValue(materia);
}

void TFEntradaMateriaPrima::atualizar_preco() {
    ClientDataset& movimento = *DM->TBMOV_MATERIA;
    if (!editing())
        return;
    // With no material chosen yet there is no price to offer.
    const QVariant materia = movimento.FieldByName(kMateria).Value();
    if (materia.isNull())
        return;
    const QVariant preco = DM->TBMATERIAPRIMA->Lookup(kCodigo, {materia}, kPrecoCompra);
    // The second lookup tells a missing material apart from one whose price is null. Example:
    // material 12 with no price writes null into PRECO_COMPRA, while an unknown code leaves the
    // price untouched.
    if (DM->TBMATERIAPRIMA->Lookup(kCodigo, {materia}, kCodigo).isNull())
        return;
    movimento.FieldByName(kPrecoCompra).setValue(preco);
}

void TFEntradaMateriaPrima::atualizar_subtotal() {
    if (!editing())
        return;
    ClientDataset& movimento = *DM->TBMOV_MATERIA;
    // Example: QUANTIDADE 2.5 and PRECO_COMPRA 10.00 give SUBTOTAL 25.00.
    movimento.FieldByName(kSubtotal).setAsFloat(movimento.FieldByName(kQuantidade).AsFloat() *
                                                movimento.FieldByName(kPrecoCompra).AsFloat());
}
