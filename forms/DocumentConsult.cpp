/*
 * Lists a period's documents of one kind, with their joined names and a not-concluded mark, sums
 * their concluded totals, and shows the current document's items and instalments in two panels
 * that follow the list's cursor. A settlement panel, opened from the instalments' menu, posts a
 * typed payment through settleTypedTitle and rereads the lists once the commit is done. Deletion
 * runs deleteDocument, which in one operation gives back stock and removes items, titles and
 * header, then refreshes the data module's loaded rows. Tables, columns and most captions come
 * from the DocumentConsultKind, so one window serves several kinds. baixando_ holds the instalment
 * being settled, and 0 when none is.
 */
#include "forms/DocumentConsult.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "core/DocumentEntry.h"
#include "core/DocumentTitles.h"
#include "core/Rights.h"
#include "core/Schema.h"
#include "core/StockMovement.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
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

const QString kCodigo = QStringLiteral("CODIGO");
// FormatFloat pattern for the two sums: a currency prefix, thousands groups and two decimals.
const QString kSomaFormato = QStringLiteral("R$###,###,##0.00");
const QString kRestoGerado = QStringLiteral(
    "Valor pago parcialmente, será gerada uma nova parcela com o restante a ser pago!");
const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");
const QString kSituacao = QStringLiteral("SITUACAO");
const QString kNaoConcluida = QStringLiteral("NÃO CONCLUÍDA");
// Room of a date box and of a grid cell beside their texts.
constexpr int kDateBoxPadding = 16;
constexpr int kCellPadding = 12;
constexpr int kCodeCharacters = 8;
// The joined names (client, seller, supplier, carrier, product).
constexpr int kNameCharacters = 125;
constexpr int kPartyListCharacters = 52;
constexpr int kCloseButtonCharacters = 3;
constexpr int kDescriptionCharacters = 28;
// What a title's DESCRICAO holds, in receivables and payables alike.
constexpr int kTitleDescriptionLength = 25;
constexpr int kValueCharacters = 14;
// The list takes two parts of the height, the items and instalments one.
constexpr int kListStretch = 2;
constexpr int kDetailStretch = 1;

// ---- the deletion's reads and writes

struct MovedQuantity {
    QVariant produto;
    // quantidade is read AsFloat, while produto keeps the raw field value and is passed to
    // changeStock as read.
    double quantidade = 0;
};

