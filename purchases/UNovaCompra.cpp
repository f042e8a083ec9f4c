/*
 * Completes one purchase of products from a supplier on the shared document entry window,
 * configured for the purchase kind by compraConfig. The constructor builds the header group of
 * purchase fields and connects the three picker buttons. prepareHeader then enables those pickers
 * by the signed-in user's right and by whether each window is registered, stores the current
 * document in CodigoCompraAtual and reloads the three lists the lookups read. After each item is
 * saved, afterItemSaved compares the typed unit price with the product's stored purchase price.
 * When the two differ and the user agrees, it rewrites the purchase and sale prices in one
 * operation.
 */
#include "purchases/UNovaCompra.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ModeVariables.h"
#include "core/Rights.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "forms/ParcelasPanel.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/Transaction.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kAcessoCadastros = QStringLiteral("ACESSO_CADASTROS");
// Margins are percentages: a MARGEM_LUCRO of 30 adds 30 / 100 of the purchase price.
constexpr double kPorCento = 100;

// The texts and switches handed to DocumentEntryWindow by the constructor: no stock check and no
// cash-and-change, item quantity starting at 1, and titles written at conclusion.
EntryWindowConfig compraConfig() {
    EntryWindowConfig config;
    config.caption = QStringLiteral("Nerabel - Nova Compra de Produtos");
    config.itemsCaption = QStringLiteral("ITENS DA COMPRA");
    config.concludeButton = QStringLiteral("Concluir Compra");
    config.cancelButton = QStringLiteral("Cancelar Compra");
    config.noItems = QStringLiteral("Para concluir a compra é necessário incluir itens!");
    config.partyMissing = QStringLiteral("Fornecedor não encontrado!");
    config.concluded = kCompraRealizada;
    config.duplicateNote.clear();  // suppliers' invoice numbers may repeat
    config.partyChain = QStringLiteral("FORNECEDOR");
    config.precoOfertado = QStringLiteral("PRECO_COMPRA");
    config.paymentKindCaption = QStringLiteral("CONDIÇÃO DE PAGAMENTO");
    config.stockCheck = false;
    config.cashAndChange = false;
    config.productMissing.clear();
    config.productGone = kItensNaoCadastrados;
    config.discountWithoutTotal.clear();
    config.shortcuts = false;
    config.startQuantity = 1;
    config.titlesWrittenAtConclusion = true;
    return config;
}

// Read fresh; only a user found whose right is exactly "NAO" is refused.
bool mayPickRegistrations() {
    const UserRights user = rights::readSignedInUser();
    return !(user.found && user.denies(kAcessoCadastros));
}

// The stored PRECO_COMPRA, which afterItemSaved compares exactly with the typed unit price: stored
// 10 against typed 10 skips the question, while 10 against 10.01 asks it.
double precoCompraGuardado(qint64 produto) {
    return Query::scalarFloat(*DM->SQLConnection1,
                              QStringLiteral("select PRECO_COMPRA from TPRODUTO where CODIGO = :p"),
                              {{QStringLiteral("p"), produto}});
}

// The sale price follows the stored margin, read inside the same statement.
void atualizarPrecos(qint64 produto, double precoCompra) {
    Query update(*DM->SQLConnection1);
    // Example: price 10 and margin 30 give PRECO_VENDA 10 + 10 * 30 / 100 = 13. A null margin
    // counts as 0, so the sale price then equals the purchase price. The single :preco parameter
    // appears three times and is set once.
    update.SQL() << QStringLiteral("update TPRODUTO set PRECO_COMPRA = :preco,")
                 << QStringLiteral(
                        "  PRECO_VENDA = :preco + :preco * coalesce(MARGEM_LUCRO, 0) / 100")
                 << QStringLiteral("where CODIGO = :produto");
    update.ParamByName(QStringLiteral("preco")).setAsFloat(precoCompra);
    update.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    update.ExecSQL();
}

void enablePicker(QPushButton* picker, const char* window, bool allowed) {
    // The button is clickable only when the right allows it and the named window is registered
    // with the menu.
    picker->setEnabled(allowed && menuWindowRegistered(QString::fromLatin1(window)));
}

}  // namespace

// Same rule as the update in atualizarPrecos: 20 with a margin of 25 gives 20 + 20 * 25 / 100 =
// 25.
double precoVendaPorMargem(double precoCompra, double margemLucro) {
    return precoCompra + precoCompra * margemLucro / kPorCento;
}

TFNovaCompra::TFNovaCompra(QWidget* owner)
    : DocumentEntryWindow(owner, DocumentKind::compra(), compraConfig()) {
    setObjectName(QStringLiteral("FNovaCompra"));
    // buildHeader creates the picker buttons and lookups, so it runs before the handlers below
    // connect to them.
    setHeaderPanel(buildHeader());
    using W = TFNovaCompra;
    connectHandler(btnCliente, &QPushButton::clicked, this, &W::btnClienteClick);
    connectHandler(btnVendedor, &QPushButton::clicked, this, &W::btnVendedorClick);
    connectHandler(btnTransportadora, &QPushButton::clicked, this, &W::btnTransportadoraClick);
    for (DBLookupComboBox* list : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox4})
        backOnBackspace(list);
    // A purchase's payables are written again as a whole, never re-dated one by one.
    parcelas->btnGerarParcelas->setText(QStringLiteral("Gerar Parcelas a Serem Pagas"));
    parcelas->btnAlterarVenc->hide();
    parcelas->AlterarDatadeVencimento1->setVisible(false);
}

