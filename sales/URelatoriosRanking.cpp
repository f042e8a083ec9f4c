/*
 * Four ranked lists share RankingReportWindow, which adds a position column and numbers each
 * printed row from 1 once zerarTotais resets the count. Each report owns a query on the data
 * module's connection and binds its rows to it in the constructor. Its abrir rebuilds, binds and
 * opens that query, so rows print in the SQL's order and take their positions from it. The
 * sellers' report also keeps a dataset of paid receivables over the same period and fills one
 * column per row by looking the seller's name up in it.
 */
#include "sales/URelatoriosRanking.h"

#include <array>

#include "core/UDM.h"
#include "platform/report/ReportElements.h"
#include "platform/sys/FormatSettings.h"

namespace {

constexpr double kPositionWidth = 46.0;
// The position column has no field. Its text is written for each row by
// RankingReportWindow::imprimirLinha.
const ReportColumn kPosicao{"Posição", nullptr, 0, kPositionWidth};

// In every table here, the columns start at 48, after the 46-wide position column, and the last
// one ends at 718 (here 604 + 114).
const ReportColumn kInadimplentesColumns[] = {
    kPosicao,
    {"Cliente", "NOME", 48, 248, true},
    {"Telefone 1", "TELEFONE1", 298, 100},
    {"Telefone 2", "TELEFONE2", 400, 100},
    {"Celular", "CELULAR", 502, 100},
    {"Saldo Devedor", "SOMATOTAL", 604, 114, false, Qt::AlignRight},
};
const ListReportLayout kInadimplentesLayout{QStringLiteral("Relatório de Clientes Inadimplentes"),
                                            kInadimplentesColumns,
                                            Stripes::CreamFirst,
                                            true,
                                            QStringLiteral("Sorvani"),
                                            FooterAddress::Maker};

const ReportColumn kMaisCompramColumns[] = {
    kPosicao,
    {"Cód.", "CODIGO", 48, 42},
    {"Cliente", "NOME", 92, 180, true},
    {"E-mail", "EMAIL", 274, 170, true},
    {"Telefone 1", "TELEFONE1", 446, 86},
    {"Telefone 2", "TELEFONE2", 534, 86},
    {"Valor Total", "COMPRADO", 622, 96, false, Qt::AlignRight},
};
const ListReportLayout kMaisCompramLayout{QStringLiteral("Relatório de Clientes que mais Compram"),
                                          kMaisCompramColumns,
                                          Stripes::CreamFirst,
                                          false,
                                          QStringLiteral("Nerabel"),
                                          FooterAddress::Maker};

const ReportColumn kProdutosColumns[] = {
    kPosicao,
    {"Código", "CODIGO", 48, 48},
    {"Produto", "PRODUTOS", 98, 250, true},
    {"Quantidade Vendida", "QTD", 350, 110, false, Qt::AlignHCenter},
    {"Preço Unitário", "PRECO_VENDA", 462, 120, false, Qt::AlignRight},
    {"Valor Vendido", "TOTAL", 584, 134, false, Qt::AlignRight},
};
const ListReportLayout kProdutosLayout{QStringLiteral("Relatório de Produtos mais Vendidos"),
                                       kProdutosColumns,
                                       Stripes::CreamFirst,
                                       true,
                                       QStringLiteral("Nerabel"),
                                       FooterAddress::Maker};

// "Valor Rebebido das Vendas" is filled for each row.
const ReportColumn kRendimentoColumns[] = {
    kPosicao,
    {"Vendedor", "NOME", 48, 200, true},
    {"Valor Vendido", "VENDIDO", 250, 110, false, Qt::AlignRight},
    {"Valor Rebebido das Vendas", nullptr, 362, 166, false, Qt::AlignRight},
    {"Valor dos Descontos das Vendas", "DESCONTOS", 530, 188, false, Qt::AlignRight},
};
// Index of the column in kRendimentoColumns that has no field. The constructor creates its label
// with addFilledColumn.
constexpr int kRecebidoColumn = 3;
const ListReportLayout kRendimentoLayout{QStringLiteral("Relatório de Rendimento dos Vendedores"),
                                         kRendimentoColumns,
                                         Stripes::CreamFirst,
                                         true,
                                         QStringLiteral("Nerabel"),
                                         FooterAddress::Maker};

// The suffix is appended to both names: "1" binds :datainicial1 and :datafinal1, and the default
// binds :datainicial and :datafinal.
void bindPeriodo(Query& query, const QDate& inicial, const QDate& final, const char* suffix = "") {
    query.ParamByName(QStringLiteral("datainicial") + QLatin1String(suffix)).setAsDate(inicial);
    query.ParamByName(QStringLiteral("datafinal") + QLatin1String(suffix)).setAsDate(final);
}

// Every abrir starts here, so a reopen never keeps the previous SQL text.
void restart(Query& query) {
    query.Close();
    query.SQL().clear();
}

// porValor ranks by sold value, otherwise by quantity, and maisVendidos makes the order
// descending. So porValor with maisVendidos gives "order by sum(ITEN_VENDAS.VALORSUBTOTAL) desc",
// and the largest seller prints first.
QString ordemDosProdutos(OrdemProdutos ordem) {
    QString line = ordem.porValor ? QStringLiteral("order by sum(ITEN_VENDAS.VALORSUBTOTAL)")
                                  : QStringLiteral("order by sum(ITEN_VENDAS.QUANTIDADE)");
    if (ordem.maisVendidos) {
        line += QStringLiteral(" desc");
    }
    return line;
}

}  // namespace