std::vector<MovedQuantity> quantitiesOf(Query& query) {
    // Opens the prepared query and walks it to Eof, reading PRODUTO and QUANTIDADE from each row;
    // a query with no rows gives an empty vector.
    query.Open();
    std::vector<MovedQuantity> moved;
    for (; !query.Eof(); query.Next())
        moved.push_back({query.FieldByName(QStringLiteral("PRODUTO")).Value(),
                         query.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
    return moved;
}

std::vector<MovedQuantity> itemQuantities(Connection& connection, const DocumentKind& kind,
                                          qint64 documento) {
    Query query(connection);
    // One entry per item row, with no grouping, so a product listed twice is returned twice.
    query.SQL()
        << QStringLiteral("select PRODUTO, QUANTIDADE from %1").arg(sqlIdentifier(kind.itemTable))
        << QStringLiteral("where %1 = :documento order by CODIGO")
               .arg(sqlIdentifier(kind.linkColumn));
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    return quantitiesOf(query);
}

std::vector<MovedQuantity> movementQuantities(Connection& connection, const DocumentKind& kind,
                                              qint64 documento) {
    const StockKind& stock = StockKind::produtos();
    Query query(connection);
    // The movement table's item column is aliased PRODUTO, so quantitiesOf reads both sources
    // alike; only this document's rows with the kind's movement type count.
    query.SQL() << QStringLiteral("select %1 as PRODUTO, QUANTIDADE from %2")
                       .arg(sqlIdentifier(stock.itemColumn), sqlIdentifier(stock.movementTable))
                << QStringLiteral("where %1 = :documento and TIPO = :tipo order by CODIGO")
                       .arg(sqlIdentifier(kind.linkColumn));
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    query.ParamByName(QStringLiteral("tipo")).setAsString(kind.movementKind);
    return quantitiesOf(query);
}

std::vector<qint64> itemCodes(Connection& connection, const DocumentKind& kind, qint64 documento) {
    Query query(connection);
    query.SQL() << QStringLiteral("select CODIGO from %1 where %2 = :documento")
                       .arg(sqlIdentifier(kind.itemTable), sqlIdentifier(kind.linkColumn));
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    // Called before the items are deleted, so the codes of the item rows that went can still be
    // handed on.
    query.Open();
    std::vector<qint64> codes;
    for (; !query.Eof(); query.Next()) codes.push_back(query.FieldByName(kCodigo).AsInteger());
    return codes;
}

void deleteWhere(Connection& connection, const QString& table, const QString& column,
                 qint64 value) {
    Query remove(connection);
    // Deletes every row whose column equals the value; when none matches, nothing is removed.
    remove.SQL() << QStringLiteral("delete from %1 where %2 = :valor")
                        .arg(sqlIdentifier(table), sqlIdentifier(column));
    remove.ParamByName(QStringLiteral("valor")).setAsInteger(value);
    remove.ExecSQL();
}

// What the deletion gives back: a sale's items return (against the kind's
// direction), a purchase's entries are taken out.
void returnStock(TDM& dm, const DocumentKind& kind, StockReturn stockReturn, qint64 documento) {
    Connection& connection = *dm.SQLConnection1;
    StockMovements produtos(StockKind::produtos(), dm);
    const bool byItems = stockReturn == StockReturn::ByItems;
    // ByItems gives back what the document's items list; otherwise the document's recorded
    // movements of the kind's type are reversed.
    const std::vector<MovedQuantity> moved = byItems
                                                 ? itemQuantities(connection, kind, documento)
                                                 : movementQuantities(connection, kind, documento);
    for (const MovedQuantity& item : moved)
        produtos.changeStock(item.produto, -kind.stockDirection * item.quantidade);
}

// ---- window parts

Edit* dateBox(QWidget* parent, const QString& name) {
    auto* box = new Edit(parent);
    box->setObjectName(name);
    box->setEditMask(schema::kDateMask);
    // The width fits a sample of the masked text plus kDateBoxPadding.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                       kDateBoxPadding);
    return box;
}

Edit* textBox(QWidget* parent, const QString& name, int characters) {
    auto* box = new Edit(parent);
    box->setObjectName(name);
    setWidthInCharacters(box, characters);
    return box;
}

QFrame* panel(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// The table's own fields (money and dates shown as everywhere else) and the
// names the query joins.
std::vector<FieldDef> fieldsOf(const QString& table, const QStringList& names) {
    std::vector<FieldDef> fields;
    // Lookup fields are dropped; the list's names come from the query's joins and are added below
    // as plain fields, kNameCharacters long.
    for (const FieldDef& field : schema::fieldDefs(*schema::findTable(table)))
        if (!field.lookup)
            fields.push_back(field);
    for (const QString& name : names) {
        FieldDef nome;
        nome.name = name;
        nome.size = kNameCharacters;
        fields.push_back(nome);
    }
    return fields;
}

ClientDataset* readOnlyList(QObject* owner, const QString& name) {
    auto* list = new ClientDataset(owner);
    list->setObjectName(name);
    list->setConnection(DM->SQLConnection1.get());
    // No table name is set; each list gets its command text when it is opened.
    list->setKeyFields(kCodigo);
    return list;
}

// Over the concluded documents: one still being entered is no sale (purchase) yet.
double columnSum(ClientDataset& list, const QString& column) {
    const int index = list.FieldByName(column).Index();
    const int situacao = list.FieldByName(kSituacao).Index();
    double soma = 0;
    // SITUACAO is empty unless the document is marked not concluded. Example: rows of 100
    // (concluded) and 50 (NÃO CONCLUÍDA) sum to 100.
    for (int row = 0; row < list.RecordCount(); ++row)
        if (list.valueAt(row, situacao).toString().isEmpty())
            soma += list.valueAt(row, index).toDouble();
    return soma;
}

// A document being entered and never concluded gives back nothing: its
// stock moved only at a conclusion.
DeletionResult removeDocument(TDM& dm, const DocumentKind& kind, StockReturn stockReturn,
                              qint64 documento, std::vector<qint64>& itens) {
    Connection& connection = *dm.SQLConnection1;
    // Everything below runs in one transaction scope; nothing has been written yet at either early
    // return.
    return runOperation(connection, [&](TransactionScope& scope) {
        const EntryState state = entryState(connection, kind, documento, true);
        if (state == EntryState::Gone)
            return DeletionResult::NotFound;
        // A document being entered on another desktop is refused; one being entered here is
        // deleted without any stock to give back.
        if (state == EntryState::BeingEntered && beingEnteredElsewhere(connection, kind, documento))
            return DeletionResult::BeingEnteredElsewhere;
        if (state != EntryState::BeingEntered)
            returnStock(dm, kind, stockReturn, documento);
        // Codes are taken before the delete, so that each data-module item row can be involved in
        // the scope afterwards.
        itens = itemCodes(connection, kind, documento);
        // Items go first, then the titles through DocumentTitles, then the header.
        deleteWhere(connection, kind.itemTable, kind.linkColumn, documento);
        DocumentTitles(kind, connection, dm.dataset(kind.titleChain)).remove(documento);
        deleteWhere(connection, kind.headerTable, kCodigo, documento);
        for (const qint64 item : itens) scope.involve(dm.dataset(kind.itemChain), item);
        scope.involve(dm.dataset(kind.headerChain), documento);
        return DeletionResult::Deleted;
    });
}

}  // namespace

DeletionResult deleteDocument(TDM& dm, const DocumentKind& kind, StockReturn stockReturn,
                              qint64 documento) {
    std::vector<qint64> itens;
    // When the operation fails, the stored state is read back: a header that is gone counts as
    // Deleted, and otherwise the check gives no result and readingBackAfterError decides.
    const DeletionResult result = readingBackAfterError(
        [&] { return removeDocument(dm, kind, stockReturn, documento, itens); },
        [&]() -> std::optional<DeletionResult> {
            if (entryState(*dm.SQLConnection1, kind, documento) == EntryState::Gone)
                return DeletionResult::Deleted;
            return std::nullopt;
        });
    // The loaded rows of the data module read again (deleted ones leave it).
    showStoredRows(dm.dataset(kind.itemChain), itens);
    showStoredRow(dm.dataset(kind.headerChain), documento);
    return result;
}

QString situacaoDoDocumento(const DocumentKind& kind) {
    // A select-list item: SITUACAO is 'NÃO CONCLUÍDA' only where the header's concluded column
    // holds 'NAO', and null for any other value, null included, which columnSum counts as
    // concluded.
    return QStringLiteral("case when %1.%2 = '%3' then '%4' end as %5")
        .arg(sqlIdentifier(kind.headerTable), kConcluida, QStringLiteral("NAO"), kNaoConcluida,
             kSituacao);
}

// ---- the window

DocumentConsult::DocumentConsult(QWidget* owner, const DocumentConsultKind& kind)
    : Form(owner), kind_(kind) {
    setWindowTitle(kind_.caption);
    // buildDatasets runs first, because the grids made below bind to DSLista, DSITEN and
    // DSPARCELA.
    buildDatasets();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilter());
    layout->addWidget(buildSums());
    // The settlement panel is built hidden and sits between the sums and the list.
    buildSettlement();
    layout->addWidget(PanelBaixa);
    std::vector<DocumentConsultColumn> colunas = kind_.columns;
    // A SITUAÇÃO column is always appended, sized by the NÃO CONCLUÍDA sample.
    colunas.push_back({kSituacao, QStringLiteral("SITUAÇÃO"), kNaoConcluida});
    DBGrid1 = makeGrid("DBGrid1", DSLista, colunas);
    layout->addWidget(DBGrid1, kListStretch);
    layout->addWidget(buildDetails(), kDetailStretch);
    focusSink();
    // connectHandlers, connectKeys and connectPopups need every button, panel, box and grid made
    // above.
    connectHandlers();
    connectKeys();
    connectPopups();
    setWindowState(Qt::WindowMaximized);
}

DocumentConsult::~DocumentConsult() = default;

void DocumentConsult::buildDatasets() {
    const DocumentKind& document = kind_.document;
    TBLista = readOnlyList(this, QStringLiteral("TB") + kind_.listName);
    TBLista->setFieldDefs(
        fieldsOf(document.headerTable, kind_.joinedNames + QStringList{kSituacao}));
    DSLista = new DataSource(TBLista, this);
    DSLista->setObjectName(QStringLiteral("DS") + kind_.listName);
    TBITEN = readOnlyList(this, QStringLiteral("TBITEN"));
    std::vector<FieldDef> itens = fieldsOf(document.itemTable, {QStringLiteral("PRODUTOS")});
    showItemAmountsInCents(itens);
    TBITEN->setFieldDefs(itens);
    DSITEN = new DataSource(TBITEN, this);
    DSITEN->setObjectName(QStringLiteral("DSITEN"));
    TBPARCELA = readOnlyList(this, QStringLiteral("TBPARCELA"));
    TBPARCELA->setFieldDefs(fieldsOf(document.titleTable, {}));
    DSPARCELA = new DataSource(TBPARCELA, this);
    DSPARCELA->setObjectName(QStringLiteral("DSPARCELA"));
}

// ---- layout

QWidget* DocumentConsult::buildFilter() {
    auto* area = new WrappingRow(this);
    txtDataInicial = dateBox(area, QStringLiteral("txtDataInicial"));
    txtDataFinal = dateBox(area, QStringLiteral("txtDataFinal"));
    auto* inicial = new QLabel(QStringLiteral("Período de "), area);
    inicial->setBuddy(txtDataInicial);
    auto* final = new QLabel(QStringLiteral(" a "), area);
    final->setBuddy(txtDataFinal);
    btnAtualizar = makeButton(area, "btnAtualizar", QStringLiteral("Atualizar"));
    SpeedButton1 = makeButton(area, "SpeedButton1", QStringLiteral("Imprimir"));
    btnExcluir = makeButton(area, "btnExcluir", kind_.deleteCaption);
    btnSair = makeButton(area, "btnSair", QStringLiteral("Sair"));
    // The exit button is made as btnSair and then renamed to the kind's name.
    btnSair->setObjectName(kind_.exitButtonName);
    area->addCell({inicial, txtDataInicial, final, txtDataFinal});
    for (QWidget* button : {btnAtualizar, SpeedButton1, btnExcluir}) area->addCell({button});
    // The party code box, name list and filter check are made only when the kind has a party
    // chain; connectHandlers, connectKeys and partyFilterOn test for them before use.
    if (!kind_.partyChain.isEmpty())
        area->addCell({buildParty(area)});
    area->addStretch();
    area->addCell({btnSair});
    return area;
}

QWidget* DocumentConsult::buildParty(QWidget* parent) {
    auto* area = new QWidget(parent);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    txtCodigoCliente = textBox(area, QStringLiteral("txtCodigoCliente"), kCodeCharacters);
    DBLookupComboBox1 = new DatasetChoiceList(area);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    setWidthInCharacters(DBLookupComboBox1, kPartyListCharacters);
    CheckBox1 = new QCheckBox(kind_.partyFilterCaption, area);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* caption = new QLabel(kind_.partyCaption, area);
    caption->setBuddy(txtCodigoCliente);
    row->addWidget(caption);
    row->addWidget(txtCodigoCliente);
    row->addWidget(DBLookupComboBox1);
    row->addWidget(CheckBox1);
    return area;
}

QWidget* DocumentConsult::buildSums() {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    txtVendas = new QLabel(area);
    txtVendas->setObjectName(QStringLiteral("txtVendas"));
    txtValorVista = new QLabel(area);
    txtValorVista->setObjectName(QStringLiteral("txtValorVista"));
    btnAbrirItens = makeButton(area, "btnAbrirItens", kind_.itemsCaption);
    btnAbrirParcelas = makeButton(area, "btnAbrirParcelas", QStringLiteral("PARCELAS"));
    row->addWidget(new QLabel(kind_.sumCaption, area));
    row->addWidget(txtVendas);
    // A four-space gap between the two sums, measured in the label's font.
    row->addSpacing(txtVendas->fontMetrics().horizontalAdvance(QStringLiteral("    ")));
    row->addWidget(new QLabel(QStringLiteral("Valores das Entradas: "), area));
    row->addWidget(txtValorVista);
    row->addStretch(1);
    row->addWidget(btnAbrirItens);
    row->addWidget(btnAbrirParcelas);
    return area;
}

QWidget* DocumentConsult::buildDetails() {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    // Sample texts only size the columns, taking the wider of title and sample plus padding.
    const QString nome = QStringLiteral("CADEIRA GIRATÓRIA PRESIDENTE COM BRAÇOS REG");
    DBGrid3 = makeGrid(
        "DBGrid3", DSITEN,
        {{QStringLiteral("PRODUTO"), QStringLiteral("CÓD."), QStringLiteral("000000")},
         {QStringLiteral("PRODUTOS"), QStringLiteral("PRODUTO"), nome},
         {QStringLiteral("PRECO_UNIT"), QStringLiteral("PR. UNIT."), QStringLiteral("99.999,99")},
         {QStringLiteral("QUANTIDADE"), QStringLiteral("QTD."), QStringLiteral("9.999")},
         {QStringLiteral("VALORSUBTOTAL"), QStringLiteral("SUBTOTAL"),
          QStringLiteral("999.999,99")}});
    const QString data = QStringLiteral("00/00/0000");
    DBGrid2 = makeGrid(
        "DBGrid2", DSPARCELA,
        {{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"),
          QStringLiteral("ENTRADA - VENDA 0000000")},
         {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("R$ 999.999,99")},
         {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("VENCIMENTO"), data},
         {QStringLiteral("DATA_PAGAMENTO"), QStringLiteral("PAGAMENTO"), data},
         {QStringLiteral("ESTADO"), QStringLiteral("ESTADO"), QStringLiteral("CANCELADO")}});
    PanelItens = buildDetailPanel("PanelItens", kind_.itemsCaption, DBGrid3, btnFecharItens);
    // buildDetailPanel names each close button btnFechar, so the two are renamed here to tell them
    // apart.
    btnFecharItens->setObjectName(QStringLiteral("btnFecharItens"));
    PanelParcelas =
        buildDetailPanel("PanelParcelas", QStringLiteral("PARCELAS"), DBGrid2, btnFecharParcelas);
    btnFecharParcelas->setObjectName(QStringLiteral("btnFecharParcelas"));
    row->addWidget(PanelItens, 1);
    row->addWidget(PanelParcelas, 1);
    return area;
}

QFrame* DocumentConsult::buildDetailPanel(const char* name, const QString& caption, DBGrid* grid,
                                          QPushButton*& fechar) {
    QFrame* frame = panel(this, QString::fromLatin1(name));
    auto* column = new QVBoxLayout(frame);
    auto* title = new QHBoxLayout;
    auto* label = new QLabel(caption, frame);
    label->setAlignment(Qt::AlignCenter);
    // The close button takes no focus, so tabbing between the grids skips it.
    fechar = makeButton(frame, "btnFechar", QStringLiteral("X"));
    fechar->setFocusPolicy(Qt::NoFocus);
    setWidthInCharacters(fechar, kCloseButtonCharacters);
    title->addWidget(label, 1);
    title->addWidget(fechar);
    column->addLayout(title);
    // The grid, made by makeGrid as a child of the window, is moved into the panel.
    grid->setParent(frame);
    column->addWidget(grid, 1);
    return frame;
}

void DocumentConsult::buildSettlement() {
    PanelBaixa = panel(this, kind_.settlementPanel);
    auto* grid = new QGridLayout(PanelBaixa);
    txtDescricao = textBox(PanelBaixa, QStringLiteral("txtDescricao"), kDescriptionCharacters);
    // Limited to kTitleDescriptionLength, so a typed description fits a title's DESCRICAO.
    txtDescricao->setMaxLength(kTitleDescriptionLength);
    txtValor = textBox(PanelBaixa, QStringLiteral("txtValor"), kValueCharacters);
    txtVencimento = dateBox(PanelBaixa, QStringLiteral("txtVencimento"));
    txtPagamento = dateBox(PanelBaixa, QStringLiteral("txtPagamento"));
    btnBaixar = makeButton(PanelBaixa, "btnBaixar", QStringLiteral("Baixar"));
    btnCancelar = makeButton(PanelBaixa, "btnCancelar", QStringLiteral("Cancelar"));
    // Captions go in row 0 and their boxes in row 1, one column each. The buttons follow in row 1,
    // and the column after Cancelar (6 here) takes the free width.
    int column = 0;
    for (auto [caption, box] :
         {std::pair<QString, Edit*>{QStringLiteral("Descrição"), txtDescricao},
          {QStringLiteral("Valor"), txtValor},
          {QStringLiteral("Vencimento"), txtVencimento},
          {QStringLiteral("Pagamento"), txtPagamento}}) {
        auto* label = new QLabel(caption, PanelBaixa);
        label->setBuddy(box);
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column++);
    }
    grid->addWidget(btnBaixar, 1, column++);
    grid->addWidget(btnCancelar, 1, column++);
    grid->setColumnStretch(column, 1);
    // Hidden until QuitarParcela1Click opens it for one instalment.
    PanelBaixa->hide();
}

