/*
 * Builds a document window on top of RegistrationWindow: the header row is edited by the
 * registration pattern, and this class adds a panel of unbound line boxes, the lines' grid and a
 * consult page. The constructor forces the header's print button, Ctrl+P, its own search page and
 * no success message, then finds the lines' chain in the data module and builds both parts. A line
 * is stored by storeLine with a fresh code and the header's code, after which the subclass's
 * atualizar_total recomputes the header. Deleting a header removes its lines with one SQL delete
 * in the same operation. The consult page reads its own list through the subclass's
 * buildConsultQuery.
 */
#include "forms/PlainLineDocument.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

#include "core/ModeVariables.h"
#include "core/Rights.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/TypedNumbers.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WrappingRow.h"

namespace {

// Key column of the headers, the lines, the products and the consult list alike.
const QString kCodigo = QStringLiteral("CODIGO");
const QString kDescricao = QStringLiteral("DESCRICAO");
// The right that, when denied, disables the product window's button in edit.
const QString kAcessoCadastros = QStringLiteral("ACESSO_CADASTROS");
// Tab index of the record page, which RegistrationWindow adds before the search page.
constexpr int kRecordPage = 0;

// Widths of the line boxes, in characters of the window's font.
constexpr int kCodeCharacters = 7;
constexpr int kQuantityCharacters = 8;
constexpr int kAmountCharacters = 13;
constexpr int kProductCharacters = 34;
// Minimum height of the lines' grid in pixels; the grid also takes the panel's spare height
// through its stretch of 1.
constexpr int kLinesGridHeight = 190;
// Fixed pixel width of the "..." button that opens the products window.
constexpr int kPickerWidth = 32;

// Every line box types in upper case and is sized in characters, so its width follows the window's
// font.
Edit* lineBox(QWidget* parent, const char* name, int characters) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setCharCase(CharCase::Upper);
    setWidthInCharacters(box, characters);
    return box;
}

// The keys that store a line from the total box.
bool isStoreKey(const QKeyEvent& key) {
    return isEnterKey(key) || key.key() == Qt::Key_Down;
}

}  // namespace

// The header's options are set inside a lambda before the base is built, so RegistrationWindow
// makes the print button, its Ctrl+P shortcut and an empty TabSheet2 that buildConsultPage later
// fills; these values replace whatever the subclass passed.
PlainLineDocument::PlainLineDocument(QWidget* owner, RegistrationConfig header,
                                     PlainLineConfig lines)
    : RegistrationWindow(owner,
                         [&header] {
                             header.printButton = true;
                             header.printShortcut = true;
                             header.ownSearchPage = true;
                             header.successMessage = false;
                             return std::move(header);
                         }()),
      lines_(std::move(lines)) {
    // An unknown chain raises before any line widget exists. The build steps run before the
    // connect steps because the handlers are wired to the widgets those steps create.
    lineRows_ = DM->dataset(lines_.chain);
    if (!lineRows_)
        throw std::logic_error("document lines over an unknown chain: " +
                               lines_.chain.toStdString());
    buildLines();
    buildConsultPage();
    connectLineHandlers();
    connectConsultHandlers();
}

PlainLineDocument::~PlainLineDocument() = default;

ClientDataset& PlainLineDocument::lineRows() const {
    return *lineRows_;
}

// ---- layout

void PlainLineDocument::buildLines() {
    // The panel is parented to the fields area but only enters its layout when the subclass calls
    // placeLines.
    linesPanel_ = new QGroupBox(lines_.caption, fieldsArea());
    linesPanel_->setObjectName(QStringLiteral("PanelItens"));
    auto* column = new QVBoxLayout(linesPanel_);
    column->addWidget(buildLineBoxes(linesPanel_));
    linesGrid = new DBGrid(linesPanel_);
    linesGrid->setObjectName(QStringLiteral("DBGrid1"));
    // The grid shows the data module's chain of lines, so it changes with the header row; it is
    // read-only, and lines are typed only in the boxes above it.
    linesGrid->setDataSource(DM->dataSource(lines_.chain));
    linesGrid->setRowSelect(true);
    linesGrid->setReadOnly(true);
    linesGrid->setMinimumHeight(kLinesGridHeight);
    // A right click emits customContextMenuRequested, which the handler in connectLineHandlers
    // turns into the pop-up at the click.
    linesGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    ExcluirLinha = PopupMenu1->addAction(lines_.deleteLineItem);
    ExcluirLinha->setObjectName(QStringLiteral("ExcluirItendaCompra1"));
    column->addWidget(linesGrid, 1);
}

