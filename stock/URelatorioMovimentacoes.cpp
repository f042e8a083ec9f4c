/*
 * Builds the movement report. consultaRelatorioMovimentacoes writes SQL that selects the kColunas
 * of TMOVIMENTACAO in a date range, with optional type, product, supplier and client filters and a
 * chosen order. abrir sets that text, binds only the parameters the criteria use, and opens
 * TBRelatorio. The rows carry twenty fields: the seventeen movement columns as the schema types
 * them, plus product, supplier and client names looked up through the data module's tables. The
 * report's BeforePrint zeroes the sums and stripes, each detail line picks its partner name and
 * kind from TIPO and adds its total and quantity, and the summary prints the sums.
 */
#include "stock/URelatorioMovimentacoes.h"

#include <algorithm>

#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/report/ReportDataset.h"
#include "platform/sys/FormatSettings.h"

namespace {

// The comparison is exact and case-sensitive, so any other spelling of TIPO, such as "Entrada",
// counts as an exit.
const QString kEntrada = QStringLiteral("ENTRADA");

// The movement columns of the report's rows, in the spreadsheet's order; the
// three names looked up follow them.
const char* const kColunas[] = {
    "CODIGO",      "PRODUTO",      "GRUPO",      "SUBGRUPO", "QUANTIDADE", "PRECO_UNITARIO",
    "PRECO_TOTAL", "FORNECEDOR",   "DATA",       "HORARIO",  "CLIENTE",    "NOTA_COMPRA",
    "TIPO",        "CENTRO_CUSTO", "OBSERVACAO", "VENDA",    "COMPRA"};

// The names looked up are as long as the longest name the registrations keep.
constexpr int kNomeConsultado = 125;

// "Ordenar por: ", by OrdemMovimentacoes.
const char* const kOrdens[] = {"TMOVIMENTACAO.PRODUTO", "TMOVIMENTACAO.FORNECEDOR",
                               "TMOVIMENTACAO.CLIENTE", "TMOVIMENTACAO.DATA, TMOVIMENTACAO.HORARIO",
                               "TMOVIMENTACAO.PRECO_TOTAL"};

// Left to right; the partner and the kind are filled for each row.
const ReportColumn kColumns[] = {
    {"Código", "PRODUTO", 0, 40},
    {"Produto", "PRODUTOS", 42, 138, true},
    {"Qtd.", "QUANTIDADE", 182, 46},
    {"Pr. Unitário", "PRECO_UNITARIO", 230, 70},
    {"Pr. Total", "PRECO_TOTAL", 302, 92},
    {"Fornecedor/Cliente", nullptr, 396, 116, true},
    {"Data", "DATA", 514, 54},
    {"Horário", "HORARIO", 570, 44},
    {"N° Nota", "NOTA_COMPRA", 616, 58, true},
    {"Tipo", nullptr, 676, 42},
};
// These are the positions in kColumns of the two entries without a field, 5 for Fornecedor/Cliente
// and 9 for Tipo. They must be changed along with the order of kColumns.
constexpr int kColunaParte = 5;
constexpr int kColunaTipo = 9;

// The lookup field matches the row's chave field against CODIGO in lista and shows resultado. For
// example, PRODUTOS takes the row's PRODUTO, finds the TBPRODUTOS row with that CODIGO, and shows
// its DESCRICAO, up to 125 characters.
FieldDef nomeConsultado(const char* name, ClientDataset* lista, const char* chave,
                        const char* resultado) {
    FieldDef def;
    def.name = QString::fromLatin1(name);
    def.type = FieldType::String;
    def.size = kNomeConsultado;
    def.lookup = true;
    def.lookupDataset = lista;
    def.keyFields = QString::fromLatin1(chave);
    def.lookupKeyFields = QStringLiteral("CODIGO");
    def.lookupResultField = QString::fromLatin1(resultado);
    return def;
}

// The twenty fields of the rows: the movement's columns as the schema types
// them, then the product, supplier and client names.
std::vector<FieldDef> camposRelatorio() {
    // The definitions are copied from the schema's description of TMOVIMENTACAO, so each column
    // keeps the type the table gives it.
    const std::vector<FieldDef> movimento =
        schema::fieldDefs(*schema::findTable(QStringLiteral("TMOVIMENTACAO")));
    std::vector<FieldDef> campos;
    for (const char* coluna : kColunas) {
        // The fields follow the order of kColumns, not the schema's, and each name in kColumns
        // must exist in the schema's TMOVIMENTACAO.
        const auto found = std::find_if(movimento.begin(), movimento.end(), [&](const FieldDef& f) {
            return f.name == QLatin1String(coluna);
        });
        campos.push_back(*found);
    }
    campos.push_back(nomeConsultado("PRODUTOS", DM->TBPRODUTOS, "PRODUTO", "DESCRICAO"));
    campos.push_back(nomeConsultado("FORNECEDORES", DM->TBFORNECEDOR, "FORNECEDOR", "DESCRICAO"));
    campos.push_back(nomeConsultado("CLIENTES", DM->TBCLIENTE, "CLIENTE", "NOME"));
    return campos;
}

}  // namespace