DBGrid* DocumentConsult::makeGrid(const char* name, DataSource* source,
                                  const std::vector<DocumentConsultColumn>& columns) {
    auto* grid = new DBGrid(this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setDataSource(source);
    grid->setReadOnly(true);
    grid->setRowSelect(true);
    const QFontMetrics metrics = grid->fontMetrics();
    for (const DocumentConsultColumn& column : columns) {
        // Example: a title 40 px wide and a sample 70 px wide give a column of 82 px.
        const int width =
            qMax(metrics.horizontalAdvance(column.title), metrics.horizontalAdvance(column.sample));
        grid->addColumn(column.field, column.title, width + kCellPadding);
    }
    return grid;
}

// ---- handlers and keys

void DocumentConsult::connectHandlers() {
    using W = DocumentConsult;
    connectHandler(btnAtualizar, &QPushButton::clicked, this, &W::btnAtualizarClick);
    connectHandler(SpeedButton1, &QPushButton::clicked, this, &W::SpeedButton1Click);
    connectHandler(btnExcluir, &QPushButton::clicked, this, &W::btnExcluirClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &QWidget::close);
    connectHandler(btnBaixar, &QPushButton::clicked, this, &W::btnBaixarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &W::btnCancelarClick);
    connectHandler(btnAbrirItens, &QPushButton::clicked, PanelItens, &QWidget::show);
    connectHandler(btnFecharItens, &QPushButton::clicked, PanelItens, &QWidget::hide);
    connectHandler(btnAbrirParcelas, &QPushButton::clicked, PanelParcelas, &QWidget::show);
    connectHandler(btnFecharParcelas, &QPushButton::clicked, PanelParcelas, &QWidget::hide);
    // Another document shows its own items and instalments.
    connect(TBLista, &ClientDataset::scrolled, this,
            [this] { runHandler([this] { openDetails(); }, this); });
    // connectParty runs only when the party boxes were built.
    if (txtCodigoCliente)
        connectParty();
}

// In the filter strip Enter or Down moves on and Up back; the end date and
// the client list refresh; in the settlement panel the payment date settles.
void DocumentConsult::connectKeys() {
    txtDataFinal->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnAtualizar}});
    txtPagamento->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnBaixar}});
    if (!DBLookupComboBox1)
        return;
    DBLookupComboBox1->OnKeyDown = [this](QKeyEvent& key) {
        if (isEnterKey(key)) {
            btnAtualizar->click();
            return true;
        }
        // Any other key is left to the list's own handling by returning false.
        if (key.key() != Qt::Key_Backspace)
            return false;
        // Backspace goes back to the code box instead of erasing.
        txtCodigoCliente->setFocus(Qt::OtherFocusReason);
        return true;
    };
}

