/*
 * Builds the receivable and payable title lists on one class. It picks the layout, the header
 * query and the summary caption by whether the document kind's title table is TCONTREC. abrir
 * assembles the SQL from a fixed select with a left join to the party table, the conditions a
 * CriterioContas asks for and an optional ordering. It then binds the parameters through a
 * function that must mirror those conditions one for one. While rows print, the total adds each
 * row's VALOR unless its state is one of the paid or cancelled spellings, and the summary writes
 * that sum.
 */
#include "finance/URelatorioContas.h"

#include "core/UDM.h"
#include "platform/data/SqlText.h"
#include "platform/report/ReportElements.h"
#include "platform/sys/FormatSettings.h"

namespace {

const ReportColumn kColunasReceber[] = {
    {"Cód.", "CODIGO", 0, 26},
    {"Descrição", "DESCRICAO", 28, 130, true},
    {"Cliente", "CLIENTES", 160, 136, true},
    {"Data Venda", "DATA_VENDA", 298, 72},
    {"Data Venc.", "DATA_VENCIMENTO", 372, 56},
    {"Data Pag.", "DATA_PAGAMENTO", 430, 56},
    {"Cód. Venda", "VENDA", 488, 64},
    {"Valor", "VALOR", 554, 84, false, Qt::AlignRight},
    {"Estado", "ESTADO", 644, 74},
};

const ReportColumn kColunasPagar[] = {
    {"Cód.", "CODIGO", 0, 26},
    {"Descrição", "DESCRICAO", 28, 130, true},
    {"Fornecedor", "FORNECEDORES", 160, 136, true},
    {"Data Compra", "DATA_COMPRA", 298, 72},
    {"Data Venc.", "DATA_VENCIMENTO", 372, 56},
    {"Data Pag.", "DATA_PAGAMENTO", 430, 56},
    {"Cód. Compra", "COMPRA", 488, 64},
    {"Valor", "VALOR", 554, 84, false, Qt::AlignRight},
    {"Estado", "ESTADO", 644, 74},
};

const ListReportLayout kLayoutReceber{QStringLiteral("Relatório de Contas à Receber"),
                                      kColunasReceber,
                                      Stripes::CreamFirst,
                                      true,
                                      QStringLiteral("Nerabel"),
                                      FooterAddress::Support};

const ListReportLayout kLayoutPagar{QStringLiteral("Relatório de Contas à Pagar"),
                                    kColunasPagar,
                                    Stripes::CreamFirst,
                                    true,
                                    QStringLiteral("Nerabel"),
                                    FooterAddress::Support};

// The states a total leaves out, in the three spellings titles are found in.
const QStringList kForaDoTotal = {QStringLiteral("PAGO"),      QStringLiteral("Pago"),
                                  QStringLiteral("pago"),      QStringLiteral("CANCELADO"),
                                  QStringLiteral("Cancelado"), QStringLiteral("cancelado")};

// Indexed by the EscolhaEstado value, so its order must match the enum's first four entries, Pagas
// → PAGO through Canceladas → CANCELADO. Pendentes and Todas never index it.
const char* const kEstadoDaEscolha[] = {"PAGO", "ABERTO", "ATRASADO", "CANCELADO"};

bool receber(const DocumentKind& kind) {
    return kind.titleTable == QLatin1String("TCONTREC");
}

// The left joins keep titles whose party code has no client or supplier row; their name column is
// then empty.
QStringList cabecalho(const DocumentKind& kind) {
    if (receber(kind))
        return {QStringLiteral("select TCONTREC.*, TCLIENTE.NOME AS CLIENTES"),
                QStringLiteral(" from TCONTREC"),
                QStringLiteral(" left join TCLIENTE on (TCONTREC.CLIENTE = TCLIENTE.CODIGO)")};
    return {QStringLiteral("select TCONTPAG.*, TFORNECEDOR.DESCRICAO AS FORNECEDORES"),
            QStringLiteral(" from TCONTPAG"),
            QStringLiteral(" left join TFORNECEDOR on (TCONTPAG.FORNECEDOR = TFORNECEDOR.CODIGO)")};
}

// The conditions of a criterion, joined by "where" and "and".
QStringList condicoes(const DocumentKind& kind, const CriterioContas& criterio) {
    const QString titulos = sqlIdentifier(kind.titleTable);
    QStringList linhas;
    if (criterio.parte)
        linhas << QStringLiteral("%1.%2 = :parte").arg(titulos, sqlIdentifier(kind.partyColumn));
    // A date range applies only when both ends are set; a single end filters nothing.
    if (criterio.inicial && criterio.final)
        linhas << QStringLiteral("%1.%2 between :datainicial and :datafinal")
                      .arg(titulos, criterio.porPagamento ? QStringLiteral("DATA_PAGAMENTO")
                                                          : QStringLiteral("DATA_VENCIMENTO"));
    // Pendentes lists titles whose state is none of the three spellings of PAGO, so cancelled
    // titles still appear.
    if (criterio.estado == EscolhaEstado::Pendentes)
        linhas << QStringLiteral("%1.ESTADO not in (:pago1, :pago2, :pago3)").arg(titulos);
    else if (criterio.estado != EscolhaEstado::Todas)
        linhas << QStringLiteral("%1.ESTADO = :estado").arg(titulos);
    // The first condition gets " where " and later ones get " and ". A criterion with a party and
    // the Pendentes state yields "… = :parte", then "and … ESTADO not in (:pago1, :pago2,
    // :pago3)". With no conditions nothing is added and every title is listed.
    for (qsizetype at = 0; at < linhas.size(); ++at)
        linhas[at].prepend(at == 0 ? QStringLiteral(" where ") : QStringLiteral(" and "));
    return linhas;
}

// Binds exactly the parameters that condicoes wrote for the same criterion, so a new condition
// there needs its binding here.
void bindCriterio(Query& query, const CriterioContas& criterio) {
    if (criterio.parte)
        query.ParamByName(QStringLiteral("parte")).setAsInteger(*criterio.parte);
    if (criterio.inicial && criterio.final) {
        query.ParamByName(QStringLiteral("datainicial")).setAsDate(*criterio.inicial);
        query.ParamByName(QStringLiteral("datafinal")).setAsDate(*criterio.final);
    }
    if (criterio.estado == EscolhaEstado::Pendentes) {
        query.ParamByName(QStringLiteral("pago1")).setAsString(QStringLiteral("PAGO"));
        query.ParamByName(QStringLiteral("pago2")).setAsString(QStringLiteral("Pago"));
        query.ParamByName(QStringLiteral("pago3")).setAsString(QStringLiteral("pago"));
    } else if (criterio.estado != EscolhaEstado::Todas) {
        query.ParamByName(QStringLiteral("estado"))
            .setAsString(QString::fromLatin1(kEstadoDaEscolha[static_cast<int>(criterio.estado)]));
    }
}

}  // namespace

