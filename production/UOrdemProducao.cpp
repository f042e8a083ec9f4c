/*
 * Runs the production-order window: a header record for the order plus three detail tabs for the
 * products to make, the raw materials used and the employees, built on RegistrationWindow and
 * DetailTab. Header buttons move the order between browse and edit; each tab's buttons edit its
 * rows, and the tabs call back through saveRow, deleteRow and afterExcluir so this window can fill
 * descriptions and subtotals, pull a product's composition, move raw stock and recompute the
 * order's three totals. A new order starts as a stored placeholder row, which cancel discards. Tab
 * rows can change only while the header is in edit, and every tab change reopens all three lists.
 */
#include "production/UOrdemProducao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "forms/DetailTab.h"
#include "forms/MenuWindows.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WrappingRow.h"
#include "production/OrdemProducao.h"
#include "production/UImpressaoOrdemProducao.h"

namespace {

// Column names shared by the order, item, material and employee datasets.
const QString kCodigo = QStringLiteral("CODIGO");
const QString kProduto = QStringLiteral("PRODUTO");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
const QString kPrecoUnit = QStringLiteral("PRECO_UNIT");
const QString kSubtotal = QStringLiteral("SUBTOTAL");
const QString kStatus = QStringLiteral("STATUS");
const QString kOrdemProducao = QStringLiteral("ORDEM_PRODUCAO");
const QString kMateriaPrima = QStringLiteral("MATERIA_PRIMA");
const QString kFuncionario = QStringLiteral("FUNCIONARIO");
// The internal code is the order's code written with this many digits.
constexpr int kDigitosCodigoInterno = 7;
// Index of the items tab, which buildTabs adds first.
constexpr int kItemsTab = 0;

// Widths of the short boxes, in characters of the window's font.
constexpr int kCodeCharacters = 8;
constexpr int kDateCharacters = 11;
constexpr int kTimeCharacters = 9;
constexpr int kMoneyCharacters = 19;
constexpr int kListCharacters = 30;

// A plain caption placed between the boxes of one header line; its parent owns it.
QLabel* legenda(QWidget* parent, const QString& caption) {
    return new QLabel(caption, parent);
}

// Lookup column "produtos" on the item list: it matches the row's PRODUTO against the products'
// CODIGO and shows DESCRICAO. The grid column of the same name in buildItemsTab displays it.
FieldDef produtoLookup() {
    FieldDef field;
    field.name = QStringLiteral("produtos");
    field.size = 125;
    field.lookup = true;
    field.lookupDataset = DM->TBPRODUTOS;
    field.keyFields = kProduto;
    field.lookupKeyFields = kCodigo;
    field.lookupResultField = QStringLiteral("DESCRICAO");
    return field;
}

// A new order gets LOGIN set to the logged-in user and the materials-status field set to the
// pending value. That pending state is what materiasBaixadas checks before an item can be marked
// as made. The consult window reports its pick through CodigoOrdemProducaoSelecionada.
RegistrationConfig ordemConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("ORDEM_PRODUCAO");
    config.caption = QStringLiteral("Ordem de Produção");
    config.recordPageCaption = QStringLiteral("Ordem de Produção");
    config.searchPage = false;
    config.printButton = true;
    config.shortcuts = ShortcutGating::None;
    config.successMessage = false;
    config.defaults = [](ClientDataset& ordem) {
        ordem.FieldByName(QStringLiteral("LOGIN")).setAsString(LoginUsuario);
        ordem.FieldByName(kMateriasBaixadas).setAsString(kMateriasPendentes);
    };
    config.consultWindow = [](QWidget* owner) -> Form& {
        return createMenuWindow(QStringLiteral("TFConsultaOrdemProducacao"), owner);
    };
    config.consultedCode = &CodigoOrdemProducaoSelecionada;
    return config;
}

// Every tab's rows hang off the order through their ORDEM_PRODUCAO column, and a tab shows only
// the rows of the current order.
DetailTabConfig tabConfig(const char* objectName, const QString& caption, const QString& chain,
                          const QString& listName) {
    DetailTabConfig config;
    config.objectName = QString::fromLatin1(objectName);
    config.caption = caption;
    config.chain = chain;
    config.masterChain = QStringLiteral("ORDEM_PRODUCAO");
    config.masterColumn = kOrdemProducao;
    config.listName = listName;
    config.internalError = kErroInterno;
    return config;
}

}  // namespace

// The header and tabs are built before any handler is connected, because the connect steps reach
// widgets, such as DBEdit24 and btnNovoItem, that only exist once the build steps have run.
TFOrdemProducao::TFOrdemProducao(QWidget* owner) : RegistrationWindow(owner, ordemConfig()) {
    setObjectName(QStringLiteral("FOrdemProducao"));
    buildHeader();
    buildTabs();
    connectOrderHandlers();
    connectItemHandlers();
    connectMaterialHandlers();
    connectEmployeeHandlers();
}

TFOrdemProducao::~TFOrdemProducao() = default;

Form* TFOrdemProducao::formVariable() const {
    return FOrdemProducao;
}

// The header counts as in edit whenever its New button is disabled. Each tab uses this through
// headerEditing to refuse row changes while the order is only being browsed.
bool TFOrdemProducao::ordemEmEdicao() const {
    return !btnNovo->isEnabled();
}

// ---- layout

