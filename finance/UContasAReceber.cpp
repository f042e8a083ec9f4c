/*
 * Implements the title window shared by receivables and payables: a TitleWindowKind names the
 * document, the party table and the messages, and its receivables flag switches the purchase
 * filters, receipt button, hidden keys and purchase check. The list is built from the filter strip
 * as SQL text plus parameters and read through a FollowedList. Entry, alteration, settlement and
 * deletion each go through a shared title routine and then ask for the changed codes to be read
 * again. New titles are typed in the entry row at the bottom, while alteration and settlement use
 * the hidden panels Panel4 and Panel5; the code being altered or settled is kept in alterando_ or
 * baixando_ between opening a panel and saving. Party names are turned into codes by reading the
 * database at each use.
 */
#include "finance/UContasAReceber.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <array>

#include "core/FollowedList.h"
#include "core/ModeVariables.h"
#include "core/Rights.h"
#include "core/Schema.h"
#include "core/TitleSettlement.h"
#include "core/UDM.h"
#include "finance/UFiltroRelatorioContas.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/SqlText.h"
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
#include "sales/UImpressaoRecibo.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
// A button id below this list's size is a state filter and kEstados.at(id) is the bound value;
// e.g. id 1 binds PAGO. The entry and alteration state boxes offer the same four.
const QStringList kEstados = {QStringLiteral("ABERTO"), QStringLiteral("PAGO"),
                              QStringLiteral("ATRASADO"), QStringLiteral("CANCELADO")};
// RGMostrar: the four states, then "TODAS" (no condition).
const QStringList kMostrar = kEstados + QStringList{QStringLiteral("TODAS")};
// The period written into the period boxes at every showing.
const QString kPeriodoInicial = QStringLiteral("01/01/2000");
const QString kPeriodoFinal = QStringLiteral("31/12/2100");
// Room of a date box beside its text, and of a grid cell or box beside its sample.
constexpr int kDateBoxPadding = 16;
constexpr int kEntryColumnGap = 3;
constexpr int kCellPadding = 14;
// Characters of a name the party search box shows closed.
constexpr int kCaracteresDaBusca = 30;
// The widest texts the list's columns and the entry's boxes usually hold.
const QString kAmostraDescricao = QStringLiteral("38ª PARCELA DA VENDA 0045");
const QString kAmostraParte = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA");
const QString kAmostraValor = QStringLiteral("R$ 9.999.999,99");
const QString kAmostraCodigo = QStringLiteral("9999999");
const QString kAmostraData = QStringLiteral("00/00/00000");
const QString kAmostraEstado = QStringLiteral("CANCELADO");

// E.g. a sample 200 pixels wide in the widget's font gives 214.
int widthFor(const QWidget* widget, const QString& sample) {
    return widget->fontMetrics().horizontalAdvance(sample) + kCellPadding;
}

Edit* dateBox(QWidget* parent, const QString& name) {
    auto* box = new Edit(parent);
    box->setObjectName(name);
    box->setEditMask(schema::kDateMask);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                       kDateBoxPadding);
    return box;
}

Edit* textBox(QWidget* parent, const QString& name) {
    auto* box = new Edit(parent);
    box->setObjectName(name);
    return box;
}

// A box holding only spaces counts as blank.
bool blank(const Edit* box) {
    return box->storedText().trimmed().isEmpty();
}

// A typed date, or none for a blank box (ConversionError for a wrong one).
QDate dateOf(const Edit* box) {
    return blank(box) ? QDate() : StrToDate(box->Text());
}

// An invalid date gives empty text rather than a formatted one.
QString dateText(const QDate& date) {
    return date.isValid() ? DateToStr(date) : QString();
}

// The code of the party named exactly `nome` (ignoring case when asked), read
// from the database: a party another desktop stored meanwhile is found too.
std::optional<qint64> partyCode(const TitleWindowKind& kind, const QString& nome,
                                Qt::CaseSensitivity sensitivity) {
    Query query(*DM->SQLConnection1);
    const QString column = sqlIdentifier(kind.partyName);
    // Table and column come from the kind through sqlIdentifier; the name itself is bound as
    // :nome, not pasted into the text.
    query.SQL() << QStringLiteral("select first 1 CODIGO, %1 from %2")
                       .arg(column, sqlIdentifier(kind.partyTable))
                << (sensitivity == Qt::CaseSensitive
                        ? QStringLiteral("where %1 = :nome").arg(column)
                        : QStringLiteral("where upper(%1) = upper(:nome)").arg(column))
                << QStringLiteral("order by CODIGO");
    query.ParamByName(QStringLiteral("nome")).setAsString(nome);
    query.Open();
    // No match gives nullopt; listSql reads that as no party condition and the save handlers as an
    // unknown party.
    if (query.Eof())
        return std::nullopt;
    return query.FieldByName(kCodigo).AsInteger();
}

// Gives the stored spelling of a name typed in any case, e.g. "ana" becomes "ANA" when stored so,
// or empty text when nothing matches.
QString partyNameIgnoringCase(const TitleWindowKind& kind, const QString& nome) {
    Query query(*DM->SQLConnection1);
    const QString column = sqlIdentifier(kind.partyName);
    query.SQL() << QStringLiteral("select first 1 %1 as NOME from %2")
                       .arg(column, sqlIdentifier(kind.partyTable))
                << QStringLiteral("where upper(%1) = upper(:nome) order by CODIGO").arg(column);
    query.ParamByName(QStringLiteral("nome")).setAsString(nome);
    query.Open();
    return query.Eof() ? QString() : query.FieldByName(QStringLiteral("NOME")).AsString();
}

