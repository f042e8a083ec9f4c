/*
 * Two list reports over items sold in a date range: the sales of one product, and the items of one
 * product group with cost and profit. Each class hands ListReportWindow a layout and a
 * ClientDataset whose fields are declared here, and abrir sets the parameters and opens it. Totals
 * start at zero in zerarTotais, grow row by row in imprimirLinha and are written by
 * imprimirResumo, so they depend on that order. The product report shows descriptions and client
 * names through lookup fields over the data module's TBPRODUTOS and TBCLIENTE. The group report
 * looks up each row's purchase price in TBPRODUTOS.
 */
#include "sales/URelatorioProdutosVendidos.h"

#include "core/UDM.h"
#include "platform/report/ReportElements.h"
#include "platform/sys/FormatSettings.h"

namespace {

// Quantities print with up to three decimals, for example 1234.5 as 1.234,5 under the program's
// separators.
const QString kQuantityPicture = QStringLiteral("###,###,##0.###");
const QString kCodigo = QStringLiteral("CODIGO");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
const QString kSubtotal = QStringLiteral("VALORSUBTOTAL");

// A narrow side margin of the group list, in millimetres.
constexpr double kSideMarginMm = 8.0;
constexpr double kMarginMm = 10.0;

// descricao_produto and cliente_nome are lookup fields, declared in camposProdutosVendidos; they
// are not query columns.
const ReportColumn kProdutoColumns[] = {
    {"Código", "CODIGO", 0, 38},
    {"Cód.Prod", "PRODUTO", 40, 52},
    {"Produto (Descrição)", "descricao_produto", 94, 140, true},
    {"Preço Unitário", "PRECO_UNIT", 236, 78, false, Qt::AlignRight},
    {"Quant.", "QUANTIDADE", 316, 44, false, Qt::AlignRight},
    {"Subtotal", "VALORSUBTOTAL", 362, 90, false, Qt::AlignRight},
    {"Cód. Venda", "VENDA", 458, 60},
    {"N° Nota", "NR_NOTA", 522, 56},
    {"Cliente", "cliente_nome", 580, 138, true},
};

const ListReportLayout kProdutoLayout{QStringLiteral("Relatório de Produtos Vendidos"),
                                      kProdutoColumns,
                                      Stripes::WhiteFirst,
                                      true,
                                      QStringLiteral("Nerabel"),
                                      FooterAddress::Maker};

// "Preço de Compra" is filled for each row.
const ReportColumn kGrupoColumns[] = {
    {"Venda", "VENDA", 0, 48},
    {"Cód.", "COD_PROD", 50, 48},
    {"Produto", "NOME_PROD", 100, 230, true},
    {"Preço de Compra", nullptr, 332, 104, false, Qt::AlignRight},
    {"Preço Vendido", "PRECO_UNIT", 438, 88, false, Qt::AlignRight},
    {"QTD.", "QUANTIDADE", 528, 60, false, Qt::AlignRight},
    {"Total", "VALORSUBTOTAL", 590, 88, false, Qt::AlignRight},
};
// The position of "Preço de Compra" in kGrupoColumns. It has no field, so a filled label stands in
// the column and imprimirLinha sets it on each row. It must follow any reordering of the columns.
constexpr int kPrecoCompraColumn = 3;

const ListReportLayout kGrupoLayout{QStringLiteral("Relatório de Itens Vendidos por Grupo"),
                                    kGrupoColumns,
                                    Stripes::None,
                                    true,
                                    QString(),
                                    FooterAddress::Maker};

// Size is used for strings; money marks the field as currency.
FieldDef campo(const char* name, FieldType type, bool money = false, int size = 0) {
    FieldDef def;
    def.name = QString::fromLatin1(name);
    def.type = type;
    def.size = size;
    def.currency = money;
    return def;
}

// A 125-wide string field. The row's value of `key` is matched against CODIGO in `rows`, and the
// matched row's `result` column is shown.
FieldDef consulta(const char* name, ClientDataset* rows, const char* key, const char* result) {
    FieldDef def = campo(name, FieldType::String, false, 125);
    def.lookup = true;
    def.lookupDataset = rows;
    def.keyFields = QString::fromLatin1(key);
    def.lookupKeyFields = kCodigo;
    def.lookupResultField = QString::fromLatin1(result);
    return def;
}

// The ITEN_VENDAS columns both reports share, with CODIGO as the key.
std::vector<FieldDef> camposDoItem() {
    std::vector<FieldDef> fields = {
        campo("CODIGO", FieldType::Integer),      campo("VENDA", FieldType::Integer),
        campo("PRODUTO", FieldType::Integer),     campo("PRECO_UNIT", FieldType::Float, true),
        campo("QUANTIDADE", FieldType::Float),    campo("DESC_PORC", FieldType::Float),
        campo("DESC_DINHEIRO", FieldType::Float), campo("VALORSUBTOTAL", FieldType::Float, true),
    };
    fields.front().key = true;
    return fields;
}

// Adds the sale's code, client and note number joined in itensDoProduto, plus the two lookups.
std::vector<FieldDef> camposProdutosVendidos() {
    std::vector<FieldDef> fields = camposDoItem();
    fields.push_back(campo("CODIGO_VENDA", FieldType::Integer));
    fields.push_back(campo("CLIENTE", FieldType::Integer));
    fields.push_back(campo("NR_NOTA", FieldType::String, false, 20));
    fields.push_back(consulta("descricao_produto", DM->TBPRODUTOS, "PRODUTO", "DESCRICAO"));
    fields.push_back(consulta("cliente_nome", DM->TBCLIENTE, "CLIENTE", "NOME"));
    return fields;
}

std::vector<FieldDef> camposItensDoGrupo() {
    std::vector<FieldDef> fields = camposDoItem();
    fields.push_back(campo("COD_PROD", FieldType::Integer));
    fields.push_back(campo("NOME_PROD", FieldType::String, false, 150));
    return fields;
}

// Items of one product whose sale date lies in the range, both bounds included. CODIGO_VENDA is
// aliased so it does not clash with the item's own CODIGO.
QString itensDoProduto() {
    return QStringList{QStringLiteral("SELECT ITEN_VENDAS.*, TVENDAS.CODIGO AS CODIGO_VENDA, "
                                      "TVENDAS.CLIENTE, TVENDAS.NR_NOTA"),
                       QStringLiteral("FROM ITEN_VENDAS, TVENDAS"),
                       QStringLiteral("WHERE ITEN_VENDAS.PRODUTO = :produto"),
                       QStringLiteral("AND ITEN_VENDAS.VENDA = TVENDAS.CODIGO"),
                       QStringLiteral("AND TVENDAS.DATA >= :datainicial"),
                       QStringLiteral("AND TVENDAS.DATA <= :datafinal")}
        .join(QLatin1Char('\n'));
}

// The join through TPRODUTO filters by GRUPO and brings the product's code and description under
// their own names.
QString itensDoGrupo() {
    return QStringList{QStringLiteral("select ITEN_VENDAS.*, TPRODUTO.CODIGO AS COD_PROD, "
                                      "TPRODUTO.DESCRICAO AS NOME_PROD"),
                       QStringLiteral("from TVENDAS, ITEN_VENDAS, TPRODUTO"),
                       QStringLiteral("where ITEN_VENDAS.VENDA = TVENDAS.CODIGO"),
                       QStringLiteral("and ITEN_VENDAS.PRODUTO = TPRODUTO.CODIGO"),
                       QStringLiteral("and TPRODUTO.GRUPO = :grupo"),
                       QStringLiteral("and TVENDAS.DATA >= :datainicial"),
                       QStringLiteral("and TVENDAS.DATA <= :datafinal")}
        .join(QLatin1Char('\n'));
}

// The dataset is owned by `owner` and uses the data module's connection. Its fields come from
// `fields` instead of being read from the query.
ClientDataset* itemRows(QObject* owner, const char* name, std::vector<FieldDef> fields) {
    auto* rows = new ClientDataset(owner);
    rows->setObjectName(QString::fromLatin1(name));
    rows->setConnection(DM->SQLConnection1.get());
    rows->setFieldDefs(std::move(fields));
    return rows;
}

// Only the two date parameters are set here. The caller sets any other parameter before calling.
void openFor(ClientDataset& rows, const QDate& inicial, const QDate& final) {
    rows.ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
    rows.ParamByName(QStringLiteral("datafinal")).setAsDate(final);
    rows.Open();
}

}  // namespace

