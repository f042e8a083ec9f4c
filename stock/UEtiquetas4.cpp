/*
 * Builds the two-label sheet: the constructor sets the design page and adds one detail band with
 * two labels, each a barcode plus four centred texts at fixed offsets from it. A Label groups one
 * label's five elements; label(n) returns them, and the place, fill and show helpers work on that
 * group. Before each band prints, both labels are moved to the positions in posicoes, label 2 is
 * shown or hidden, and both labels get the row's code and the current product and company texts.
 * AsBarcode1 and posicoes are plain fields, so values set on them before the report is prepared
 * apply to every band.
 */
#include "stock/UEtiquetas4.h"

#include "core/UDM.h"
#include "platform/report/ReportUnits.h"
#include "stock/LabelJob.h"

namespace {

// The design page, changed at run time by the filter window.
constexpr double kPaperWidthMm = 210.0;
constexpr double kPaperLengthMm = 297.0;
constexpr double kMarginMm = 5.0;
constexpr double kLineHeightMm = 27.0;

// The design labels: barcodes of 96 x 50 dots at 1 and 200 dots from the
// band's left, 2 from its top; EAN-13 of one-dot modules, bars 50 dots high.
constexpr double kBarcodeWidth = 96.0;
constexpr double kBarcodeHeight = 50.0;
constexpr int kDesignLeft[] = {1, 200};
constexpr int kDesignTop = 2;
constexpr double kDesignModule = 1.0;
constexpr double kDesignRatio = 2.0;

// The texts under a barcode, left from the barcode's left (per label:
// description, company, CNPJ, telephone) and down from its top.
constexpr int kTextLeft1[4] = {23, 23, 27, 23};
constexpr int kTextLeft2[4] = {24, 22, 29, 24};
constexpr int kTextDown[4] = {49, 59, 69, 79};
constexpr double kTextPoints = 7.0;
constexpr double kTextHeight = 10.0;
// Room for a text: up to the next label of the design.
constexpr double kTextWidth = 170.0;

}  // namespace

