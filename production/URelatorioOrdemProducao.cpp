/*
 * Builds three reports over production orders. TFRelatorioOrdemProducao lists whole
 * TORDEM_PRODUCAO rows dated within a period, optionally only those of one employee, and sums each
 * row's material cost, possible profit and product value into three summary lines.
 * TFRelatorioProdutosOP and TFRelatorioMateriaOrdemProducao share RelatorioItensOrdemProducao:
 * each passes its layout and a dataset whose fields match a grouped select. Their abrir sets that
 * select and the dates through abrirPeriodo, binds any further parameter, and then opens. For each
 * line the base prints the average unit price and accumulates the value and quantity.
 */
#include "production/URelatorioOrdemProducao.h"

#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/sys/FormatSettings.h"

namespace {

// Quantity totals print with grouping and up to three optional decimals.
const QString kQuantityPicture = QStringLiteral("###,###,##0.###");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
const QString kSubtotal = QStringLiteral("SUBTOTAL");
// The footer text shared by all three layouts.
const QString kFooterName = QStringLiteral("Vertexa");
const QString kNotaPrecoMedio = QStringLiteral("* Preço Unitário Médio");

// The order list and the product list print inside 8 mm, the material list 10 mm.
constexpr double kOrderMarginMm = 8.0;
// The material list's margin; the product list reuses kOrderMarginMm.
constexpr double kMaterialMarginMm = 10.0;

// Every order column has a field, so this report adds no filled column.
const ReportColumn kOrdemColumns[] = {
    {"Código", "CODIGO", 0, 40},
    {"Descrição", "DESCRICAO", 42, 180, true},
    {"Funcionário Responsável", "NOME_FUNCIONARIO", 224, 150, true},
    {"Data", "DATA", 376, 58},
    {"Custo em Matérias", "CUSTO_MATERIAS", 436, 100, false, Qt::AlignRight},
    {"Possível Lucro", "POSSIVEL_LUCRO", 538, 96, false, Qt::AlignRight},
    {"Valor Produtos", "VALOR_PRODUTOS", 636, 97, false, Qt::AlignRight},
};

const ListReportLayout kOrdemLayout{QStringLiteral("Relatório de Ordem de Produção"),
                                    kOrdemColumns,
                                    Stripes::CreamFirst,
                                    true,
                                    kFooterName,
                                    FooterAddress::Maker};

// "Preço Unit.*" (the third column) is filled for each line.
constexpr int kPrecoUnitColumn = 2;

// The third entry has no field; the grouped base fills it with the average price.
const ReportColumn kProdutoColumns[] = {
    {"Código", "PRODUTO", 0, 50},
    {"Descrição do Produto", "DESCRICAO", 52, 270, true},
    {"Preço Unit.*", nullptr, 324, 96, false, Qt::AlignRight},
    {"Quant.", "QUANTIDADE", 422, 70, false, Qt::AlignRight},
    {"Subtotal", "SUBTOTAL", 494, 100, false, Qt::AlignRight},
    {"Status", "STATUS", 602, 130, true},
};

const ListReportLayout kProdutoLayout{QStringLiteral("Relatório de Produtos em Ordem de Produção"),
                                      kProdutoColumns,
                                      Stripes::CreamFirst,
                                      true,
                                      kFooterName,
                                      FooterAddress::Maker};

const ReportColumn kMateriaColumns[] = {
    {"Código", "MATERIA_PRIMA", 0, 50},
    {"Descrição da Matéria Prima", "NOME", 52, 256, true},
    {"Preço Unit.*", nullptr, 310, 96, false, Qt::AlignRight},
    {"Quant.", "QUANTIDADE", 408, 70, false, Qt::AlignRight},
    {"Subtotal", "SUBTOTAL", 480, 100, false, Qt::AlignRight},
    {"Status", "STATUS", 588, 130, true},
};

const ListReportLayout kMateriaLayout{
    QStringLiteral("Relatório de Matérias Primas em Ordem de Produção"),
    kMateriaColumns,
    Stripes::CreamFirst,
    true,
    kFooterName,
    FooterAddress::Maker};

// Builds one field definition; size stays 0 for non-string types, and money sets the currency
// flag.
FieldDef campo(const char* name, FieldType type, int size = 0, bool money = false) {
    FieldDef def;
    def.name = QString::fromLatin1(name);
    def.type = type;
    def.size = size;
    def.currency = money;
    return def;
}

// The new dataset gets owner as its QObject parent; the grouped reports pass nullptr and reparent
// it in their base constructor.
ClientDataset* linhas(QObject* owner, const char* name, std::vector<FieldDef> fields) {
    auto* rows = new ClientDataset(owner);
    rows->setObjectName(QString::fromLatin1(name));
    rows->setConnection(DM->SQLConnection1.get());
    rows->setFieldDefs(std::move(fields));
    return rows;
}

// Both date bounds are inclusive. The :funcionario clause is added only when porFuncionario is
// true, so abrir must bind that parameter only in the same case.
QString ordensDoPeriodo(bool porFuncionario) {
    QStringList sql{QStringLiteral("SELECT TORDEM_PRODUCAO.* FROM TORDEM_PRODUCAO"),
                    QStringLiteral("WHERE TORDEM_PRODUCAO.DATA >= :datainicial"),
                    QStringLiteral("AND TORDEM_PRODUCAO.DATA <= :datafinal")};
    if (porFuncionario)
        sql << QStringLiteral("AND TORDEM_PRODUCAO.FUNCIONARIO = :funcionario ");
    sql << QStringLiteral("ORDER BY TORDEM_PRODUCAO.DATA DESC");
    return sql.join(QLatin1Char('\n'));
}

// Joins items to products and orders, and filters on the order's DATA. Grouping by product, status
// and description gives one line per status: a product with items both in progress and
// manufactured yields two lines, each with its own summed quantity and subtotal.
QString produtosDoPeriodo(bool porStatus) {
    QStringList sql{
        QStringLiteral("SELECT TITEM_ORDEM_PRODUCAO.PRODUTO, TITEM_ORDEM_PRODUCAO.STATUS, "
                       "SUM(TITEM_ORDEM_PRODUCAO.QUANTIDADE) AS QUANTIDADE, "
                       "SUM(TITEM_ORDEM_PRODUCAO.SUBTOTAL) AS SUBTOTAL, TPRODUTO.DESCRICAO "),
        QStringLiteral("FROM TITEM_ORDEM_PRODUCAO, TPRODUTO, TORDEM_PRODUCAO "),
        QStringLiteral("WHERE TITEM_ORDEM_PRODUCAO.PRODUTO = TPRODUTO.CODIGO "),
        QStringLiteral("AND TITEM_ORDEM_PRODUCAO.ORDEM_PRODUCAO = TORDEM_PRODUCAO.CODIGO "),
        QStringLiteral("AND TORDEM_PRODUCAO.DATA >= :datainicial"),
        QStringLiteral("AND TORDEM_PRODUCAO.DATA <= :datafinal")};
    if (porStatus)
        sql << QStringLiteral("AND TITEM_ORDEM_PRODUCAO.STATUS = :status ");
    sql << QStringLiteral(
               "GROUP BY TITEM_ORDEM_PRODUCAO.PRODUTO, "
               "TITEM_ORDEM_PRODUCAO.STATUS,TPRODUTO.DESCRICAO ")
        << QStringLiteral("ORDER BY TPRODUTO.DESCRICAO ");
    return sql.join(QLatin1Char('\n'));
}

// Same shape as the product select, grouped by material, status and name, with no status filter.
QString materiasDoPeriodo() {
    return QStringList{
        QStringLiteral("SELECT TITEM_MAT_ORDEM_PRODUCAO.MATERIA_PRIMA, "
                       "TITEM_MAT_ORDEM_PRODUCAO.STATUS, "
                       "SUM(TITEM_MAT_ORDEM_PRODUCAO.QUANTIDADE) AS QUANTIDADE, "
                       "SUM(TITEM_MAT_ORDEM_PRODUCAO.SUBTOTAL) AS SUBTOTAL, TMATERIA_PRIMA.NOME"),
        QStringLiteral("FROM TITEM_MAT_ORDEM_PRODUCAO, TMATERIA_PRIMA, TORDEM_PRODUCAO"),
        QStringLiteral("WHERE TITEM_MAT_ORDEM_PRODUCAO.MATERIA_PRIMA = TMATERIA_PRIMA.CODIGO"),
        QStringLiteral("AND TITEM_MAT_ORDEM_PRODUCAO.ORDEM_PRODUCAO = TORDEM_PRODUCAO.CODIGO"),
        QStringLiteral("AND TORDEM_PRODUCAO.DATA >= :datainicial"),
        QStringLiteral("AND TORDEM_PRODUCAO.DATA <= :datafinal"),
        QStringLiteral("GROUP BY TITEM_MAT_ORDEM_PRODUCAO.MATERIA_PRIMA, "
                       "TITEM_MAT_ORDEM_PRODUCAO.STATUS,TMATERIA_PRIMA.NOME"),
        QStringLiteral("ORDER BY TMATERIA_PRIMA.NOME")}
        .join(QLatin1Char('\n'));
}

// Names must match the grouped select's column aliases: the code, STATUS, QUANTIDADE, SUBTOTAL
// (the only currency field) and the name, whose size the caller gives.
std::vector<FieldDef> camposAgrupados(const char* code, const char* name, int nameSize) {
    return {campo(code, FieldType::Integer), campo("STATUS", FieldType::String, 125),
            campo("QUANTIDADE", FieldType::Float), campo("SUBTOTAL", FieldType::Float, 0, true),
            campo(name, FieldType::String, nameSize)};
}

// Sets both period parameters; every select here declares :datainicial and :datafinal.
void bindPeriod(ClientDataset& rows, const QDate& inicial, const QDate& final) {
    rows.ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
    rows.ParamByName(QStringLiteral("datafinal")).setAsDate(final);
}

}  // namespace