QString consultaRelatorioMovimentacoes(const CriteriosMovimentacoes& criterios) {
    QStringList colunas;
    for (const char* coluna : kColunas)
        colunas << QStringLiteral("TMOVIMENTACAO.") + QLatin1String(coluna);
    QStringList sql{QStringLiteral("select ") + colunas.join(QStringLiteral(", ")),
                    QStringLiteral("from TMOVIMENTACAO"),
                    QStringLiteral("where TMOVIMENTACAO.DATA between :datainicial and :datafinal")};
    if (!criterios.tipo.isEmpty())
        sql << QStringLiteral("and TMOVIMENTACAO.TIPO = :tipo");
    if (criterios.produto)
        sql << QStringLiteral("and TMOVIMENTACAO.PRODUTO = :produto");
    if (criterios.fornecedor)
        sql << QStringLiteral("and TMOVIMENTACAO.FORNECEDOR = :fornecedor");
    if (criterios.cliente)
        sql << QStringLiteral("and TMOVIMENTACAO.CLIENTE = :cliente");
    // The order's value indexes kOrdens directly, so OrdemMovimentacoes must list its five values
    // in the same order as kOrdens.
    sql << QStringLiteral("order by ") + QLatin1String(kOrdens[static_cast<int>(criterios.ordem)]);
    return sql.join(QLatin1Char('\n'));
}

TFRelatorioMovimentacoes::TFRelatorioMovimentacoes(QObject* owner)
    : ReportWindow(owner), TBRelatorio(new ClientDataset(this)) {
    TBRelatorio->setObjectName(QStringLiteral("TBRelatorio"));
    TBRelatorio->setConnection(DM->SQLConnection1.get());
    TBRelatorio->setFieldDefs(camposRelatorio());
    QuickRep1->setReportTitle(QStringLiteral("Relatório de Movimentações"));
    QuickRep1->setLastPageFooterOnly(true);
    QuickRep1->setDataSet(QuickRep1->bind(*TBRelatorio));
    QuickRep1->BeforePrint = [this](Report&) { QuickRep1BeforePrint(); };
    buildTitle();
    buildDetail();
    buildSummary();
    buildFooter();
}

TFRelatorioMovimentacoes::~TFRelatorioMovimentacoes() = default;

void TFRelatorioMovimentacoes::abrir(const CriteriosMovimentacoes& criterios) {
    ClientDataset& rows = *TBRelatorio;
    // The dataset is closed before the text changes, so the new query and its parameters take
    // effect on the Open at the end.
    rows.Close();
    rows.setCommandText(consultaRelatorioMovimentacoes(criterios));
    rows.ParamByName(QStringLiteral("datainicial")).setAsDate(criterios.dataInicial);
    rows.ParamByName(QStringLiteral("datafinal")).setAsDate(criterios.dataFinal);
    // These tests must mirror those in consultaRelatorioMovimentacoes, so each parameter the text
    // names gets a value and no other parameter is set.
    if (!criterios.tipo.isEmpty())
        rows.ParamByName(QStringLiteral("tipo")).setAsString(criterios.tipo);
    if (criterios.produto)
        rows.ParamByName(QStringLiteral("produto")).setAsInteger(*criterios.produto);
    if (criterios.fornecedor)
        rows.ParamByName(QStringLiteral("fornecedor")).setAsInteger(*criterios.fornecedor);
    if (criterios.cliente)
        rows.ParamByName(QStringLiteral("cliente")).setAsInteger(*criterios.cliente);
    rows.Open();
}

// ---- bands

void TFRelatorioMovimentacoes::buildTitle() {
    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    QRBandTitulo->setObjectName(QStringLiteral("QRBandTitulo"));
    const double width = QRBandTitulo->Width();
    // The company header starts at the top; the title is 24 points high and the explanation goes
    // 30 points below the title's top.
    double y = empresa_.build(*QRBandTitulo, 0) + 6;
    Titulo = QRBandTitulo->addLabel(QRectF(0, y, width, 24), QString());
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->setFont(textFont(14, true));
    Titulo->setAlignment(Qt::AlignHCenter);
    y += 30;
    // The explanation names a product, a supplier or a client in full: it
    // wraps, and its band grows to hold it.
    Explicacao = QRBandTitulo->addLabel(QRectF(0, y, width, kReportLineHeight), QString());
    Explicacao->setObjectName(QStringLiteral("Explicacao"));
    Explicacao->setFont(textFont(9));
    Explicacao->setAutoStretch(true);
    QRBandTitulo->setHeight(y + kReportLineHeight);
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) { QRBandTituloBeforePrint(); };

    // The period, under the explanation however many lines it takes.
    ReportBand* periodo = QuickRep1->addBand(BandType::Title);
    periodo->setObjectName(QStringLiteral("QRBandPeriodo"));
    Explicacao2 = periodo->addLabel(QRectF(0, 0, width, kReportLineHeight), QString());
    Explicacao2->setObjectName(QStringLiteral("Explicacao2"));
    Explicacao2->setFont(textFont(9));
    periodo->setHeight(kReportLineHeight + 8);
    // The column header is added after both title bands, below the period.
    addColumnHeader(kColumns);
}

