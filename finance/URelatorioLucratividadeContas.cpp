/*
 * Builds the profitability report as one title band that holds an introductory sentence and four
 * pairs of money values, each pair followed by its difference. montar reads six period sums from
 * their own queries. It then walks the period's sold items against the products table to total
 * their sales value and cost. Next it writes the twelve values into labels created in the same
 * order. Last, it fills the sentence with the company's RAZAO_SOCIAL from TBEMPRESA and the
 * caller's period texts. Every query takes the period through :datainicial and :datafinal, with
 * both ends included.
 */
#include "finance/URelatorioLucratividadeContas.h"

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/report/ReportElements.h"
#include "platform/sys/FormatSettings.h"

namespace {

const QString kMoneyPicture = QStringLiteral("R$###,###,##0.00");

// The sums in the order they are read; both dates of each are included.
const char* const kSomaRecebidoContRec =
    "select sum(VALOR) from TCONTREC where ESTADO = 'PAGO'"
    " and DATA_PAGAMENTO >= :datainicial and DATA_PAGAMENTO <= :datafinal";
const char* const kSomaPagoContPag =
    "select sum(VALOR) from TCONTPAG where ESTADO = 'PAGO'"
    " and DATA_PAGAMENTO >= :datainicial and DATA_PAGAMENTO <= :datafinal";
const char* const kSomaVendas =
    "select sum(VALOR_TOTAL) from TVENDAS where DATA >= :datainicial and DATA <= :datafinal";
const char* const kSomaCompras =
    "select sum(VALOR_TOTAL) from TCOMPRAS where DATA >= :datainicial and DATA <= :datafinal";
// Takes only items of sales dated within the period; the join drops items whose sale row is
// missing.
const char* const kItensPeriodo =
    "select ITEN_VENDAS.CODIGO, ITEN_VENDAS.VENDA, ITEN_VENDAS.PRODUTO, ITEN_VENDAS.PRECO_UNIT,"
    " ITEN_VENDAS.QUANTIDADE, ITEN_VENDAS.DESC_PORC, ITEN_VENDAS.DESC_DINHEIRO,"
    " ITEN_VENDAS.VALORSUBTOTAL from ITEN_VENDAS"
    " join TVENDAS on TVENDAS.CODIGO = ITEN_VENDAS.VENDA"
    " where TVENDAS.DATA >= :datainicial and TVENDAS.DATA <= :datafinal";
const char* const kSomaEntradaCaixa =
    "select sum(VALOR_ENTRADAS) from TCAIXA_DIARIO"
    " where DATA >= :datainicial and DATA <= :datafinal";
const char* const kSomaSaidaCaixa =
    "select sum(VALOR_SAIDAS) from TCAIXA_DIARIO"
    " where DATA >= :datainicial and DATA <= :datafinal";

// The four pairs: their two captions; each is followed by "Saldo: ".
const char* const kLinhas[][2] = {
    {"Valor Total das Contas à Receber Pagas do Período: ",
     "Valor Total das Contas à Pagar Pagas do Período: "},
    {"Valor Total das Vendas do Período: ", "Valor Total das Compras do Período: "},
    {"Total Dos Produtos Vendidos no Período: ",
     "Total dos Custos dos Produtos Vendidos no Período: "},
    {"Valor Total que Entrou no Fluxo de Caixa no Período: ",
     "Valor Total que Saiu no Fluxo de Caixa no Período: "},
};

// Captions take 380 points and their values the next 180, right-aligned.
constexpr double kCaptionWidth = 380.0;
constexpr double kValueWidth = 180.0;
constexpr double kPairGap = 12.0;
constexpr double kSentenceGap = 10.0;
constexpr int kSentenceLines = 2;

// Opens a query of the period; an empty sum reads as 0.
void abrirPeriodo(Query& query, const char* sql, const QDate& inicial, const QDate& final) {
    // Closed before the SQL changes, because the same Query object is reused on every montar.
    query.Close();
    query.setSQL(QString::fromUtf8(sql));
    query.ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
    query.ParamByName(QStringLiteral("datafinal")).setAsDate(final);
    query.Open();
}

double soma(Query& query) {
    // Reads the single column of the sum query's current row.
    return query.Fields(0).AsFloat();
}

}  // namespace

TFRelatorioLucratividadeContas::TFRelatorioLucratividadeContas(QObject* owner)
    : ReportWindow(owner) {
    setObjectName(QStringLiteral("FRelatorioLucratividadeContas"));
    Connection& connection = *DM->SQLConnection1;
    // Seven queries on the one connection: one per sum plus the item walk.
    for (std::unique_ptr<Query>* query :
         {&QTotalRecebidoContRec, &QTotalRecebidoContPag, &QTotalVendas, &QTotalCompras,
          &QItensPeriodo, &QTotalEntradaCaixa, &QTotalSaidaCaixa})
        *query = std::make_unique<Query>(connection);
    QuickRep1->setReportTitle(QStringLiteral("Relatório de Lucratividade"));
    buildTitle();
    addNameFooter(QStringLiteral("Nerabel"), FooterAddress::Support);
}

TFRelatorioLucratividadeContas::~TFRelatorioLucratividadeContas() = default;