QWidget* PlainLineDocument::buildLineBoxes(QGroupBox* panel) {
    auto* area = new WrappingRow(panel);
    btnIncluir = makeButton(area, "btnIncluir", QStringLiteral("Novo Item"));
    txtCodigo = lineBox(area, "txtCodigo", kCodeCharacters);
    txtProduto = new DatasetChoiceList(area);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setList(DM->DSPRODUTOS, kDescricao);
    txtProduto->setMinimumContentsLength(kProductCharacters);
    btnProduto = makePickerButton(area, "btnProduto", QStringLiteral("..."));
    btnProduto->setToolTip(QStringLiteral("Consulta de Produtos"));
    btnProduto->setFixedWidth(kPickerWidth);
    txtQuantidade = lineBox(area, "txtQuantidade", kQuantityCharacters);
    txtCusto = lineBox(area, "txtCusto", kAmountCharacters);
    // Without discountBox txtDesconto stays null, and every later use of it checks for that.
    if (lines_.discountBox)
        txtDesconto = lineBox(area, "txtDesconto", kAmountCharacters);
    txtTotal = lineBox(area, "txtTotal", kAmountCharacters);
    btnSalvarIten = makeButton(area, "btnSalvarIten", QStringLiteral("Salvar Item"));
    area->addCell({btnIncluir});
    area->addCaptioned(QStringLiteral("CÓDIGO"), {txtCodigo});
    // The product cell gets stretch 1, so it takes the row's spare width.
    area->addCaptioned(QStringLiteral("PRODUTO"), {txtProduto, btnProduto}, 1);
    area->addCaptioned(QStringLiteral("QTD"), {txtQuantidade});
    area->addCaptioned(lines_.priceCaption, {txtCusto});
    if (txtDesconto)
        area->addCaptioned(QStringLiteral("DESCONTO(R$)"), {txtDesconto});
    area->addCaptioned(QStringLiteral("TOTAL"), {txtTotal});
    area->addCell({btnSalvarIten});
    // Each box and button joins the data controls, so the base enables them in editar and disables
    // them in navegar; the null discount box is skipped.
    for (QWidget* box : std::initializer_list<QWidget*>{btnIncluir, txtCodigo, txtProduto,
                                                        btnProduto, txtQuantidade, txtCusto,
                                                        txtDesconto, txtTotal, btnSalvarIten})
        if (box)
            addDataControl(box);
    return area;
}

void PlainLineDocument::placeLines() {
    // The panel goes into the next free row of the fields grid, spanning all its columns, and that
    // row takes the spare height.
    const int row = fieldsLayout()->rowCount();
    fieldsLayout()->addWidget(linesPanel_, row, 0, 1, fieldsLayout()->columnCount());
    fieldsLayout()->setRowStretch(row, 1);
    letFieldsTakeTheHeight();
}

void PlainLineDocument::buildConsultPage() {
    const QString name = lines_.consultListName;
    // The consult list is the window's own dataset on the data module's connection, so searching
    // never moves the header chain.
    consultList = new ClientDataset(this);
    consultList->setObjectName(QStringLiteral("TB") + name);
    consultList->setConnection(DM->SQLConnection1.get());
    consultList->setKeyFields(kCodigo);
    consultSource = new DataSource(consultList, this);
    consultSource->setObjectName(QStringLiteral("DS") + name);

    auto* layout = new QVBoxLayout(TabSheet2);
    // Left empty for the subclass, which fills it through consultCriteria().
    criteria_ = new QGridLayout;
    layout->addLayout(criteria_);
    auto* buttons = new QHBoxLayout;
    consultButtons_ = buttons;
    btnBuscar = makeButton(TabSheet2, "btnBuscar", QStringLiteral("Buscar"));
    btnImprimirBusca = makeButton(TabSheet2, "btnImprimirBusca", QStringLiteral("Imprimir"));
    btnSairBusca = makeButton(TabSheet2, "btnSairBusca", QStringLiteral("Sair"));
    for (QPushButton* button : {btnBuscar, btnImprimirBusca, btnSairBusca})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    layout->setAlignment(buttons, Qt::AlignLeft);
    consultGrid = new DBGrid(TabSheet2);
    consultGrid->setObjectName(QStringLiteral("DBGrid2"));
    consultGrid->setDataSource(consultSource);
    consultGrid->setRowSelect(true);
    consultGrid->setReadOnly(true);
    layout->addWidget(consultGrid, 1);
}

// ---- handlers