bool purchaseStored(qint64 compra) {
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral("select CODIGO from %1 where CODIGO = :compra")
                       .arg(sqlIdentifier(DocumentKind::compra().headerTable));
    query.ParamByName(QStringLiteral("compra")).setAsInteger(compra);
    query.Open();
    // True when a header row of the purchase document with that code exists.
    return !query.Eof();
}

// "0" put before the typed text, read as an integer: a blank box reads 0.
qint64 codeTyped(const QString& text) {
    // E.g. " 45 " becomes "045" and reads 45.
    return StrToInt(QStringLiteral("0") + text.trimmed());
}

QFrame* panel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    // Panels start hidden; the alteration and settlement buttons show them.
    frame->hide();
    return frame;
}

// The entry row's and the alteration panel's boxes hold their usual texts whole.
void sizeBoxes(QWidget* descricao, QWidget* parte, QWidget* valor, QWidget* documento,
               QWidget* estado) {
    descricao->setMinimumWidth(widthFor(descricao, kAmostraDescricao));
    parte->setMinimumWidth(widthFor(parte, kAmostraParte));
    valor->setMinimumWidth(widthFor(valor, kAmostraValor));
    documento->setMinimumWidth(widthFor(documento, kAmostraCodigo));
    estado->setMinimumWidth(widthFor(estado, kAmostraEstado) + kDateBoxPadding);
}

// A caption and its box, side by side on a line of the filter strip.
void addCaptioned(QHBoxLayout* line, const QString& caption, QWidget* box) {
    auto* label = new QLabel(caption, box->parentWidget());
    label->setBuddy(box);
    line->addWidget(label);
    line->addWidget(box);
}

// A title's boxes under their captions, in the order of the list's columns:
// description, party, value, document, its date, due date, payment date, state.
void addTitleBoxes(WrappingRow& row, const QString& parte, const QString& documento,
                   const std::array<QWidget*, 8>& boxes) {
    const QString captions[] = {QStringLiteral("Descrição"),
                                parte,
                                QStringLiteral("Valor"),
                                documento,
                                QStringLiteral("Data ") + documento,
                                QStringLiteral("Vencimento"),
                                QStringLiteral("Pagamento"),
                                QStringLiteral("Estado")};
    // Boxes and captions pair by index, so the array order must follow the caption order above.
    for (size_t i = 0; i < boxes.size(); ++i) row.addCaptioned(captions[i], {boxes[i]});
    // Positions 0, 1, 2, 3 and 7 are sized: description, party, value, document and state; the
    // three date boxes already have fixed widths from dateBox.
    sizeBoxes(boxes[0], boxes[1], boxes[2], boxes[3], boxes[7]);
}

// A row of captioned boxes on `panel`, with the entry's narrow gaps.
WrappingRow* entryRow(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    auto* row = new WrappingRow(panel);
    row->setSpacing(kEntryColumnGap);
    column->addWidget(row);
    return row;
}

}  // namespace

TFContasTitulos::TFContasTitulos(QWidget* owner, const TitleWindowKind& kind)
    : Form(owner), kind_(kind) {
    setWindowTitle(kind_.caption);
    TBTitulos = new ClientDataset(this);
    TBTitulos->setObjectName(QStringLiteral("TB") + kind_.document.titleChain);
    TBTitulos->setConnection(DM->SQLConnection1.get());
    TBTitulos->setKeyFields(kCodigo);
    // The FollowedList reads TBTitulos through the connection in DATA_VENCIMENTO;CODIGO order and
    // is given two table/column pairs: the titles by CODIGO and the parties through the title's
    // party column. That order is the one listSql's comment relies on.
    lista_ = std::make_unique<FollowedList>(
        *TBTitulos, *DM->SQLConnection1, QStringLiteral("DATA_VENCIMENTO;CODIGO"),
        std::vector<FollowedList::Follow>{{kind_.document.titleTable, kCodigo},
                                          {kind_.partyTable, kind_.document.partyColumn}});
    DSTitulos = new DataSource(TBTitulos, this);
    DSTitulos->setObjectName(QStringLiteral("DS") + kind_.document.titleChain);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilter());
    layout->addWidget(buildButtons());
    // Both panels are built before being added, and sit between the buttons and the list.
    buildAlteration();
    buildSettlement();
    layout->addWidget(Panel4);
    layout->addWidget(Panel5);
    // The grid comes after the panels in the layout, so a panel shown takes room above the list.
    buildGrid();
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(buildEntry());
    focusSink();
    // Handlers, keys and the pop-up are connected after every widget exists, since they refer to
    // the panels, the grid and the entry boxes.
    connectHandlers();
    connectKeys();
    connectPopup();
}

TFContasTitulos::~TFContasTitulos() = default;

// ---- layout

