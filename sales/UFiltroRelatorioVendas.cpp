/*
 * The sales-list filters share one gerar_relatorio. Each subclass turns its boxes into a
 * CriterioVendas (criterio) and a description line (descricao). The base reads both, then makes a
 * new TFRelatorioVendas, sets its caption and opens it with the criterion. The period, client,
 * seller, state and supplier filters start from periodo, which fills the dates and a client join.
 * All but the period one then add one SQL condition with a single named parameter through
 * comParte. The day, month and year filters fill the dates themselves.
 */
#include "sales/UFiltroRelatorioVendas.h"

#include <QLabel>

#include "platform/data/ClientDataset.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

namespace {

// Client and seller choices list code and name in columns 8 and 56 wide; the supplier choice lists
// code and description.
const PartyChoice kClientes{
    "CLIENTE", "NOME", "Nome: ", {{"CODIGO", "CÓDIGO", 8}, {"NOME", "NOME", 56}}};
const PartyChoice kVendedores{
    "VENDEDOR", "NOME", "Nome: ", {{"CODIGO", "CÓDIGO", 8}, {"NOME", "NOME", 56}}};
const PartyChoice kFornecedores{"FORNECEDOR",
                                "DESCRICAO",
                                "Fornecedor: ",
                                {{"CODIGO", "CÓDIGO", 8}, {"DESCRICAO", "DESCRIÇÃO", 56}}};

// The 27 codes offered in cbEstado; the state filter binds the chosen text as :uf.
const QStringList kEstados = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                              "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                              "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// A sale counts once when any of its items is a product of the supplier.
const QString kVendaComProdutoDoFornecedor = QStringLiteral(
    " and exists (select 1 from ITEN_VENDAS inner join TPRODUTO on (TPRODUTO.CODIGO = "
    "ITEN_VENDAS.PRODUTO) where ITEN_VENDAS.VENDA = TVENDAS.CODIGO and TPRODUTO.FORNECEDOR = "
    ":fornecedor)");

// Returns a copy of the period criterion with one extra condition, its parameter name and the
// bound value. Example: linha " and TVENDAS.CLIENTE = :cliente", parametro "cliente" and a client
// whose CODIGO is 42 give a criterion carrying that condition with cliente holding 42.
CriterioVendas comParte(CriterioVendas criterio, const QString& linha, const QString& parametro,
                        const QVariant& valor) {
    criterio.linhaExtra = linha;
    criterio.parametro = parametro;
    criterio.valor = valor;
    return criterio;
}

// CODIGO of the party dataset's current row, read as an integer.
qint64 codigoDe(ClientDataset& parte) {
    return parte.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

}  // namespace

// ---- the family

TFFiltroRelatorioVendas::TFFiltroRelatorioVendas(QWidget* owner, const char* name,
                                                 const QString& caption)
    : ListReportFilter(owner) {
    // The name is taken as Latin-1 text for the object name.
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
}

void TFFiltroRelatorioVendas::gerar_relatorio() {
    // Both are read before the report window exists, so a ConversionError from criterio leaves
    // FRelatorioVendas untouched.
    const CriterioVendas lido = criterio();
    const QString linha = descricao();
    FRelatorioVendas = new TFRelatorioVendas(this);
    FRelatorioVendas->txtDescricao->setCaption(linha);
    FRelatorioVendas->abrir(lido);
}

// Valid only once gerar_relatorio has set FRelatorioVendas.
Report& TFFiltroRelatorioVendas::builtReport() {
    return *FRelatorioVendas->QuickRep1;
}

// The dates come from the period boxes. The join is the caller's: Left for the plain period, Inner
// for the client, seller, state and supplier filters.
CriterioVendas TFFiltroRelatorioVendas::periodo(ClientJoin join) const {
    CriterioVendas criterio;
    criterio.join = join;
    criterio.inicial = dataInicial();
    criterio.final = dataFinal();
    return criterio;
}

// The two date boxes' texts as typed, joined by the separator, such as " até " or " à ".
QString TFFiltroRelatorioVendas::textoPeriodo(const char* between) const {
    return txtDataInicial->Text() + QString::fromUtf8(between) + txtDataFinal->Text();
}

// ---- by day

TFFiltroRelatorioVendasDia::TFFiltroRelatorioVendasDia(QWidget* owner)
    : TFFiltroRelatorioVendas(owner, "FFiltroRelatorioVendasDia",
                              QStringLiteral("Filtro de Relatório de Vendas do Dia")) {
    addDay();
    adjustSize();
}

CriterioVendas TFFiltroRelatorioVendasDia::criterio() const {
    CriterioVendas criterio;
    criterio.join = ClientJoin::Left;
    // A single day: start and end are the same date and umDia is set.
    criterio.umDia = true;
    criterio.inicial = dia();
    criterio.final = criterio.inicial;
    return criterio;
}

QString TFFiltroRelatorioVendasDia::descricao() const {
    return QStringLiteral("Relatório de vendas referente ao dia ") + txtDia->Text() + '.';
}

// ---- by month

TFFiltroRelatorioVendasMes::TFFiltroRelatorioVendasMes(QWidget* owner)
    : TFFiltroRelatorioVendas(owner, "FFiltroRelatorioVendasMes",
                              QStringLiteral("Filtro de Relatório de Vendas do Mês")) {
    addMonthYear();
    adjustSize();
}

CriterioVendas TFFiltroRelatorioVendasMes::criterio() const {
    // periodoDoMes gives the month's bounds as text, which StrToDate converts; the join stays at
    // CriterioVendas' default.
    const PeriodTexts mes = periodoDoMes(txtMes->Text(), txtAno->Text());
    CriterioVendas criterio;
    criterio.inicial = StrToDate(mes.inicial);
    criterio.final = StrToDate(mes.final);
    return criterio;
}

QString TFFiltroRelatorioVendasMes::descricao() const {
    return QStringLiteral("Relatório de vendas referente ao mês de ") + txtMes->Text() +
           QStringLiteral(" do ano de ") + txtAno->Text() + '.';
}

// ---- by year

TFFiltroRelatorioVendasAno::TFFiltroRelatorioVendasAno(QWidget* owner)
    : TFFiltroRelatorioVendas(owner, "FFiltroRelatorioVendasAno",
                              QStringLiteral("Filtro de Relatório de Vendas do Ano")) {
    addYear();
    adjustSize();
}

CriterioVendas TFFiltroRelatorioVendasAno::criterio() const {
    // As for the month, with the year's bounds from periodoDoAno.
    const PeriodTexts ano = periodoDoAno(txtAno->Text());
    CriterioVendas criterio;
    criterio.inicial = StrToDate(ano.inicial);
    criterio.final = StrToDate(ano.final);
    return criterio;
}

QString TFFiltroRelatorioVendasAno::descricao() const {
    return QStringLiteral("Relatório de vendas referente ao ano de ") + txtAno->Text() + '.';
}

// ---- by period

TFFiltroRelatorioVendasPeriodo::TFFiltroRelatorioVendasPeriodo(QWidget* owner)
    : TFFiltroRelatorioVendas(owner, "FFiltroRelatorioVendasPeriodo",
                              QStringLiteral("Filtro de Relatório de Vendas por Período")) {
    addPeriod(PeriodDefault::AnoAtual);
    previewFromLastDate();
    adjustSize();
}

CriterioVendas TFFiltroRelatorioVendasPeriodo::criterio() const {
    // Only the period, with a Left join and no extra condition.
    return periodo(ClientJoin::Left);
}

QString TFFiltroRelatorioVendasPeriodo::descricao() const {
    return QStringLiteral("Relatório de vendas referente ao período de ") + textoPeriodo(" até ") +
           '.';
}

// ---- by client

TFFiltroRelatorioVendasPorCliente::TFFiltroRelatorioVendasPorCliente(QWidget* owner)
    : TFFiltroRelatorioVendas(owner, "FFiltroRelatorioVendasPorCliente",
                              QStringLiteral("Filtro de Relatório de vendas por Cliente")) {
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kClientes);
    adjustSize();
}

