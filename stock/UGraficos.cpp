#include "stock/UGraficos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/DatasetChart.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kGrupo = QStringLiteral("GRUPO");
const QString kIndiceTipoData = QStringLiteral("IX_MOVIMENTACAO_TIPO_DATA");
const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
const QString kBitmaps = QStringLiteral("Bitmaps (*.bmp)");

// Every movement until the person narrows the period.
const QString kInicioGuardado = QStringLiteral("01/01/2000");
const QString kFimGuardado = QStringLiteral("31/12/2050");

const QStringList kNotasEstoque = {
    QStringLiteral(
        "Ex: Produto A com quantidade 5 é 10% de um estoque com 50 quantidades de produtos."),
    QStringLiteral("Obs: A Porcentagem é dada pela quantidade de produtos em relação ao todo do "
                   "estoque selecionado."),
};

// "Tipo de Movimentação", in the order of its choices.
struct TipoMovimentacao {
    const char* escolha;
    const char* tipo;
    const char* titulo;
};
const TipoMovimentacao kTipos[] = {
    {"Entradas", "ENTRADA", "Entradas do Produto: "},
    {"Saídas", "SAIDA", "Saídas do Produto: "},
};

// The room a chart takes on its page when the window opens.
constexpr QSize kChartSize{820, 480};
// Characters of a row the group, subgroup and product lists show closed.
constexpr int kCaracteresDaLista = 30;

FieldDef campo(const char* name, FieldType type, int size = 0) {
    FieldDef def;
    def.name = QString::fromLatin1(name);
    def.type = type;
    def.size = size;
    return def;
}

ClientDataset* consulta(QObject* owner, const char* name, std::vector<FieldDef> fields) {
    auto* rows = new ClientDataset(owner);
    rows->setObjectName(QString::fromLatin1(name));
    rows->setConnection(DM->SQLConnection1.get());
    rows->setFieldDefs(std::move(fields));
    return rows;
}

DBLookupComboBox* listaDe(QWidget* parent, const char* name, DataSource* list) {
    auto* box = new DBLookupComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(list);
    box->setKeyField(kCodigo);
    box->setListField(kDescricao);
    box->setMinimumWidth(260);
    // Its width is set, not measured over the thousands of rows it lists;
    // its rows have no icon, and no room is kept for one.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(kCaracteresDaLista);
    box->setIconSize(QSize(0, 0));
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
    return box;
}

bool holdsDate(const Edit& box) {
    return !box.editMask().isBlank(box.Text());
}

// The stock of the products of a group and subgroup (a null code: any) as
// the pie draws it: the kPieSlices largest stocks by size (of equal ones, the
// lowest code's), in the order of the codes, each with how many products
// there are and their whole stock. The database sorts and adds up the
// stocks, so the window reads a few dozen rows however many products there
// are.
QString consultaProdutos(bool porGrupo, bool porSubgrupo) {
    QStringList sql{
        QStringLiteral("select PRODUTO.DESCRICAO, PRODUTO.ESTOQUEATUAL, MAIORES.PRODUTOS,"
                       " MAIORES.ESTOQUE_TOTAL"),
        QStringLiteral("from (select first %1 TPRODUTO.CODIGO,").arg(DatasetChart::kPieSlices),
        QStringLiteral("count(*) over () as PRODUTOS,"
                       " sum(TPRODUTO.ESTOQUEATUAL) over () as ESTOQUE_TOTAL"),
        QStringLiteral("from TPRODUTO")};
    if (porGrupo)
        sql << QStringLiteral("where TPRODUTO.GRUPO = :grupo");
    if (porSubgrupo)
        sql << QStringLiteral("and TPRODUTO.SUBGRUPO = :subgrupo");
    sql << QStringLiteral(
               "order by abs(coalesce(TPRODUTO.ESTOQUEATUAL, 0)) desc,"
               " TPRODUTO.CODIGO) MAIORES")
        << QStringLiteral("join TPRODUTO PRODUTO on PRODUTO.CODIGO = MAIORES.CODIGO")
        << QStringLiteral("order by MAIORES.CODIGO");
    return sql.join(QLatin1Char('\n'));
}

// Whether the database holds the index on the movements' type and date. It is
// made with the other indexes when the database is opened; one refused then
// (the table held by another desktop) is made at a later opening.
bool temIndiceTipoData(Connection& connection) {
    return Query::scalarInt(connection,
                            QStringLiteral("select count(*) from RDB$INDICES"
                                           " where RDB$INDEX_NAME = :nome"),
                            {{QStringLiteral("nome"), kIndiceTipoData}}) > 0;
}

