/*
 * Maintains purchase orders. Each order is a TPEDIDO_COMPRA header row with TITEN_PEDIDO_COMPRA
 * item lines, entered one at a time on a PlainLineDocument, plus a consult page that searches
 * orders and acts on the one selected. The constructor builds the header, the item columns, the
 * search criteria, a hidden conversion panel and then the handlers; each step uses widgets made by
 * an earlier one. selectedOrder, read from the consult list, feeds the popup actions, printing,
 * the record page and both conversions. openList passes searchCriteria_ to buildConsultQuery.
 * Conversion either goes through the panel's payment terms or stores a purchase and opens the
 * purchase window; both paths record the purchase code in CodigoCompraAtual.
 */
#include "purchases/UPedidoCompra.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTime>
#include <QVBoxLayout>

#include "core/DocumentKind.h"
#include "core/ModeVariables.h"
#include "core/Rights.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/TypedNumbers.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WrappingRow.h"
#include "purchases/ConversaoPedidoCompra.h"
#include "purchases/URelatorioPedidoCompra.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kTotal = QStringLiteral("TOTAL");
const QString kDesconto = QStringLiteral("DESCONTO");
const QString kFornecedor = QStringLiteral("FORNECEDOR");
const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kEstado = QStringLiteral("ESTADO");
const QString kCancelado = QStringLiteral("Cancelado");
const QString kJaBaixado = QStringLiteral("Seu Pedido de Compra já foi Baixado ou foi Cancelado!");
// TimeToStr's text is cut to its first five characters, so a time shown as 14:35:07 is stored in
// HORA as 14:35.
constexpr int kHoraCaracteres = 5;

// Widths, in characters of the window's font.
constexpr int kCodeCharacters = 8;
constexpr int kDateCharacters = 11;
constexpr int kAmountCharacters = 14;
constexpr int kDocumentCharacters = 21;  // DOCUMENTO and NUMERO hold 20
constexpr int kListCharacters = 48;
constexpr int kPickerButtonWidth = 32;
// Widths of the list columns holding names and dates, in pixels.
constexpr int kNameColumnWidth = 380;
constexpr int kDateColumnWidth = 90;
constexpr int kSupplierSearchCharacters = 40;
constexpr int kMemoHeight = 44;
constexpr int kWidth = 1180;
constexpr int kHeight = 700;

RegistrationConfig headerConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("PEDIDOCOMPRA");
    config.caption = QStringLiteral("Pedido de Compra");
    config.recordPageCaption = QStringLiteral("Pedido de Compra");
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para pedidos de compra!");
    // Every new order row starts as ABERTO. The cancel action writes Cancelado, and the consult
    // row's ESTADO decides whether the panel conversion is tried.
    config.defaults = [](ClientDataset& row) {
        row.FieldByName(QStringLiteral("ESTADO")).setAsString(QStringLiteral("ABERTO"));
    };
    return config;
}

PlainLineConfig linesConfig() {
    PlainLineConfig config;
    config.chain = QStringLiteral("ITEN_PED_COMPRA");
    // Item lines point to their order through the PEDIDO column.
    config.headerColumn = QStringLiteral("PEDIDO");
    config.caption = QStringLiteral("Lançamento de Itens de Compra");
    config.priceColumn = QStringLiteral("PRECO_COMPRA");
    config.discountBox = true;
    config.deleteLineOutsideEdit = QStringLiteral(
        "Para excluir um iten do Pedido de Compra é necessário estar no modo de edição!");
    config.consultListName = QStringLiteral("PedidoCompra");
    return config;
}

// Unbound boxes for the search criteria and the conversion panel: upper case, an optional edit
// mask and a width in characters.
Edit* plainBox(QWidget* parent, const char* name, int characters, const QString& mask = {}) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setCharCase(CharCase::Upper);
    if (!mask.isEmpty())
        box->setEditMask(mask);
    setWidthInCharacters(box, characters);
    return box;
}

// An empty masked date box still holds its separators, so the slashes are stripped before testing
// for emptiness. Any digit typed makes the box non-blank.
bool blankDate(const Edit* box) {
    return box->Text().trimmed().remove(QLatin1Char('/')).trimmed().isEmpty();
}

