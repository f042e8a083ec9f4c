/*
 * Builds three chart windows over the products of production orders: two pies that sum value or
 * quantity per product, optionally for one item status, and a line of summed value per product and
 * order date. The shared base builds the period boxes, a row of choices that each subclass fills,
 * four buttons and the chart, and owns the rows (TBOP), whose fields always end with the looked-up
 * product description. Each "Atualizar" closes the rows, sets SQL built for the current choices,
 * binds the period through vincularPeriodo, binds any extra parameter, opens the rows and redraws.
 * The two pies differ only by the Medida given at construction.
 */
#include "production/UGraficosOrdemProducao.h"

#include <QChart>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/report/DatasetChart.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kProdutos = QStringLiteral("produtos");
const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
const QString kBitmaps = QStringLiteral("Bitmaps (*.bmp)");
// btnAtualizarClick compares the combo text with this exact string to decide there is no status
// filter, so the first entry of kStatus and this constant must stay the same text.
const QString kTodosOsStatus = QStringLiteral("TODOS OS STATUS");
const QStringList kStatus = {kTodosOsStatus, QStringLiteral("ENCOMENDADO"),
                             QStringLiteral("FABRICADO"), QStringLiteral("EM FABRICAÇÃO"),
                             QStringLiteral("CANCELADO")};
// A period wide enough that the chart drawn on opening covers orders dated anywhere between these
// two days.
const QString kPeriodoInicial = QStringLiteral("01/01/2000");
const QString kPeriodoFinal = QStringLiteral("31/12/2100");
// The marks of the line: the value as the chart writes numbers.
const QString kLineMarksPicture = QStringLiteral("#,##0.###");

constexpr int kDateBoxCharacters = 11;
constexpr int kCodeBoxCharacters = 8;
constexpr int kProductListWidth = 360;
constexpr double kTitlePoints = 12.0;
// The room a chart takes when the window opens (it opens maximised).
constexpr QSize kChartSize{820, 480};

// Declared ahead of the window code; the pie constructor compares Medida addresses, so each must
// hand back the same static object on every call.
const TFGraficoOrdemProducao::Medida& porValor();
const TFGraficoOrdemProducao::Medida& porQuantidade();

// Only name, type and the money flag are set; every other FieldDef member keeps its default.
FieldDef campo(const char* name, FieldType type, bool money = false) {
    FieldDef def;
    def.name = QString::fromLatin1(name);
    def.type = type;
    def.currency = money;
    return def;
}

// DESCRICAO of the product in the data module's products (empty when gone).
FieldDef descricaoDoProduto() {
    // A lookup field: the rows' PRODUTO is matched to CODIGO in TBPRODUTOS and DESCRICAO is shown,
    // up to 125 characters.
    FieldDef def;
    def.name = kProdutos;
    def.type = FieldType::String;
    def.size = 125;
    def.lookup = true;
    def.lookupDataset = DM->TBPRODUTOS;
    def.keyFields = QStringLiteral("PRODUTO");
    def.lookupKeyFields = kCodigo;
    def.lookupResultField = QStringLiteral("DESCRICAO");
    return def;
}

// The dataset is created without a parent; the base window constructor reparents it. The
// description is appended after the caller's fields, so every chart can label products by the
// field named "produtos".
ClientDataset* linhasDoGrafico(std::vector<FieldDef> fields) {
    auto* rows = new ClientDataset();
    rows->setObjectName(QStringLiteral("TBOP"));
    rows->setConnection(DM->SQLConnection1.get());
    fields.push_back(descricaoDoProduto());
    rows->setFieldDefs(std::move(fields));
    return rows;
}

