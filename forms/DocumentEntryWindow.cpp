/*
 * Drives a dialog for entering one document: header fields bound to a shared dataset, items
 * entered one at a time, payment terms with an instalment panel, and totals. An item is typed into
 * the shared item row, checked against stock, posted and applied, and then the window's own
 * dataset TBITEN is reopened to list the items stored for the current document. placeholder_ holds
 * the number of an unsaved item row that entry_ created; starting, cancelling, saving, closing and
 * concluding either remove it or reset it to 0. Totals are recomputed from the stored items after
 * each save or deletion. Concluding checks the header, plans titles through the parcelas panel,
 * asks approve(), and hands a DocumentConclusion to entry_.
 */
#include "forms/DocumentEntryWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ModeVariables.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "forms/ParcelasPanel.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/ReadAgain.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/TypedNumbers.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WrappingRow.h"

namespace {

// Column names shared by the header and item datasets; kAVista is compared with the payment kind's
// text in DinheiroExit.
const QString kCodigo = QStringLiteral("CODIGO");
const QString kProduto = QStringLiteral("PRODUTO");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
const QString kPrecoUnit = QStringLiteral("PRECO_UNIT");
const QString kSubtotal = QStringLiteral("VALORSUBTOTAL");
const QString kTotalBruto = QStringLiteral("TOTAL_BRUTO");
const QString kDescontoPorc = QStringLiteral("DESCONTO_PORC");
const QString kValorDescontos = QStringLiteral("VALOR_DESCONTOS");
const QString kValorTotal = QStringLiteral("VALOR_TOTAL");
const QString kValorEntrada = QStringLiteral("VALOR_ENTRADA");
const QString kCodigoBarras = QStringLiteral("CODIGOBARRAS");
const QString kAVista = QStringLiteral("À VISTA");

// Messages shown when itemRefused turns an item down.
const QString kEstoqueInsuficiente = QStringLiteral("Estoque insuficiente!");
const QString kInformeQuantidade = QStringLiteral("Informe uma quantidade!");

// Widths of the boxes, in characters of the window's font: a code, a barcode
// of 13 digits, an amount in the millions.
constexpr int kCodeCharacters = 8;
constexpr int kBarcodeCharacters = 15;
constexpr int kNumberCharacters = 14;
// Item grid column widths: a long product description, a barcode, amounts.
constexpr int kBarcodeWidth = 110;
constexpr int kCodeWidth = 60;
constexpr int kDescricaoWidth = 260;
constexpr int kAmountWidth = 100;
constexpr int kQuantityWidth = 60;
// The items take this much more of the width than the instalments.
constexpr int kItemsStretch = 3;
constexpr int kInstalmentsStretch = 2;

// A lookup field on the item rows: it takes column `result` from the product table's row whose
// CODIGO equals the item's PRODUTO. The name is the field name that grid columns use, "produtos"
// and "codbarras".
FieldDef productLookup(const QString& name, const QString& result) {
    FieldDef def;
    def.name = name;
    def.size = 125;
    def.lookup = true;
    def.lookupDataset = DM->TBPRODUTOS;
    def.lookupKeyFields = kCodigo;
    def.lookupResultField = result;
    def.keyFields = kProduto;
    return def;
}

// The items' stored columns and the product's description and barcode.
std::vector<FieldDef> itemFields(const DocumentKind& kind) {
    // The chain's own lookups are dropped, so only the two product lookups below remain;
    // kind.itemChain must name a chain the schema knows, since the result is dereferenced.
    std::vector<FieldDef> fields;
    for (const FieldDef& def : schema::fieldDefs(*schema::findChain(kind.itemChain)))
        if (!def.lookup)
            fields.push_back(def);
    fields.push_back(productLookup(QStringLiteral("produtos"), QStringLiteral("DESCRICAO")));
    fields.push_back(productLookup(QStringLiteral("codbarras"), kCodigoBarras));
    showItemAmountsInCents(fields);
    return fields;
}

// Room around the three dots of a picker button.
constexpr int kPickerPadding = 24;

}  // namespace

void DocumentEntryWindow::setCodeWidth(QWidget* box) {
    setWidthInCharacters(box, kCodeCharacters);
}

// The width is the caption's text advance plus the padding; a caption 18 pixels wide gets a 42
// pixel button.
void DocumentEntryWindow::setPickerWidth(QPushButton* picker) {
    picker->setFixedWidth(picker->fontMetrics().horizontalAdvance(picker->text()) + kPickerPadding);
}

// Each group adds a caption label buddied to its first box, then its boxes, then a gap of two
// average character widths. Combo boxes get stretch 1 so they take the spare width. When no group
// had one, a trailing stretch keeps the boxes packed to the left. Every group needs at least one
// box, because front() is read.
QHBoxLayout* DocumentEntryWindow::captionedRow(
    QWidget* parent, const std::vector<std::pair<QString, std::vector<QWidget*>>>& groups) {
    auto* row = new QHBoxLayout;
    bool grows = false;
    for (const auto& [caption, boxes] : groups) {
        auto* label = new QLabel(caption, parent);
        label->setBuddy(boxes.front());
        row->addWidget(label);
        for (QWidget* box : boxes) {
            const bool list = qobject_cast<QComboBox*>(box) != nullptr;
            row->addWidget(box, list ? 1 : 0);
            grows = grows || list;
        }
        row->addSpacing(parent->fontMetrics().averageCharWidth() * 2);
    }
    if (!grows)
        row->addStretch(1);
    return row;
}