TFEtiquetas4::TFEtiquetas4(QObject* owner)
    : ReportWindow(owner), QEtiquetas(std::make_unique<Query>(*DM->SQLConnection1)) {
    QuickRep1->setReportTitle(QStringLiteral("Etiquetas"));
    QuickRep1->setPaperSizeMm(kPaperWidthMm, kPaperLengthMm);
    // The same 5 mm margin on all four sides.
    QuickRep1->setMarginsMm(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    QuickRep1->setPrintIfEmpty(true);
    QuickRep1->setDataSet(QuickRep1->bind(*QEtiquetas));
    AsBarcode1.Typ = BarcodeType::CodeEAN13;
    AsBarcode1.ShowText = BarcodeTextOption::Code;
    AsBarcode1.ShowTextPosition = BarcodeTextPosition::BottomCenter;

    QRBand1 = QuickRep1->addBand(BandType::Detail);
    QRBand1->setObjectName(QStringLiteral("QRBand1"));
    // The 27 mm line height becomes the band height in dots.
    QRBand1->setHeight(ReportUnits::mmToDots(kLineHeightMm));
    // Label 1 starts 1 dot and label 2 starts 200 dots from the band's left.
    buildLabel(1, kDesignLeft[0]);
    buildLabel(2, kDesignLeft[1]);
    QRBand1->BeforePrint = [this](ReportBand&, bool&) { QRBand1BeforePrint(); };
}

TFEtiquetas4::~TFEtiquetas4() = default;

void TFEtiquetas4::buildLabel(int n, double left) {
    ReportBarcode* barcode =
        QRBand1->addBarcode(QRectF(left, kDesignTop, kBarcodeWidth, kBarcodeHeight));
    barcode->setObjectName(QStringLiteral("QRBarcode%1").arg(n));
    barcode->barcode().Typ = BarcodeType::CodeEAN13;
    barcode->barcode().Module = kDesignModule;
    barcode->barcode().Ratio = kDesignRatio;
    barcode->barcode().Height = kBarcodeHeight;
    // Each label keeps its own offset table, and placeLeft uses the same table, so a moved label
    // keeps its design spacing: label 1 at 1 puts its description at 24 and CNPJ at 28, while
    // label 2 at 200 puts them at 224 and 229.
    const int(&offsets)[4] = n == 1 ? kTextLeft1 : kTextLeft2;
    const char* names[] = {"QRLabelProduto", "QRLabelEmpresa", "QRLabelCNPJ", "QRLabelFone"};
    ReportLabel* texts[4];
    for (int i = 0; i < 4; ++i) {
        texts[i] = QRBand1->addLabel(
            QRectF(left + offsets[i], kDesignTop + kTextDown[i], kTextWidth, kTextHeight),
            QString());
        // Names such as "QRLabelCNPJ2", from the base name and the label number.
        texts[i]->setObjectName(QString::fromLatin1(names[i]) + QString::number(n));
        texts[i]->setFont(textFont(kTextPoints));
        texts[i]->setAlignment(Qt::AlignHCenter);
    }
    // Any n other than 1 fills the second label's fields.
    if (n == 1) {
        QRBarcode1 = barcode;
        QRLabelProduto1 = texts[0];
        QRLabelEmpresa1 = texts[1];
        QRLabelCNPJ1 = texts[2];
        QRLabelFone1 = texts[3];
    } else {
        QRBarcode2 = barcode;
        QRLabelProduto2 = texts[0];
        QRLabelEmpresa2 = texts[1];
        QRLabelCNPJ2 = texts[2];
        QRLabelFone2 = texts[3];
    }
}

// Any n other than 1 gives the second label.
TFEtiquetas4::Label TFEtiquetas4::label(int n) const {
    if (n == 1)
        return {QRBarcode1, QRLabelProduto1, QRLabelEmpresa1, QRLabelCNPJ1, QRLabelFone1};
    return {QRBarcode2, QRLabelProduto2, QRLabelEmpresa2, QRLabelCNPJ2, QRLabelFone2};
}

void TFEtiquetas4::setReportFont(const QFont& font) {
    QuickRep1->setFont(font);
    // Both barcodes take the font for their digits as well as the report.
    for (ReportBarcode* barcode : {QRBarcode1, QRBarcode2}) barcode->barcode().TextFont = font;
}

void TFEtiquetas4::placeLeft(const Label& label, int left, const int (&offsets)[4]) {
    label.barcode->setLeft(left);
    ReportLabel* texts[] = {label.produto, label.empresa, label.cnpj, label.fone};
    // The texts follow the barcode: with left 100 on label 1, the company text goes to 123.
    for (int i = 0; i < 4; ++i) texts[i]->setLeft(left + offsets[i]);
}

void TFEtiquetas4::placeTop(const Label& label, int top) {
    label.barcode->setTop(top);
    ReportLabel* texts[] = {label.produto, label.empresa, label.cnpj, label.fone};
    // Each text sits a fixed distance below the barcode: with top 10, the description goes to 59
    // and the telephone to 89.
    for (int i = 0; i < 4; ++i) texts[i]->setTop(top + kTextDown[i]);
}

void TFEtiquetas4::fillTexts(const Label& label) {
    ClientDataset& empresa = *DM->TBEMPRESA;
    // The text option and position are copied from AsBarcode1 on every band, so a value set there
    // before preparing reaches both labels.
    label.barcode->barcode().ShowText = AsBarcode1.ShowText;
    label.barcode->barcode().ShowTextPosition = AsBarcode1.ShowTextPosition;
    label.barcode->barcode().Text =
        QEtiquetas->FieldByName(QStringLiteral("CODIGOBARRAS")).AsString();
    // Called after Text is set, so the bars are fitted to this row's code.
    fitBarsToFrame(*label.barcode);
    // The description comes from the current row of DM->TBPRODUTOS, not from the job row, so every
    // line shows the same product; the company texts come from the current row of DM->TBEMPRESA.
    label.produto->setCaption(DM->TBPRODUTOS->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    label.empresa->setCaption(empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    label.cnpj->setCaption(QStringLiteral("CNPJ: ") +
                           empresa.FieldByName(QStringLiteral("CNPJ")).AsString());
    label.fone->setCaption(QStringLiteral("Fone: ") +
                           empresa.FieldByName(QStringLiteral("TELEFONE1")).AsString());
}

// The barcode and all four texts share one visibility, so a label is never half shown.
void TFEtiquetas4::showLabel(const Label& label, bool visible) {
    for (ReportElement* element : std::initializer_list<ReportElement*>{
             label.barcode, label.produto, label.empresa, label.cnpj, label.fone})
        element->setVisible(visible);
}

void TFEtiquetas4::QRBand1BeforePrint() {
    // A left is moved only when one is given, so the design's 1 or 200 dots stay otherwise; tops
    // are always set, and the default 0 puts a barcode at the band's top edge.
    if (posicoes.esquerda1)
        placeLeft(label(1), *posicoes.esquerda1, kTextLeft1);
    if (posicoes.esquerda2)
        placeLeft(label(2), *posicoes.esquerda2, kTextLeft2);
    placeTop(label(1), posicoes.topo1);
    placeTop(label(2), posicoes.topo2);
    // Only label 2 can be hidden here; label 1's visibility is not changed.
    showLabel(label(2), posicoes.etiqueta2Visivel);
    // Both labels are filled even when label 2 is hidden.
    fillTexts(label(1));
    fillTexts(label(2));
}
