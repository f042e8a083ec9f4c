#include "production/UEntradaMateriaPrima.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/MenuWindows.h"
#include "core/ModeVariables.h"
#include "core/RegistrationWindow.h"
#include "core/Rights.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "production/UConsultaMovMateriaPrima.h"
#include "production/UMateriaPrima.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kMateria = QStringLiteral("MATERIA");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
const QString kPrecoCompra = QStringLiteral("PRECO_COMPRA");
const QString kSubtotal = QStringLiteral("SUBTOTAL");
const QString kTipo = QStringLiteral("TIPO");
const QString kGeradaPorOutraRotina = QStringLiteral(
    "Esta movimentação foi gerada por outra rotina do sistema e não pode ser alterada aqui!");

// Widths of the short boxes, in characters of the window's font.
constexpr int kCodeCharacters = 8;
constexpr int kNumberCharacters = 18;
constexpr int kDateCharacters = 12;
constexpr int kBarcodeCharacters = 20;
constexpr int kBoxPadding = 16;
constexpr int kListCharacters = 45;

void setWidthInCharacters(QWidget* box, int characters) {
    box->setFixedWidth(box->fontMetrics().averageCharWidth() * characters + kBoxPadding);
}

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

// A list moves on with Enter and back with Backspace.
void backOnBackspace(DBLookupComboBox* list) {
    list->OnKeyDown = [list](QKeyEvent& key) {
        if (key.key() != Qt::Key_Backspace)
            return false;
        list->behaviour().moveFocus(false);
        return true;
    };
}

void openIfClosed(ClientDataset& dataset) {
    if (!dataset.Active())
        dataset.Open();
}

}  // namespace

MovementEditorConfig movimentacaoMaterias(const QString& tipo) {
    MovementEditorConfig config;
    config.kind = StockKind::materiasPrimas();
    config.tipo = tipo;
    config.placeholder = [] {
        const QDateTime agora = Clock::now();
        return MovementColumns{{QStringLiteral("DATA"), agora.date()},
                               {QStringLiteral("HORARIO"), agora.time()}};
    };
    config.originColumns = {QStringLiteral("COMPRA_MATERIA")};
    return config;
}

TFEntradaMateriaPrima::TFEntradaMateriaPrima(QWidget* owner)
    : TFEntradaMateriaPrima(owner, entrada()) {}

TFEntradaMateriaPrima::TFEntradaMateriaPrima(QWidget* owner, MovMateriaWindowKind kind)
    : Form(owner),
      kind_(std::move(kind)),
      editor_(std::make_unique<StockMovementEditor>(movimentacaoMaterias(kind_.tipo))) {
    setObjectName(kind_.objectName);
    setWindowTitle(kind_.caption);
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
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildFields());
    left->addStretch(1);
    columns->addLayout(left, 1);
    columns->addWidget(buildButtons());
    focusSink();
}

DBEdit* TFEntradaMateriaPrima::makeEdit(const char* name, const QString& column, bool editable) {
    auto* box = new DBEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setCharCase(CharCase::Upper);
    box->setDataSource(DM->DSMOV_MATERIA);
    box->setDataField(column);
    if (editable)
        dataControls_.push_back(box);
    else
        box->setEnabled(false);
    return box;
}

DBLookupComboBox* TFEntradaMateriaPrima::makeLookup(const char* name, const QString& column,
                                                    DataSource* list, const QString& listField) {
    auto* lookup = new DBLookupComboBox(this);
    lookup->setObjectName(QString::fromLatin1(name));
    lookup->setDataSource(DM->DSMOV_MATERIA);
    lookup->setDataField(column);
    lookup->setKeyField(kCodigo);
    lookup->setListField(listField);
    lookup->setListSource(list);
    lookup->setMinimumContentsLength(kListCharacters);
    lookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dataControls_.push_back(lookup);
    return lookup;
}