// A row of boxes under their captions, each centred under its caption.
WrappingRow* DocumentEntryWindow::captionedBoxes() {
    auto* row = new WrappingRow(this);
    row->setCentredUnderCaptions(true);
    return row;
}

// The message names the product code whose item will not lower the stock; itemsToMove uses it when
// config_.productGone is empty.
QString produtoNaoCadastrado(const QVariant& produto) {
    return QStringLiteral(
               "O produto de código %1 não está cadastrado; este item não terá baixa no estoque!")
        .arg(produto.toString());
}

// Widgets are built before the handlers are connected, because the handlers use the widget
// pointers that buildWindow sets. Shortcuts are installed only when the config asks for them.
DocumentEntryWindow::DocumentEntryWindow(QWidget* owner, const DocumentKind& kind,
                                         EntryWindowConfig config)
    : Form(owner), kind_(kind), config_(std::move(config)), entry_(kind) {
    setWindowTitle(config_.caption);
    // Closed only through its two buttons (or a close, which cancels).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildWindow();
    connectHandlers();
    if (config_.shortcuts)
        installShortcuts();
}

DocumentEntryWindow::~DocumentEntryWindow() = default;

// The header row is DM's dataset for the kind's header chain, dereferenced without a check, so
// that chain must have one.
ClientDataset& DocumentEntryWindow::header() const {
    return *DM->dataset(kind_.headerChain);
}

// The header's CODIGO is the document number that the item query, the totals and the item link all
// key on.
qint64 DocumentEntryWindow::documento() const {
    return header().FieldByName(kCodigo).AsInteger();
}

// The row items are typed into. It is separate from TBITEN, which only lists items already stored.
ClientDataset& DocumentEntryWindow::itemRow() const {
    return *DM->dataset(kind_.itemChain);
}

// ---- Layout.

void DocumentEntryWindow::buildWindow() {
    // Items sit on the left and terms plus instalments on the right, at 3:2, with totals and
    // buttons below. parcelas is created after buildTerms because it receives DBComboBox1 as its
    // payment kind list.
    layout_ = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildItems(), kItemsStretch);
    auto* right = new QVBoxLayout;
    right->addWidget(buildTerms());
    parcelas = new ParcelasPanel(kind_, this);
    parcelas->setPaymentKindList(DBComboBox1);
    right->addWidget(parcelas, 1);
    middle->addLayout(right, kInstalmentsStretch);
    layout_->addLayout(middle, 1);
    layout_->addWidget(buildTotals());
    layout_->addWidget(buildButtons());
    focusSink();
}

void DocumentEntryWindow::setHeaderPanel(QWidget* panel) {
    // Index 0 puts the panel above the items and terms; layout_ exists only after buildWindow, so
    // this is called after construction.
    layout_->insertWidget(0, panel);
}

// Upper-case boxes bound to the header chain's data source, wide enough for an amount.
DBEdit* DocumentEntryWindow::makeHeaderEdit(const char* name, const QString& column) {
    auto* box = new DBEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setCharCase(CharCase::Upper);
    box->setDataSource(DM->dataSource(kind_.headerChain));
    box->setDataField(column);
    setWidthInCharacters(box, kNumberCharacters);
    return box;
}

// The list shows listField of list's rows and writes the chosen row's CODIGO into `column` of
// `source`.
DBLookupComboBox* DocumentEntryWindow::makeLookup(const char* name, DataSource* source,
                                                  const QString& column, DataSource* list,
                                                  const QString& listField) {
    auto* lookup = new DBLookupComboBox(this);
    lookup->setObjectName(QString::fromLatin1(name));
    lookup->setDataSource(source);
    lookup->setDataField(column);
    lookup->setKeyField(kCodigo);
    lookup->setListField(listField);
    lookup->setListSource(list);
    lookup->setMinimumContentsLength(24);
    lookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return lookup;
}

// Each box made here joins itemControls_, so setItemControlsEnabled switches it on and off with
// item entry.
DBEdit* DocumentEntryWindow::makeItemEdit(const char* name, const QString& column) {
    auto* box = new DBEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setDataSource(DM->dataSource(kind_.itemChain));
    box->setDataField(column);
    itemControls_.push_back(box);
    return box;
}

QWidget* DocumentEntryWindow::buildItems() {
    auto* group = new QGroupBox(config_.itemsCaption, this);
    group->setObjectName(QStringLiteral("PanelItens"));
    auto* column = new QVBoxLayout(group);
    auto* buttons = new QHBoxLayout;
    btnNovoIten = makeButton(group, "btnNovoIten", QStringLiteral("Incluir Item"));
    btnSalvarIten = makeButton(group, "btnSalvarIten", QStringLiteral("Salvar Item"));
    btnCancelarIten = makeButton(group, "btnCancelarIten", QStringLiteral("Cancelar Item"));
    btnExcluir = makeButton(group, "btnExcluir", QStringLiteral("Excluir Item"));
    for (QPushButton* button : {btnNovoIten, btnSalvarIten, btnCancelarIten, btnExcluir})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(buildItemLine());
    // buildItemGrid creates DBGrid2, so it must run before the grid is added to the column.
    buildItemGrid();
    column->addWidget(DBGrid2, 1);
    return group;
}