void PlainLineDocument::connectLineHandlers() {
    using W = PlainLineDocument;
    connectHandler(btnIncluir, &QPushButton::clicked, this, &W::btnIncluirClick);
    connectHandler(btnSalvarIten, &QPushButton::clicked, this, &W::btnSalvarItenClick);
    connectHandler(btnProduto, &QPushButton::clicked, this, &W::btnProdutoClick);
    // btnImprimir is never null here because the constructor forced printButton.
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
    // Every change of the shown text, typed or chosen (the box's own edit
    // signals are not relayed).
    connectHandler(txtProduto->lineEdit(), &QLineEdit::textChanged, this, &W::txtProdutoChange);
    connectHandler(ExcluirLinha, &QAction::triggered, this, &W::ExcluirLinhaClick);
    // The click point is in the grid's viewport coordinates, so it is mapped to the screen before
    // the menu pops up.
    connect(linesGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(linesGrid->viewport()->mapToGlobal(at));
    });
    // The exit handlers are virtual with empty defaults; a subclass fills only those it needs.
    txtCodigo->OnExit = [this] { txtCodigoExit(); };
    txtProduto->OnExit = [this] { txtProdutoExit(); };
    txtQuantidade->OnExit = [this] { txtQuantidadeExit(); };
    txtCusto->OnExit = [this] { txtCustoExit(); };
    if (txtDesconto)
        txtDesconto->OnExit = [this] { txtDescontoExit(); };
    // Enter or Down in the total box clicks btnSalvarIten, reaching the subclass's
    // btnSalvarItenClick, and returning true consumes the key; other keys are left to the box.
    txtTotal->OnKeyDown = [this](QKeyEvent& key) {
        if (!isStoreKey(key))
            return false;
        btnSalvarIten->click();
        return true;
    };
}

void PlainLineDocument::connectConsultHandlers() {
    using W = PlainLineDocument;
    connectHandler(btnBuscar, &QPushButton::clicked, this, &W::btnBuscarClick);
    connectHandler(btnImprimirBusca, &QPushButton::clicked, this, &W::btnImprimirBuscaClick);
    connectHandler(btnSairBusca, &QPushButton::clicked, this, &W::btnSairClick);
    connectHandler(consultGrid, &DBGrid::DblClick, this, &W::DBGrid2DblClick);
    // Enter in the consult grid does what a double click does; other keys pass on to the grid.
    consultGrid->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key))
            return false;
        DBGrid2DblClick();
        return true;
    };
}

// ---- states

void PlainLineDocument::navegar() {
    RegistrationWindow::navegar();
}

// The product window's button follows the registration right, read now.
void PlainLineDocument::editar() {
    RegistrationWindow::editar();
    // A user denied ACESSO_CADASTROS keeps every other line box but cannot open the products
    // window.
    btnProduto->setEnabled(!rights::readSignedInUser().denies(kAcessoCadastros));
}

void PlainLineDocument::FormShow() {
    // The header, the lines and the products are all opened before the base show, which then
    // orders the header and enters browsing.
    for (ClientDataset* dataset : {&dataset(), lineRows_, DM->TBPRODUTOS}) openIfClosed(*dataset);
    RegistrationWindow::FormShow();
}

// ---- lines

// The product list first: its change handler may write the other boxes.
void PlainLineDocument::clearLine(bool withDiscount) {
    txtProduto->setEditText(QString());
    for (Edit* box : {txtCodigo, txtQuantidade, txtCusto, txtTotal}) box->clear();
    if (withDiscount && txtDesconto)
        txtDesconto->clear();
}

void PlainLineDocument::btnIncluirClick() {
    // Passing false keeps the discount's text for the next line.
    clearLine(false);
    // A new line starts at quantity 1.
    txtQuantidade->setText(QStringLiteral("1"));
    txtProduto->setFocus(Qt::OtherFocusReason);
}

void PlainLineDocument::btnProdutoClick() {
    ModoPesquisa = false;
    showMenuWindowOnSearchPage(QStringLiteral("TFProdutos"), this);
    // The products list is opened again if the products window left it closed, since txtProduto
    // lists DM->DSPRODUTOS.
    openIfClosed(*DM->TBPRODUTOS);
}

double PlainLineDocument::lineNumber(const Edit* box) {
    return typedDecimal(*box);
}

// The new line's code is taken in the same operation that stores it: two
// desktops adding lines at once never share one.
qint64 PlainLineDocument::storeLine(const std::function<void(ClientDataset& line)>& fill) {
    // Read before the append, while the header row is still current; with no header row it is 0.
    const qint64 header = currentCode();
    openIfClosed(*lineRows_);
    const qint64 code = appendWithNewCode(*lineRows_, [&](ClientDataset& line) {
        line.FieldByName(lines_.headerColumn).setAsInteger(header);
        fill(line);
    });
    // Runs only after the append returns; if the database raises, the exception passes out and the
    // totals stay as they were.
    atualizar_total();
    return code;
}