void TFRelatorioMovimentacoes::buildDetail() {
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    QRBandDetalhe->setHeight(kReportLineHeight);
    addColumnFields(*QRBandDetalhe, kColumns);
    // Each label takes the rectangle and stretch flag of its kColumns entry and is filled row by
    // row in QRBandDetalheBeforePrint.
    auto filledColumn = [this](const ReportColumn& column, const char* name) {
        ReportLabel* label = QRBandDetalhe->addLabel(
            QRectF(column.left, 0, column.width, kReportLineHeight), QString());
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(textFont(8));
        label->setAutoStretch(column.stretch);
        return label;
    };
    txtParte = filledColumn(kColumns[kColunaParte], "txtParte");
    txtTipo = filledColumn(kColumns[kColunaTipo], "txtTipo");
    QRBandDetalhe->BeforePrint = [this](ReportBand&, bool&) { QRBandDetalheBeforePrint(); };
}

void TFRelatorioMovimentacoes::buildSummary() {
    QRBandResumo = QuickRep1->addBand(BandType::Summary);
    QRBandResumo->setObjectName(QStringLiteral("QRBandResumo"));
    constexpr double kCaptionWidth = 240;
    auto line = [this](double y, const QString& caption, const char* name) {
        QRBandResumo->addLabel(QRectF(0, y, kCaptionWidth, kReportLineHeight), caption)
            ->setFont(textFont(9, true));
        ReportLabel* value = QRBandResumo->addLabel(
            QRectF(kCaptionWidth, y, QRBandResumo->Width() - kCaptionWidth, kReportLineHeight),
            QString());
        value->setObjectName(QString::fromLatin1(name));
        value->setFont(textFont(9, true));
        return value;
    };
    txtSomaTotal = line(10, QStringLiteral("Soma Total: "), "txtSomaTotal");
    txtQuantidade = line(10 + kReportLineHeight + 2,
                         QStringLiteral("Quantidade de Produtos Movimentada: "), "txtQuantidade");
    QRBandResumo->setHeight(10 + 2 * (kReportLineHeight + 2) + 4);
    QRBandResumo->BeforePrint = [this](ReportBand&, bool&) { QRBandResumoBeforePrint(); };
}

void TFRelatorioMovimentacoes::buildFooter() {
    QRBandRodape = QuickRep1->addBand(BandType::PageFooter);
    QRBandRodape->setObjectName(QStringLiteral("QRBandRodape"));
    QRBandRodape->setHeight(20);
    // The sums and stripes here restart in the report's own BeforePrint, not in the title band's,
    // which only fills the company header.
    rodape_.build(*QRBandRodape);
    QRBandRodape->BeforePrint = [this](ReportBand&, bool&) { QRBandRodapeBeforePrint(); };
}

// ---- before-print events

// Each preparation (a preview, a print from it, a print) sums again from zero
// and starts its rows white.
void TFRelatorioMovimentacoes::QuickRep1BeforePrint() {
    somaTotal_ = 0.0;
    quantidade_ = 0.0;
    listras_.restart(true);
}

void TFRelatorioMovimentacoes::QRBandTituloBeforePrint() {
    empresa_.fill();
}

// A row that is no entry is an exit: its partner is the client.
void TFRelatorioMovimentacoes::QRBandDetalheBeforePrint() {
    ClientDataset& row = *TBRelatorio;
    // Entries take the supplier name and everything else the client name, whatever the row holds
    // in the other column.
    const bool entrada = row.FieldByName(QStringLiteral("TIPO")).AsString() == kEntrada;
    txtParte->setCaption(
        row.FieldByName(entrada ? QStringLiteral("FORNECEDORES") : QStringLiteral("CLIENTES"))
            .AsString());
    txtTipo->setCaption(entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída"));
    listras_.paint(*QRBandDetalhe);
    // Entries and exits both add with their own sign, so an exit's total and quantity add to the
    // sums like an entry's.
    somaTotal_ += row.FieldByName(QStringLiteral("PRECO_TOTAL")).AsFloat();
    quantidade_ += row.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
}

void TFRelatorioMovimentacoes::QRBandResumoBeforePrint() {
    // The total uses the money picture; the quantity uses FloatToStr, so it shows decimals only
    // when it has them.
    txtSomaTotal->setCaption(FormatFloat(kMoneyPictureDocuments, somaTotal_));
    txtQuantidade->setCaption(FloatToStr(quantidade_));
}

// This report's footer shows the support address without the version.
void TFRelatorioMovimentacoes::QRBandRodapeBeforePrint() {
    rodape_.fill();
    // The version is cleared after fill, since fill would otherwise set its caption again.
    rodape_.Versao->setCaption(QString());
}