QWidget* DocumentEntryWindow::buildItemLine() {
    // An unbound box: the barcode typed here is read and cleared in Edit3Exit.
    Edit3 = new Edit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setToolTip(QStringLiteral("Código de Barras - LC(Leitor de Código de Barras)"));
    setWidthInCharacters(Edit3, kBarcodeCharacters);
    DBEdit13 = makeItemEdit("DBEdit13", kProduto);
    setWidthInCharacters(DBEdit13, kCodeCharacters);
    DBLookupComboBox3 = makeLookup("DBLookupComboBox3", DM->dataSource(kind_.itemChain), kProduto,
                                   DM->DSPRODUTOS, QStringLiteral("DESCRICAO"));
    // The lookup is not made by makeItemEdit, so it joins itemControls_ here to follow the same
    // enabled state.
    itemControls_.push_back(DBLookupComboBox3);
    // The picker stays out of itemControls_; setItemControlsEnabled gives it its own rule.
    btnProduto = makePickerButton(this, "btnProduto", QStringLiteral("..."));
    setPickerWidth(btnProduto);
    DBEdit14 = makeItemEdit("DBEdit14", kPrecoUnit);
    DBEdit15 = makeItemEdit("DBEdit15", kQuantidade);
    DBEdit11 = makeItemEdit("DBEdit11", kSubtotal);
    for (DBEdit* number : {DBEdit14, DBEdit15, DBEdit11})
        setWidthInCharacters(number, kNumberCharacters);
    auto* line = captionedBoxes();
    line->addCaptioned(QStringLiteral("CÓD. BARRAS"), {Edit3});
    // The product group takes stretch 1 and holds the code, the description list and the picker.
    line->addCaptioned(QStringLiteral("PRODUTO"), {DBEdit13, DBLookupComboBox3, btnProduto}, 1);
    line->addCaptioned(QStringLiteral("PREÇO UNIT."), {DBEdit14});
    line->addCaptioned(QStringLiteral("QTD"), {DBEdit15});
    line->addCaptioned(QStringLiteral("SUBTOTAL"), {DBEdit11});
    return line;
}

void DocumentEntryWindow::buildItemGrid() {
    // The dataset belongs to the window and lists the document's stored items with the product
    // lookups. For item table T and link column L the query reads "select * from T where L = :L";
    // reabrirItens fills the parameter.
    TBITEN = new ClientDataset(this);
    TBITEN->setObjectName(QStringLiteral("TBITEN"));
    TBITEN->setConnection(DM->SQLConnection1.get());
    TBITEN->setFieldDefs(itemFields(kind_));
    TBITEN->setCommandText(
        QStringLiteral("select * from %1\nwhere %2 = :%2").arg(kind_.itemTable, kind_.linkColumn));
    // Rows are ordered by the item's CODIGO.
    TBITEN->setIndexFieldNames(kCodigo);
    DSITEN = new DataSource(TBITEN, this);
    DBGrid2 = new DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(DSITEN);
    DBGrid2->setRowSelect(true);
    DBGrid2->addColumn(QStringLiteral("codbarras"), QStringLiteral("CÓD.BARRAS"), kBarcodeWidth);
    DBGrid2->addColumn(kProduto, QStringLiteral("CÓDIGO"), kCodeWidth);
    DBGrid2->addColumn(QStringLiteral("produtos"), QStringLiteral("PRODUTO"), kDescricaoWidth);
    DBGrid2->addColumn(kPrecoUnit, QStringLiteral("PREÇO UNIT"), kAmountWidth);
    DBGrid2->addColumn(kQuantidade, QStringLiteral("QTD"), kQuantityWidth);
    DBGrid2->addColumn(kSubtotal, QStringLiteral("SUBTOTAL"), kAmountWidth);
    // The custom policy makes the grid emit customContextMenuRequested, which connectHandlers ties
    // to PopupMenu2.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu2 = new QMenu(this);
    Excluir1 = PopupMenu2->addAction(QStringLiteral("Excluir"));
    Excluir1->setObjectName(QStringLiteral("Excluir1"));
}

