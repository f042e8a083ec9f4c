/*
 * Builds the supplier list report over its own dataset on the whole TFORNECEDOR table. A title
 * band holds the heading with the company header under it, a detail band is laid out from
 * kColumns, and a footer band closes each page. Before the title prints, the company data are
 * filled and the stripes are restarted. Before each detail line prints, it is painted with the
 * next stripe colour, so every print of the report begins the alternation anew.
 */
#include "registrations/UImpressaoFornecedores.h"

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"

namespace {

const ReportColumn kColumns[] = {
    {"Código", "CODIGO", 0, 60},
    {"Descrição", "DESCRICAO", 62, 136, true},
    {"Razão Social", "RAZAO_SOCIAL", 200, 170, true},
    {"Telefone 1", "TELEFONE1", 372, 84},
    {"Telefone 2", "TELEFONE2", 458, 84},
    {"Email", "EMAIL", 544, 174, true},
};

}  // namespace

TFImpressaoFornecedores::TFImpressaoFornecedores(QObject* owner)
    : ReportWindow(owner), TBFORNECEDOR(new ClientDataset(this)) {
    TBFORNECEDOR->setConnection(DM->SQLConnection1.get());
    TBFORNECEDOR->setTableName(QStringLiteral("TFORNECEDOR"));
    QuickRep1->setReportTitle(QStringLiteral("Lista de Fornecedores"));
    QuickRep1->setDataSet(QuickRep1->bind(*TBFORNECEDOR));

    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    // addTitle returns the height it used. The company header is built from there down, and the
    // height it returns, plus 10, becomes the band's height.
    const double y = addTitle(*QRBandTitulo, QStringLiteral("Lista de Fornecedores"));
    QRBandTitulo->setHeight(empresa_.build(*QRBandTitulo, y) + 10);
    addColumnHeader(kColumns);
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    QRBandDetalhe->setHeight(kReportLineHeight);
    addColumnFields(*QRBandDetalhe, kColumns);
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) { QRBandTituloBeforePrint(); };
    QRBandDetalhe->BeforePrint = [this](ReportBand&, bool&) { QRBandDetalheBeforePrint(); };
    QRBandRodape = addNameFooter(QStringLiteral("Nerabel"), FooterAddress::Support);
}

void TFImpressaoFornecedores::QRBandTituloBeforePrint() {
    empresa_.fill();
    // The title prints once at the start of each print, so each print starts on the same stripe.
    listras_.restart(false);
}

void TFImpressaoFornecedores::QRBandDetalheBeforePrint() {
    // Each call paints the band and moves the stripe on, so consecutive suppliers alternate
    // colours.
    listras_.paint(*QRBandDetalhe);
}