// The stored sums of an order's items written on its header, in one statement.
void storeOrderTotals(qint64 pedido) {
    Query update(*DM->SQLConnection1);
    // coalesce turns the sums over an order with no items into 0, so an emptied order stores TOTAL
    // 0 and DESCONTO 0 rather than null.
    update.SQL() << QStringLiteral("update TPEDIDO_COMPRA set")
                 << QStringLiteral(
                        "TOTAL = (select coalesce(sum(TOTAL), 0) from TITEN_PEDIDO_COMPRA")
                 << QStringLiteral("where PEDIDO = :pedido),")
                 << QStringLiteral("DESCONTO = (select coalesce(sum(DESCONTO), 0) from")
                 << QStringLiteral("TITEN_PEDIDO_COMPRA where PEDIDO = :pedido)")
                 << QStringLiteral("where CODIGO = :pedido");
    update.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    update.ExecSQL();
}

// Writes only ESTADO; the totals and the items are left as they are.
void storeOrderState(qint64 pedido, const QString& estado) {
    Query update(*DM->SQLConnection1);
    update.SQL() << QStringLiteral("update TPEDIDO_COMPRA set ESTADO = :estado")
                 << QStringLiteral("where CODIGO = :pedido");
    update.ParamByName(QStringLiteral("estado")).setAsString(estado);
    update.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    update.ExecSQL();
}

// Whether a stored order carries this number (the search's number criterion).
bool orderNumberStored(const QString& numero) {
    // Decides only whether the number criterion applies. A typed number that no stored order
    // carries counts as not given, and the search falls back to supplier or period.
    return Query::scalarInt(*DM->SQLConnection1,
                            QStringLiteral("select count(*) from TPEDIDO_COMPRA where NUMERO = "
                                           ":numero"),
                            {{QStringLiteral("numero"), numero}}) > 0;
}

// Returns an empty QVariant for a closed or empty dataset. Callers convert it with toLongLong,
// which gives 0, and treat 0 as no row.
QVariant currentCodeOf(ClientDataset* dataset) {
    if (!dataset->Active() || dataset->IsEmpty())
        return {};
    return dataset->FieldByName(kCodigo).Value();
}

}  // namespace

TFPedidoCompra::TFPedidoCompra(QWidget* owner)
    : PlainLineDocument(owner, headerConfig(), linesConfig()) {
    setObjectName(QStringLiteral("FPedidoCompra"));
    // Header widgets are built before they are laid out. buildCriteria comes before buildPanel
    // because the panel goes into row 1 of the same criteria grid. Both come before
    // connectOrderHandlers, which connects their buttons and actions.
    buildHeader();
    layOutHeader();
    placeLines();
    linesGrid->addColumn(QStringLiteral("PRODUTO"), QStringLiteral("CÓDIGO"));
    linesGrid->addColumn(QStringLiteral("nome_produto"), QStringLiteral("PRODUTO"),
                         kNameColumnWidth);
    linesGrid->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("QTD"));
    linesGrid->addColumn(QStringLiteral("CUSTO"), QStringLiteral("CUSTO UNITÁRIO"));
    linesGrid->addColumn(kDesconto, QStringLiteral("DESCONTO(R$)"));
    linesGrid->addColumn(kTotal, kTotal);
    buildCriteria();
    buildPanel();
    connectOrderHandlers();
    connectPanelKeys();
    resize(kWidth, kHeight);
}

Form* TFPedidoCompra::formVariable() const {
    return FPedidoCompra;
}

// ---- layout