void DocumentConsult::connectPopups() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The list's Excluir item clicks btnExcluir, so it goes through the same right check and
    // confirmation.
    connect(PopupMenu1->addAction(QStringLiteral("Excluir")), &QAction::triggered, btnExcluir,
            &QPushButton::click);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    connectHandler(PopupMenu2->addAction(QStringLiteral("Quitar Parcela")), &QAction::triggered,
                   this, &DocumentConsult::QuitarParcela1Click);
    for (auto [grid, menu] : {std::pair{DBGrid1, PopupMenu1}, std::pair{DBGrid2, PopupMenu2}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid = grid, menu = menu](const QPoint& at) {
                    // The requested point is mapped from the grid's viewport to the screen, so the
                    // menu opens under the cursor.
                    menu->popup(grid->viewport()->mapToGlobal(at));
                });
    }
}

// The code box and the list of names show the same client: a code typed
// names the listed client when one has it; a name chosen writes its code.
void DocumentConsult::connectParty() {
    // The party rows are opened if closed, so that partyCodeTyped and partyChosen can Locate in
    // them.
    openIfClosed(*DM->dataset(kind_.partyChain));
    DBLookupComboBox1->setList(DM->dataSource(kind_.partyChain), kind_.partyNameColumn);
    // textEdited fires only on typing, not on the setText in partyChosen, so a chosen name does
    // not start a new lookup.
    connectHandler(txtCodigoCliente, &QLineEdit::textEdited, this,
                   &DocumentConsult::partyCodeTyped);
    // Leaving the box runs the same lookup again.
    txtCodigoCliente->OnExit = [this] { runHandler([this] { partyCodeTyped(); }, this); };
    connectHandler(DBLookupComboBox1, &QComboBox::activated, this, &DocumentConsult::partyChosen);
}

