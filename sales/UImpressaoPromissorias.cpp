/*
 * Lays out a promissory note once, in the constructor, as one framed title band whose rows the
 * Linha helper builds left to right, and fills its texts just before the band prints. registrar
 * records each text tied to a column of the notes dataset in campos_, so fill can walk that list.
 * The due date's three parts stay apart in txtDia, txtMes and txtAno and are filled from
 * VENCIMENTO through dividirVencimento. imprimirPromissoria sets the global note code before the
 * form exists, and QRBand1BeforePrint reads it only when the band prints, refreshing and locating
 * that note first.
 */
#include "sales/UImpressaoPromissorias.h"

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/FormatSettings.h"

namespace {

constexpr double kMarginMm = 7.0;
constexpr double kFieldPoints = 9.0;
constexpr double kCaptionPoints = 10.0;
constexpr double kMarkPoints = 12.0;  // "N°" and "R$"
constexpr double kFramePen = 3.0;
constexpr double kPadding = 16.0;
constexpr double kTextHeight = 18.0;
// The distance from one row's top to the next; a row's text and its one-dot underline take
// kTextHeight + 1 of it.
constexpr double kRowHeight = 34.0;
constexpr double kGap = 6.0;
// A caption's frame is a little wider than its text: the text is never cut
// by the rounding of its width.
constexpr double kCaptionSlack = 2.0;
constexpr double kBlockGap = 20.0;  // between the blocks of the first line
// The boxes of the number and the amount.
constexpr double kBoxHeight = 26.0;
constexpr double kBoxInset = 4.0;
constexpr double kNumberBoxWidth = 150.0;
// The due date's parts.
constexpr double kDayWidth = 24.0;
constexpr double kMonthWidth = 84.0;
constexpr double kYearWidth = 40.0;
constexpr double kPagareiWidth = 120.0;
// Where a line with two texts gives way to the second.
constexpr double kNameShare = 0.62;
constexpr double kDocumentShare = 0.30;
// The FormatFloat picture fill applies to the VALOR column.
const QString kValorPicture = QStringLiteral("###,###,##0.00");

// One line of the note, built left to right: captions as wide as their
// text, typed texts over an underline, boxed texts.
class Linha {
  public:
    // Every line starts kPadding from the band's left edge; top is the text's top, and boxes reach
    // kBoxInset above it.
    Linha(ReportBand& band, double top) : band_(band), top_(top) {}

    double x() const { return x_; }
    // The right edge each line's last field stops at, kPadding inside the band to match the left
    // padding.
    double direita() const { return band_.Width() - kPadding; }
    // An absolute x measured from the band's left edge, not from the current position: with a
    // 700-dot band, parte(kNameShare) is 434 whatever precedes it on the line.
    double parte(double share) const { return band_.Width() * share; }

    // Measures the caption in its own font and sizes its label to that width, so the next element
    // starts kGap after the text; larguraDaLegenda repeats this advance for the default font and
    // must change with it.
    ReportLabel* legenda(const QString& text, double points = kCaptionPoints, bool bold = false) {
        const QFont font = reportFont(points, bold);
        const double width = textWidthInDots(font, text) + kCaptionSlack;
        ReportLabel* label = addReportText(band_, QRectF(x_, top_, width, kTextHeight), text, font);
        x_ += width + kGap;
        return label;
    }
    // A blank text of the given width with a one-dot line drawn right under it at top +
    // kTextHeight; fill sets the caption later.
    ReportLabel* campo(double width) {
        ReportLabel* text = addReportText(band_, QRectF(x_, top_, width, kTextHeight), QString(),
                                          reportFont(kFieldPoints));
        band_.addShape(QRectF(x_, top_ + kTextHeight, width, 1),
                       ReportShape::Shape::HorizontalLine);
        x_ += width + kGap;
        return text;
    }
    // Stretches the field from the current position to the absolute x `right`.
    ReportLabel* campoAte(double right) { return campo(right - x_); }
    // The rectangle starts kBoxInset above the line's top and is kBoxHeight tall; the bold text
    // sits kBoxInset inside it on each side, so a 150-dot box holds 142 dots of text.
    ReportLabel* caixa(double width) {
        const double boxTop = top_ - kBoxInset;
        band_.addShape(QRectF(x_, boxTop, width, kBoxHeight), ReportShape::Shape::Rectangle);
        ReportLabel* text =
            addReportText(band_, QRectF(x_ + kBoxInset, top_, width - 2 * kBoxInset, kTextHeight),
                          QString(), reportFont(kFieldPoints, true));
        x_ += width + kGap;
        return text;
    }
    void avancar(double dots) { x_ += dots; }
    void irPara(double x) { x_ = x; }

