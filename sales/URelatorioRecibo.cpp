/*
 * Builds the receipt's single title band once, in the constructor. The band holds the number and
 * value boxes on top, three captioned underlined lines, a free line, place and date, then the
 * signer's three lines, all inside one framed rectangle. Each builder places its labels top-down
 * from a running y-position and stores the typed-text labels in QRLabel10 to QRLabel20, which stay
 * empty here. The builders read QRBandTitulo's width, so they must run after the band is added.
 */
#include "sales/URelatorioRecibo.h"

namespace {

constexpr double kMarginMm = 15.0;
constexpr double kPoints = 10.0;
constexpr double kPadding = 16.0;
constexpr double kTextHeight = 18.0;
constexpr double kRowHeight = 32.0;
// Room before the place and date, and before the signer's lines.
constexpr double kSectionGap = 14.0;
constexpr double kCaptionGap = 6.0;
// The boxes of the number and the value.
constexpr double kBoxHeight = 26.0;
constexpr double kBoxInset = 5.0;
constexpr double kNumberBoxWidth = 170.0;
// The name's line leaves the right of the page to "CPF/CNPJ".
constexpr double kNameShare = 0.6;

}  // namespace

TFRelatorioRecibo::TFRelatorioRecibo(QObject* owner) : ReportWindow(owner) {
    QuickRep1->setReportTitle(QStringLiteral("Recibo"));
    QuickRep1->setMarginsMm(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    QRBandTitulo->setObjectName(QStringLiteral("QRBandTitulo"));
    buildTopLine();
    // The received lines start below the boxes plus one row: 16 + 26 + 32 = 74. That gives rows at
    // 74, 106 and 138, the free line at 170, place and date at 216, and the signer's lines from
    // 262.
    const double signer = buildReceivedLines(kPadding + kBoxHeight + kRowHeight);
    buildSignerLines(signer);
    // The frame covers the three signer rows and the bottom padding: 262 + 96 + 16 = 374. The band
    // is set one unit taller than the frame.
    const double height = signer + 3 * kRowHeight + kPadding;
    QRBandTitulo->addShape(QRectF(0, 0, QRBandTitulo->Width(), height),
                           ReportShape::Shape::Rectangle);
    QRBandTitulo->setHeight(height + 1);
}

ReportLabel* TFRelatorioRecibo::addCaption(double left, double top, const QString& caption,
                                           bool bold) {
    // The label is sized to the caption's measured width in the same font, so a typed line can
    // start right where the caption ends.
    ReportLabel* label = QRBandTitulo->addLabel(
        QRectF(left, top, textWidthInDots(textFont(kPoints, bold), caption), kTextHeight), caption);
    label->setFont(textFont(kPoints, bold));
    return label;
}

// A typed text over its underline, from `left` to `right`.
ReportLabel* TFRelatorioRecibo::addTypedLine(double left, double top, double right) {
    ReportLabel* text =
        QRBandTitulo->addLabel(QRectF(left, top, right - left, kTextHeight), QString());
    text->setFont(textFont(kPoints));
    QRBandTitulo->addShape(QRectF(left, top + kTextHeight, right - left, 1),
                           ReportShape::Shape::HorizontalLine);
    return text;
}

ReportLabel* TFRelatorioRecibo::addBoxed(double left, double top, double width) {
    QRBandTitulo->addShape(QRectF(left, top, width, kBoxHeight), ReportShape::Shape::Rectangle);
    // The text is inset 5 on each side. A box from 16 to 42 holds a text label from 21 to 39, and
    // a 170-wide box holds a 160-wide label.
    ReportLabel* text = QRBandTitulo->addLabel(
        QRectF(left + kBoxInset, top + kBoxInset, width - 2 * kBoxInset, kTextHeight), QString());
    text->setFont(textFont(kPoints, true));
    return text;
}

void TFRelatorioRecibo::buildTopLine() {
    const double right = QRBandTitulo->Width() - kPadding;
    // Captions sit at the text height inside the boxes, 16 + 5 = 21, so they line up with the
    // boxed text.
    const double textTop = kPadding + kBoxInset;
    ReportLabel* numero = addCaption(kPadding, textTop, QStringLiteral("RECIBO N°"), true);
    QRLabel10 = addBoxed(numero->geometry().right() + kCaptionGap, kPadding, kNumberBoxWidth);
    // The value caption starts at the band's middle, and its box fills the rest up to the right
    // padding.
    const double valueLeft = QRBandTitulo->Width() / 2;
    ReportLabel* valor = addCaption(valueLeft, textTop, QStringLiteral("VALOR"), true);
    const double boxLeft = valor->geometry().right() + kCaptionGap;
    QRLabel11 = addBoxed(boxLeft, kPadding, right - boxLeft);
}

// "Recebi(emos) de", "a quantia de", "Correspondente a", the second line of
// the reference, then the place and date; returns where the signer's lines start.
double TFRelatorioRecibo::buildReceivedLines(double top) {
    const double right = QRBandTitulo->Width() - kPadding;
    // Pointers to the members let the loop store each line's label in QRLabel12, QRLabel13 and
    // QRLabel14 in turn. The loop's step moves top down one row per line.
    ReportLabel** typed[] = {&QRLabel12, &QRLabel13, &QRLabel14};
    const char* captions[] = {"Recebi(emos) de ", "a quantia de ", "Correspondente a "};
    for (int line = 0; line < 3; ++line, top += kRowHeight) {
        ReportLabel* caption = addCaption(kPadding, top, QString::fromUtf8(captions[line]), true);
        *typed[line] = addTypedLine(caption->geometry().right(), top, right);
    }
    QRLabel15 = addTypedLine(kPadding, top, right);
    top += kRowHeight + kSectionGap;
    // Place and date get only a label on the right half, without an underline.
    QRLabel16 = QRBandTitulo->addLabel(
        QRectF(QRBandTitulo->Width() / 2, top, right - QRBandTitulo->Width() / 2, kTextHeight),
        QString());
    QRLabel16->setFont(textFont(kPoints));
    return top + kRowHeight + kSectionGap;
}

// "Assinatura", "Nome" with "CPF/CNPJ" on its right, "Endereço".
void TFRelatorioRecibo::buildSignerLines(double top) {
    const double right = QRBandTitulo->Width() - kPadding;
    QRLabel17 = addTypedLine(
        addCaption(kPadding, top, QStringLiteral("Assinatura: "), false)->geometry().right(), top,
        right);
    top += kRowHeight;
    // The name's line ends at 60% of the band width. The CPF/CNPJ caption starts 6 past that, and
    // its line runs to the right padding.
    const double nameRight = QRBandTitulo->Width() * kNameShare;
    QRLabel18 =
        addTypedLine(addCaption(kPadding, top, QStringLiteral("Nome: "), false)->geometry().right(),
                     top, nameRight);
    QRLabel19 =
        addTypedLine(addCaption(nameRight + kCaptionGap, top, QStringLiteral("CPF/CNPJ"), false)
                             ->geometry()
                             .right() +
                         kCaptionGap,
                     top, right);
    top += kRowHeight;
    QRLabel20 = addTypedLine(
        addCaption(kPadding, top, QStringLiteral("Endereço: "), false)->geometry().right(), top,
        right);
}
