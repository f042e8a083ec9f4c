/*
 * Builds the movement-report filter window and turns its choices into a CriteriosMovimentacoes for
 * TFRelatorioMovimentacoes. Three radio groups pick rows of kRelatorios, kFiltros and kOrdens by
 * position, so each table's order must match its group's items; a group with no item falls back to
 * the table's stored index. montar_relatorio reads the choices, creates and opens the report, then
 * writes its title and explanation. builtReport and exportDataset dereference that report, so
 * montar_relatorio must run before them. A list text that is not found sets a flag, and
 * reportActionDone uses it to close the window.
 */
#include "stock/UFiltroMovimentacoes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Periods.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
const QString kCodigo = QStringLiteral("CODIGO");

// "Relatório de: ", in the order of its choices: the type of the rows and
// the report's title.
struct Relatorio {
    const char* escolha;
    const char* tipo;  // empty: entries and exits
    const char* titulo;
};
// Read by position: RGRelatorio's item index picks the row, because itemsOf builds the items from
// these rows in this order.
const Relatorio kRelatorios[] = {
    {"Entradas", "ENTRADA", "Relatório de Entradas"},
    {"Saídas", "SAIDA", "Relatório de Saídas"},
    {"Entradas e Saídas", "", "Relatório de Movimentações do Estoque"},
};
// Preselects "Entradas e Saídas", whose empty tipo is what criterios passes on.
constexpr int kRelatorioGuardado = 2;

// "Filtrar por: ", in the order of its choices: whether the rows are of the
// chosen product, and of which partner.
enum class Parte { Nenhuma, Fornecedor, Cliente };
struct Filtro {
    const char* escolha;
    // Whether criterios reads a product code from CBProduto and explicar names the product.
    bool produto;
    Parte parte;
};
const Filtro kFiltros[] = {
    {"Produto", true, Parte::Nenhuma},           {"Fornecedor", false, Parte::Fornecedor},
    {"Cliente", false, Parte::Cliente},          {"Fornecedor e Produto", true, Parte::Fornecedor},
    {"Cliente e Produto", true, Parte::Cliente}, {"Selecionar tudo", false, Parte::Nenhuma},
};
// Preselects "Selecionar tudo": no product and no partner, so criterios reads no code and explicar
// falls back to the text about every movement.
constexpr int kFiltroGuardado = 5;

// "Ordenar por: ", in the order of OrdemMovimentacoes.
const char* const kOrdens[] = {"Produto", "Fornecedor", "Cliente", "Data", "Valor"};
// Preselects "Produto", the first value of OrdemMovimentacoes in the order kOrdens follows.
constexpr int kOrdemGuardada = 0;

const QString kExplicacao =
    QStringLiteral("Este relatório diz respeito as movimentações de estoque");

// Takes any of the tables with an escolha member and keeps their order, so item i of the group is
// row i of the table.
QStringList itemsOf(auto& choices) {
    QStringList items;
    for (const auto& choice : choices) items << QString::fromUtf8(choice.escolha);
    return items;
}

DBRadioGroup* makeChoice(QWidget* parent, const char* name, const QString& caption,
                         const QStringList& items, int stored) {
    auto* group = new DBRadioGroup(parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setTitle(caption);
    group->setItems(items);
    // The stored index is both the group's starting item and the fallback that chosen uses.
    group->setItemIndex(stored);
    return group;
}

// The chosen item, or the stored one when a preset named no item.
int chosen(const DBRadioGroup& group, int stored) {
    const int index = group.ItemIndex();
    // E.g. RGFiltro with no item gives -1 here, so kFiltroGuardado 5 is used and the row is
    // "Selecionar tudo".
    return index >= 0 ? index : stored;
}

}  // namespace

