/*
 * Runs the stock entry window: data-aware boxes on DM->TBMOVIMENTACAO, driven by the movement
 * editor that movimentacaoProdutos configures. The window switches between browsing (navegar:
 * boxes and pickers off, navigator on) and editing (editar: the reverse). Handlers keep
 * DM->TBPRODUTOS located on the movement's product through seguirProduto, so the product list and
 * the offered price read that product's row. PRECO_TOTAL is recomputed whenever QUANTIDADE or
 * PRECO_UNITARIO changes. A MovimentacaoWindowKind sets the caption, the TIPO of new rows, the
 * price offered and whether the party is the client or the supplier.
 */
#include "stock/UEntrada.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ModeVariables.h"
#include "forms/MenuWindows.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "stock/UConsultaMovimentacoes.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kProduto = QStringLiteral("PRODUTO");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
const QString kPrecoUnitario = QStringLiteral("PRECO_UNITARIO");
const QString kPrecoTotal = QStringLiteral("PRECO_TOTAL");

// Widths of the short boxes, in characters of the window's font.
constexpr int kCodeCharacters = 8;
constexpr int kNumberCharacters = 20;  // "R$ 123.456.789,00" whole
constexpr int kDateCharacters = 12;
constexpr int kObservationLines = 4;
constexpr int kListCharacters = 30;

// Fields follow the struct's order: caption, tipo, precoOfertado, semDireito, then
// consultaEntradas true, so Consultar lists entries, and cliente false, so the supplier is the
// party.
MovimentacaoWindowKind entrada() {
    return {
        QStringLiteral("Entrada de Produtos no Estoque"),
        QStringLiteral("ENTRADA"),
        QStringLiteral("PRECO_COMPRA"),
        QStringLiteral("É necessário estar logado como administrador para entradas de produtos!"),
        true,
        false};
}

}  // namespace

// The editor reads the product's ESTOQUE_MINIMO and ESTOQUE_MAXIMO for the limit question that
// btnSalvarClick asks. The origin columns and the OBSERVACAO text are what it is given to
// recognise rows written by other routines.
MovementEditorConfig movimentacaoProdutos(const QString& tipo) {
    MovementEditorConfig config;
    config.kind = StockKind::produtos();
    config.tipo = tipo;
    // DATA and HORARIO of a new row come from a single Clock::now() reading, so a row made at
    // 23:59:59 gets that day's date, never the next one.
    config.placeholder = [] {
        const QDateTime agora = Clock::now();
        return MovementColumns{{QStringLiteral("DATA"), agora.date()},
                               {QStringLiteral("HORARIO"), agora.time()}};
    };
    config.minimumColumn = QStringLiteral("ESTOQUE_MINIMO");
    config.maximumColumn = QStringLiteral("ESTOQUE_MAXIMO");
    config.originColumns = {QStringLiteral("VENDA"), QStringLiteral("COMPRA"),
                            QStringLiteral("ITEM_ORDEM_PRODUCAO")};
    config.originTextColumn = QStringLiteral("OBSERVACAO");
    config.originText = kAlteracaoManualEstoque;
    return config;
}

TFEntrada::TFEntrada(QWidget* owner) : TFEntrada(owner, entrada()) {}

// The exit window passes its own kind through this constructor. connectHandlers and
// installShortcuts use widgets that buildWindow creates, so it must run first; navegar at the end
// opens the window browsing.
TFEntrada::TFEntrada(QWidget* owner, MovimentacaoWindowKind kind)
    : MovementWindow(owner, movimentacaoProdutos(kind.tipo), kind.semDireito),
      kind_(std::move(kind)) {
    setObjectName(QStringLiteral("FEntrada"));
    setWindowTitle(kind_.caption);
    buildWindow();
    connectHandlers();
    installShortcuts();
    navegar();
}

TFEntrada::~TFEntrada() = default;

Form* TFEntrada::formVariable() const {
    return FEntrada;
}

// ---- layout