// One row per product with summed QUANTIDADE and SUBTOTAL of the items whose order is dated in the
// period. The parameter names must match the ParamByName calls in btnAtualizarClick and
// vincularPeriodo.
QString produtosDoPeriodo(bool porStatus) {
    QStringList sql{QStringLiteral("SELECT TITEM_ORDEM_PRODUCAO.PRODUTO, "
                                   "SUM(TITEM_ORDEM_PRODUCAO.QUANTIDADE) AS QUANTIDADE,"),
                    QStringLiteral("SUM(TITEM_ORDEM_PRODUCAO.SUBTOTAL) AS SUBTOTAL"),
                    QStringLiteral("FROM TITEM_ORDEM_PRODUCAO, TORDEM_PRODUCAO"),
                    QStringLiteral("WHERE TITEM_ORDEM_PRODUCAO.ORDEM_PRODUCAO = "
                                   "TORDEM_PRODUCAO.CODIGO")};
    // The status clause, and so the :status parameter, exists only when filtering, which is why
    // the caller binds status only in that case.
    if (porStatus)
        sql << QStringLiteral("AND TITEM_ORDEM_PRODUCAO.STATUS = :status");
    sql << QStringLiteral("AND TORDEM_PRODUCAO.DATA >= :datainicial")
        << QStringLiteral("AND TORDEM_PRODUCAO.DATA <= :datafinal")
        << QStringLiteral("GROUP BY PRODUTO");
    return sql.join(QLatin1Char('\n'));
}

// One row per product and order date with the summed SUBTOTAL; without a product every product
// code above 0 is taken, so the line gathers points from all products at once.
QString valoresPorData(bool porProduto) {
    return QStringList{QStringLiteral("SELECT TITEM_ORDEM_PRODUCAO.PRODUTO, TORDEM_PRODUCAO.DATA, "
                                      "SUM(TITEM_ORDEM_PRODUCAO.SUBTOTAL) AS SUBTOTAL"),
                       QStringLiteral("FROM TITEM_ORDEM_PRODUCAO, TORDEM_PRODUCAO"),
                       porProduto ? QStringLiteral("WHERE TITEM_ORDEM_PRODUCAO.PRODUTO = :produto")
                                  : QStringLiteral("WHERE TITEM_ORDEM_PRODUCAO.PRODUTO > 0"),
                       QStringLiteral("AND TITEM_ORDEM_PRODUCAO.ORDEM_PRODUCAO = "
                                      "TORDEM_PRODUCAO.CODIGO"),
                       QStringLiteral("AND TORDEM_PRODUCAO.DATA >= :datainicial"),
                       QStringLiteral("AND TORDEM_PRODUCAO.DATA <= :datafinal"),
                       QStringLiteral("GROUP BY TITEM_ORDEM_PRODUCAO.PRODUTO, "
                                      "TORDEM_PRODUCAO.DATA")}
        .join(QLatin1Char('\n'));
}

Edit* dateBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditMask(kDateMask);
    box->setCharCase(CharCase::Upper);
    setWidthInCharacters(box, kDateBoxCharacters);
    box->setText(text);
    return box;
}

// The chart's title: Arial, bold, blue.
void styleTitle(DatasetChart& chart) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kTitlePoints);
    font.setBold(true);
    chart.chart()->setTitleFont(font);
    chart.chart()->setTitleBrush(Qt::blue);
}

// In the status and product lists Enter clicks "Atualizar" and Backspace goes
// back to the previous box.
template <class Box>
void atualizarComEnter(Box* box, QPushButton* atualizar) {
    // Return on the main keyboard and Enter on the keypad both click the button; Backspace moves
    // the focus to the previous control. The handler answers true for these keys and false for
    // every other one.
    box->OnKeyDown = [box, atualizar](QKeyEvent& key) {
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            atualizar->click();
            return true;
        }
        if (key.key() != Qt::Key_Backspace)
            return false;
        box->behaviour().moveFocus(false);
        return true;
    };
}

// A product code as typed: the integer value of "0" and the text.
int codigoDigitado(const Edit& box) {
    // The leading "0" turns an empty box into "0", so it converts to 0 instead of failing; "15"
    // becomes "015", giving 15.
    return StrToInt(QStringLiteral("0") + box.Text());
}

}  // namespace

// ---- what the three windows share