QWidget* TFContasTitulos::buildFilter() {
    auto* area = new QWidget(this);
    auto* lines = new QVBoxLayout(area);
    lines->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    lines->addLayout(row);
    txtDataInicial = dateBox(area, QStringLiteral("txtDataInicial"));
    txtDataFinal = dateBox(area, QStringLiteral("txtDataFinal"));
    txtParteBusca = new ComboBox(area);
    // E.g. txtClienteBusca in the receivables window.
    txtParteBusca->setObjectName(QStringLiteral("txt%1Busca").arg(kind_.partyWord));
    // Its width is set, not measured over the thousands of names it lists.
    txtParteBusca->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtParteBusca->setMinimumContentsLength(kCaracteresDaBusca);
    if (auto* list = qobject_cast<QListView*>(txtParteBusca->view()))
        list->setUniformItemSizes(true);
    addCaptioned(row, QStringLiteral("Período de "), txtDataInicial);
    addCaptioned(row, QStringLiteral(" a "), txtDataFinal);
    addCaptioned(row, kind_.partySearchCaption, txtParteBusca);
    auto* mostrar = new QGroupBox(QStringLiteral("Mostrar "), area);
    mostrar->setObjectName(QStringLiteral("RGMostrar"));
    auto* items = new QHBoxLayout(mostrar);
    RGMostrar = new QButtonGroup(mostrar);
    // Button ids equal list positions: 0 to 3 the states, 4 TODAS.
    for (int item = 0; item < kMostrar.size(); ++item) {
        auto* radio = new QRadioButton(kMostrar.at(item), mostrar);
        items->addWidget(radio);
        RGMostrar->addButton(radio, item);
    }
    // TODAS is checked at start, so the first list has no state condition.
    RGMostrar->button(static_cast<int>(kMostrar.size()) - 1)->setChecked(true);
    row->addWidget(mostrar);
    row->addStretch(1);
    if (!kind_.receivables) {
        // A line of their own under the period: beside it the strip would
        // not keep within a 1366-wide screen.
        txtCodigoCompra = textBox(area, QStringLiteral("txtCodigoCompra"));
        txtCodigoCompraMateria = textBox(area, QStringLiteral("txtCodigoCompraMateria"));
        auto* compras = new QHBoxLayout;
        lines->addLayout(compras);
        for (Edit* codigo : {txtCodigoCompra, txtCodigoCompraMateria})
            codigo->setFixedWidth(widthFor(codigo, kAmostraCodigo) + kDateBoxPadding);
        addCaptioned(compras, QStringLiteral("Código da Compra: "), txtCodigoCompra);
        addCaptioned(compras, QStringLiteral("Código da Compra de Matéria Prima: "),
                     txtCodigoCompraMateria);
        compras->addStretch(1);
    }
    return area;
}

QWidget* TFContasTitulos::buildButtons() {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    btnNovoTitulo = makeButton(area, "btnNovoTitulo", QStringLiteral("Novo Título"));
    btnAlterarTitulo = makeButton(area, "btnAlterarTitulo", QStringLiteral("Alterar Título"));
    btnBaixarTitulo = makeButton(area, "btnBaixarTitulo", QStringLiteral("Baixar Título"));
    btnExcluir = makeButton(area, "btnExcluir", QStringLiteral("Excluir Título"));
    btnImprimir = makeButton(area, "btnImprimir", QStringLiteral("Imprimir"));
    btnAtualizar = makeButton(area, "btnAtualizar", QStringLiteral("Atualizar"));
    // Only the receivables window creates a Recibo button; the loop below skips a null entry.
    if (kind_.receivables)
        btnRecibo = makeButton(area, "btnRecibo", QStringLiteral("Recibo"));
    btnSair = makeButton(area, "btnSair", QStringLiteral("Sair"));
    btnNovoTitulo->setToolTip(QStringLiteral("Tecla de Atalho: F1"));
    btnAlterarTitulo->setToolTip(QStringLiteral("Tecla de Atalho: F2"));
    btnBaixarTitulo->setToolTip(QStringLiteral("Tecla de Atalho: F5"));
    for (QPushButton* button : {btnNovoTitulo, btnAlterarTitulo, btnBaixarTitulo, btnExcluir,
                                btnImprimir, btnAtualizar, btnRecibo, btnSair})
        if (button)
            row->addWidget(button);
    row->addStretch(1);
    return area;
}

void TFContasTitulos::buildGrid() {
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DSTitulos);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    const DocumentKind& document = kind_.document;
    const auto add = [this](const QString& field, const QString& title, const QString& sample) {
        DBGrid1->addColumn(field, title, widthFor(DBGrid1, sample));
    };
    add(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), kAmostraDescricao);
    // NOME_PARTE is the party name listSql selects under that alias.
    add(QStringLiteral("NOME_PARTE"), kind_.partyHeading, kAmostraParte);
    add(QStringLiteral("VALOR"), QStringLiteral("VALOR"), kAmostraValor);
    // The document's link column is both the field and its heading.
    add(document.linkColumn, document.linkColumn, kAmostraCodigo);
    add(document.titleDateColumn, QStringLiteral("DATA"), kAmostraData);
    add(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("DATA VENC."), kAmostraData);
    add(QStringLiteral("DATA_PAGAMENTO"), QStringLiteral("DATA PAG."), kAmostraData);
    add(QStringLiteral("ESTADO"), QStringLiteral("ESTADO"), kAmostraEstado);
}