void TFEntrada::buildWindow() {
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildFields());
    left->addStretch(1);
    DBNavigator1 = new DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DM->DSMOVIMENTACAO);
    left->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    columns->addLayout(left, 1);
    columns->addWidget(buildRecordButtons());
    focusSink();
}

void TFEntrada::makeFields() {
    DBEdit1 = makeEdit("DBEdit1", kCodigo, false);
    DBEdit2 = makeEdit("DBEdit2", QStringLiteral("NOTA_COMPRA"));
    DBEdit3 = makeEdit("DBEdit3", kProduto);
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", kProduto, DM->DSPRODUTOS,
                                   QStringLiteral("DESCRICAO"), kListCharacters);
    btnProduto = makePickerButton(this, "btnProduto", QStringLiteral("(F3)"));
    DBEdit4 = makeEdit("DBEdit4", kQuantidade);
    DBEdit5 = makeEdit("DBEdit5", kPrecoUnitario);
    DBEdit6 = makeEdit("DBEdit6", kPrecoTotal);
    // Only the party of the window lists its rows.
    DBEdit7 = makeEdit("DBEdit7", QStringLiteral("FORNECEDOR"));
    // Only the window's party gets a list source; the other lookup stays empty and is hidden in
    // buildFields.
    DBLookupComboBox2 = makeLookup("DBLookupComboBox2", QStringLiteral("FORNECEDOR"),
                                   kind_.cliente ? nullptr : DM->DSFORNECEDOR,
                                   QStringLiteral("DESCRICAO"), kListCharacters);
    DBEdit8 = makeEdit("DBEdit8", QStringLiteral("CLIENTE"));
    DBLookupComboBox3 = makeLookup("DBLookupComboBox3", QStringLiteral("CLIENTE"),
                                   kind_.cliente ? DM->DSCLIENTE : nullptr, QStringLiteral("NOME"),
                                   kListCharacters);
    // The one picker serves whichever party the kind names; buildFields places it on that party's
    // row.
    btnFornecedor = makePickerButton(this, "btnFornecedor", QStringLiteral("..."));
    DBEdit9 = makeEdit("DBEdit9", QStringLiteral("DATA"));
    DBEdit10 = makeEdit("DBEdit10", QStringLiteral("HORARIO"));
    DBEdit11 = makeEdit("DBEdit11", QStringLiteral("CENTRO_CUSTO"));
    DBLookupComboBox4 = makeLookup("DBLookupComboBox4", QStringLiteral("CENTRO_CUSTO"),
                                   DM->DSCENTRO, QStringLiteral("DESCRICAO"), kListCharacters);
    btnCentroCusto = makePickerButton(this, "btnCentroCusto", QStringLiteral("..."));
    DBMemo1 = new DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(DM->DSMOVIMENTACAO);
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    // Four text lines plus 12 pixels of frame: with a 15-pixel line spacing the memo is 4 × 15 +
    // 12 = 72 pixels high.
    DBMemo1->setFixedHeight(DBMemo1->fontMetrics().lineSpacing() * kObservationLines + 12);
    addDataControl(DBMemo1);
    for (DBEdit* code : {DBEdit1, DBEdit3, DBEdit7, DBEdit8, DBEdit11})
        setWidthInCharacters(code, kCodeCharacters);
    for (DBEdit* number : {DBEdit4, DBEdit5, DBEdit6})
        setWidthInCharacters(number, kNumberCharacters);
    for (DBEdit* date : {DBEdit9, DBEdit10}) setWidthInCharacters(date, kDateCharacters);
}