// ---- the position column

RankingReportWindow::RankingReportWindow(QObject* owner, const ListReportLayout& layout)
    : ListReportWindow(owner, layout), txtPosicao(addFilledColumn(kPosicao)) {
    txtPosicao->setObjectName(QStringLiteral("txtPosicao"));
}

void RankingReportWindow::zerarTotais() {
    // Restarts the count, so the next row printed is numbered 1.
    posicao_ = 0;
}

void RankingReportWindow::imprimirLinha() {
    // The count rises before it is shown, so the first row reads "1°" and the second "2°".
    ++posicao_;
    txtPosicao->setCaption(QString::number(posicao_) + QStringLiteral("°"));
}

// ---- clients in arrears

TFRelatorioClientesInadiplentes::TFRelatorioClientesInadiplentes(QObject* owner)
    : RankingReportWindow(owner, kInadimplentesLayout),
      QClientes(std::make_unique<Query>(*DM->SQLConnection1)) {
    setRows(QuickRep1->bind(*QClientes));
    // Only this report, among the four, sets its description caption and opens its preview not
    // maximized.
    txtDescricao->setCaption(QStringLiteral("Relatório de Clientes Inadimplentes"));
    QuickRep1->setPreviewMaximized(false);
}

TFRelatorioClientesInadiplentes::~TFRelatorioClientesInadiplentes() = default;

void TFRelatorioClientesInadiplentes::abrir(const QString& nome1, const QString& nome2,
                                            bool porSaldo) {
    Query& query = *QClientes;
    restart(query);
    // The name range is inclusive and compared in upper case, so "ana" with nome1 "A" and nome2
    // "B" is kept. Only receivables in state ATRASADO are summed, one row per client name and
    // phones, ordered ascending by debt when porSaldo is set, otherwise by name.
    query.SQL() << QStringLiteral("select TCLIENTE.NOME, TCLIENTE.TELEFONE1, TCLIENTE.TELEFONE2")
                << QStringLiteral(", TCLIENTE.CELULAR, sum(TCONTREC.VALOR) as somatotal")
                << QStringLiteral("from TCLIENTE, TCONTREC")
                << QStringLiteral("where TCONTREC.CLIENTE = TCLIENTE.CODIGO")
                << QStringLiteral("and UPPER(TCLIENTE.NOME) >= UPPER(:nome1) ")
                << QStringLiteral("and UPPER(TCLIENTE.NOME) <= UPPER(:nome2) ")
                << QStringLiteral("and TCONTREC.ESTADO = :estado")
                << QStringLiteral("group by TCLIENTE.NOME, TCLIENTE.TELEFONE1, TCLIENTE.TELEFONE2")
                << QStringLiteral(", TCLIENTE.CELULAR")
                << (porSaldo ? QStringLiteral("order by sum(TCONTREC.VALOR)")
                             : QStringLiteral("order by TCLIENTE.NOME"));
    query.ParamByName(QStringLiteral("nome1")).setAsString(nome1);
    query.ParamByName(QStringLiteral("nome2")).setAsString(nome2);
    query.ParamByName(QStringLiteral("estado")).setAsString(QStringLiteral("ATRASADO"));
    // Currency formatting is set on the opened query's summed balance.
    query.Open();
    query.FieldByName(QStringLiteral("SOMATOTAL")).setCurrency(true);
}

// ---- clients who buy most

