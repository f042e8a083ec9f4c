/*
 * Builds and drives the window for purchases of raw materials: a header with carrier and supplier
 * lookups, and a detail tab of the purchase's items. The header uses the registration window's
 * dataset and buttons. The tab's buttons are disconnected from the tab and wired to this window's
 * handlers, which call back into the tab and add their own steps. novaCompra_ is set by
 * btnNovoClick and cleared by btnAlterarClick. It decides whether each saved item enters stock at
 * once or all items enter stock when the header is saved, and whether cancelling discards the
 * stored purchase. Stored changes run inside applyKeepingTyped together with the record being
 * applied.
 */
#include "production/UCompraMateriaPrima.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "forms/DetailTab.h"
#include "forms/MenuWindows.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WrappingRow.h"
#include "production/UConsultaCompraMateria.h"
#include "production/UImpressaoCompraMateria.h"
#include "production/UMateriaPrima.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kMateria = QStringLiteral("MATERIA");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
const QString kPrecoUnit = QStringLiteral("PRECO_UNIT");
// The item's subtotal is kept in VALORSUBTOTAL; the grid column and the subtotal box both bind to
// that name.
const QString kSubtotal = QStringLiteral("VALORSUBTOTAL");
const QString kTotalBruto = QStringLiteral("TOTAL_BRUTO");
const QString kValorFrete = QStringLiteral("VALOR_FRETE");
const QString kValorTotal = QStringLiteral("VALOR_TOTAL");
const QString kFornecedor = QStringLiteral("FORNECEDOR");
const QString kTransportadora = QStringLiteral("TRANSPORTADORA");
// Display picture for item quantities: grouped thousands, at least one integer digit and up to
// three decimals, so 1234.5 shows as 1,234.5.
const QString kQuantityPicture = QStringLiteral("###,##0.###");

// Widths of the boxes, in characters of the window's font.
constexpr int kCodeCharacters = 8;
constexpr int kNoteCharacters = 22;
constexpr int kDateCharacters = 11;
constexpr int kTimeCharacters = 9;
constexpr int kMoneyCharacters = 19;
constexpr int kListCharacters = 40;
// In pixels, unlike the character widths above.
constexpr int kPickerWidth = 32;
constexpr int kTabsHeight = 400;

QLabel* legenda(QWidget* parent, const QString& caption) {
    return new QLabel(caption, parent);
}

QPushButton* picker(QWidget* parent, const char* name, const QString& hint) {
    QPushButton* button = makePickerButton(parent, name, QStringLiteral("..."));
    button->setToolTip(hint);
    button->setFixedWidth(kPickerWidth);
    return button;
}

// Enter or Down in a plain box (the items' focus sink) runs an action.
class EnterOrDown : public QObject {
  public:
    EnterOrDown(QWidget* box, std::function<void()> action)
        : QObject(box), action_(std::move(action)) {
        box->installEventFilter(this);
    }

  protected:
    // Consumes only Enter, as isEnterKey judges it, and Down; every other key and event goes on to
    // the box.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        runHandler(action_);
        return true;
    }

  private:
    std::function<void()> action_;
};

// Used for the subtotal box: Return, Enter or Down clicks the given button.
std::function<bool(QKeyEvent&)> enterOrDownClicks(QPushButton* button) {
    return clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, button}});
}

RegistrationConfig compraConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("COMPRAMATERIA");
    config.caption = QStringLiteral("Cadastro de Compras de Matérias Primas");
    config.recordPageCaption = QStringLiteral("Compra de Matéria Prima");
    // No search page: purchases are found through the consult window, whose choice comes back in
    // CodigoCompraMateriaSelecionada.
    config.searchPage = false;
    config.printButton = true;
    config.shortcuts = ShortcutGating::None;
    config.successMessage = false;
    config.consultWindow = [](QWidget* owner) -> Form& {
        return createForm(FConsultaCompraMateria, owner);
    };
    config.consultedCode = &CodigoCompraMateriaSelecionada;
    return config;
}

}  // namespace

// Evaluated when the items' tab is configured, so the support address is the one set in the
// installation settings at that moment.
QString erroInternoCompraMateria() {
    return QStringLiteral("Erro Interno, comunique o suporte pelo email: ") +
           InstallationSettings::current().supportEmail() + QStringLiteral(" !");
}