// The quantities of the movements of one type added up per day, of one
// product or of all, in a period or over every date: the database adds them
// up, so the window reads a row a day however many movements a day has.
// Every product's movements are read through the index on type and date, in
// date order, those of the type alone: the engine, told nothing by the
// statistics of indexes made on an empty table, would otherwise walk the date
// index over both types.
QString consultaMovimentacoes(bool porProduto, bool porPeriodo, bool porIndice) {
    QStringList sql{QStringLiteral("select TMOVIMENTACAO.DATA,"
                                   " sum(TMOVIMENTACAO.QUANTIDADE) as QUANTIDADE"),
                    QStringLiteral("from TMOVIMENTACAO"),
                    QStringLiteral("where TMOVIMENTACAO.TIPO = :tipo")};
    if (porProduto)
        sql << QStringLiteral("and TMOVIMENTACAO.PRODUTO = :produto");
    if (porPeriodo)
        sql << QStringLiteral("and TMOVIMENTACAO.DATA between :datainicial and :datafinal");
    sql << QStringLiteral("group by TMOVIMENTACAO.DATA");
    if (!porProduto && porIndice)
        sql << QStringLiteral("plan (TMOVIMENTACAO order %1 index (%1))").arg(kIndiceTipoData);
    sql << QStringLiteral("order by TMOVIMENTACAO.DATA");
    return sql.join(QLatin1Char('\n'));
}

}  // namespace

TFGraficos::TFGraficos(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FGraficos"));
    setWindowTitle(QStringLiteral("Gráficos do Estoque"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    TBProdutos = consulta(
        this, "TBProdutos",
        {campo("DESCRICAO", FieldType::String, 50), campo("ESTOQUEATUAL", FieldType::Float),
         campo("PRODUTOS", FieldType::Integer), campo("ESTOQUE_TOTAL", FieldType::Float)});
    TBMovimentacoes =
        consulta(this, "TBMovimentacoes",
                 {campo("DATA", FieldType::Date), campo("QUANTIDADE", FieldType::Float)});
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    buildStockPage();
    buildMovementPage();
    connectHandlers();
    connectKeys();
}

TFGraficos::~TFGraficos() = default;

Form* TFGraficos::formVariable() const {
    return FGraficos;
}

// ---- layout

QWidget* TFGraficos::buildStockPage() {
    QWidget* page =
        PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Produto no Estoque"));
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout();
    DBLookupComboBox1 = listaDe(page, "DBLookupComboBox1", DM->DSGRUPO);
    DBLookupComboBox2 = listaDe(page, "DBLookupComboBox2", DM->DSSUBGRUPO);
    btnSelecionarTodos1 =
        makeButton(page, "btnSelecionarTodos1", QStringLiteral("Selecionar Todos"));
    btnImprimir1 = makeButton(page, "btnImprimir1", QStringLiteral("Imprimir"));
    btnSalvar1 = makeButton(page, "btnSalvar1", QStringLiteral("Salvar"));
    btnSair1 = makeButton(page, "btnSair1", QStringLiteral("Sair"));
    row->addWidget(new QLabel(QStringLiteral("Grupo: "), page));
    row->addWidget(DBLookupComboBox1, 1);
    row->addWidget(new QLabel(QStringLiteral("Subgrupo: "), page));
    row->addWidget(DBLookupComboBox2, 1);
    for (QPushButton* button : {btnSelecionarTodos1, btnImprimir1, btnSalvar1, btnSair1})
        row->addWidget(button);
    layout->addLayout(row);
    DBChart1 = new DatasetChart(page);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setTitle(QStringLiteral("Produtos no Estoque"));
    DBChart1->setNotes(kNotasEstoque);
    DBChart1->setMinimumSize(kChartSize);
    layout->addWidget(DBChart1, 1);
    return page;
}

QWidget* TFGraficos::buildMovementPage() {
    QWidget* page = PageControl1->addPage(QStringLiteral("TabSheet2"),
                                          QStringLiteral("Movimentações no Estoque"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildMovementChoices(page));
    DBChart2 = new DatasetChart(page);
    DBChart2->setObjectName(QStringLiteral("DBChart2"));
    DBChart2->setTitle(QStringLiteral("Movimentações no Estoque"));
    DBChart2->setMinimumSize(kChartSize);
    layout->addWidget(DBChart2, 1);
    return page;
}

QWidget* TFGraficos::buildMovementChoices(QWidget* page) {
    auto* area = new QWidget(page);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    DBLookupComboBox5 = listaDe(area, "DBLookupComboBox5", DM->DSPRODUTOS);
    txtDataInicial = new Edit(area);
    txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
    txtDataFinal = new Edit(area);
    txtDataFinal->setObjectName(QStringLiteral("txtDataFinal"));
    for (Edit* date : {txtDataInicial, txtDataFinal}) {
        date->setEditMask(kDateMask);
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                            16);
    }
    txtDataInicial->setText(kInicioGuardado);
    txtDataFinal->setText(kFimGuardado);
    RGTipo = new DBRadioGroup(area);
    RGTipo->setObjectName(QStringLiteral("RGTipo"));
    RGTipo->setTitle(QStringLiteral("Tipo de Movimentação"));
    RGTipo->setItems({QString::fromUtf8(kTipos[0].escolha), QString::fromUtf8(kTipos[1].escolha)});
    RGTipo->setItemIndex(0);
    btnBuscar2 = makeButton(area, "btnBuscar2", QStringLiteral("Atualizar"));
    btnImprimir2 = makeButton(area, "btnImprimir2", QStringLiteral("Imprimir"));
    btnSalvar2 = makeButton(area, "btnSalvar2", QStringLiteral("Salvar"));
    btnSair2 = makeButton(area, "btnSair2", QStringLiteral("Sair"));
    row->addWidget(new QLabel(QStringLiteral("Produto: "), area));
    row->addWidget(DBLookupComboBox5, 1);
    row->addWidget(new QLabel(QStringLiteral("Período: "), area));
    row->addWidget(txtDataInicial);
    row->addWidget(new QLabel(QStringLiteral(" à "), area));
    row->addWidget(txtDataFinal);
    row->addWidget(RGTipo);
    for (QPushButton* button : {btnBuscar2, btnImprimir2, btnSalvar2, btnSair2})
        row->addWidget(button);
    return area;
}

void TFGraficos::connectHandlers() {
    using W = TFGraficos;
    connectHandler(DBLookupComboBox1, &DBLookupComboBox::closeUp, this, &W::DBLookupComboBox1Click);
    DBLookupComboBox1->OnExit = [this] { DBLookupComboBox1Exit(); };
    connectHandler(DBLookupComboBox2, &DBLookupComboBox::closeUp, this, &W::DBLookupComboBox2Click);
    connectHandler(btnSelecionarTodos1, &QPushButton::clicked, this, &W::btnSelecionarTodos1Click);
    connectHandler(btnImprimir1, &QPushButton::clicked, this, &W::btnImprimir1Click);
    connectHandler(btnSalvar1, &QPushButton::clicked, this, &W::btnSalvar1Click);
    connectHandler(btnSair1, &QPushButton::clicked, this, &W::btnSair1Click);
    connectHandler(btnBuscar2, &QPushButton::clicked, this, &W::btnBuscar2Click);
    connectHandler(DBLookupComboBox5, &DBLookupComboBox::closeUp, this, &W::DBLookupComboBox5Click);
    connectHandler(RGTipo, &DBRadioGroup::clicked, this, &W::RGTipoClick);
    connectHandler(btnImprimir2, &QPushButton::clicked, this, &W::btnImprimir2Click);
    connectHandler(btnSalvar2, &QPushButton::clicked, this, &W::btnSalvar2Click);
    connectHandler(btnSair2, &QPushButton::clicked, this, &W::btnSair2Click);
}

// The product list and the first date move on with Enter or Down and back
// with Up; Enter or Down in the last date charts the movements.
void TFGraficos::connectKeys() {
    DBLookupComboBox5->behaviour().setKeyMoves(KeyMoves::EditBox);
    txtDataFinal->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnBuscar2}});
}