QWidget* DocumentEntryWindow::buildTerms() {
    DBComboBox1 = new DBComboBox(this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    // A drop-down list allows only the kinds in the list.
    DBComboBox1->setStyle(ComboStyle::DropDownList);
    DBComboBox1->setItems(kTiposPagamento);
    DBComboBox1->setDataSource(DM->dataSource(kind_.headerChain));
    DBComboBox1->setDataField(QStringLiteral("TIPO"));
    DBEdit5 = makeHeaderEdit("DBEdit5", QStringLiteral("NR_PREST"));
    DBEdit6 = makeHeaderEdit("DBEdit6", QStringLiteral("DIA_VENC"));
    DBEdit7 = makeHeaderEdit("DBEdit7", kValorEntrada);
    for (DBEdit* shortBox : {DBEdit5, DBEdit6}) setWidthInCharacters(shortBox, kCodeCharacters);
    auto* row = captionedBoxes();
    row->addCaptioned(config_.paymentKindCaption, {DBComboBox1}, 1);
    row->addCaptioned(QStringLiteral("QTD PRESTAÇÃO"), {DBEdit5});
    row->addCaptioned(QStringLiteral("DIA DO VENC."), {DBEdit6});
    row->addCaptioned(QStringLiteral("VALOR DA ENTRADA"), {DBEdit7});
    return row;
}

QWidget* DocumentEntryWindow::buildTotals() {
    DBEdit16 = makeHeaderEdit("DBEdit16", kTotalBruto);
    DBEdit12 = makeHeaderEdit("DBEdit12", kDescontoPorc);
    DBEdit8 = makeHeaderEdit("DBEdit8", kValorDescontos);
    // Both stay null without cash and change. connectTotalHandlers tests DBEditDinheiro for null,
    // and DinheiroExit runs only when that box exists.
    DBEditDinheiro = nullptr;
    DBEditTroco = nullptr;
    if (config_.cashAndChange) {
        DBEditDinheiro = makeHeaderEdit("DBEditDinheiro", QStringLiteral("DINHEIRO"));
        DBEditTroco = makeHeaderEdit("DBEditTroco", QStringLiteral("TROCO"));
        // TROCO is computed in DinheiroExit, never typed.
        DBEditTroco->setReadOnly(true);
    }
    DBEdit10 = makeHeaderEdit("DBEdit10", kValorTotal);
    // VALOR_TOTAL is written by recalcularTotais and DBEdit8Exit.
    DBEdit10->setReadOnly(true);
    auto* row = captionedBoxes();
    row->addCaptioned(QStringLiteral("TOTAL BRUTO"), {DBEdit16});
    row->addCaptioned(QStringLiteral("DESCONTO(%)"), {DBEdit12});
    row->addCaptioned(QStringLiteral("DESCONTO(R$)"), {DBEdit8});
    if (config_.cashAndChange) {
        row->addCaptioned(QStringLiteral("DINHEIRO(R$)"), {DBEditDinheiro});
        row->addCaptioned(QStringLiteral("TROCO(R$)"), {DBEditTroco});
    }
    // The stretch pushes VALOR TOTAL to the right end.
    row->addStretch();
    row->addCaptioned(QStringLiteral("VALOR TOTAL"), {DBEdit10});
    return row;
}

QWidget* DocumentEntryWindow::buildButtons() {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    btnConcluir = makeButton(area, "btnConcluir", config_.concludeButton);
    btnCancelar = makeButton(area, "btnCancelar", config_.cancelButton);
    row->addStretch(1);
    row->addWidget(btnConcluir);
    row->addWidget(btnCancelar);
    return area;
}

// ---- Handlers and keys.

void DocumentEntryWindow::connectHandlers() {
    using W = DocumentEntryWindow;
    connectHandler(btnNovoIten, &QPushButton::clicked, this, &W::btnNovoItenClick);
    connectHandler(btnSalvarIten, &QPushButton::clicked, this, &W::btnSalvarItenClick);
    connectHandler(btnCancelarIten, &QPushButton::clicked, this, &W::btnCancelarItenClick);
    connectHandler(btnExcluir, &QPushButton::clicked, this, &W::btnExcluirClick);
    // The context menu entry and the button both delete the grid's current row.
    connectHandler(Excluir1, &QAction::triggered, this, &W::btnExcluirClick);
    connectHandler(btnProduto, &QPushButton::clicked, this, &W::btnProdutoClick);
    connectHandler(btnConcluir, &QPushButton::clicked, this, &W::btnConcluirClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &W::btnCancelarClick);
    // The point is mapped through the grid's viewport to screen coordinates for the popup.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(DBGrid2->viewport()->mapToGlobal(at)); });
    // Only a refusal because the total is not positive moves the focus; other reasons leave it
    // where it is.
    parcelas->OnRefused = [this](PlanRefusal::Reason reason) {
        if (reason == PlanRefusal::Reason::TotalNotPositive)
            firstBox()->setFocus();
    };
    connectItemHandlers();
    connectTotalHandlers();
}

void DocumentEntryWindow::connectItemHandlers() {
    using W = DocumentEntryWindow;
    Edit3->OnExit = [this] { Edit3Exit(); };
    // Enter or Down starts a new item only when btnNovoIten is enabled, which is outside item
    // entry. During entry the focus just moves on, and Edit3Exit takes the barcode. Returning true
    // consumes the key; false lets it through.
    Edit3->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        if (btnNovoIten->isEnabled())
            btnNovoIten->click();
        Edit3->behaviour().moveFocus(true);
        return true;
    };
    DBEdit13->OnExit = [this] { DBEdit13Exit(); };
    DBLookupComboBox3->OnExit = [this] { DBLookupComboBox3Exit(); };
    backOnBackspace(DBLookupComboBox3);
    // Choosing from the drop-down fills the price at once, not only when the list is left.
    connectHandler(DBLookupComboBox3, &DBLookupComboBox::closeUp, this, &W::DBLookupComboBox3Click);
    // Price and quantity recompute the subtotal when left, and entering the subtotal box
    // recomputes it again, so Enter there saves an up-to-date value.
    DBEdit14->OnExit = [this] { calcularSubtotal(); };
    DBEdit15->OnExit = [this] { calcularSubtotal(); };
    DBEdit11->OnEnter = [this] { calcularSubtotal(); };
    // Enter or Down in the subtotal box saves the item.
    DBEdit11->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnSalvarIten}});
    // The focus sink, where a saved item leaves the focus: Enter starts the next one.
    InputBehaviour* sink = InputBehaviour::attach(focusSink());
    sink->setFocusColours(false);
    sink->events().OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnNovoIten}});
}

