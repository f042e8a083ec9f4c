/*
 * Runs the stock report filter window: three radio groups choose the filter, which stock levels to
 * show and the order, and four lists choose a product, group, subgroup or supplier by description.
 * criteriaAccepted refuses a used group, subgroup or supplier list whose text matches no row.
 * montar_relatorio builds the select from the radio choices, binds each parameter that the filter
 * uses from the lists and opens the rows of a new TFRelatorioEstoque; builtReport and
 * exportDataset then hand out that report and its rows. The filter's item index decides which
 * lists are read.
 */
#include "stock/UFiltroEstoque.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Seams.h"
#include "stock/URelatorioEstoque.h"

namespace {

// "Filtrar por: ", in the order of its items.
enum Filtro { kPorProduto, kPorGrupo, kPorSubgrupo, kPorFornecedor, kPorGrupoEFornecedor, kTodos };
// "Mostrar Produtos", in the order of its items.
enum Mostrar { kMostrarTodos, kEmFalta, kAbaixoDoMinimo, kAcimaDoMaximo };

const QString kCodigo = QStringLiteral("CODIGO");

// The report's select: every product with its supplier's, group's and
// subgroup's descriptions, the conditions chosen (each a bound parameter:
// :descricao, :grupo, :subgrupo, :fornecedor) and the order.
QString stockReportSql(int filtro, int mostrar, int ordenar) {
    // With "Grupo e Fornecedor", "Itens em Falta" and order 2, this gives "where
    // TPRODUTO.FORNECEDOR = :fornecedor and TPRODUTO.GRUPO = :grupo and TPRODUTO.ESTOQUEATUAL <= 0
    // order by TGRUPO.DESCRICAO"; kTodos with kMostrarTodos adds no where clause.
    QStringList conditions;
    if (filtro == kPorProduto)
        conditions << QStringLiteral("TPRODUTO.DESCRICAO = :descricao");
    if (filtro == kPorFornecedor || filtro == kPorGrupoEFornecedor)
        conditions << QStringLiteral("TPRODUTO.FORNECEDOR = :fornecedor");
    if (filtro == kPorGrupo || filtro == kPorGrupoEFornecedor)
        conditions << QStringLiteral("TPRODUTO.GRUPO = :grupo");
    if (filtro == kPorSubgrupo)
        conditions << QStringLiteral("TPRODUTO.SUBGRUPO = :subgrupo");
    if (mostrar == kEmFalta)
        conditions << QStringLiteral("TPRODUTO.ESTOQUEATUAL <= 0");
    if (mostrar == kAbaixoDoMinimo)
        conditions << QStringLiteral("TPRODUTO.ESTOQUEATUAL < TPRODUTO.ESTOQUE_MINIMO");
    if (mostrar == kAcimaDoMaximo)
        conditions << QStringLiteral("TPRODUTO.ESTOQUEATUAL > TPRODUTO.ESTOQUE_MAXIMO");
    const QStringList orders = {
        QStringLiteral("TPRODUTO.DESCRICAO"), QStringLiteral("TPRODUTO.ESTOQUEATUAL"),
        QStringLiteral("TGRUPO.DESCRICAO"), QStringLiteral("TSUBGRUPO.DESCRICAO")};
    QString sql = QStringLiteral(
        "select TPRODUTO.DESCRICAO, TPRODUTO.CODIGOBARRAS, TPRODUTO.UNIDADE, "
        "TPRODUTO.ESTOQUEATUAL * TPRODUTO.PRECO_COMPRA as TOTAL, "
        "TPRODUTO.ESTOQUEATUAL * TPRODUTO.PRECO_VENDA as TOTALVENDA, "
        "TPRODUTO.REFERENCIA, TPRODUTO.CODIGO, TPRODUTO.ESTOQUE_MINIMO, "
        "TPRODUTO.ESTOQUE_MAXIMO, TPRODUTO.PRECO_COMPRA, TPRODUTO.PRECO_VENDA, "
        "TPRODUTO.ESTOQUEATUAL, TGRUPO.DESCRICAO, TSUBGRUPO.DESCRICAO, "
        "TFORNECEDOR.DESCRICAO as fornecedor "
        "from TPRODUTO "
        "left join TFORNECEDOR on (TPRODUTO.FORNECEDOR = TFORNECEDOR.CODIGO) "
        "left join TGRUPO on (TPRODUTO.GRUPO = TGRUPO.CODIGO) "
        "left join TSUBGRUPO on (TPRODUTO.SUBGRUPO = TSUBGRUPO.CODIGO) ");
    // The trailing space keeps "order by" apart from the last condition.
    if (!conditions.isEmpty())
        sql += QStringLiteral("where ") + conditions.join(QStringLiteral(" and ")) + u' ';
    // An order index out of range, -1 included, falls back to ordering by product description.
    return sql + QStringLiteral("order by ") + orders.value(ordenar, orders.first());
}

// The code of the row whose description is the list's text exactly, or -1.
qint64 codeOfChoice(const DatasetChoiceList& choice) {
    // Only an exact match of the list's text counts; when locate succeeds, CODIGO is read from the
    // list source's dataset.
    if (!choice.locate(choice.Text()))
        return -1;
    return choice.listSource()->DataSet()->FieldByName(kCodigo).AsInteger();
}

DBRadioGroup* radioGroup(QWidget* parent, const char* name, const QString& title,
                         const QStringList& items, int stored) {
    auto* group = new DBRadioGroup(parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setTitle(title);
    group->setItems(items);
    // The group starts on the given item.
    group->setItemIndex(stored);
    return group;
}

}  // namespace

TFFiltroEstoque::TFFiltroEstoque(QWidget* owner) : ReportFilterWindow(owner, true) {
    setObjectName(QStringLiteral("FFiltroEstoque"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Estoque"));
    auto* layout = new QVBoxLayout(inputs());
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(buildChoices());
    layout->addWidget(buildLists());
    adjustSize();
}

QWidget* TFFiltroEstoque::buildChoices() {
    auto* area = new QWidget(inputs());
    RGFiltro =
        radioGroup(area, "RGFiltro", QStringLiteral("Filtrar por: "),
                   {QStringLiteral("Produto"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"),
                    QStringLiteral("Fornecedor"), QStringLiteral("Grupo e Fornecedor"),
                    QStringLiteral("Selecionar Todos")},
                   kTodos);
    RGMostrar = radioGroup(area, "RGMostrar", QStringLiteral("Mostrar Produtos"),
                           {QStringLiteral("Todos"), QStringLiteral("Itens em Falta no Estoque"),
                            QStringLiteral("Itens Abaixo do Estoque Mínimo"),
                            QStringLiteral("Itens Acima do Estoque Máximo")},
                           kMostrarTodos);
    RGOrdenar = radioGroup(area, "RGOrdenar", QStringLiteral("Ordenar por: "),
                           {QStringLiteral("Produto"), QStringLiteral("Estoque Atual"),
                            QStringLiteral("Grupo"), QStringLiteral("Subgrupo")},
                           0);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    for (DBRadioGroup* group : {RGFiltro, RGMostrar, RGOrdenar}) row->addWidget(group);
    return area;
}

QWidget* TFFiltroEstoque::buildLists() {
    auto* area = new QWidget(inputs());
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    // One table row per list gives each list its object name, caption and source, and writes the
    // new list into its field.
    const struct {
        DatasetChoiceList** box;
        const char* name;
        const char* caption;
        DataSource* list;
    } choices[] = {
        {&CBProduto, "CBProduto", "Produto: ", DM->DSPRODUTOS},
        {&CBGrupo, "CBGrupo", "Grupo: ", DM->DSGRUPO},
        {&CBSubgrupo, "CBSubgrupo", "Subgrupo: ", DM->DSSUBGRUPO},
        {&CBFornecedor, "CBFornecedor", "Fornecedor: ", DM->DSFORNECEDOR},
    };
    int row = 0;
    for (const auto& choice : choices) {
        auto* box = new DatasetChoiceList(area);
        box->setObjectName(QString::fromLatin1(choice.name));
        box->setList(choice.list, QStringLiteral("DESCRICAO"));
        box->setMinimumWidth(420);
        grid->addWidget(new QLabel(QString::fromUtf8(choice.caption), area), row, 0);
        grid->addWidget(box, row++, 1);
        *choice.box = box;
    }
    return area;
}

Form* TFFiltroEstoque::formVariable() const {
    return FFiltroEstoque;
}

void TFFiltroEstoque::FormShow() {
    // TBVERSAO is closed and opened again, so it is reloaded on every show.
    DM->TBVERSAO->Close();
    DM->TBVERSAO->Open();
    for (ClientDataset* dataset : {DM->TBPRODUTOS, DM->TBGRUPO, DM->TBSUBGRUPO, DM->TBFORNECEDOR})
        openIfClosed(*dataset);
}

bool TFFiltroEstoque::usesGroup() const {
    return RGFiltro->ItemIndex() == kPorGrupo || RGFiltro->ItemIndex() == kPorGrupoEFornecedor;
}

bool TFFiltroEstoque::usesSubgroup() const {
    return RGFiltro->ItemIndex() == kPorSubgrupo;
}

bool TFFiltroEstoque::usesSupplier() const {
    return RGFiltro->ItemIndex() == kPorFornecedor || RGFiltro->ItemIndex() == kPorGrupoEFornecedor;
}

// Lists are checked in the order group, subgroup, supplier; the first one that fails is reported
// and takes focus. The product list is not checked: its text is bound as :descricao, and text
// matching no product gives an empty report.
bool TFFiltroEstoque::criteriaAccepted() {
    const struct {
        bool used;
        DatasetChoiceList* choice;
        const char* refusal;
    } lists[] = {
        {usesGroup(), CBGrupo, "Grupo não encontrado!"},
        {usesSubgroup(), CBSubgrupo, "Subgrupo não encontrado!"},
        {usesSupplier(), CBFornecedor, "Fornecedor não encontrado!"},
    };
    for (const auto& list : lists) {
        if (list.used && codeOfChoice(*list.choice) < 0) {
            showInformation(QString::fromUtf8(list.refusal));
            list.choice->setFocus();
            return false;
        }
    }
    return true;
}

void TFFiltroEstoque::montar_relatorio() {
    // A new report is created on every call and replaces the one FRelatorioEstoque pointed to.
    FRelatorioEstoque = new TFRelatorioEstoque(this);
    ClientDataset& rows = *FRelatorioEstoque->TBRelatorio;
    // The command text is set before the parameters, since the parameters exist only in the chosen
    // SQL.
    rows.setCommandText(
        stockReportSql(RGFiltro->ItemIndex(), RGMostrar->ItemIndex(), RGOrdenar->ItemIndex()));
    if (RGFiltro->ItemIndex() == kPorProduto)
        rows.ParamByName(QStringLiteral("descricao")).setAsString(CBProduto->Text());
    if (usesGroup())
        rows.ParamByName(QStringLiteral("grupo")).setAsInteger(codeOfChoice(*CBGrupo));
    if (usesSubgroup())
        rows.ParamByName(QStringLiteral("subgrupo")).setAsInteger(codeOfChoice(*CBSubgrupo));
    if (usesSupplier())
        rows.ParamByName(QStringLiteral("fornecedor")).setAsInteger(codeOfChoice(*CBFornecedor));
    rows.Open();
}

Report& TFFiltroEstoque::builtReport() {
    return *FRelatorioEstoque->QuickRep1;
}

ClientDataset& TFFiltroEstoque::exportDataset() {
    ClientDataset& rows = *FRelatorioEstoque->TBRelatorio;
    // Rewinds to the first row, so an export starts at the top whatever the report left current.
    rows.First();
    return rows;
}

QString TFFiltroEstoque::exportTitle() const {
    return QStringLiteral("Relatório de Estoque");
}