void DocumentConsult::partyCodeTyped() {
    // The leading "0" turns an empty box into code 0; a code that is not found leaves the list's
    // text as it was.
    const qint64 codigo = StrToInt(QStringLiteral("0") + txtCodigoCliente->Text().trimmed());
    ClientDataset& partes = *DM->dataset(kind_.partyChain);
    if (partes.Active() && partes.Locate(kCodigo, codigo))
        DBLookupComboBox1->setText(partes.FieldByName(kind_.partyNameColumn).AsString());
}

void DocumentConsult::partyChosen() {
    // A text that matches no listed name changes nothing; on a match, the CODIGO is read from the
    // party rows' current row.
    if (!DBLookupComboBox1->locate(DBLookupComboBox1->Text()))
        return;
    txtCodigoCliente->setText(DM->dataset(kind_.partyChain)->FieldByName(kCodigo).AsString());
}

// ---- showing and the list

void DocumentConsult::FormShow() {
    aplicar_cor();
    // The kind picks the default period from today's date, and the list is read for it at once.
    const PeriodTexts periodo = kind_.defaultPeriod(Clock::today());
    txtDataInicial->setText(periodo.inicial);
    txtDataFinal->setText(periodo.final);
    btnAtualizarClick();
    PanelParcelas->show();
    PanelItens->show();
    txtDataInicial->setFocus(Qt::OtherFocusReason);
}

