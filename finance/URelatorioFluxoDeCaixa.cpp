/*
 * Builds the cash-flow report from two datasets on the shared connection. Day rows in
 * TBCaixaDiario drive the detail band. TBMovCaixa follows the current day through a master link
 * from its CAIXA_DIARIO to the day's CODIGO and prints as a sub-detail. The window keeps running
 * sums of entries and exits: the title band zeroes them, each day band adds its values, and the
 * summary band writes them and their difference. abrir opens both datasets for a period and sets
 * the introductory sentence.
 */
#include "finance/URelatorioFluxoDeCaixa.h"

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/report/ReportElements.h"
#include "platform/sys/FormatSettings.h"

namespace {

// The summary's money picture.
const QString kMoneyPictureResumo = QStringLiteral("R$###,###,###,##0.00");

const ReportColumn kDayColumns[] = {
    {"Data", "DATA", 0, 90},
    {"Valor das Entradas", "VALOR_ENTRADAS", 100, 150, false, Qt::AlignRight},
    {"Valor das Saídas", "VALOR_SAIDAS", 270, 150, false, Qt::AlignRight},
    {"Saldo dia", "SALDO_DIA", 440, 150, false, Qt::AlignRight},
};

const ReportColumn kMovementColumns[] = {
    {"Data", "DATA", 0, 70},
    {"Valor", "VALOR", 74, 100, false, Qt::AlignRight},
    {"Tipo de Receita/Depesa", "NOME_CONTA", 184, 170},
    {"Documento", "DOCUMENTO", 358, 110},
    {"Descrição", "DESCRICAO", 472, 246, true},
};

constexpr double kBlockGap = 6.0;
constexpr double kSummaryCaptionWidth = 200.0;
constexpr double kSummaryValueWidth = 200.0;

}  // namespace

TFRelatorioFluxoDeCaixa& novoRelatorioFluxoDeCaixa(QObject* owner) {
    // Deleting through the QPointer frees the previous report, if any; when it is null the delete
    // does nothing.
    delete FRelatorioFluxoDeCaixa.data();
    FRelatorioFluxoDeCaixa = new TFRelatorioFluxoDeCaixa(owner);
    return *FRelatorioFluxoDeCaixa;
}

TFRelatorioFluxoDeCaixa::TFRelatorioFluxoDeCaixa(QObject* owner) : ReportWindow(owner) {
    setObjectName(QStringLiteral("FRelatorioFluxoDeCaixa"));
    TBCaixaDiario = new ClientDataset(this);
    TBCaixaDiario->setConnection(DM->SQLConnection1.get());
    TBCaixaDiario->setKeyFields(QStringLiteral("CODIGO"));
    dsCaixaDiario_ = new DataSource(TBCaixaDiario, this);
    TBMovCaixa = new ClientDataset(this);
    TBMovCaixa->setConnection(DM->SQLConnection1.get());
    TBMovCaixa->setKeyFields(QStringLiteral("CODIGO"));
    TBMovCaixa->setMasterSource(dsCaixaDiario_, QStringLiteral("CODIGO"),
                                QStringLiteral("CAIXA_DIARIO"));
    QuickRep1->setReportTitle(QStringLiteral("Relatório de Fluxo de Caixa"));
    // The report iterates TBCaixaDiario, so the detail band prints once per day row.
    QuickRep1->setDataSet(QuickRep1->bind(*TBCaixaDiario));
    buildTitle();
    buildDayBlock();
    buildMovements();
    buildSummary();
    addNameFooter(QStringLiteral("Nerabel"), FooterAddress::Support);
}

void TFRelatorioFluxoDeCaixa::buildTitle() {
    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    QRBandTitulo->setObjectName(QStringLiteral("QRBandTitulo"));
    double y = addTitle(*QRBandTitulo, QStringLiteral("Relatório de Fluxo de Caixa"));
    y = empresa_.build(*QRBandTitulo, y) + kBlockGap;
    txtIntroducao =
        QRBandTitulo->addLabel(QRectF(0, y, QRBandTitulo->Width(), kReportLineHeight), QString());
    txtIntroducao->setObjectName(QStringLiteral("txtIntroducao"));
    txtIntroducao->setFont(textFont(9));
    QRBandTitulo->setHeight(y + kReportLineHeight + kBlockGap);
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) {
        empresa_.fill();
        // Zeroing at each title print keeps a second preview or print from adding to the first
        // run's sums.
        entradas_ = 0;
        saidas_ = 0;
    };
}