void DocumentEntryWindow::connectTotalHandlers() {
    // Enter on the payment kind generates the instalments.
    DBComboBox1->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter}, parcelas->btnGerarParcelas}});
    // An empty instalment count or down payment becomes 0 when its box is left.
    DBEdit5->OnExit = [this] { emptyToZero(QStringLiteral("NR_PREST")); };
    DBEdit7->OnExit = [this] { emptyToZero(kValorEntrada); };
    DBEdit12->OnExit = [this] { DBEdit12Exit(); };
    DBEdit8->OnExit = [this] { DBEdit8Exit(); };
    // Enter or Down on the discount generates the instalments and then, when the cash box exists,
    // moves the focus to it.
    DBEdit8->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        parcelas->btnGerarParcelas->click();
        if (DBEditDinheiro != nullptr)
            DBEditDinheiro->setFocus();
        return true;
    };
    if (DBEditDinheiro != nullptr)
        DBEditDinheiro->OnExit = [this] { DinheiroExit(); };
    // Enter on the total concludes the document.
    DBEdit10->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnConcluir}});
}

void DocumentEntryWindow::installShortcuts() {
    // F5 is tied to the conclude button and Escape to the cancel button.
    addHiddenShortcut(QStringLiteral("Concluir1"), QKeySequence(Qt::Key_F5), btnConcluir);
    addHiddenShortcut(QStringLiteral("Cancelar1"), QKeySequence(Qt::Key_Escape), btnCancelar);
}

// ---- States.

bool DocumentEntryWindow::itemEditing() const {
    // True only while the item row is open in Edit or Insert. The item handlers return early
    // otherwise, so leaving a box while browsing changes nothing.
    const ClientDataset& item = itemRow();
    return item.Active() &&
           (item.State() == DatasetState::Edit || item.State() == DatasetState::Insert);
}

// entry true turns on the item boxes, Save and Cancel, and turns off the grid, New and Delete;
// false does the reverse. The picker also needs mayPick() and a registered TFProdutos window.
void DocumentEntryWindow::setItemControlsEnabled(bool entry) {
    for (QWidget* control : itemControls_) control->setEnabled(entry);
    btnProduto->setEnabled(entry && mayPick() &&
                           menuWindowRegistered(QStringLiteral("TFProdutos")));
    DBGrid2->setEnabled(!entry);
    btnNovoIten->setEnabled(!entry);
    btnExcluir->setEnabled(!entry);
    btnSalvarIten->setEnabled(entry);
    btnCancelarIten->setEnabled(entry);
}

void DocumentEntryWindow::navegar() {
    setItemControlsEnabled(false);
}

void DocumentEntryWindow::editar() {
    setItemControlsEnabled(true);
}

void DocumentEntryWindow::FormShow() {
    // The product table is unfiltered and opened before anything Locates in it. btnNovoItenClick
    // then makes a placeholder and enables item entry, and navegar() switches the item controls
    // off again, so the window opens browsing with that placeholder kept.
    aplicar_cor();
    DM->TBPRODUTOS->setFiltered(false);
    openIfClosed(*DM->TBPRODUTOS);
    reabrirItens();
    parcelas->reabrirParcelas();
    btnNovoItenClick();
    firstBox()->setFocus();
    navegar();
    prepareHeader();
}

// A close after the conclusion: the placeholder left open goes (a cancel
// has removed it already).
void DocumentEntryWindow::FormClose() {
    if (placeholder_ > 0)
        entry_.removePlaceholder(placeholder_);
    placeholder_ = 0;
}

void DocumentEntryWindow::reabrirItens() {
    // Close, set the parameter, Open: the query runs again with the current document number. It is
    // called after every change to the stored items.
    TBITEN->Close();
    TBITEN->ParamByName(kind_.linkColumn).setAsInteger(documento());
    TBITEN->Open();
}

// ---- Items.

void DocumentEntryWindow::btnNovoItenClick() {
    // A placeholder from an earlier unsaved item is removed before the new one is made, so it is
    // not left behind.
    if (placeholder_ > 0)
        entry_.removePlaceholder(placeholder_);
    placeholder_ = 0;
    placeholder_ = entry_.newPlaceholder();
    // A positive startQuantity pre-fills the quantity; with 1, a scanned barcode followed by Enter
    // gives a one-unit item.
    if (config_.startQuantity > 0)
        itemRow().FieldByName(kQuantidade).setAsFloat(config_.startQuantity);
    editar();
    reabrirItens();
    Edit3->setFocus();
}

void DocumentEntryWindow::takeProduct(qint64 produto) {
    // Sets the product, then takes its price.
    itemRow().FieldByName(kProduto).setAsInteger(produto);
    takePrice();
}