void DocumentConsult::FormClose() {
    // Closing drops any half-typed settlement, so reopening the window never settles an instalment
    // chosen before.
    PanelBaixa->hide();
    baixando_ = 0;
}

bool DocumentConsult::partyFilterOn() const {
    // False when the kind has no filter check or when it is unchecked.
    return CheckBox1 && CheckBox1->isChecked();
}

// The dates (and the client code) are read before the list closes: one that
// cannot be read leaves the list as it was.
void DocumentConsult::btnAtualizarClick() {
    const QDate inicial = StrToDate(txtDataInicial->Text());
    const QDate final = StrToDate(txtDataFinal->Text());
    const bool filtro = partyFilterOn();
    // With the filter on, an empty code box gives 0 through the leading "0".
    const qint64 parte =
        filtro ? StrToInt(QStringLiteral("0") + txtCodigoCliente->Text().trimmed()) : 0;
    TBLista->Close();
    // The kind's SQL lines differ with the filter, and :parte is bound only when the filter is on.
    TBLista->setCommandText(kind_.listSql(filtro).join(QLatin1Char('\n')));
    TBLista->ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
    TBLista->ParamByName(QStringLiteral("datafinal")).setAsDate(final);
    if (filtro)
        TBLista->ParamByName(QStringLiteral("parte")).setAsInteger(parte);
    TBLista->Open();
    // The sums and the details both follow the freshly opened list.
    showSums();
    openDetails();
}