TFFiltroMovimentacoes::TFFiltroMovimentacoes(QWidget* owner) : ReportFilterWindow(owner, true) {
    setObjectName(QStringLiteral("FFiltroMovimentacoes"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Movimentações"));
    auto* layout = new QVBoxLayout(inputs());
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(buildChoices());
    layout->addWidget(buildPeriod());
    layout->addWidget(buildLists());
    focusSink();
    connectHandlers();
    adjustSize();
}

TFFiltroMovimentacoes::~TFFiltroMovimentacoes() = default;

Form* TFFiltroMovimentacoes::formVariable() const {
    return FFiltroMovimentacoes;
}

// ---- layout

QWidget* TFFiltroMovimentacoes::buildChoices() {
    auto* area = new QWidget(inputs());
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    QStringList ordens;
    for (const char* ordem : kOrdens) ordens << QString::fromUtf8(ordem);
    RGRelatorio = makeChoice(area, "RGRelatorio", QStringLiteral("Relatório de: "),
                             itemsOf(kRelatorios), kRelatorioGuardado);
    RGFiltro = makeChoice(area, "RGFiltro", QStringLiteral("Filtrar por: "), itemsOf(kFiltros),
                          kFiltroGuardado);
    // Six filter choices in two columns make three rows; the stretch factor below gives this group
    // the row's spare width.
    RGFiltro->setColumns(2);
    RGOrdenar =
        makeChoice(area, "RGOrdenar", QStringLiteral("Ordenar por: "), ordens, kOrdemGuardada);
    row->addWidget(RGRelatorio);
    row->addWidget(RGFiltro, 1);
    row->addWidget(RGOrdenar);
    return area;
}

QWidget* TFFiltroMovimentacoes::buildPeriod() {
    auto* area = new QWidget(inputs());
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 4, 0, 4);
    txtDataInicial = new Edit(area);
    txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
    txtDataFinal = new Edit(area);
    txtDataFinal->setObjectName(QStringLiteral("txtDataFinal"));
    auto* de = new QLabel(QStringLiteral("Período de: "), area);
    de->setBuddy(txtDataInicial);
    auto* ate = new QLabel(QStringLiteral(" à "), area);
    ate->setBuddy(txtDataFinal);
    row->addWidget(de);
    // One loop sets both boxes alike; the " à " label goes in right after the first box, between
    // the two dates.
    for (Edit* date : {txtDataInicial, txtDataFinal}) {
        date->setEditMask(kDateMask);
        // Wide enough for the sample text plus 16 pixels, and fixed so the row's stretch goes to
        // its end.
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                            16);
        row->addWidget(date);
        if (date == txtDataInicial)
            row->addWidget(ate);
    }
    row->addStretch(1);
    return area;
}

QWidget* TFFiltroMovimentacoes::buildLists() {
    auto* area = new QWidget(inputs());
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        DatasetChoiceList** box;
        const char* name;
        const char* caption;
        DataSource* list;
        const char* column;
        int row;
        int cell;
    } lists[] = {
        {&CBProduto, "CBProduto", "Produto: ", DM->DSPRODUTOS, "DESCRICAO", 0, 0},
        {&CBGrupo, "CBGrupo", "Grupo: ", DM->DSGRUPO, "DESCRICAO", 1, 0},
        {&CBSubgrupo, "CBSubgrupo", "Subgrupo: ", DM->DSSUBGRUPO, "DESCRICAO", 1, 2},
        {&CBFornecedor, "CBFornecedor", "Fornecedor: ", DM->DSFORNECEDOR, "DESCRICAO", 2, 0},
        {&CBCliente, "CBCliente", "Cliente: ", DM->DSCLIENTE, "NOME", 2, 2},
    };
    // Each entry builds a box and its caption and writes the box back through its member pointer,
    // so the members are set only after this loop. E.g. CBSubgrupo at row 1, cell 2 puts its
    // caption in column 2 and its box in column 3.
    for (const auto& list : lists) {
        auto* box = new DatasetChoiceList(area);
        box->setObjectName(QString::fromLatin1(list.name));
        box->setStyle(ComboStyle::DropDownList);
        box->setCharCase(CharCase::Upper);
        box->setList(list.list, QString::fromLatin1(list.column));
        auto* caption = new QLabel(QString::fromUtf8(list.caption), area);
        caption->setBuddy(box);
        grid->addWidget(caption, list.row, list.cell);
        // The product list runs across both columns.
        grid->addWidget(box, list.row, list.cell + 1, 1, list.row == 0 ? 3 : 1);
        *list.box = box;
    }
    // Columns 1 and 3 hold the boxes and share the spare width; the captions in columns 0 and 2
    // keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return area;
}

// Enter in a list previews the report; the date boxes move on Enter, Down and Up.
void TFFiltroMovimentacoes::connectHandlers() {
    // Each of the five lists, group and subgroup included, clicks btnVisualizar on Return or
    // Enter.
    for (DatasetChoiceList* list : {CBProduto, CBGrupo, CBSubgrupo, CBFornecedor, CBCliente})
        list->OnKeyDown = clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter}, btnVisualizar}});
}

// ---- handlers

// The lists follow their datasets; the period is the current month.
void TFFiltroMovimentacoes::FormShow() {
    for (ClientDataset* dataset :
         {DM->TBPRODUTOS, DM->TBGRUPO, DM->TBSUBGRUPO, DM->TBFORNECEDOR, DM->TBCLIENTE})
        openIfClosed(*dataset);
    const PeriodTexts mes = periodoMes(Clock::today());
    txtDataInicial->setText(mes.inicial);
    txtDataFinal->setText(mes.final);
}

// The report reads its own rows: the data module's movements are not read
// again for it, and its names are looked up by key in the loaded rows.
void TFFiltroMovimentacoes::montar_relatorio() {
    moveFocusToSink();
    // Cleared before the codes are read, so a miss from an earlier report does not close the
    // window after this one.
    naoEncontrado_ = false;
    // codigoEscolhido reads codes from these datasets, so they are opened before criterios runs.
    for (ClientDataset* dataset : {DM->TBPRODUTOS, DM->TBFORNECEDOR, DM->TBCLIENTE})
        openIfClosed(*dataset);
    const CriteriosMovimentacoes escolhidos = criterios();
    // Created with this window as parent; builtReport and exportDataset reach the report through
    // this pointer.
    FRelatorioMovimentacoes = new TFRelatorioMovimentacoes(this);
    FRelatorioMovimentacoes->abrir(escolhidos);
    // The texts are written after abrir, from the same radio groups and list texts the criteria
    // came from.
    explicar(*FRelatorioMovimentacoes);
}