bool somaNoTotal(const QString& estado) {
    // The match is on the whole string with case kept: "PAGO" is left out, but "PaGo" or "Pago "
    // with a trailing space counts.
    return !kForaDoTotal.contains(estado);
}

TFRelatorioContas::TFRelatorioContas(QObject* owner, const DocumentKind& kind)
    : ListReportWindow(owner, receber(kind) ? kLayoutReceber : kLayoutPagar),
      QContas(std::make_unique<Query>(*DM->SQLConnection1)),
      kind_(kind) {
    setRows(QuickRep1->bind(*QContas));
    txtTotal = addSummaryLine(receber(kind) ? QStringLiteral("Total à Receber: ")
                                            : QStringLiteral("Total à Pagar: "));
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
}

TFRelatorioContas::~TFRelatorioContas() = default;

void TFRelatorioContas::abrir(const CriterioContas& criterio) {
    Query& query = *QContas;
    // The query is closed and cleared before rebuilding, since the SQL text differs with each
    // criterion.
    query.Close();
    query.SQL().clear();
    query.SQL() << cabecalho(kind_) << condicoes(kind_, criterio);
    if (criterio.ordenarPorVencimento)
        query.SQL()
            << QStringLiteral(" order by %1.DATA_VENCIMENTO").arg(sqlIdentifier(kind_.titleTable));
    bindCriterio(query, criterio);
    query.Open();
    // VALOR is marked as currency only after Open, when the query's fields exist.
    query.FieldByName(QStringLiteral("VALOR")).setCurrency(true);
}

void TFRelatorioContas::zerarTotais() {
    // Clears the running sum so that a new run does not add to the previous run's total.
    total_ = 0.0;
}

void TFRelatorioContas::imprimirLinha() {
    // Rows of 100 ABERTO, 50 PAGO and 30 Cancelado leave the total at 100.
    if (somaNoTotal(QContas->FieldByName(QStringLiteral("ESTADO")).AsString()))
        total_ += QContas->FieldByName(QStringLiteral("VALOR")).AsFloat();
}

void TFRelatorioContas::imprimirResumo() {
    txtTotal->setCaption(FormatFloat(kMoneyPictureDocuments, total_));
}

TFRelatorioContRec::TFRelatorioContRec(QObject* owner)
    : TFRelatorioContas(owner, DocumentKind::venda()) {}

TFRelatorioContPag::TFRelatorioContPag(QObject* owner)
    : TFRelatorioContas(owner, DocumentKind::compra()) {}
