/*
 * Two report filters built on ListReportFilter. One reads a period and the current product row;
 * the other reads the current group row and a period. On gerar_relatorio each reads the dates,
 * makes a new report window stored in its global pointer, opens it with the row's CODIGO and the
 * dates, and sets its description caption. builtReport then returns that window's QuickRep1, so it
 * can only follow gerar_relatorio. The product filter also shows the current product's photo,
 * refreshed on each scroll of the data module's PRODUTOS source and on each show.
 */
#include "sales/UFiltroRelatorioProdutosVendidos.h"

#include <QLabel>
#include <QPixmap>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Edit.h"
#include "sales/URelatorioProdutosVendidos.h"

namespace {

// The product is picked from PRODUTOS, listing code, description and reference in columns 8, 44
// and 12 wide.
const PartyChoice kProdutos{
    "PRODUTOS",
    "DESCRICAO",
    "Produto: ",
    {{"CODIGO", "CÓDIGO", 8}, {"DESCRICAO", "DESCRIÇÃO", 44}, {"REFERENCIA", "REFERÊNCIA", 12}}};
const PartyChoice kGrupos{
    "GRUPO", nullptr, "", {{"CODIGO", "CÓDIGO", 8}, {"DESCRICAO", "DESCRIÇÃO", 56}}};

// Side, in pixels, of the square photo box; photos are scaled to fit inside it.
constexpr int kPhotoSide = 120;

// The stored photo of a product (empty when it has none).
QByteArray fotoDoProduto(qint64 produto) {
    // A separate query by code fetches only the photo column, so the browsed row does not need to
    // carry it.
    Query foto(*DM->SQLConnection1);
    foto.SQL() << QStringLiteral("SELECT FOTO") << QStringLiteral("FROM TPRODUTO")
               << QStringLiteral("WHERE CODIGO = :codigo");
    foto.ParamByName(QStringLiteral("codigo")).setAsInteger(produto);
    foto.Open();
    // No row for the code gives an empty array, which mostrarFoto cannot decode, so the box is
    // cleared.
    return foto.IsEmpty() ? QByteArray() : foto.FieldByName(QStringLiteral("FOTO")).AsBlob();
}

}  // namespace

// ---- sales of one product

TFFiltroRelatorioVendasProduto::TFFiltroRelatorioVendasProduto(QWidget* owner)
    : ListReportFilter(owner) {
    setObjectName(QStringLiteral("FFiltroRelatorioVendasProduto"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Vendas por Produto"));
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kProdutos);
    DBImage1 = new QLabel(inputArea());
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setFixedSize(kPhotoSide, kPhotoSide);
    DBImage1->setFrameShape(QFrame::Box);
    DBImage1->setAlignment(Qt::AlignCenter);
    addInput(QStringLiteral("Foto: "), DBImage1);
    // Each scroll of the PRODUTOS source reloads the photo, so it follows whichever product is
    // current.
    connect(DM->dataSource(QStringLiteral("PRODUTOS")), &DataSource::scrolled, this,
            &TFFiltroRelatorioVendasProduto::mostrarFoto);
    adjustSize();
}

void TFFiltroRelatorioVendasProduto::FormShow() {
    ListReportFilter::FormShow();
    // Also filled on show, since no scroll has yet happened to trigger mostrarFoto.
    mostrarFoto();
}

void TFFiltroRelatorioVendasProduto::mostrarFoto() {
    ClientDataset& produto = parte();
    QPixmap foto;
    // With no product row the pixmap stays null and the box is cleared below.
    if (!produto.IsEmpty()) {
        foto.loadFromData(fotoDoProduto(produto.FieldByName(QStringLiteral("CODIGO")).AsInteger()));
    }
    // A null pixmap clears the box; it comes from no row, no stored photo or undecodable data.
    // Otherwise the photo keeps its proportions within the 120 by 120 box.
    DBImage1->setPixmap(foto.isNull() ? QPixmap()
                                      : foto.scaled(DBImage1->size(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
}

void TFFiltroRelatorioVendasProduto::gerar_relatorio() {
    // The dates are read before the report window is made, so any failure reading them happens
    // before a new window exists.
    const QDate inicial = dataInicial();
    const QDate final = dataFinal();
    ClientDataset& produto = parte();
    FRelatorioProdutosVendidos = new TFRelatorioProdutosVendidos(this);
    FRelatorioProdutosVendidos->abrir(produto.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                                      inicial, final);
    // The caption quotes the date boxes' texts as typed, plus the current row's CODIGO and
    // DESCRICAO.
    FRelatorioProdutosVendidos->txtDescricao->setCaption(
        QStringLiteral("Este relatório descreve os itens vendidos no período de ") +
        txtDataInicial->Text() + QStringLiteral(" à ") + txtDataFinal->Text() +
        QStringLiteral(" relacionado ao produto código ") +
        produto.FieldByName(QStringLiteral("CODIGO")).AsString() + QStringLiteral(", descrição: ") +
        produto.FieldByName(QStringLiteral("DESCRICAO")).AsString());
}

Report& TFFiltroRelatorioVendasProduto::builtReport() {
    // Valid only once gerar_relatorio has set FRelatorioProdutosVendidos.
    return *FRelatorioProdutosVendidos->QuickRep1;
}

// ---- items of one group

TFFiltroRelatorioItensVendidosPorGrupo::TFFiltroRelatorioItensVendidosPorGrupo(QWidget* owner)
    : ListReportFilter(owner) {
    setObjectName(QStringLiteral("FFiltroRelatorioItensVendidosPorGrupo"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Itens Vendidos por Grupo de Produtos"));
    setScreenColour(false);
    addParty(kGrupos);
    addPeriod(PeriodDefault::Amplo);
    adjustSize();
}

void TFFiltroRelatorioItensVendidosPorGrupo::gerar_relatorio() {
    // Same steps as the product filter, keyed by the current group row's CODIGO.
    const QDate inicial = dataInicial();
    const QDate final = dataFinal();
    ClientDataset& grupo = parte();
    FRelatorioItensVendidos = new TFRelatorioItensVendidos(this);
    FRelatorioItensVendidos->abrir(grupo.FieldByName(QStringLiteral("CODIGO")).AsInteger(), inicial,
                                   final);
    FRelatorioItensVendidos->txtDescricao->setCaption(
        QStringLiteral("Este relatório descreve os itens vendidos que pertecem ao grupo ") +
        grupo.FieldByName(QStringLiteral("DESCRICAO")).AsString() +
        QStringLiteral(" no período de ") + txtDataInicial->Text() + QStringLiteral(" à ") +
        txtDataFinal->Text() + '.');
}

Report& TFFiltroRelatorioItensVendidosPorGrupo::builtReport() {
    // Valid only once gerar_relatorio has set FRelatorioItensVendidos.
    return *FRelatorioItensVendidos->QuickRep1;
}
