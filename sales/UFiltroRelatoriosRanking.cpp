/*
 * Filters of the ranking reports. On gerar_relatorio each makes a new report window stored in its
 * global pointer, and builtReport returns that window's QuickRep1. The arrears filter reads a name
 * range and an order choice. The clients-who-buy-most and sellers filters read a period. The two
 * product rankings share one base whose flag picks the radio texts, the title and description
 * wording, and the order passed to the report.
 */
#include "sales/UFiltroRelatoriosRanking.h"

#include <QButtonGroup>

#include "platform/ui/Edit.h"
#include "platform/ui/WindowParts.h"
#include "sales/URelatoriosRanking.h"

namespace {

// The name bounds the boxes first hold: a name sorting outside them (one
// beginning with a digit, say) is left out.
const QString kNomeInicial = QStringLiteral("AAAAA");
const QString kNomeFinal = QStringLiteral("ZZZZZ");
// Compared with the radio group's checkedId: a match orders the arrears report by balance, or a
// product ranking by value.
constexpr int kPorSaldo = 1;
constexpr int kPorValor = 1;

// An empty, named Edit placed in the given parent.
Edit* nameBox(QWidget* parent, const char* name) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

// ---- clients in arrears

TFFiltroRelatorioClientesInadimplentes::TFFiltroRelatorioClientesInadimplentes(QWidget* owner)
    : ListReportFilter(owner) {
    setObjectName(QStringLiteral("FFiltroRelatorioClientesInadimplentes"));
    setWindowTitle(QStringLiteral("Relatório de Clientes Clientes Inadimplentes"));
    txtInicio = nameBox(inputArea(), "txtInicio");
    txtFim = nameBox(inputArea(), "txtFim");
    addInput(QStringLiteral("Do nome: "), txtInicio);
    addInput(QStringLiteral("Até o nome: "), txtFim);
    RadioGroup1 =
        addRadioGroup("RadioGroup1", QStringLiteral("Ordenar por: "),
                      {QStringLiteral("Ordem Alfabética"), QStringLiteral("Saldo Devedor")});
    // Return, Enter or Down in the end-name box clicks Visualizar, so the range can be confirmed
    // from the keyboard.
    txtFim->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnVisualizar}});
    adjustSize();
}

void TFFiltroRelatorioClientesInadimplentes::FormShow() {
    // Each show resets the bounds, dropping names typed in an earlier showing.
    txtInicio->setText(kNomeInicial);
    txtFim->setText(kNomeFinal);
    ListReportFilter::FormShow();
    // Focus is set last, after whatever the base's FormShow does.
    txtInicio->setFocus(Qt::OtherFocusReason);
}

void TFFiltroRelatorioClientesInadimplentes::gerar_relatorio() {
    FRelatorioClientesInadiplentes = new TFRelatorioClientesInadiplentes(this);
    // The third argument is true only when the checked id equals kPorSaldo; any other id, or none
    // checked, gives alphabetical order.
    FRelatorioClientesInadiplentes->abrir(txtInicio->Text(), txtFim->Text(),
                                          RadioGroup1->checkedId() == kPorSaldo);
}

Report& TFFiltroRelatorioClientesInadimplentes::builtReport() {
    return *FRelatorioClientesInadiplentes->QuickRep1;
}

// ---- clients who buy most

TFFiltroRelatorioClientesMaisComp::TFFiltroRelatorioClientesMaisComp(QWidget* owner)
    : ListReportFilter(owner) {
    setObjectName(QStringLiteral("FFiltroRelatorioClientesMaisComp"));
    setWindowTitle(QStringLiteral("Filtro de Relatório dos Clientes que mais Compram"));
    addPeriod(PeriodDefault::AnoAtual);
    adjustSize();
}

void TFFiltroRelatorioClientesMaisComp::gerar_relatorio() {
    // The dates are read before the report window is made, so any failure reading them happens
    // first.
    const QDate inicial = dataInicial();
    const QDate final = dataFinal();
    FRelatorioClientesMaisCompram = new TFRelatorioClientesMaisCompram(this);
    FRelatorioClientesMaisCompram->abrir(inicial, final);
}

Report& TFFiltroRelatorioClientesMaisComp::builtReport() {
    return *FRelatorioClientesMaisCompram->QuickRep1;
}

// ---- product rankings