// Made in the order of their names (DBEdit1 … DBEdit9).
void TFPedidoCompra::buildHeader() {
    // CODIGO, TOTAL and DESCONTO are always disabled: the code belongs to the row and the sums
    // come from the items.
    DBEdit1 = makeEdit(kCodigo, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = makeEdit(kFornecedor);
    DBEdit3 = makeEdit(QStringLiteral("DOCUMENTO"));
    DBEdit4 = makeEdit(QStringLiteral("NUMERO"));
    DBEdit5 = makeEdit(QStringLiteral("DATA"));
    DBEdit6 = makeEdit(QStringLiteral("HORA"));
    // The sums follow the stored items only.
    DBEdit7 = makeEdit(kTotal, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit8 = makeEdit(kDesconto, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit9 = makeEdit(QStringLiteral("DATA_ENTREGA"));
    DBLookupComboBox1 =
        makeLookup("DBLookupComboBox1", kFornecedor, DM->DSFORNECEDOR, kDescricao, kListCharacters);
    DBLookupComboBox3 = makeLookup("DBLookupComboBox3", QStringLiteral("EMPRESA"), DM->DSEMPRESA,
                                   QStringLiteral("RAZAO_SOCIAL"), kListCharacters);
    btnFornecedor = makePickerButton(fieldsArea(), "btnFornecedor", QStringLiteral("..."));
    btnFornecedor->setToolTip(QStringLiteral("Consulta de Fornecedores"));
    btnFornecedor->setFixedWidth(kPickerButtonWidth);
    addDataControl(btnFornecedor);
    DBMemo1 = makeMemo(QStringLiteral("OBSERVACAO"), kMemoHeight);
    // Focus starts at the supplier code box rather than the disabled CODIGO.
    setFirstField(DBEdit2);
    for (DBEdit* code : {DBEdit1, DBEdit2}) setWidthInCharacters(code, kCodeCharacters);
    for (DBEdit* date : {DBEdit5, DBEdit6, DBEdit9}) setWidthInCharacters(date, kDateCharacters);
    for (DBEdit* text : {DBEdit3, DBEdit4}) setWidthInCharacters(text, kDocumentCharacters);
    for (DBEdit* amount : {DBEdit7, DBEdit8}) setWidthInCharacters(amount, kAmountCharacters);
}

void TFPedidoCompra::layOutHeader() {
    QGridLayout* grid = fieldsLayout();
    QWidget* area = fieldsArea();
    // Each row is one horizontal line spanning both grid columns. An empty caption adds the widget
    // with no label, as for the supplier lookup and its picker. The trailing stretch keeps the
    // boxes packed to the left.
    auto row = [&](int at, std::vector<std::pair<QString, QWidget*>> cells) {
        auto* line = new QHBoxLayout;
        for (const auto& [caption, box] : cells) {
            if (!caption.isEmpty())
                line->addWidget(makeCaption(caption, box, area));
            line->addWidget(box);
        }
        line->addStretch(1);
        grid->addLayout(line, at, 0, 1, 2);
    };
    row(0, {{QStringLiteral("CÓD"), DBEdit1},
            {QStringLiteral("FORNECEDOR"), DBEdit2},
            {QString(), DBLookupComboBox1},
            {QString(), btnFornecedor},
            {QStringLiteral("DATA ENTREGA"), DBEdit9}});
    row(1, {{QStringLiteral("EMPRESA"), DBLookupComboBox3},
            {QStringLiteral("DOCUMENTO"), DBEdit3},
            {QStringLiteral("NÚMERO"), DBEdit4}});
    row(2, {{QStringLiteral("DATA"), DBEdit5},
            {QStringLiteral("HORA"), DBEdit6},
            {QStringLiteral("DESCONTOS"), DBEdit8},
            {QStringLiteral("TOTAL"), DBEdit7}});
    // The memo gets a grid row of its own, with its caption in column 0 and the memo in column 1.
    grid->addWidget(makeCaption(QStringLiteral("OBSERVAÇÃO"), DBMemo1, area), 3, 0);
    grid->addWidget(DBMemo1, 3, 1);
}

void TFPedidoCompra::buildCriteria() {
    QGridLayout* grid = consultCriteria();
    txtFornecedorBusca = new DatasetChoiceList(TabSheet2);
    txtFornecedorBusca->setObjectName(QStringLiteral("txtFornecedorBusca"));
    txtFornecedorBusca->setList(DM->DSFORNECEDOR, kDescricao);
    txtFornecedorBusca->setMinimumContentsLength(kSupplierSearchCharacters);
    btnFornecedorBusca = makePickerButton(TabSheet2, "btnFornecedorBusca", QStringLiteral("..."));
    btnFornecedorBusca->setFixedWidth(kPickerButtonWidth);
    txtDataInicial = plainBox(TabSheet2, "txtDataInicial", kDateCharacters, schema::kDateMask);
    txtDataFinal = plainBox(TabSheet2, "txtDataFinal", kDateCharacters, schema::kDateMask);
    txtNumero = plainBox(TabSheet2, "txtNumero", kDocumentCharacters);
    btnTransformacao =
        makeButton(TabSheet2, "btnTransformacao", QStringLiteral("Transformar Pedido em Compra"));
    auto* line = new WrappingRow(TabSheet2);
    line->addCell({makeCaption(QStringLiteral("FORNECEDOR"), txtFornecedorBusca, TabSheet2),
                   txtFornecedorBusca, btnFornecedorBusca});
    line->addCell({makeCaption(QStringLiteral("PERÍODO DE "), txtDataInicial, TabSheet2),
                   txtDataInicial, makeCaption(QStringLiteral(" A "), txtDataFinal, TabSheet2),
                   txtDataFinal});
    line->addCell({makeCaption(QStringLiteral("NÚMERO"), txtNumero, TabSheet2), txtNumero});
    line->addCell({btnTransformacao});
    line->addStretch();
    grid->addWidget(line, 0, 0);
    consultGrid->addColumn(kCodigo, QStringLiteral("CÓD"));
    consultGrid->addColumn(kDescricao, QStringLiteral("FORNECEDOR"), kNameColumnWidth);
    consultGrid->addColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("DOC"));
    consultGrid->addColumn(QStringLiteral("NUMERO"), QStringLiteral("NÚMERO"));
    consultGrid->addColumn(QStringLiteral("DATA"), QStringLiteral("DATA"), kDateColumnWidth);
    consultGrid->addColumn(QStringLiteral("DATA_ENTREGA"), QStringLiteral("DT. ENTREGA"),
                           kDateColumnWidth);
    consultGrid->addColumn(kTotal, kTotal);
    consultGrid->addColumn(kEstado, kEstado);
    // A right click on the consult grid opens PopupMenu2 at the click point; the connection is
    // made in connectOrderHandlers.
    consultGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu2 = new QMenu(this);
    CancelarPedidodeCompra1 = PopupMenu2->addAction(QStringLiteral("Cancelar Pedido de Compra"));
    ExcluirPedidodeCompra1 = PopupMenu2->addAction(QStringLiteral("Excluir Pedido de Compra"));
    // This action only shows the conversion panel; the conversion itself runs from btnTransformar.
    ranformarPedidodeCompraemCompra1 =
        PopupMenu2->addAction(QStringLiteral("Tranformar Pedido de Compra em Compra"));
}

void TFPedidoCompra::buildPanel() {
    Panel5 = new Panel(TabSheet2);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* column = new QVBoxLayout(Panel5);
    auto* boxes = new WrappingRow(Panel5);
    Edit1 = plainBox(Panel5, "Edit1", kAmountCharacters);
    Edit2 = plainBox(Panel5, "Edit2", kCodeCharacters);
    Edit3 = plainBox(Panel5, "Edit3", kCodeCharacters);
    ComboBox1 = new ComboBox(Panel5);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setItems(kTiposPagamento);
    MaskEdit1 = plainBox(Panel5, "MaskEdit1", kDateCharacters, schema::kDateMask);
    DBLookupComboBox2 = new DBLookupComboBox(Panel5);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    // The carrier list shows NOME and is keyed by CODIGO. btnTransformarClick passes the current
    // CODIGO of TBTRANSPORTADORA as the carrier.
    DBLookupComboBox2->setListSource(DM->DSTRANSPORTADORA);
    DBLookupComboBox2->setKeyField(kCodigo);
    DBLookupComboBox2->setListField(QStringLiteral("NOME"));
    setWidthInCharacters(DBLookupComboBox2, kListCharacters);
    txtFrete = plainBox(Panel5, "txtFrete", kAmountCharacters);
    btnTransformar = makeButton(Panel5, "btnTransformar",
                                QStringLiteral("Confirmar Transformar Pedido em Compra"));
    btnCancelarTranformacao =
        makeButton(Panel5, "btnCancelarTranformacao", QStringLiteral("Cancelar"));
    const std::pair<QString, QWidget*> cells[] = {
        {QStringLiteral("VALOR DA ENTRADA"), Edit1},
        {QStringLiteral("QTD PRESTAÇÃO"), Edit2},
        {QStringLiteral("DIA DO VENCIMENTO"), Edit3},
        {QStringLiteral("CONDIÇÃO DE PAGAMENTO"), ComboBox1},
        {QStringLiteral("DATA DA COMPRA"), MaskEdit1},
        {QStringLiteral("TRANSPORTADORA"), DBLookupComboBox2},
        {QStringLiteral("VALOR DO FRETE"), txtFrete},
    };
    for (const auto& [caption, box] : cells) boxes->addCaptioned(caption, {box});
    boxes->addStretch();
    column->addWidget(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnTransformar);
    buttons->addWidget(btnCancelarTranformacao);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The panel sits below the search row and stays hidden until the popup's conversion action
    // shows it.
    consultCriteria()->addWidget(Panel5, 1, 0);
    Panel5->hide();
}

void TFPedidoCompra::connectOrderHandlers() {
    using W = TFPedidoCompra;
    connectHandler(btnFornecedor, &QPushButton::clicked, this, &W::btnFornecedorClick);
    // The header picker and the search picker both open the supplier window through the same
    // handler.
    connectHandler(btnFornecedorBusca, &QPushButton::clicked, this, &W::btnFornecedorClick);
    connectHandler(btnTransformacao, &QPushButton::clicked, this, &W::btnTransformacaoClick);
    connectHandler(btnTransformar, &QPushButton::clicked, this, &W::btnTransformarClick);
    connectHandler(btnCancelarTranformacao, &QPushButton::clicked, this,
                   &W::btnCancelarTranformacaoClick);
    connectHandler(CancelarPedidodeCompra1, &QAction::triggered, this,
                   &W::CancelarPedidodeCompra1Click);
    connectHandler(ExcluirPedidodeCompra1, &QAction::triggered, this,
                   &W::ExcluirPedidodeCompra1Click);
    connectHandler(ranformarPedidodeCompraemCompra1, &QAction::triggered, this,
                   &W::ranformarPedidodeCompraemCompra1Click);
    connect(consultGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu2->popup(consultGrid->viewport()->mapToGlobal(at));
    });
    // Enter or Down in the code, quantity or cost box looks the product up by the code box. The
    // handler returns false in every case, while the panel date handler returns true after it
    // clicks.
    for (Edit* box : {txtCodigo, txtQuantidade, txtCusto})
        box->OnKeyDown = [this](QKeyEvent& key) {
            if (isEnterKey(key) || key.key() == Qt::Key_Down)
                codeBoxKey();
            return false;
        };
}

// Enter or Down in the purchase date box confirms the conversion.
void TFPedidoCompra::connectPanelKeys() {
    MaskEdit1->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnTransformar->click();
        return true;
    };
}