// Locate moves TBPRODUTOS to the product's row, and the price comes from the column named by
// config_.precoOfertado. A null or unknown product leaves the price as it was.
void DocumentEntryWindow::takePrice() {
    ClientDataset& produtos = *DM->TBPRODUTOS;
    const Field& produto = itemRow().FieldByName(kProduto);
    if (produto.IsNull() || !produtos.Locate(kCodigo, produto.AsInteger()))
        return;
    itemRow()
        .FieldByName(kPrecoUnit)
        .setAsFloat(produtos.FieldByName(config_.precoOfertado).AsFloat());
}

void DocumentEntryWindow::Edit3Exit() {
    // The box is cleared before the checks, so a barcode never carries over to the next item. An
    // unknown barcode changes nothing.
    const QString barras = Edit3->text();
    Edit3->clear();
    if (barras.isEmpty() || !itemEditing())
        return;
    if (DM->TBPRODUTOS->Locate(kCodigoBarras, barras))
        takeProduct(DM->TBPRODUTOS->FieldByName(kCodigo).AsInteger());
}

// A code that is no product's is tried as a barcode.
void DocumentEntryWindow::DBEdit13Exit() {
    // A typed 7891234 that is no CODIGO but matches a CODIGOBARRAS of "7891234" is replaced by
    // that product's CODIGO.
    if (!itemEditing() || itemRow().FieldByName(kProduto).IsNull())
        return;
    ClientDataset& produtos = *DM->TBPRODUTOS;
    const qint64 typed = itemRow().FieldByName(kProduto).AsInteger();
    if (produtos.Locate(kCodigo, typed))
        takePrice();
    else if (produtos.Locate(kCodigoBarras, QString::number(typed)))
        takeProduct(produtos.FieldByName(kCodigo).AsInteger());
}

void DocumentEntryWindow::DBLookupComboBox3Exit() {
    if (itemEditing())
        takePrice();
}

void DocumentEntryWindow::DBLookupComboBox3Click() {
    if (itemEditing())
        takePrice();
}

void DocumentEntryWindow::btnProdutoClick() {
    // These are globals from ModeVariables.h. Resetting the selection to 0 before the window opens
    // means a 0 read after the call returns is taken as nothing picked.
    ModoPesquisa = true;
    CodigoProdutoSelecionado = 0;
    showMenuWindowOnSearchPage(QStringLiteral("TFProdutos"), this);
    if (CodigoProdutoSelecionado <= 0 || !itemEditing())
        return;
    takeProduct(CodigoProdutoSelecionado);
    DBEdit15->setFocus(Qt::TabFocusReason);  // its text selected: the quantity typed replaces it
}

// Subtotal = unit price × quantity, e.g. 2.50 × 4 = 10.00.
void DocumentEntryWindow::calcularSubtotal() {
    if (!itemEditing())
        return;
    ClientDataset& item = itemRow();
    item.FieldByName(kSubtotal).setAsFloat(item.FieldByName(kPrecoUnit).AsFloat() *
                                           item.FieldByName(kQuantidade).AsFloat());
}

// The checks of "Salvar Item", each on the database as it is now.
bool DocumentEntryWindow::itemRefused() {
    // Checks run in order: known product, then enough stock, then a positive quantity. Each
    // refusal returns true, and the shown ones move the focus. A missing product is refused
    // silently when productMissing is empty.
    const Field& produto = itemRow().FieldByName(kProduto);
    const std::optional<double> estoque =
        produto.IsNull() ? std::nullopt : entry_.productStock(produto.AsInteger());
    if (!estoque) {
        if (!config_.productMissing.isEmpty()) {
            showInformation(config_.productMissing);
            DBLookupComboBox3->setFocus();
        }
        return true;
    }
    const double quantidade = itemRow().FieldByName(kQuantidade).AsFloat();
    // stockInsufficient gets the switch, the quantity, the stock and the quantity of this product
    // already in the document; its rule lies in that call.
    const bool checkOn = config_.stockCheck && entry_.stockCheckOn();
    if (stockInsufficient(checkOn, quantidade, *estoque,
                          entry_.quantityInDocument(documento(), produto.AsInteger()))) {
        showInformation(kEstoqueInsuficiente);
        DBEdit15->setFocus();
        return true;
    }
    if (quantidade <= 0) {
        showInformation(kInformeQuantidade);
        DBEdit15->setFocus();
        return true;
    }
    return false;
}

void DocumentEntryWindow::btnSalvarItenClick() {
    // Moving the focus away first lets the box being edited run its exit handler before the checks
    // read the fields.
    moveFocusToSink();
    if (!itemEditing() || itemRefused())
        return;
    ClientDataset& item = itemRow();
    calcularSubtotal();
    // The document's total with this item must be storable too: refused
    // before the item is stored, never after.
    requireStorable(entry_.itemsTotal(documento()) + item.FieldByName(kSubtotal).AsFloat(),
                    *DBEdit16);
    // The item is linked to the document just before Post. Product and price are read before
    // posting because afterItemSaved needs them after the row is stored.
    item.FieldByName(kind_.linkColumn).setAsInteger(documento());
    const qint64 produto = item.FieldByName(kProduto).AsInteger();
    const double precoUnitario = item.FieldByName(kPrecoUnit).AsFloat();
    item.Post();
    // ApplyUpdates(0) stores the posted row and tolerates no error. The item is now stored, so
    // placeholder_ is reset and nothing will remove it.
    item.ApplyUpdates(0);
    placeholder_ = 0;
    // The gross total comes from the items as stored, with this one included.
    recalcularTotais(entry_.itemsTotal(documento()));
    navegar();
    afterItemSaved(produto, precoUnitario);
    reabrirItens();
    Edit3->clear();
    focusSink()->setFocus();
    Edit3->setFocus();
}

