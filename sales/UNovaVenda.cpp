/*
 * Specializes the document entry window for sales: it builds the sale's header fields, offers a
 * note number made from the sale code, lets users with the right pick the client and the seller
 * through their registration windows, and approves a conclusion only after a credit check. The
 * check adds the client's stored open titles, other than this sale's, to the open titles the
 * window holds for this sale and compares the sum with the client's limit; going over only asks
 * the user to confirm. After concluding, it offers to pass the sale to documentarVenda.
 */
#include "sales/UNovaVenda.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ModeVariables.h"
#include "core/Rights.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "forms/ParcelasPanel.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "sales/URComprovanteVenda.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kAcessoCadastros = QStringLiteral("ACESSO_CADASTROS");
// The note number offered: the sale code with at least five digits.
const QString kPictureNota = QStringLiteral("00000");

// The states of titles that use no credit.
const QStringList kEstadosSemCredito = {QStringLiteral("PAGO"),      QStringLiteral("Pago"),
                                        QStringLiteral("pago"),      QStringLiteral("CANCELADO"),
                                        QStringLiteral("Cancelado"), QStringLiteral("cancelado")};

// Captions and messages the shared entry window shows for a sale, with CLIENTE as the party's
// chain.
EntryWindowConfig vendaConfig() {
    EntryWindowConfig config;
    config.caption = QStringLiteral("Nerabel - Nova Venda");
    config.itemsCaption = QStringLiteral("ITENS DA VENDA");
    config.concludeButton = QStringLiteral("Concluir Venda (F5)");
    config.cancelButton = QStringLiteral("Cancelar Venda (ESC)");
    config.noItems =
        QStringLiteral("Insira algum iten a venda, para que seja possível concluí-la!");
    config.partyMissing = QStringLiteral("Informe o cliente antes de concluir a venda!");
    config.concluded = QStringLiteral("Venda Realizada com Sucesso !");
    config.duplicateNote = QStringLiteral("Nota já foi lançada!");
    config.partyChain = QStringLiteral("CLIENTE");
    config.concludesWithZeroTotal = true;
    return config;
}

// The client's limit as stored now (0 when empty or the client is gone).
double limiteCredito(qint64 cliente) {
    return Query::scalarFloat(
        *DM->SQLConnection1,
        QStringLiteral("select LIMITE_CREDITO from TCLIENTE where CODIGO = :cliente"),
        {{QStringLiteral("cliente"), cliente}});
}

// QCredito: the client's stored titles in any state but paid or cancelled
// (an empty state counts as none), but this sale's, which its conclusion
// replaces.
double creditoEmUso(qint64 cliente, qint64 venda) {
    Query query(*DM->SQLConnection1);
    // "is distinct from" also counts the client's titles without a sale, which a plain <> would
    // drop for their null VENDA; a null ESTADO makes "not in" unknown, so such titles are left
    // out.
    query.SQL() << QStringLiteral("select sum(VALOR) as TOTAL from TCONTREC")
                << QStringLiteral("where CLIENTE = :CLIENTE and ESTADO not in (:ESTADO1, :ESTADO2,")
                << QStringLiteral(":ESTADO3, :ESTADO4, :ESTADO5, :ESTADO6)")
                << QStringLiteral("and VENDA is distinct from :VENDA");
    query.ParamByName(QStringLiteral("CLIENTE")).setAsInteger(cliente);
    query.ParamByName(QStringLiteral("VENDA")).setAsInteger(venda);
    // The six spellings fill :ESTADO1 to :ESTADO6 in order; the SQL must list as many parameters
    // as the list has entries.
    for (int i = 0; i < kEstadosSemCredito.size(); ++i)
        query.ParamByName(QStringLiteral("ESTADO%1").arg(i + 1)).setAsString(kEstadosSemCredito[i]);
    query.Open();
    return query.FieldByName(QStringLiteral("TOTAL")).AsFloat();
}

// What the sale's own titles, still kept by the window, add to it.
double creditoDaVenda(const std::optional<InstalmentPlan>& titulos) {
    // No plan yet counts as 0. Matching is exact and case-sensitive, as in the SQL: "Pago" is
    // excluded, "PAGO " with a trailing space counts.
    double emAberto = 0;
    if (titulos)
        for (const TitleRow& titulo : titulos->titulos)
            if (!kEstadosSemCredito.contains(titulo.estado))
                emAberto += titulo.valor;
    return emAberto;
}

// Read fresh; a user not found may pick nothing.
bool mayPickRegistrations() {
    // Read on every call rather than kept, so a change of rights applies at the next check.
    const UserRights user = rights::readSignedInUser();
    return user.found && !user.denies(kAcessoCadastros);
}

}  // namespace

bool limiteAlcancado(double limiteCredito, double emAberto) {
    // A limit of zero or less means no limit. Otherwise the limit is reached once the open amount
    // equals it: with a limit of 1000, 1000 open is reached and 999.99 is not.
    return limiteCredito > 0 && !(limiteCredito > emAberto);
}

TFNovaVenda::TFNovaVenda(QWidget* owner)
    : DocumentEntryWindow(owner, DocumentKind::venda(), vendaConfig()) {
    setObjectName(QStringLiteral("FNovaVenda"));
    // The header creates btnCliente and btnVendedor, so it must be built before their clicks are
    // connected.
    setHeaderPanel(buildHeader());
    connectHandler(btnCliente, &QPushButton::clicked, this, &TFNovaVenda::btnClienteClick);
    connectHandler(btnVendedor, &QPushButton::clicked, this, &TFNovaVenda::btnVendedorClick);
    for (DBLookupComboBox* list : {DBLookupComboBox1, DBLookupComboBox2}) backOnBackspace(list);
}

