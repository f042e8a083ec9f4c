/*
 * Builds the account-list filters on ListReportFilter. Each subclass constructor adds its own
 * inputs, such as period, day, month and year, the pending box, the party and the state choice,
 * and each subclass supplies criterio and descricao. The base gerar_relatorio reads both, makes
 * the report of the window's kind, and keeps it in relatorio_ and in the FRelatorioContPag or
 * FRelatorioContRec pointer. builtReport later reads that report through relatorio_. pagar_ is
 * fixed at construction and picks the report class, the words of contas and the window titles.
 */
#include "finance/UFiltroRelatorioContas.h"

#include <QButtonGroup>
#include <QCheckBox>

#include "core/ModeVariables.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

namespace {

// The client list names NOME and the supplier list names DESCRICAO. These are the same columns
// that each descricao reads back from parte().
const PartyChoice kClientes{
    "CLIENTE", "NOME", "Nome: ", {{"CODIGO", "CÓDIGO", 8}, {"NOME", "NOME", 56}}};
const PartyChoice kFornecedores{"FORNECEDOR",
                                "DESCRICAO",
                                "Fornecedor: ",
                                {{"CODIGO", "CÓDIGO", 8}, {"DESCRICAO", "DESCRIÇÃO", 56}}};

bool modoPagar() {
    // Any value other than exactly "pagar" gives receivables.
    return ModoContas == QLatin1String("pagar");
}

qint64 codigoDe(ClientDataset& parte) {
    // Reads the party dataset's current row, so the criterion uses whatever party is selected at
    // the moment of the click.
    return parte.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

}  // namespace

const QStringList& itensFiltrarPor() {
    // escolha casts the checked button's id straight to EscolhaEstado, and palavraDoEstado indexes
    // by that enum. This list therefore has to follow the enum's order.
    static const QStringList itens = {QStringLiteral("PAGAS"),
                                      QStringLiteral("ABERTAS"),
                                      QStringLiteral("ATRASADAS"),
                                      QStringLiteral("CANCELADAS"),
                                      QStringLiteral("MOSTRAR APENAS PENDENTES"),
                                      QStringLiteral("MOSTRAR TODAS")};
    return itens;
}

QString palavraDoEstado(EscolhaEstado escolha) {
    static const QStringList palavras = {QStringLiteral("Pagas"),     QStringLiteral("Abertas"),
                                         QStringLiteral("Atrasadas"), QStringLiteral("Canceladas"),
                                         QStringLiteral("Pendentes"), QString()};
    // Precondition: escolha is one of the six values, because at() has no fallback. The last word
    // is empty, so "MOSTRAR TODAS" adds no state word to the sentence.
    return palavras.at(static_cast<int>(escolha));
}

// ---- the family

TFFiltroRelatorioContas::TFFiltroRelatorioContas(QWidget* owner, const char* name, bool pagar)
    : ListReportFilter(owner), pagar_(pagar) {
    setObjectName(QString::fromLatin1(name));
}

void TFFiltroRelatorioContas::gerar_relatorio() {
    // Both are read before any report is made. If either throws, no new report replaces the
    // pointers.
    const CriterioContas lido = criterio();
    const QString linha = descricao();
    if (pagar_) {
        FRelatorioContPag = new TFRelatorioContPag(this);
        // relatorio_ follows the new report, which is what builtReport reads. The global pointer
        // of the matching kind follows it too.
        relatorio_ = FRelatorioContPag.data();
    } else {
        FRelatorioContRec = new TFRelatorioContRec(this);
        relatorio_ = FRelatorioContRec.data();
    }
    // The caption is set before abrir, so the sentence is in place when the report is built.
    relatorio_->txtDescricao->setCaption(linha);
    relatorio_->abrir(lido);
}

Report& TFFiltroRelatorioContas::builtReport() {
    // Precondition: gerar_relatorio has made a report. Before that, or once the report is
    // destroyed, the QPointer is null.
    return *relatorio_->QuickRep1;
}

QString TFFiltroRelatorioContas::contas() const {
    return pagar_ ? QStringLiteral("contas à pagar") : QStringLiteral("contas à receber");
}

void TFFiltroRelatorioContas::addStateChoice() {
    FGFiltrarPor = addRadioGroup("FGFiltrarPor", QStringLiteral("Filtrar por"), itensFiltrarPor());
    // The button whose id equals Todas starts checked, so an untouched choice lists every state.
    FGFiltrarPor->button(static_cast<int>(EscolhaEstado::Todas))->setChecked(true);
}

EscolhaEstado TFFiltroRelatorioContas::escolha() const {
    // Precondition: addStateChoice has run; otherwise FGFiltrarPor is still null.
    return static_cast<EscolhaEstado>(FGFiltrarPor->checkedId());
}

void TFFiltroRelatorioContas::addPendingBox() {
    chkPendentes = new QCheckBox(QStringLiteral("Mostrar Apenas as Pendentes"), inputArea());
    chkPendentes->setObjectName(QStringLiteral("chkPendentes"));
    // The box starts checked, so by default only pending titles are listed.
    chkPendentes->setChecked(true);
    addInput(chkPendentes);
}

EscolhaEstado TFFiltroRelatorioContas::pendentes() const {
    // Unchecked means every state is listed, not only the non-pending ones.
    return chkPendentes->isChecked() ? EscolhaEstado::Pendentes : EscolhaEstado::Todas;
}

CriterioContas TFFiltroRelatorioContas::periodo() const {
    // Only inicial and final are filled here. estado and the flags keep the values CriterioContas
    // is default-constructed with.
    CriterioContas criterio;
    criterio.inicial = dataInicial();
    criterio.final = dataFinal();
    return criterio;
}

// ---- by period

TFFiltroRelatorioContRecPeriodo::TFFiltroRelatorioContRecPeriodo(QWidget* owner)
    : TFFiltroRelatorioContas(owner, "FFiltroRelatorioContRecPeriodo", modoPagar()) {
    // pagar() already returns the modoPagar() value at this point, because the base constructor
    // has run first.
    setWindowTitle(
        QStringLiteral("Filtro de Relatório de %1 do Período")
            .arg(pagar() ? QStringLiteral("Contas à Pagar") : QStringLiteral("Contas à Receber")));
    addPeriod(PeriodDefault::AnoAtual);
    addStateChoice();
    previewFromLastDate();
    adjustSize();
}

// "PAGAS" selects by the payment date.
CriterioContas TFFiltroRelatorioContRecPeriodo::criterio() const {
    CriterioContas criterio = periodo();
    criterio.estado = escolha();
    criterio.porPagamento = criterio.estado == EscolhaEstado::Pagas;
    return criterio;
}

QString TFFiltroRelatorioContRecPeriodo::descricao() const {
    // For example, ATRASADAS on a receivables window reads "Este relatório se refere as contas à
    // receber Atrasadas no período de ", followed by the two boxes' texts as typed.
    return QStringLiteral("Este relatório se refere as ") + contas() + ' ' +
           palavraDoEstado(escolha()) + QStringLiteral(" no período de ") + txtDataInicial->Text() +
           QStringLiteral(" a ") + txtDataFinal->Text();
}

// ---- by day

TFFiltroRelatorioContRecDia::TFFiltroRelatorioContRecDia(QWidget* owner)
    : TFFiltroRelatorioContas(owner, "FFiltroRelatorioContRecDia", modoPagar()) {
    setWindowTitle(pagar() ? QStringLiteral("Filtro de Relatório de Contas à Pagar do Dia")
                           : QStringLiteral("Filtro de Relatório de Contas à Receber do Dia"));
    addDay();
    addPendingBox();
    adjustSize();
}

CriterioContas TFFiltroRelatorioContRecDia::criterio() const {
    CriterioContas criterio;
    criterio.inicial = dia();
    // inicial and final are the same date, so the range covers that single day.
    criterio.final = criterio.inicial;
    criterio.estado = pendentes();
    criterio.ordenarPorVencimento = true;
    return criterio;
}

QString TFFiltroRelatorioContRecDia::descricao() const {
    return QStringLiteral("Este relatório se refere as ") + contas() + QStringLiteral(" do dia ") +
           txtDia->Text();
}

// ---- by month

TFFiltroRelatorioContRecMes::TFFiltroRelatorioContRecMes(QWidget* owner)
    : TFFiltroRelatorioContas(owner, "FFiltroRelatorioContRecMes", modoPagar()) {
    setWindowTitle(pagar() ? QStringLiteral("Filtro de Relatório de Contas à Pagar do Mês")
                           : QStringLiteral("Filtro de Relatório de Contas à Receber do Mês"));
    addMonthYear();
    addPendingBox();
    adjustSize();
}

CriterioContas TFFiltroRelatorioContRecMes::criterio() const {
    // periodoDoMes turns the month and year texts into the bounds of the month as texts. StrToDate
    // then parses each bound into the range.
    const PeriodTexts mes = periodoDoMes(txtMes->Text(), txtAno->Text());
    CriterioContas criterio;
    criterio.inicial = StrToDate(mes.inicial);
    criterio.final = StrToDate(mes.final);
    criterio.estado = pendentes();
    criterio.ordenarPorVencimento = true;
    return criterio;
}

QString TFFiltroRelatorioContRecMes::descricao() const {
    // Only the month box's text goes into the sentence; the year box's text does not.
    return QStringLiteral("Este relatório se refere as ") + contas() +
           QStringLiteral(" do mês de ") + txtMes->Text();
}

// ---- every title

TFFiltroRelatorioContRecTodas::TFFiltroRelatorioContRecTodas(QWidget* owner)
    : TFFiltroRelatorioContas(owner, "FFiltroRelatorioContRecTodas", modoPagar()) {
    setWindowTitle(pagar() ? QStringLiteral("Filtro de Relatório de Contas à Pagar")
                           : QStringLiteral("Filtro de Relatório de Contas à Receber"));
    addPendingBox();
    adjustSize();
}

CriterioContas TFFiltroRelatorioContRecTodas::criterio() const {
    // No dates are set, so inicial and final keep their defaults. Only estado narrows the list,
    // and no ordering flag is set.
    CriterioContas criterio;
    criterio.estado = pendentes();
    return criterio;
}

QString TFFiltroRelatorioContRecTodas::descricao() const {
    return QStringLiteral("Este relatório se refere a todas as ") + contas() +
           QStringLiteral(" registradas no sistema");
}

// ---- by client

TFFiltroRelatorioContRecCliente::TFFiltroRelatorioContRecCliente(QWidget* owner)
    : TFFiltroRelatorioContas(owner, "FFiltroRelatorioContRecCliente", false) {
    setWindowTitle(QStringLiteral("Filtro de Relatório de Contas à Receber por Cliente"));
    btnSair->setObjectName(QStringLiteral("SpeedButton2"));
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kClientes);
    addStateChoice();
    adjustSize();
}