void TFEntradaMateriaPrima::addRow(QGridLayout* grid, const QString& caption,
                                   const std::vector<QWidget*>& widgets) {
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, this);
    grid->addWidget(label, row, 0);
    auto* line = new QHBoxLayout;
    bool grows = false;
    for (QWidget* widget : widgets) {
        const bool wide = qobject_cast<DBLookupComboBox*>(widget) != nullptr;
        line->addWidget(widget, wide ? 1 : 0);
        grows = grows || wide;
    }
    if (!grows)
        line->addStretch(1);
    grid->addLayout(line, row, 1);
    label->setBuddy(widgets.front());
}

void TFEntradaMateriaPrima::makeFields() {
    DBEdit1 = makeEdit("DBEdit1", kCodigo, false);
    DBEdit2 = makeEdit("DBEdit2", QStringLiteral("DATA"));
    DBEdit3 = makeEdit("DBEdit3", QStringLiteral("HORARIO"));
    DBEdit4 = makeEdit("DBEdit4", kTipo, false);
    txtCodigoBarras = new Edit(this);
    txtCodigoBarras->setObjectName(QStringLiteral("txtCodigoBarras"));
    dataControls_.push_back(txtCodigoBarras);
    DBEdit5 = makeEdit("DBEdit5", kMateria);
    DBLookupComboBox1 =
        makeLookup("DBLookupComboBox1", kMateria, DM->DSMATERIAPRIMA, QStringLiteral("NOME"));
    btnMateriaPrima = makeButton(this, "btnMateriaPrima", QStringLiteral("Cadastrar"));
    btnFornecedor = makeButton(this, "btnFornecedor", QStringLiteral("Buscar"));
    if (kind_.fornecedor) {
        DBEdit6 = makeEdit("DBEdit6", QStringLiteral("FORNECEDOR"));
        DBLookupComboBox2 = makeLookup("DBLookupComboBox2", QStringLiteral("FORNECEDOR"),
                                       DM->DSFORNECEDOR, QStringLiteral("DESCRICAO"));
        btnSetor = makeButton(this, "btnSetor", QStringLiteral("Buscar"));
    }
    DBEdit7 = makeEdit("DBEdit7", QStringLiteral("SETOR"));
    DBLookupComboBox3 = makeLookup("DBLookupComboBox3", QStringLiteral("SETOR"), DM->DSSETOR,
                                   QStringLiteral("DESCRICAO"));
    DBEdit8 = makeEdit("DBEdit8", kPrecoCompra);
    DBEdit9 = makeEdit("DBEdit9", kQuantidade);
    DBEdit10 = makeEdit("DBEdit10", kSubtotal);
    pickers_ = {btnMateriaPrima, btnFornecedor};
    if (btnSetor)
        pickers_.push_back(btnSetor);
    for (QWidget* code : {DBEdit1, DBEdit5, DBEdit6, DBEdit7})
        if (code)
            setWidthInCharacters(code, kCodeCharacters);
    for (DBEdit* number : {DBEdit8, DBEdit9, DBEdit10})
        setWidthInCharacters(number, kNumberCharacters);
    for (DBEdit* date : {DBEdit2, DBEdit3, DBEdit4}) setWidthInCharacters(date, kDateCharacters);
    setWidthInCharacters(txtCodigoBarras, kBarcodeCharacters);
}

