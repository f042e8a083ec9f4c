/*
 * Builds the budget report: a title band with the company, the budget's data and the column
 * headings, then a detail band with one line per row of QItens. abrirOrcamento remembers the
 * budget and opens QItens. When the title band prints, its hook reads the budget's header row
 * again with its own query and fills the labels. The footer comes from addNameFooter, with every
 * label in it set to a bold font.
 */
#include "sales/URelatorioOrcamento.h"

#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/sys/FormatSettings.h"

namespace {

// Margins are in millimetres; the other values are line steps and the font sizes passed to
// textFont.
constexpr double kMarginMm = 10.0;
constexpr double kLine = 14.0;
constexpr double kGap = 6.0;
constexpr double kHeaderPoints = 7.0;
constexpr double kLinePoints = 8.0;
// The client's name follows its caption.
constexpr double kClienteCaptionWidth = 45.0;

// The headings and the detail fields both use these columns, so they line up; the last three
// columns are right-aligned.
const ReportColumn kColumns[] = {
    {"Código", "CODIGO", 0, 60},
    {"Produto", "DESCRICAO", 65, 330},
    {"Unidade", "UNIDADE", 400, 60},
    {"Custo Unitário", "VALOR_VENDA", 465, 100, false, Qt::AlignRight},
    {"Quantidade", "QUANTIDADE", 570, 80, false, Qt::AlignRight},
    {"Total", "TOTAL", 655, 100, false, Qt::AlignRight},
};

// The join with TPRODUTO keeps only lines whose product exists. Closing and clearing first lets
// the query be reopened for another budget.
void selectLinhas(Query& query, qint64 orcamento) {
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral("select TITEN_ORCAMENTO.*, TPRODUTO.*")
                << QStringLiteral("from TITEN_ORCAMENTO, TPRODUTO")
                << QStringLiteral("where TITEN_ORCAMENTO.PRODUTO = TPRODUTO.CODIGO")
                << QStringLiteral("and TITEN_ORCAMENTO.ORCAMENTO = :orcamento");
    query.ParamByName(QStringLiteral("orcamento")).setAsInteger(orcamento);
    query.Open();
}

// The default-constructed value is what a missing budget yields: achado false, empty texts and
// zero amounts.
struct OrcamentoImpresso {
    bool achado = false;
    QString codigo;
    QString cliente;
    QString numero;
    double descontos = 0;
    double total = 0;
    double totalComDescontos = 0;
};

// The budget as stored now, with its client's name when the client exists.
OrcamentoImpresso lerOrcamento(qint64 orcamento) {
    // The left join still returns the budget row when its client no longer exists.
    Query query(*DM->SQLConnection1);
    query.setSQL(QStringLiteral(
        "select O.CODIGO, C.NOME, O.NUMERO, O.DESCONTOS, O.TOTAL, O.TOTALCOMDESCONTOS "
        "from TORCAMENTO O left join TCLIENTE C on C.CODIGO = O.CLIENTE "
        "where O.CODIGO = :orcamento"));
    query.ParamByName(QStringLiteral("orcamento")).setAsInteger(orcamento);
    query.Open();
    // No row gives the default value, so only the captions print.
    if (query.Eof())
        return {};
    // Fields are read by position, in the select's column order.
    return {true,
            query.Fields(0).AsString(),
            query.Fields(1).AsString(),
            query.Fields(2).AsString(),
            query.Fields(3).AsFloat(),
            query.Fields(4).AsFloat(),
            query.Fields(5).AsFloat()};
}

QString dinheiro(double valor) {
    return FormatFloat(kMoneyPictureDocuments, valor);
}

}  // namespace