QWidget* TFEntrada::buildFields() {
    makeFields();
    auto* area = new QWidget(this);
    QGridLayout* grid = makeFieldGrid(area);
    // The party's picker goes on the row of the window's party.
    QPushButton* fornecedor = kind_.cliente ? nullptr : btnFornecedor;
    QPushButton* cliente = kind_.cliente ? btnFornecedor : nullptr;
    addRow(grid, QStringLiteral("CÓDIGO"), {DBEdit1});
    addRow(grid, QStringLiteral("NÚMERO DA NOTA"), {DBEdit2});
    addRow(grid, QStringLiteral("PRODUTO"), {DBEdit3, DBLookupComboBox1, btnProduto});
    addRow(grid, QStringLiteral("QUANTIDADE"), {DBEdit4});
    addRow(grid, QStringLiteral("PREÇO UNITÁRIO"), {DBEdit5});
    addRow(grid, QStringLiteral("PREÇO TOTAL"), {DBEdit6});
    lblFornecedor =
        addRow(grid, QStringLiteral("FORNECEDOR"), {DBEdit7, DBLookupComboBox2, fornecedor});
    lblCliente = addRow(grid, QStringLiteral("CLIENTE"), {DBEdit8, DBLookupComboBox3, cliente});
    addRow(grid, QStringLiteral("DATA"), {DBEdit9});
    addRow(grid, QStringLiteral("HORÁRIO"), {DBEdit10});
    addRow(grid, QStringLiteral("CENTRO DE CUSTO(OPCIONAL)"),
           {DBEdit11, DBLookupComboBox4, btnCentroCusto});
    addRow(grid, QStringLiteral("OBSERVAÇÃO"), {DBMemo1});
    // For the entry kind (cliente false) the client label, code box and list are hidden, and for
    // the exit kind the supplier ones.
    const std::vector<QWidget*> semFornecedor{lblFornecedor, DBEdit7, DBLookupComboBox2};
    const std::vector<QWidget*> semCliente{lblCliente, DBEdit8, DBLookupComboBox3};
    for (QWidget* hidden : kind_.cliente ? semFornecedor : semCliente) hidden->hide();
    return area;
}

// ---- handlers and shortcuts

void TFEntrada::connectHandlers() {
    using W = TFEntrada;
    connectHandler(btnProduto, &QPushButton::clicked, this, &W::btnProdutoClick);
    connectHandler(btnFornecedor, &QPushButton::clicked, this, &W::btnFornecedorClick);
    connectHandler(btnCentroCusto, &QPushButton::clicked, this, &W::btnCentroCustoClick);
    connectHandler(DBLookupComboBox1, &DBLookupComboBox::closeUp, this, &W::DBLookupComboBox1Click);
    DBLookupComboBox1->OnExit = [this] { DBLookupComboBox1Exit(); };
    // Typed by the person: the box also shows every movement the dataset reaches.
    connectHandler(DBEdit3, &QLineEdit::textEdited, this, &W::DBEdit3Change);
    // Listening on the data source, not on the boxes, also catches values set by code.
    // ofertarPreco's write of PRECO_UNITARIO comes through here as well.
    connectHandler(DM->DSMOVIMENTACAO, &DataSource::fieldChanged, this, [this](Field* field) {
        if (field->FieldName() == kQuantidade || field->FieldName() == kPrecoUnitario)
            DBEdit4Change();
    });
    connectHandler(DBNavigator1, &DBNavigator::clicked, this, &W::DBNavigator1Click);
}

void TFEntrada::installShortcuts() {
    addStandardShortcuts();
    addHiddenShortcut(QStringLiteral("ConsultarProduto1"), QKeySequence(Qt::Key_F3), btnProduto);
    // While an entry is open the navigator is off and the arrows are the boxes' own.
    const auto navigatorOn = [this] { return DBNavigator1->isEnabled(); };
    addHiddenShortcut(
        QStringLiteral("Anterior1"), QKeySequence(Qt::Key_Left),
        [this, navigatorOn] {
            if (navigatorOn())
                moveAndFollow(false);
        },
        navigatorOn);
    addHiddenShortcut(
        QStringLiteral("Proximo1"), QKeySequence(Qt::Key_Right),
        [this, navigatorOn] {
            if (navigatorOn())
                moveAndFollow(true);
        },
        navigatorOn);
}

// ---- states

