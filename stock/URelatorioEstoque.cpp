/*
 * Builds the stock report over its own dataset TBRelatorio, bound to the shared connection with
 * the thirteen fields of reportFields. The title band's BeforePrint restarts the stripes and
 * zeroes the three running sums. Each detail line adds its current stock, TOTAL and TOTALVENDA,
 * and the summary band prints those sums. The sums are therefore right only for a print that
 * passes through the title band before its rows.
 */
#include "stock/URelatorioEstoque.h"

#include "core/UDM.h"
#include "platform/sys/FormatSettings.h"

namespace {

// The page: A4 portrait, 3 mm left and right, 5 mm top and bottom.
constexpr double kSideMarginMm = 3.0;
constexpr double kTopBottomMarginMm = 5.0;
// A point size handed to both addColumnHeader and addColumnFields, so the header and the detail
// lines use the same value.
constexpr double kColumnPoints = 7.0;
// The picture for the three money columns of the detail, with thousands grouped and two decimals;
// for example, 1234.5 shows as 1,234.50 in the format settings' separators.
const QString kNumberPicture = QStringLiteral("###,###,##0.00");

// The columns run from 0 to 770 points (698 + 72). Those marked true are Produto, Fornecedor and
// Referência.
const ReportColumn kColumns[] = {
    {"Cód.", "CODIGO", 0, 30},
    {"Cód. Barras", "CODIGOBARRAS", 32, 72},
    {"Produto", "DESCRICAO", 106, 132, true},
    {"Pr.Custo", "PRECO_COMPRA", 240, 56},
    {"Pr.Venda", "PRECO_VENDA", 300, 56},
    {"Fornecedor", "FORNECEDOR", 362, 96, true},
    {"UN", "UNIDADE", 460, 20},
    {"Est.Atual", "ESTOQUEATUAL", 482, 46},
    {"Est.Mín.", "ESTOQUE_MINIMO", 530, 40},
    {"Est.Máx.", "ESTOQUE_MAXIMO", 572, 40},
    {"Total(Compra)", "TOTAL", 614, 80},
    {"Referência", "REFERENCIA", 698, 72, true},
};

// The fields of the rows in the order the spreadsheet gets them.
std::vector<FieldDef> reportFields() {
    // Size stays 0 for the float and integer fields and is set only for strings.
    auto field = [](const char* name, FieldType type, int size = 0) {
        FieldDef def;
        def.name = QString::fromLatin1(name);
        def.type = type;
        def.size = size;
        return def;
    };
    // TOTALVENDA has no column on the page; it only feeds the sale-value sum of the summary.
    return {field("DESCRICAO", FieldType::String, 150),
            field("REFERENCIA", FieldType::String, 50),
            field("ESTOQUE_MINIMO", FieldType::Float),
            field("ESTOQUE_MAXIMO", FieldType::Float),
            field("PRECO_COMPRA", FieldType::Float),
            field("PRECO_VENDA", FieldType::Float),
            field("ESTOQUEATUAL", FieldType::Float),
            field("FORNECEDOR", FieldType::String, 125),
            field("CODIGOBARRAS", FieldType::String, 30),
            field("UNIDADE", FieldType::String, 10),
            field("TOTAL", FieldType::Float),
            field("TOTALVENDA", FieldType::Float),
            field("CODIGO", FieldType::Integer)};
}

}  // namespace

TFRelatorioEstoque::TFRelatorioEstoque(QObject* owner)
    : ReportWindow(owner), TBRelatorio(new ClientDataset(this)) {
    TBRelatorio->setConnection(DM->SQLConnection1.get());
    TBRelatorio->setFieldDefs(reportFields());
    QuickRep1->setReportTitle(QStringLiteral("Relatório de Estoque"));
    QuickRep1->setMarginsMm(kSideMarginMm, kTopBottomMarginMm, kSideMarginMm, kTopBottomMarginMm);
    QuickRep1->setDataSet(QuickRep1->bind(*TBRelatorio));
    buildTitle();
    buildDetail();
    buildSummary();
    QRBandRodape = QuickRep1->addBand(BandType::PageFooter);
    QRBandRodape->setHeight(20);
    rodape_.build(*QRBandRodape);
    QRBandRodape->BeforePrint = [this](ReportBand&, bool&) { rodape_.fill(); };
}

