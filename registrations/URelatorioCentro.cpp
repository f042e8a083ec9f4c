/*
 * Prints the cost-centre movement report over the rows of QRelatorio: a title band, one detail
 * line per row, a summary band of totals and a page footer. The constructor binds the report to
 * the query and creates each band, wiring each band's BeforePrint to a method of this class. While
 * printing, QuickRep1BeforePrint zeroes the six running totals. Each detail callback then fills
 * the party and kind labels and adds its row into those totals, and the summary callback formats
 * them. TBRelatorio is given the export field list in its own column order.
 */
#include "registrations/URelatorioCentro.h"

#include "core/UDM.h"
#include "platform/report/ReportDataset.h"
#include "platform/sys/FormatSettings.h"

namespace {

// Picture for the three money totals in the summary; the three quantity totals go through
// FloatToStr instead.
const QString kMoneyPicture = QStringLiteral("R$###,###,###,##0.00");

// Left to right: product, quantity, unit price, total price, party, date, time, note, kind;
// the party and the kind are filled for each row.
const ReportColumn kColumns[] = {
    {"Produto", "PRODUTO", 0, 136, true},
    {"Qtd.", "QUANTIDADE", 138, 52},
    {"Pr. Unitário", "PRECO_UNITARIO", 192, 88},
    {"Pr. Total", "PRECO_TOTAL", 282, 88},
    {"Fornecedor/Cliente", nullptr, 372, 118, true},
    {"Data", "DATA", 492, 62},
    {"Horário", "HORARIO", 556, 48},
    {"N° Nota", "NOTA_COMPRA", 606, 56},
    {"Tipo", nullptr, 664, 54},
};

// Field list for TBRelatorio. A size is passed only for the string fields, and the currency flag
// is set only on the two price fields.
std::vector<FieldDef> exportFields() {
    auto field = [](const char* name, FieldType type, int size = 0, bool money = false) {
        FieldDef def;
        def.name = QString::fromLatin1(name);
        def.type = type;
        def.size = size;
        def.currency = money;
        return def;
    };
    return {field("CODIGO", FieldType::Integer),
            field("QUANTIDADE", FieldType::Float),
            field("PRECO_UNITARIO", FieldType::Float, 0, true),
            field("PRECO_TOTAL", FieldType::Float, 0, true),
            field("DATA", FieldType::Date),
            field("HORARIO", FieldType::Time),
            field("NOTA_COMPRA", FieldType::String, 50),
            field("PRODUTO", FieldType::String, 125),
            field("FORNECEDOR", FieldType::String, 125),
            field("CLIENTE", FieldType::String, 125),
            field("TIPO", FieldType::String, 20),
            field("CODIGOPRODUTO", FieldType::Integer)};
}

}  // namespace

TFRelatorioCentro::TFRelatorioCentro(QObject* owner)
    : ReportWindow(owner),
      QRelatorio(std::make_unique<Query>(*DM->SQLConnection1)),
      TBRelatorio(new ClientDataset(this)) {
    TBRelatorio->setConnection(DM->SQLConnection1.get());
    TBRelatorio->setFieldDefs(exportFields());
    QuickRep1->setReportTitle(QStringLiteral("Relatório de Centro de Custos"));
    QuickRep1->setDataSet(QuickRep1->bind(*QRelatorio));
    QuickRep1->BeforePrint = [this](Report&) { QuickRep1BeforePrint(); };
    buildTitle();
    buildDetail();
    buildSummary();
    QRBandRodape = QuickRep1->addBand(BandType::PageFooter);
    QRBandRodape->setHeight(20);
    rodape_.build(*QRBandRodape);
    QRBandRodape->BeforePrint = [this](ReportBand&, bool&) { QRBandRodapeBeforePrint(); };
}

TFRelatorioCentro::~TFRelatorioCentro() = default;

void TFRelatorioCentro::buildTitle() {
    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    // addTitle returns the y below the title. The company header goes under it, and its bottom
    // plus 6 places the Explicacao line. The band then ends 8 below that line: with y at 60 and a
    // line height of 14, the band is 82 high.
    double y = addTitle(*QRBandTitulo, QStringLiteral("Relatório de Centro de Custos"));
    y = empresa_.build(*QRBandTitulo, y) + 6;
    Explicacao =
        QRBandTitulo->addLabel(QRectF(0, y, QRBandTitulo->Width(), kReportLineHeight), QString());
    Explicacao->setFont(textFont(9));
    QRBandTitulo->setHeight(y + kReportLineHeight + 8);
    addColumnHeader(kColumns);
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) { QRBandTituloBeforePrint(); };
}

void TFRelatorioCentro::buildDetail() {
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    QRBandDetalhe->setHeight(kReportLineHeight);
    addColumnFields(*QRBandDetalhe, kColumns);
    auto filledColumn = [this](const ReportColumn& column) {
        ReportLabel* label = QRBandDetalhe->addLabel(
            QRectF(column.left, 0, column.width, kReportLineHeight), QString());
        label->setFont(textFont(8));
        label->setAutoStretch(column.stretch);
        return label;
    };
    // Chosen by index, so kColumns must keep the party at position 4 and the kind at position 8.
    // Each label copies its column's left, width and stretch flag.
    txtParte = filledColumn(kColumns[4]);
    txtTipo = filledColumn(kColumns[8]);
    QRBandDetalhe->BeforePrint = [this](ReportBand&, bool&) { QRBandDetalheBeforePrint(); };
}

