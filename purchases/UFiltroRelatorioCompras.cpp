/*
 * Five purchase report filters share one base on ListReportFilter, which turns the boxes into a
 * CriterioCompras and a caption line and opens TFRelatorioCompras with both. Each subclass adds
 * period boxes defaulting to the current year and, except the period filter, a party list from a
 * PartyChoice. Its criterio picks the Parte and its descricao picks the wording. The product
 * filter also shows the current product's photo. The photo is read from TPRODUTO when the form
 * shows and each time the PRODUTOS data source scrolls.
 */
#include "purchases/UFiltroRelatorioCompras.h"

#include <QLabel>
#include <QPixmap>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Edit.h"

namespace {

using Parte = CriterioCompras::Parte;

// Each choice gives a source name, the field shown as the party's name, the label, and grid
// columns as field, header and width.
const PartyChoice kFornecedores{"FORNECEDOR",
                                "DESCRICAO",
                                "Fornecedor: ",
                                {{"CODIGO", "CÓDIGO", 8}, {"DESCRICAO", "DESCRIÇÃO", 56}}};
const PartyChoice kProdutos{
    "PRODUTOS",
    "DESCRICAO",
    "Produto: ",
    {{"CODIGO", "CÓDIGO", 8}, {"DESCRICAO", "DESCRIÇÃO", 44}, {"REFERENCIA", "REFERÊNCIA", 12}}};
const PartyChoice kEmpresas{"EMPRESA",
                            "RAZAO_SOCIAL",
                            "Empresa: ",
                            {{"CODIGO", "CODIGO", 8}, {"RAZAO_SOCIAL", "RAZÃO SOCIAL", 56}}};
const PartyChoice kTransportadoras{
    "TRANSPORTADORA",
    "NOME",
    "Transportadora: ",
    {{"CODIGO", "CODIGO", 8}, {"NOME", "NOME DA TRANSPORTADORA", 56}}};

// The photo label is a fixed 120 by 120 square, and pictures are scaled into it keeping their
// aspect ratio.
constexpr int kPhotoSide = 120;

// The stored photo of a product (empty when it has none).
QByteArray fotoDoProduto(qint64 produto) {
    Query foto(*DM->SQLConnection1);
    foto.SQL() << QStringLiteral("SELECT FOTO") << QStringLiteral("FROM TPRODUTO")
               << QStringLiteral("WHERE CODIGO = :codigo");
    foto.ParamByName(QStringLiteral("codigo")).setAsInteger(produto);
    foto.Open();
    return foto.IsEmpty() ? QByteArray() : foto.FieldByName(QStringLiteral("FOTO")).AsBlob();
}

}  // namespace

// ---- the family

TFFiltroRelatorioCompras::TFFiltroRelatorioCompras(QWidget* owner, const char* name,
                                                   const QString& caption)
    : ListReportFilter(owner) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
}

// The criterion and the line are read before the report is made, so a ConversionError from bad
// boxes creates no report. Each call makes a new report owned by this filter and repoints
// FRelatorioCompras at it.
void TFFiltroRelatorioCompras::gerar_relatorio() {
    const CriterioCompras lido = criterio();
    const QString linha = descricao();
    FRelatorioCompras = new TFRelatorioCompras(this);
    FRelatorioCompras->txtDescricao->setCaption(linha);
    FRelatorioCompras->abrir(lido);
}

// Requires that gerar_relatorio has already set FRelatorioCompras.
Report& TFFiltroRelatorioCompras::builtReport() {
    return *FRelatorioCompras->QuickRep1;
}

// With Nenhuma the code keeps its default. Otherwise it is the CODIGO of the party's current row,
// so supplier 42 selected gives codigo 42. The qualified call is needed because the parameter
// parte hides the member function.
CriterioCompras TFFiltroRelatorioCompras::periodo(Parte parte) const {
    CriterioCompras criterio;
    criterio.inicial = dataInicial();
    criterio.final = dataFinal();
    criterio.parte = parte;
    if (parte != Parte::Nenhuma)
        criterio.codigo =
            ListReportFilter::parte().FieldByName(QStringLiteral("CODIGO")).AsInteger();
    return criterio;
}

// The party text is field campo of the current row. For example, "Produto: " with PARAFUSO gives
// "Produto: PARAFUSO, no período de <first> até <last>.".
QString TFFiltroRelatorioCompras::descricaoDaParte(const QString& abertura,
                                                   const char* campo) const {
    return abertura + parte().FieldByName(QString::fromLatin1(campo)).AsString() +
           QStringLiteral(", no período de ") + txtDataInicial->Text() + QStringLiteral(" até ") +
           txtDataFinal->Text() + '.';
}

// ---- by period

TFFiltroRelatorioCompraPeriodo::TFFiltroRelatorioCompraPeriodo(QWidget* owner)
    : TFFiltroRelatorioCompras(owner, "FFiltroRelatorioCompraPeriodo",
                               QStringLiteral("Filtro de Relatório de Compras por Período")) {
    setScreenColour(false);
    addPeriod(PeriodDefault::AnoAtual);
    adjustSize();
}