// ---- sales of one product

TFRelatorioProdutosVendidos::TFRelatorioProdutosVendidos(QObject* owner)
    : ListReportWindow(owner, kProdutoLayout),
      TBITEMVENDAS(itemRows(this, "TBITEMVENDAS", camposProdutosVendidos())) {
    setRows(QuickRep1->bind(*TBITEMVENDAS));
    txtValorTotal = addSummaryLine(QStringLiteral("Valor Total Vendido: "));
    txtQuantidadeTotal = addSummaryLine(QStringLiteral("Quantidade Total Vendida: "));
}

TFRelatorioProdutosVendidos::~TFRelatorioProdutosVendidos() = default;

void TFRelatorioProdutosVendidos::abrir(qint64 produto, const QDate& inicial, const QDate& final) {
    // The lookups read the data module's loaded products and clients.
    openIfClosed(*DM->TBPRODUTOS);
    openIfClosed(*DM->TBCLIENTE);
    // Closed first, so the new command text and product code take effect when openFor reopens it.
    TBITEMVENDAS->Close();
    TBITEMVENDAS->setCommandText(itensDoProduto());
    TBITEMVENDAS->ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    openFor(*TBITEMVENDAS, inicial, final);
}

void TFRelatorioProdutosVendidos::zerarTotais() {
    valorTotal_ = 0.0;
    quantidadeTotal_ = 0.0;
}

