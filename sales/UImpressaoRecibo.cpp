/*
 * Builds a narrow receipt report, printed in two copies, over the receivables of one sale: a page
 * header with the company, the sale and its client, one detail line per title read from TBParcela,
 * and a fixed footer. imprimirReciboParcela creates the form, sets the title to highlight and
 * opens the titles with abrirParcelas before previewing, because the header's fill reads the first
 * listed title to find the sale and the client. The company comes from the data module's current
 * row and the sale and client from direct queries. Each detail line switches its font when its
 * code matches CodigoParcelaRecibo.
 */
#include "sales/UImpressaoRecibo.h"

#include <optional>

#include "core/Schema.h"
#include "core/UDM.h"
#include "forms/ReportWindow.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/sys/FormatSettings.h"

namespace {

// The receipt's paper: a third of an A4 sheet, fed lengthwise.
constexpr double kPaperWidthMm = 105.04;
constexpr double kPaperLengthMm = 297.0;
constexpr double kMarginLeftMm = 3.0;
constexpr double kMarginMm = 1.0;
// Passed to setCopies before every preview.
constexpr int kCopias = 2;

constexpr double kPoints = 7.0;
constexpr double kHighlightPoints = 8.0;
constexpr double kLine = 12.0;
// Fits the bold 8-point font and is also the detail line's height, so a highlighted line needs no
// extra room.
constexpr double kHighlightLine = 14.0;
constexpr double kGap = 4.0;
// Fraction of the band's width where the header's second column starts.
constexpr double kSecondColumn = 0.55;

// Columns of a title's line, across the 382 dots the paper leaves.
const ReportColumn kColumns[] = {
    {"Data Venda", "DATA_VENDA", 0, 68},
    {"Data Vencimento", "DATA_VENCIMENTO", 70, 78},
    {"Data Pagamento", "DATA_PAGAMENTO", 150, 78},
    {"Valor", "VALOR", 230, 90},
    {"Estado", "ESTADO", 322, 60},
};

// Every text of the receipt defaults to the plain 7-point font.
ReportLabel* addText(ReportBand& band, const QRectF& frame, const QString& text,
                     const QFont& font = reportFont(kPoints)) {
    return addReportText(band, frame, text, font);
}

// A caption and, right after it, the label of its value up to `right`.
ReportLabel* addCaptioned(ReportBand& band, double left, double top, const QString& caption,
                          double right) {
    const QFont font = reportFont(kPoints);
    // The caption is exactly as wide as its text, with no slack, and the value's label starts
    // right after it, taking right - left - captionWidth dots.
    const double captionWidth = textWidthInDots(font, caption);
    addText(band, QRectF(left, top, captionWidth, kLine), caption);
    return addText(band, QRectF(left + captionWidth, top, right - left - captionWidth, kLine),
                   QString());
}

// All titles of one sale, ordered by due date and then by code, so titles due the same day keep a
// fixed order.
const QString kSelectDaVenda = QStringLiteral(
    "SELECT TCONTREC.* FROM TCONTREC\nWHERE TCONTREC.VENDA = :VENDA\n"
    "ORDER BY DATA_VENCIMENTO, CODIGO");
// The single title of a receivable without a sale.
const QString kSelectDaParcela =
    QStringLiteral("SELECT TCONTREC.* FROM TCONTREC\nWHERE TCONTREC.CODIGO = :CODIGO");

struct Venda {
    QString nota;
    qint64 codigo = 0;
    QString vendedor;
    QDate data;
    double valorTotal = 0;
};

// The sale and its seller's name as stored now; nothing when the sale is gone.
std::optional<Venda> readVenda(Connection& connection, qint64 codigo) {
    // The left join keeps a sale whose seller is unset or gone, with an empty seller name; only a
    // missing sale gives nothing.
    Query query(connection);
    query.SQL() << QStringLiteral("select v.NR_NOTA, v.CODIGO, v.DATA, v.VALOR_TOTAL,")
                << QStringLiteral("  s.NOME as VENDEDOR")
                << QStringLiteral("from TVENDAS v left join TVENDEDOR s on s.CODIGO = v.VENDEDOR")
                << QStringLiteral("where v.CODIGO = :venda");
    query.ParamByName(QStringLiteral("venda")).setAsInteger(codigo);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return Venda{query.FieldByName(QStringLiteral("NR_NOTA")).AsString(),
                 query.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                 query.FieldByName(QStringLiteral("VENDEDOR")).AsString(),
                 query.FieldByName(QStringLiteral("DATA")).AsDate(),
                 query.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat()};
}

// The client's name, or empty when no client with that code is stored.
QString readClientName(Connection& connection, qint64 cliente) {
    Query query(connection);
    query.SQL() << QStringLiteral("select NOME from TCLIENTE where CODIGO = :cliente");
    query.ParamByName(QStringLiteral("cliente")).setAsInteger(cliente);
    query.Open();
    return query.Eof() ? QString() : query.FieldByName(QStringLiteral("NOME")).AsString();
}

// A value of the first row, without moving the cursor the lines print from.
QVariant firstRowValue(ClientDataset& rows, const QString& column) {
    // An empty list gives a null value, which fillSaleAndClient turns into code 0.
    return rows.IsEmpty() ? QVariant() : rows.valueAt(0, rows.FieldByName(column).Index());
}

}  // namespace