QWidget* TFContasTitulos::buildEntry() {
    auto* area = new QGroupBox(this);
    // Eleven columns of boxes and buttons: narrow gaps keep the row within a
    // 1366-wide screen at the usual fonts; it goes on in a second line at larger ones.
    WrappingRow* row = entryRow(area);
    const QString& parte = kind_.partyWord;
    const QString& documento = kind_.documentWord;
    txtDescricao = textBox(area, QStringLiteral("txtDescricao"));
    txtDescricao->setMaxLength(kDescricaoTituloMaxima);
    txtParte = new DatasetChoiceList(area);
    txtParte->setObjectName(QStringLiteral("txt") + parte);
    // The party box chooses from the party dataset the data module keeps for this kind, showing
    // its name column.
    txtParte->setList(DM->dataSource(kind_.partyChain), kind_.partyName);
    txtValor = textBox(area, QStringLiteral("txtValor"));
    txtDocumento = textBox(area, QStringLiteral("txt") + documento);
    txtDataDocumento = dateBox(area, QStringLiteral("txtData") + documento);
    txtVencimento = dateBox(area, QStringLiteral("txtVencimento"));
    txtPagamento = dateBox(area, QStringLiteral("txtPagamento"));
    txtEstado = new ComboBox(area);
    txtEstado->setObjectName(QStringLiteral("txtEstado"));
    // A drop-down list: the state is one of the four, or none (index -1) after closeEntry.
    txtEstado->setStyle(ComboStyle::DropDownList);
    txtEstado->setItems(kEstados);
    addTitleBoxes(*row, parte, documento,
                  {txtDescricao, txtParte, txtValor, txtDocumento, txtDataDocumento, txtVencimento,
                   txtPagamento, txtEstado});
    btnIncluir = makeButton(area, "btnIncluir", QStringLiteral("Incluir"));
    btnSalvar = makeButton(area, "btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = makeButton(area, "btnCancelar", QStringLiteral("Cancelar"));
    for (QPushButton* button : {btnIncluir, btnSalvar, btnCancelar}) row->addCell({button});
    return area;
}

void TFContasTitulos::buildAlteration() {
    Panel4 = panel(this, "Panel4");
    WrappingRow* row = entryRow(Panel4);
    const QString& documento = kind_.documentWord;
    txtDescricao2 = textBox(Panel4, QStringLiteral("txtDescricao2"));
    txtDescricao2->setMaxLength(kDescricaoTituloMaxima);
    txtParte2 = new DatasetChoiceList(Panel4);
    txtParte2->setObjectName(QStringLiteral("txt%12").arg(kind_.partyWord));
    txtParte2->setList(DM->dataSource(kind_.partyChain), kind_.partyName);
    txtValor2 = textBox(Panel4, QStringLiteral("txtValor2"));
    txtDocumento2 = textBox(Panel4, QStringLiteral("txt%12").arg(documento));
    txtDataDocumento2 = dateBox(Panel4, QStringLiteral("txtData%12").arg(documento));
    txtVencimento2 = dateBox(Panel4, QStringLiteral("txtVencimento2"));
    txtPagamento2 = dateBox(Panel4, QStringLiteral("txtPagamento2"));
    txtEstado2 = new ComboBox(Panel4);
    txtEstado2->setObjectName(QStringLiteral("txtEstado2"));
    txtEstado2->setStyle(ComboStyle::DropDownList);
    txtEstado2->setItems(kEstados);
    addTitleBoxes(*row, kind_.partyWord, documento,
                  {txtDescricao2, txtParte2, txtValor2, txtDocumento2, txtDataDocumento2,
                   txtVencimento2, txtPagamento2, txtEstado2});
    btnSalvar2 = makeButton(Panel4, "btnSalvar2", QStringLiteral("Salvar"));
    btnCancelar2 = makeButton(Panel4, "btnCancelar2", QStringLiteral("Cancelar"));
    for (QPushButton* button : {btnSalvar2, btnCancelar2}) row->addCell({button});
}

void TFContasTitulos::buildSettlement() {
    Panel5 = panel(this, "Panel5");
    auto* row = new QHBoxLayout(Panel5);
    txtDataBaixar = dateBox(Panel5, QStringLiteral("txtDataBaixar"));
    auto* label = new QLabel(QStringLiteral("DATA PAG."), Panel5);
    label->setBuddy(txtDataBaixar);
    btnBaixar = makeButton(Panel5, "btnBaixar", QStringLiteral("Baixar"));
    btnCancelarBaixa = makeButton(Panel5, "btnCancelarBaixa", QStringLiteral("Cancelar"));
    row->addWidget(label);
    row->addWidget(txtDataBaixar);
    row->addWidget(btnBaixar);
    row->addWidget(btnCancelarBaixa);
    row->addStretch(1);
}

// ---- handlers and keys

void TFContasTitulos::connectHandlers() {
    using W = TFContasTitulos;
    connectHandler(btnAtualizar, &QPushButton::clicked, this, &W::btnAtualizarClick);
    // Novo Título and Incluir share one handler; btnIncluirClick returns while Incluir is
    // disabled, so with an entry open both do nothing.
    connectHandler(btnNovoTitulo, &QPushButton::clicked, this, &W::btnIncluirClick);
    connectHandler(btnIncluir, &QPushButton::clicked, this, &W::btnIncluirClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &W::btnSalvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &W::btnCancelarClick);
    connectHandler(btnAlterarTitulo, &QPushButton::clicked, this, &W::btnAlterarTituloClick);
    connectHandler(btnSalvar2, &QPushButton::clicked, this, &W::btnSalvar2Click);
    connectHandler(btnCancelar2, &QPushButton::clicked, this, &W::btnCancelar2Click);
    connectHandler(btnBaixarTitulo, &QPushButton::clicked, this, &W::btnBaixarTituloClick);
    connectHandler(btnBaixar, &QPushButton::clicked, this, &W::btnBaixarClick);
    // Cancelling a settlement hides the panel; baixando_ keeps its value until the next Baixar
    // Título overwrites it.
    connectHandler(btnCancelarBaixa, &QPushButton::clicked, Panel5, &QWidget::hide);
    connectHandler(btnExcluir, &QPushButton::clicked, this, &W::btnExcluirClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &QWidget::close);
    if (btnRecibo)
        connectHandler(btnRecibo, &QPushButton::clicked, this, &W::btnReciboClick);
    // Each click in RGMostrar refreshes the list at once.
    connectHandler(RGMostrar, &QButtonGroup::idClicked, this, &W::btnAtualizarClick);
    // Entering the party search clears it for typing; leaving it turns the text into a stored name
    // or back to the all-parties text.
    txtParteBusca->OnEnter = [this] { txtParteBusca->setText(QString()); };
    txtParteBusca->OnExit = [this] { partySearchLeft(); };
}

// F1 (only while no entry is open), F2, F5 and the others of the receivables
// window's hidden menu; the payables window has none.
void TFContasTitulos::connectKeys() {
    if (kind_.receivables) {
        addHiddenShortcut(QStringLiteral("NovoTitulo1"), Qt::Key_F1, btnNovoTitulo, btnIncluir);
        addHiddenShortcut(QStringLiteral("AlterarTitulo1"), Qt::Key_F2, btnAlterarTitulo);
        addHiddenShortcut(QStringLiteral("BaixarTitulo1"), Qt::Key_F5, btnBaixarTitulo);
        addHiddenShortcut(QStringLiteral("ExcluirTitulo1"), Qt::SHIFT | Qt::Key_Delete, btnExcluir);
        addHiddenShortcut(QStringLiteral("Imprimir1"), Qt::CTRL | Qt::Key_P, btnImprimir);
        addHiddenShortcut(QStringLiteral("Atualizar1"), Qt::Key_F12, btnAtualizar);
        addHiddenShortcut(QStringLiteral("Cancelar1"), Qt::Key_Escape, btnCancelar);
        txtParteBusca->OnKeyDown = clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter}, btnAtualizar}});
    }
    txtEstado->OnKeyDown = clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter}, btnSalvar}});
    // Down in the alteration state box saves too, not Enter alone.
    txtEstado2->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnSalvar2}});
    txtDataBaixar->OnKeyDown = clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter}, btnBaixar}});
    // Enter or Down in the end date moves focus to the party search and refreshes; any other key
    // returns false and is left to the box.
    txtDataFinal->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        txtParteBusca->setFocus(Qt::OtherFocusReason);
        btnAtualizar->click();
        return true;
    };
}