GraficoOrdemProducao::GraficoOrdemProducao(QWidget* owner, const QString& caption,
                                           ClientDataset* rows)
    : Form(owner), TBOP(rows) {
    // Parented to the window so the rows are deleted with it.
    TBOP->setParent(this);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    // Must run before the chart is added: it creates the window's vertical layout that layout()
    // returns below, and the chart then goes under the top row.
    buildTopPanel();
    DBChart1 = new DatasetChart(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setMinimumSize(kChartSize);
    styleTitle(*DBChart1);
    layout()->addWidget(DBChart1);
    connectButtons();
}

void GraficoOrdemProducao::buildTopPanel() {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    txtDataInicial = dateBox(this, "txtDataInicial", kPeriodoInicial);
    txtDataFinal = dateBox(this, "txtDataFinal", kPeriodoFinal);
    row->addWidget(new QLabel(QStringLiteral("PERÍODO DE "), this));
    row->addWidget(txtDataInicial);
    row->addWidget(new QLabel(QStringLiteral(" À "), this));
    row->addWidget(txtDataFinal);
    // Left empty here; each subclass constructor adds its own controls after this one returns.
    // Stretch 1 gives it the spare width of the row.
    escolhas_ = new QHBoxLayout();
    row->addLayout(escolhas_, 1);
    btnAtualizar = makeButton(this, "btnAtualizar", QStringLiteral("Atualizar"));
    btnImprimir = makeButton(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnSalvar = makeButton(this, "btnSalvar", QStringLiteral("Salvar"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));
    for (QPushButton* button : {btnAtualizar, btnImprimir, btnSalvar, btnSair}) {
        // Keeps the buttons from acting as auto-default buttons on Enter; Enter in the choice
        // boxes is wired to "Atualizar" by atualizarComEnter instead.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addLayout(row);
}

void GraficoOrdemProducao::connectButtons() {
    using W = GraficoOrdemProducao;
    connectHandler(btnAtualizar, &QPushButton::clicked, this, &W::btnAtualizarClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &W::btnSalvarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
}

void GraficoOrdemProducao::vincularPeriodo() {
    txtDataInicial->setFocus();
    // Both dates are converted before any parameter is bound, so a box with no date throws before
    // the rows are opened again.
    const QDate inicial = StrToDate(txtDataInicial->Text());
    const QDate final = StrToDate(txtDataFinal->Text());
    TBOP->Close();
    TBOP->ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
    TBOP->ParamByName(QStringLiteral("datafinal")).setAsDate(final);
}

// With the defaults this gives " no Período de 01/01/2000 à 31/12/2100".
QString GraficoOrdemProducao::periodoDoTitulo() const {
    return QStringLiteral(" no Período de ") + txtDataInicial->Text() + QStringLiteral(" à ") +
           txtDataFinal->Text();
}

void GraficoOrdemProducao::btnImprimirClick() {
    DBChart1->printPreview(this);
    DBChart1->update();
}

// A cancelled dialog saves nothing; ".bmp" is added unless the name ends with it.
void GraficoOrdemProducao::btnSalvarClick() {
    const std::optional<QString> arquivo =
        chooseSaveFile(this, QStringLiteral("Salvar"), QString(), kBitmaps);
    if (arquivo)
        DBChart1->saveAsBitmap(DatasetChart::bitmapFileName(*arquivo));
}

void GraficoOrdemProducao::btnSairClick() {
    close();
}

// ---- the pies

namespace {

// A function-local static, so the address is stable and can identify the value measure.
const TFGraficoOrdemProducao::Medida& porValor() {
    static const TFGraficoOrdemProducao::Medida medida{"SUBTOTAL", "R$###,###,##0.00", "por Valor"};
    return medida;
}

const TFGraficoOrdemProducao::Medida& porQuantidade() {
    static const TFGraficoOrdemProducao::Medida medida{"QUANTIDADE", "###,###,##0.###",
                                                       "por Quantidade"};
    return medida;
}

}  // namespace

TFGraficoOrdemProducao::TFGraficoOrdemProducao(QWidget* owner)
    : TFGraficoOrdemProducao(owner, porValor()) {}

TFGraficoOrdemProducao::TFGraficoOrdemProducao(QWidget* owner, const Medida& medida)
    : GraficoOrdemProducao(owner, QStringLiteral("Gráfico de Ordens de Produção"),
                           linhasDoGrafico({campo("PRODUTO", FieldType::Integer),
                                            campo("QUANTIDADE", FieldType::Float),
                                            campo("SUBTOTAL", FieldType::Float, true)})),
      medida_(medida) {
    // Only the porValor object gets the plain name; any other Medida, including porQuantidade,
    // names the window as the quantity pie.
    setObjectName(&medida == &porValor() ? QStringLiteral("FGraficoOrdemProducao")
                                         : QStringLiteral("FGraficoOrdemProducaoQtd"));
    cbStatus = new ComboBox(this);
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    // A drop-down list accepts no typed text, so the status read in btnAtualizarClick is always
    // one of kStatus.
    cbStatus->setStyle(ComboStyle::DropDownList);
    cbStatus->setCharCase(CharCase::Upper);
    cbStatus->setItems(kStatus);
    escolhas().addWidget(new QLabel(QStringLiteral("STATUS: "), this));
    escolhas().addWidget(cbStatus);
    escolhas().addStretch(1);
    atualizarComEnter(cbStatus, btnAtualizar);
    // Each slice is marked with its value, written with the Medida's picture.
    DBChart1->setPieMarks(DatasetChart::PieMarks::Value);
    DBChart1->setMarksFormat(QString::fromLatin1(medida.picture));
    DBChart1->setTitle(QStringLiteral("Gráfico de Produtos Fabricados ") +
                       QString::fromLatin1(medida.titulo));
}

Form* TFGraficoOrdemProducao::formVariable() const {
    return FGraficoOrdemProducao;
}

// Products are opened first because the description lookup reads them; the status is reset to all
// and the pie drawn at once, so it shows something on opening, unlike the line window.
void TFGraficoOrdemProducao::FormShow() {
    openIfClosed(*DM->TBPRODUTOS);
    cbStatus->setText(kTodosOsStatus);
    btnAtualizarClick();
    txtDataInicial->setFocus();
}

void TFGraficoOrdemProducao::btnAtualizarClick() {
    const QString status = cbStatus->Text();
    // Choosing "FABRICADO" gives porStatus true: the status clause is added and :status is bound
    // to "FABRICADO".
    const bool porStatus = status != kTodosOsStatus;
    TBOP->Close();
    // The SQL text is set before vincularPeriodo so the :datainicial, :datafinal and, when
    // filtering, :status parameters are there to be bound.
    TBOP->setCommandText(produtosDoPeriodo(porStatus));
    vincularPeriodo();
    if (porStatus)
        TBOP->ParamByName(QStringLiteral("status")).setAsString(status);
    TBOP->Open();
    // With "FABRICADO" and the default period the title reads "Gráfico de Produtos Fabricados por
    // Valor no Período de 01/01/2000 à 31/12/2100, cujo status é FABRICADO."
    DBChart1->setTitle(QStringLiteral("Gráfico de Produtos Fabricados ") +
                       QString::fromLatin1(medida_.titulo) + periodoDoTitulo() +
                       (porStatus ? QStringLiteral(", cujo status é ") + status : QString()) +
                       QLatin1Char('.'));
    // Slices take their size from the Medida's field and their legend from the looked-up
    // description.
    DBChart1->showPie(*TBOP, QString::fromLatin1(medida_.campo), kProdutos);
}

// The same window with the quantity measure; only its name and formVariable differ.
TFGraficoOrdemProducaoQtd::TFGraficoOrdemProducaoQtd(QWidget* owner)
    : TFGraficoOrdemProducao(owner, porQuantidade()) {}

Form* TFGraficoOrdemProducaoQtd::formVariable() const {
    return FGraficoOrdemProducaoQtd;
}

// ---- the line

TFGraficoOrdemProducaoPeriodo::TFGraficoOrdemProducaoPeriodo(QWidget* owner)
    : GraficoOrdemProducao(
          owner, QStringLiteral("Gráfico de Produtos Produzidos por Período"),
          linhasDoGrafico({campo("PRODUTO", FieldType::Integer), campo("DATA", FieldType::Date),
                           campo("SUBTOTAL", FieldType::Float, true)})) {
    setObjectName(QStringLiteral("FGraficoOrdemProducaoPeriodo"));
    txtCodigo = new Edit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    setWidthInCharacters(txtCodigo, kCodeBoxCharacters);
    DBLookupComboBox1 = new DBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The list shows DESCRICAO of the products and keeps CODIGO as its key value.
    DBLookupComboBox1->setListSource(DM->DSPRODUTOS);
    DBLookupComboBox1->setKeyField(kCodigo);
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->setMinimumWidth(kProductListWidth);
    escolhas().addWidget(new QLabel(QStringLiteral("PRODUTO:"), this));
    escolhas().addWidget(txtCodigo);
    escolhas().addWidget(DBLookupComboBox1, 1);
    atualizarComEnter(DBLookupComboBox1, btnAtualizar);
    // Leaving the code box moves the list to that code, and closing the list copies its key back
    // to the box.
    txtCodigo->OnExit = [this] { txtCodigoExit(); };
    connectHandler(DBLookupComboBox1, &DBLookupComboBox::closeUp, this,
                   &TFGraficoOrdemProducaoPeriodo::DBLookupComboBox1Click);
    DBChart1->setMarksFormat(kLineMarksPicture);
    DBChart1->setTitle(QStringLiteral("Gráfico Evolutivo do Produto"));
}

Form* TFGraficoOrdemProducaoPeriodo::formVariable() const {
    return FGraficoOrdemProducaoPeriodo;
}

// The shared products are listed by description; the current one is offered.
void TFGraficoOrdemProducaoPeriodo::FormShow() {
    // The products are sorted by description so the list is in that order. The current product's
    // code goes into the box, but the list itself follows it only when the box is left.
    ClientDataset& produtos = *DM->TBPRODUTOS;
    openIfClosed(produtos);
    DM->OrdenarDataSet(produtos, QStringLiteral("DESCRICAO"));
    if (!produtos.IsEmpty() && produtos.FieldByName(kCodigo).AsInteger() > 0)
        txtCodigo->setText(produtos.FieldByName(kCodigo).AsString());
    txtCodigo->setFocus();
}

void TFGraficoOrdemProducaoPeriodo::txtCodigoExit() {
    // A code of 0 or less, as from an empty box, leaves the list where it is; "15" moves it to
    // product 15.
    const int codigo = codigoDigitado(*txtCodigo);
    if (codigo > 0)
        DBLookupComboBox1->setKeyValue(codigo);
}

void TFGraficoOrdemProducaoPeriodo::DBLookupComboBox1Click() {
    // The key is null while nothing has been chosen, and then the box keeps its text.
    const QVariant produto = DBLookupComboBox1->KeyValue();
    if (!produto.isNull())
        txtCodigo->setText(produto.toString());
}

void TFGraficoOrdemProducaoPeriodo::btnAtualizarClick() {
    const QVariant produto = DBLookupComboBox1->KeyValue();
    // Only a positive key selects one product; with none chosen the query takes every product and
    // the title below names none.
    const bool porProduto = !produto.isNull() && produto.toLongLong() > 0;
    TBOP->Close();
    TBOP->setCommandText(valoresPorData(porProduto));
    vincularPeriodo();
    if (porProduto)
        TBOP->ParamByName(QStringLiteral("produto")).setAsInteger(produto.toLongLong());
    TBOP->Open();
    DBChart1->setTitle(QStringLiteral("Gráfico Evolutivo do Produto ") + DBLookupComboBox1->Text() +
                       QStringLiteral(" Produzido em Ordem de Produção."));
    DBChart1->showLine(*TBOP, QStringLiteral("DATA"), QStringLiteral("SUBTOTAL"));
    // The legend is hidden and the lines coloured blue after showLine, since that call creates the
    // series that are recoloured.
    DBChart1->chart()->legend()->setVisible(false);
    for (QAbstractSeries* series : DBChart1->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series))
            line->setColor(Qt::blue);
}