// Example: a subtotal of 30 over a quantity of 4 gives 7.5; a quantity of 0 returns 0 instead of
// dividing.
double precoUnitarioMedio(double subtotal, double quantidade) {
    return quantidade == 0.0 ? 0.0 : subtotal / quantidade;
}

// ---- the orders of a period

TFRelatorioOrdemProducao::TFRelatorioOrdemProducao(QObject* owner)
    : ListReportWindow(owner, kOrdemLayout),
      TBOrdemProducao(
          linhas(this, "TBOrdemProducao",
                 schema::fieldDefs(*schema::findTable(QStringLiteral("TORDEM_PRODUCAO"))))) {
    QuickRep1->setMarginsMm(kOrderMarginMm, kOrderMarginMm, kOrderMarginMm, kOrderMarginMm);
    // The rows are bound before the summary lines are added, matching the order used by the other
    // reports.
    setRows(QuickRep1->bind(*TBOrdemProducao));
    txtCustoMaterias = addSummaryLine(QStringLiteral("Custo Total em Matérias Primas: "));
    txtPossivelLucro = addSummaryLine(QStringLiteral("Possível Lucro Total: "));
    txtValorProdutos = addSummaryLine(QStringLiteral("Valor Total dos Produtos: "));
}

void TFRelatorioOrdemProducao::abrir(const QDate& inicial, const QDate& final,
                                     std::optional<qint64> funcionario) {
    ClientDataset& rows = *TBOrdemProducao;
    rows.Close();
    // has_value() chooses the select with or without the employee clause, so the binding below
    // matches the text.
    rows.setCommandText(ordensDoPeriodo(funcionario.has_value()));
    bindPeriod(rows, inicial, final);
    if (funcionario)
        rows.ParamByName(QStringLiteral("funcionario")).setAsInteger(*funcionario);
    rows.Open();
}