void TFContasTitulos::connectPopup() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<const char*, QPushButton*> items[] = {{"Atualizar Dados", btnAtualizar},
                                                          {"Alterar Título", btnAlterarTitulo},
                                                          {"Baixar Título", btnBaixarTitulo},
                                                          {"Excluir Título", btnExcluir}};
    // Each pop-up item clicks its button, so it goes through the same checks and handler as the
    // button.
    for (const auto& [caption, button] : items)
        connect(PopupMenu1->addAction(QString::fromUtf8(caption)), &QAction::triggered, button,
                &QPushButton::click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
}

// ---- showing and the list

void TFContasTitulos::FormShow() {
    // Order matters: the period and party search are written before the refresh reads them, and
    // closeEntry runs after, leaving the entry boxes cleared and disabled.
    aplicar_cor();
    txtDataInicial->setText(kPeriodoInicial);
    txtDataFinal->setText(kPeriodoFinal);
    fillPartySearch();
    btnAtualizarClick();
    closeEntry();
    txtDataInicial->setFocus(Qt::OtherFocusReason);
}

// Cancels an open entry (Form clicks btnCancelar) and an open alteration.
void TFContasTitulos::FormClose() {
    Panel4->hide();
    Panel5->hide();
}

void TFContasTitulos::fillPartySearch() {
    ClientDataset& parties = *DM->dataset(kind_.partyChain);
    // Payables refresh an already open supplier dataset so suppliers stored since it opened are
    // listed; receivables use it as it is.
    if (!kind_.receivables && parties.Active())
        parties.Refresh();
    if (!parties.Active())
        parties.Open();
    QStringList nomes;
    // Names are read by row position through valueAt; the all-parties text is added after them, at
    // the end of the list.
    const int nome = parties.FieldByName(kind_.partyName).Index();
    for (int row = 0; row < parties.RecordCount(); ++row)
        nomes << parties.valueAt(row, nome).toString();
    nomes << kind_.allParties;
    // One model for the thousands of names, not an item added per name.
    txtParteBusca->setModel(new QStringListModel(nomes, txtParteBusca));
    txtParteBusca->setText(kind_.allParties);
}

void TFContasTitulos::partySearchLeft() {
    const QString nome = partyNameIgnoringCase(kind_, txtParteBusca->Text().trimmed());
    // An empty or unknown name falls back to the all-parties text.
    txtParteBusca->setText(nome.isEmpty() ? kind_.allParties : nome);
}

