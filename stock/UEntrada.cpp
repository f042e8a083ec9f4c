#include "stock/UEntrada.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/MenuWindows.h"
#include "core/ModeVariables.h"
#include "core/RegistrationWindow.h"
#include "core/Rights.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Handlers.h"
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

void setWidthInCharacters(QWidget* box, int characters) {
    box->setFixedWidth(box->fontMetrics().averageCharWidth() * characters + 16);
}

MovimentacaoWindowKind entrada() {
    return {
        QStringLiteral("Entrada de Produtos no Estoque"),
        QStringLiteral("ENTRADA"),
        QStringLiteral("PRECO_COMPRA"),
        QStringLiteral("É necessário estar logado como administrador para entradas de produtos!"),
        true,
        false};
}

void openIfClosed(ClientDataset& dataset) {
    if (!dataset.Active())
        dataset.Open();
}

}  // namespace

MovementEditorConfig movimentacaoProdutos(const QString& tipo) {
    MovementEditorConfig config;
    config.kind = StockKind::produtos();
    config.tipo = tipo;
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

TFEntrada::TFEntrada(QWidget* owner, MovimentacaoWindowKind kind)
    : Form(owner),
      kind_(std::move(kind)),
      editor_(std::make_unique<StockMovementEditor>(movimentacaoProdutos(kind_.tipo))) {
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
    columns->addWidget(buildButtons());
    focusSink();
}

DBEdit* TFEntrada::makeEdit(const char* name, const QString& column, bool editable) {
    auto* box = new DBEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setCharCase(CharCase::Upper);
    box->setDataSource(DM->DSMOVIMENTACAO);
    box->setDataField(column);
    if (editable)
        dataControls_.push_back(box);
    else
        box->setEnabled(false);
    return box;
}

DBLookupComboBox* TFEntrada::makeLookup(const char* name, const QString& column, DataSource* list,
                                        const QString& listField) {
    auto* lookup = new DBLookupComboBox(this);
    lookup->setObjectName(QString::fromLatin1(name));
    lookup->setDataSource(DM->DSMOVIMENTACAO);
    lookup->setDataField(column);
    lookup->setKeyField(kCodigo);
    lookup->setListField(listField);
    lookup->setListSource(list);
    lookup->setMinimumContentsLength(30);
    lookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dataControls_.push_back(lookup);
    return lookup;
}

// A captioned row: the boxes that may grow (the lists, the note, the memo)
// take the room; a row of fixed boxes ends in free space.
QLabel* TFEntrada::addRow(QGridLayout* grid, const QString& caption,
                          const std::vector<QWidget*>& widgets) {
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, this);
    grid->addWidget(label, row, 0);
    auto* line = new QHBoxLayout;
    bool grows = false;
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        const bool wide =
            widget->minimumWidth() != widget->maximumWidth() && !qobject_cast<QPushButton*>(widget);
        line->addWidget(widget, wide ? 1 : 0);
        grows = grows || wide;
    }
    if (!grows)
        line->addStretch(1);
    grid->addLayout(line, row, 1);
    label->setBuddy(widgets.front());
    return label;
}

void TFEntrada::makeFields() {
    DBEdit1 = makeEdit("DBEdit1", kCodigo, false);
    DBEdit2 = makeEdit("DBEdit2", QStringLiteral("NOTA_COMPRA"));
    DBEdit3 = makeEdit("DBEdit3", kProduto);
    DBLookupComboBox1 =
        makeLookup("DBLookupComboBox1", kProduto, DM->DSPRODUTOS, QStringLiteral("DESCRICAO"));
    btnProduto = makeButton(this, "btnProduto", QStringLiteral("(F3)"));
    DBEdit4 = makeEdit("DBEdit4", kQuantidade);
    DBEdit5 = makeEdit("DBEdit5", kPrecoUnitario);
    DBEdit6 = makeEdit("DBEdit6", kPrecoTotal);
    // Only the party of the window lists its rows.
    DBEdit7 = makeEdit("DBEdit7", QStringLiteral("FORNECEDOR"));
    DBLookupComboBox2 =
        makeLookup("DBLookupComboBox2", QStringLiteral("FORNECEDOR"),
                   kind_.cliente ? nullptr : DM->DSFORNECEDOR, QStringLiteral("DESCRICAO"));
    DBEdit8 = makeEdit("DBEdit8", QStringLiteral("CLIENTE"));
    DBLookupComboBox3 = makeLookup("DBLookupComboBox3", QStringLiteral("CLIENTE"),
                                   kind_.cliente ? DM->DSCLIENTE : nullptr, QStringLiteral("NOME"));
    btnFornecedor = makeButton(this, "btnFornecedor", QStringLiteral("..."));
    DBEdit9 = makeEdit("DBEdit9", QStringLiteral("DATA"));
    DBEdit10 = makeEdit("DBEdit10", QStringLiteral("HORARIO"));
    DBEdit11 = makeEdit("DBEdit11", QStringLiteral("CENTRO_CUSTO"));
    DBLookupComboBox4 = makeLookup("DBLookupComboBox4", QStringLiteral("CENTRO_CUSTO"),
                                   DM->DSCENTRO, QStringLiteral("DESCRICAO"));
    btnCentroCusto = makeButton(this, "btnCentroCusto", QStringLiteral("..."));
    DBMemo1 = new DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(DM->DSMOVIMENTACAO);
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setFixedHeight(DBMemo1->fontMetrics().lineSpacing() * kObservationLines + 12);
    dataControls_.push_back(DBMemo1);
    for (DBEdit* code : {DBEdit1, DBEdit3, DBEdit7, DBEdit8, DBEdit11})
        setWidthInCharacters(code, kCodeCharacters);
    for (DBEdit* number : {DBEdit4, DBEdit5, DBEdit6})
        setWidthInCharacters(number, kNumberCharacters);
    for (DBEdit* date : {DBEdit9, DBEdit10}) setWidthInCharacters(date, kDateCharacters);
}