void TFRelatorioEstoque::buildTitle() {
    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    double y = addTitle(*QRBandTitulo, QStringLiteral("Relatório de Estoque"));
    y = empresa_.build(*QRBandTitulo, y) + 6;
    QRBandTitulo
        ->addLabel(QRectF(0, y, QRBandTitulo->Width(), kReportLineHeight),
                   QStringLiteral("Este relatório diz respeito as movimentações de estoque"))
        ->setFont(textFont(9));
    // The band's height is the explanation line's top plus one line plus 8 points of space.
    QRBandTitulo->setHeight(y + kReportLineHeight + 8);
    addColumnHeader(kColumns, kColumnPoints);
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) { QRBandTituloBeforePrint(); };
}

void TFRelatorioEstoque::buildDetail() {
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    QRBandDetalhe->setHeight(kReportLineHeight);
    addColumnFields(*QRBandDetalhe, kColumns, kColumnPoints);
    // The three money columns are found by their field names among the elements that
    // addColumnFields created, then given the number picture and right alignment.
    for (const char* money : {"PRECO_COMPRA", "PRECO_VENDA", "TOTAL"}) {
        auto* text =
            static_cast<ReportDataText*>(QRBandDetalhe->element(QString::fromLatin1(money)));
        text->setDisplayFormat(kNumberPicture);
        text->setAlignment(Qt::AlignRight);
    }
    QRBandDetalhe->BeforePrint = [this](ReportBand&, bool&) { QRBandDetalheBeforePrint(); };
}

void TFRelatorioEstoque::buildSummary() {
    QRBandResumo = QuickRep1->addBand(BandType::Summary);
    const QStringList captions = {
        QStringLiteral("Quantidade de Produtos em Estoque: "),
        QStringLiteral("Valor Total em Estoque, baseado no Preço de Compra: "),
        QStringLiteral("Valor Total em Estoque, baseado no Preço de Venda: ")};
    constexpr double kCaptionWidth = 330;
    std::vector<ReportLabel*> values;
    // Summary lines start 10 points down and are one line plus 2 points apart, so the band ends at
    // 10 + 3 × (line + 2) + 4.
    double y = 10;
    for (const QString& caption : captions) {
        QRBandResumo->addLabel(QRectF(0, y, kCaptionWidth, kReportLineHeight), caption)
            ->setFont(textFont(9, true));
        ReportLabel* value =
            QRBandResumo->addLabel(QRectF(kCaptionWidth, y, 220, kReportLineHeight), QString());
        value->setFont(textFont(9, true));
        values.push_back(value);
        y += kReportLineHeight + 2;
    }
    txtQuantidade = values[0];
    txtValorCompra = values[1];
    txtValorVenda = values[2];
    QRBandResumo->setHeight(y + 4);
    QRBandResumo->BeforePrint = [this](ReportBand&, bool&) { QRBandResumoBeforePrint(); };
}

void TFRelatorioEstoque::QRBandTituloBeforePrint() {
    empresa_.fill();
    listras_.restart(true);
    // The sums live in members across bands, so they must be zeroed here or a second print would
    // add onto the first.
    quantidade_ = 0.0;
    valorCompra_ = 0.0;
    valorVenda_ = 0.0;
}

void TFRelatorioEstoque::QRBandDetalheBeforePrint() {
    ClientDataset& row = *TBRelatorio;
    // Stock is summed as a float and shown with FloatToStr, so a fractional stock shows its
    // decimals in the total.
    quantidade_ += row.FieldByName(QStringLiteral("ESTOQUEATUAL")).AsFloat();
    valorCompra_ += row.FieldByName(QStringLiteral("TOTAL")).AsFloat();
    valorVenda_ += row.FieldByName(QStringLiteral("TOTALVENDA")).AsFloat();
    listras_.paint(*QRBandDetalhe);
}

void TFRelatorioEstoque::QRBandResumoBeforePrint() {
    txtQuantidade->setCaption(FloatToStr(quantidade_));
    // The money sums use kMoneyPictureDocuments rather than the detail's kNumberPicture.
    txtValorCompra->setCaption(FormatFloat(kMoneyPictureDocuments, valorCompra_));
    txtValorVenda->setCaption(FormatFloat(kMoneyPictureDocuments, valorVenda_));
}
