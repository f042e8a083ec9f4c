/*
 * Lists the sale headers that match a CriterioVendas and sums their totals, down payments and
 * discounts. Two queries do this, both built with the same date condition and extra line. abrir
 * rebuilds the list query, then the sums query, then writes two of the sums into labels. The third
 * sum reaches the page through a data field bound to the sums query. bindCriterioVendas is
 * exported, so any query that uses the same parameter names can reuse it.
 */
#include "sales/URelatorioVendas.h"

#include "core/UDM.h"
#include "platform/report/ReportElements.h"
#include "platform/sys/FormatSettings.h"

namespace {

// Each column gives its caption, the field it shows, its left edge and its width. The money
// columns are right-aligned, and the last one ends at 640 + 78 = 718.
const ReportColumn kColumns[] = {
    {"Cód.", "CODIGO", 0, 32},
    {"Cliente", "CLIENTES", 34, 134, true},
    {"Vendedor", "VENDEDORES", 174, 98, true},
    {"N° Nota", "NR_NOTA", 278, 62},
    {"Cond. Pag.", "TIPO", 344, 70, true},
    {"Data", "DATA", 418, 56},
    {"Valor Desconto", "VALOR_DESCONTOS", 476, 84, false, Qt::AlignRight},
    {"Valor Entrada", "VALOR_ENTRADA", 562, 76, false, Qt::AlignRight},
    {"Valor Total", "VALOR_TOTAL", 640, 78, false, Qt::AlignRight},
};

const ListReportLayout kLayout{QStringLiteral("Relatório de Vendas"),
                               kColumns,
                               Stripes::CreamFirst,
                               true,
                               QStringLiteral("Nerabel"),
                               FooterAddress::Maker};

const char* const kMoneyFields[] = {"VALOR_ENTRADA", "VALOR_PRESTACAO", "VALOR_TOTAL",
                                    "VALOR_DESCONTOS", "TOTAL_BRUTO"};

// Both queries take their date condition from here, so its parameter names always match what
// bindCriterioVendas binds for the same umDia.
QString dateLine(const CriterioVendas& criterio) {
    return criterio.umDia
               ? QStringLiteral("where TVENDAS.DATA = :data")
               : QStringLiteral(
                     "where TVENDAS.DATA >= :datainicial and TVENDAS.DATA <= :datafinal");
}

}  // namespace

void bindCriterioVendas(Query& query, const CriterioVendas& criterio) {
    if (criterio.umDia) {
        query.ParamByName(QStringLiteral("data")).setAsDate(criterio.inicial);
    } else {
        query.ParamByName(QStringLiteral("datainicial")).setAsDate(criterio.inicial);
        query.ParamByName(QStringLiteral("datafinal")).setAsDate(criterio.final);
    }
    // An empty parametro leaves only the dates bound.
    if (criterio.parametro.isEmpty()) {
        return;
    }
    // The value's type picks the binding. A QVariant holding a QString is bound as a string; any
    // other is bound as an integer via toLongLong, so a client code of 42 binds as 42.
    if (criterio.valor.typeId() == QMetaType::QString) {
        query.ParamByName(criterio.parametro).setAsString(criterio.valor.toString());
    } else {
        query.ParamByName(criterio.parametro).setAsInteger(criterio.valor.toLongLong());
    }
}

TFRelatorioVendas::TFRelatorioVendas(QObject* owner)
    : ListReportWindow(owner, kLayout),
      QVendas(std::make_unique<Query>(*DM->SQLConnection1)),
      QSomas(std::make_unique<Query>(*DM->SQLConnection1)) {
    // The detail rows follow QVendas, while DESCONTOS shows the sums query's single row.
    setRows(QuickRep1->bind(*QVendas));
    txtTotal = addSummaryLine(QStringLiteral("Total das Vendas: "));
    txtEntradas = addSummaryLine(QStringLiteral("Total Recebido em Entradas: "));
    DESCONTOS = addSummaryField(QStringLiteral("Total dos Descontos: "), QuickRep1->bind(*QSomas),
                                QStringLiteral("DESCONTOS"));
}

TFRelatorioVendas::~TFRelatorioVendas() = default;

void TFRelatorioVendas::abrir(const CriterioVendas& criterio) {
    // escreverTotais reads QSomas, so it must come after montarSomas.
    montarVendas(criterio);
    montarSomas(criterio);
    escreverTotais();
}

void TFRelatorioVendas::montarVendas(const CriterioVendas& criterio) {
    Query& query = *QVendas;
    // The query is closed and its text cleared before each rebuild. Parameters are bound only
    // after the full text, including linhaExtra, is in place.
    query.Close();
    query.SQL().clear();
    // The client join follows criterio.join. linhaExtra comes after the date condition, so it must
    // start with "and", as in the struct's example.
    query.SQL()
        << QStringLiteral(
               "select TVENDAS.*, TCLIENTE.NOME as CLIENTES, TVENDEDOR.NOME as VENDEDORES")
        << QStringLiteral("from TVENDAS")
        << QStringLiteral("left join TVENDEDOR on (TVENDEDOR.CODIGO = TVENDAS.VENDEDOR)")
        << (criterio.join == ClientJoin::Left
                ? QStringLiteral("left join TCLIENTE on (TCLIENTE.CODIGO = TVENDAS.CLIENTE)")
                : QStringLiteral("inner join TCLIENTE on (TCLIENTE.CODIGO = TVENDAS.CLIENTE)"))
        << dateLine(criterio) << criterio.linhaExtra << QStringLiteral("ORDER BY TVENDAS.DATA");
    bindCriterioVendas(query, criterio);
    query.Open();
    // Money formatting is set on the fields of the opened query.
    for (const char* field : kMoneyFields) {
        query.FieldByName(QString::fromLatin1(field)).setCurrency(true);
    }
}

void TFRelatorioVendas::montarSomas(const CriterioVendas& criterio) {
    Query& query = *QSomas;
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral(
        "select sum(TVENDAS.VALOR_TOTAL) as total, sum(TVENDAS.VALOR_ENTRADA) as entradas, "
        "sum(TVENDAS.VALOR_DESCONTOS) as descontos");
    // With somasPorCliente, the client table is joined in the where clause, so a linhaExtra that
    // tests client columns also works in the sums.
    if (criterio.somasPorCliente) {
        query.SQL() << QStringLiteral("from TVENDAS, TCLIENTE") << dateLine(criterio)
                    << QStringLiteral("and TVENDAS.CLIENTE = TCLIENTE.CODIGO");
    } else {
        query.SQL() << QStringLiteral("from TVENDAS ") << dateLine(criterio);
    }
    query.SQL() << criterio.linhaExtra;
    bindCriterioVendas(query, criterio);
    query.Open();
    query.FieldByName(QStringLiteral("DESCONTOS")).setCurrency(true);
}

// An empty sum counts as zero.
void TFRelatorioVendas::escreverTotais() {
    txtTotal->setCaption(FormatFloat(kMoneyPictureDocuments,
                                     QSomas->FieldByName(QStringLiteral("TOTAL")).AsFloat()));
    txtEntradas->setCaption(FormatFloat(kMoneyPictureDocuments,
                                        QSomas->FieldByName(QStringLiteral("ENTRADAS")).AsFloat()));
}