CriterioCompras TFFiltroRelatorioCompraPeriodo::criterio() const {
    return periodo();
}

QString TFFiltroRelatorioCompraPeriodo::descricao() const {
    return QStringLiteral("Relatório de compras referente ao período de ") +
           txtDataInicial->Text() + QStringLiteral(" até ") + txtDataFinal->Text() + '.';
}

// ---- by supplier

TFFiltroRelatorioComprasFornecedor::TFFiltroRelatorioComprasFornecedor(QWidget* owner)
    : TFFiltroRelatorioCompras(owner, "FFiltroRelatorioComprasFornecedor",
                               QStringLiteral("Filtro de Relatório de Compras por Fornecedor")) {
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kFornecedores);
    adjustSize();
}

CriterioCompras TFFiltroRelatorioComprasFornecedor::criterio() const {
    return periodo(Parte::Fornecedor);
}

QString TFFiltroRelatorioComprasFornecedor::descricao() const {
    return descricaoDaParte(
        QStringLiteral("Relatório de compras referente aos produtos fornecidos por: "),
        "DESCRICAO");
}

// ---- by product

TFFiltroRelatoriosComprasProduto::TFFiltroRelatoriosComprasProduto(QWidget* owner)
    : TFFiltroRelatorioCompras(owner, "FFiltroRelatoriosComprasProduto",
                               QStringLiteral("Filtro de Relatório de Compras por Produto")) {
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kProdutos);
    // The label sits in the input area and is added as the "Foto: " row.
    DBImage1 = new QLabel(inputArea());
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setFixedSize(kPhotoSide, kPhotoSide);
    DBImage1->setFrameShape(QFrame::Box);
    DBImage1->setAlignment(Qt::AlignCenter);
    addInput(QStringLiteral("Foto: "), DBImage1);
    // Each scroll of the PRODUTOS data source refreshes the photo, so it follows the selection in
    // the product list.
    connect(DM->dataSource(QStringLiteral("PRODUTOS")), &DataSource::scrolled, this,
            &TFFiltroRelatoriosComprasProduto::mostrarFoto);
    adjustSize();
}

void TFFiltroRelatoriosComprasProduto::FormShow() {
    TFFiltroRelatorioCompras::FormShow();
    // Shows the photo of the row that is current when the form opens, since no scroll may happen
    // before that.
    mostrarFoto();
}

// An empty dataset, a missing photo or unreadable bytes all leave a null pixmap, which clears the
// label.
void TFFiltroRelatoriosComprasProduto::mostrarFoto() {
    ClientDataset& produto = parte();
    QPixmap foto;
    if (!produto.IsEmpty())
        foto.loadFromData(fotoDoProduto(produto.FieldByName(QStringLiteral("CODIGO")).AsInteger()));
    DBImage1->setPixmap(foto.isNull() ? QPixmap()
                                      : foto.scaled(DBImage1->size(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
}

CriterioCompras TFFiltroRelatoriosComprasProduto::criterio() const {
    return periodo(Parte::Produto);
}

QString TFFiltroRelatoriosComprasProduto::descricao() const {
    return descricaoDaParte(QStringLiteral("Relatório de compras referente ao produto: "),
                            "DESCRICAO");
}

// ---- by company

TFFiltroRelatorioCompraEmpresa::TFFiltroRelatorioCompraEmpresa(QWidget* owner)
    : TFFiltroRelatorioCompras(owner, "FFiltroRelatorioCompraEmpresa",
                               QStringLiteral("Filtro de Relatório de Compras por Empresa")) {
    setScreenColour(false);
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kEmpresas);
    adjustSize();
}

CriterioCompras TFFiltroRelatorioCompraEmpresa::criterio() const {
    return periodo(Parte::Empresa);
}

QString TFFiltroRelatorioCompraEmpresa::descricao() const {
    return descricaoDaParte(
        QStringLiteral("Relatório de compras referente aos produtos comprados para a empresa: "),
        "RAZAO_SOCIAL");
}

// ---- by carrier

TFFiltroRelatorioCompraTransportadora::TFFiltroRelatorioCompraTransportadora(QWidget* owner)
    : TFFiltroRelatorioCompras(
          owner, "FFiltroRelatorioCompraTransportadora",
          QStringLiteral("Filtro de Relatório de Compras por Transportadora")) {
    setScreenColour(false);
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kTransportadoras);
    adjustSize();
}

CriterioCompras TFFiltroRelatorioCompraTransportadora::criterio() const {
    return periodo(Parte::Transportadora);
}

QString TFFiltroRelatorioCompraTransportadora::descricao() const {
    return descricaoDaParte(
        QStringLiteral("Relatório de compras referente aos produtos transportados por: "), "NOME");
}