TFRelatorioOrcamento::TFRelatorioOrcamento(QObject* owner)
    : ReportWindow(owner), QItens(std::make_unique<Query>(*DM->SQLConnection1)) {
    QuickRep1->setReportTitle(QStringLiteral("Orçamento"));
    QuickRep1->setA4();
    QuickRep1->setMarginsMm(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    QuickRep1->setDataSet(QuickRep1->bind(*QItens));
    buildTitle();
    buildLines();
    buildFooter();
}

TFRelatorioOrcamento::~TFRelatorioOrcamento() = default;

void TFRelatorioOrcamento::buildTitle() {
    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    QRBandTitulo->setObjectName(QStringLiteral("QRBandTitulo"));
    ReportBand& band = *QRBandTitulo;
    double y = addTitle(band, QStringLiteral("Orçamento"));
    y = empresa.build(band, y) + kGap;
    y = buildBudgetBlock(band, y);
    y = addColumnHeadings(band, y, kColumns, kHeaderPoints);
    band.setHeight(y + kGap);
    band.BeforePrint = [this](ReportBand&, bool&) { QRBandTituloBeforePrint(); };
}

double TFRelatorioOrcamento::buildBudgetBlock(ReportBand& band, double top) {
    const double width = band.Width();
    const QFont font = textFont(kHeaderPoints, true);
    double y = top;
    // The code comes first. Next comes the "Cliente" caption, 45 wide, with the name beside it on
    // the same line. The number, the discounts, the gross total and the total with discounts
    // follow, each one kLine lower.
    txtCodigo = addReportText(band, QRectF(0, y, width, kLine), QString(), font);
    addReportText(band, QRectF(0, y += kLine, kClienteCaptionWidth, kLine),
                  QStringLiteral("Cliente"), font);
    txtCliente =
        addReportText(band, QRectF(kClienteCaptionWidth, y, width - kClienteCaptionWidth, kLine),
                      QString(), font);
    txtNumero = addReportText(band, QRectF(0, y += kLine, width, kLine), QString(), font);
    txtDescontos = addReportText(band, QRectF(0, y += kLine, width, kLine), QString(), font);
    txtTotalBruto = addReportText(band, QRectF(0, y += kLine, width, kLine), QString(), font);
    txtTotalComDescontos =
        addReportText(band, QRectF(0, y += kLine, width, kLine), QString(), font);
    return y + kLine + kGap;
}

void TFRelatorioOrcamento::buildLines() {
    ReportBand* detail = QuickRep1->addBand(BandType::Detail);
    detail->setObjectName(QStringLiteral("QRBandDetalhe"));
    detail->setHeight(kLine);
    addColumnFields(*detail, kColumns, kLinePoints);
}

void TFRelatorioOrcamento::buildFooter() {
    // Each ReportLabel in the footer gets a bold font; other element kinds keep theirs.
    ReportBand* footer = addNameFooter(QStringLiteral("Nerabel"), FooterAddress::Maker);
    for (const auto& element : footer->elements())
        if (auto* label = dynamic_cast<ReportLabel*>(element.get()))
            label->setFont(textFont(kLinePoints, true));
}

void TFRelatorioOrcamento::abrirOrcamento(qint64 orcamento) {
    // Kept for the title hook, which needs a budget code even when QItens has no rows.
    orcamento_ = orcamento;
    selectLinhas(*QItens, orcamento);
}

// The budget of the first printed line, or the one asked for when it has no
// line; read as stored now.
void TFRelatorioOrcamento::QRBandTituloBeforePrint() {
    empresa.fill();
    // With no lines, the remembered code is used. Otherwise the current line's ORCAMENTO is used,
    // which matches because the query was filtered by that code.
    const qint64 orcamento = QItens->RecordCount() == 0
                                 ? orcamento_
                                 : QItens->FieldByName(QStringLiteral("ORCAMENTO")).AsInteger();
    const OrcamentoImpresso lido = lerOrcamento(orcamento);
    txtCodigo->setCaption(QStringLiteral("Código: ") + lido.codigo);
    txtCliente->setCaption(lido.cliente);
    txtNumero->setCaption(QStringLiteral("Número: ") + lido.numero);
    // The amounts are formatted only when the budget was found. Code, client and number simply
    // stay empty after their captions.
    txtDescontos->setCaption(QStringLiteral("Valor dos Descontos: ") +
                             (lido.achado ? dinheiro(lido.descontos) : QString()));
    txtTotalBruto->setCaption(QStringLiteral("Valor Total Bruto do Orçamento: ") +
                              (lido.achado ? dinheiro(lido.total) : QString()));
    txtTotalComDescontos->setCaption(QStringLiteral("Valor Total com Descontos: ") +
                                     (lido.achado ? dinheiro(lido.totalComDescontos) : QString()));
}

void imprimirOrcamento(QObject* owner, qint64 orcamento) {
    FRelatorioOrcamento = new TFRelatorioOrcamento(owner);
    // The lines are opened before Preview, so the detail band has rows to print.
    FRelatorioOrcamento->abrirOrcamento(orcamento);
    FRelatorioOrcamento->QuickRep1->Preview();
}