void TFRelatorioLucratividadeContas::buildTitle() {
    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    QRBandTitulo->setObjectName(QStringLiteral("QRBandTitulo"));
    double y = addTitle(*QRBandTitulo, QStringLiteral("Relatório de Lucratividade"));
    y = empresa_.build(*QRBandTitulo, y) + kSentenceGap;
    // The company's name may take the first sentence line onto a second.
    txtIntroducao1 = addReportText(
        *QRBandTitulo, QRectF(0, y, QRBandTitulo->Width(), kReportLineHeight * kSentenceLines),
        QString(), textFont(10));
    txtIntroducao1->setWordWrap(true);
    y += kReportLineHeight * kSentenceLines;
    txtIntroducao2 =
        addReportText(*QRBandTitulo, QRectF(0, y, QRBandTitulo->Width(), kReportLineHeight),
                      QString(), textFont(10));
    y += kReportLineHeight;
    txtIntroducao1->setObjectName(QStringLiteral("txtIntroducao1"));
    txtIntroducao2->setObjectName(QStringLiteral("txtIntroducao2"));
    // Each pair adds a gap and three lines: its two captions and "Saldo: ". This leaves valores_
    // with twelve labels in pair order.
    for (const auto& par : kLinhas) {
        y += kPairGap;
        for (const char* caption : {par[0], par[1], "Saldo: "}) {
            addReportText(*QRBandTitulo, QRectF(0, y, kCaptionWidth, kReportLineHeight),
                          QString::fromUtf8(caption), textFont(10, true));
            ReportLabel* value = addReportText(
                *QRBandTitulo, QRectF(kCaptionWidth, y, kValueWidth, kReportLineHeight), QString(),
                textFont(10));
            value->setAlignment(Qt::AlignRight);
            valores_.push_back(value);
            y += kReportLineHeight;
        }
    }
    QRBandTitulo->setHeight(y + kSentenceGap);
    // Only the company header is refilled at print; montar writes the values beforehand.
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) { empresa_.fill(); };
}

void TFRelatorioLucratividadeContas::montar(const QDate& inicial, const QDate& final,
                                            const QString& textoInicial,
                                            const QString& textoFinal) {
    // Sums and items must be read before escrever, which formats whatever totais_ holds.
    lerSomas(inicial, final);
    lerItens(inicial, final);
    escrever();
    ClientDataset& empresa = *DM->TBEMPRESA;
    // TBEMPRESA is opened only if it is closed, and it is left open.
    if (!empresa.Active())
        empresa.Open();
    txtIntroducao1->setCaption(QStringLiteral("Este relatório diz respeiro a lucratividade da "
                                              "empresa ") +
                               empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString() +
                               QStringLiteral(" no período"));
    txtIntroducao2->setCaption(QStringLiteral(" de ") + textoInicial + QStringLiteral(" à ") +
                               textoFinal + QStringLiteral("."));
}

void TFRelatorioLucratividadeContas::lerSomas(const QDate& inicial, const QDate& final) {
    const struct {
        Query* query;
        const char* sql;
        double* total;
    } somas[] = {
        {QTotalRecebidoContRec.get(), kSomaRecebidoContRec, &totais_.recebidoContRec},
        {QTotalRecebidoContPag.get(), kSomaPagoContPag, &totais_.pagoContPag},
        {QTotalVendas.get(), kSomaVendas, &totais_.vendas},
        {QTotalCompras.get(), kSomaCompras, &totais_.compras},
        {QTotalEntradaCaixa.get(), kSomaEntradaCaixa, &totais_.entradaCaixa},
        {QTotalSaidaCaixa.get(), kSomaSaidaCaixa, &totais_.saidaCaixa},
    };
    // Each entry opens its query for the period and stores the first field into its slot of
    // totais_. The items' two totals are left to lerItens.
    for (const auto& s : somas) {
        abrirPeriodo(*s.query, s.sql, inicial, final);
        *s.total = soma(*s.query);
    }
}

// Items whose product is no longer among the loaded products count in
// neither total; the cost is today's purchase price.
void TFRelatorioLucratividadeContas::lerItens(const QDate& inicial, const QDate& final) {
    // Reset because the loop below adds to them; without it, a second montar would include the
    // first period's items.
    totais_.itensVendidos = 0;
    totais_.custoItens = 0;
    Query& itens = *QItensPeriodo;
    abrirPeriodo(itens, kItensPeriodo, inicial, final);
    ClientDataset& produtos = *DM->TBPRODUTOS;
    if (!produtos.Active())
        produtos.Open();
    const QString codigo = QStringLiteral("CODIGO");
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QVariant produto = itens.FieldByName(QStringLiteral("PRODUTO")).Value();
        // A negative row means the product was not found, so the Lookup below runs only for
        // products present in TBPRODUTOS.
        if (produtos.visibleRowOf(codigo, produto) < 0)
            continue;
        const QVariant preco = produtos.Lookup(codigo, {produto}, QStringLiteral("PRECO_COMPRA"));
        totais_.itensVendidos += itens.FieldByName(QStringLiteral("VALORSUBTOTAL")).AsFloat();
        // An item of quantity 3 with a subtotal of 45 and a purchase price of 10 adds 45 to the
        // items sold and 30 to the cost, so that pair's Saldo grows by 15.
        totais_.custoItens +=
            itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() * preco.toDouble();
    }
}

void TFRelatorioLucratividadeContas::escrever() {
    // The rows follow kLinhas, so the pairs here and the captions there must stay in the same
    // order.
    const double pares[][2] = {
        {totais_.recebidoContRec, totais_.pagoContPag},
        {totais_.vendas, totais_.compras},
        {totais_.itensVendidos, totais_.custoItens},
        {totais_.entradaCaixa, totais_.saidaCaixa},
    };
    size_t linha = 0;
    for (const auto& par : pares)
        for (const double valor : {par[0], par[1], par[0] - par[1]})
            valores_.at(linha++)->setCaption(FormatFloat(kMoneyPicture, valor));
}