// Each optional condition here has a matching test in bindListParameters; the two must stay in
// step so each named parameter in the text gets a value and none is bound that the text lacks.
QString TFContasTitulos::listSql() const {
    const DocumentKind& document = kind_.document;
    const QString titles = sqlIdentifier(document.titleTable);
    const QString parties = sqlIdentifier(kind_.partyTable);
    QStringList sql{QStringLiteral("select %1.*, %2.%3 as NOME_PARTE")
                        .arg(titles, parties, sqlIdentifier(kind_.partyName)),
                    QStringLiteral("from %1, %2").arg(titles, parties),
                    QStringLiteral("where %1.%2 = %3.CODIGO")
                        .arg(titles, sqlIdentifier(document.partyColumn), parties)};
    // The period applies only when both boxes hold text; one blank box drops the date condition
    // altogether.
    if (!blank(txtDataInicial) && !blank(txtDataFinal))
        sql << QStringLiteral("and %1.DATA_VENCIMENTO between :datainicial and :datafinal")
                   .arg(titles);
    // The party condition is added when the typed name, in any case, matches a stored party; the
    // same lookup runs again in bindListParameters.
    if (partyCode(kind_, txtParteBusca->Text().trimmed(), Qt::CaseInsensitive))
        sql << QStringLiteral("and %1.CODIGO = :codigo").arg(parties);
    // Ids 0 to 3 filter by state; id 4, TODAS, is not below the list size and adds nothing.
    if (RGMostrar->checkedId() < kEstados.size())
        sql << QStringLiteral("and %1.ESTADO = :estado").arg(titles);
    // The purchase boxes are created for payables alone; the pointer checks cover the receivables
    // window.
    if (txtCodigoCompra && !txtCodigoCompra->Text().trimmed().isEmpty())
        sql << QStringLiteral("and %1.COMPRA = :compra").arg(titles);
    if (txtCodigoCompraMateria && !txtCodigoCompraMateria->Text().trimmed().isEmpty())
        sql << QStringLiteral("and %1.COMPRAMATERIA = :compramateria").arg(titles);
    // The due date's index gives the first rows at once; the list keeps the
    // titles of a day in code order (its dataset's index), so that a list
    // read again in part is in the order a whole read gives.
    sql << QStringLiteral("order by %1.DATA_VENCIMENTO").arg(titles);
    return sql.join(QLatin1Char('\n'));
}

void TFContasTitulos::bindListParameters() {
    // Parameters are cleared first, so a condition dropped since the last read leaves no value
    // behind.
    TBTitulos->Params().clear();
    if (!blank(txtDataInicial) && !blank(txtDataFinal)) {
        TBTitulos->ParamByName(QStringLiteral("datainicial"))
            .setAsDate(StrToDate(txtDataInicial->Text()));
        TBTitulos->ParamByName(QStringLiteral("datafinal"))
            .setAsDate(StrToDate(txtDataFinal->Text()));
    }
    if (const auto codigo = partyCode(kind_, txtParteBusca->Text().trimmed(), Qt::CaseInsensitive))
        TBTitulos->ParamByName(QStringLiteral("codigo")).setAsInteger(*codigo);
    if (RGMostrar->checkedId() < kEstados.size())
        TBTitulos->ParamByName(QStringLiteral("estado"))
            .setAsString(kEstados.at(RGMostrar->checkedId()));
    if (txtCodigoCompra && !txtCodigoCompra->Text().trimmed().isEmpty())
        TBTitulos->ParamByName(QStringLiteral("compra"))
            .setAsInteger(codeTyped(txtCodigoCompra->Text()));
    if (txtCodigoCompraMateria && !txtCodigoCompraMateria->Text().trimmed().isEmpty())
        TBTitulos->ParamByName(QStringLiteral("compramateria"))
            .setAsInteger(codeTyped(txtCodigoCompraMateria->Text()));
}

void TFContasTitulos::setListCriteria() {
    // Text before parameters: the names bound must be those of the new text.
    TBTitulos->setCommandText(listSql());
    bindListParameters();
}

// As a list opened again: the first row current.
void TFContasTitulos::btnAtualizarClick() {
    setListCriteria();
    lista_->read();
    // VALOR is marked as currency after each read, here and in readListAfterChange.
    TBTitulos->FieldByName(QStringLiteral("VALOR")).setCurrency(true);
    TBTitulos->First();
}

// After a change stored, a list that cannot be read again now is read when
// the connection returns.
void TFContasTitulos::readListAfterChange(const QList<qint64>& codes) {
    // The lambda copies codes, since it may run later, when the connection returns, after the
    // caller's list is gone.
    readAgainAfterCommit(*DM->SQLConnection1, *this, [this, codes] {
        setListCriteria();
        // The changed codes are passed to the list instead of a whole read.
        lista_->readChanged(codes);
        TBTitulos->FieldByName(QStringLiteral("VALOR")).setCurrency(true);
    });
}

// 0 stands for no title: a closed or empty list gives 0, and each handler that calls this returns
// on 0.
qint64 TFContasTitulos::tituloSelecionado() const {
    if (!TBTitulos->Active() || TBTitulos->IsEmpty())
        return 0;
    return TBTitulos->FieldByName(kCodigo).AsInteger();
}

QString TFContasTitulos::selectedText(const char* field) const {
    return TBTitulos->FieldByName(QString::fromLatin1(field)).AsString();
}

// ---- manual entry