// ---- the order

// The lists of the header, the consult and the panel read these rows.
void TFPedidoCompra::FormShow() {
    // Opens the three lists before the base show, so the header lookups, the supplier search and
    // the carrier list have rows. Lists that are already open are left as they are.
    for (ClientDataset* list : {DM->TBFORNECEDOR, DM->TBEMPRESA, DM->TBTRANSPORTADORA})
        openIfClosed(*list);
    PlainLineDocument::FormShow();
}

void TFPedidoCompra::btnNovoClick() {
    PlainLineDocument::btnNovoClick();
    ClientDataset& row = dataset();
    // A new order is dated today and given a five-character time. EMPRESA copies the current
    // company row only when that code is positive, so a closed or empty company list leaves it
    // unset here.
    row.FieldByName(QStringLiteral("DATA")).setAsDate(Clock::today());
    row.FieldByName(QStringLiteral("HORA"))
        .setAsString(TimeToStr(Clock::now().time()).left(kHoraCaracteres));
    const QVariant empresa = currentCodeOf(DM->TBEMPRESA);
    if (empresa.toLongLong() > 0)
        row.FieldByName(QStringLiteral("EMPRESA")).setValue(empresa);
}

// An existing order's items were stored and deleted as they were typed and
// cannot be undone: its header keeps the sums of what is stored.
void TFPedidoCompra::btnCancelarClick() {
    // A placeholderCode() of 0 marks an order that is already stored. Both values are read before
    // the base cancel runs, so they describe the order that was open.
    const bool existing = placeholderCode() == 0;
    const qint64 pedido = currentCode();
    PlainLineDocument::btnCancelarClick();
    if (!existing || pedido == 0)
        return;
    // Recomputes TOTAL and DESCONTO in the database from the stored items, then reloads the row so
    // the header shows them.
    runOperation(*DM->SQLConnection1, [&] { storeOrderTotals(pedido); });
    showStoredRow(&dataset(), pedido);
}

