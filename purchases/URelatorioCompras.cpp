/*
 * Builds the purchases list from two queries on the data module's connection: QCompras gives the
 * printed rows and QSomas the sums shown beneath them. abrir rebuilds both from one
 * CriterioCompras, picking the origin and the filter line by its Parte, binds the same parameters
 * into each, then writes the totals. The hooks zerarTotais, imprimirLinha and imprimirResumo build
 * the freight total from the rows as they print, not from a query.
 */
#include "purchases/URelatorioCompras.h"

#include "core/UDM.h"
#include "platform/report/ReportElements.h"
#include "platform/sys/FormatSettings.h"

namespace {

// Each column gives a heading, the QCompras field it shows, its left edge and its width; each edge
// is the previous edge plus the width plus two, e.g. 0 + 32 + 2 = 34. FORNECEDORES is the supplier
// alias that every origemDaLista select adds.
const ReportColumn kColumns[] = {
    {"Cód.", "CODIGO", 0, 32},
    {"Fornecedor", "FORNECEDORES", 34, 160, true},
    {"N° Nota", "NR_NOTA", 196, 60},
    {"Cond. Pag.", "TIPO", 258, 72, true},
    {"Data", "DATA", 332, 56},
    {"Valor Entrada", "VALOR_ENTRADA", 390, 80, false, Qt::AlignRight},
    {"Valor Desconto", "VALOR_DESCONTOS", 472, 84, false, Qt::AlignRight},
    {"Valor Bruto", "TOTAL_BRUTO", 558, 78, false, Qt::AlignRight},
    {"Valor Final", "VALOR_TOTAL", 638, 80, false, Qt::AlignRight},
};

const ListReportLayout kLayout{QStringLiteral("Relatório de Compras"),
                               kColumns,
                               Stripes::CreamFirst,
                               true,
                               QStringLiteral("Nerabel"),
                               FooterAddress::Maker};

// The freight total's picture.
const QString kMoneyPictureFretes = QStringLiteral("R$###,###,###,##0.00");

// These are marked as currency once QCompras is open. Every Parte selects TCOMPRAS.*, so all of
// them are present, including VALOR_PRESTACAO and VALOR_FRETE, though neither has a column.
const char* const kMoneyFields[] = {"VALOR_ENTRADA",   "VALOR_PRESTACAO", "VALOR_TOTAL",
                                    "VALOR_DESCONTOS", "TOTAL_BRUTO",     "VALOR_FRETE"};

const QString kPeriodo =
    QStringLiteral("TCOMPRAS.DATA >= :datainicial and TCOMPRAS.DATA <= :datafinal");

using Parte = CriterioCompras::Parte;

// The member's line after the dates, on the list and the sums alike.
QString linhaDaParte(Parte parte) {
    switch (parte) {
        case Parte::Fornecedor:
            return QStringLiteral("and TCOMPRAS.FORNECEDOR = :fornecedor");
        case Parte::Produto:
            return QStringLiteral(
                "and TCOMPRAS.CODIGO = ITEN_COMPRAS.COMPRA and ITEN_COMPRAS.PRODUTO = :produto");
        case Parte::Empresa:
            return QStringLiteral("and TCOMPRAS.EMPRESA = :empresa");
        case Parte::Transportadora:
            return QStringLiteral("and TCOMPRAS.TRANSPORTADORA = :transportadora");
        case Parte::Nenhuma:
            break;
    }
    return {};
}

// This must return the parameter written in linhaDaParte's line for the same Parte, so the two
// switches change together.
QString parametroDaParte(Parte parte) {
    switch (parte) {
        case Parte::Fornecedor:
            return QStringLiteral("fornecedor");
        case Parte::Produto:
            return QStringLiteral("produto");
        case Parte::Empresa:
            return QStringLiteral("empresa");
        case Parte::Transportadora:
            return QStringLiteral("transportadora");
        case Parte::Nenhuma:
            break;
    }
    return {};
}

// The dates are always bound. The party code is bound only when a Parte is chosen, because
// Nenhuma's line is empty and the SQL then holds no party parameter.
void bindCriterio(Query& query, const CriterioCompras& criterio) {
    query.ParamByName(QStringLiteral("datainicial")).setAsDate(criterio.inicial);
    query.ParamByName(QStringLiteral("datafinal")).setAsDate(criterio.final);
    if (criterio.parte != Parte::Nenhuma)
        query.ParamByName(parametroDaParte(criterio.parte)).setAsInteger(criterio.codigo);
}

// The product report joins the items: a purchase is listed (and summed) once
// per item of the product.
QStringList origemDaLista(Parte parte) {
    const QString fornecedor =
        QStringLiteral("inner join TFORNECEDOR on (TCOMPRAS.FORNECEDOR = TFORNECEDOR.CODIGO)");
    // Produto lists the three tables and opens the where clause itself, ending in "and" so the
    // period can follow. Empresa adds the company join with its EMPRESAS alias.
    if (parte == Parte::Empresa)
        return {QStringLiteral("select TCOMPRAS.*, TFORNECEDOR.DESCRICAO as FORNECEDORES, "
                               "TEMPRESA.RAZAO_SOCIAL as EMPRESAS"),
                QStringLiteral("from TCOMPRAS"), fornecedor,
                QStringLiteral("inner join TEMPRESA on (TCOMPRAS.EMPRESA = TEMPRESA.CODIGO)")};
    if (parte == Parte::Produto)
        return {QStringLiteral("select TCOMPRAS.*, TFORNECEDOR.DESCRICAO as FORNECEDORES"),
                QStringLiteral("from TCOMPRAS, TFORNECEDOR, ITEN_COMPRAS"),
                QStringLiteral("where TCOMPRAS.FORNECEDOR = TFORNECEDOR.CODIGO and")};
    return {QStringLiteral("select TCOMPRAS.*, TFORNECEDOR.DESCRICAO as FORNECEDORES"),
            QStringLiteral("from TCOMPRAS"), fornecedor};
}

}  // namespace