QWidget* TFEntrada::buildFields() {
    makeFields();
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Fields"));
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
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
    const std::vector<QWidget*> semFornecedor{lblFornecedor, DBEdit7, DBLookupComboBox2};
    const std::vector<QWidget*> semCliente{lblCliente, DBEdit8, DBLookupComboBox3};
    for (QWidget* hidden : kind_.cliente ? semFornecedor : semCliente) hidden->hide();
    return area;
}

QWidget* TFEntrada::buildButtons() {
    auto* panel = new Panel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    ButtonColumn buttons(panel, new QVBoxLayout(panel));
    btnNovo = buttons.add("btnNovo", QStringLiteral("Novo"));
    btnAlterar = buttons.add("btnAlterar", QStringLiteral("Alterar"));
    btnSalvar = buttons.add("btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = buttons.add("btnCancelar", QStringLiteral("Cancelar"));
    btnExcluir = buttons.add("btnExcluir", QStringLiteral("Excluir"));
    btnConsultar = buttons.add("btnConsultar", QStringLiteral("Consultar"));
    btnSair = buttons.add("btnSair", QStringLiteral("Sair"));
    buttons.end();
    return panel;
}

// ---- handlers and shortcuts

void TFEntrada::connectHandlers() {
    using W = TFEntrada;
    connectHandler(btnNovo, &QPushButton::clicked, this, &W::btnNovoClick);
    connectHandler(btnAlterar, &QPushButton::clicked, this, &W::btnAlterarClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &W::btnSalvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &W::btnCancelarClick);
    connectHandler(btnExcluir, &QPushButton::clicked, this, &W::btnExcluirClick);
    connectHandler(btnConsultar, &QPushButton::clicked, this, &W::btnConsultarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
    connectHandler(btnProduto, &QPushButton::clicked, this, &W::btnProdutoClick);
    connectHandler(btnFornecedor, &QPushButton::clicked, this, &W::btnFornecedorClick);
    connectHandler(btnCentroCusto, &QPushButton::clicked, this, &W::btnCentroCustoClick);
    connectHandler(DBLookupComboBox1, &DBLookupComboBox::closeUp, this, &W::DBLookupComboBox1Click);
    DBLookupComboBox1->OnExit = [this] { DBLookupComboBox1Exit(); };
    // Typed by the person: the box also shows every movement the dataset reaches.
    connectHandler(DBEdit3, &QLineEdit::textEdited, this, &W::DBEdit3Change);
    connectHandler(DM->DSMOVIMENTACAO, &DataSource::fieldChanged, this, [this](Field* field) {
        if (field->FieldName() == kQuantidade || field->FieldName() == kPrecoUnitario)
            DBEdit4Change();
    });
    connectHandler(DBNavigator1, &DBNavigator::clicked, this, &W::DBNavigator1Click);
}

void TFEntrada::installShortcuts() {
    addStandardShortcuts();
    addHiddenShortcut(QStringLiteral("ConsultarProduto1"), QKeySequence(Qt::Key_F3), btnProduto);
    addHiddenShortcut(QStringLiteral("Anterior1"), QKeySequence(Qt::Key_Left), [this] {
        if (DBNavigator1->isEnabled())
            moveAndFollow(false);
    });
    addHiddenShortcut(QStringLiteral("Proximo1"), QKeySequence(Qt::Key_Right), [this] {
        if (DBNavigator1->isEnabled())
            moveAndFollow(true);
    });
}

// ---- states

bool TFEntrada::editing() const {
    const DatasetState state = DM->TBMOVIMENTACAO->State();
    return state == DatasetState::Edit || state == DatasetState::Insert;
}

// A picker opens a window of another folder: only once it is registered.
void TFEntrada::setDataControlsEnabled(bool enabled) {
    for (QWidget* control : dataControls_) control->setEnabled(enabled);
    const std::pair<QPushButton*, const char*> pickers[] = {
        {btnProduto, "TFProdutos"},
        {btnFornecedor, kind_.cliente ? "TFCliente" : "TFFornecedor"},
        {btnCentroCusto, "TFCentroCusto"},
    };
    for (const auto& [picker, window] : pickers)
        picker->setEnabled(enabled && menuWindowRegistered(QString::fromLatin1(window)));
}

void TFEntrada::navegar() {
    setDataControlsEnabled(false);
    const ClientDataset& movimentos = *DM->TBMOVIMENTACAO;
    const bool hasRows = movimentos.Active() && !movimentos.IsEmpty();
    for (QPushButton* button : {btnNovo, btnConsultar, btnSair}) button->setEnabled(true);
    btnAlterar->setEnabled(hasRows);
    btnExcluir->setEnabled(hasRows);
    DBNavigator1->setEnabled(true);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
}

void TFEntrada::editar() {
    setDataControlsEnabled(true);
    for (QPushButton* button : {btnNovo, btnAlterar, btnExcluir, btnConsultar, btnSair})
        button->setEnabled(false);
    DBNavigator1->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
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
    DM->TBMOVIMENTACAO->setFiltered(false);
}

// ---- operations

// From here on the window walks every movement row, whatever its TIPO.
void TFEntrada::btnNovoClick() {
    DM->TBMOVIMENTACAO->setFiltered(false);
    editor_->novo();
    editar();
}

void TFEntrada::btnAlterarClick() {
    if (DM->TBMOVIMENTACAO->IsEmpty())
        return;
    if (editor_->generatedElsewhere()) {
        showInformation(kGeradaPorOutraRotina);
        return;
    }
    editor_->alterar();
    editar();
}

// The stock question is asked on the stock read now, before the operation;
// the operation then stores the row and moves the stock relatively.
void TFEntrada::btnSalvarClick() {
    moveFocusToSink();
    DM->TBPRODUTOS->setFiltered(false);
    const QVariant produto = DM->TBMOVIMENTACAO->FieldByName(kProduto).Value();
    seguirProduto(produto);
    const SaveCheck check = editor_->check();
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
    editor_->salvar();
    seguirProduto(produto);
    navegar();
}

void TFEntrada::btnCancelarClick() {
    moveFocusToSink();
    editor_->cancelar();
    navegar();
}

void TFEntrada::btnExcluirClick() {
    if (DM->TBMOVIMENTACAO->IsEmpty())
        return;
    if (!rights::readSignedInUser().mayDelete()) {
        showInformation(kind_.semDireito);
        return;
    }
    if (editor_->generatedElsewhere()) {
        showInformation(kGeradaPorOutraRotina);
        return;
    }
    if (!confirm(kConfirmaExclusao))
        return;
    editor_->excluir();
    navegar();
}

void TFEntrada::btnConsultarClick() {
    ModoConsultaMovimentacoes = kind_.consultaEntradas;
    showModal(createForm(FConsultaMovimentacoes, this));
    seguirProduto(DM->TBMOVIMENTACAO->FieldByName(kProduto).Value());
}

void TFEntrada::btnSairClick() {
    close();
}

// ---- pickers

void TFEntrada::btnProdutoClick() {
    ModoPesquisa = true;
    CodigoProdutoSelecionado = 0;
    showMenuWindowOnSearchPage(QStringLiteral("TFProdutos"), this);
    if (CodigoProdutoSelecionado <= 0 || !editing())
        return;
    DM->TBMOVIMENTACAO->FieldByName(kProduto).setAsInteger(CodigoProdutoSelecionado);
    seguirProduto(CodigoProdutoSelecionado);
}

void TFEntrada::btnFornecedorClick() {
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFFornecedor"), this);
    ClientDataset& fornecedores = *DM->TBFORNECEDOR;
    if (editing() && fornecedores.Active() && !fornecedores.IsEmpty())
        DM->TBMOVIMENTACAO->FieldByName(QStringLiteral("FORNECEDOR"))
            .setAsInteger(DM->TBFORNECEDOR->FieldByName(kCodigo).AsInteger());
}

// Browsing only: the cost centre is chosen in its list.
void TFEntrada::btnCentroCustoClick() {
    showMenuWindowOnSearchPage(QStringLiteral("TFCentroCusto"), this);
}

// ---- the product follows

void TFEntrada::seguirProduto(const QVariant& produto) {
    ClientDataset& produtos = *DM->TBPRODUTOS;
    if (produtos.Active() && !produto.isNull())
        produtos.Locate(kCodigo, produto);
}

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

void TFEntrada::DBLookupComboBox1Exit() {
    DBLookupComboBox1Click();
}

void TFEntrada::DBEdit3Change() {
    bool number = false;
    const qint64 codigo = DBEdit3->text().trimmed().toLongLong(&number);
    if (number)
        seguirProduto(codigo);
}

void TFEntrada::DBEdit4Change() {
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

void TFEntrada::moveAndFollow(bool forward) {
    ClientDataset& movimentos = *DM->TBMOVIMENTACAO;
    if (forward)
        movimentos.Next();
    else
        movimentos.Prior();
    DBNavigator1Click();
}