TFFiltroRelatorioProdutosVendidosRanking::TFFiltroRelatorioProdutosVendidosRanking(
    QWidget* owner, bool maisVendidos)
    : ListReportFilter(owner), maisVendidos_(maisVendidos) {
    addPeriod(PeriodDefault::AnoAtual);
    // The flag picks the wording of the two order choices; their order, quantity then value, is
    // the same either way.
    const QStringList itens = maisVendidos ? QStringList{QStringLiteral("Quantidade mais Vendida"),
                                                         QStringLiteral("Valor mais Vendido")}
                                           : QStringList{QStringLiteral("Quantidade menos Vendida"),
                                                         QStringLiteral("Valor menos Vendido")};
    // No adjustSize here: each subclass calls it after setting its name and title.
    RadioGroup1 = addRadioGroup("RadioGroup1", QStringLiteral("Ordenar por: "), itens);
}

void TFFiltroRelatorioProdutosVendidosRanking::gerar_relatorio() {
    const QDate inicial = dataInicial();
    const QDate final = dataFinal();
    FRelatorioProdutosMaisVend = new TFRelatorioProdutosMaisVend(this);
    TFRelatorioProdutosMaisVend& relatorio = *FRelatorioProdutosMaisVend;
    // The same title goes to the report's label and to its report title.
    const QString titulo = maisVendidos_ ? QStringLiteral("Relatório de Produtos mais Vendidos")
                                         : QStringLiteral("Relatório de Produtos menos Vendidos");
    relatorio.lblTitulo->setCaption(titulo);
    relatorio.QuickRep1->setReportTitle(titulo);
    relatorio.txtDescricao->setCaption(
        (maisVendidos_
             ? QStringLiteral("Este relatório se refere aos produtos mais vendidos no período de ")
             : QStringLiteral(
                   "Este relatório se refere aos produtos menos vendidos no período de ")) +
        txtDataInicial->Text() + QStringLiteral(" à ") + txtDataFinal->Text());
    // Passes two flags: order by value (checked id equals kPorValor), and most rather than least
    // sold.
    relatorio.abrir(inicial, final, {RadioGroup1->checkedId() == kPorValor, maisVendidos_});
}

Report& TFFiltroRelatorioProdutosVendidosRanking::builtReport() {
    return *FRelatorioProdutosMaisVend->QuickRep1;
}

TFFiltroRelatorioProdutosMaisVendidos::TFFiltroRelatorioProdutosMaisVendidos(QWidget* owner)
    : TFFiltroRelatorioProdutosVendidosRanking(owner, true) {
    // The subclasses only fix the flag, name and title.
    setObjectName(QStringLiteral("FFiltroRelatorioProdutosMaisVendidos"));
    setWindowTitle(QStringLiteral("Filtro Relatório Produtos Mais Vendidos"));
    adjustSize();
}

TFFiltroRelatorioProdutosMenosVendidos::TFFiltroRelatorioProdutosMenosVendidos(QWidget* owner)
    : TFFiltroRelatorioProdutosVendidosRanking(owner, false) {
    setObjectName(QStringLiteral("FFiltroRelatorioProdutosMenosVendidos"));
    setWindowTitle(QStringLiteral("Filtro Relatório Produtos Menos Vendidos"));
    adjustSize();
}

// ---- sellers' performance

TFFiltroRelatorioRendimentoVendedores::TFFiltroRelatorioRendimentoVendedores(QWidget* owner)
    : ListReportFilter(owner) {
    setObjectName(QStringLiteral("FFiltroRelatorioRendimentoVendedores"));
    setWindowTitle(QStringLiteral("Filtro de Relatório do Rendimento dos Vendedores"));
    addPeriod(PeriodDefault::AnoAtual);
    previewFromLastDate();
    adjustSize();
}

void TFFiltroRelatorioRendimentoVendedores::gerar_relatorio() {
    // Dates first, then the window, its caption and abrir.
    const QDate inicial = dataInicial();
    const QDate final = dataFinal();
    FRelatorioRendimentoVendedores = new TFRelatorioRendimentoVendedores(this);
    FRelatorioRendimentoVendedores->txtDescricao->setCaption(
        QStringLiteral("Relatório de rendimento dos vendedores no período de: ") +
        txtDataInicial->Text() + QStringLiteral(" à ") + txtDataFinal->Text());
    FRelatorioRendimentoVendedores->abrir(inicial, final);
}

Report& TFFiltroRelatorioRendimentoVendedores::builtReport() {
    // Valid only once gerar_relatorio has set FRelatorioRendimentoVendedores.
    return *FRelatorioRendimentoVendedores->QuickRep1;
}
