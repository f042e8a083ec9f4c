/*
 * Builds the raw-material stock report from one dataset over TMATERIA_PRIMA, which carries the
 * fields of kCampos and is opened by abrir with one of six fixed ORDER BY texts. For each row,
 * imprimirLinha multiplies current stock by purchase price, prints that in the last column, which
 * has no field, and adds to two running totals. imprimirResumo writes the totals into the summary
 * lines, and zerarTotais clears them so that a later print does not carry over the previous sums.
 * The money picture comes from the order-report header.
 */
#include "production/URelatorioEstoqueMateria.h"

#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/sys/FormatSettings.h"
#include "production/URelatorioOrdemProducao.h"

namespace {

// A4 portrait inside 5 mm.
constexpr double kMarginMm = 5.0;

// The fields of the rows, in the order the spreadsheet gets them.
const char* const kCampos[] = {
    "CODIGO",         "CODIGO_INTERNO",  "NOME",     "REFERENCIA",    "CODIGOBARRAS",
    "GRUPO",          "NOME_GRUPO",      "SUBGRUPO", "NOME_SUBGRUPO", "ESTOQUE_ATUAL",
    "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO",  "UNIDADE",  "PRECO_COMPRA",  "OBSERVACAO",
    "FORNECEDOR",     "DESC_FORNECEDOR",
};

// "Valor Estoque" (the last column) is filled for each row.
const ReportColumn kColumns[] = {
    {"Cód.", "CODIGO", 0, 40},
    {"Cód. Interno", "CODIGO_INTERNO", 42, 80, true},
    {"Nome", "NOME", 124, 220, true},
    {"Un.", "UNIDADE", 346, 30},
    {"Referência", "REFERENCIA", 378, 100, true},
    {"Pr. Compra", "PRECO_COMPRA", 480, 80, false, Qt::AlignRight},
    {"Estoq. Atual", "ESTOQUE_ATUAL", 562, 80, false, Qt::AlignRight},
    {"Valor Estoque", nullptr, 644, 112, false, Qt::AlignRight},
};
// Index of "Valor Estoque" in kColumns; the constructor reads the column at this index, so it must
// move with that entry.
constexpr int kValorEstoqueColumn = 7;

const ListReportLayout kLayout{QStringLiteral("Relatório de Estoque de Matérias Primas"),
                               kColumns,
                               Stripes::WhiteFirst,
                               false,
                               QString(),
                               FooterAddress::Maker,
                               false};

// Indexed by the integer value of OrdemMateriaPrima, so these six texts must stay in the enum's
// order, from Codigo to EstoqueAtual.
const char* const kOrdens[] = {
    "ORDER BY TMATERIA_PRIMA.CODIGO",     "ORDER BY TMATERIA_PRIMA.CODIGO_INTERNO",
    "ORDER BY TMATERIA_PRIMA.NOME",       "ORDER BY TMATERIA_PRIMA.UNIDADE",
    "ORDER BY TMATERIA_PRIMA.REFERENCIA", "ORDER BY TMATERIA_PRIMA.ESTOQUE_ATUAL",
};

// The table's columns as the schema gives them, the price printed as a plain number.
std::vector<FieldDef> camposDaMateria() {
    const std::vector<FieldDef> tabela =
        schema::fieldDefs(*schema::findTable(QStringLiteral("TMATERIA_PRIMA")));
    std::vector<FieldDef> campos;
    // The outer loop runs over kCampos, so the result follows the spreadsheet order rather than
    // the table's order; a name the table lacks is left out without notice.
    for (const char* nome : kCampos) {
        for (const FieldDef& def : tabela) {
            if (def.name == QLatin1String(nome))
                campos.push_back(def);
        }
    }
    // Clears the currency flag on every kept field, so PRECO_COMPRA prints as a plain number.
    for (FieldDef& def : campos) def.currency = false;
    return campos;
}

// The select of every raw material; the order is one of the fixed texts.
QString materiasPrimas(OrdemMateriaPrima ordem) {
    // The enum value picks the clause; for example, Nome (2) appends "ORDER BY
    // TMATERIA_PRIMA.NOME" on a new line.
    return QStringLiteral("SELECT TMATERIA_PRIMA.* FROM TMATERIA_PRIMA\n") +
           QString::fromLatin1(kOrdens[static_cast<int>(ordem)]);
}

}  // namespace

TFRelatorioEstoqueMateria::TFRelatorioEstoqueMateria(QObject* owner)
    : ListReportWindow(owner, kLayout), TBMateriaPrima(new ClientDataset(this)) {
    TBMateriaPrima->setObjectName(QStringLiteral("TBMateriaPrima"));
    TBMateriaPrima->setConnection(DM->SQLConnection1.get());
    TBMateriaPrima->setFieldDefs(camposDaMateria());
    QuickRep1->setMarginsMm(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    setRows(QuickRep1->bind(*TBMateriaPrima));
    // The stock-value column has no field, so its label is created here and given a caption row by
    // row in imprimirLinha.
    txtValorEstoque = addFilledColumn(kColumns[kValorEstoqueColumn]);
    txtValorEstoque->setObjectName(QStringLiteral("txtValorEstoque"));
    txtValorTotal =
        addSummaryLine(QStringLiteral("Valor Total em Estoque(Baseado no Preço de Compra): "));
    txtQuantidadeTotal =
        addSummaryLine(QStringLiteral("Total de Quantidade de Peças no Estoque Atual: "));
}

void TFRelatorioEstoqueMateria::abrir(OrdemMateriaPrima ordem) {
    // Closes first so that the next Open runs the newly set select.
    TBMateriaPrima->Close();
    TBMateriaPrima->setCommandText(materiasPrimas(ordem));
    TBMateriaPrima->Open();
}

void TFRelatorioEstoqueMateria::zerarTotais() {
    valorTotal_ = 0.0;
    quantidadeTotal_ = 0.0;
}

// Example: a stock of 12.5 at a price of 4 prints 50 with the money picture, and adds 12.5 to the
// quantity total and 50 to the value total; a negative stock lowers both totals.
void TFRelatorioEstoqueMateria::imprimirLinha() {
    const double estoque = TBMateriaPrima->FieldByName(QStringLiteral("ESTOQUE_ATUAL")).AsFloat();
    const double preco = TBMateriaPrima->FieldByName(QStringLiteral("PRECO_COMPRA")).AsFloat();
    const double valor = estoque * preco;
    txtValorEstoque->setCaption(FormatFloat(kMoneyPictureProduction, valor));
    quantidadeTotal_ += estoque;
    valorTotal_ += valor;
}

void TFRelatorioEstoqueMateria::imprimirResumo() {
    txtValorTotal->setCaption(FormatFloat(kMoneyPictureProduction, valorTotal_));
    // The quantity total uses FloatToStr, not a picture, so it prints without thousand grouping.
    txtQuantidadeTotal->setCaption(FloatToStr(quantidadeTotal_));
}