// Clears the three sums that imprimirLinha adds to, so each print starts from zero.
void TFRelatorioOrdemProducao::zerarTotais() {
    custoMaterias_ = 0.0;
    possivelLucro_ = 0.0;
    valorProdutos_ = 0.0;
}

void TFRelatorioOrdemProducao::imprimirLinha() {
    ClientDataset& ordem = *TBOrdemProducao;
    // Adds the values stored on the order row; nothing is recomputed from its items.
    custoMaterias_ += ordem.FieldByName(QStringLiteral("CUSTO_MATERIAS")).AsFloat();
    possivelLucro_ += ordem.FieldByName(QStringLiteral("POSSIVEL_LUCRO")).AsFloat();
    valorProdutos_ += ordem.FieldByName(QStringLiteral("VALOR_PRODUTOS")).AsFloat();
}

void TFRelatorioOrdemProducao::imprimirResumo() {
    txtCustoMaterias->setCaption(FormatFloat(kMoneyPictureProduction, custoMaterias_));
    txtPossivelLucro->setCaption(FormatFloat(kMoneyPictureProduction, possivelLucro_));
    txtValorProdutos->setCaption(FormatFloat(kMoneyPictureProduction, valorProdutos_));
}

// ---- grouped items

RelatorioItensOrdemProducao::RelatorioItensOrdemProducao(QObject* owner,
                                                         const ListReportLayout& layout,
                                                         ClientDataset* rows,
                                                         const QString& valueCaption)
    : ListReportWindow(owner, layout), itens_(rows) {
    // The dataset arrives without an owner, so this makes the report its QObject parent, which
    // deletes it with the report.
    rows->setParent(this);
    setRows(QuickRep1->bind(*rows));
    // Index 2 is "Preço Unit.*" in both the product and material column lists; this base reads
    // that index for either layout, so both lists must keep the column third.
    txtPrecoUnit = addFilledColumn(layout.columns[kPrecoUnitColumn]);
    txtPrecoUnit->setObjectName(QStringLiteral("txtPrecoUnit"));
    txtValorTotal = addSummaryLine(valueCaption);
    txtQuantidadeTotal = addSummaryLine(QStringLiteral("Quantidade Total: "));
    // A fixed note explaining the asterisk on the price column; no pointer is kept because it
    // never changes.
    addSummaryLine(kNotaPrecoMedio);
}