CriterioVendas TFFiltroRelatorioVendasPorCliente::criterio() const {
    // Inner join plus a condition on the sale's CLIENTE, bound to the chosen client's CODIGO.
    return comParte(periodo(ClientJoin::Inner), QStringLiteral(" and TVENDAS.CLIENTE = :cliente"),
                    QStringLiteral("cliente"), codigoDe(parte()));
}

QString TFFiltroRelatorioVendasPorCliente::descricao() const {
    // Names the client by the NOME of the party's current row.
    return QStringLiteral("Relatório de vendas referente ao cliente ") +
           parte().FieldByName(QStringLiteral("NOME")).AsString() +
           QStringLiteral(", no período de ") + textoPeriodo(" até ") + '.';
}

// ---- by seller

TFFiltroRelatorioVendasPorVendedor::TFFiltroRelatorioVendasPorVendedor(QWidget* owner)
    : TFFiltroRelatorioVendas(owner, "FFiltroRelatorioVendasPorVendedor",
                              QStringLiteral("Filtro de Relatório de Vendas por Vendedor")) {
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kVendedores);
    adjustSize();
}

CriterioVendas TFFiltroRelatorioVendasPorVendedor::criterio() const {
    // Same as the client filter, but on the sale's VENDEDOR with the chosen seller's CODIGO.
    return comParte(periodo(ClientJoin::Inner), QStringLiteral(" and TVENDAS.VENDEDOR = :vendedor"),
                    QStringLiteral("vendedor"), codigoDe(parte()));
}