void TFPedidoCompra::btnExcluirClick() {
    PlainLineDocument::btnExcluirClick();
    clearLine(true);
    txtQuantidade->clear();
}

// Writes the sums of the lines held by the window into the header's TOTAL and DESCONTO fields.
void TFPedidoCompra::atualizar_total() {
    dataset().FieldByName(kTotal).setAsFloat(linesSum(kTotal));
    dataset().FieldByName(kDesconto).setAsFloat(linesSum(kDesconto));
}

void TFPedidoCompra::btnFornecedorClick() {
    // ModoPesquisa is set to false here, while the purchase window sets it to true before opening
    // the same supplier window.
    ModoPesquisa = false;
    showMenuWindowOnSearchPage(QStringLiteral("TFFornecedor"), this);
}

// ---- items

void TFPedidoCompra::codeBoxKey() {
    // An empty code box becomes 0, so typedWhole reads 0 rather than an empty box. The description
    // changes only when a product is found.
    if (txtCodigo->Text().trimmed().isEmpty())
        txtCodigo->setText(QStringLiteral("0"));
    const LineProduct produto = productByCode(typedWhole(*txtCodigo));
    if (produto.found)
        txtProduto->setEditText(produto.descricao);
}

void TFPedidoCompra::txtCodigoExit() {
    bool number = false;
    // Unlike codeBoxKey, an empty or non-numeric code box is left alone and nothing is looked up.
    const qint64 codigo = txtCodigo->Text().trimmed().toLongLong(&number);
    if (!number)
        return;
    const LineProduct produto = productByCode(codigo);
    if (produto.found)
        txtProduto->setEditText(produto.descricao);
}