  private:
    ReportBand& band_;
    double top_;
    double x_ = kPadding;
};

// The advance legenda makes for a caption in the default size, computed without placing it, so a
// line can reserve room for what follows a field.
double larguraDaLegenda(const QString& text) {
    return textWidthInDots(reportFont(kCaptionPoints), text) + kCaptionSlack + kGap;
}

}  // namespace

QString nomeDoMes(int mes) {
    static const QStringList nomes = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    // A month outside 1 to 12 gives an empty name instead of reading past the list.
    return mes >= 1 && mes <= nomes.size() ? nomes.at(mes - 1) : QString();
}

// An invalid date, such as a null one, yields three empty parts; otherwise the day is padded to
// two digits and the year to four, so day 5 prints as "05".
VencimentoPorPartes dividirVencimento(const QDate& vencimento) {
    if (!vencimento.isValid())
        return {};
    return {QStringLiteral("%1").arg(vencimento.day(), 2, 10, QLatin1Char('0')),
            nomeDoMes(vencimento.month()),
            QStringLiteral("%1").arg(vencimento.year(), 4, 10, QLatin1Char('0'))};
}

// Rows are placed at fixed offsets: the first line's text at 20 dots (kPadding + kBoxInset), so
// its boxes start at the padding; the body at 60, six rows 34 apart returning 270; the signers'
// four rows from 270 to 372, whose text ends at 390. With kPadding below, the frame is 406 dots
// tall and the band 409, leaving room for the frame's pen.
TFImpressaoPromissorias::TFImpressaoPromissorias(QObject* owner) : ReportWindow(owner) {
    QuickRep1->setReportTitle(QStringLiteral("Nota Promissória"));
    QuickRep1->setMarginsMm(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    QRBand1 = QuickRep1->addBand(BandType::Title);
    QRBand1->setObjectName(QStringLiteral("QRBand1"));
    buildFirstLine(kPadding + kBoxInset);
    const double signer = buildBodyLines(kPadding + kBoxInset + kRowHeight + kGap);
    const double height = buildSignerLines(signer) + kPadding;
    ReportShape* frame =
        QRBand1->addShape(QRectF(0, 0, QRBand1->Width(), height), ReportShape::Shape::Rectangle);
    frame->setPenWidth(kFramePen);
    QRBand1->setHeight(height + kFramePen);
    // The band is filled only at print time, so the note code set before Preview is the one that
    // prints.
    QRBand1->BeforePrint = [this](ReportBand&, bool&) { QRBand1BeforePrint(); };
}

// Names the text after its column, the name campo and fill look it up by, and keeps the pair in
// build order.
ReportLabel* TFImpressaoPromissorias::registrar(ReportLabel* text, const QString& column) {
    text->setObjectName(column);
    campos_.emplace_back(text, column);
    return text;
}

// A linear search in build order; the first text registered for a column wins, and the date parts,
// never registered, are not found.
ReportLabel* TFImpressaoPromissorias::campo(const QString& column) const {
    for (const auto& [text, name] : campos_)
        if (name == column)
            return text;
    return nullptr;
}

// "N°" and the number boxed, "Vencimento:" day "de" month "de" year, "R$"
// and the amount boxed up to the frame.
void TFImpressaoPromissorias::buildFirstLine(double top) {
    Linha linha(*QRBand1, top);
    linha.legenda(QStringLiteral("N°"), kMarkPoints, true);
    registrar(linha.caixa(kNumberBoxWidth), QStringLiteral("NUMERO"));
    linha.avancar(kBlockGap);
    linha.legenda(QStringLiteral("Vencimento:"));
    txtDia = linha.campo(kDayWidth);
    linha.legenda(QStringLiteral("de"));
    txtMes = linha.campo(kMonthWidth);
    linha.legenda(QStringLiteral("de"));
    txtAno = linha.campo(kYearWidth);
    txtDia->setObjectName(QStringLiteral("txtDia"));
    txtMes->setObjectName(QStringLiteral("txtMes"));
    txtAno->setObjectName(QStringLiteral("txtAno"));
    linha.avancar(kBlockGap);
    linha.legenda(QStringLiteral("R$"), kMarkPoints, true);
    // The amount's box takes whatever width is left up to the right padding.
    registrar(linha.caixa(linha.direita() - linha.x()), QStringLiteral("VALOR"));
}

// The promise: due date and payer, creditor, amount and place of payment.
// Returns where the issuer's lines start.
double TFImpressaoPromissorias::buildBodyLines(double top) {
    Linha aos(*QRBand1, top);
    aos.legenda(QStringLiteral("Aos"));
    registrar(aos.campoAte(aos.direita()), QStringLiteral("VENCIMENTO_EXTENSO_LINHA_1"));

    Linha pagar(*QRBand1, top += kRowHeight);
    const QString viaUnica = QStringLiteral("por esta via única de NOTA PROMISSÓRIA");
    // Room kept at the end of the second row for the "pagar" caption, the PAGAREI field with its
    // gap and the closing caption, so the due date's continuation stops where they still fit
    // before the right padding.
    const double resto = larguraDaLegenda(QStringLiteral("pagar")) + kPagareiWidth + kGap +
                         larguraDaLegenda(viaUnica);
    registrar(pagar.campoAte(pagar.direita() - resto),
              QStringLiteral("VENCIMENTO_EXTENSO_LINHA_2"));
    pagar.legenda(QStringLiteral("pagar"));
    registrar(pagar.campo(kPagareiWidth), QStringLiteral("PAGAREI"));
    pagar.legenda(viaUnica);

    Linha credor(*QRBand1, top += kRowHeight);
    credor.legenda(QStringLiteral("a"));
    registrar(credor.campoAte(credor.parte(kNameShare)), QStringLiteral("NOME_DO_CREDOR"));
    credor.legenda(QStringLiteral("CPF/CNPJ:"));
    registrar(credor.campoAte(credor.direita()), QStringLiteral("CPF_CNPJ_CREDOR"));

    Linha quantia(*QRBand1, top += kRowHeight);
    quantia.legenda(QStringLiteral("ou à sua ordem, a quantia de "));
    registrar(quantia.campoAte(quantia.direita()), QStringLiteral("VALOR_POR_EXTENSO_1"));
    Linha quantia2(*QRBand1, top += kRowHeight);
    registrar(quantia2.campoAte(quantia2.direita()), QStringLiteral("VALOR_POR_EXTENSO_2"));

    Linha pagavel(*QRBand1, top += kRowHeight);
    pagavel.legenda(QStringLiteral("em moeda corrente deste país, pagável em "));
    registrar(pagavel.campoAte(pagavel.direita()), QStringLiteral("PAGAVEL_EM"));
    // The signers start one row below the last body row plus an extra gap.
    return top + kRowHeight + kGap;
}

// The issuer, the issue date, the issuer's document and address, the two
// guarantors. Returns where the last line ends.
double TFImpressaoPromissorias::buildSignerLines(double top) {
    Linha emitente(*QRBand1, top);
    emitente.legenda(QStringLiteral("EMITENTE"));
    registrar(emitente.campoAte(emitente.parte(kNameShare)), QStringLiteral("NOME_EMITENTE"));
    emitente.legenda(QStringLiteral("DATA DA EMISSÃO"));
    registrar(emitente.campoAte(emitente.direita()), QStringLiteral("DATA_EMISSAO"));

    Linha documento(*QRBand1, top += kRowHeight);
    documento.legenda(QStringLiteral("CPF/CNPJ: "));
    registrar(documento.campoAte(documento.parte(kDocumentShare)), QStringLiteral("CPF_CNPJ"));
    documento.legenda(QStringLiteral("Endereço"));
    registrar(documento.campoAte(documento.direita()), QStringLiteral("ENDERECO"));

    // Each guarantor's row: its caption, the column of its name and the column of its document.
    const char* avalistas[][3] = {
        {"Avalista 1", "AVALISTA_NOME_1", "CPF_CNPJ_AVALISTA_1"},
        {"Avalista 2", "AVALISTA_NOME_2", "CPF_CNPJ_AVALISTA_2"},
    };
    for (const auto& avalista : avalistas) {
        Linha linha(*QRBand1, top += kRowHeight);
        linha.legenda(QString::fromLatin1(avalista[0]));
        registrar(linha.campoAte(linha.parte(kNameShare)), QString::fromLatin1(avalista[1]));
        linha.legenda(QStringLiteral("CPF/CNPJ"));
        registrar(linha.campoAte(linha.direita()), QString::fromLatin1(avalista[2]));
    }
    // The bottom of the last row's text, where its underline is drawn; the caller adds the lower
    // padding.
    return top + kTextHeight;
}

// The note is read again by key, so another desktop's last changes print.
void TFImpressaoPromissorias::QRBand1BeforePrint() {
    // Opens the shared notes dataset on first use, before refreshing and searching it.
    ClientDataset& notas = *DM->TBPROMISSORIA;
    if (!notas.Active())
        notas.Open();
    const QVariant codigo(CodigoPromissoriaImpressao);
    // RefreshRecord runs first and, when it fails, Locate is skipped, so a note no longer stored
    // prints every field blank; a note found stays current in the shared dataset.
    fill(notas.RefreshRecord(codigo) && notas.Locate(QStringLiteral("CODIGO"), codigo));
}

// With found false, every registered text and the three date parts are emptied, so nothing of a
// previous print remains. Otherwise each text reads its column from the current row: VALOR through
// the amount picture and DATA_EMISSAO as a date, both blank when null, every other column as a
// string.
void TFImpressaoPromissorias::fill(bool found) {
    ClientDataset& notas = *DM->TBPROMISSORIA;
    for (const auto& [text, column] : campos_) {
        if (!found) {
            text->setCaption(QString());
            continue;
        }
        Field& field = notas.FieldByName(column);
        if (column == QLatin1String("VALOR"))
            text->setCaption(field.IsNull() ? QString()
                                            : FormatFloat(kValorPicture, field.AsFloat()));
        else if (column == QLatin1String("DATA_EMISSAO"))
            text->setCaption(field.IsNull() ? QString() : DateToStr(field.AsDate()));
        else
            text->setCaption(field.AsString());
    }
    // VENCIMENTO is never registered; it feeds only the three date parts.
    const VencimentoPorPartes vencimento =
        found ? dividirVencimento(notas.FieldByName(QStringLiteral("VENCIMENTO")).AsDate())
              : VencimentoPorPartes{};
    txtDia->setCaption(vencimento.dia);
    txtMes->setCaption(vencimento.mes);
    txtAno->setCaption(vencimento.ano);
}

void imprimirPromissoria(QObject* owner, qint64 nota) {
    // A zero or negative code opens nothing; the global is set before the form exists, and the
    // band reads it only when it prints.
    if (nota <= 0)
        return;
    CodigoPromissoriaImpressao = nota;
    FImpressaoPromissorias = new TFImpressaoPromissorias(owner);
    FImpressaoPromissorias->QuickRep1->Preview();
}
