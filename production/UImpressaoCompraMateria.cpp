/*
 * Prints one raw-material purchase: the current record of the data module's TBCOMPRAMATERIA feeds
 * the header and the totals, while the window's own dataset holds the items of the purchase code
 * passed in. imprimirCompraMateria creates the window, opens those items and shows the preview.
 * Before each print the header is filled from the purchase fields plus queries for the supplier
 * and the carrier, each detail line is striped, and the summary writes the totals as money. The
 * items follow the code given, the header and totals the current record, so both must name the
 * same purchase for the page to agree.
 */
#include "production/UImpressaoCompraMateria.h"

#include <optional>

#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/sys/FormatSettings.h"

namespace {

const QString kMoneyPictureSummary = QStringLiteral("R$###,###,##0.00");
const QString kQuantityPicture = QStringLiteral("###,##0.###");
constexpr double kLine = 17.0;
constexpr double kGap = 6.0;
constexpr double kTextPoints = 9.0;
constexpr double kSummaryPoints = 10.0;

// Headings and detail fields are both built from this table, so each column's heading and values
// share its left edge and width.
const ReportColumn kColumns[] = {
    {"Cód. Mat.", "MATERIA", 0, 70},
    {"Matéria Prima", "DESC_MATERIA", 75, 330},
    {"Preço Unitário", "PRECO_UNIT", 410, 100, false, Qt::AlignRight},
    {"Quantidade", "QUANTIDADE", 515, 85, false, Qt::AlignRight},
    {"Subtotal", "VALORSUBTOTAL", 605, 110, false, Qt::AlignRight},
};

// Every column of the items of one purchase, chosen by :compra_materia.
QStringList itensDaCompraSql() {
    return {QStringLiteral("SELECT TITEN_COMPRAS_MATERIA_PRIMA.* "),
            QStringLiteral("FROM TITEN_COMPRAS_MATERIA_PRIMA"),
            QStringLiteral("WHERE TITEN_COMPRAS_MATERIA_PRIMA.COMPRA_MATERIA = :compra_materia")};
}

struct Fornecedor {
    QString descricao;
    QString endereco;
    QString cidade;
    QString uf;
};

// No supplier code, or no supplier with that code, gives nullopt, and the three supplier lines
// print empty.
std::optional<Fornecedor> lerFornecedor(const QVariant& fornecedor) {
    if (fornecedor.isNull())
        return std::nullopt;
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral(
        "select DESCRICAO, ENDERECO, CIDADE, UF from TFORNECEDOR where CODIGO = :fornecedor");
    query.ParamByName(QStringLiteral("fornecedor")).setValue(fornecedor);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    // Read by position, in the order of the select list.
    return Fornecedor{query.Fields(0).AsString(), query.Fields(1).AsString(),
                      query.Fields(2).AsString(), query.Fields(3).AsString()};
}

std::optional<QString> lerTransportadora(const QVariant& transportadora) {
    if (transportadora.isNull())
        return std::nullopt;
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral(
        "select NOME from TTRANSPORTADORA where CODIGO = :transportadora");
    query.ParamByName(QStringLiteral("transportadora")).setValue(transportadora);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.Fields(0).AsString();
}

// The purchase printed is whichever record TBCOMPRAMATERIA is on when the bands print.
ClientDataset& compraAtual() {
    return *DM->TBCOMPRAMATERIA;
}

// Guards every field read against a closed or empty purchase dataset.
bool haCompra() {
    return compraAtual().Active() && !compraAtual().IsEmpty();
}

// Gives a null QVariant when there is no purchase; it reads as empty text, as 0 for money and as
// an invalid date, which prints as "Data: " alone.
QVariant valorDaCompra(const char* column) {
    return haCompra() ? compraAtual().FieldByName(QString::fromLatin1(column)).Value() : QVariant();
}

QString dinheiro(const char* column) {
    return FormatFloat(kMoneyPictureSummary, valorDaCompra(column).toDouble());
}

}  // namespace

TFImpressaoCompraMateria::TFImpressaoCompraMateria(QObject* owner) : ReportWindow(owner) {
    setObjectName(QStringLiteral("FImpressaoCompraMateria"));
    TBItensCompraMateria = new ClientDataset(this);
    TBItensCompraMateria->setObjectName(QStringLiteral("TBItensCompraMateria"));
    TBItensCompraMateria->setConnection(DM->SQLConnection1.get());
    TBItensCompraMateria->setCommandText(itensDaCompraSql().join(QLatin1Char('\n')));
    std::vector<FieldDef> fields =
        schema::fieldDefs(*schema::findTable(QStringLiteral("TITEN_COMPRAS_MATERIA_PRIMA")));
    // Only QUANTIDADE gets a display format; the other item fields keep those from the schema.
    for (FieldDef& field : fields)
        if (field.name == QLatin1String("QUANTIDADE"))
            field.displayFormat = kQuantityPicture;
    TBItensCompraMateria->setFieldDefs(std::move(fields));
    QuickRep1->setReportTitle(QStringLiteral("Compra de Matéria Prima"));
    QuickRep1->setDataSet(QuickRep1->bind(*TBItensCompraMateria));
    QuickRep1->BeforePrint = [this](Report&) { QuickRep1BeforePrint(); };
    buildHeader();
    buildLines();
    buildSummary();
}

TFImpressaoCompraMateria::~TFImpressaoCompraMateria() = default;

