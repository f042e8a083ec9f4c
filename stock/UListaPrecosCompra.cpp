/*
 * Builds the price list over the data module's product rows, with a title band carrying the
 * company header, a column header, one detail line per product and a page footer filled by
 * rodape_. The purchase and sale prices share one slot at kPriceLeft. mostrarPreco decides which
 * heading and field pair is visible and sets the matching title, and the constructor starts on the
 * purchase price.
 */
#include "stock/UListaPrecosCompra.h"

#include "core/UDM.h"

namespace {

// Both price headings and both price fields use this x and width, so only one pair may be visible
// at a time; the slot starts 2 points after the UN column ends (566 + 40 = 606).
constexpr double kPriceLeft = 608;
constexpr double kPriceWidth = 110;

const ReportColumn kColumns[] = {
    {"Código", "CODIGO", 0, 50},
    {"Cód. Barras", "CODIGOBARRAS", 52, 110},
    {"Produto", "DESCRICAO", 164, 400, true},
    {"UN", "UNIDADE", 566, 40},
};

}  // namespace

TFListaPrecosCompra::TFListaPrecosCompra(QObject* owner) : ReportWindow(owner) {
    QuickRep1->setFirstPageHeaderOnly(true);
    QuickRep1->setLastPageFooterOnly(true);
    QuickRep1->setDataSet(QuickRep1->bind(*DM->TBPRODUTOS));
    buildTitle();
    buildDetail();
    QRBandRodape = QuickRep1->addBand(BandType::PageFooter);
    QRBandRodape->setHeight(20);
    rodape_.build(*QRBandRodape);
    QRBandRodape->BeforePrint = [this](ReportBand&, bool&) { rodape_.fill(); };
    // This must come after buildTitle and buildDetail, since it touches the labels and fields they
    // create.
    mostrarPreco(true);
}

void TFListaPrecosCompra::buildTitle() {
    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    lblTitulo = QRBandTitulo->addLabel(QRectF(0, 0, QRBandTitulo->Width(), 24), QString());
    lblTitulo->setFont(textFont(14, true));
    lblTitulo->setAlignment(Qt::AlignHCenter);
    constexpr double kTitleBottom = 30;
    // The title band's height is where the company header ends below the 30-point title area, plus
    // 8 points of space.
    QRBandTitulo->setHeight(empresa_.build(*QRBandTitulo, kTitleBottom) + 8);
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) {
        empresa_.fill();
        // The stripes restart in the title band's BeforePrint, so each print colours its rows from
        // the start again.
        listras_.restart(false);
    };
    QRBandCabecalho = addColumnHeader(kColumns);
    auto heading = [this](const QString& text) {
        ReportLabel* label =
            QRBandCabecalho->addLabel(QRectF(kPriceLeft, 0, kPriceWidth, kReportLineHeight), text);
        label->setFont(textFont(8, true));
        label->setAlignment(Qt::AlignRight);
        return label;
    };
    lblPrecoCompra = heading(QStringLiteral("Pr.Compra"));
    lblPrecoVenda = heading(QStringLiteral("Pr.Venda"));
}

void TFListaPrecosCompra::buildDetail() {
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    QRBandDetalhe->setHeight(kReportLineHeight);
    addColumnFields(*QRBandDetalhe, kColumns);
    auto price = [this](const QString& field) {
        ReportDataText* text = QRBandDetalhe->addDataText(
            QRectF(kPriceLeft, 0, kPriceWidth, kReportLineHeight), field);
        text->setObjectName(field);
        text->setFont(textFont(8));
        text->setAlignment(Qt::AlignRight);
        return text;
    };
    PRECO_COMPRA = price(QStringLiteral("PRECO_COMPRA"));
    PRECO_VENDA = price(QStringLiteral("PRECO_VENDA"));
    QRBandDetalhe->BeforePrint = [this](ReportBand&, bool&) { listras_.paint(*QRBandDetalhe); };
}

void TFListaPrecosCompra::mostrarPreco(bool compra) {
    lblPrecoCompra->setVisible(compra);
    PRECO_COMPRA->setVisible(compra);
    lblPrecoVenda->setVisible(!compra);
    PRECO_VENDA->setVisible(!compra);
    const QString title = compra ? QStringLiteral("Relatório de Lista de Preços de Compra")
                                 : QStringLiteral("Relatório de Lista de Preços de Venda");
    lblTitulo->setCaption(title);
    QuickRep1->setReportTitle(title);
}