TFRelatorioClientesMaisCompram::TFRelatorioClientesMaisCompram(QObject* owner)
    : RankingReportWindow(owner, kMaisCompramLayout),
      QClientes(std::make_unique<Query>(*DM->SQLConnection1)) {
    setRows(QuickRep1->bind(*QClientes));
}

TFRelatorioClientesMaisCompram::~TFRelatorioClientesMaisCompram() = default;

void TFRelatorioClientesMaisCompram::abrir(const QDate& inicial, const QDate& final) {
    Query& query = *QClientes;
    restart(query);
    // The sale totals in the period are summed per client and sorted descending, so position 1 is
    // the client who bought most. Clients without a sale in the period are absent.
    query.SQL() << QStringLiteral("select TCLIENTE.CODIGO, TCLIENTE.NOME, TCLIENTE.EMAIL")
                << QStringLiteral(", TCLIENTE.TELEFONE1, TCLIENTE.TELEFONE2")
                << QStringLiteral(", sum(TVENDAS.VALOR_TOTAL) as comprado")
                << QStringLiteral(" from TCLIENTE, TVENDAS")
                << QStringLiteral(" where TVENDAS.CLIENTE = TCLIENTE.CODIGO ")
                << QStringLiteral(" and TVENDAS.DATA >= :datainicial ")
                << QStringLiteral(" and TVENDAS.DATA <= :datafinal  ")
                << QStringLiteral(
                       " group by TCLIENTE.CODIGO, TCLIENTE.NOME, TCLIENTE.EMAIL, "
                       "TCLIENTE.TELEFONE1,  TCLIENTE.TELEFONE2")
                << QStringLiteral(" order by sum(TVENDAS.VALOR_TOTAL) desc");
    bindPeriodo(query, inicial, final);
    query.Open();
    query.FieldByName(QStringLiteral("COMPRADO")).setCurrency(true);
}

// ---- product rankings

TFRelatorioProdutosMaisVend::TFRelatorioProdutosMaisVend(QObject* owner)
    : RankingReportWindow(owner, kProdutosLayout),
      QProdutosVendidos(std::make_unique<Query>(*DM->SQLConnection1)) {
    setRows(QuickRep1->bind(*QProdutosVendidos));
}

TFRelatorioProdutosMaisVend::~TFRelatorioProdutosMaisVend() = default;

void TFRelatorioProdutosMaisVend::abrir(const QDate& inicial, const QDate& final,
                                        OrdemProdutos ordem) {
    Query& query = *QProdutosVendidos;
    restart(query);
    // Items are joined to their sale for the date and to their product for the description. The
    // unit price column comes from the product table, not from the items, and it is part of the
    // grouping.
    query.SQL() << QStringLiteral(
                       "select sum(ITEN_VENDAS.VALORSUBTOTAL) as total, "
                       "sum(ITEN_VENDAS.QUANTIDADE) as qtd,")
                << QStringLiteral(
                       " TPRODUTO.DESCRICAO as produtos, TPRODUTO.CODIGO, "
                       "TPRODUTO.PRECO_VENDA")
                << QStringLiteral("from TVENDAS, ITEN_VENDAS, TPRODUTO")
                << QStringLiteral("where ITEN_VENDAS.VENDA = TVENDAS.CODIGO")
                << QStringLiteral("and ITEN_VENDAS.PRODUTO = TPRODUTO.CODIGO")
                << QStringLiteral("and TVENDAS.DATA >= :datainicial")
                << QStringLiteral("and TVENDAS.DATA <= :datafinal")
                << QStringLiteral(
                       "group by TPRODUTO.DESCRICAO, TPRODUTO.CODIGO, "
                       "TPRODUTO.PRECO_VENDA")
                << ordemDosProdutos(ordem);
    bindPeriodo(query, inicial, final);
    query.Open();
    query.FieldByName(QStringLiteral("TOTAL")).setCurrency(true);
    query.FieldByName(QStringLiteral("PRECO_VENDA")).setCurrency(true);
}

// Stripes are painted on the detail band, with the position label passed alongside it.
void TFRelatorioProdutosMaisVend::pintarLinha() {
    const std::array<ReportElement*, 1> posicao{txtPosicao};
    listras_.paint(*QRBandDetalhe, posicao);
}

// ---- sellers' performance