void TFRelatorioFluxoDeCaixa::buildDayBlock() {
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    double y = kBlockGap;
    addReportText(*QRBandDetalhe, QRectF(0, y, 200, kReportLineHeight),
                  QStringLiteral("Caixa Diário"), textFont(10, true));
    // The day's values sit one line under their headings, at the columns' own lefts and widths.
    y = addColumnHeadings(*QRBandDetalhe, y + kReportLineHeight, kDayColumns);
    for (const ReportColumn& column : kDayColumns) {
        ReportDataText* value =
            QRBandDetalhe->addDataText(QRectF(column.left, y, column.width, kReportLineHeight),
                                       QString::fromLatin1(column.field));
        value->setFont(textFont(8));
        value->setAlignment(column.alignment);
    }
    y += kReportLineHeight + kBlockGap;
    addReportText(*QRBandDetalhe, QRectF(0, y, 200, kReportLineHeight),
                  QStringLiteral("Movimentações"), textFont(9, true));
    // The movement headings close the day band, so that day's sub-detail rows print directly under
    // them.
    y = addColumnHeadings(*QRBandDetalhe, y + kReportLineHeight, kMovementColumns);
    QRBandDetalhe->setHeight(y);
    QRBandDetalhe->BeforePrint = [this](ReportBand&, bool&) {
        // Days with entries of 500 and 200 and exits of 300 and 100 end at entradas_ 700 and
        // saidas_ 400.
        entradas_ += TBCaixaDiario->FieldByName(QStringLiteral("VALOR_ENTRADAS")).AsFloat();
        saidas_ += TBCaixaDiario->FieldByName(QStringLiteral("VALOR_SAIDAS")).AsFloat();
    };
}

void TFRelatorioFluxoDeCaixa::buildMovements() {
    // Bound to TBMovCaixa and attached under QRBandDetalhe, so it prints after each day block.
    QRSubDetail1 = QuickRep1->addSubDetail(QuickRep1->bind(*TBMovCaixa), QRBandDetalhe);
    QRSubDetail1->setObjectName(QStringLiteral("QRSubDetail1"));
    QRSubDetail1->setHeight(kReportLineHeight);
    QRSubDetail1->setPrintIfEmpty(true);
    addColumnFields(*QRSubDetail1, kMovementColumns);
}

void TFRelatorioFluxoDeCaixa::buildSummary() {
    QRBandResumo = QuickRep1->addBand(BandType::Summary);
    QRBandResumo->setObjectName(QStringLiteral("QRBandResumo"));
    const struct {
        const char* caption;
        ReportLabel** value;
    } linhas[] = {
        {"Valor Total das Receitas", &txtTotalReceitas},
        {"Valor Total das Despesas: ", &txtTotalDespesas},
        {"Saldo no Período: ", &txtSaldo},
    };
    // Summary lines start two gaps down and are one line apart; the band height adds one more gap
    // below the last.
    double y = kBlockGap * 2;
    for (const auto& linha : linhas) {
        addReportText(*QRBandResumo, QRectF(0, y, kSummaryCaptionWidth, kReportLineHeight),
                      QString::fromUtf8(linha.caption), textFont(9, true));
        *linha.value = addReportText(
            *QRBandResumo, QRectF(kSummaryCaptionWidth, y, kSummaryValueWidth, kReportLineHeight),
            QString(), textFont(9, true));
        y += kReportLineHeight;
    }
    QRBandResumo->setHeight(y + kBlockGap);
    QRBandResumo->BeforePrint = [this](ReportBand&, bool&) {
        txtTotalReceitas->setCaption(FormatFloat(kMoneyPictureResumo, entradas_));
        txtTotalDespesas->setCaption(FormatFloat(kMoneyPictureResumo, saidas_));
        // With the sums above, the balance reads 300, formatted with the summary's money picture.
        txtSaldo->setCaption(FormatFloat(kMoneyPictureResumo, entradas_ - saidas_));
    };
}

void TFRelatorioFluxoDeCaixa::abrir(const PeriodoCaixa& periodo, const QString& textoInicial,
                                    const QString& textoFinal) {
    // The day rows open before the movements, and marcarValoresCaixa then receives both datasets.
    abrirCaixaDiario(*TBCaixaDiario, periodo);
    abrirMovimentacoesCaixa(*TBMovCaixa, periodo);
    marcarValoresCaixa(*TBCaixaDiario, *TBMovCaixa);
    // The period texts are used as the caller gives them, not formatted from the dates.
    txtIntroducao->setCaption(
        QStringLiteral("Este relatório diz respeito ao fluxo de caixa no período de ") +
        textoInicial + QStringLiteral(" à ") + textoFinal);
}