void TFOrdemProducao::buildHeader() {
    QWidget* area = fieldsArea();
    // The order's code is uppercase and never editable, so typing starts at the internal code; see
    // setFirstField below.
    DBEdit1 = makeEdit(kCodigo, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = makeEdit(QStringLiteral("CODIGO_INTERNO"));
    DBEdit3 = makeEdit(QStringLiteral("DESCRICAO"));
    DBEdit4 = makeEdit(QStringLiteral("DATA"));
    DBEdit5 = makeEdit(QStringLiteral("HORARIO"));
    DBEdit6 = makeEdit(QStringLiteral("FUNCIONARIO"));
    DBEdit7 = makeEdit(QStringLiteral("LOGIN"));
    // LOGIN is stamped by the defaults in ordemConfig and is shown only.
    DBEdit7->setReadOnly(true);
    DBEdit8 = makeEdit(QStringLiteral("CUSTO_MATERIAS"));
    DBEdit9 = makeEdit(QStringLiteral("VALOR_PRODUTOS"));
    DBEdit10 = makeEdit(QStringLiteral("POSSIVEL_LUCRO"));
    DBEdit11 = makeEdit(QStringLiteral("DATA_INICIO"));
    DBEdit12 = makeEdit(QStringLiteral("HORARIO_INICIO"));
    DBEdit23 = makeEdit(QStringLiteral("DATA_FIM"));
    DBEdit24 = makeEdit(QStringLiteral("HORARIO_FIM"));
    // The employee combo lists names from DM->DSVENDEDOR for the code held in FUNCIONARIO, so the
    // code box and the name stay in step.
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", QStringLiteral("FUNCIONARIO"),
                                   DM->DSVENDEDOR, QStringLiteral("NOME"), kListCharacters);
    DBLookupComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    backOnBackspace(DBLookupComboBox1);
    btnFuncionarioResponsavel =
        makePickerButton(area, "btnFuncionarioResponsavel", QStringLiteral("Busca"));
    addDataControl(btnFuncionarioResponsavel);
    // The picker keeps its size and the combo takes up any spare width on the row.
    btnFuncionarioResponsavel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DBLookupComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Boxes are sized in characters of the window's font, so they keep their proportions when the
    // font changes.
    for (QWidget* box : {DBEdit1, DBEdit6}) setWidthInCharacters(box, kCodeCharacters);
    for (QWidget* box : {DBEdit4, DBEdit11, DBEdit23}) setWidthInCharacters(box, kDateCharacters);
    for (QWidget* box : {DBEdit5, DBEdit12, DBEdit24}) setWidthInCharacters(box, kTimeCharacters);
    for (QWidget* box : {DBEdit2, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        setWidthInCharacters(box, kMoneyCharacters);
    addLine(QStringLiteral("CÓDIGO"), {DBEdit1, legenda(area, QStringLiteral("CÓD. INTERNO")),
                                       DBEdit2, legenda(area, QStringLiteral("DATA")), DBEdit4,
                                       legenda(area, QStringLiteral("HORÁRIO")), DBEdit5,
                                       legenda(area, QStringLiteral("LOGIN")), DBEdit7});
    addRow(QStringLiteral("DESCRIÇÃO"), {DBEdit3});
    addRow(QStringLiteral("FUNCIONÁRIO RESPONSÁVEL"),
           {DBEdit6, DBLookupComboBox1, btnFuncionarioResponsavel});
    addLine(QStringLiteral("DATA INÍCIO"),
            {DBEdit11, legenda(area, QStringLiteral("HORÁRIO INÍCIO")), DBEdit12,
             legenda(area, QStringLiteral("DATA FIM")), DBEdit23,
             legenda(area, QStringLiteral("HORÁRIO FIM")), DBEdit24});
    addLine(QStringLiteral("CUSTO MATÉRIAS"),
            {DBEdit8, legenda(area, QStringLiteral("TOTAL PRODUTOS")), DBEdit9,
             legenda(area, QStringLiteral("POSSÍVEL LUCRO")), DBEdit10});
    setFirstField(DBEdit2);
}

void TFOrdemProducao::buildTabs() {
    PageControl2 = new PageControl(fieldsArea());
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // The tabs never get shorter than 330, and the item grid always shows at least five rows.
    constexpr int kTabsHeight = 330;
    constexpr int kItemRowsShown = 5;  // at every font, whatever its rows' height
    PageControl2->setLeastHeight(kTabsHeight);
    TabItens = buildItemsTab();
    TabItens->grid->setFewestRowsShown(kItemRowsShown);
    TabMaterias = buildMaterialsTab();
    TabFuncionarios = buildEmployeesTab();
    // The three list names used elsewhere in the window are the tabs' own lists, not separate
    // datasets.
    TBITEMOP = TabItens->list;
    TBMATERIA_OP = TabMaterias->list;
    TBFUNC_OP = TabFuncionarios->list;
    for (DetailTab* tab : {TabItens, TabMaterias, TabFuncionarios}) {
        PageControl2->addTab(tab, tab->config().caption);
        // Any change made in one tab reopens all three lists, so each list reflects rows the
        // others may have affected, such as the materials pulled in by a new item.
        tab->afterChange = [this] { reabrirListas(); };
    }
    // The page control goes in a new row below every header line and spans both layout columns.
    fieldsLayout()->addWidget(PageControl2, fieldsLayout()->rowCount(), 0, 1, 2);
}

DetailTab* TFOrdemProducao::buildItemsTab() {
    // Items default to the ordered status. Deleting an item asks for no extra rights. The tab's
    // save and delete are routed to salvarItem and excluirItem, and a delete also refreshes the
    // order's totals.
    DetailTabConfig config = tabConfig("TabSheet1", QStringLiteral("Produtos a Serem Produzidos"),
                                       QStringLiteral("ITEMOP"), QStringLiteral("TBITEMOP"));
    config.listLookups = {produtoLookup()};
    config.buttons = {"btnNovoItem", "btnAlterarItem", "btnSalvarItem", "btnCancelarItem",
                      "btnExcluirItem"};
    config.sinkName = QStringLiteral("Edit2");
    config.novoRefusal = QStringLiteral(
        "É necessário estar em modo de edição para acrescentar itens à ordem de produção!");
    config.alterarRefusal = QStringLiteral(
        "É necessário estar em modo de edição para alterar itens da ordem de produção!");
    config.excluirRefusal = QStringLiteral(
        "É necessário estar em modo de edição para excluir itens da ordem de produção!");
    config.headerEditing = [this] { return ordemEmEdicao(); };
    config.defaults = [](ClientDataset& item) {
        item.FieldByName(kStatus).setAsString(kEncomendado);
    };
    config.deleteRight = DetailDeleteRight::Silent;
    auto* tab = new DetailTab(*this, config);
    btnNovoItem = tab->btnNovo;
    btnAlterarItem = tab->btnAlterar;
    btnSalvarItem = tab->btnSalvar;
    btnCancelarItem = tab->btnCancelar;
    btnExcluirItem = tab->btnExcluir;
    // Extra button that marks the current item as made; see btnFabricadoClick.
    btnFabricado = tab->addButton("btnFabricado", QStringLiteral("Fabricado"));
    tab->grid->addColumn(kProduto, QStringLiteral("PROD."), 70);
    tab->grid->addColumn(QStringLiteral("produtos"), QStringLiteral("DESCRIÇÃO DO PRODUTO"), 360);
    tab->grid->addColumn(kPrecoUnit, QStringLiteral("PREÇO UNIT."), 110);
    tab->grid->addColumn(kQuantidade, QStringLiteral("QTD."), 80);
    tab->grid->addColumn(kSubtotal, QStringLiteral("SUBTOTAL"), 130);
    tab->grid->addColumn(kStatus, QStringLiteral("STATUS"), 120);
    buildItemBoxes(*tab);
    tab->saveRow = [this](bool novo) { salvarItem(novo); };
    tab->deleteRow = [this] { excluirItem(); };
    tab->afterExcluir = [this] { atualizar_totais_op(); };
    return tab;
}

void TFOrdemProducao::buildItemBoxes(DetailTab& tab) {
    QWidget* area = tab.boxes();
    // The product code box is a plain Edit, not bound to the row. The window fills it and reads it
    // back itself: txtProdutoExit reads it, while btnNovoItemClick, somenteStatus and the product
    // pickers write it.
    txtProduto = new Edit(area);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setCharCase(CharCase::Upper);
    setWidthInCharacters(txtProduto, kCodeCharacters);
    DBLookupComboBox2 = tab.makeLookup("DBLookupComboBox2", kProduto, DM->DSPRODUTOS,
                                       QStringLiteral("DESCRICAO"), kListCharacters);
    btnProduto = makePickerButton(area, "btnProduto", QStringLiteral("..."));
    btnProduto->setToolTip(QStringLiteral("Consulta de Produtos"));
    constexpr int kPickerWidth = 32;
    btnProduto->setFixedWidth(kPickerWidth);
    DBEdit22 = tab.makeEdit("DBEdit22", kPrecoUnit, kMoneyCharacters);
    DBEdit17 = tab.makeEdit("DBEdit17", kQuantidade, kMoneyCharacters);
    DBEdit18 = tab.makeEdit("DBEdit18", kSubtotal, kMoneyCharacters);
    DBComboBox1 = new DBComboBox(area);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setStyle(ComboStyle::DropDownList);
    DBComboBox1->setItems(
        {kEncomendado, QStringLiteral("EM FABRICAÇÃO"), QStringLiteral("CANCELADO")});
    // The status combo is bound straight to DM->DSITEMOP. Its three choices do not include the
    // made status, which is set only through btnFabricado.
    DBComboBox1->setDataSource(DM->DSITEMOP);
    DBComboBox1->setDataField(kStatus);
    tab.placeBoxes({{txtProduto, QStringLiteral("CÓD.")},
                    {DBLookupComboBox2, QStringLiteral("DESCRIÇÃO DO PRODUTO")},
                    {btnProduto, QString()},
                    {DBEdit22, QStringLiteral("PREÇO UNIT.")},
                    {DBEdit17, QStringLiteral("QTD.")},
                    {DBEdit18, QStringLiteral("SUBTOTAL")},
                    {DBComboBox1, QStringLiteral("STATUS")}});
    // A new or changed item starts at the product code box.
    tab.setFirstField(txtProduto);
}

// ---- handlers

void TFOrdemProducao::connectOrderHandlers() {
    using W = TFOrdemProducao;
    connectHandler(btnFuncionarioResponsavel, &QPushButton::clicked, this,
                   &W::btnFuncionarioResponsavelClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
    // Enter or Down at the end time goes on to the order's first item.
    DBEdit24->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        PageControl2->setCurrentIndex(kItemsTab);
        btnNovoItem->click();
        return true;
    };
}

void TFOrdemProducao::connectItemHandlers() {
    using W = TFOrdemProducao;
    // The tab's own buttons run its operations; these add the window's steps.
    for (QPushButton* button :
         {btnNovoItem, btnAlterarItem, btnSalvarItem, btnCancelarItem, btnExcluirItem})
        button->disconnect(TabItens);
    connectHandler(btnNovoItem, &QPushButton::clicked, this, &W::btnNovoItemClick);
    connectHandler(btnAlterarItem, &QPushButton::clicked, this, &W::btnAlterarItemClick);
    connectHandler(btnSalvarItem, &QPushButton::clicked, this, &W::btnSalvarItemClick);
    connectHandler(btnCancelarItem, &QPushButton::clicked, this, &W::btnCancelarItemClick);
    connectHandler(btnExcluirItem, &QPushButton::clicked, this, &W::btnExcluirItemClick);
    connectHandler(btnFabricado, &QPushButton::clicked, this, &W::btnFabricadoClick);
    connectHandler(btnProduto, &QPushButton::clicked, this, &W::btnProdutoClick);
    // Closing the product drop-down copies the chosen code into the plain code box and applies its
    // price.
    connectHandler(DBLookupComboBox2, &DBLookupComboBox::closeUp, this, &W::DBLookupComboBox2Click);
    txtProduto->OnExit = [this] { txtProdutoExit(); };
    DBLookupComboBox2->OnExit = [this] { DBLookupComboBox2Exit(); };
    DBEdit17->OnExit = [this] { DBEdit17Exit(); };
    DBEdit22->OnExit = [this] { DBEdit22Exit(); };
    // In the status box, Backspace is taken as focus movement through moveFocus(false) rather than
    // editing. Enter clicks the item save button so the full item save runs. Any other key returns
    // false and reaches the combo.
    DBComboBox1->OnKeyDown = [this](QKeyEvent& key) {
        if (key.key() == Qt::Key_Backspace) {
            DBComboBox1->behaviour().moveFocus(false);
            return true;
        }
        if (!isEnterKey(key))
            return false;
        btnSalvarItem->click();
        return true;
    };
}

// ---- states

void TFOrdemProducao::navegar() {
    RegistrationWindow::navegar();
}

void TFOrdemProducao::editar() {
    RegistrationWindow::editar();
}

void TFOrdemProducao::editar_item() {
    TabItens->editar();
}

void TFOrdemProducao::navegar_item() {
    TabItens->navegar();
}

// All seven datasets are opened before the base FormShow, so the base and the tabs find them
// ready. The tabs are then put in browse and their lists reopened for the current order.
void TFOrdemProducao::FormShow() {
    for (ClientDataset* dataset :
         {DM->TBORDEM_PRODUCAO, DM->TBITEMOP, DM->TBITEM_MAT_OP, DM->TBFUNC_OP, DM->TBPRODUTOS,
          DM->TBVENDEDOR, DM->TBMATERIAPRIMA})
        openIfClosed(*dataset);
    RegistrationWindow::FormShow();
    for (DetailTab* tab : {TabItens, TabMaterias, TabFuncionarios}) tab->navegar();
    reabrirListas();
}

void TFOrdemProducao::reabrirListas() {
    for (DetailTab* tab : {TabItens, TabMaterias, TabFuncionarios}) tab->reopen();
}

// ---- the order

void TFOrdemProducao::btnNovoClick() {
    // novaOrdem_ tells btnCancelarClick that the row was created here and must be discarded on
    // cancel. The row is stored first so that tabs can attach rows to its code while it is still
    // in edit.
    novaOrdem_ = true;
    openIfClosed(dataset());
    const qint64 codigo = storePlaceholder();
    // An order another desktop removed at once: nothing to edit.
    if (!dataset().Locate(kCodigo, codigo))
        return;
    dataset().Edit();
    const QDateTime agora = Clock::now();
    dataset().FieldByName(QStringLiteral("DATA")).setValue(agora.date());
    dataset().FieldByName(QStringLiteral("HORARIO")).setValue(agora.time());
    // QString::arg pads to at least seven digits but never cuts a longer code: 42 gives "0000042",
    // 12345678 stays "12345678".
    dataset()
        .FieldByName(QStringLiteral("CODIGO_INTERNO"))
        .setAsString(QStringLiteral("%1").arg(codigo, kDigitosCodigoInterno, 10, QLatin1Char('0')));
    editar();
    // The lists are reopened so the tabs show the new order's (still empty) rows instead of the
    // previous order's.
    reabrirListas();
}

void TFOrdemProducao::btnAlterarClick() {
    // With no dataset open or no order stored, nothing happens.
    if (!dataset().Active() || dataset().IsEmpty())
        return;
    // A stored order is being changed, so a cancel must not discard it.
    novaOrdem_ = false;
    dataset().Edit();
    editar();
}

// A tab row in edit is saved first, with its own effects.
void TFOrdemProducao::salvarAbas() {
    for (DetailTab* tab : {TabItens, TabMaterias, TabFuncionarios})
        if (tab->btnSalvar->isEnabled())
            tab->btnSalvar == btnSalvarItem ? btnSalvarItemClick() : tab->salvarClick();
}

void TFOrdemProducao::cancelarAbas() {
    for (DetailTab* tab : {TabItens, TabMaterias, TabFuncionarios})
        if (tab->btnCancelar->isEnabled())
            tab->cancelarClick();
}

void TFOrdemProducao::btnSalvarClick() {
    // Moving focus away first runs the exit handler of whatever box has focus, such as a subtotal
    // update, before anything is saved. Tab rows are saved before the header, so the header's save
    // sees them stored.
    moveFocusToSink();
    salvarAbas();
    gravarOrdem();
    navegar();
    reabrirListas();
}

// The header with the responsible employee's name and its total; the
// material rows of an order whose materials have not left raw stock (new,
// or left by a desktop that died before saving it) leave it with the header,
// in one operation.
void TFOrdemProducao::gravarOrdem() {
    ClientDataset& ordem = dataset();
    // The responsible employee's name is copied onto the order, and VALOR_TOTAL takes
    // VALOR_PRODUTOS as it stands: a products total of 150.00 stores a total of 150.00.
    ordem.FieldByName(QStringLiteral("NOME_FUNCIONARIO"))
        .setAsString(nomeDoFuncionario(ordem.FieldByName(QStringLiteral("FUNCIONARIO")).Value()));
    ordem.FieldByName(QStringLiteral("VALOR_TOTAL"))
        .setAsFloat(ordem.FieldByName(QStringLiteral("VALOR_PRODUTOS")).AsFloat());
    // The code is read before the apply, so the stock step below gets this order's code whatever
    // the apply does to the current record.
    const qint64 codigo = currentCode();
    applyKeepingTyped(ordem, [codigo] { baixarMateriasDaOrdem(codigo); });
}

void TFOrdemProducao::btnCancelarClick() {
    // The code is read before Cancel, while the row still names the order being edited. Open tab
    // rows are cancelled before the header. A code of 0 means there is no row to discard.
    discardTyping();
    const qint64 codigo = currentCode();
    cancelarAbas();
    dataset().Cancel();
    if (novaOrdem_ && codigo != 0)
        descartarOrdemNova(codigo);
    navegar();
    reabrirListas();
}

void TFOrdemProducao::btnExcluirClick() {
    // Deletion needs a stored order, the right to delete and the user's confirmation.
    if (!dataset().Active() || dataset().IsEmpty() || !mayDelete())
        return;
    if (!confirm(kConfirmaExclusao))
        return;
    excluirOrdem(currentCode());
    reabrirListas();
    navegar();
}

void TFOrdemProducao::btnConsultarClick() {
    // The consult opens only when its window is registered in the menu.
    if (menuWindowRegistered(QStringLiteral("TFConsultaOrdemProducacao")))
        openConsultWindow();
}

// The previous printed order, if any, goes: one report per window at a time.
void TFOrdemProducao::btnImprimirClick() {
    // Deleting a null pointer does nothing, so the first print needs no special case. The report
    // is then built for the current order and shown in preview.
    delete FImpressaoOrdemProducao.data();
    FImpressaoOrdemProducao = new TFImpressaoOrdemProducao(this);
    FImpressaoOrdemProducao->abrirOrdem(currentCode());
    FImpressaoOrdemProducao->QuickRep1->Preview();
}

void TFOrdemProducao::btnFuncionarioResponsavelClick() {
    // The flag puts the employee window in picking mode. Its pick is written to FUNCIONARIO even
    // when it is 0, and focus moves past the name combo only when an employee was chosen.
    ModoPesquisaFuncionario = true;
    showModal(createMenuWindow(QStringLiteral("TFVendedor"), this));
    dataset().FieldByName(QStringLiteral("FUNCIONARIO")).setAsInteger(CodigoFuncionarioSelecionado);
    if (CodigoFuncionarioSelecionado > 0)
        focusNextAfter(DBLookupComboBox1);
}

// Sets the three totals of the order in edit from its stored rows; they are
// stored with the order.
void TFOrdemProducao::atualizar_totais_op() {
    // With no order shown there is nothing to total.
    ClientDataset& ordem = dataset();
    if (!ordem.Active() || ordem.IsEmpty())
        return;
    const TotaisOrdem totais = totaisDaOrdem(currentCode());
    // A browsed order is put into edit so the totals can be written. It stays in edit until it is
    // saved or cancelled.
    if (ordem.State() == DatasetState::Browse)
        ordem.Edit();
    ordem.FieldByName(QStringLiteral("VALOR_PRODUTOS")).setAsFloat(totais.produtos);
    ordem.FieldByName(QStringLiteral("CUSTO_MATERIAS")).setAsFloat(totais.materias);
    // For example, products 500.00 and materials 320.00 give a possible profit of 180.00. The
    // profit goes negative when the materials cost more.
    ordem.FieldByName(QStringLiteral("POSSIVEL_LUCRO"))
        .setAsFloat(totais.produtos - totais.materias);
}

// ---- the items

void TFOrdemProducao::btnNovoItemClick() {
    // The unbound code box is cleared only when the tab actually entered edit; the tab refuses
    // while the header is not in edit.
    TabItens->novoClick();
    if (TabItens->editing())
        txtProduto->clear();
}

bool TFOrdemProducao::itemFabricado() {
    // The row is refreshed first, so a status set by another desktop since the list was opened is
    // seen here.
    DM->TBITEMOP->RefreshRecord();
    return DM->TBITEMOP->FieldByName(kStatus).AsString() == kFabricado;
}

void TFOrdemProducao::btnAlterarItemClick() {
    // An item already made cannot be changed while the order is in edit. The check runs only when
    // the current item can be located.
    if (ordemEmEdicao() && TabItens->locateCurrent() && itemFabricado()) {
        showInformation(kJaFabricado);
        return;
    }
    TabItens->alterarClick();
    // A changed item can only have its status edited.
    if (TabItens->editing())
        somenteStatus();
}

// A stored item keeps its product and quantity: what it pulled stays right.
void TFOrdemProducao::somenteStatus() {
    // The unbound code box is filled from the row, so it shows the stored product while disabled.
    txtProduto->setText(DM->TBITEMOP->FieldByName(kProduto).AsString());
    for (QWidget* box : std::initializer_list<QWidget*>{txtProduto, DBLookupComboBox2, btnProduto,
                                                        DBEdit17, DBEdit22, DBEdit18})
        box->setEnabled(false);
    DBComboBox1->setFocus(Qt::OtherFocusReason);
}

void TFOrdemProducao::btnSalvarItemClick() {
    TabItens->salvarClick();
}

// A new item pulls its product's composition with it, in one operation; a
// stored order's raw stock moves at once.
void TFOrdemProducao::salvarItem(bool novo) {
    ClientDataset& item = *DM->TBITEMOP;
    // Product and quantity are read before the apply. The description is filled only for a new
    // item, and the subtotal is recomputed on every save: 3 × 12.50 gives 37.50.
    const QVariant produto = item.FieldByName(kProduto).Value();
    const double quantidade = item.FieldByName(kQuantidade).AsFloat();
    if (novo)
        item.FieldByName(QStringLiteral("DESC_PRODUTO"))
            .setAsString(
                DM->TBPRODUTOS->Lookup(kCodigo, {produto}, QStringLiteral("DESCRICAO")).toString());
    item.FieldByName(kSubtotal).setAsFloat(quantidade * item.FieldByName(kPrecoUnit).AsFloat());
    // The order's code and description are captured for puxarComposicao, which runs only for a new
    // item and inside the same apply as the item itself.
    const qint64 ordem = currentCode();
    const QString descricao = dataset().FieldByName(QStringLiteral("DESCRICAO")).AsString();
    applyKeepingTyped(item, [&] {
        if (novo)
            puxarComposicao(ordem, descricao, produto, quantidade);
    });
    // The totals are recomputed from the stored rows after the item is applied.
    atualizar_totais_op();
}

void TFOrdemProducao::btnCancelarItemClick() {
    TabItens->cancelarClick();
}

void TFOrdemProducao::btnExcluirItemClick() {
    TabItens->excluirClick();
}

void TFOrdemProducao::excluirItem() {
    // The stored item is removed by its own CODIGO.
    excluirItemDaOrdem(DM->TBITEMOP->FieldByName(kCodigo).AsInteger());
}

void TFOrdemProducao::btnFabricadoClick() {
    // These two steps try to bring the header into edit: a shown order is edited, and the New path
    // is taken only if its button is still enabled.
    if (btnAlterar->isEnabled())
        btnAlterarClick();
    if (btnNovo->isEnabled())
        btnNovoClick();
    // Marking an item as made needs the order's materials to have left raw stock, which happens
    // when the order is saved.
    if (!materiasBaixadas(currentCode())) {
        showInformation(kSalveAntesDeFabricar);
        return;
    }
    // The user must confirm and the current item must be found. The lists are reopened only when
    // fabricarItem reports success.
    if (!confirm(kConfirmaFabricado) || !TabItens->locateCurrent())
        return;
    if (fabricarItem(DM->TBITEMOP->FieldByName(kCodigo).AsInteger()))
        reabrirListas();
}

// ---- choosing the product

void TFOrdemProducao::escolherProduto(const QVariant& produto) {
    // A null price is accepted only if the product still exists. It is then written as 0, because
    // a null QVariant converts to 0.0. An unknown code leaves the row untouched.
    const QVariant preco =
        DM->TBPRODUTOS->Lookup(kCodigo, {produto}, QStringLiteral("PRECO_VENDA"));
    if (preco.isNull() && !DM->TBPRODUTOS->Locate(kCodigo, produto))
        return;
    ClientDataset& item = *DM->TBITEMOP;
    item.FieldByName(kProduto).setValue(produto);
    item.FieldByName(kPrecoUnit).setAsFloat(preco.toDouble());
    atualizar_subtotal_item();
}

void TFOrdemProducao::atualizar_subtotal_item() {
    ClientDataset& item = *DM->TBITEMOP;
    // Subtotal is quantity times unit price, for example 4 × 2.50 = 10.00.
    item.FieldByName(kSubtotal).setAsFloat(item.FieldByName(kQuantidade).AsFloat() *
                                           item.FieldByName(kPrecoUnit).AsFloat());
}

void TFOrdemProducao::txtProdutoExit() {
    if (!TabItens->editing())
        return;
    // Prefixing "0" turns an empty box into code 0 and leaves a typed code unchanged: "12" becomes
    // "012", which is 12.
    escolherProduto(StrToInt(QStringLiteral("0") + txtProduto->text()));
}

void TFOrdemProducao::DBLookupComboBox2Click() {
    const QVariant produto = DBLookupComboBox2->KeyValue();
    txtProduto->setText(produto.toString());
    escolherProduto(produto);
}

void TFOrdemProducao::DBLookupComboBox2Exit() {
    // On leaving the combo, the plain code box is reset to the row's stored product, so both show
    // the same product.
    txtProduto->setText(DM->TBITEMOP->FieldByName(kProduto).AsString());
}

void TFOrdemProducao::btnProdutoClick() {
    // ModoPesquisa puts the products window in picking mode. The pick is applied only if it is
    // nonzero and the product is found, and focus then moves past the description combo.
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFProdutos"), this);
    if (CodigoProdutoSelecionado != 0 &&
        DM->TBPRODUTOS->Locate(kCodigo, CodigoProdutoSelecionado)) {
        txtProduto->setText(QString::number(CodigoProdutoSelecionado));
        escolherProduto(CodigoProdutoSelecionado);
        focusNextAfter(DBLookupComboBox2);
    }
}

// Quantity and unit price recompute the subtotal only while an item is being edited.
void TFOrdemProducao::DBEdit17Exit() {
    if (TabItens->editing())
        atualizar_subtotal_item();
}

void TFOrdemProducao::DBEdit22Exit() {
    if (TabItens->editing())
        atualizar_subtotal_item();
}

// ---- the raw materials used

DetailTab* TFOrdemProducao::buildMaterialsTab() {
    // The materials tab has no row defaults and no lookup columns. Its save and delete go to
    // salvarMateria and excluirMateria, which refresh the order's totals themselves.
    DetailTabConfig config =
        tabConfig("TabSheet2", QStringLiteral("Matérias Primas Usadas"),
                  QStringLiteral("ITEM_MAT_OP"), QStringLiteral("TBMATERIA_OP"));
    config.buttons = {"btnNovaMateria", "btnAlterarMateria", "btnSalvarMateria",
                      "btnCancelarMateria", "btnExcluirMateria"};
    config.sinkName = QStringLiteral("Edit1");
    config.novoRefusal = QStringLiteral(
        "É necessário estar em modo de edição para acrescentar matérias primas à ordem de "
        "produção!");
    config.alterarRefusal = QStringLiteral(
        "É necessário estar em modo de edição para alterar matérias primas da ordem de produção!");
    config.excluirRefusal = QStringLiteral(
        "É necessário estar em modo de edição para excluir matérias primas da ordem de produção!");
    config.headerEditing = [this] { return ordemEmEdicao(); };
    auto* tab = new DetailTab(*this, config);
    btnNovaMateria = tab->btnNovo;
    btnAlterarMateria = tab->btnAlterar;
    btnSalvarMateria = tab->btnSalvar;
    btnCancelarMateria = tab->btnCancelar;
    btnExcluirMateria = tab->btnExcluir;
    tab->grid->addColumn(QStringLiteral("MATERIA_PRIMA"), QStringLiteral("CÓD.MAT"), 70);
    tab->grid->addColumn(QStringLiteral("DESC_MATERIA_PRIMA"),
                         QStringLiteral("NOME DA MATÉRIA PRIMA"), 360);
    tab->grid->addColumn(QStringLiteral("CUSTO"), QStringLiteral("CUSTO UNIT"), 110);
    tab->grid->addColumn(kQuantidade, QStringLiteral("QTD."), 80);
    tab->grid->addColumn(kSubtotal, QStringLiteral("SUBTOTAL"), 130);
    tab->grid->addColumn(kStatus, QStringLiteral("STATUS"), 120);
    buildMaterialBoxes(*tab);
    tab->saveRow = [this](bool novo) { salvarMateria(novo); };
    tab->deleteRow = [this] { excluirMateria(); };
    return tab;
}

void TFOrdemProducao::buildMaterialBoxes(DetailTab& tab) {
    QWidget* area = tab.boxes();
    DBEdit16 = tab.makeEdit("DBEdit16", kMateriaPrima, kCodeCharacters);
    DBLookupComboBox3 = tab.makeLookup("DBLookupComboBox3", kMateriaPrima, DM->DSMATERIAPRIMA,
                                       QStringLiteral("NOME"), kListCharacters);
    btnMateriaPrima = makePickerButton(area, "btnMateriaPrima", QStringLiteral("Busca"));
    btnMateriaPrima->setToolTip(QStringLiteral("Consulta de Matérias Primas"));
    DBEdit14 = tab.makeEdit("DBEdit14", QStringLiteral("CUSTO"), kMoneyCharacters);
    DBEdit13 = tab.makeEdit("DBEdit13", kQuantidade, kMoneyCharacters);
    DBEdit15 = tab.makeEdit("DBEdit15", kSubtotal, kMoneyCharacters);
    DBComboBox2 = new DBComboBox(area);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->setStyle(ComboStyle::DropDownList);
    DBComboBox2->setItems({QStringLiteral("A REQUISITAR"), kRequisitada,
                           QStringLiteral("UTILIZADA"), QStringLiteral("DANIFICADA"),
                           QStringLiteral("CANCELADA")});
    // Unlike the item status combo, this one is bound to the tab's own row source.
    DBComboBox2->setDataSource(tab.rowsSource());
    DBComboBox2->setDataField(kStatus);
    tab.placeBoxes({{DBEdit16, QStringLiteral("CÓD.MAT")},
                    {DBLookupComboBox3, QStringLiteral("NOME DA MATÉRIA PRIMA")},
                    {btnMateriaPrima, QString()},
                    {DBEdit14, QStringLiteral("CUSTO UNIT")},
                    {DBEdit13, QStringLiteral("QTD.")},
                    {DBEdit15, QStringLiteral("SUBTOTAL")},
                    {DBComboBox2, QStringLiteral("STATUS")}});
    tab.setFirstField(DBEdit16);
}

void TFOrdemProducao::connectMaterialHandlers() {
    using W = TFOrdemProducao;
    connectHandler(btnMateriaPrima, &QPushButton::clicked, this, &W::btnMateriaPrimaClick);
    DBEdit13->OnExit = [this] { DBEdit13Exit(); };
    DBEdit14->OnExit = [this] { DBEdit14Exit(); };
    DBEdit15->OnExit = [this] { DBEdit15Exit(); };
    // Backspace is taken as focus movement. Enter clicks the material save button. Other keys
    // return false and reach the combo.
    DBComboBox2->OnKeyDown = [this](QKeyEvent& key) {
        if (key.key() == Qt::Key_Backspace) {
            DBComboBox2->behaviour().moveFocus(false);
            return true;
        }
        if (!isEnterKey(key))
            return false;
        btnSalvarMateria->click();
        return true;
    };
}

void TFOrdemProducao::editar_materia() {
    TabMaterias->editar();
}

// With no order stored there is nothing to change or delete.
void TFOrdemProducao::navegar_materia() {
    TabMaterias->navegar();
    // With no order shown, the header's change and delete buttons are turned off on top of the
    // tab's browse state.
    if (!dataset().Active() || dataset().IsEmpty()) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
}

void TFOrdemProducao::btnNovaMateriaClick() {
    TabMaterias->novoClick();
}

void TFOrdemProducao::btnAlterarMateriaClick() {
    TabMaterias->alterarClick();
}

void TFOrdemProducao::btnSalvarMateriaClick() {
    TabMaterias->salvarClick();
}

void TFOrdemProducao::btnCancelarMateriaClick() {
    TabMaterias->cancelarClick();
}

void TFOrdemProducao::btnExcluirMateriaClick() {
    TabMaterias->excluirClick();
}

// The consult's pick is written as it comes: 0 (an empty list) names no
// raw material and moves no stock. The unit cost is typed.
void TFOrdemProducao::btnMateriaPrimaClick() {
    showModal(createMenuWindow(QStringLiteral("TFConsultaMateriaPrima"), this));
    DM->TBITEM_MAT_OP->FieldByName(kMateriaPrima).setAsInteger(CodigoMateriaPrimaSelecionada);
    if (CodigoMateriaPrimaSelecionada > 0)
        focusNextAfter(DBLookupComboBox3);
}

void TFOrdemProducao::atualizar_subtotal_materia() {
    // Outside a row edit nothing is written. Otherwise subtotal = quantity × unit cost, for
    // example 2.5 × 4.00 = 10.00.
    if (!TabMaterias->editing())
        return;
    ClientDataset& linha = *DM->TBITEM_MAT_OP;
    linha.FieldByName(kSubtotal).setAsFloat(linha.FieldByName(kQuantidade).AsFloat() *
                                            linha.FieldByName(QStringLiteral("CUSTO")).AsFloat());
}

void TFOrdemProducao::DBEdit13Exit() {
    atualizar_subtotal_materia();
}

void TFOrdemProducao::DBEdit14Exit() {
    atualizar_subtotal_materia();
}

// Leaving the subtotal box recomputes it as well, so a typed subtotal gives way to quantity times
// cost.
void TFOrdemProducao::DBEdit15Exit() {
    atualizar_subtotal_materia();
}

// The raw stock of an order whose materials left it follows the row in the
// same operation: what the stored row held goes back to its material, what it
// holds now leaves the material it names now (one material: the difference).
// An order whose materials have not left stock moves nothing until a save.
void TFOrdemProducao::salvarMateria(bool /*novo*/) {
    ClientDataset& linha = *DM->TBITEM_MAT_OP;
    const QVariant materia = linha.FieldByName(kMateriaPrima).Value();
    // Without a name the code matches no raw material. The row then keeps its old description, and
    // the stock side receives a null material.
    const std::optional<QString> nome = nomeDaMateriaPrima(materia);
    if (nome)
        linha.FieldByName(QStringLiteral("DESC_MATERIA_PRIMA")).setAsString(*nome);
    atualizar_subtotal_materia();
    // The row code, the new state and the order are read before the apply. The first step reads
    // the stored row only when the order's materials have already left stock. The second step
    // moves stock only when the first step found that stored row.
    const qint64 codigo = linha.FieldByName(kCodigo).AsInteger();
    const LinhaMateria depois{nome ? materia : QVariant(),
                              linha.FieldByName(kQuantidade).AsFloat()};
    const qint64 ordem = currentCode();
    std::optional<LinhaMateria> antes;
    applyKeepingTyped(
        linha,
        [&] {
            if (materiasBaixadas(ordem))
                antes = linhaDeMateriaArmazenada(codigo);
        },
        [&] {
            if (antes)
                trocarEstoqueDaLinha(*antes, depois);
        });
    atualizar_totais_op();
}

void TFOrdemProducao::excluirMateria() {
    // Removes the stored row by its CODIGO, then recomputes the totals.
    excluirLinhaDeMateria(DM->TBITEM_MAT_OP->FieldByName(kCodigo).AsInteger());
    atualizar_totais_op();
}

// ---- the employees

DetailTab* TFOrdemProducao::buildEmployeesTab() {
    // Employee rows only have their name filled on save. Their delete uses the tab's default
    // handling.
    DetailTabConfig config = tabConfig("TabSheet3", QStringLiteral("Funcionários"),
                                       QStringLiteral("FUNC_OP"), QStringLiteral("TBFUNC_OP"));
    config.buttons = {"btnNovoFunc", "btnAlterarFunc", "btnSalvarFunc", "btnCancelarFunc",
                      "btnExcluirFunc"};
    config.sinkName = QStringLiteral("Edit3");
    config.novoRefusal = QStringLiteral(
        "É necessário estar em modo de edição para acrescentar funcionários à ordem de produção!");
    config.alterarRefusal = QStringLiteral(
        "É necessário estar em modo de edição para alterar funcionários à ordem de produção!");
    config.excluirRefusal = QStringLiteral(
        "É necessário estar em modo de edição para excluir funcionários à ordem de produção!");
    config.headerEditing = [this] { return ordemEmEdicao(); };
    auto* tab = new DetailTab(*this, config);
    btnNovoFunc = tab->btnNovo;
    btnAlterarFunc = tab->btnAlterar;
    btnSalvarFunc = tab->btnSalvar;
    btnCancelarFunc = tab->btnCancelar;
    btnExcluirFunc = tab->btnExcluir;
    tab->grid->addColumn(kFuncionario, QStringLiteral("CÓD."), 70);
    tab->grid->addColumn(QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("NOME DO FUNCIONÁRIO"),
                         330);
    tab->grid->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("OBSERVAÇÃO"), 400);
    buildEmployeeBoxes(*tab);
    tab->saveRow = [this](bool) { salvarFuncionario(); };
    return tab;
}

void TFOrdemProducao::buildEmployeeBoxes(DetailTab& tab) {
    QWidget* area = tab.boxes();
    DBEdit19 = tab.makeEdit("DBEdit19", kFuncionario, kCodeCharacters);
    DBLookupComboBox4 = tab.makeLookup("DBLookupComboBox4", kFuncionario, DM->DSVENDEDOR,
                                       QStringLiteral("NOME"), kListCharacters);
    btnFuncionario = makePickerButton(area, "btnFuncionario", QStringLiteral("Busca"));
    btnFuncionario->setToolTip(QStringLiteral("Consulta de Funcionários"));
    DBEdit20 = tab.makeEdit("DBEdit20", QStringLiteral("OBSERVACAO"), kListCharacters);
    // The observation box is placed with an extra argument of 2, unlike the other boxes.
    tab.placeBoxes({{DBEdit19, QStringLiteral("CÓD.")},
                    {DBLookupComboBox4, QStringLiteral("NOME DO FUNCIONÁRIO")},
                    {btnFuncionario, QString()},
                    {DBEdit20, QStringLiteral("OBSERVAÇÃO"), 2}});
    tab.setFirstField(DBEdit19);
}

void TFOrdemProducao::connectEmployeeHandlers() {
    using W = TFOrdemProducao;
    connectHandler(btnFuncionario, &QPushButton::clicked, this, &W::btnFuncionarioClick);
    // Enter or Down at the observation saves the row.
    DBEdit20->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnSalvarFunc->click();
        return true;
    };
}