void TFImpressaoCompraMateria::buildHeader() {
    QRBand2 = QuickRep1->addBand(BandType::PageHeader);
    QRBand2->setObjectName(QStringLiteral("QRBand2"));
    ReportBand& band = *QRBand2;
    double y = addTitle(band, QStringLiteral("Compra de Matéria Prima"));
    // Each builder returns the next free y, with kGap between blocks; the band's height is the
    // last y plus one more gap.
    y = empresa.build(band, y) + kGap;
    y = buildPurchaseBlock(band, y) + kGap;
    y = addColumnHeadings(band, y, kColumns);
    band.setHeight(y + kGap);
    band.BeforePrint = [this](ReportBand&, bool&) { QRBand2BeforePrint(); };
}

// Note, supplier with its address and city, carrier and date, one per line.
double TFImpressaoCompraMateria::buildPurchaseBlock(ReportBand& band, double top) {
    const QFont font = textFont(kTextPoints);
    const double width = band.Width();
    double y = top;
    // Captures y by reference: each call puts an empty full-width label at the current y and moves
    // y down one line, so the six labels stack in call order.
    auto line = [&] {
        ReportLabel* label = addReportText(band, QRectF(0, y, width, kLine), QString(), font);
        y += kLine;
        return label;
    };
    lblNota = line();
    lblFornecedor = line();
    lblEnderecoFornecedor = line();
    lblCidadeFornecedor = line();
    lblTransportadora = line();
    lblData = line();
    return y;
}

void TFImpressaoCompraMateria::buildLines() {
    QRSubDetail1 = QuickRep1->addBand(BandType::Detail);
    QRSubDetail1->setObjectName(QStringLiteral("QRSubDetail1"));
    QRSubDetail1->setHeight(kReportLineHeight);
    addColumnFields(*QRSubDetail1, kColumns);
    QRSubDetail1->BeforePrint = [this](ReportBand&, bool&) { QRSubDetail1BeforePrint(); };
}

void TFImpressaoCompraMateria::buildSummary() {
    QRBand3 = QuickRep1->addBand(BandType::Summary);
    QRBand3->setObjectName(QStringLiteral("QRBand3"));
    const QFont font = textFont(kSummaryPoints, true);
    const double width = QRBand3->Width();
    lblTotalBruto = addReportText(*QRBand3, QRectF(0, kGap, width, kLine), QString(), font);
    lblValorFrete = addReportText(*QRBand3, QRectF(0, kGap + kLine, width, kLine), QString(), font);
    lblValorTotal =
        addReportText(*QRBand3, QRectF(0, kGap + 2 * kLine, width, kLine), QString(), font);
    for (ReportLabel* label : {lblTotalBruto, lblValorFrete, lblValorTotal})
        label->setAlignment(Qt::AlignRight);
    // 6 + 3 × 17 = 57 points, just enough for the three stacked totals.
    QRBand3->setHeight(kGap + 3 * kLine);
    QRBand3->BeforePrint = [this](ReportBand&, bool&) { QRBand3BeforePrint(); };
}

void TFImpressaoCompraMateria::abrirItens(qint64 compra) {
    // Closed before the parameter is rebound so the new purchase code takes effect at Open.
    TBItensCompraMateria->Close();
    TBItensCompraMateria->ParamByName(QStringLiteral("compra_materia")).setAsInteger(compra);
    TBItensCompraMateria->Open();
}

// Every print run, the preview's first and each print from it, starts cream.
void TFImpressaoCompraMateria::QuickRep1BeforePrint() {
    stripes_.restart(false);
}

void TFImpressaoCompraMateria::QRBand2BeforePrint() {
    // Runs before every header print, so each page reads the current purchase record and queries
    // the supplier and carrier again.
    empresa.fill();
    lblNota->setCaption(QStringLiteral("N° Nota: ") + valorDaCompra("NR_NOTA").toString());
    const std::optional<Fornecedor> fornecedor = lerFornecedor(valorDaCompra("FORNECEDOR"));
    lblFornecedor->setCaption(fornecedor ? QStringLiteral("Fornecedor: ") + fornecedor->descricao
                                         : QString());
    lblEnderecoFornecedor->setCaption(
        fornecedor ? QStringLiteral("Endereço: ") + fornecedor->endereco : QString());
    lblCidadeFornecedor->setCaption(fornecedor ? QStringLiteral("Cidade: ") + fornecedor->cidade +
                                                     QStringLiteral(" - ") + fornecedor->uf
                                               : QString());
    const std::optional<QString> transportadora =
        lerTransportadora(valorDaCompra("TRANSPORTADORA"));
    lblTransportadora->setCaption(
        transportadora ? QStringLiteral("Transportadora: ") + *transportadora : QString());
    lblData->setCaption(QStringLiteral("Data: ") +
                        valorDaCompra("DATA").toDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TFImpressaoCompraMateria::QRBand3BeforePrint() {
    lblTotalBruto->setCaption(QStringLiteral("Total Bruto: ") + dinheiro("TOTAL_BRUTO"));
    lblValorFrete->setCaption(QStringLiteral("Valor do Frete: ") + dinheiro("VALOR_FRETE"));
    lblValorTotal->setCaption(QStringLiteral("Valor Total: ") + dinheiro("VALOR_TOTAL"));
}

void TFImpressaoCompraMateria::QRSubDetail1BeforePrint() {
    stripes_.paint(*QRSubDetail1);
}

void imprimirCompraMateria(QObject* owner, qint64 compra) {
    // The global pointer is replaced on each call; the new window belongs to owner.
    FImpressaoCompraMateria = new TFImpressaoCompraMateria(owner);
    FImpressaoCompraMateria->abrirItens(compra);
    FImpressaoCompraMateria->QuickRep1->Preview();
}