// The header is built before the tab because buildItemsTab places the tab in the row after the
// header's last row. Handlers come last because they connect to widgets built above.
TFCompraMateriaPrima::TFCompraMateriaPrima(QWidget* owner)
    : RegistrationWindow(owner, compraConfig()) {
    setObjectName(QStringLiteral("FCompraMateriaPrima"));
    focusSink()->setObjectName(QStringLiteral("Edit2"));
    buildHeader();
    buildItemsTab();
    connectHandlers();
    connectItemHandlers();
}

TFCompraMateriaPrima::~TFCompraMateriaPrima() = default;

Form* TFCompraMateriaPrima::formVariable() const {
    return FCompraMateriaPrima;
}

// Judges the header's edit state by the Novo button: while it is disabled, a purchase counts as
// being edited.
bool TFCompraMateriaPrima::compraEmEdicao() const {
    return !btnNovo->isEnabled();
}

// ---- layout

void TFCompraMateriaPrima::buildHeader() {
    QWidget* area = fieldsArea();
    DBEdit1 = makeEdit(kCodigo, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = makeEdit(QStringLiteral("NR_NOTA"));
    DBEdit3 = makeEdit(QStringLiteral("DATA"));
    DBEdit4 = makeEdit(QStringLiteral("HORARIO"));
    DBEdit5 = makeEdit(QStringLiteral("VALOR_ENTRADA"));
    DBEdit6 = makeEdit(kTotalBruto);
    DBEdit7 = makeEdit(kValorFrete);
    DBEdit8 = makeEdit(kValorTotal);
    DBEdit9 = makeEdit(kTransportadora);
    DBEdit10 = makeEdit(kFornecedor);
    DBEdit11 = makeEdit(QStringLiteral("DATA_VENC"));
    // The gross total and the total are computed by atualizarTotais and atualizarValorTotal. Of
    // the money boxes, only freight (DBEdit7) can be typed into.
    for (DBEdit* box : {DBEdit5, DBEdit6, DBEdit8}) box->setReadOnly(true);
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", kTransportadora, DM->DSTRANSPORTADORA,
                                   QStringLiteral("NOME"), kListCharacters);
    DBLookupComboBox2 = makeLookup("DBLookupComboBox2", kFornecedor, DM->DSFORNECEDOR,
                                   QStringLiteral("DESCRICAO"), kListCharacters);
    btnTransportadora =
        picker(area, "btnTransportadora", QStringLiteral("Consulta de Transportadoras"));
    btnFornecedor = picker(area, "btnFornecedor", QStringLiteral("Consulta de Fornecedores"));
    btnGerarContPag = makeButton(area, "btnGerarContPag", QStringLiteral("Gerar Conta à Pagar"));
    for (QWidget* control :
         std::initializer_list<QWidget*>{btnTransportadora, btnFornecedor, btnGerarContPag})
        addDataControl(control);
    // The lists stretch across their rows, while the code boxes beside them keep their width in
    // characters.
    for (DBLookupComboBox* list : {DBLookupComboBox1, DBLookupComboBox2}) {
        backOnBackspace(list);
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    for (QWidget* box : {DBEdit1, DBEdit9, DBEdit10}) setWidthInCharacters(box, kCodeCharacters);
    setWidthInCharacters(DBEdit2, kNoteCharacters);
    for (QWidget* box : {DBEdit3, DBEdit11}) setWidthInCharacters(box, kDateCharacters);
    setWidthInCharacters(DBEdit4, kTimeCharacters);
    for (QWidget* box : {DBEdit5, DBEdit6, DBEdit7, DBEdit8})
        setWidthInCharacters(box, kMoneyCharacters);
    addLine(QStringLiteral("CÓDIGO"), {DBEdit1, legenda(area, QStringLiteral("Nº NOTA")), DBEdit2,
                                       legenda(area, QStringLiteral("DATA")), DBEdit3,
                                       legenda(area, QStringLiteral("HORÁRIO")), DBEdit4});
    addRow(QStringLiteral("TRANSPORTADORA"), {DBEdit9, DBLookupComboBox1, btnTransportadora});
    addRow(QStringLiteral("FORNECEDOR"), {DBEdit10, DBLookupComboBox2, btnFornecedor});
    addLine(QStringLiteral("TOTAL BRUTO"),
            {DBEdit6, legenda(area, QStringLiteral("VALOR FRETE")), DBEdit7,
             legenda(area, QStringLiteral("VALOR TOTAL")), DBEdit8,
             legenda(area, QStringLiteral("VALOR ENTRADA")), DBEdit5});
    addLine(QStringLiteral("DATA VENCIMENTO"), {DBEdit11, btnGerarContPag});
    // The note number takes first focus because the code box is always disabled.
    setFirstField(DBEdit2);
}

void TFCompraMateriaPrima::buildItemsTab() {
    PageControl2 = new PageControl(fieldsArea());
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setLeastHeight(kTabsHeight);
    DetailTabConfig config;
    config.objectName = QStringLiteral("TabSheet1");
    config.caption = QStringLiteral("ITENS DA COMPRA");
    config.chain = QStringLiteral("ITEMCOMPRAMAT");
    config.masterChain = QStringLiteral("COMPRAMATERIA");
    config.masterColumn = QStringLiteral("COMPRA_MATERIA");
    config.listName = QStringLiteral("TBITEMCOMPRA");
    config.buttons = {"btnNovoItem", "btnAlterarItem", "btnSalvarItem", "btnCancelarItem",
                      "btnExcluirItem"};
    config.sinkName = QStringLiteral("Edit1");
    config.novoRefusal = kNovoItemForaDeEdicao;
    config.excluirRefusal = kExcluirItemForaDeEdicao;
    // Lets the tab ask whether the purchase is in edit; the two refusal texts are what it shows
    // when new or delete is refused.
    config.headerEditing = [this] { return compraEmEdicao(); };
    config.internalError = erroInternoCompraMateria();
    config.deleteRight = DetailDeleteRight::Refused;
    config.noRightText = kSemDireitoExcluirItem;
    TabItens = new DetailTab(*this, config);
    TBITEMCOMPRA = TabItens->list;
    // The definitions are copied, changed and set back, so only QUANTIDADE gets the quantity
    // picture.
    std::vector<FieldDef> fields = TBITEMCOMPRA->FieldDefs();
    for (FieldDef& field : fields)
        if (field.name == kQuantidade)
            field.displayFormat = kQuantityPicture;
    TBITEMCOMPRA->setFieldDefs(std::move(fields));
    btnNovoItem = TabItens->btnNovo;
    btnAlterarItem = TabItens->btnAlterar;
    btnSalvarItem = TabItens->btnSalvar;
    btnCancelarItem = TabItens->btnCancelar;
    btnExcluirItem = TabItens->btnExcluir;
    btnAlterarItem->hide();
    Edit1 = TabItens->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    DBGrid* grid = TabItens->grid;
    grid->addColumn(kMateria, QStringLiteral("CÓDIGO"), 70);
    grid->addColumn(QStringLiteral("DESC_MATERIA"), QStringLiteral("NOME DA MATÉRIA PRIMA"), 440);
    grid->addColumn(kPrecoUnit, QStringLiteral("PREÇO UNIT."), 130);
    grid->addColumn(kQuantidade, QStringLiteral("QTD."), 100);
    grid->addColumn(kSubtotal, QStringLiteral("SUBTOTAL"), 150);
    buildItemBoxes();
    // The tab's save and delete run this window's salvarItem and excluirItem. After a change the
    // list is reopened and the header's totals are read again from the stored items.
    TabItens->saveRow = [this](bool) { salvarItem(); };
    TabItens->deleteRow = [this] { excluirItem(); };
    TabItens->afterChange = [this] {
        TabItens->reopen();
        atualizarTotais();
    };
    PageControl2->addTab(TabItens, config.caption);
    // The tab goes in the row after the header's lines and spans both columns.
    const int row = fieldsLayout()->rowCount();
    fieldsLayout()->addWidget(PageControl2, row, 0, 1, 2);
    // The items' list takes the room the window has below the header.
    fieldsLayout()->setRowStretch(row, 1);
}

void TFCompraMateriaPrima::buildItemBoxes() {
    QWidget* area = TabItens->boxes();
    DBEdit12 = TabItens->makeEdit("DBEdit12", kMateria, kCodeCharacters);
    DBLookupComboBox3 = TabItens->makeLookup("DBLookupComboBox3", kMateria, DM->DSMATERIAPRIMA,
                                             QStringLiteral("NOME"), kListCharacters);
    btnMateriaPrima =
        picker(area, "btnMateriaPrima", QStringLiteral("Consulta de Matérias Primas"));
    DBEdit13 = TabItens->makeEdit("DBEdit13", kPrecoUnit, kMoneyCharacters);
    DBEdit14 = TabItens->makeEdit("DBEdit14", kQuantidade, kMoneyCharacters);
    DBEdit15 = TabItens->makeEdit("DBEdit15", kSubtotal, kMoneyCharacters);
    TabItens->placeBoxes({{DBEdit12, QStringLiteral("CÓDIGO")},
                          {DBLookupComboBox3, QStringLiteral("NOME DA MATÉRIA PRIMA")},
                          {btnMateriaPrima, QString()},
                          {DBEdit13, QStringLiteral("PREÇO UNIT.")},
                          {DBEdit14, QStringLiteral("QTD.")},
                          {DBEdit15, QStringLiteral("SUBTOTAL")}});
    TabItens->setFirstField(DBEdit12);
}

// ---- handlers

void TFCompraMateriaPrima::connectHandlers() {
    using W = TFCompraMateriaPrima;
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
    connectHandler(btnGerarContPag, &QPushButton::clicked, this, &W::btnGerarContPagClick);
    connectHandler(btnFornecedor, &QPushButton::clicked, this, &W::btnFornecedorClick);
    connectHandler(btnTransportadora, &QPushButton::clicked, this, &W::btnTransportadoraClick);
    // When the freight box is left during an edit, the total follows the new freight.
    DBEdit7->OnExit = [this] {
        if (compraEmEdicao())
            atualizarValorTotal();
    };
}

void TFCompraMateriaPrima::connectItemHandlers() {
    using W = TFCompraMateriaPrima;
    // The tab's own buttons run its operations; these add the window's steps.
    for (QPushButton* button :
         {btnNovoItem, btnAlterarItem, btnSalvarItem, btnCancelarItem, btnExcluirItem})
        button->disconnect(TabItens);
    connectHandler(btnNovoItem, &QPushButton::clicked, this, &W::btnNovoItemClick);
    connectHandler(btnAlterarItem, &QPushButton::clicked, this, &W::btnAlterarItemClick);
    connectHandler(btnSalvarItem, &QPushButton::clicked, this, &W::btnSalvarItemClick);
    connectHandler(btnCancelarItem, &QPushButton::clicked, this, &W::btnCancelarItemClick);
    connectHandler(btnExcluirItem, &QPushButton::clicked, this, &W::btnExcluirItemClick);
    connectHandler(btnMateriaPrima, &QPushButton::clicked, this, &W::btnMateriaPrimaClick);
    // Leaving either the code box or the name list fills in the chosen material's price; both edit
    // the same MATERIA field.
    const auto materiaEscolhida = [this] {
        if (TabItens->editing())
            escolherMateria(DM->TBITEMCOMPRAMAT->FieldByName(kMateria).Value());
    };
    DBEdit12->OnExit = materiaEscolhida;
    DBLookupComboBox3->OnExit = materiaEscolhida;
    // Leaving the price or the quantity box during an item's edit recomputes its subtotal.
    for (DBEdit* box : {DBEdit13, DBEdit14})
        box->OnExit = [this] {
            if (TabItens->editing())
                atualizarSubtotal();
        };
    // Enter or Down in the subtotal box saves the item.
    DBEdit15->OnKeyDown = enterOrDownClicks(btnSalvarItem);
    // After an item is saved the focus rests here: Enter starts the next one.
    new EnterOrDown(Edit1, [this] {
        // Enter in the sink starts a new item only while the Novo item button is enabled.
        if (btnNovoItem->isEnabled())
            btnNovoItem->click();
    });
}

// ---- states

void TFCompraMateriaPrima::navegar() {
    RegistrationWindow::navegar();
}

void TFCompraMateriaPrima::editar() {
    RegistrationWindow::editar();
}

void TFCompraMateriaPrima::editar_item() {
    TabItens->editar();
}

void TFCompraMateriaPrima::navegar_item() {
    TabItens->navegar();
}

void TFCompraMateriaPrima::FormShow() {
    // Every dataset the window shows or looks up in is opened before the base window's show. The
    // items then start in browse mode and are reopened.
    for (ClientDataset* dataset : {DM->TBCOMPRAMATERIA, DM->TBITEMCOMPRAMAT, DM->TBTRANSPORTADORA,
                                   DM->TBFORNECEDOR, DM->TBMATERIAPRIMA})
        openIfClosed(*dataset);
    RegistrationWindow::FormShow();
    navegar_item();
    TabItens->reopen();
}

// ---- the purchase

void TFCompraMateriaPrima::btnNovoClick() {
    // Set before the placeholder is stored. The flag later makes Cancelar discard that row and
    // Salvar enter every item into stock.
    novaCompra_ = true;
    openIfClosed(dataset());
    const qint64 codigo = storePlaceholder();
    // A purchase another desktop removed at once: nothing to edit.
    if (!dataset().Locate(kCodigo, codigo))
        return;
    // Locate has put the dataset on the stored placeholder, so Edit and the date and time defaults
    // apply to it.
    dataset().Edit();
    const QDateTime agora = Clock::now();
    dataset().FieldByName(QStringLiteral("DATA")).setValue(agora.date());
    dataset().FieldByName(QStringLiteral("HORARIO")).setValue(agora.time());
    // The due date defaults to today plus kDiasVencimentoCompraMateria days.
    dataset()
        .FieldByName(QStringLiteral("DATA_VENC"))
        .setValue(agora.date().addDays(kDiasVencimentoCompraMateria));
    editar();
    TabItens->reopen();
}

void TFCompraMateriaPrima::btnAlterarClick() {
    // Nothing happens without a current purchase. Editing a stored purchase makes each saved item
    // enter stock at once (novaCompra_ false).
    if (!dataset().Active() || dataset().IsEmpty())
        return;
    novaCompra_ = false;
    dataset().Edit();
    editar();
}

CabecalhoCompraMateria TFCompraMateriaPrima::cabecalho() const {
    ClientDataset& compra = dataset();
    // Read from the current record, including values typed but not yet applied.
    return {currentCode(),
            compra.FieldByName(kFornecedor).Value(),
            compra.FieldByName(QStringLiteral("DATA")).AsDate(),
            compra.FieldByName(QStringLiteral("DATA_VENC")).AsDate(),
            compra.FieldByName(kValorTotal).AsFloat(),
            compra.FieldByName(QStringLiteral("VALOR_ENTRADA")).AsFloat()};
}

bool TFCompraMateriaPrima::fornecedorEncontrado() const {
    return descricaoDoFornecedor(dataset().FieldByName(kFornecedor).Value()).has_value();
}

void TFCompraMateriaPrima::avisarConta(ContaCompraMateria conta) {
    // Any other outcome shows nothing.
    if (conta == ContaCompraMateria::SemFornecedor)
        showInformation(kInformeFornecedor);
    else if (conta == ContaCompraMateria::Quitada)
        showInformation(kContaCompraQuitada);
}

void TFCompraMateriaPrima::btnGerarContPagClick() {
    // Moving focus to the sink first runs the left box's exit step, such as the freight total,
    // before the header is read.
    moveFocusToSink();
    avisarConta(gerarContaPagar(cabecalho()));
}

// A pending item is saved first with its own effects; without a supplier the
// purchase stays in edit, unsaved.
void TFCompraMateriaPrima::btnSalvarClick() {
    moveFocusToSink();
    // Recomputes the total even when freight was not the box that was left.
    atualizarValorTotal();
    // The item's save runs only when its button is enabled and visible, that is, while an item is
    // being edited.
    if (btnSalvarItem->isEnabled() && !btnSalvarItem->isHidden())
        btnSalvarItemClick();
    if (!fornecedorEncontrado()) {
        showInformation(kInformeFornecedor);
        return;
    }
    gravarCompra();
    navegar();
    TabItens->reopen();
}

// The header with the names of its carrier and supplier, the payable and,
// for a new purchase, every item's entry into stock: one operation.
void TFCompraMateriaPrima::gravarCompra() {
    ClientDataset& compra = dataset();
    const QVariant fornecedor = compra.FieldByName(kFornecedor).Value();
    // A carrier code with no name leaves DESC_TRANSPORTADORA as it was. A supplier with no
    // description blanks DESC_FORNECEDOR.
    if (const std::optional<QString> nome =
            nomeDaTransportadora(compra.FieldByName(kTransportadora).Value()))
        compra.FieldByName(QStringLiteral("DESC_TRANSPORTADORA")).setAsString(*nome);
    compra.FieldByName(QStringLiteral("DESC_FORNECEDOR"))
        .setAsString(descricaoDoFornecedor(fornecedor).value_or(QString()));
    // The header values and the flag are taken before the apply, from the record as typed.
    const CabecalhoCompraMateria valores = cabecalho();
    const bool nova = novaCompra_;
    ContaCompraMateria conta = ContaCompraMateria::SemFornecedor;
    applyKeepingTyped(compra, [&] {
        conta = gerarContaPagar(valores);
        if (nova)
            entrarItensDaCompra(valores.codigo, fornecedor);
    });
    // Only a settled account is reported here.
    if (conta == ContaCompraMateria::Quitada)
        showInformation(kContaCompraQuitada);
}

// A new purchase leaves nothing: its items, its payable and itself go.
void TFCompraMateriaPrima::btnCancelarClick() {
    // Typing is dropped and a pending item is cancelled before the header's Cancel. The code is
    // read first because Cancel reverts the record, and a code of 0 skips the discard.
    discardTyping();
    const qint64 codigo = currentCode();
    if (btnCancelarItem->isEnabled())
        btnCancelarItemClick();
    dataset().Cancel();
    if (novaCompra_ && codigo != 0)
        descartarCompraNova(codigo);
    navegar();
    TabItens->reopen();
}

// Without the delete right nothing happens and nothing is said.
void TFCompraMateriaPrima::btnExcluirClick() {
    // An empty or closed dataset also returns at once.
    if (!dataset().Active() || dataset().IsEmpty() || !mayDelete())
        return;
    if (!confirm(kConfirmaExclusao))
        return;
    // The purchase is deleted before the tab reopens, so the list no longer shows its items.
    excluirCompra(currentCode());
    TabItens->reopen();
    navegar();
}

void TFCompraMateriaPrima::btnConsultarClick() {
    openConsultWindow();
}

void TFCompraMateriaPrima::btnImprimirClick() {
    if (dataset().Active() && !dataset().IsEmpty())
        imprimirCompraMateria(this, currentCode());
}

void TFCompraMateriaPrima::btnFornecedorClick() {
    // The flag is set before the supplier window opens on its search page.
    // CodigoFornecedorSelecionado is written to the field as soon as that call returns.
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFFornecedor"), this);
    dataset().FieldByName(kFornecedor).setAsInteger(CodigoFornecedorSelecionado);
    focusNextAfter(DBLookupComboBox2);
}

void TFCompraMateriaPrima::btnTransportadoraClick() {
    // Same pattern as the supplier, with the carrier's flag, window and selected code.
    ModoPesquisaTransportadora = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFTransportadora"), this);
    dataset().FieldByName(kTransportadora).setAsInteger(CodigoTransportadoraSelecionada);
    focusNextAfter(DBLookupComboBox1);
}

void TFCompraMateriaPrima::atualizarValorTotal() {
    ClientDataset& compra = dataset();
    // Outside insert or edit the record is left untouched. Otherwise, for example, freight 15 plus
    // gross 200 gives a total of 215.
    if (compra.State() == DatasetState::Browse || compra.State() == DatasetState::Inactive)
        return;
    compra.FieldByName(kValorTotal)
        .setAsFloat(compra.FieldByName(kValorFrete).AsFloat() +
                    compra.FieldByName(kTotalBruto).AsFloat());
}

// The gross total read from the stored items, on the header in edit; stored
// when the purchase is saved.
void TFCompraMateriaPrima::atualizarTotais() {
    ClientDataset& compra = dataset();
    if (compra.State() == DatasetState::Browse || compra.State() == DatasetState::Inactive)
        return;
    compra.FieldByName(kTotalBruto).setAsFloat(totalBrutoDaCompra(currentCode()));
    // The total follows the new gross total with the freight already on the record.
    atualizarValorTotal();
}

// ---- the items

void TFCompraMateriaPrima::btnNovoItemClick() {
    TabItens->novoClick();
}

// Hidden: a saved item is changed by deleting it and adding it again.
void TFCompraMateriaPrima::btnAlterarItemClick() {
    TabItens->alterarClick();
}

void TFCompraMateriaPrima::btnSalvarItemClick() {
    TabItens->salvarClick();
    // Focus goes back to the sink after each item is saved.
    Edit1->setFocus(Qt::OtherFocusReason);
}

// The item with its material's name; in a stored purchase its entry into
// stock goes with it, in one operation.
void TFCompraMateriaPrima::salvarItem() {
    ClientDataset& item = *DM->TBITEMCOMPRAMAT;
    const ItemCompraMateria entrada{item.FieldByName(kMateria).Value(),
                                    item.FieldByName(kQuantidade).AsFloat(),
                                    item.FieldByName(kPrecoUnit).AsFloat()};
    // The subtotal is recomputed at save from the quantity and price as typed: 2.5 × 4.00 = 10.00,
    // whatever the box showed.
    item.FieldByName(kSubtotal).setAsFloat(entrada.quantidade * entrada.precoUnit);
    const std::optional<MateriaCompra> materia = lerMateriaCompra(entrada.materia);
    // A material that is not found leaves the name blank.
    item.FieldByName(QStringLiteral("DESC_MATERIA"))
        .setAsString(materia ? materia->nome : QString());
    const qint64 compra = currentCode();
    const QVariant fornecedor = dataset().FieldByName(kFornecedor).Value();
    // Only an edited stored purchase moves stock per item. A new purchase's items enter stock
    // together in gravarCompra.
    const bool moverEstoque = !novaCompra_;
    applyKeepingTyped(item, [&] {
        if (moverEstoque)
            entrarItemNoEstoque(compra, entrada, fornecedor);
    });
}

void TFCompraMateriaPrima::btnCancelarItemClick() {
    TabItens->cancelarClick();
}

void TFCompraMateriaPrima::btnExcluirItemClick() {
    TabItens->excluirClick();
}

void TFCompraMateriaPrima::excluirItem() {
    // The flag tells the deletion whether the item's stock entry must be undone; items of a new
    // purchase have not entered stock.
    excluirItemDaCompra(DM->TBITEMCOMPRAMAT->FieldByName(kCodigo).AsInteger(), !novaCompra_);
}

// ---- choosing the material

// A material that exists offers its purchase price.
void TFCompraMateriaPrima::escolherMateria(const QVariant& materia) {
    const std::optional<MateriaCompra> stored = lerMateriaCompra(materia);
    if (!stored)
        return;
    ClientDataset& item = *DM->TBITEMCOMPRAMAT;
    // MATERIA is written only when it differs, so a value the box already set is not written
    // again.
    if (item.FieldByName(kMateria).Value() != materia)
        item.FieldByName(kMateria).setValue(materia);
    // Each time a material is chosen, its stored purchase price replaces any price typed before.
    item.FieldByName(kPrecoUnit).setAsFloat(stored->precoCompra);
    atualizarSubtotal();
}

void TFCompraMateriaPrima::atualizarSubtotal() {
    ClientDataset& item = *DM->TBITEMCOMPRAMAT;
    item.FieldByName(kSubtotal).setAsFloat(item.FieldByName(kQuantidade).AsFloat() *
                                           item.FieldByName(kPrecoUnit).AsFloat());
}

void TFCompraMateriaPrima::btnMateriaPrimaClick() {
    showModal(createForm(FMateriaPrima, this));
    // The material window's choice is used only while an item is being edited and only when it
    // names a stored material.
    if (TabItens->editing() && lerMateriaCompra(CodigoMateriaPrimaSelecionada)) {
        escolherMateria(CodigoMateriaPrimaSelecionada);
        focusNextAfter(DBLookupComboBox3);
    }
}
