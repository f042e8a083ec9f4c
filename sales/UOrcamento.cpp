/*
 * Builds the budget window on the plain-line document base, whose header chain is "ORCAMENTO" and
 * whose line chain is "ITEN_ORC". The constructor lays out the header boxes, the lines grid and
 * the consult page, then wires the handlers. The line boxes find a product by code or by exact
 * description and work out the line total; btnSalvarItenClick stores the line. Leaving a total box
 * makes atualizar_total rewrite the header totals from the stored lines. btnVenderClick turns the
 * current budget into a sale, puts DM->TBVENDA on that row in edit, and opens the sale window
 * modally. The consult query is built from the client, period and number boxes.
 */
#include "sales/UOrcamento.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/TypedNumbers.h"
#include "platform/ui/WindowParts.h"
#include "sales/Orcamento.h"
#include "sales/UNovaVenda.h"
#include "sales/URelatorioOrcamento.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kTotal = QStringLiteral("TOTAL");
const QString kDescontos = QStringLiteral("DESCONTOS");
const QString kAVista = QStringLiteral("À VISTA");
const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
const QString kHoraMinuto = QStringLiteral("hh:mm");

// Widths of the header's and the consult's boxes, in characters.
constexpr int kCodeCharacters = 8;
constexpr int kNumberCharacters = 16;
constexpr int kDateCharacters = 11;
constexpr int kTimeCharacters = 7;
constexpr int kMoneyCharacters = 14;
constexpr int kListCharacters = 40;
constexpr int kPickerWidth = 32;

// Settings for the header chain; noRightText is the message for a user without the right.
RegistrationConfig orcamentoConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("ORCAMENTO");
    config.caption = QStringLiteral("Orçamento");
    config.recordPageCaption = QStringLiteral("Orçamento");
    config.noRightText = kAdministradorOrcamentos;
    // The key "btnVender" is the one the constructor passes to extraButton to get the button back,
    // so both must match.
    config.extraButtons = {{"btnVender", QStringLiteral("Vender")}};
    return config;
}

// Settings for the line chain: each line points at its budget through its ORCAMENTO column, and
// deleteLineOutsideEdit is the refusal text for a delete outside edit.
PlainLineConfig linhasConfig() {
    PlainLineConfig config;
    config.chain = QStringLiteral("ITEN_ORC");
    config.headerColumn = QStringLiteral("ORCAMENTO");
    config.caption = QStringLiteral("Lançamento de Itens do Orçamento");
    config.deleteLineOutsideEdit = kExcluirItemForaDeEdicao;
    config.consultListName = QStringLiteral("Orcamento");
    return config;
}

QLabel* legenda(QWidget* parent, const QString& caption) {
    return new QLabel(caption, parent);
}

Edit* dateBox(QWidget* parent, const char* name) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditMask(kDateMask);
    setWidthInCharacters(box, kDateCharacters);
    return box;
}

// True when the mask reports the box's text as blank, which is what buildConsultQuery takes as a
// date box left empty.
bool blank(const Edit* box) {
    return box->editMask().isBlank(box->Text());
}

}  // namespace

TFOrcamento::TFOrcamento(QWidget* owner)
    : PlainLineDocument(owner, orcamentoConfig(), linhasConfig()) {
    setObjectName(QStringLiteral("FOrcamento"));
    // The button must be fetched before connectBudgetHandlers runs, because that step connects its
    // click.
    btnVender = extraButton("btnVender");
    buildHeader();
    placeLines();
    buildLinesGrid();
    buildConsult();
    // Handlers come last because they connect widgets made by the earlier build steps: btnVender,
    // btnCliente and DBEdit6 to DBEdit8.
    connectBudgetHandlers();
}

TFOrcamento::~TFOrcamento() = default;

Form* TFOrcamento::formVariable() const {
    return FOrcamento;
}

// ---- layout