void TFContasTitulos::enableEntry(bool open) {
    for (QWidget* box :
         std::initializer_list<QWidget*>{txtDescricao, txtParte, txtValor, txtDocumento,
                                         txtDataDocumento, txtVencimento, txtPagamento, txtEstado})
        box->setEnabled(open);
    // Incluir and Novo Título are off while an entry is open, and Salvar and Cancelar are on only
    // then.
    btnIncluir->setEnabled(!open);
    btnNovoTitulo->setEnabled(!open);
    btnSalvar->setEnabled(open);
    btnCancelar->setEnabled(open);
}

void TFContasTitulos::closeEntry() {
    for (Edit* box :
         {txtDescricao, txtValor, txtDocumento, txtDataDocumento, txtVencimento, txtPagamento})
        box->setText(QString());
    txtParte->setText(QString());
    // -1 leaves the state box with no state chosen.
    txtEstado->setCurrentIndex(-1);
    enableEntry(false);
}

// No row is stored until Salvar: a cancelled or closed entry leaves nothing.
void TFContasTitulos::btnIncluirClick() {
    // Novo Título and F1 also land here; with an entry already open nothing happens, so typed text
    // is not wiped.
    if (!btnIncluir->isEnabled())
        return;
    // The entry is cleared before it is enabled, so a new title starts from blank boxes.
    closeEntry();
    enableEntry(true);
    txtDescricao->setFocus(Qt::OtherFocusReason);
}

void TFContasTitulos::btnSalvarClick() {
    moveFocusToSink();
    TituloDigitado titulo;
    // Value and document are read only when typed; a blank one leaves that member as
    // TituloDigitado has it.
    if (!txtValor->Text().trimmed().isEmpty())
        titulo.valor = typedDecimal(*txtValor, EmptyBox::Refused);
    if (!txtDocumento->Text().trimmed().isEmpty())
        titulo.documento = StrToInt(txtDocumento->Text());
    // The party must match exactly, case included; a name not found shows the kind's message and
    // saving continues with parte empty.
    titulo.parte = partyCode(kind_, txtParte->Text(), Qt::CaseSensitive);
    if (!titulo.parte)
        showInformation(kind_.partyNotFound);
    // A blank due date stops here, before anything is stored.
    if (blank(txtVencimento)) {
        showInformation(QStringLiteral("É Obrigatório o preenchimento da data de vencimento!"));
        txtVencimento->setFocus(Qt::OtherFocusReason);
        return;
    }
    titulo.vencimento = StrToDate(txtVencimento->Text());
    // Document date and payment date may be blank and then go in as invalid dates.
    titulo.dataDocumento = dateOf(txtDataDocumento);
    titulo.pagamento = dateOf(txtPagamento);
    titulo.estado = txtEstado->Text();
    titulo.descricao = txtDescricao->Text();
    // The code returned for the new title is the one the list reads again.
    const qint64 codigo = incluirTitulo(*DM, kind_.document, titulo);
    closeEntry();
    readListAfterChange({codigo});
}

void TFContasTitulos::btnCancelarClick() {
    discardTyping();
    closeEntry();
}

// ---- alteration

void TFContasTitulos::btnAlterarTituloClick() {
    const qint64 titulo = tituloSelecionado();
    if (titulo == 0)
        return;
    // Only a settled title (kEstadoPago) is refused here; titles in the other states open for
    // alteration.
    if (selectedText("ESTADO") == kEstadoPago) {
        showInformation(kind_.alterSettled);
        return;
    }
    // The code is kept apart from the list, so saving alters this title even if the list moves
    // meanwhile.
    alterando_ = titulo;
    fillAlteration();
    // The settlement panel is hidden, so the two panels do not show together.
    Panel5->hide();
    Panel4->show();
    txtDescricao2->setFocus(Qt::OtherFocusReason);
}

void TFContasTitulos::fillAlteration() {
    const DocumentKind& document = kind_.document;
    txtDescricao2->setText(selectedText("DESCRICAO"));
    txtParte2->setText(selectedText("NOME_PARTE"));
    txtValor2->setText(FloatToStr(TBTitulos->FieldByName(QStringLiteral("VALOR")).AsFloat()));
    txtDocumento2->setText(IntToStr(TBTitulos->FieldByName(document.linkColumn).AsInteger()));
    txtDataDocumento2->setText(dateText(TBTitulos->FieldByName(document.titleDateColumn).AsDate()));
    txtVencimento2->setText(
        dateText(TBTitulos->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate()));
    txtPagamento2->setText(
        dateText(TBTitulos->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate()));
    txtEstado2->setText(selectedText("ESTADO"));
}

TituloDigitado TFContasTitulos::typedAlteration() const {
    TituloDigitado titulo;
    titulo.valor = typedDecimal(*txtValor2, EmptyBox::Refused);
    // Receivables convert the text directly, payables through codeTyped, where a blank document
    // reads 0.
    titulo.documento =
        kind_.receivables ? StrToInt(txtDocumento2->Text()) : codeTyped(txtDocumento2->Text());
    titulo.descricao = txtDescricao2->Text();
    titulo.estado = txtEstado2->Text();
    titulo.parte = partyCode(kind_, txtParte2->Text(), Qt::CaseSensitive);
    titulo.vencimento = dateOf(txtVencimento2);
    titulo.dataDocumento = dateOf(txtDataDocumento2);
    titulo.pagamento = dateOf(txtPagamento2);
    return titulo;
}