void TFRelatorioCentro::buildSummary() {
    QRBandResumo = QuickRep1->addBand(BandType::Summary);
    // The six value labels are made in the order of these captions and assigned by index below, so
    // a caption and its total field must move together.
    const QStringList captions = {QStringLiteral("Valor Total das Saídas de Produtos: "),
                                  QStringLiteral("Valor Total dos Custos das Saídas de Produtos: "),
                                  QStringLiteral("Valor Total das Entradas de Produtos: "),
                                  QStringLiteral("Quantidade Total de Produtos Movimentada: "),
                                  QStringLiteral("Quantidade de Produtos que Entrou no Estoque: "),
                                  QStringLiteral("Quantidade de Produtos que Saiu do Estoque: ")};
    std::vector<ReportLabel*> values;
    // Rows start 10 down and step by one line height plus 2, so the band ends at 10 + 6 × (line
    // height + 2) + 4.
    double y = 10;
    for (const QString& caption : captions) {
        QRBandResumo->addLabel(QRectF(0, y, 330, kReportLineHeight), caption)
            ->setFont(textFont(9, true));
        ReportLabel* value =
            QRBandResumo->addLabel(QRectF(330, y, 200, kReportLineHeight), QString());
        value->setFont(textFont(9, true));
        values.push_back(value);
        y += kReportLineHeight + 2;
    }
    txtValorSaidas = values[0];
    txtCustoSaidas = values[1];
    txtValorEntradas = values[2];
    txtQuantidadeTotal = values[3];
    txtQuantidadeEntradas = values[4];
    txtQuantidadeSaidas = values[5];
    QRBandResumo->setHeight(y + 4);
    QRBandResumo->BeforePrint = [this](ReportBand&, bool&) { QRBandResumoBeforePrint(); };
}

// Runs before any detail row of a print run. Without this reset, a second print would add onto the
// first run's sums.
void TFRelatorioCentro::QuickRep1BeforePrint() {
    valorSaidas_ = 0.0;
    custoSaidas_ = 0.0;
    valorEntradas_ = 0.0;
    quantidadeTotal_ = 0.0;
    quantidadeEntradas_ = 0.0;
    quantidadeSaidas_ = 0.0;
}

void TFRelatorioCentro::QRBandTituloBeforePrint() {
    empresa_.fill();
    listras_.restart(true);
}

void TFRelatorioCentro::QRBandDetalheBeforePrint() {
    Query& row = *QRelatorio;
    // Only the exact text ENTRADA counts as an entry. Any other TIPO, even an empty one, is shown
    // and totalled as an exit, with the CLIENTE name.
    const bool entrada =
        row.FieldByName(QStringLiteral("TIPO")).AsString() == QStringLiteral("ENTRADA");
    const double quantidade = row.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    const double precoTotal = row.FieldByName(QStringLiteral("PRECO_TOTAL")).AsFloat();
    txtParte->setCaption(
        row.FieldByName(entrada ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"))
            .AsString());
    txtTipo->setCaption(entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída"));
    listras_.paint(*QRBandDetalhe);

    quantidadeTotal_ += quantidade;
    if (entrada) {
        valorEntradas_ += precoTotal;
        quantidadeEntradas_ += quantidade;
        return;
    }
    valorSaidas_ += precoTotal;
    quantidadeSaidas_ += quantidade;
    // The exit cost is the quantity times the product's PRECO_COMPRA as TBPRODUTOS holds it at
    // print time, found by CODIGOPRODUTO. For example, an exit of 3 units with PRECO_TOTAL 30 and
    // PRECO_COMPRA 7.50 adds 30 to valorSaidas_, adds 3 to quantidadeSaidas_ and to
    // quantidadeTotal_, and adds 22.50 to custoSaidas_. Without a valid lookup result the row
    // still counts in value and quantity but adds no cost.
    const QVariant precoCompra = DM->TBPRODUTOS->Lookup(
        QStringLiteral("CODIGO"), {row.FieldByName(QStringLiteral("CODIGOPRODUTO")).Value()},
        QStringLiteral("PRECO_COMPRA"));
    if (precoCompra.isValid()) {
        custoSaidas_ += quantidade * precoCompra.toDouble();
    }
}

void TFRelatorioCentro::QRBandResumoBeforePrint() {
    txtValorSaidas->setCaption(FormatFloat(kMoneyPicture, valorSaidas_));
    txtCustoSaidas->setCaption(FormatFloat(kMoneyPicture, custoSaidas_));
    txtValorEntradas->setCaption(FormatFloat(kMoneyPicture, valorEntradas_));
    txtQuantidadeTotal->setCaption(FloatToStr(quantidadeTotal_));
    txtQuantidadeEntradas->setCaption(FloatToStr(quantidadeEntradas_));
    txtQuantidadeSaidas->setCaption(FloatToStr(quantidadeSaidas_));
}

void TFRelatorioCentro::QRBandRodapeBeforePrint() {
    rodape_.fill();
}
