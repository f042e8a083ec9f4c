/*
 * Builds the printed purchase order for one order code. A title band holds the company header, a
 * six-line order block and the column headings, and a detail band prints one line per row of
 * QItensPedido. The order block's labels are empty when built; QRBandTituloBeforePrint fills them
 * by reading the company and the order header each time the title band prints.
 * imprimirPedidoCompra replaces any earlier report held in FRelatorioPedidoCompra, opens the items
 * and starts the preview.
 */
#include "purchases/URelatorioPedidoCompra.h"

#include <QWidget>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/sys/FormatSettings.h"

namespace {

// Each column gives a heading, the item field, its left edge and its width; each edge steps by the
// width plus two, e.g. 62 + 276 + 2 = 340 for the unit cost.
const ReportColumn kColumns[] = {
    {"Código", "CODIGO", 0, 60},
    {"Produto", "DESCRICAO", 62, 276, true},
    {"Custo Unitário", "CUSTO", 340, 92, false, Qt::AlignRight},
    {"Desconto(R$)", "DESCONTO", 434, 92, false, Qt::AlignRight},
    {"Quantidade", "QUANTIDADE", 528, 80, false, Qt::AlignRight},
    {"Total", "TOTAL", 610, 108, false, Qt::AlignRight},
};

constexpr double kCaptionWidth = 130;
constexpr double kValueWidth = 300;
constexpr double kGap = 6;

struct OrderHeader {
    QString codigo;
    QString fornecedor;
    QString documento;
    QString numero;
    double desconto = 0;
    double total = 0;
};

// Reads the header by code through a left join, so an order whose supplier is not stored still
// yields its row. An unknown code returns the defaults: empty texts and zero values.
OrderHeader readOrderHeader(qint64 pedido) {
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral("select P.CODIGO, F.DESCRICAO, P.DOCUMENTO, P.NUMERO,")
                << QStringLiteral("P.DESCONTO, P.TOTAL from TPEDIDO_COMPRA P")
                << QStringLiteral("left join TFORNECEDOR F on F.CODIGO = P.FORNECEDOR")
                << QStringLiteral("where P.CODIGO = :pedido");
    query.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    query.Open();
    if (query.Eof())
        return {};
    return {query.FieldByName(QStringLiteral("CODIGO")).AsString(),
            query.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
            query.FieldByName(QStringLiteral("DOCUMENTO")).AsString(),
            query.FieldByName(QStringLiteral("NUMERO")).AsString(),
            query.FieldByName(QStringLiteral("DESCONTO")).AsFloat(),
            query.FieldByName(QStringLiteral("TOTAL")).AsFloat()};
}

}  // namespace

// The order code is bound to the items query here, but the query is opened only in
// imprimirPedidoCompra. The title band's height is the bottom of the stacked blocks, each followed
// by kGap, so a longer order block pushes the headings down.
TFRelatorioPedidoCompra::TFRelatorioPedidoCompra(QObject* owner, qint64 pedido)
    : ReportWindow(owner), QItensPedido(new ClientDataset(this)), pedido_(pedido) {
    QItensPedido->setConnection(DM->SQLConnection1.get());
    QItensPedido->setCommandText(QStringLiteral(
        "select I.*, P.DESCRICAO from TITEN_PEDIDO_COMPRA I join TPRODUTO P on P.CODIGO = "
        "I.PRODUTO where I.PEDIDO = :pedido order by I.CODIGO"));
    QItensPedido->ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    QuickRep1->setReportTitle(QStringLiteral("Pedido de Compra"));
    QuickRep1->setA4();
    QuickRep1->setMarginsMm(10, 10, 10, 10);
    QuickRep1->setPrintIfEmpty(true);
    QuickRep1->setDataSet(QuickRep1->bind(*QItensPedido));

    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    double y = addTitle(*QRBandTitulo, QStringLiteral("Pedido de Compra"));
    y = empresa_.build(*QRBandTitulo, y) + kGap;
    y = buildOrderBlock(*QRBandTitulo, y) + kGap;
    QRBandTitulo->setHeight(addColumnHeadings(*QRBandTitulo, y, kColumns) + kGap);
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    QRBandDetalhe->setHeight(kReportLineHeight);
    addColumnFields(*QRBandDetalhe, kColumns);
    // The header values are read at print time, not when the report is built.
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) { QRBandTituloBeforePrint(); };
    QRBandRodape = addNameFooter(QStringLiteral("Nerabel"), FooterAddress::Maker);
}

double TFRelatorioPedidoCompra::buildOrderBlock(ReportBand& band, double top) {
    const QStringList captions = {QStringLiteral("Código: "),
                                  QStringLiteral("Fornecedor: "),
                                  QStringLiteral("Documento: "),
                                  QStringLiteral("Número: "),
                                  QStringLiteral("Valor dos Descontos: "),
                                  QStringLiteral("Valor Total do Pedido: ")};
    std::vector<ReportLabel*> values;
    // The caption and the value on each line share its top. Values start at kCaptionWidth with a
    // width of kValueWidth + kCaptionWidth = 430. The values are kept in caption order, so the
    // index assignments below must follow that list.
    for (int line = 0; line < captions.size(); ++line) {
        const double at = top + line * kReportLineHeight;
        addReportText(band, QRectF(0, at, kCaptionWidth, kReportLineHeight), captions.at(line),
                      reportFont(9, true));
        values.push_back(addReportText(
            band, QRectF(kCaptionWidth, at, kValueWidth + kCaptionWidth, kReportLineHeight),
            QString(), reportFont(9)));
    }
    Codigo = values[0];
    Fornecedor = values[1];
    Documento = values[2];
    Numero = values[3];
    Descontos = values[4];
    Total = values[5];
    return top + captions.size() * kReportLineHeight;
}

// empresa_ must be filled here because its labels were built empty. Money values use
// kMoneyPictureDocuments.
void TFRelatorioPedidoCompra::QRBandTituloBeforePrint() {
    empresa_.fill();
    const OrderHeader pedido = readOrderHeader(pedido_);
    Codigo->setCaption(pedido.codigo);
    Fornecedor->setCaption(pedido.fornecedor);
    Documento->setCaption(pedido.documento);
    Numero->setCaption(pedido.numero);
    Descontos->setCaption(FormatFloat(kMoneyPictureDocuments, pedido.desconto));
    Total->setCaption(FormatFloat(kMoneyPictureDocuments, pedido.total));
}

void imprimirPedidoCompra(QWidget* owner, qint64 pedido) {
    // The earlier report is deleted first so only one instance exists. Because the QPointer goes
    // null on deletion, this check also covers a report already destroyed elsewhere.
    if (FRelatorioPedidoCompra)
        delete FRelatorioPedidoCompra.data();
    FRelatorioPedidoCompra = new TFRelatorioPedidoCompra(owner, pedido);
    FRelatorioPedidoCompra->QItensPedido->Open();
    FRelatorioPedidoCompra->QuickRep1->Preview();
}