// TBParcela gets the data module's connection and the CONTREC chain's field definitions before
// anything opens it; the bands are then built in header, lines, footer order.
TFImpressaoRecibo::TFImpressaoRecibo(QObject* owner)
    : QObject(owner), QuickRep2(new Report(this)), TBParcela(new ClientDataset(this)) {
    TBParcela->setObjectName(QStringLiteral("TBParcela"));
    TBParcela->setConnection(DM->SQLConnection1.get());
    TBParcela->setFieldDefs(schema::fieldDefs(*schema::findChain(QStringLiteral("CONTREC"))));
    QuickRep2->setReportTitle(QStringLiteral("Recibo"));
    QuickRep2->setPaperSizeMm(kPaperWidthMm, kPaperLengthMm);
    QuickRep2->setMarginsMm(kMarginLeftMm, kMarginMm, kMarginMm, kMarginMm);
    buildHeader();
    buildLines();
    buildFooter();
}

void TFImpressaoRecibo::buildHeader() {
    QRBand4 = QuickRep2->addBand(BandType::PageHeader);
    QRBand4->setObjectName(QStringLiteral("QRBand4"));
    ReportBand& band = *QRBand4;
    const double right = band.Width();
    // The second column of the header, where "Valor Total da Venda: " and a
    // total in the millions still fit.
    const double half = right * kSecondColumn;
    addText(band, QRectF(0, 0, right, kHighlightLine), QStringLiteral("Recibo"),
            reportFont(kPoints, true))
        ->setAlignment(Qt::AlignHCenter);
    // Each caption row moves down by kLine; the sale's block and the column titles get an extra
    // kGap above them.
    double y = kHighlightLine + kGap;
    txtRazaoSocial = addCaptioned(band, 0, y, QStringLiteral("Empresa: "), right);
    txtEndereco = addCaptioned(band, 0, y += kLine, QStringLiteral("Endereço: "), right);
    txtCidade = addCaptioned(band, 0, y += kLine, QStringLiteral("Cidade: "), half);
    txtUF = addCaptioned(band, half, y, QStringLiteral("Estado: "), right);
    txtCNPJ = addCaptioned(band, 0, y += kLine, QStringLiteral("CNPJ: "), right);
    txtNota = addCaptioned(band, 0, y += kLine + kGap, QStringLiteral("N° Nota: "), half);
    txtVenda = addCaptioned(band, half, y, QStringLiteral("Venda: "), right);
    txtVendedor = addCaptioned(band, 0, y += kLine, QStringLiteral("Vendedor: "), right);
    txtDataVenda = addCaptioned(band, 0, y += kLine, QStringLiteral("Data da Venda: "), half);
    txtValorTotal = addCaptioned(band, half, y, QStringLiteral("Valor Total da Venda: "), right);
    txtCliente = addCaptioned(band, 0, y += kLine, QStringLiteral("Cliente: "), right);
    y += kLine + kGap;
    for (const ReportColumn& column : kColumns)
        addText(band, QRectF(column.left, y, column.width, kLine),
                QString::fromUtf8(column.heading), reportFont(kPoints, true));
    // The band ends one kGap below the column titles.
    band.setHeight(y + kLine + kGap);
    band.BeforePrint = [this](ReportBand&, bool&) { QRBand4BeforePrint(); };
}

void TFImpressaoRecibo::buildLines() {
    // The detail band repeats once per row of TBParcela as bound to the report.
    QRSubDetail4 = QuickRep2->addSubDetail(QuickRep2->bind(*TBParcela));
    QRSubDetail4->setObjectName(QStringLiteral("QRSubDetail4"));
    QRSubDetail4->setHeight(kHighlightLine);
    for (const ReportColumn& column : kColumns) {
        const QString field = QString::fromLatin1(column.field);
        ReportDataText* text =
            QRSubDetail4->addDataText(QRectF(column.left, 0, column.width, kHighlightLine), field);
        // Named after its field so that QRSubDetail4BeforePrint can find it by that name to change
        // its font.
        text->setObjectName(field);
        text->setFont(reportFont(kPoints));
        if (field == QLatin1String("VALOR"))
            text->setDisplayFormat(kMoneyPictureDocuments);
    }
    QRSubDetail4->BeforePrint = [this](ReportBand&, bool&) { QRSubDetail4BeforePrint(); };
}