void TFPedidoCompra::txtProdutoChange() {
    // The description is matched ignoring case. On a match the box is rewritten with the stored
    // spelling, and the cost and code boxes take that product's price and code.
    const LineProduct produto = productByDescription(txtProduto->Text(), Qt::CaseInsensitive);
    if (!produto.found) {
        // The code box no longer names the typed product: left as it was, Enter
        // in the next box would show the product it names instead.
        txtCusto->setText(QStringLiteral("0"));
        txtCodigo->clear();
        return;
    }
    if (txtProduto->Text() != produto.descricao)
        txtProduto->setEditText(produto.descricao);
    txtCusto->setText(FloatToStr(produto.preco));
    txtCodigo->setText(QString::number(produto.codigo));
}

void TFPedidoCompra::txtProdutoExit() {
    txtProdutoChange();
}

void TFPedidoCompra::showTotal(bool withDiscount) {
    // Quantity times cost, minus the discount only when asked: 4 × 2.50 = 10, or 8 with a discount
    // of 2. Leaving the quantity or cost box shows the total without the discount; leaving the
    // discount box shows it with.
    double total = lineNumber(txtQuantidade) * lineNumber(txtCusto);
    if (withDiscount)
        total -= lineNumber(txtDesconto);
    requireStorable(total, *txtTotal);
    txtTotal->setText(FloatToStr(total));
}

void TFPedidoCompra::txtQuantidadeExit() {
    if (!txtQuantidade->Text().trimmed().isEmpty() && !txtCusto->Text().trimmed().isEmpty())
        showTotal(false);
}

void TFPedidoCompra::txtCustoExit() {
    txtQuantidadeExit();
}

void TFPedidoCompra::txtDescontoExit() {
    if (txtDesconto->Text().trimmed().isEmpty())
        txtDesconto->setText(QStringLiteral("0"));
    if (!txtQuantidade->Text().trimmed().isEmpty() && !txtCusto->Text().trimmed().isEmpty())
        showTotal(true);
}

// The item takes the product the description names ignoring case (the one
// whose code and cost the boxes show), 0 when none does.
void TFPedidoCompra::btnSalvarItenClick() {
    const QString quantidadeTexto = txtQuantidade->Text().trimmed();
    // Only an empty box or the exact text 0 is refused here; focus goes back to the quantity box.
    if (quantidadeTexto.isEmpty() || quantidadeTexto == QLatin1String("0")) {
        showInformation(QStringLiteral("Informe um quantidade!"));
        txtQuantidade->setFocus(Qt::OtherFocusReason);
        return;
    }
    moveFocusToSink();
    // Empty boxes become 0 before they are read, so a blank discount is stored as 0.
    for (Edit* box : {txtCusto, txtQuantidade, txtTotal, txtDesconto})
        if (box->Text().trimmed().isEmpty())
            box->setText(QStringLiteral("0"));
    const LineProduct produto = productByDescription(txtProduto->Text(), Qt::CaseInsensitive);
    const double quantidade = lineNumber(txtQuantidade);
    const double custo = lineNumber(txtCusto);
    const double desconto = lineNumber(txtDesconto);
    storeLine([&](ClientDataset& line) {
        line.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(produto.codigo);
        line.FieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(quantidade);
        line.FieldByName(QStringLiteral("CUSTO")).setAsFloat(custo);
        line.FieldByName(kDesconto).setAsFloat(desconto);
        // TOTAL is computed here rather than read from txtTotal: 3 × 10 − 5 stores 25, whatever
        // the total box shows.
        line.FieldByName(kTotal).setAsFloat(quantidade * custo - desconto);
    });
    // The line boxes are cleared and focus returns to the code box for the next item.
    clearLine(true);
    txtQuantidade->clear();
    txtCodigo->setFocus(Qt::OtherFocusReason);
}

// ---- printing

