/*
 * Builds the cheque list report from three parts: a query over TCHEQUE and TBANCO for a date range
 * and optionally one nature, the field definitions the report's dataset needs for that query, and
 * a detail band laid out from the table of caption and field pairs. The query text and its
 * parameter binding are separate functions that must agree on whether :natureza exists. abrir
 * keeps them in step by deriving both from whether the nature is empty. At print, the title band
 * refills the company header and restarts the row stripes, and each detail band paints its stripe.
 */
#include "finance/URelatorioCheques.h"

#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"

namespace {

constexpr int kNameCharacters = 50;
constexpr double kPoints = 8;
constexpr double kDetailGap = 6;
// The two columns of a cheque's block: a caption, then its value.
constexpr double kLeftCaption = 0;
// Both halves put the value 122 points after the caption, so the two caption widths match. A left
// value ends kDetailGap before the right caption, at 354.
constexpr double kLeftValue = 122;
constexpr double kRightCaption = 360;
constexpr double kRightValue = 482;

// A labelled value of the block: on the left or the right half, or across the
// whole line.
enum class Place { Left, Right, Line };

struct BlockLine {
    const char* caption;
    const char* field;
    int line;
    Place place;
    // Only the note sets stretch, so its value can grow past one line when its text is long.
    bool stretch = false;
};

// The bank's and the people's names, up to 50 characters, and the note take
// whole lines; the short values share theirs.
const BlockLine kBlock[] = {
    {"N° do Cheque: ", "NUMERO_CHEQUE", 0, Place::Left},
    {"Natureza: ", "NATUREZA", 0, Place::Right},
    {"Banco: ", "nome_banco", 1, Place::Line},
    {"Agência: ", "AGENCIA", 2, Place::Left},
    {"Conta: ", "CONTA", 2, Place::Right},
    {"Valor: ", "VALOR", 3, Place::Left},
    {"Dias P/Compensar: ", "DIAS_PRA_COMPENSAR", 3, Place::Right},
    {"Data Emissão/Entrada: ", "DATA", 4, Place::Left},
    {"Data Depósito: ", "DATA_DEPOSITO", 4, Place::Right},
    {"Bom Para: ", "BOM_PARA", 5, Place::Left},
    {"Emitente: ", "EMITENTE", 6, Place::Line},
    {"Cliente: ", "clientes", 7, Place::Line},
    {"Fornecedor: ", "fornecedores", 8, Place::Line},
    {"Observação: ", "OBSERVACAO", 9, Place::Line, true},
};
// Must be the highest line index in kBlock (9) plus one, because the detail band's height is
// derived from it.
constexpr int kBlockLines = 10;

// Defines a 50-character field for a name column that the query brings from another table.
FieldDef nameField(const char* name) {
    FieldDef field;
    field.name = QString::fromLatin1(name);
    field.size = kNameCharacters;
    return field;
}

}  // namespace

QStringList chequesDoPeriodo(bool porNatureza) {
    // The where clause joins TCHEQUE to TBANCO, which drops any cheque whose BANCO has no bank
    // row. Both date bounds are inclusive.
    QStringList sql{
        QStringLiteral("select TCHEQUE.*, TBANCO.NOME, TBANCO.NOME as NOME_BANCO,"),
        QStringLiteral("(select TCLIENTE.NOME from TCLIENTE"),
        QStringLiteral(" where TCLIENTE.CODIGO = TCHEQUE.CLIENTE) as CLIENTES,"),
        QStringLiteral("(select TFORNECEDOR.DESCRICAO from TFORNECEDOR"),
        QStringLiteral(" where TFORNECEDOR.CODIGO = TCHEQUE.FORNECEDOR) as FORNECEDORES"),
        QStringLiteral("from TCHEQUE, TBANCO"),
        QStringLiteral("where TCHEQUE.BANCO = TBANCO.CODIGO"),
        QStringLiteral("and TCHEQUE.DATA >= :datainicial"),
        QStringLiteral("and TCHEQUE.DATA <= :datafinal")};
    // The nature condition goes before ORDER BY. bindChequesDoPeriodo sets :natureza only for a
    // non-empty nature, so callers must pass porNatureza to match.
    if (porNatureza)
        sql << QStringLiteral("and TCHEQUE.NATUREZA = :natureza");
    sql << QStringLiteral("ORDER BY TCHEQUE.DATA");
    return sql;
}