// A picker opens a window of another folder: only once it is registered.
void TFEntrada::setControlsEnabled(bool enabled) {
    setDataControlsEnabled(enabled);
    // Picker buttons need both the editing state and their target window registered in the menu;
    // for the exit kind the party picker checks TFCliente.
    const std::pair<QPushButton*, const char*> pickers[] = {
        {btnProduto, "TFProdutos"},
        {btnFornecedor, kind_.cliente ? "TFCliente" : "TFFornecedor"},
        {btnCentroCusto, "TFCentroCusto"},
    };
    for (const auto& [picker, window] : pickers)
        picker->setEnabled(enabled && menuWindowRegistered(QString::fromLatin1(window)));
}

void TFEntrada::navegar() {
    setControlsEnabled(false);
    // Record buttons are given whether the current row may be changed, so rows kept by other
    // routines leave their change buttons off.
    setRecordButtonsBrowsing(rowChangeable());
    DBNavigator1->setEnabled(true);
}

void TFEntrada::editar() {
    setControlsEnabled(true);
    setRecordButtonsEditing();
    DBNavigator1->setEnabled(false);
    // Focus goes to the note number, since CODIGO is never editable.
    DBEdit2->setFocus(Qt::OtherFocusReason);
}

void TFEntrada::FormShow() {
    aplicar_cor();
    for (ClientDataset* dataset :
         {DM->TBMOVIMENTACAO, DM->TBPRODUTOS, DM->TBFORNECEDOR, DM->TBCLIENTE, DM->TBCENTRO})
        openIfClosed(*dataset);
    navegar();
}

// Cancelar has run already when the window was editing.
void TFEntrada::FormClose() {
    // The type filter is lifted on close so other readers of DM->TBMOVIMENTACAO see every row.
    DM->TBMOVIMENTACAO->setFiltered(false);
}

// ---- operations

// From here on the window walks every movement row, whatever its TIPO.
void TFEntrada::btnNovoClick() {
    // The filter is lifted before novo, so the new row is never hidden by it.
    DM->TBMOVIMENTACAO->setFiltered(false);
    editor().novo();
    editar();
}