// "PAGAS" selects by the due date here.
CriterioContas TFFiltroRelatorioContRecCliente::criterio() const {
    CriterioContas criterio = periodo();
    criterio.estado = escolha();
    // parte() is the client list's current row, so the criterion carries that client's CODIGO.
    // porPagamento stays at its default.
    criterio.parte = codigoDe(parte());
    criterio.ordenarPorVencimento = true;
    return criterio;
}

QString TFFiltroRelatorioContRecCliente::descricao() const {
    return QStringLiteral("Este relatório se refere as contas à receber ") +
           palavraDoEstado(escolha()) + QStringLiteral(" do cliente: ") +
           parte().FieldByName(QStringLiteral("NOME")).AsString();
}

// ---- by supplier

TFFiltroRelatorioContPagFornecedor::TFFiltroRelatorioContPagFornecedor(QWidget* owner)
    : TFFiltroRelatorioContas(owner, "FFiltroRelatorioContPagFornecedor", true) {
    setWindowTitle(QStringLiteral("Filtro de Relatório de Contas à Pagar por Fornecedor"));
    btnSair->setObjectName(QStringLiteral("SpeedButton2"));
    addPeriod(PeriodDefault::AnoAtual);
    addParty(kFornecedores);
    addStateChoice();
    adjustSize();
}

CriterioContas TFFiltroRelatorioContPagFornecedor::criterio() const {
    CriterioContas criterio = periodo();
    criterio.estado = escolha();
    // Same as the client filter, with the supplier's CODIGO taken from the supplier list's current
    // row.
    criterio.parte = codigoDe(parte());
    criterio.ordenarPorVencimento = true;
    return criterio;
}

QString TFFiltroRelatorioContPagFornecedor::descricao() const {
    // The supplier's name comes from DESCRICAO, the name column that kFornecedores gives.
    return QStringLiteral("Este relatório se refere as contas à pagar ") +
           palavraDoEstado(escolha()) + QStringLiteral(" do fornecedor: ") +
           parte().FieldByName(QStringLiteral("DESCRICAO")).AsString();
}