void DocumentEntryWindow::btnCancelarItenClick() {
    // Either an unsaved new item's placeholder is removed, or an edit in progress is cancelled,
    // never both.
    discardTyping();
    if (placeholder_ > 0)
        entry_.removePlaceholder(placeholder_);
    else if (itemEditing())
        itemRow().Cancel();
    placeholder_ = 0;
    reabrirItens();
    navegar();
}

// The generated instalments are left as they are.
void DocumentEntryWindow::btnExcluirClick() {
    // With the grid closed or empty there is nothing to delete; otherwise the current grid row's
    // CODIGO is removed.
    if (!TBITEN->Active() || TBITEN->IsEmpty())
        return;
    entry_.removeItem(TBITEN->FieldByName(kCodigo).AsInteger());
    reabrirItens();
    recalcularTotais(entry_.itemsTotal(documento()));
}

// ---- Totals.

void DocumentEntryWindow::recalcularTotais(double totalBruto) {
    ClientDataset& row = header();
    // The header is put into Edit only when browsing, so its fields can be written; an open edit
    // is kept.
    if (row.State() == DatasetState::Browse)
        row.Edit();
    row.FieldByName(kTotalBruto).setAsFloat(totalBruto);
    const auto [desconto, total] =
        discountFromPercentage(totalBruto, row.FieldByName(kDescontoPorc).AsFloat());
    row.FieldByName(kValorDescontos).setAsFloat(desconto);
    row.FieldByName(kValorTotal).setAsFloat(total);
}

void DocumentEntryWindow::DBEdit12Exit() {
    recalcularTotais(header().FieldByName(kTotalBruto).AsFloat());
}

// No gross total: no percentage to compute; with a message both fields
// stay, without one the percentage is 0.
void DocumentEntryWindow::DBEdit8Exit() {
    // Example: gross 200 with a discount of 30 gives a percentage of 15 and a total of 170.
    ClientDataset& row = header();
    const double totalBruto = row.FieldByName(kTotalBruto).AsFloat();
    if (totalBruto == 0 && !config_.discountWithoutTotal.isEmpty()) {
        showError(config_.discountWithoutTotal);
        return;
    }
    const double desconto = row.FieldByName(kValorDescontos).AsFloat();
    row.FieldByName(kDescontoPorc).setAsFloat(totalBruto == 0 ? 0 : desconto / totalBruto * 100);
    row.FieldByName(kValorTotal).setAsFloat(totalBruto - desconto);
}

void DocumentEntryWindow::DinheiroExit() {
    ClientDataset& row = header();
    // The payment counts as cash when either the stored TIPO or the combo's text is À VISTA. Cash
    // pays the total, any other kind only the down payment. Change = cash − paid, e.g. total 87
    // and cash 100 give 13.
    const bool aVista = row.FieldByName(QStringLiteral("TIPO")).AsString() == kAVista ||
                        DBComboBox1->currentText() == kAVista;
    const double pago = row.FieldByName(aVista ? kValorTotal : kValorEntrada).AsFloat();
    row.FieldByName(QStringLiteral("TROCO"))
        .setAsFloat(row.FieldByName(QStringLiteral("DINHEIRO")).AsFloat() - pago);
    DBEditTroco->setFocus();
}

void DocumentEntryWindow::emptyToZero(const QString& column) {
    Field& field = header().FieldByName(column);
    if (field.IsNull())
        field.setAsFloat(0);
}

// ---- Conclusion.

bool DocumentEntryWindow::conclusionRefused() {
    ClientDataset& row = header();
    // The duplicate check runs only when its message is configured; any positive count from
    // notesLike refuses.
    if (!config_.duplicateNote.isEmpty() &&
        entry_.notesLike(row.FieldByName(QStringLiteral("NR_NOTA")).AsString(), documento()) > 0) {
        showInformation(config_.duplicateNote);
        return true;
    }
    // Reopened first, so the emptiness test sees the items stored now.
    reabrirItens();
    if (TBITEN->IsEmpty()) {
        showInformation(config_.noItems);
        Edit3->setFocus();
        return true;
    }
    const Field& parte = row.FieldByName(kind_.partyColumn);
    // The party must be set and stored in the config's party chain.
    if (parte.IsNull() || !entry_.rowStored(config_.partyChain, parte.AsInteger())) {
        showInformation(config_.partyMissing);
        partyBox()->setFocus();
        return true;
    }
    return false;
}