void TFImpressaoRecibo::buildFooter() {
    QRBandRodape = QuickRep2->addBand(BandType::PageFooter);
    QRBandRodape->setHeight(kLine + kGap);
    addText(
        *QRBandRodape, QRectF(0, kGap, QRBandRodape->Width(), kLine),
        QStringLiteral("Este comprovante não é válido como nota fiscal,nem como cupom fiscal."));
}

void TFImpressaoRecibo::abrirParcelas(qint64 venda, qint64 parcela) {
    // Closes before changing the command and clears old parameters, so a :VENDA left from a
    // previous opening does not linger beside :CODIGO.
    TBParcela->Close();
    TBParcela->Params().clear();
    // Any positive sale lists all its titles; otherwise only the title `parcela`, never other
    // titles that also lack a sale.
    if (venda > 0) {
        TBParcela->setCommandText(kSelectDaVenda);
        TBParcela->ParamByName(QStringLiteral("VENDA")).setAsInteger(venda);
    } else {
        TBParcela->setCommandText(kSelectDaParcela);
        TBParcela->ParamByName(QStringLiteral("CODIGO")).setAsInteger(parcela);
    }
    TBParcela->Open();
}

void TFImpressaoRecibo::QRBand4BeforePrint() {
    fillCompany();
    fillSaleAndClient();
}

// Reads whichever company row is current, opening the dataset first if needed.
void TFImpressaoRecibo::fillCompany() {
    ClientDataset& empresa = *DM->TBEMPRESA;
    if (!empresa.Active())
        empresa.Open();
    auto text = [&empresa](const char* column) {
        return empresa.FieldByName(QString::fromLatin1(column)).AsString();
    };
    txtRazaoSocial->setCaption(text("RAZAO_SOCIAL"));
    txtEndereco->setCaption(text("ENDERECO"));
    txtCidade->setCaption(text("CIDADE"));
    txtUF->setCaption(text("UF"));
    txtCNPJ->setCaption(text("CNPJ"));
}

// From the first title listed; a sale or client no longer stored leaves its
// fields blank. Read from the database: the data module's rows stay where
// other windows left them.
void TFImpressaoRecibo::fillSaleAndClient() {
    // Both codes come from the first title, whatever line the report cursor is on; with no titles
    // both are 0.
    const qint64 venda = firstRowValue(*TBParcela, QStringLiteral("VENDA")).toLongLong();
    const qint64 cliente = firstRowValue(*TBParcela, QStringLiteral("CLIENTE")).toLongLong();
    Connection& banco = *DM->SQLConnection1;
    const std::optional<Venda> lida = readVenda(banco, venda);
    txtNota->setCaption(lida ? lida->nota : QString());
    txtVenda->setCaption(lida ? QString::number(lida->codigo) : QString());
    txtVendedor->setCaption(lida ? lida->vendedor : QString());
    txtDataVenda->setCaption(lida ? DateToStr(lida->data) : QString());
    txtValorTotal->setCaption(lida ? FormatFloat(kMoneyPictureDocuments, lida->valorTotal)
                                   : QString());
    txtCliente->setCaption(readClientName(banco, cliente));
}

void TFImpressaoRecibo::QRSubDetail4BeforePrint() {
    // Both outcomes set the font because the same texts print every line: without the plain
    // branch, lines after the highlighted one would stay bold.
    const bool escolhida =
        TBParcela->FieldByName(QStringLiteral("CODIGO")).AsInteger() == CodigoParcelaRecibo;
    const QFont font = escolhida ? reportFont(kHighlightPoints, true) : reportFont(kPoints);
    for (const ReportColumn& column : kColumns)
        QRSubDetail4->element(QString::fromLatin1(column.field))->setFont(font);
}

void imprimirReciboParcela(QObject* owner, qint64 parcela, qint64 venda) {
    // The highlighted code and the opened titles must be set before Preview, when the bands'
    // BeforePrint handlers read them.
    FImpressaoRecibo = new TFImpressaoRecibo(owner);
    CodigoParcelaRecibo = parcela;
    FImpressaoRecibo->abrirParcelas(venda, parcela);
    FImpressaoRecibo->QuickRep2->setCopies(kCopias);
    FImpressaoRecibo->QuickRep2->Preview();
}