void TFOrdemProducao::editar_funcionario() {
    TabFuncionarios->editar();
}

void TFOrdemProducao::navegar_funcionario() {
    TabFuncionarios->navegar();
    // With no order shown, the header's change and delete buttons are turned off.
    if (!dataset().Active() || dataset().IsEmpty()) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
}

void TFOrdemProducao::btnNovoFuncClick() {
    TabFuncionarios->novoClick();
}

void TFOrdemProducao::btnAlterarFuncClick() {
    TabFuncionarios->alterarClick();
}

void TFOrdemProducao::btnSalvarFuncClick() {
    TabFuncionarios->salvarClick();
}

void TFOrdemProducao::btnCancelarFuncClick() {
    TabFuncionarios->cancelarClick();
}

void TFOrdemProducao::btnExcluirFuncClick() {
    TabFuncionarios->excluirClick();
}

void TFOrdemProducao::btnFuncionarioClick() {
    // Same picking flow as the header's responsible employee, but the pick is written to the tab's
    // current row. A pick of 0 is written as well, and focus moves on only for a real code.
    ModoPesquisaFuncionario = true;
    showModal(createMenuWindow(QStringLiteral("TFVendedor"), this));
    DM->TBFUNC_OP->FieldByName(kFuncionario).setAsInteger(CodigoFuncionarioSelecionado);
    if (CodigoFuncionarioSelecionado > 0)
        focusNextAfter(DBLookupComboBox4);
}

// The name is the registry's when the code names an employee; otherwise the
// row keeps the name it had.
void TFOrdemProducao::salvarFuncionario() {
    ClientDataset& linha = *DM->TBFUNC_OP;
    const QString nome = nomeDoFuncionario(linha.FieldByName(kFuncionario).Value());
    if (!nome.isEmpty())
        linha.FieldByName(QStringLiteral("NOME_FUNCIONARIO")).setAsString(nome);
    // The row is applied with no extra step, so nothing else moves with it.
    applyKeepingTyped(linha);
}