// ---- stock page

void TFGraficos::FormShow() {
    for (ClientDataset* dataset : {DM->TBGRUPO, DM->TBSUBGRUPO, DM->TBPRODUTOS})
        openIfClosed(*dataset);
    carregarProdutos(QVariant(), QVariant());
    DBChart1->setTitle(QStringLiteral("Produtos no Estoque"));
}

void TFGraficos::carregarProdutos(const QVariant& grupo, const QVariant& subgrupo) {
    ClientDataset& rows = *TBProdutos;
    rows.Close();
    rows.setCommandText(consultaProdutos(grupo.isValid(), subgrupo.isValid()));
    if (grupo.isValid())
        rows.ParamByName(QStringLiteral("grupo")).setValue(grupo);
    if (subgrupo.isValid())
        rows.ParamByName(QStringLiteral("subgrupo")).setValue(subgrupo);
    rows.Open();
    DatasetChart::PieWhole todos;
    if (!rows.IsEmpty()) {
        todos.rows = rows.FieldByName(QStringLiteral("PRODUTOS")).AsInteger();
        todos.total = rows.FieldByName(QStringLiteral("ESTOQUE_TOTAL")).AsFloat();
    }
    DBChart1->showPie(rows, QStringLiteral("ESTOQUEATUAL"), kDescricao, todos);
}