void DocumentConsult::showSums() {
    txtVendas->setText(
        FormatFloat(kSomaFormato, columnSum(*TBLista, QStringLiteral("VALOR_TOTAL"))));
    txtValorVista->setText(
        FormatFloat(kSomaFormato, columnSum(*TBLista, QStringLiteral("VALOR_ENTRADA"))));
}

// The items and the instalments of the list's current document. The items
// are sorted after their document's index found them ("+ 0"): ordering by
// the key itself walks the key's index over every item of every document.
void DocumentConsult::openDetails() {
    const DocumentKind& document = kind_.document;
    // With an empty list the document is 0, and both detail lists are read for code 0.
    const qint64 documento = documentoSelecionado();
    const QString itens = sqlIdentifier(document.itemTable);
    TBITEN->Close();
    TBITEN->setCommandText(QStringLiteral("select %1.*, TPRODUTO.DESCRICAO as PRODUTOS from %1\n"
                                          "left join TPRODUTO on TPRODUTO.CODIGO = %1.PRODUTO\n"
                                          "where %1.%2 = :documento order by %1.CODIGO + 0")
                               .arg(itens, sqlIdentifier(document.linkColumn)));
    TBITEN->ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    TBITEN->Open();
    TBPARCELA->Close();
    // Instalments come by due date, and by CODIGO among those due the same day.
    TBPARCELA->setCommandText(
        QStringLiteral("select * from %1 where %2 = :documento order by DATA_VENCIMENTO, CODIGO")
            .arg(sqlIdentifier(document.titleTable), sqlIdentifier(document.linkColumn)));
    TBPARCELA->ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    TBPARCELA->Open();
}

qint64 DocumentConsult::documentoSelecionado() const {
    if (!TBLista->Active() || TBLista->IsEmpty())
        return 0;
    return TBLista->FieldByName(kCodigo).AsInteger();
}

// 0 when the instalments are closed or empty, which QuitarParcela1Click takes as nothing chosen.
qint64 DocumentConsult::parcelaSelecionada() const {
    if (!TBPARCELA->Active() || TBPARCELA->IsEmpty())
        return 0;
    return TBPARCELA->FieldByName(kCodigo).AsInteger();
}

// ---- settlement