// Sums in the database, not over the loaded rows, so lines another desktop stored count too; for
// example column "TOTAL" builds "select sum(TOTAL) from <lines table> where <headerColumn> =
// :documento", the table name taken from the lines' dataset.
double PlainLineDocument::linesSum(const QString& column) const {
    return Query::scalarFloat(*DM->SQLConnection1,
                              QStringLiteral("select sum(%1) from %2 where %3 = :documento")
                                  .arg(column, lineRows_->TableName(), lines_.headerColumn),
                              {{QStringLiteral("documento"), currentCode()}});
}

void PlainLineDocument::ExcluirLinhaClick() {
    // Salvar enabled means the header is in edit; outside edit the configured refusal is shown and
    // nothing is deleted.
    if (!btnSalvar->isEnabled()) {
        showInformation(lines_.deleteLineOutsideEdit);
        return;
    }
    if (!lineRows_->Active() || lineRows_->IsEmpty() || !confirm(kConfirmaExclusao))
        return;
    // Deletes the chain's current row, the one selected in the lines' grid, and sends the deletion
    // at once, before the totals are recomputed.
    lineRows_->Delete();
    lineRows_->ApplyUpdates(0);
    atualizar_total();
}

LineProduct PlainLineDocument::productByCode(qint64 codigo) const {
    ClientDataset& produtos = *DM->TBPRODUTOS;
    openIfClosed(produtos);
    // The description is looked up first; Locate then moves the product row so the price can be
    // read from it.
    const QVariant descricao = produtos.Lookup(kCodigo, {codigo}, kDescricao);
    if (!produtos.Locate(kCodigo, codigo))
        return {};
    return {true, codigo, descricao.toString(), produtos.FieldByName(lines_.priceColumn).AsFloat()};
}

LineProduct PlainLineDocument::productByDescription(const QString& descricao,
                                                    Qt::CaseSensitivity sensitivity) const {
    openIfClosed(*DM->TBPRODUTOS);
    // The choice list finds the description and moves the products row, whose fields are then
    // read.
    if (!txtProduto->locate(descricao, sensitivity))
        return {};
    ClientDataset& produtos = *DM->TBPRODUTOS;
    return {true, produtos.FieldByName(kCodigo).AsInteger(),
            produtos.FieldByName(kDescricao).AsString(),
            produtos.FieldByName(lines_.priceColumn).AsFloat()};
}

// ---- deleting the document

namespace {

// Every line of the document, also those another desktop stored.
void deleteLinesOf(const QString& table, const QString& headerColumn, qint64 documento) {
    // The delete runs in the database, so lines never loaded in this window are removed too.
    Query query(*DM->SQLConnection1);
    query.setSQL(QStringLiteral("delete from %1 where %2 = :documento").arg(table, headerColumn));
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    query.ExecSQL();
}

}  // namespace

void PlainLineDocument::deleteRow(qint64 code) {
    ClientDataset& header = dataset();
    QVariantList loadedLines;
    // Only when the deleted header is current are the codes of its loaded lines collected, before
    // the delete while the chain still holds them; otherwise the list stays empty.
    if (currentCode() == code)
        for (lineRows_->First(); !lineRows_->Eof(); lineRows_->Next())
            loadedLines << lineRows_->FieldByName(kCodigo).Value();
    // Both deletes run in one runOperation, so a failure leaves the header and its lines in place;
    // when the header row is not found, only the lines are deleted.
    runOperation(*DM->SQLConnection1, [&] {
        deleteLinesOf(lineRows_->TableName(), lines_.headerColumn, code);
        if (header.Locate(kCodigo, code)) {
            header.Delete();
            header.ApplyUpdates(0);
        }
    });
    // Not reached when the operation raises.
    showStoredRows(lineRows_, loadedLines);
}

// ---- consult page

void PlainLineDocument::searchPageShown() {
    // Replaces the base's handling of the search page: each time the page shows, the consult list
    // is read again.
    btnBuscarClick();
}

void PlainLineDocument::btnBuscarClick() {
    // The subclass closes the list and sets its query and parameters; Open then reads it.
    buildConsultQuery(*consultList);
    consultList->Open();
}

void PlainLineDocument::btnImprimirBuscaClick() {
    btnImprimirClick();
}

// A document another desktop stored after the header's rows were loaded is
// read in first.
void PlainLineDocument::DBGrid2DblClick() {
    if (!consultList->Active() || consultList->IsEmpty())
        return;
    const qint64 code = consultList->FieldByName(kCodigo).AsInteger();
    ClientDataset& header = dataset();
    openIfClosed(header);
    // The header's filter is dropped so Locate can reach any document; if the row is still not
    // among the loaded ones, RefreshRecord reads it and the cursor moves to it.
    switchFilterOff();
    if (!header.Locate(kCodigo, code) && header.RefreshRecord(code))
        header.Locate(kCodigo, code);
    // Switching to the record page also runs the base's recordPageShown through pageChanged.
    PageControl1->setCurrentIndex(kRecordPage);
}