// Payables: a title is tied to a stored purchase of products, or not altered.
bool TFContasTitulos::purchaseOfAlterationStored() {
    // Receivables pass at once; payables pass only when the typed document is a stored purchase
    // code.
    if (kind_.receivables || purchaseStored(codeTyped(txtDocumento2->Text())))
        return true;
    showInformation(QStringLiteral(
        "Compra não encontrada, é necessário relacionar a Conta à Pagar a uma Compra!"));
    // On refusal Panel4 stays open with focus on the document, for the code to be corrected.
    txtDocumento2->setFocus(Qt::OtherFocusReason);
    readListAfterChange({});
    return false;
}

void TFContasTitulos::btnSalvar2Click() {
    moveFocusToSink();
    if (!purchaseOfAlterationStored())
        return;
    // alterando_, set in btnAlterarTituloClick, names the title; the panel closes only after the
    // alteration call returns.
    alterarTitulo(*DM, kind_.document, alterando_, typedAlteration());
    Panel4->hide();
    readListAfterChange({alterando_});
}

void TFContasTitulos::btnCancelar2Click() {
    discardTyping();
    Panel4->hide();
}

// ---- settlement

void TFContasTitulos::btnBaixarTituloClick() {
    const qint64 titulo = tituloSelecionado();
    if (titulo == 0)
        return;
    if (selectedText("ESTADO") == kEstadoPago) {
        showInformation(kind_.settleSettled);
        return;
    }
    baixando_ = titulo;
    // The document code is kept with the title code, for the receipt offered after settling.
    baixandoDocumento_ = TBTitulos->FieldByName(kind_.document.linkColumn).AsInteger();
    Panel4->hide();
    // Today's date is offered as the payment date and can be typed over.
    txtDataBaixar->setText(DateToStr(Clock::today()));
    Panel5->show();
    txtDataBaixar->setFocus(Qt::OtherFocusReason);
}

// The stored state decides: a title settled meanwhile on another desktop is
// refused with the window's own message and posted nothing.
void TFContasTitulos::btnBaixarClick() {
    // A wrong date raises ConversionError here, before settleTitle runs.
    const QDate pagamento = StrToDate(txtDataBaixar->Text());
    const SettlementResult result = settleTitle(*DM, kind_.document, baixando_, pagamento);
    // The panel closes and the list is read again whatever the result; only the message differs.
    Panel5->hide();
    readListAfterChange({baixando_});
    if (result == SettlementResult::AlreadySettled)
        showInformation(kind_.settleSettled);
    if (result == SettlementResult::Settled)
        showSettled(baixando_, baixandoDocumento_);
}

// The receipt offered is the settled title's, also when the list no longer
// shows it (a list of open titles only).
void TFContasTitulos::showSettled(qint64 titulo, qint64 documento) {
    showInformation(storedMessage(QStringLiteral("Título baixado!")));
    // Payables stop after the message; receivables go on to offer a receipt.
    if (!kind_.receivables)
        return;
    if (confirm(QStringLiteral("Você deseja imprimir o recibo?")))
        imprimirReciboParcela(this, titulo, documento);
}

void TFContasTitulos::btnReciboClick() {
    const qint64 titulo = tituloSelecionado();
    if (titulo == 0)
        return;
    imprimirReciboParcela(this, titulo,
                          TBTitulos->FieldByName(kind_.document.linkColumn).AsInteger());
}

// ---- deletion and printing

// The right is read from the database at each deletion: a user not found,
// or whose right was taken away meanwhile, may not delete.
void TFContasTitulos::btnExcluirClick() {
    const qint64 titulo = tituloSelecionado();
    if (titulo == 0)
        return;
    if (!rights::readSignedInUser().mayDelete()) {
        showInformation(QStringLiteral("Não é possível excluir registros com este usuário!"));
    } else if (confirm(QStringLiteral("Você realmente deseja excluir o registro?"))) {
        deleteTitle(*DM, kind_.document, titulo);
    }
    // The list is read again in every case, also after a refusal or a No.
    readListAfterChange({titulo});
}

void TFContasTitulos::btnImprimirClick() {
    // The global ModoContas is written before the filter window is created and shown modally.
    ModoContas = kind_.modoContas;
    TFFiltroRelatorioContRecPeriodo& filtro = createForm(FFiltroRelatorioContRecPeriodo, this);
    filtro.setWindowTitle(kind_.reportCaption);
    showModal(filtro);
}

// ---- the receivables window

const TitleWindowKind& contasAReceber() {
    // Built on the first call and shared, like contasAPagar; true makes this the receivables
    // variant.
    static const TitleWindowKind kind{
        DocumentKind::venda(),
        QStringLiteral("Sorvani - Contas à Receber"),
        QStringLiteral("TCLIENTE"),
        QStringLiteral("NOME"),
        QStringLiteral("CLIENTE"),
        QStringLiteral("Cliente"),
        QStringLiteral("Cliente: "),
        QStringLiteral("TODOS OS CLIENTES"),
        QStringLiteral("CLIENTE"),
        QStringLiteral("Cliente não encontrado!"),
        QStringLiteral("Venda"),
        QStringLiteral("Não é possível alterar um título já baixado!"),
        QStringLiteral("Título já foi baixado!"),
        QStringLiteral("receber"),
        QStringLiteral("Filtro de Relatório de Contas à Receber do Período"),
        true,
    };
    return kind;
}

TFContasAReceber::TFContasAReceber(QWidget* owner) : TFContasTitulos(owner, contasAReceber()) {
    setObjectName(QStringLiteral("FContasAReceber"));
}

Form* TFContasAReceber::formVariable() const {
    return FContasAReceber;
}