void DocumentConsult::QuitarParcela1Click() {
    const qint64 parcela = parcelaSelecionada();
    if (parcela == 0)
        return;
    // An instalment already in a settled state is refused here from the loaded row;
    // btnBaixarClick's call checks again against the stored state.
    if (kEstadosQuitados.contains(TBPARCELA->FieldByName(QStringLiteral("ESTADO")).AsString())) {
        showInformation(kParcelaJaQuitada);
        return;
    }
    // baixando_ remembers the instalment until Baixar, Cancelar or closing clears it, even if the
    // cursor moves in the meantime.
    baixando_ = parcela;
    txtDescricao->setText(TBPARCELA->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    // The value offered is the kind's proposal from the instalment's VALOR.
    txtValor->setText(
        kind_.proposedValue(TBPARCELA->FieldByName(QStringLiteral("VALOR")).AsFloat()));
    txtVencimento->setText(
        DateToStr(TBPARCELA->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate()));
    // The payment date defaults to today, and the focus goes there so that Enter settles at once.
    txtPagamento->setText(DateToStr(Clock::today()));
    PanelBaixa->show();
    txtPagamento->setFocus(Qt::OtherFocusReason);
}

// Every box is read before anything is stored: one that cannot be read
// stops the settlement with nothing changed.
TypedSettlement DocumentConsult::typedSettlement() const {
    TypedSettlement typed;
    typed.descricao = txtDescricao->Text();
    // An empty value box is refused rather than read as zero.
    typed.valor = typedDecimal(*txtValor, EmptyBox::Refused);
    typed.vencimento = StrToDate(txtVencimento->Text());
    typed.pagamento = StrToDate(txtPagamento->Text());
    typed.restRow = kind_.restRow;
    return typed;
}

// The stored state decides: an instalment another desktop settled meanwhile
// is refused, never posted twice.
void DocumentConsult::btnBaixarClick() {
    if (baixando_ == 0)
        return;
    const TypedSettlement typed = typedSettlement();
    // A zero or negative value is refused with the panel still open and baixando_ kept, so it can
    // be retyped.
    if (typed.valor <= 0) {
        showInformation(QStringLiteral("O valor pago deve ser maior que zero!"));
        return;
    }
    // The code is copied before baixando_ is cleared below; the panel closes whatever the result
    // is.
    const qint64 titulo = baixando_;
    const TypedSettlementResult result = settleTypedTitle(*DM, kind_.document, titulo, typed);
    PanelBaixa->hide();
    baixando_ = 0;
    if (result.result == SettlementResult::Settled) {
        showSettled(titulo, result.restTitle);
        return;
    }
    // Any result other than Settled rereads only the details; AlreadySettled also tells the user.
    if (result.result == SettlementResult::AlreadySettled)
        showInformation(kParcelaJaQuitada);
    openDetails();
}

// The rest's message, the lists again (sales read the whole list again),
// the success and what the window offers afterwards. The settlement is
// stored: a list that cannot be read again now is read when the connection
// returns.
void DocumentConsult::showSettled(qint64 titulo, qint64 resto) {
    const qint64 documento = documentoSelecionado();
    // The document and the row number are taken before the reread moves the list's cursor, and
    // LocateOrNear gets both.
    const int documentRow = TBLista->RecNo();
    if (resto != 0)
        showInformation(kRestoGerado);
    readAgainAfterCommit(*DM->SQLConnection1, *this, [this, titulo, documento, documentRow] {
        // Only kinds with restRow reread and relocate the whole list; the others reread just the
        // details.
        if (kind_.restRow) {
            btnAtualizarClick();
            TBLista->LocateOrNear(kCodigo, documento, documentRow);
        }
        openDetails();
        // The settled instalment stays selected (its receipt is the one offered).
        TBPARCELA->Locate(kCodigo, titulo);
    });
    // The success message is shown after the reread is scheduled; afterSettled then gets the
    // settled instalment and its document.
    showInformation(storedMessage(kParcelaQuitada));
    afterSettled(titulo, documento);
}

// By default nothing more happens after a settlement.
void DocumentConsult::afterSettled(qint64, qint64) {}

void DocumentConsult::btnCancelarClick() {
    PanelBaixa->hide();
    // Cancelar only hides the panel and forgets the instalment; nothing was stored.
    baixando_ = 0;
}

// ---- deletion

// The right is read from the database at each deletion: a user not found,
// or whose right was taken away meanwhile, may not delete.
void DocumentConsult::btnExcluirClick() {
    const qint64 documento = documentoSelecionado();
    // The right is checked before the document is, so without the right the refusal shows even
    // when nothing is selected.
    if (!rights::readSignedInUser().mayDelete()) {
        showInformation(kind_.deleteRefusal);
        return;
    }
    // No document (an empty list) or no confirmation stops here.
    if (documento == 0 || !confirm(kConfirmaExclusao))
        return;
    const int documentRow = TBLista->RecNo();
    // Only BeingEnteredElsewhere is reported; NotFound and Deleted go straight on to the reread.
    if (deleteDocument(*DM, kind_.document, kind_.stockReturn, documento) ==
        DeletionResult::BeingEnteredElsewhere)
        showInformation(kind_.beingEnteredRefusal);
    // The reread runs for every result, so a document already deleted elsewhere also leaves the
    // list.
    readAgainAfterCommit(*DM->SQLConnection1, *this, [this, documento, documentRow] {
        btnAtualizarClick();
        // The nearest document stays selected, with its items and instalments.
        TBLista->LocateOrNear(kCodigo, documento, documentRow);
        openDetails();
    });
}