void TFPedidoCompra::btnImprimirClick() {
    imprimirPedidoCompra(this, currentCode());
}

void TFPedidoCompra::btnImprimirBuscaClick() {
    imprimirPedidoCompra(this, selectedOrder());
}

// ---- consult page

qint64 TFPedidoCompra::selectedOrder() const {
    // Returns 0 when the consult list is closed or empty; the actions below treat 0 as no
    // selection.
    return currentCodeOf(consultList).toLongLong();
}

void TFPedidoCompra::searchPageShown() {
    // A pending edit is saved before the list is shown. The list then opens with no criteria, so
    // every order with a supplier row appears.
    if (btnSalvar->isEnabled())
        btnSalvar->click();
    openList(false);
}

// Leaving the consult page opens the order chosen there.
void TFPedidoCompra::recordPageShown() {
    PlainLineDocument::recordPageShown();
    const qint64 pedido = selectedOrder();
    // Does nothing when no order is selected or it is already current. Otherwise the row is
    // located; only when it is missing from the dataset is it read again and located a second
    // time.
    if (pedido != 0 && currentCode() != pedido && !dataset().Locate(kCodigo, pedido) &&
        dataset().RefreshRecord(pedido))
        dataset().Locate(kCodigo, pedido);
}

// Four combinations search: supplier, period, number, supplier with period;
// any other leaves the list empty.
void TFPedidoCompra::btnBuscarClick() {
    openList(true);
}

void TFPedidoCompra::openList(bool withCriteria) {
    // buildConsultQuery reads this flag, so it is set before the query is built.
    searchCriteria_ = withCriteria;
    buildConsultQuery(*consultList);
    consultList->Open();
    // TOTAL is formatted as currency each time the list is opened.
    consultList->FieldByName(kTotal).setCurrency(true);
}

void TFPedidoCompra::buildConsultQuery(ClientDataset& list) {
    list.Close();
    // The join is made in the where clause, so an order whose supplier row is missing does not
    // appear.
    QStringList sql = {QStringLiteral("select TPEDIDO_COMPRA.* , TFORNECEDOR.DESCRICAO"),
                       QStringLiteral("from TPEDIDO_COMPRA,  TFORNECEDOR"),
                       QStringLiteral("where TFORNECEDOR.CODIGO = TPEDIDO_COMPRA.FORNECEDOR")};
    QVariantMap params;
    if (searchCriteria_) {
        openIfClosed(*DM->TBFORNECEDOR);
        // locate moves TBFORNECEDOR to the supplier matching the typed text. The supplier filter
        // below reads CODIGO from that row, so this call must come first.
        const bool fornecedor = txtFornecedorBusca->locate(txtFornecedorBusca->Text());
        // The period needs both dates; with either one blank it is not a criterion.
        const bool periodo = !blankDate(txtDataInicial) && !blankDate(txtDataFinal);
        const QString numeroTexto = txtNumero->Text();
        const bool numero = orderNumberStored(numeroTexto);
        // A stored number excludes the other criteria. A number with a supplier or a period gives
        // 1 = 0, an empty list; a number alone filters by it; and no usable criterion also gives 1
        // = 0. For example, a stored number plus a located supplier lists nothing, while the same
        // supplier with an unstored number lists that supplier's orders.
        if (numero && (fornecedor || periodo))
            sql << QStringLiteral("and 1 = 0");
        else if (numero) {
            sql << QStringLiteral("and TPEDIDO_COMPRA.NUMERO = :numero");
            params[QStringLiteral("numero")] = numeroTexto;
        } else if (!fornecedor && !periodo)
            sql << QStringLiteral("and 1 = 0");
        if (!numero && fornecedor) {
            sql << QStringLiteral("and TPEDIDO_COMPRA.FORNECEDOR = :fornecedor");
            params[QStringLiteral("fornecedor")] = DM->TBFORNECEDOR->FieldByName(kCodigo).Value();
        }
        // Both ends of the period are inclusive.
        if (!numero && periodo) {
            sql << QStringLiteral("and TPEDIDO_COMPRA.DATA >= :datainicial")
                << QStringLiteral("and TPEDIDO_COMPRA.DATA <= :datafinal");
            params[QStringLiteral("datainicial")] = StrToDate(txtDataInicial->Text());
            params[QStringLiteral("datafinal")] = StrToDate(txtDataFinal->Text());
        }
    }
    sql << QStringLiteral("order by TPEDIDO_COMPRA.CODIGO");
    list.setCommandText(sql.join(QLatin1Char('\n')));
    for (auto it = params.begin(); it != params.end(); ++it)
        list.ParamByName(it.key()).setValue(it.value());
}

