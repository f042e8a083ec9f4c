/*
 * Builds and fills the sale voucher report, and chooses between it and the non-fiscal coupon. The
 * constructor lays out the bands once. The page header holds the company, the sale block and the
 * item column titles. A zero-height detail follows, then the items and the instalments as
 * sub-details bound to two queries, then a page footer. abrirVenda opens both queries for one
 * sale. At print time the hooks of the page header and of the instalments' header read the sale,
 * client and seller by key from the data module's shared datasets. Those hooks take the sale from
 * CodigoVendaComprovante, not from the queries, so it must be set before printing.
 */
#include "sales/URComprovanteVenda.h"

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/sys/FormatSettings.h"
#include "sales/UCupomNaoFiscal.h"

namespace {

// Margins are in millimetres. kLine, kItemLine and kGap are vertical steps in the bands' units.
// The *Points values are the font sizes passed to reportFont.
constexpr double kMarginMm = 5.0;
constexpr double kLine = 17.0;
constexpr double kItemLine = 14.0;
constexpr double kGap = 6.0;
constexpr double kTitlePoints = 10.0;
constexpr double kTextPoints = 10.0;
constexpr double kColumnTitlePoints = 9.0;
constexpr double kItemPoints = 8.0;
constexpr double kInstalmentPoints = 10.0;
// The TPARAMETROS row whose DESCRICAO usaCupomNaoFiscal compares.
constexpr qint64 kParametroDocumentoVenda = 1;

// Each entry is a heading, a field, a left and a width. The page header's item titles and the item
// line fields both use these entries, so titles and values share their lefts and widths. For
// example, "Produto" spans 75 to 445, which leaves a 5-unit gap before "Preço Venda" at 450.
const ReportColumn kItemColumns[] = {
    {"Código", "PRODUTO", 0, 70},
    {"Produto", "DESCRICAO", 75, 370},
    {"Preço Venda", "PRECO_UNIT", 450, 110},
    {"QTD.", "QUANTIDADE", 565, 60},
    {"Subtotal", "VALORSUBTOTAL", 630, 120},
};

// Laid out the same way as the item columns. The titles go in QRBand3 and the values in
// QRSubParcelas; the last column ends at 580 + 170 = 750.
const ReportColumn kInstalmentColumns[] = {
    {"Data da Venda", "DATA_VENDA", 0, 120},
    {"Data de Vencimento", "DATA_VENCIMENTO", 130, 140},
    {"Data de Pagamento", "DATA_PAGAMENTO", 280, 140},
    {"Valor", "VALOR", 430, 140},
    {"Estado", "ESTADO", 580, 170},
};

// Each title is bold, one kLine high and placed at `top`. The heading is decoded as UTF-8 because
// it carries accented text such as "Código".
void addColumnTitles(ReportBand& band, const ReportColumn* columns, int count, double top) {
    for (int index = 0; index < count; ++index)
        addReportText(band, QRectF(columns[index].left, top, columns[index].width, kLine),
                      QString::fromUtf8(columns[index].heading),
                      reportFont(kColumnTitlePoints, true));
}

// Each data text sits at the band's top, is named after its field and is `height` high. Only
// VALOR, PRECO_UNIT and VALORSUBTOTAL get the money picture; dates, quantities and ESTADO get no
// display format here.
void addLineFields(ReportBand& band, const ReportColumn* columns, int count, double points,
                   double height) {
    for (int index = 0; index < count; ++index) {
        const ReportColumn& column = columns[index];
        const QString field = QString::fromLatin1(column.field);
        ReportDataText* text =
            band.addDataText(QRectF(column.left, 0, column.width, height), field);
        text->setObjectName(field);
        text->setFont(reportFont(points));
        if (field == QLatin1String("VALOR") || field == QLatin1String("PRECO_UNIT") ||
            field == QLatin1String("VALORSUBTOTAL"))
            text->setDisplayFormat(kMoneyPictureDocuments);
    }
}

// A shared dataset refreshed from the database at one row and made current
// there; false (and the cursor left where it was) when the row is gone.
bool localizarAtualizado(ClientDataset& dataset, qint64 codigo) {
    // A closed dataset is opened first, so RefreshRecord and Locate have rows to act on.
    if (!dataset.Active())
        dataset.Open();
    const QVariant key(codigo);
    // Because of &&, Locate runs only after RefreshRecord has succeeded.
    return dataset.RefreshRecord(key) && dataset.Locate(QStringLiteral("CODIGO"), key);
}

QString texto(ClientDataset& dataset, const char* column) {
    return dataset.FieldByName(QString::fromLatin1(column)).AsString();
}

// The column is read as a float and formatted with the documents' money picture.
QString dinheiro(ClientDataset& dataset, const char* column) {
    return FormatFloat(kMoneyPictureDocuments,
                       dataset.FieldByName(QString::fromLatin1(column)).AsFloat());
}

// The query is closed and its SQL cleared first, so the same object can be reopened for another
// sale. The join with TPRODUTO keeps only items whose product row exists, and adds its DESCRICAO.
void selectItens(Query& query, qint64 venda) {
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral("select ITEN_VENDAS.*, TPRODUTO.DESCRICAO")
                << QStringLiteral("from ITEN_VENDAS, TPRODUTO")
                << QStringLiteral("where ITEN_VENDAS.PRODUTO = TPRODUTO.CODIGO")
                << QStringLiteral("and ITEN_VENDAS.VENDA = :venda");
    query.ParamByName(QStringLiteral("venda")).setAsInteger(venda);
    query.Open();
}

// Every TCONTREC row of the sale; each one becomes one instalment line.
void selectParcelas(Query& query, qint64 venda) {
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral("select TCONTREC.* from TCONTREC")
                << QStringLiteral("where TCONTREC.VENDA =:venda");
    query.ParamByName(QStringLiteral("venda")).setAsInteger(venda);
    query.Open();
}

// DESCRICAO of parameter row 1 as stored now; empty when the row is missing.
QString readParametroDocumento() {
    // A local query, created on each call and destroyed on return, so each call reads the value
    // fresh.
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral("select DESCRICAO from TPARAMETROS where CODIGO = :codigo");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(kParametroDocumentoVenda);
    query.Open();
    // Eof right after Open means no row matched, and the result is an empty string.
    return query.Eof() ? QString() : query.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

}  // namespace

// Both queries use the data module's connection and stay closed until abrirVenda.
TFRComprovanteVenda::TFRComprovanteVenda(QObject* owner)
    : QObject(owner),
      QuickRep1(new Report(this)),
      QItens(std::make_unique<Query>(*DM->SQLConnection1)),
      QParcelas(std::make_unique<Query>(*DM->SQLConnection1)) {
    QuickRep1->setReportTitle(QStringLiteral("Pedido de Venda"));
    QuickRep1->setA4();
    QuickRep1->setMarginsMm(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    buildHeader();
    // The detail prints once; the items and the instalments are its sub-details.
    QuickRep1->addBand(BandType::Detail)->setHeight(0);
    buildItems();
    buildInstalments();
    buildFooter();
}

TFRComprovanteVenda::~TFRComprovanteVenda() = default;

void TFRComprovanteVenda::buildHeader() {
    QRBand2 = QuickRep1->addBand(BandType::PageHeader);
    QRBand2->setObjectName(QStringLiteral("QRBand2"));
    ReportBand& band = *QRBand2;
    // "SEM VALOR FISCAL" sits top-left in a quarter-width box. It is on the same line as the
    // centred title; both are at y 0.
    addReportText(band, QRectF(0, 0, band.Width() / 4, kLine), QStringLiteral("SEM VALOR FISCAL"),
                  reportFont(kTitlePoints, true));
    addReportText(band, QRectF(0, 0, band.Width(), kLine), QStringLiteral("Pedido de Venda"),
                  reportFont(kTitlePoints, true))
        ->setAlignment(Qt::AlignHCenter);
    // Each block returns the next free y, and the next block starts from it. The company starts at
    // 17 + 6 = 23, and the sale block starts a gap below wherever the company ends.
    double y = empresa.build(band, kLine + kGap) + kGap;
    y = buildSaleBlock(band, y);
    addColumnTitles(band, kItemColumns, std::size(kItemColumns), y);
    // The band ends one title line and one gap below the titles' top.
    band.setHeight(y + kLine + kGap);
    // The labels are filled at print time rather than here, because the sale is only known through
    // CodigoVendaComprovante.
    band.BeforePrint = [this](ReportBand&, bool&) { QRBand2BeforePrint(); };
}

// The sale's lines under the company: note, client, seller and date.
double TFRComprovanteVenda::buildSaleBlock(ReportBand& band, double top) {
    const double width = band.Width();
    const QFont font = reportFont(kTextPoints);
    double y = top;
    txtNota = addReportText(band, QRectF(0, y, width, kLine), QString(), font);
    txtCliente = addReportText(band, QRectF(0, y += kLine, width, kLine), QString(), font);
    txtEnderecoCliente = addReportText(band, QRectF(0, y += kLine, width, kLine), QString(), font);
    txtCidadeCliente = addReportText(band, QRectF(0, y += kLine, width, kLine), QString(), font);
    txtVendedor = addReportText(band, QRectF(0, y += kLine, width, kLine), QString(), font);
    txtData = addReportText(band, QRectF(0, y += kLine, width, kLine), QString(), font);
    return y + kLine + kGap;
}

void TFRComprovanteVenda::buildItems() {
    // The sub-detail prints one line per row of QItens, through the report's binding to that
    // query.
    QRSubItens = QuickRep1->addSubDetail(QuickRep1->bind(*QItens));
    QRSubItens->setObjectName(QStringLiteral("QRSubItens"));
    QRSubItens->setHeight(kItemLine);
    addLineFields(*QRSubItens, kItemColumns, std::size(kItemColumns), kItemPoints, kItemLine);
}

void TFRComprovanteVenda::buildInstalments() {
    QRSubParcelas = QuickRep1->addSubDetail(QuickRep1->bind(*QParcelas));
    QRSubParcelas->setObjectName(QStringLiteral("QRSubParcelas"));
    QRSubParcelas->setHeight(kLine);
    addLineFields(*QRSubParcelas, kInstalmentColumns, std::size(kInstalmentColumns),
                  kInstalmentPoints, kLine);
    // QRBand3 is the sub-detail's own header, so the totals and titles print just above the
    // instalment lines.
    QRBand3 = QRSubParcelas->addHeader();
    QRBand3->setObjectName(QStringLiteral("QRBand3"));
    const QFont font = reportFont(kTextPoints, true);
    const double width = QRBand3->Width();
    // The totals go at 6, 23 and 40. The titles go at 6 + 51 + 6 = 63, which makes the header 80
    // high.
    txtSubtotal = addReportText(*QRBand3, QRectF(0, kGap, width, kLine), QString(), font);
    txtDesconto = addReportText(*QRBand3, QRectF(0, kGap + kLine, width, kLine), QString(), font);
    txtTotal = addReportText(*QRBand3, QRectF(0, kGap + 2 * kLine, width, kLine), QString(), font);
    const double titles = kGap + 3 * kLine + kGap;
    addColumnTitles(*QRBand3, kInstalmentColumns, std::size(kInstalmentColumns), titles);
    QRBand3->setHeight(titles + kLine);
    QRBand3->BeforePrint = [this](ReportBand&, bool&) { QRBand3BeforePrint(); };
}

void TFRComprovanteVenda::buildFooter() {
    QRBandRodape = QuickRep1->addBand(BandType::PageFooter);
    QRBandRodape->setHeight(kLine + kGap);
    addReportText(*QRBandRodape, QRectF(0, kGap, QRBandRodape->Width(), kLine),
                  QStringLiteral("Este comprovante não é válido como nota fiscal, nem como cupom "
                                 "fiscal."),
                  reportFont(kTextPoints));
}

// Only the two sub-detail queries are opened here. The hooks still read CodigoVendaComprovante, so
// both must name the same sale.
void TFRComprovanteVenda::abrirVenda(qint64 venda) {
    selectItens(*QItens, venda);
    selectParcelas(*QParcelas, venda);
}

// The sale, its client and its seller are read again by key and made current
// in the shared datasets, as the windows that show them expect afterwards.
void TFRComprovanteVenda::QRBand2BeforePrint() {
    // empresa.fill fills the company lines that empresa.build laid out.
    empresa.fill();
    ClientDataset& venda = *DM->TBVENDA;
    // When the sale is missing, each line keeps only its caption. The note number is empty, client
    // and seller get code 0 and stay blank, and the null QDate formats as an empty string.
    const bool achada = localizarAtualizado(venda, CodigoVendaComprovante);
    txtNota->setCaption(QStringLiteral("N° Nota: ") + (achada ? texto(venda, "NR_NOTA") : ""));
    fillClient(achada ? venda.FieldByName(QStringLiteral("CLIENTE")).AsInteger() : 0);
    fillSeller(achada ? venda.FieldByName(QStringLiteral("VENDEDOR")).AsInteger() : 0);
    const QDate data = achada ? venda.FieldByName(QStringLiteral("DATA")).AsDate() : QDate();
    txtData->setCaption(QStringLiteral("Data: ") + data.toString(QStringLiteral("dd/MM/yyyy")));
}

void TFRComprovanteVenda::fillClient(qint64 cliente) {
    ClientDataset& clientes = *DM->TBCLIENTE;
    // A code of 0 or less skips the lookup, and all three client lines stay empty, captions
    // included.
    const bool achado = cliente > 0 && localizarAtualizado(clientes, cliente);
    txtCliente->setCaption(achado ? QStringLiteral("Cliente: ") + texto(clientes, "NOME")
                                  : QString());
    txtEnderecoCliente->setCaption(
        achado ? QStringLiteral("Endereço: ") + texto(clientes, "ENDERECO") +
                     QStringLiteral("  Bairro: ") + texto(clientes, "BAIRRO")
               : QString());
    txtCidadeCliente->setCaption(achado ? QStringLiteral("Cidade: ") + texto(clientes, "CIDADE") +
                                              QStringLiteral(" - UF: ") + texto(clientes, "UF") +
                                              QStringLiteral(" CEP: ") + texto(clientes, "CEP")
                                        : QString());
}

void TFRComprovanteVenda::fillSeller(qint64 vendedor) {
    ClientDataset& vendedores = *DM->TBVENDEDOR;
    const bool achado = vendedor > 0 && localizarAtualizado(vendedores, vendedor);
    txtVendedor->setCaption(achado ? QStringLiteral("Vendedor: ") + texto(vendedores, "NOME")
                                   : QString());
}

void TFRComprovanteVenda::QRBand3BeforePrint() {
    ClientDataset& venda = *DM->TBVENDA;
    // No refresh happens here. The code expects QRBand2BeforePrint to have made the sale current
    // in TBVENDA already. When TBVENDA is closed, empty or on another sale, only the captions
    // print.
    const bool achada =
        venda.Active() && !venda.IsEmpty() &&
        venda.FieldByName(QStringLiteral("CODIGO")).AsInteger() == CodigoVendaComprovante;
    txtSubtotal->setCaption(QStringLiteral("Subtotal: ") +
                            (achada ? dinheiro(venda, "TOTAL_BRUTO") : QString()));
    txtDesconto->setCaption(QStringLiteral("Desconto: ") +
                            (achada ? dinheiro(venda, "VALOR_DESCONTOS") : QString()));
    txtTotal->setCaption(QStringLiteral("Total: ") +
                         (achada ? dinheiro(venda, "VALOR_TOTAL") : QString()));
}

void imprimirComprovanteVenda(QObject* owner, qint64 venda) {
    // The global is set before the voucher is created, so the hooks see this sale. Preview comes
    // after abrirVenda, so the sub-details already have their rows.
    CodigoVendaComprovante = venda;
    FRComprovanteVenda = new TFRComprovanteVenda(owner);
    FRComprovanteVenda->abrirVenda(venda);
    FRComprovanteVenda->QuickRep1->Preview();
}

bool usaCupomNaoFiscal() {
    // The parameter row is read again on each call; nothing is cached.
    return readParametroDocumento() == QLatin1String("2");
}

// Only the coupon or the voucher is shown, never both.
void documentarVenda(QWidget* owner, qint64 venda) {
    if (usaCupomNaoFiscal())
        mostrarCupomNaoFiscal(owner, venda);
    else
        imprimirComprovanteVenda(owner, venda);
}