void TFOrcamento::buildHeader() {
    QWidget* area = fieldsArea();
    // The code box stays disabled in every mode, so a budget's CODIGO is never typed.
    DBEdit1 = makeEdit(kCodigo, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = makeEdit(QStringLiteral("CLIENTE"));
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", QStringLiteral("CLIENTE"), DM->DSCLIENTE,
                                   QStringLiteral("NOME"), kListCharacters);
    btnCliente = makePickerButton(area, "btnCliente", QStringLiteral("..."));
    btnCliente->setToolTip(QStringLiteral("Consulta de Clientes"));
    btnCliente->setFixedWidth(kPickerWidth);
    addDataControl(btnCliente);
    DBEdit3 = makeEdit(QStringLiteral("NUMERO"));
    DBEdit4 = makeEdit(QStringLiteral("DATA"));
    DBEdit5 = makeEdit(QStringLiteral("HORA"));
    DBEdit6 = makeEdit(kDescontos);
    DBEdit7 = makeEdit(kTotal);
    DBEdit8 = makeEdit(QStringLiteral("TOTALCOMDESCONTOS"));
    for (QWidget* box : {DBEdit1, DBEdit2}) setWidthInCharacters(box, kCodeCharacters);
    setWidthInCharacters(DBEdit3, kNumberCharacters);
    setWidthInCharacters(DBEdit4, kDateCharacters);
    setWidthInCharacters(DBEdit5, kTimeCharacters);
    for (QWidget* box : {DBEdit6, DBEdit7, DBEdit8}) setWidthInCharacters(box, kMoneyCharacters);
    // Only the client list grows with the window; the code box beside it keeps its eight-character
    // width.
    DBLookupComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addLine(QStringLiteral("CÓDIGO"), {DBEdit1, legenda(area, QStringLiteral("NÚMERO")), DBEdit3,
                                       legenda(area, QStringLiteral("DATA")), DBEdit4,
                                       legenda(area, QStringLiteral("HORA")), DBEdit5});
    addRow(QStringLiteral("CLIENTE"), {DBEdit2, DBLookupComboBox1, btnCliente});
    addLine(QStringLiteral("DESCONTOS(R$)"),
            {DBEdit6, legenda(area, QStringLiteral("TOTAL BRUTO")), DBEdit7,
             legenda(area, QStringLiteral("TOTAL C/DESC.")), DBEdit8});
    // Focus starts on the client code box, since the code box before it is disabled.
    setFirstField(DBEdit2);
}

void TFOrcamento::buildLinesGrid() {
    constexpr int kCodeWidth = 70;
    constexpr int kProductWidth = 420;
    constexpr int kQuantityWidth = 80;
    constexpr int kAmountWidth = 130;
    linesGrid->addColumn(kCodigo, QStringLiteral("CÓDIGO"), kCodeWidth);
    linesGrid->addColumn(QStringLiteral("produtos"), QStringLiteral("PRODUTO"), kProductWidth);
    linesGrid->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("QTD"), kQuantityWidth);
    linesGrid->addColumn(QStringLiteral("VALOR_VENDA"), QStringLiteral("CUSTO UNITÁRIO"),
                         kAmountWidth);
    linesGrid->addColumn(kTotal, kTotal, kAmountWidth);
}