QString TFFiltroRelatorioVendasPorVendedor::descricao() const {
    return QStringLiteral("Relatório de vendas referente ao vendedor ") +
           parte().FieldByName(QStringLiteral("NOME")).AsString() +
           QStringLiteral(", no período de ") + textoPeriodo(" até ") + '.';
}

// ---- by state

TFFiltroRelatorioVendasPorEstado::TFFiltroRelatorioVendasPorEstado(QWidget* owner)
    : TFFiltroRelatorioVendas(owner, "FFiltroRelatorioVendasPorEstado",
                              QStringLiteral("Filtro de Relatório de Vendas por Estado")) {
    setScreenColour(false);
    // The state box is built here rather than through addParty, since states come from a fixed
    // list and not from a dataset.
    cbEstado = new ComboBox(inputArea());
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    cbEstado->setItems(kEstados);
    addInput(new QLabel(QStringLiteral("Escolha o Estado(Selecione a UF) Ex: SP para São Paulo"),
                        inputArea()));
    addInput(QStringLiteral("UF: "), cbEstado);
    addPeriod(PeriodDefault::Amplo);
    adjustSize();
}

CriterioVendas TFFiltroRelatorioVendasPorEstado::criterio() const {
    // The condition is on TCLIENTE.UF with an Inner join. The combo's text is bound as it stands,
    // so whatever the box shows is what is matched.
    CriterioVendas criterio =
        comParte(periodo(ClientJoin::Inner), QStringLiteral(" and TCLIENTE.UF = :uf"),
                 QStringLiteral("uf"), QVariant(cbEstado->Text()));
    // Only this filter among the eight sets somasPorCliente.
    criterio.somasPorCliente = true;
    return criterio;
}

QString TFFiltroRelatorioVendasPorEstado::descricao() const {
    // Uses " à " between the dates, where the other party filters use " até ".
    return QStringLiteral("Relatório de venda do estado ") + cbEstado->Text() +
           QStringLiteral(" no período de ") + textoPeriodo(" à ") + '.';
}

// ---- by supplier

TFFiltroRelatorioVendasPorFornecedor::TFFiltroRelatorioVendasPorFornecedor(QWidget* owner)
    : TFFiltroRelatorioVendas(owner, "FFiltroRelatorioVendasPorFornecedor",
                              QStringLiteral("Filtro de Relatório de Vendas Por Fornecedor")) {
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kFornecedores);
    adjustSize();
}

CriterioVendas TFFiltroRelatorioVendasPorFornecedor::criterio() const {
    // The condition is an exists test on the sale's items, bound to the chosen supplier's CODIGO
    // as :fornecedor.
    return comParte(periodo(ClientJoin::Inner), kVendaComProdutoDoFornecedor,
                    QStringLiteral("fornecedor"), codigoDe(parte()));
}

QString TFFiltroRelatorioVendasPorFornecedor::descricao() const {
    // Names the supplier by the DESCRICAO of the party's current row.
    return QStringLiteral("Relatório de vendas referente aos produtos fornecidos por: ") +
           parte().FieldByName(QStringLiteral("DESCRICAO")).AsString() +
           QStringLiteral(", no período de ") + textoPeriodo(" até ") + '.';
}