void TFRelatorioProdutosVendidos::imprimirLinha() {
    // Each row adds its subtotal and its quantity to the running totals.
    valorTotal_ += TBITEMVENDAS->FieldByName(kSubtotal).AsFloat();
    quantidadeTotal_ += TBITEMVENDAS->FieldByName(kQuantidade).AsFloat();
}

void TFRelatorioProdutosVendidos::imprimirResumo() {
    txtValorTotal->setCaption(FormatFloat(kMoneyPictureDocuments, valorTotal_));
    txtQuantidadeTotal->setCaption(FormatFloat(kQuantityPicture, quantidadeTotal_));
}

// ---- items of one group

TFRelatorioItensVendidos::TFRelatorioItensVendidos(QObject* owner)
    : ListReportWindow(owner, kGrupoLayout),
      TBItensVendidosGrupo(itemRows(this, "TBItensVendidosGrupo", camposItensDoGrupo())) {
    // Side margins of 8 mm, top and bottom of 10 mm.
    QuickRep1->setMarginsMm(kSideMarginMm, kMarginMm, kSideMarginMm, kMarginMm);
    // The command text is set once here; abrir only changes the parameters.
    TBItensVendidosGrupo->setCommandText(itensDoGrupo());
    setRows(QuickRep1->bind(*TBItensVendidosGrupo));
    txtPrecoCompra = addFilledColumn(kGrupoColumns[kPrecoCompraColumn]);
    txtTotalVendido = addSummaryLine(QStringLiteral("Valor Total Vendido: "));
    txtTotalCustos = addSummaryLine(
        QStringLiteral("Total em Custos(Baseado nos Preços de Compras dos Respectivos Itens): "));
    txtLucro = addSummaryLine(QStringLiteral("Lucro Final: "));
}

TFRelatorioItensVendidos::~TFRelatorioItensVendidos() = default;

void TFRelatorioItensVendidos::abrir(qint64 grupo, const QDate& inicial, const QDate& final) {
    // TBPRODUTOS must be open because imprimirLinha looks up purchase prices in it.
    openIfClosed(*DM->TBPRODUTOS);
    TBItensVendidosGrupo->Close();
    TBItensVendidosGrupo->ParamByName(QStringLiteral("grupo")).setAsInteger(grupo);
    openFor(*TBItensVendidosGrupo, inicial, final);
}

void TFRelatorioItensVendidos::zerarTotais() {
    totalVendido_ = 0.0;
    totalCustos_ = 0.0;
}

// The cost is today's purchase price of the product among the loaded ones.
void TFRelatorioItensVendidos::imprimirLinha() {
    ClientDataset& item = *TBItensVendidosGrupo;
    totalVendido_ += item.FieldByName(kSubtotal).AsFloat();
    ClientDataset& produtos = *DM->TBPRODUTOS;
    // A negative row means the product is not among the loaded rows. The label then shows a
    // message and no cost is added, but the subtotal was already counted as sold.
    const int row =
        produtos.visibleRowOf(kCodigo, item.FieldByName(QStringLiteral("PRODUTO")).Value());
    if (row < 0) {
        txtPrecoCompra->setCaption(QStringLiteral("Preço não encontrado!"));
        return;
    }
    const QVariant precoCompra =
        produtos.valueAt(row, produtos.FieldByName(QStringLiteral("PRECO_COMPRA")).Index());
    // A null purchase price counts as 0, so that item adds no cost.
    const double preco = precoCompra.isNull() ? 0.0 : precoCompra.toDouble();
    txtPrecoCompra->setCaption(FormatFloat(kMoneyPictureDocuments, preco));
    // The cost is quantity times purchase price: 2.5 units at 4.00 add 10.00.
    totalCustos_ += item.FieldByName(kQuantidade).AsFloat() * preco;
}

void TFRelatorioItensVendidos::imprimirResumo() {
    txtTotalVendido->setCaption(FormatFloat(kMoneyPictureDocuments, totalVendido_));
    txtTotalCustos->setCaption(FormatFloat(kMoneyPictureDocuments, totalCustos_));
    // Profit is sold minus costs: 150.00 sold against 90.00 in costs prints 60.00.
    txtLucro->setCaption(FormatFloat(kMoneyPictureDocuments, totalVendido_ - totalCustos_));
}