void TFOrcamento::buildConsult() {
    txtCliente = new DatasetChoiceList(TabSheet2);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    txtCliente->setList(DM->DSCLIENTE, QStringLiteral("NOME"));
    txtCliente->setMinimumContentsLength(kListCharacters);
    // This first text is the marker that clienteDaConsulta reads as no client filter.
    txtCliente->setEditText(kTodosOsClientes);
    txtDataInicial = dateBox(TabSheet2, "txtDataInicial");
    txtDataFinal = dateBox(TabSheet2, "txtDataFinal");
    txtNumero = new Edit(TabSheet2);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    txtNumero->setCharCase(CharCase::Upper);
    setWidthInCharacters(txtNumero, kNumberCharacters);
    QGridLayout* criteria = consultCriteria();
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(txtDataInicial);
    periodo->addWidget(legenda(TabSheet2, QStringLiteral(" À ")));
    periodo->addWidget(txtDataFinal);
    periodo->addStretch(1);
    criteria->addWidget(legenda(TabSheet2, QStringLiteral("CLIENTE")), 0, 0);
    criteria->addWidget(txtCliente, 0, 1, Qt::AlignLeft);
    criteria->addWidget(legenda(TabSheet2, QStringLiteral("PERÍODO DE ")), 1, 0);
    criteria->addLayout(periodo, 1, 1);
    criteria->addWidget(legenda(TabSheet2, QStringLiteral("NÚMERO")), 2, 0);
    criteria->addWidget(txtNumero, 2, 1, Qt::AlignLeft);
    // Column 1 takes the spare width, so the period row's stretch keeps both date boxes to the
    // left.
    criteria->setColumnStretch(1, 1);
    constexpr int kCodeWidth = 70;
    constexpr int kSellerWidth = 90;
    constexpr int kNameWidth = 380;
    constexpr int kNumberWidth = 140;
    constexpr int kDateWidth = 100;
    constexpr int kAmountWidth = 130;
    consultGrid->addColumn(kCodigo, QStringLiteral("CÓDIGO"), kCodeWidth);
    consultGrid->addColumn(QStringLiteral("NOME"), QStringLiteral("CLIENTE"), kNameWidth);
    consultGrid->addColumn(QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR"), kSellerWidth);
    consultGrid->addColumn(QStringLiteral("NUMERO"), QStringLiteral("NÚMERO"), kNumberWidth);
    consultGrid->addColumn(QStringLiteral("DATA"), QStringLiteral("DATA"), kDateWidth);
    consultGrid->addColumn(kTotal, kTotal, kAmountWidth);
}

void TFOrcamento::connectBudgetHandlers() {
    using W = TFOrcamento;
    connectHandler(btnVender, &QPushButton::clicked, this, &W::btnVenderClick);
    connectHandler(btnCliente, &QPushButton::clicked, this, &W::btnClienteClick);
    // Leaving any of the three money boxes recomputes all of them from the stored lines, so a
    // figure typed by hand does not last past its box.
    for (DBEdit* total : {DBEdit6, DBEdit7, DBEdit8}) total->OnExit = [this] { atualizar_total(); };
    backOnBackspace(DBLookupComboBox1);
}

// ---- show, Novo, totals

void TFOrcamento::FormShow() {
    // clienteDaConsulta locates in DM->TBCLIENTE, so the table is opened before the base class
    // shows the window.
    openIfClosed(*DM->TBCLIENTE);
    PlainLineDocument::FormShow();
}

void TFOrcamento::btnNovoClick() {
    PlainLineDocument::btnNovoClick();
    // Novo may end without entering edit; then the new record gets no date or time.
    if (!editando())
        return;
    const QDateTime agora = Clock::now();
    dataset().FieldByName(QStringLiteral("DATA")).setAsDate(agora.date());
    // HORA is stored as text, for example "14:05" at five past two in the afternoon.
    dataset().FieldByName(QStringLiteral("HORA")).setAsString(agora.time().toString(kHoraMinuto));
}

// The gross total is the sum of the stored lines, whatever was typed in it.
void TFOrcamento::atualizar_total() {
    ClientDataset& orcamento = dataset();
    // Outside edit, or with the header not being edited, the stored totals are left alone.
    if (!editando() || orcamento.State() == DatasetState::Browse)
        return;
    const double total = linesSum(kTotal);
    orcamento.FieldByName(kTotal).setAsFloat(total);
    // Example: lines of 30.00 and 20.50 give TOTAL 50.50; with DESCONTOS 5.00 this gives
    // TOTALCOMDESCONTOS 45.50.
    orcamento.FieldByName(QStringLiteral("TOTALCOMDESCONTOS"))
        .setAsFloat(total - orcamento.FieldByName(kDescontos).AsFloat());
}

// ---- the line

void TFOrcamento::mostrarProduto(const LineProduct& produto) {
    txtCusto->setText(FloatToStr(produto.preco));
    txtCodigo->setText(QString::number(produto.codigo));
}

void TFOrcamento::txtCodigoExit() {
    if (!editando())
        return;
    // When the code is unknown only the cost is zeroed; the description and code already typed are
    // left as they are.
    const LineProduct produto = productByCode(typedWhole(*txtCodigo));
    if (!produto.found) {
        txtCusto->setText(QStringLiteral("0"));
        return;
    }
    txtProduto->setEditText(produto.descricao);
    mostrarProduto(produto);
}

void TFOrcamento::txtProdutoChange() {
    if (!editando())
        return;
    // Matching is exact and case-sensitive, so "caneta" does not find "CANETA".
    const LineProduct produto = productByDescription(txtProduto->Text(), Qt::CaseSensitive);
    if (produto.found) {
        mostrarProduto(produto);
        return;
    }
    txtCusto->setText(QStringLiteral("0"));
    // The code is cleared so a code from an earlier match does not stay beside a description that
    // matches nothing.
    txtCodigo->clear();
}

void TFOrcamento::txtProdutoExit() {
    if (!editando())
        return;
    const LineProduct produto = productByDescription(txtProduto->Text(), Qt::CaseSensitive);
    if (produto.found)
        mostrarProduto(produto);
    else
        txtCusto->setText(QStringLiteral("0"));
}

void TFOrcamento::txtQuantidadeExit() {
    // If either quantity or cost is empty, the total shows "0".
    const bool ambos = !txtQuantidade->text().isEmpty() && !txtCusto->text().isEmpty();
    txtTotal->setText(ambos ? totalDaLinha(lineNumber(txtCusto), lineNumber(txtQuantidade))
                            : QStringLiteral("0"));
}

void TFOrcamento::txtCustoExit() {
    const bool ambos = !txtQuantidade->text().isEmpty() && !txtCusto->text().isEmpty();
    // Unlike the quantity box, an empty cost or quantity leaves the total box empty here rather
    // than "0".
    txtTotal->setText(ambos ? totalDaLinha(lineNumber(txtCusto), lineNumber(txtQuantidade))
                            : QString());
}

// The total stored is the one shown, read back: rounded to cents.
void TFOrcamento::btnSalvarItenClick() {
    // Works out the total again from the boxes as they stand, so a quantity changed without
    // leaving its box is still counted.
    txtQuantidadeExit();
    const LineProduct produto = productByDescription(txtProduto->Text(), Qt::CaseSensitive);
    // A description that names no product exactly refuses the line, and focus goes back to the
    // product box.
    if (!produto.found) {
        showInformation(kInformeProduto);
        txtProduto->setFocus(Qt::OtherFocusReason);
        return;
    }
    const double quantidade = lineNumber(txtQuantidade);
    const double valorVenda = lineNumber(txtCusto);
    const double total = lineNumber(txtTotal);
    // The values are read before storeLine and captured by reference; the lambda fills the fields
    // of the new line.
    storeLine([&](ClientDataset& linha) {
        linha.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(produto.codigo);
        linha.FieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(quantidade);
        linha.FieldByName(QStringLiteral("VALOR_VENDA")).setAsFloat(valorVenda);
        linha.FieldByName(kTotal).setAsFloat(total);
    });
    clearLine(false);
    // Focus returns to the product box, ready for the next line.
    txtProduto->setFocus(Qt::OtherFocusReason);
}

// ---- pickers, printing, selling

void TFOrcamento::btnClienteClick() {
    // The client window opens as an ordinary window, not as a picker, and no chosen client code is
    // read back here.
    ModoPesquisa = false;
    showMenuWindowOnSearchPage(QStringLiteral("TFCliente"), this);
}

void TFOrcamento::btnImprimirClick() {
    // When no budget is current (code 0), nothing is printed.
    if (currentCode() != 0)
        imprimirOrcamento(this, currentCode());
}

// The sale and its items are stored before the sale window opens; that
// window concludes or cancels them as any sale of the main window.
void TFOrcamento::btnVenderClick() {
    // When no budget is current, no sale is made.
    if (currentCode() == 0)
        return;
    const qint64 venda = gravarVendaDoOrcamento(currentCode());
    // The new sale's code is kept in the shared CodigoVendaAtual.
    CodigoVendaAtual = venda;
    ClientDataset& vendas = *DM->TBVENDA;
    openIfClosed(vendas);
    // The filter is dropped so that Locate can reach the new row whatever filter the table had.
    vendas.setFiltered(false);
    // If the row is not among the rows already loaded, that one record is refreshed and looked up
    // again; if it is still missing, the method returns before opening the window.
    if (!vendas.Locate(kCodigo, venda) && vendas.RefreshRecord(venda))
        vendas.Locate(kCodigo, venda);
    if (!vendas.Locate(kCodigo, venda))
        return;
    // The sale row is put in edit before the sale window is created, so the window opens on an
    // editable row.
    vendas.Edit();
    TFNovaVenda& janela = createForm(FNovaVenda, this);
    // The sale window's DBComboBox1 starts on "À VISTA".
    janela.DBComboBox1->setText(kAVista);
    showModal(janela);
}

// ---- consult page

// The list's total shows as money, as on the first page.
void TFOrcamento::btnBuscarClick() {
    PlainLineDocument::btnBuscarClick();
    // Set after the base search, because that search opens the list whose TOTAL field is formatted
    // here.
    consultList->FieldByName(kTotal).setCurrency(true);
}

void TFOrcamento::searchPageShown() {
    PlainLineDocument::searchPageShown();
    // The client box is focused after the base class has shown the page.
    txtCliente->setFocus(Qt::OtherFocusReason);
}

namespace {

// The consult's query: budgets of a registered client, by client, and by
// period or else by number.
QStringList consultaOrcamentos(bool cliente, bool periodo, bool numero) {
    // The join on TCLIENTE means a budget whose client is not registered is never listed.
    QStringList sql = {QStringLiteral("select TORCAMENTO.* , TCLIENTE.NOME "),
                       QStringLiteral("from TORCAMENTO,  TCLIENTE "),
                       QStringLiteral("where TCLIENTE.CODIGO = TORCAMENTO.CLIENTE ")};
    if (cliente)
        sql << QStringLiteral("and TORCAMENTO.CLIENTE = :cliente");
    // The period takes priority over the number: when both dates and a number are given, only the
    // dates filter.
    if (periodo)
        sql << QStringLiteral("and TORCAMENTO.DATA >= :datainicial")
            << QStringLiteral("and TORCAMENTO.DATA <= :datafinal");
    else if (numero)
        sql << QStringLiteral("and TORCAMENTO.NUMERO = :numero");
    sql << QStringLiteral("ORDER BY TORCAMENTO.DATA");
    return sql;
}

}  // namespace

// The client whose name starts with the text (case ignored), unless the text
// is empty or names every client; 0 for none.
qint64 TFOrcamento::clienteDaConsulta() const {
    const QString nome = txtCliente->Text();
    ClientDataset& clientes = *DM->TBCLIENTE;
    // A partial, case-insensitive match: "ana" finds a client whose name starts with "ANA".
    if (nome.isEmpty() || nome == kTodosOsClientes ||
        !clientes.Locate(QStringLiteral("NOME"), nome,
                         LocateOption::CaseInsensitive | LocateOption::PartialKey))
        return 0;
    return clientes.FieldByName(kCodigo).AsInteger();
}

// Every box is read before the list closes: a date that cannot be read
// leaves the list as it was.
void TFOrcamento::buildConsultQuery(ClientDataset& list) {
    // Both date boxes must be filled for a period filter; with only one filled, no date filter is
    // applied.
    const bool periodo = !blank(txtDataInicial) && !blank(txtDataFinal);
    const QDate inicial = periodo ? StrToDate(txtDataInicial->Text()) : QDate();
    const QDate final = periodo ? StrToDate(txtDataFinal->Text()) : QDate();
    const qint64 cliente = clienteDaConsulta();
    const QString numero = txtNumero->text();
    list.Close();
    // The same three flags pick both the query lines and the parameters set below, so each :name
    // in the text gets a value.
    list.setCommandText(consultaOrcamentos(cliente != 0, periodo, !numero.isEmpty()).join('\n'));
    if (cliente != 0)
        list.ParamByName(QStringLiteral("cliente")).setAsInteger(cliente);
    if (periodo) {
        list.ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
        list.ParamByName(QStringLiteral("datafinal")).setAsDate(final);
    } else if (!numero.isEmpty()) {
        list.ParamByName(QStringLiteral("numero")).setAsString(numero);
    }
}