// Reloads both the consult row and the record dataset for the selected order, so each shows its
// current state.
void TFPedidoCompra::showSelectedAgain() {
    const qint64 pedido = selectedOrder();
    showStoredRow(consultList, pedido);
    showStoredRow(&dataset(), pedido);
}

// No question and no check of the state: a "BAIXADO" order is cancelled too.
void TFPedidoCompra::CancelarPedidodeCompra1Click() {
    const qint64 pedido = selectedOrder();
    if (pedido == 0)
        return;
    runOperation(*DM->SQLConnection1, [&] { storeOrderState(pedido, kCancelado); });
    showSelectedAgain();
}

void TFPedidoCompra::ExcluirPedidodeCompra1Click() {
    if (!rights::readSignedInUser().isAdministrator()) {
        showInformation(QStringLiteral(
            "É necessário estar logado como administrador para excluir pedidos de compra!"));
        return;
    }
    const qint64 pedido = selectedOrder();
    // Nothing is deleted without a selected order and the user's confirmation; the administrator
    // check is read fresh on each call.
    if (pedido == 0 || !confirm(kConfirmaExclusao))
        return;
    openIfClosed(dataset());
    // The order must be on the record dataset before deleteRow, so it is located or read again by
    // code. The consult list is reloaded afterwards.
    if (!dataset().Locate(kCodigo, pedido))
        dataset().RefreshRecord(pedido);
    deleteRow(pedido);
    showStoredRow(consultList, pedido);
}

// ---- conversion

void TFPedidoCompra::ranformarPedidodeCompraemCompra1Click() {
    // Shows the panel and puts focus in the down-payment box.
    Panel5->show();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFPedidoCompra::btnCancelarTranformacaoClick() {
    Panel5->hide();
}

// The list row tells at once; the stored state decides inside the operation.
void TFPedidoCompra::btnTransformarClick() {
    const qint64 pedido = selectedOrder();
    if (pedido == 0)
        return;
    if (!orderOpenForConversion(consultList->FieldByName(kEstado).AsString())) {
        showInformation(kJaBaixado);
        Panel5->hide();
        return;
    }
    // Taken from the panel boxes: purchase date, instalment count, due day, down payment, payment
    // condition and freight. The carrier is the current TBTRANSPORTADORA row.
    const PanelPayment payment{StrToDate(MaskEdit1->Text()),
                               typedWhole(*Edit2, EmptyBox::Refused),
                               typedWhole(*Edit3, EmptyBox::Refused),
                               typedDecimal(*Edit1, EmptyBox::Refused),
                               ComboBox1->Text(),
                               typedDecimal(*txtFrete, EmptyBox::Refused),
                               currentCodeOf(DM->TBTRANSPORTADORA)};
    const std::optional<qint64> compra =
        convertOrderThroughPanel(*DM->SQLConnection1, pedido, payment);
    // The list and record are reloaded whether or not the conversion happened. An empty result
    // means the stored state refused it, and the same message as the quick check is shown.
    showSelectedAgain();
    Panel5->hide();
    if (!compra) {
        showInformation(kJaBaixado);
        return;
    }
    // The new purchase's code is kept in CodigoCompraAtual.
    CodigoCompraAtual = *compra;
}

// The purchase is stored with its items before its window opens; the
// order's state stays as it is.
void TFPedidoCompra::btnTransformacaoClick() {
    const qint64 pedido = selectedOrder();
    if (pedido == 0)
        return;
    // The company is the current TBEMPRESA row, or 0 when that list is closed or empty.
    const qint64 empresa = currentCodeOf(DM->TBEMPRESA).toLongLong();
    const qint64 compra =
        convertOrderForEntry(*DM->SQLConnection1, pedido, empresa, Clock::today());
    CodigoCompraAtual = compra;
    const QString janela = QStringLiteral("TFNovaCompra");
    ClientDataset& compras = *DM->TBCOMPRA;
    openIfClosed(compras);
    // Returns without opening the window when it is not registered, or when the purchase row
    // cannot be found even after reading it again.
    if (!menuWindowRegistered(janela) ||
        (!compras.Locate(kCodigo, compra) &&
         !(compras.RefreshRecord(compra) && compras.Locate(kCodigo, compra))))
        return;
    // The purchase row is put in edit mode with EMPRESA set before the modal window opens on it.
    compras.Edit();
    compras.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    showModal(createMenuWindow(janela, this));
}