QWidget* TFEntradaMateriaPrima::buildFields() {
    makeFields();
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Fields"));
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    addRow(grid, QStringLiteral("CÓDIGO"), {DBEdit1});
    addRow(grid, QStringLiteral("DATA"), {DBEdit2});
    addRow(grid, QStringLiteral("HORÁRIO"), {DBEdit3});
    addRow(grid, QStringLiteral("TIPO"), {DBEdit4});
    addRow(grid, QStringLiteral("(CASO POSSUA) PASSE O CÓDIGO DE BARRAS AQUI"), {txtCodigoBarras});
    addRow(grid, QStringLiteral("MATÉRIA PRIMA"), {DBEdit5, DBLookupComboBox1, btnMateriaPrima});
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

QWidget* TFEntradaMateriaPrima::buildButtons() {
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

// ---- handlers

void TFEntradaMateriaPrima::connectHandlers() {
    using W = TFEntradaMateriaPrima;
    connectHandler(btnNovo, &QPushButton::clicked, this, &W::btnNovoClick);
    connectHandler(btnAlterar, &QPushButton::clicked, this, &W::btnAlterarClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &W::btnSalvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &W::btnCancelarClick);
    connectHandler(btnExcluir, &QPushButton::clicked, this, &W::btnExcluirClick);
    connectHandler(btnConsultar, &QPushButton::clicked, this, &W::btnConsultarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
    connectHandler(btnMateriaPrima, &QPushButton::clicked, this, &W::btnMateriaPrimaClick);
    connectHandler(btnFornecedor, &QPushButton::clicked, this, &W::btnFornecedorClick);
    if (btnSetor)
        connectHandler(btnSetor, &QPushButton::clicked, this, &W::btnSetorClick);
    connectHandler(txtCodigoBarras, &QLineEdit::textChanged, this, &W::txtCodigoBarrasChange);
    // The price is offered on leaving the material's or the party's boxes.
    for (DBEdit* code : {DBEdit5, DBEdit6, DBEdit7})
        if (code)
            code->OnExit = [this] { atualizar_preco(); };
    for (DBLookupComboBox* list : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3}) {
        if (!list)
            continue;
        connectHandler(list, &DBLookupComboBox::closeUp, this, &W::atualizar_preco);
        list->OnExit = [this] { atualizar_preco(); };
        backOnBackspace(list);
    }
    for (DBEdit* number : {DBEdit8, DBEdit9}) number->OnExit = [this] { atualizar_subtotal(); };
    DBEdit10->OnKeyDown = clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnSalvar}});
}

// ---- states

bool TFEntradaMateriaPrima::editing() const {
    const DatasetState state = DM->TBMOV_MATERIA->State();
    return state == DatasetState::Edit || state == DatasetState::Insert;
}

// A picker opens a window of another folder: only once it is registered.
void TFEntradaMateriaPrima::setDataControlsEnabled(bool enabled) {
    for (QWidget* control : dataControls_) control->setEnabled(enabled);
    for (QPushButton* picker : pickers_) picker->setEnabled(enabled);
    const bool fornecedores = menuWindowRegistered(QStringLiteral("TFFornecedor"));
    const bool setores = menuWindowRegistered(QStringLiteral("TFSetor"));
    btnFornecedor->setEnabled(enabled && (kind_.fornecedor ? fornecedores : setores));
    if (btnSetor)
        btnSetor->setEnabled(enabled && setores);
}

bool TFEntradaMateriaPrima::rowOfOtherKind() const {
    return DM->TBMOV_MATERIA->FieldByName(kTipo).AsString() == kind_.outroTipo;
}

void TFEntradaMateriaPrima::navegar() {
    setDataControlsEnabled(false);
    const ClientDataset& movimentos = *DM->TBMOV_MATERIA;
    const bool hasRows = movimentos.Active() && !movimentos.IsEmpty();
    for (QPushButton* button : {btnNovo, btnConsultar, btnSair}) button->setEnabled(true);
    btnAlterar->setEnabled(hasRows && !rowOfOtherKind());
    btnExcluir->setEnabled(hasRows && !rowOfOtherKind());
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
}

void TFEntradaMateriaPrima::editar() {
    setDataControlsEnabled(true);
    for (QPushButton* button : {btnNovo, btnAlterar, btnExcluir, btnConsultar, btnSair})
        button->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    txtCodigoBarras->clear();
    (kind_.fornecedor ? DBEdit2 : DBEdit5)->setFocus(Qt::OtherFocusReason);
}

void TFEntradaMateriaPrima::FormShow() {
    for (ClientDataset* dataset :
         {DM->TBMOV_MATERIA, DM->TBMATERIAPRIMA, DM->TBFORNECEDOR, DM->TBSETOR})
        openIfClosed(*dataset);
    navegar();
}

// ---- operations

void TFEntradaMateriaPrima::btnNovoClick() {
    editor_->novo();
    editar();
}

void TFEntradaMateriaPrima::btnAlterarClick() {
    if (DM->TBMOV_MATERIA->IsEmpty() || rowOfOtherKind())
        return;
    if (editor_->generatedElsewhere()) {
        showInformation(kGeradaPorOutraRotina);
        return;
    }
    editor_->alterar();
    editar();
}