// The rows come from QCompras, and the discounts line is bound to QSomas's DESCONTOS. The other
// three summary lines are labels that are written in code.
TFRelatorioCompras::TFRelatorioCompras(QObject* owner)
    : ListReportWindow(owner, kLayout),
      QCompras(std::make_unique<Query>(*DM->SQLConnection1)),
      QSomas(std::make_unique<Query>(*DM->SQLConnection1)) {
    setRows(QuickRep1->bind(*QCompras));
    txtTotal = addSummaryLine(QStringLiteral("Valor Total das Compras: "));
    txtEntradas = addSummaryLine(QStringLiteral("Total Pago em Entradas: "));
    DESCONTOS = addSummaryField(QStringLiteral("Total dos Descontos: "), QuickRep1->bind(*QSomas),
                                QStringLiteral("DESCONTOS"));
    txtFretes = addSummaryLine(QStringLiteral("Total em Frentes: "));
}

TFRelatorioCompras::~TFRelatorioCompras() = default;

// montarSomas must run before escreverTotais, which reads QSomas's fields.
void TFRelatorioCompras::abrir(const CriterioCompras& criterio) {
    montarCompras(criterio);
    montarSomas(criterio);
    escreverTotais();
}

void TFRelatorioCompras::montarCompras(const CriterioCompras& criterio) {
    Query& query = *QCompras;
    // For Fornecedor the lines become: the select, from TCOMPRAS, the supplier join, "where ", the
    // period, "and TCOMPRAS.FORNECEDOR = :fornecedor" and the ORDER BY. Produto skips the "where "
    // line because its origin already ends inside the clause.
    query.Close();
    query.SQL().clear();
    for (const QString& line : origemDaLista(criterio.parte)) query.SQL() << line;
    if (criterio.parte != Parte::Produto)
        query.SQL() << QStringLiteral("where ");
    query.SQL() << kPeriodo << linhaDaParte(criterio.parte)
                << QStringLiteral("ORDER BY TCOMPRAS.DATA");
    bindCriterio(query, criterio);
    query.Open();
    for (const char* field : kMoneyFields)
        query.FieldByName(QString::fromLatin1(field)).setCurrency(true);
}

void TFRelatorioCompras::montarSomas(const CriterioCompras& criterio) {
    Query& query = *QSomas;
    query.Close();
    query.SQL().clear();
    // For Produto, ITEN_COMPRAS joins the FROM and linhaDaParte's line ties it to each purchase.
    // Freight is not summed here.
    query.SQL() << QStringLiteral(
                       "select sum(TCOMPRAS.VALOR_TOTAL) as total, sum(TCOMPRAS.VALOR_ENTRADA) "
                       "as entradas, sum(TCOMPRAS.VALOR_DESCONTOS) as descontos")
                << (criterio.parte == Parte::Produto
                        ? QStringLiteral("from TCOMPRAS, ITEN_COMPRAS ")
                        : QStringLiteral("from TCOMPRAS"))
                << QStringLiteral("where ") + kPeriodo << linhaDaParte(criterio.parte);
    bindCriterio(query, criterio);
    query.Open();
    query.FieldByName(QStringLiteral("DESCONTOS")).setCurrency(true);
}

// An empty sum counts as zero.
void TFRelatorioCompras::escreverTotais() {
    // Freight starts at zero here; imprimirResumo replaces it with the sum of the rows actually
    // printed.
    txtTotal->setCaption(FormatFloat(kMoneyPictureDocuments,
                                     QSomas->FieldByName(QStringLiteral("TOTAL")).AsFloat()));
    txtEntradas->setCaption(FormatFloat(kMoneyPictureDocuments,
                                        QSomas->FieldByName(QStringLiteral("ENTRADAS")).AsFloat()));
    txtFretes->setCaption(FormatFloat(kMoneyPictureFretes, 0));
}

// Resets the running freight so that a second preparation does not add onto the first.
void TFRelatorioCompras::zerarTotais() {
    totalFretes_ = 0;
}

void TFRelatorioCompras::imprimirLinha() {
    // Adds each printed row's VALOR_FRETE; e.g. rows of 10.00 and 25.50 leave 35.50 for
    // imprimirResumo.
    totalFretes_ += QCompras->FieldByName(QStringLiteral("VALOR_FRETE")).AsFloat();
}

void TFRelatorioCompras::imprimirResumo() {
    txtFretes->setCaption(FormatFloat(kMoneyPictureFretes, totalFretes_));
}