qint64 TFFiltroMovimentacoes::codigoEscolhido(DatasetChoiceList& list,
                                              const QString& naoEncontrado) {
    // On a match the code comes from the CODIGO field of the list's dataset as locate leaves it;
    // an empty text, or one not in the list, shows the message instead.
    if (list.locate(list.Text()))
        return list.listSource()->DataSet()->FieldByName(kCodigo).AsInteger();
    showInformation(naoEncontrado);
    // Remembered for reportActionDone; the 0 returned stays in the criteria.
    naoEncontrado_ = true;
    return 0;
}

// The period first (a date that is none stops here), then the type, the
// chosen rows and the order.
CriteriosMovimentacoes TFFiltroMovimentacoes::criterios() {
    CriteriosMovimentacoes escolhidos;
    escolhidos.dataInicial = StrToDate(txtDataInicial->Text());
    escolhidos.dataFinal = StrToDate(txtDataFinal->Text());
    escolhidos.tipo =
        QString::fromLatin1(kRelatorios[chosen(*RGRelatorio, kRelatorioGuardado)].tipo);
    // E.g. "Cliente e Produto" (index 4) reads CBProduto and then CBCliente; each list not found
    // shows its own message, so two messages can appear.
    const Filtro& filtro = kFiltros[chosen(*RGFiltro, kFiltroGuardado)];
    if (filtro.produto)
        escolhidos.produto = codigoEscolhido(*CBProduto, QStringLiteral("Produto não encontrado!"));
    if (filtro.parte == Parte::Fornecedor)
        escolhidos.fornecedor =
            codigoEscolhido(*CBFornecedor, QStringLiteral("Fornecedor não encontrado!"));
    if (filtro.parte == Parte::Cliente)
        escolhidos.cliente = codigoEscolhido(*CBCliente, QStringLiteral("Cliente não encontrado!"));
    // The cast relies on kOrdens listing the items in the order of OrdemMovimentacoes; e.g. item
    // 3, "Data", becomes the fourth value.
    escolhidos.ordem = static_cast<OrdemMovimentacoes>(chosen(*RGOrdenar, kOrdemGuardada));
    return escolhidos;
}

// The title, what the rows are of, and the period as typed.
void TFFiltroMovimentacoes::explicar(TFRelatorioMovimentacoes& relatorio) const {
    const Filtro& filtro = kFiltros[chosen(*RGFiltro, kFiltroGuardado)];
    QString explicacao;
    // E.g. "Fornecedor e Produto" with supplier X and product Y gives kExplicacao + " do
    // fornecedor X" and then " e do produto Y"; "Produto" alone starts the sentence with " do
    // produto Y".
    if (filtro.parte == Parte::Fornecedor)
        explicacao = kExplicacao + QStringLiteral(" do fornecedor ") + CBFornecedor->Text();
    else if (filtro.parte == Parte::Cliente)
        explicacao = kExplicacao + QStringLiteral(" do cliente ") + CBCliente->Text();
    if (filtro.produto)
        explicacao += explicacao.isEmpty()
                          ? kExplicacao + QStringLiteral(" do produto ") + CBProduto->Text()
                          : QStringLiteral(" e do produto ") + CBProduto->Text();
    // Only "Selecionar tudo" reaches here, because every other choice names a product or a
    // partner.
    if (explicacao.isEmpty())
        explicacao = QStringLiteral(
            "Este relatório diz respeito a todas as movimentações de estoque registradas no "
            "sistema.");
    relatorio.Explicacao->setCaption(explicacao);
    // The dates are shown as typed, not as converted by criterios.
    relatorio.Explicacao2->setCaption(QStringLiteral("no período de ") + txtDataInicial->Text() +
                                      QStringLiteral(" à ") + txtDataFinal->Text());
    relatorio.Titulo->setCaption(
        QString::fromUtf8(kRelatorios[chosen(*RGRelatorio, kRelatorioGuardado)].titulo));
}

Report& TFFiltroMovimentacoes::builtReport() {
    return *FRelatorioMovimentacoes->QuickRep1;
}

ClientDataset& TFFiltroMovimentacoes::exportDataset() {
    return *FRelatorioMovimentacoes->TBRelatorio;
}

QString TFFiltroMovimentacoes::exportTitle() const {
    return QStringLiteral("Relatório de Movimentações");
}

// A choice that was not found closes the window once its report is done.
void TFFiltroMovimentacoes::reportActionDone() {
    if (naoEncontrado_)
        close();
}