Form* TFNovaVenda::formVariable() const {
    return FNovaVenda;
}

QWidget* TFNovaVenda::buildHeader() {
    auto* group = new QGroupBox(QStringLiteral("DADOS DA VENDA"), this);
    group->setObjectName(QStringLiteral("PanelDados"));
    DBEdit1 = makeHeaderEdit("DBEdit1", kCodigo);
    DBEdit1->setReadOnly(true);
    DBEdit2 = makeHeaderEdit("DBEdit2", QStringLiteral("NR_NOTA"));
    DBEdit3 = makeHeaderEdit("DBEdit3", QStringLiteral("DATA"));
    DBEdit4 = makeHeaderEdit("DBEdit4", QStringLiteral("CLIENTE"));
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", DM->DSVENDA, QStringLiteral("CLIENTE"),
                                   DM->DSCLIENTE, QStringLiteral("NOME"));
    btnCliente = makeButton(group, "btnCliente", QStringLiteral("..."));
    DBEdit9 = makeHeaderEdit("DBEdit9", QStringLiteral("VENDEDOR"));
    DBLookupComboBox2 = makeLookup("DBLookupComboBox2", DM->DSVENDA, QStringLiteral("VENDEDOR"),
                                   DM->DSVENDEDOR, QStringLiteral("NOME"));
    btnVendedor = makeButton(group, "btnVendedor", QStringLiteral("..."));
    for (DBEdit* code : {DBEdit1, DBEdit4, DBEdit9}) setCodeWidth(code);
    for (QPushButton* picker : {btnCliente, btnVendedor}) setPickerWidth(picker);
    auto* rows = new QVBoxLayout(group);
    // Code, note and date; then the client and the seller, whose lists share the width.
    rows->addLayout(captionedRow(group, {{QStringLiteral("CÓDIGO"), {DBEdit1}},
                                         {QStringLiteral("NÚMERO DA NOTA"), {DBEdit2}},
                                         {QStringLiteral("DATA"), {DBEdit3}}}));
    rows->addLayout(captionedRow(
        group, {{QStringLiteral("CLIENTE"), {DBEdit4, DBLookupComboBox1, btnCliente}},
                {QStringLiteral("VENDEDOR"), {DBEdit9, DBLookupComboBox2, btnVendedor}}}));
    return group;
}

void TFNovaVenda::prepareHeader() {
    const bool pickers = mayPickRegistrations();
    // Each picker needs both the user's right and its window registered in the menu.
    btnCliente->setEnabled(pickers && menuWindowRegistered(QStringLiteral("TFCliente")));
    btnVendedor->setEnabled(pickers && menuWindowRegistered(QStringLiteral("TFVendedor")));
    // Sale 42 is offered note "00042"; sale 123456 keeps all six digits.
    header()
        .FieldByName(QStringLiteral("NR_NOTA"))
        .setAsString(FormatFloat(kPictureNota, documento()));
    // The client and seller lists feed the lookup boxes, so they are opened if closed.
    for (ClientDataset* lista : {DM->TBCLIENTE, DM->TBVENDEDOR})
        if (!lista->Active())
            lista->Open();
}

bool TFNovaVenda::mayPick() const {
    return mayPickRegistrations();
}

QWidget* TFNovaVenda::partyBox() const {
    return DBEdit4;
}

QWidget* TFNovaVenda::firstBox() const {
    return DBEdit2;
}

void TFNovaVenda::btnClienteClick() {
    ModoPesquisa = true;
    // Cleared before the search so a code left from an earlier pick is not applied when the user
    // picks nothing.
    CodigoClienteSelecionado = 0;
    showMenuWindowOnSearchPage(QStringLiteral("TFCliente"), this);
    if (CodigoClienteSelecionado > 0)
        header().FieldByName(QStringLiteral("CLIENTE")).setAsInteger(CodigoClienteSelecionado);
}

void TFNovaVenda::btnVendedorClick() {
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFVendedor"), this);
    ClientDataset& vendedores = *DM->TBVENDEDOR;
    // Takes the seller row current in TBVENDEDOR once the search window closes, only when the list
    // is open, not empty and that row's code is positive.
    if (vendedores.Active() && !vendedores.IsEmpty() &&
        vendedores.FieldByName(kCodigo).AsInteger() > 0)
        header()
            .FieldByName(QStringLiteral("VENDEDOR"))
            .setAsInteger(vendedores.FieldByName(kCodigo).AsInteger());
}

// The sale's own open titles, about to be stored, count with the client's others.
bool TFNovaVenda::checa_credito_cliente() {
    const qint64 cliente = header().FieldByName(QStringLiteral("CLIENTE")).AsInteger();
    // Passing documento() leaves this sale's stored titles out and the window's own open titles
    // are added instead, so a sale concluded again is not counted twice.
    const double emAberto =
        creditoEmUso(cliente, documento()) + creditoDaVenda(parcelas->titulos());
    if (!limiteAlcancado(limiteCredito(cliente), emAberto))
        return true;
    // At or past the limit the user decides; confirming approves the sale anyway.
    return confirm(kLimiteUltrapassado);
}

bool TFNovaVenda::approve() {
    if (checa_credito_cliente())
        return true;
    // Reached only when the user declined to go past the limit.
    showInformation(kVendaNaoAprovada);
    return false;
}

void TFNovaVenda::afterConclusion(qint64 venda) {
    // Offered only after the sale is concluded, passing the window's parent along with the sale
    // code.
    if (confirm(kImprimirComprovante))
        documentarVenda(parentWidget(), venda);
}