TFRelatorioRendimentoVendedores::TFRelatorioRendimentoVendedores(QObject* owner)
    : RankingReportWindow(owner, kRendimentoLayout),
      QRendimento(std::make_unique<Query>(*DM->SQLConnection1)),
      TBRecebido(new ClientDataset(this)) {
    // TBRecebido's fields and command are fixed here. Its parameters use the suffix 2, apart from
    // the main query's suffix 1.
    TBRecebido->setObjectName(QStringLiteral("TBRecebido"));
    TBRecebido->setConnection(DM->SQLConnection1.get());
    // PAGO is a currency float holding the received sum. NOME, with size 50, is the key the lookup
    // matches.
    FieldDef pago{QStringLiteral("PAGO"), FieldType::Float};
    pago.currency = true;
    TBRecebido->setFieldDefs({pago, FieldDef{QStringLiteral("NOME"), FieldType::String, 50}});
    // Sums the receivables paid in the period for each seller name, matching the state written
    // either as 'PAGO' or as 'Pago'. The period is tested on the payment date, not the sale date.
    TBRecebido->setCommandText(QStringList{
        QStringLiteral("select sum(TCONTREC.VALOR) AS PAGO,"), QStringLiteral("TVENDEDOR.NOME"),
        QStringLiteral("from TVENDEDOR, TCONTREC, TVENDAS"),
        QStringLiteral("where TVENDAS.VENDEDOR = TVENDEDOR.CODIGO"),
        QStringLiteral("and TCONTREC.VENDA = TVENDAS.CODIGO"),
        QStringLiteral("and TCONTREC.ESTADO in ('PAGO', 'Pago')"),
        QStringLiteral("and TCONTREC.DATA_PAGAMENTO >= :datainicial2"),
        QStringLiteral("and TCONTREC.DATA_PAGAMENTO <= :datafinal2"),
        QStringLiteral("group by TVENDEDOR.NOME"), QStringLiteral("order by TVENDEDOR.NOME")}
                                   .join(QLatin1Char('\n')));
    setRows(QuickRep1->bind(*QRendimento));
    // The received column is created after the rows are bound, from the column entry that has no
    // field.
    txtRecebido = addFilledColumn(kRendimentoColumns[kRecebidoColumn]);
}

TFRelatorioRendimentoVendedores::~TFRelatorioRendimentoVendedores() = default;

void TFRelatorioRendimentoVendedores::abrir(const QDate& inicial, const QDate& final) {
    Query& query = *QRendimento;
    restart(query);
    // Sellers are summed and grouped by name, the same key TBRecebido groups by, and listed in
    // ascending order of VENDIDO.
    query.SQL() << QStringLiteral("select sum(TVENDAS.VALOR_TOTAL) AS VENDIDO,")
                << QStringLiteral("sum(TVENDAS.VALOR_DESCONTOS) AS DESCONTOS,")
                << QStringLiteral("TVENDEDOR.NOME") << QStringLiteral("from TVENDAS, TVENDEDOR")
                << QStringLiteral("where TVENDAS.VENDEDOR = TVENDEDOR.CODIGO")
                << QStringLiteral("and TVENDAS.DATA >= :datainicial1")
                << QStringLiteral("and TVENDAS.DATA <= :datafinal1")
                << QStringLiteral("group by TVENDEDOR.NOME") << QStringLiteral("order by VENDIDO");
    bindPeriodo(query, inicial, final, "1");
    query.Open();
    query.FieldByName(QStringLiteral("DESCONTOS")).setCurrency(true);
    // TBRecebido is closed before its parameters change and reopened with the same period, so both
    // results cover the same dates.
    TBRecebido->Close();
    TBRecebido->ParamByName(QStringLiteral("datainicial2")).setAsDate(inicial);
    TBRecebido->ParamByName(QStringLiteral("datafinal2")).setAsDate(final);
    TBRecebido->Open();
}

// Found by a hashed locate on the name; a seller without a paid receivable
// in the period shows an empty cell.
void TFRelatorioRendimentoVendedores::imprimirLinha() {
    // The base call comes first, so the position increases for this row too.
    RankingReportWindow::imprimirLinha();
    // The key is the NOME of QRendimento's current row, so the lookup must run while that row is
    // the one printing.
    const QVariant pago = TBRecebido->Lookup(
        QStringLiteral("NOME"), {QRendimento->FieldByName(QStringLiteral("NOME")).Value()},
        QStringLiteral("PAGO"));
    txtRecebido->setCaption(pago.isNull() ? QString()
                                          : FormatFloat(kMoneyPictureDocuments, pago.toDouble()));
}