// With the discount on the current total, titles of another total or count
// are planned again (a cash kind's always, and every time when the kind plans
// them at each conclusion) and kept by the panel; `titulos` is what the
// conclusion stores (nothing: no title was ever planned, and none is needed).
// False: the plan was refused (its message shown), and the old titles must
// not conclude the document; a document of total 0 that concludes has none
// (withoutTitles).
bool DocumentEntryWindow::planTitles(std::optional<InstalmentPlan>& titulos) {
    recalcularTotais(header().FieldByName(kTotalBruto).AsFloat());
    const PaymentTerms terms = parcelas->terms();
    // When the config allows it, a zero total concludes with an empty plan.
    if (config_.concludesWithZeroTotal && totalIsZero(terms.valorTotal)) {
        titulos = withoutTitles(terms);
        parcelas->guardarTitulos(*titulos);
        return true;
    }
    titulos = parcelas->titulos();
    std::vector<double> valores;
    if (titulos)
        for (const TitleRow& titulo : titulos->titulos) valores.push_back(titulo.valor);
    // The kept titles are reused unless the config writes them at each conclusion, their values no
    // longer match the terms, or the kind is a cash kind.
    if (!config_.titlesWrittenAtConclusion && !titlesOutOfDate(valores, terms, kind_) &&
        !kind_.isCashKind(terms.tipo))
        return true;
    titulos = parcelas->plano();
    // An empty plan means the panel refused it.
    if (!titulos)
        return false;
    parcelas->guardarTitulos(*titulos);
    return true;
}

// A document of no value: the generation says so, nothing is paid, and the
// conclusion replaces whatever titles it had by none.
InstalmentPlan DocumentEntryWindow::withoutTitles(const PaymentTerms& terms) {
    parcelas->plano();  // "Valor total igual a zero!"
    // A document of no value takes no down payment.
    header().FieldByName(kValorEntrada).setAsFloat(0);
    InstalmentPlan nenhum;
    nenhum.documento = terms.documento;
    nenhum.parte = terms.parte;
    nenhum.data = terms.data;
    return nenhum;
}

// Items whose product is gone are named now, before anything is stored, and left out.
std::vector<EntryItem> DocumentEntryWindow::itemsToMove() {
    std::vector<EntryItem> moved;
    // Items with a registered product move on; for each of the others a message is shown.
    for (const EntryItem& item : entry_.items(documento())) {
        if (item.produtoCadastrado)
            moved.push_back(item);
        else
            showInformation(config_.productGone.isEmpty() ? produtoNaoCadastrado(item.produto)
                                                          : config_.productGone);
    }
    return moved;
}

DocumentConclusion DocumentEntryWindow::conclusion(std::vector<EntryItem> itens,
                                                   std::optional<InstalmentPlan> titulos) {
    ClientDataset& row = header();
    // The combo's current text is written to TIPO, so the stored kind is the one shown.
    const QString tipo = DBComboBox1->currentText();
    row.FieldByName(QStringLiteral("TIPO")).setAsString(tipo);
    // A cash kind with no down payment takes the whole total as down payment, e.g. total 150 with
    // entrada 0 gives 150.
    if (kind_.isCashKind(tipo) && row.FieldByName(kValorEntrada).AsFloat() <= 0)
        row.FieldByName(kValorEntrada).setAsFloat(row.FieldByName(kValorTotal).AsFloat());
    DocumentConclusion c;
    c.documento = documento();
    c.nota = row.FieldByName(QStringLiteral("NR_NOTA")).AsString();
    c.data = row.FieldByName(QStringLiteral("DATA")).AsDate();
    c.parte = row.FieldByName(kind_.partyColumn).AsInteger();
    c.valorEntrada = row.FieldByName(kValorEntrada).AsFloat();
    // Header columns are copied except lookups, keys and those isEntryMark picks out.
    for (const FieldDef& def : row.FieldDefs()) {
        if (!def.lookup && !def.key && !isEntryMark(def.name))
            c.header.emplace_back(def.name, row.FieldByName(def.name).Value());
    }
    c.itens = std::move(itens);
    c.placeholder = placeholder_;
    c.titulos = std::move(titulos);
    return c;
}

// A document found concluded already (its window's earlier conclusion
// stored, its answer lost) ends as a conclusion does.
void DocumentEntryWindow::btnConcluirClick() {
    moveFocusToSink();
    if (conclusionRefused())
        return;
    std::optional<InstalmentPlan> titulos;
    // Approval is asked only after the plan succeeds.
    if (!planTitles(titulos) || !approve())
        return;
    const DocumentConclusion concluida = conclusion(itemsToMove(), std::move(titulos));
    entry_.conclude(concluida);
    // The placeholder travels in the conclusion and is then reset, so FormClose does not remove
    // it.
    placeholder_ = 0;
    finish(concluida.documento);
}

// Closing no longer cancels.
void DocumentEntryWindow::finish(qint64 concluido) {
    // Hidden before the message, so the window is not seen behind it; afterConclusion runs after
    // the close.
    btnCancelar->setEnabled(false);
    hide();
    showInformation(storedMessage(config_.concluded));
    close();
    afterConclusion(concluido);
}

// A document that turns out to be concluded (the answer of its conclusion
// was lost) is left as it is, and the window ends as after its conclusion.
void DocumentEntryWindow::btnCancelarClick() {
    discardTyping();
    const qint64 cancelado = documento();
    // entry_.cancel gets the document and any placeholder; placeholder_ is reset whatever the
    // result.
    const CancelResult result = entry_.cancel(cancelado, placeholder_);
    placeholder_ = 0;
    if (result == CancelResult::AlreadyConcluded) {
        finish(cancelado);
        return;
    }
    // Cancel is disabled before closing, as in finish.
    btnCancelar->setEnabled(false);
    close();
}