Form* TFNovaCompra::formVariable() const {
    return FNovaCompra;
}

QWidget* TFNovaCompra::buildHeader() {
    auto* group = new QGroupBox(QStringLiteral("DADOS DA COMPRA"), this);
    group->setObjectName(QStringLiteral("PanelDados"));
    // Each edit is bound to a column of the purchase header row; the code box is read-only.
    DBEdit1 = makeHeaderEdit("DBEdit1", kCodigo);
    DBEdit1->setReadOnly(true);
    DBEdit3 = makeHeaderEdit("DBEdit3", QStringLiteral("NR_NOTA"));
    DBEdit4 = makeHeaderEdit("DBEdit4", QStringLiteral("DATA"));
    DBEdit17 = makeHeaderEdit("DBEdit17", QStringLiteral("VALOR_FRETE"));
    DBEdit2 = makeHeaderEdit("DBEdit2", QStringLiteral("FORNECEDOR"));
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", DM->DSCOMPRA, QStringLiteral("FORNECEDOR"),
                                   DM->DSFORNECEDOR, QStringLiteral("DESCRICAO"));
    btnCliente = makePickerButton(group, "btnCliente", QStringLiteral("..."));
    DBEdit9 = makeHeaderEdit("DBEdit9", QStringLiteral("EMPRESA"));
    DBLookupComboBox2 = makeLookup("DBLookupComboBox2", DM->DSCOMPRA, QStringLiteral("EMPRESA"),
                                   DM->DSEMPRESA, QStringLiteral("NOME_FANTASIA"));
    btnVendedor = makePickerButton(group, "btnVendedor", QStringLiteral("..."));
    DBEdit18 = makeHeaderEdit("DBEdit18", QStringLiteral("TRANSPORTADORA"));
    DBLookupComboBox4 =
        makeLookup("DBLookupComboBox4", DM->DSCOMPRA, QStringLiteral("TRANSPORTADORA"),
                   DM->DSTRANSPORTADORA, QStringLiteral("NOME"));
    btnTransportadora = makePickerButton(group, "btnTransportadora", QStringLiteral("..."));
    for (DBEdit* code : {DBEdit1, DBEdit2, DBEdit9, DBEdit18}) setCodeWidth(code);
    for (QPushButton* picker : {btnCliente, btnVendedor, btnTransportadora}) setPickerWidth(picker);
    auto* rows = new QVBoxLayout(group);
    rows->addLayout(captionedRow(group, {{QStringLiteral("CÓDIGO"), {DBEdit1}},
                                         {QStringLiteral("NÚMERO DA NOTA"), {DBEdit3}},
                                         {QStringLiteral("DATA"), {DBEdit4}},
                                         {QStringLiteral("VALOR DO FRETE"), {DBEdit17}}}));
    rows->addLayout(captionedRow(
        group, {{QStringLiteral("FORNECEDOR"), {DBEdit2, DBLookupComboBox1, btnCliente}},
                {QStringLiteral("EMPRESA"), {DBEdit9, DBLookupComboBox2, btnVendedor}}}));
    rows->addLayout(captionedRow(group, {{QStringLiteral("TRANSPORTADORA"),
                                          {DBEdit18, DBLookupComboBox4, btnTransportadora}}}));
    return group;
}

// The lists show what is stored now, a row another desktop added included.
void TFNovaCompra::prepareHeader() {
    const bool pickers = mayPickRegistrations();
    enablePicker(btnCliente, "TFFornecedor", pickers);
    enablePicker(btnVendedor, "TFEmpresa", pickers);
    enablePicker(btnTransportadora, "TFTransportadora", pickers);
    // Refreshed each time the header is prepared. The order window also writes this variable when
    // it converts an order.
    CodigoCompraAtual = documento();
    for (ClientDataset* lista : {DM->TBFORNECEDOR, DM->TBEMPRESA, DM->TBTRANSPORTADORA}) {
        if (lista->Active())
            lista->Refresh();
        else
            lista->Open();
    }
}

// Answers the base window with the same fresh read that prepareHeader uses for the header pickers.
bool TFNovaCompra::mayPick() const {
    return mayPickRegistrations();
}

QWidget* TFNovaCompra::partyBox() const {
    return DBEdit2;
}

QWidget* TFNovaCompra::firstBox() const {
    return DBEdit3;
}

// These pickers help look a record up; the purchase's columns are typed.
void TFNovaCompra::btnClienteClick() {
    // Opens the supplier window with ModoPesquisa set to true. The carrier handler below opens its
    // window without setting ModoPesquisa, so the flag keeps whatever value was last written.
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFFornecedor"), this);
}

void TFNovaCompra::btnVendedorClick() {
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFEmpresa"), this);
}

void TFNovaCompra::btnTransportadoraClick() {
    showMenuWindowOnSearchPage(QStringLiteral("TFTransportadora"), this);
}

void TFNovaCompra::afterItemSaved(qint64 produto, double precoUnitario) {
    // Short-circuit order matters: the question is asked only when the stored price differs from
    // the typed one. A matching price, or a refusal, leaves the product untouched.
    if (precoCompraGuardado(produto) == precoUnitario || !confirm(kAtualizarPrecoCompra))
        return;
    runOperation(*DM->SQLConnection1, [&](TransactionScope& scope) {
        // The update runs inside the operation on the shared connection. showStoredRow runs
        // afterwards, so the product list shows the row with its new prices.
        scope.involve(DM->TBPRODUTOS, produto);
        atualizarPrecos(produto, precoUnitario);
    });
    showStoredRow(DM->TBPRODUTOS, produto);
}