std::vector<FieldDef> chequeListFields() {
    std::vector<FieldDef> fields{nameField("clientes"), nameField("nome_banco"),
                                 nameField("fornecedores")};
    // Lookup fields of TCHEQUE are skipped. The others follow the three names in the table's own
    // order, and the bank's NOME comes last.
    for (const FieldDef& field : schema::fieldDefs(*schema::findTable(QStringLiteral("TCHEQUE"))))
        if (!field.lookup)
            fields.push_back(field);
    fields.push_back(nameField("NOME"));
    return fields;
}

void bindChequesDoPeriodo(ClientDataset& list, const QDate& inicial, const QDate& final,
                          const QString& natureza) {
    list.ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
    list.ParamByName(QStringLiteral("datafinal")).setAsDate(final);
    if (!natureza.isEmpty())
        list.ParamByName(QStringLiteral("natureza")).setAsString(natureza);
}

TFRelatorioCheques::TFRelatorioCheques(QObject* owner)
    : ReportWindow(owner), TBCheques(new ClientDataset(this)) {
    TBCheques->setObjectName(QStringLiteral("TBCheques"));
    TBCheques->setConnection(DM->SQLConnection1.get());
    TBCheques->setKeyFields(QStringLiteral("CODIGO"));
    TBCheques->setFieldDefs(chequeListFields());
    QuickRep1->setReportTitle(kListaDeCheques);
    QuickRep1->setDataSet(QuickRep1->bind(*TBCheques));

    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    QRBandTitulo->setObjectName(QStringLiteral("QRBandTitulo"));
    const double y = addTitle(*QRBandTitulo, kListaDeCheques);
    QRBandTitulo->setHeight(empresa_.build(*QRBandTitulo, y) + 10);
    buildDetail();
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) { QRBandTituloBeforePrint(); };
    QRBandDetalhe->BeforePrint = [this](ReportBand&, bool&) { QRBandDetalheBeforePrint(); };
}

void TFRelatorioCheques::buildDetail() {
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    // Ten block lines plus a gap before the next cheque: 10 × kReportLineHeight + 6.
    QRBandDetalhe->setHeight(kBlockLines * kReportLineHeight + kDetailGap);
    const double width = QRBandDetalhe->Width();
    for (const BlockLine& item : kBlock) {
        const bool right = item.place == Place::Right;
        const double caption = right ? kRightCaption : kLeftCaption;
        const double value = right ? kRightValue : kLeftValue;
        // Left values stop short of the right half, while Right and Line values run to the band's
        // edge. A Line item keeps the left caption position, so Banco's value spans from 122 to
        // the full width.
        const double end = item.place == Place::Left ? kRightCaption - kDetailGap : width;
        const double top = item.line * kReportLineHeight;
        addReportText(*QRBandDetalhe, QRectF(caption, top, value - caption, kReportLineHeight),
                      QString::fromUtf8(item.caption), textFont(kPoints, true));
        const QString field = QString::fromLatin1(item.field);
        ReportDataText* text =
            QRBandDetalhe->addDataText(QRectF(value, top, end - value, kReportLineHeight), field);
        text->setObjectName(field);
        text->setFont(textFont(kPoints));
        text->setAutoStretch(item.stretch);
    }
}

void TFRelatorioCheques::abrir(const QDate& inicial, const QDate& final, const QString& natureza) {
    // The dataset is closed first because the command text and its parameters change between runs.
    TBCheques->Close();
    TBCheques->setCommandText(chequesDoPeriodo(!natureza.isEmpty()).join(QLatin1Char('\n')));
    bindChequesDoPeriodo(*TBCheques, inicial, final, natureza);
    TBCheques->Open();
}

void TFRelatorioCheques::QRBandTituloBeforePrint() {
    empresa_.fill();
    // The stripes restart at each title print, so every run begins with the same row colour.
    listras_.restart(true);
}

void TFRelatorioCheques::QRBandDetalheBeforePrint() {
    listras_.paint(*QRBandDetalhe);
}