void RelatorioItensOrdemProducao::abrirPeriodo(const QString& sql, const QDate& inicial,
                                               const QDate& final) {
    // Does not open the dataset: the caller first binds any further parameter, such as :status,
    // and then calls Open.
    itens_->Close();
    itens_->setCommandText(sql);
    bindPeriod(*itens_, inicial, final);
}

void RelatorioItensOrdemProducao::zerarTotais() {
    valorTotal_ = 0.0;
    quantidadeTotal_ = 0.0;
}

// Example: a line with a subtotal of 150 and a quantity of 20 prints 7.5 as its unit price and
// adds 150 and 20 to the totals.
void RelatorioItensOrdemProducao::imprimirLinha() {
    const double subtotal = itens_->FieldByName(kSubtotal).AsFloat();
    const double quantidade = itens_->FieldByName(kQuantidade).AsFloat();
    txtPrecoUnit->setCaption(
        FormatFloat(kMoneyPictureProduction, precoUnitarioMedio(subtotal, quantidade)));
    valorTotal_ += subtotal;
    quantidadeTotal_ += quantidade;
}

void RelatorioItensOrdemProducao::imprimirResumo() {
    txtValorTotal->setCaption(FormatFloat(kMoneyPictureProduction, valorTotal_));
    // Unlike the value, the quantity uses the quantity picture, so fractional quantities keep up
    // to three decimals.
    txtQuantidadeTotal->setCaption(FormatFloat(kQuantityPicture, quantidadeTotal_));
}

// ---- products of the orders

TFRelatorioProdutosOP::TFRelatorioProdutosOP(QObject* owner)
    : RelatorioItensOrdemProducao(
          owner, kProdutoLayout,
          linhas(nullptr, "TBProdutosOP", camposAgrupados("PRODUTO", "DESCRICAO", 150)),
          QStringLiteral("Valor Total dos Produtos: ")),
      TBProdutosOP(itens_) {
    // Margins are set per subclass because products use 8 mm and materials 10 mm.
    QuickRep1->setMarginsMm(kOrderMarginMm, kOrderMarginMm, kOrderMarginMm, kOrderMarginMm);
}

void TFRelatorioProdutosOP::abrir(const QDate& inicial, const QDate& final, const QString& status) {
    // An empty status means no filter; a non-empty one selects the text with :status, which is
    // bound before the dataset opens.
    abrirPeriodo(produtosDoPeriodo(!status.isEmpty()), inicial, final);
    if (!status.isEmpty())
        TBProdutosOP->ParamByName(QStringLiteral("status")).setAsString(status);
    TBProdutosOP->Open();
}

// ---- raw materials of the orders

TFRelatorioMateriaOrdemProducao::TFRelatorioMateriaOrdemProducao(QObject* owner)
    : RelatorioItensOrdemProducao(
          owner, kMateriaLayout,
          linhas(nullptr, "TBMatOP", camposAgrupados("MATERIA_PRIMA", "NOME", 125)),
          QStringLiteral("Valor Total das Matérias Primas: ")),
      TBMatOP(itens_) {
    QuickRep1->setMarginsMm(kMaterialMarginMm, kMaterialMarginMm, kMaterialMarginMm,
                            kMaterialMarginMm);
}

void TFRelatorioMateriaOrdemProducao::abrir(const QDate& inicial, const QDate& final) {
    // No status parameter exists here, so the dataset opens right after the period is bound.
    abrirPeriodo(materiasDoPeriodo(), inicial, final);
    TBMatOP->Open();
}