void TFGraficos::DBLookupComboBox1Click() {
    const QVariant grupo = DBLookupComboBox1->KeyValue();
    if (grupo.isNull())
        return;
    carregarProdutos(grupo, QVariant());
    DBChart1->setTitle(QStringLiteral("Produtos do Grupo: ") + DBLookupComboBox1->Text());
}

// The subgroup list offers the chosen group's subgroups; the filter it had
// before is kept to be given back when the window closes.
void TFGraficos::DBLookupComboBox1Exit() {
    const QVariant grupo = DBLookupComboBox1->KeyValue();
    if (grupo.isNull())
        return;
    ClientDataset& subgrupos = *DM->TBSUBGRUPO;
    if (!filtroSubgrupos_)
        filtroSubgrupos_ = FiltroGuardado{subgrupos.Filter(), subgrupos.Filtered()};
    subgrupos.setFilter(QStringLiteral("GRUPO=") + ClientDataset::quoted(grupo.toString()));
    subgrupos.setFiltered(true);
}

void TFGraficos::DBLookupComboBox2Click() {
    if (DBLookupComboBox2->KeyValue().isNull())
        return;
    ClientDataset& subgrupo = *DM->TBSUBGRUPO;
    const QVariant grupo = subgrupo.FieldByName(kGrupo).Value();
    carregarProdutos(grupo, subgrupo.FieldByName(kCodigo).Value());
    DM->TBGRUPO->Locate(kCodigo, grupo);
    DBChart1->setTitle(QStringLiteral("Produtos do Grupo: ") +
                       DM->TBGRUPO->FieldByName(kDescricao).AsString() +
                       QStringLiteral(" e do Subgrupo: ") + DBLookupComboBox2->Text());
}

void TFGraficos::btnSelecionarTodos1Click() {
    carregarProdutos(QVariant(), QVariant());
    DBChart1->setTitle(QStringLiteral("Produtos do Estoque"));
}

void TFGraficos::btnImprimir1Click() {
    DBChart1->printPreview(this);
}

void TFGraficos::btnSalvar1Click() {
    salvar(*DBChart1);
}

void TFGraficos::btnSair1Click() {
    close();
}

// ---- movement page

// The dates are read first: a date that is none ends here, and the chart
// keeps what it showed.
void TFGraficos::btnBuscar2Click() {
    const bool porPeriodo = holdsDate(*txtDataInicial) && holdsDate(*txtDataFinal);
    QDate inicial;
    QDate final;
    if (porPeriodo) {
        inicial = StrToDate(txtDataInicial->Text());
        final = StrToDate(txtDataFinal->Text());
    }
    const TipoMovimentacao& tipo = kTipos[qMax(RGTipo->ItemIndex(), 0)];
    const QVariant produto = DBLookupComboBox5->KeyValue();
    ClientDataset& rows = *TBMovimentacoes;
    rows.Close();
    rows.setCommandText(consultaMovimentacoes(!produto.isNull(), porPeriodo,
                                              temIndiceTipoData(*DM->SQLConnection1)));
    rows.ParamByName(QStringLiteral("tipo")).setAsString(QString::fromLatin1(tipo.tipo));
    if (!produto.isNull())
        rows.ParamByName(QStringLiteral("produto")).setValue(produto);
    if (porPeriodo) {
        rows.ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
        rows.ParamByName(QStringLiteral("datafinal")).setAsDate(final);
    }
    rows.Open();
    DBChart2->setTitle(QString::fromUtf8(tipo.titulo) + DBLookupComboBox5->Text() +
                       QStringLiteral(". No período de ") + txtDataInicial->Text() +
                       QStringLiteral(" à ") + txtDataFinal->Text());
    DBChart2->showArea(rows, QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"));
}

void TFGraficos::DBLookupComboBox5Click() {
    btnBuscar2Click();
}

void TFGraficos::RGTipoClick() {
    btnBuscar2Click();
}

void TFGraficos::btnImprimir2Click() {
    DBChart2->printPreview(this);
}

void TFGraficos::btnSalvar2Click() {
    salvar(*DBChart2);
}

void TFGraficos::btnSair2Click() {
    close();
}

// ---- both pages

void TFGraficos::salvar(DatasetChart& chart) {
    const std::optional<QString> arquivo =
        chooseSaveFile(this, QStringLiteral("Salvar"), QString(), kBitmaps);
    if (arquivo)
        chart.saveAsBitmap(DatasetChart::bitmapFileName(*arquivo));
}

// The subgroup list is given back as it was before the group list narrowed it.
void TFGraficos::FormClose() {
    if (!filtroSubgrupos_)
        return;
    ClientDataset& subgrupos = *DM->TBSUBGRUPO;
    subgrupos.setFiltered(false);
    subgrupos.setFilter(filtroSubgrupos_->texto);
    subgrupos.setFiltered(filtroSubgrupos_->ligado);
    filtroSubgrupos_.reset();
}