// The row and its stock change are one operation; the stock moves relatively.
void TFEntradaMateriaPrima::btnSalvarClick() {
    moveFocusToSink();
    atualizar_subtotal();
    editor_->salvar();
    navegar();
}

void TFEntradaMateriaPrima::btnCancelarClick() {
    discardTyping();
    editor_->cancelar();
    navegar();
}

void TFEntradaMateriaPrima::btnExcluirClick() {
    if (DM->TBMOV_MATERIA->IsEmpty() || rowOfOtherKind())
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
    moveFocusToSink();
    editor_->excluir();
    localizarPrimeiroDoTipo();
    navegar();
}

void TFEntradaMateriaPrima::localizarPrimeiroDoTipo() {
    DM->TBMOV_MATERIA->Locate(kTipo, kind_.tipo);
}

// A movement another desktop stored after the rows were loaded is read in first.
void TFEntradaMateriaPrima::btnConsultarClick() {
    TipoMovMateria = kind_.tipo;
    CodigoMovMateriaSelecionada = 0;
    TFConsultaMovMateriaPrima& consulta = createForm(FConsultaMovMateriaPrima, this);
    consulta.setWindowTitle(kind_.consultaTitle);
    showModal(consulta);
    ClientDataset& movimentos = *DM->TBMOV_MATERIA;
    const qint64 codigo = CodigoMovMateriaSelecionada;
    if (codigo > 0 && !movimentos.Locate(kCodigo, codigo) && movimentos.RefreshRecord(codigo))
        movimentos.Locate(kCodigo, codigo);
    navegar();
}

void TFEntradaMateriaPrima::btnSairClick() {
    close();
}

// ---- pickers

void TFEntradaMateriaPrima::btnMateriaPrimaClick() {
    showModal(createForm(FMateriaPrima, this));
}

void TFEntradaMateriaPrima::btnFornecedorClick() {
    ModoPesquisa = true;
    CodigoFornecedorSelecionado = 0;
    showMenuWindowOnSearchPage(QStringLiteral("TFFornecedor"), this);
    if (editing() && CodigoFornecedorSelecionado > 0)
        DM->TBMOV_MATERIA->FieldByName(QStringLiteral("FORNECEDOR"))
            .setAsInteger(CodigoFornecedorSelecionado);
}

void TFEntradaMateriaPrima::btnSetorClick() {
    escolherSetor();
}

void TFEntradaMateriaPrima::escolherSetor() {
    ModoPesquisa = true;
    CodigoSetorSelecionado = 0;
    showModal(createMenuWindow(QStringLiteral("TFSetor"), this));
    if (editing() && CodigoSetorSelecionado > 0)
        DM->TBMOV_MATERIA->FieldByName(QStringLiteral("SETOR"))
            .setAsInteger(CodigoSetorSelecionado);
}

// ---- the row follows

void TFEntradaMateriaPrima::txtCodigoBarrasChange(const QString& text) {
    if (!editing() || text.isEmpty())
        return;
    const QVariant materia =
        DM->TBMATERIAPRIMA->Lookup(QStringLiteral("CODIGOBARRAS"), {text}, kCodigo);
    if (!materia.isNull())
        DM->TBMOV_MATERIA->FieldByName(kMateria).setValue(materia);
}

void TFEntradaMateriaPrima::atualizar_preco() {
    ClientDataset& movimento = *DM->TBMOV_MATERIA;
    if (!editing())
        return;
    const QVariant materia = movimento.FieldByName(kMateria).Value();
    if (materia.isNull())
        return;
    const QVariant preco = DM->TBMATERIAPRIMA->Lookup(kCodigo, {materia}, kPrecoCompra);
    if (DM->TBMATERIAPRIMA->Lookup(kCodigo, {materia}, kCodigo).isNull())
        return;
    movimento.FieldByName(kPrecoCompra).setValue(preco);
}

void TFEntradaMateriaPrima::atualizar_subtotal() {
    if (!editing())
        return;
    ClientDataset& movimento = *DM->TBMOV_MATERIA;
    movimento.FieldByName(kSubtotal).setAsFloat(movimento.FieldByName(kQuantidade).AsFloat() *
                                                movimento.FieldByName(kPrecoCompra).AsFloat());
}