// The stock question is asked on the stock read now, before the operation;
// the operation then stores the row and moves the stock relatively.
void TFEntrada::btnSalvarClick() {
    // Focus leaves the boxes before the product is read from the row.
    moveFocusToSink();
    // Unfiltered, so Locate can reach any product the row names.
    DM->TBPRODUTOS->setFiltered(false);
    const QVariant produto = DM->TBMOVIMENTACAO->FieldByName(kProduto).Value();
    seguirProduto(produto);
    // check runs on the product row located just above. An unknown product keeps the row in
    // editing with focus on the code box. A crossed limit that the person declines cancels the
    // row.
    const SaveCheck check = editor().check();
    if (!check.itemFound) {
        showInformation(kProdutoNaoEncontrado);
        DBEdit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (check.limit != StockLimit::None &&
        !confirm(check.limit == StockLimit::Maximum ? kUltrapassaMaximo : kUltrapassaMinimo)) {
        btnCancelarClick();
        return;
    }
    editor().salvar();
    // Followed again after salvar, which has moved the stock, so the products dataset stands on
    // that product.
    seguirProduto(produto);
    navegar();
}

void TFEntrada::btnConsultarClick() {
    // The consult reads ModoConsultaMovimentacoes when it opens, so it is set before creating the
    // form. After the modal close DM->TBMOVIMENTACAO stands on the row the consult handed back,
    // and its product follows.
    ModoConsultaMovimentacoes = kind_.consultaEntradas;
    showModal(createForm(FConsultaMovimentacoes, this));
    seguirProduto(DM->TBMOVIMENTACAO->FieldByName(kProduto).Value());
}

// ---- pickers

void TFEntrada::btnProdutoClick() {
    // The code is reset to 0 first: a search closed without a choice leaves it at 0 or below, and
    // nothing changes. The row takes the code only while editing.
    ModoPesquisa = true;
    CodigoProdutoSelecionado = 0;
    showMenuWindowOnSearchPage(QStringLiteral("TFProdutos"), this);
    if (CodigoProdutoSelecionado <= 0 || !editing())
        return;
    DM->TBMOVIMENTACAO->FieldByName(kProduto).setAsInteger(CodigoProdutoSelecionado);
    seguirProduto(CodigoProdutoSelecionado);
    focusNextAfter(DBLookupComboBox1);
}

void TFEntrada::btnFornecedorClick() {
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFFornecedor"), this);
    ClientDataset& fornecedores = *DM->TBFORNECEDOR;
    // The supplier is whatever row DM->TBFORNECEDOR stands on after the search window closes; a
    // closed or empty dataset, or browsing, leaves the row untouched.
    if (!editing() || !fornecedores.Active() || fornecedores.IsEmpty())
        return;
    DM->TBMOVIMENTACAO->FieldByName(QStringLiteral("FORNECEDOR"))
        .setAsInteger(DM->TBFORNECEDOR->FieldByName(kCodigo).AsInteger());
    focusNextAfter(DBLookupComboBox2);
}

// Browsing only: the cost centre is chosen in its list.
void TFEntrada::btnCentroCustoClick() {
    // No editing check: this only shows the cost centres.
    showMenuWindowOnSearchPage(QStringLiteral("TFCentroCusto"), this);
}

// ---- the product follows

void TFEntrada::seguirProduto(const QVariant& produto) {
    // A null product or a closed products dataset leaves the position as it is.
    ClientDataset& produtos = *DM->TBPRODUTOS;
    if (produtos.Active() && !produto.isNull())
        produtos.Locate(kCodigo, produto);
}

// Offers the kind's price as unit price and sets the total to match. Quantity 3 with PRECO_COMPRA
// 2.50 gives PRECO_UNITARIO 2.50 and PRECO_TOTAL 7.50. It returns without change when browsing,
// without a product or when the product is not found.
void TFEntrada::ofertarPreco() {
    ClientDataset& movimento = *DM->TBMOVIMENTACAO;
    const QVariant produto = movimento.FieldByName(kProduto).Value();
    ClientDataset& produtos = *DM->TBPRODUTOS;
    if (!editing() || produto.isNull() || !produtos.Active() || !produtos.Locate(kCodigo, produto))
        return;
    const double unitario = produtos.FieldByName(kind_.precoOfertado).AsFloat();
    movimento.FieldByName(kPrecoUnitario).setAsFloat(unitario);
    movimento.FieldByName(kPrecoTotal)
        .setAsFloat(movimento.FieldByName(kQuantidade).AsFloat() * unitario);
}

void TFEntrada::DBLookupComboBox1Click() {
    seguirProduto(DM->TBMOVIMENTACAO->FieldByName(kProduto).Value());
    ofertarPreco();
}

// Leaving the list acts like choosing in it, so a product typed into the list also gets its price.
void TFEntrada::DBLookupComboBox1Exit() {
    DBLookupComboBox1Click();
}

void TFEntrada::DBEdit3Change() {
    bool number = false;
    // Only a whole number moves the products dataset: " 42 " locates 42, while "" or "12a" do
    // nothing.
    const qint64 codigo = DBEdit3->text().trimmed().toLongLong(&number);
    if (number)
        seguirProduto(codigo);
}

void TFEntrada::DBEdit4Change() {
    // Outside editing, or before the window is shown, the total is left as stored. While editing,
    // quantity 4 and unit price 1.25 give 5.00.
    if (!isVisible() || !editing())
        return;
    ClientDataset& movimento = *DM->TBMOVIMENTACAO;
    movimento.FieldByName(kPrecoTotal)
        .setAsFloat(movimento.FieldByName(kQuantidade).AsFloat() *
                    movimento.FieldByName(kPrecoUnitario).AsFloat());
}

void TFEntrada::DBNavigator1Click() {
    seguirProduto(DM->TBMOVIMENTACAO->FieldByName(kProduto).Value());
}

// Steps one movement row and brings the products dataset to that row's product, as a navigator
// click does.
void TFEntrada::moveAndFollow(bool forward) {
    ClientDataset& movimentos = *DM->TBMOVIMENTACAO;
    if (forward)
        movimentos.Next();
    else
        movimentos.Prior();
    DBNavigator1Click();
}
