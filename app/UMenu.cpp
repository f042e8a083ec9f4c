/*
 * Builds the main window: a menu bar and a side column of buttons whose object names are keys into
 * one static table of handlers. Each handler lists the window classes it opens and a routine to
 * run when it is dispatched. Items or buttons whose handler is missing, or whose windows are not
 * registered, are disabled when wiring, and dispatch checks this again at each click. On show, the
 * window opens the configuration table, starts the automatic backup timer, shows date, time, title
 * and background, then applies the signed-in user's rights. It also creates sale and purchase
 * header rows before opening their entry windows, and starts external tools.
 */
#include "app/UMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "admin/AccessChecks.h"
#include "admin/UBackup.h"
#include "admin/UBancoDeDados.h"
#include "admin/UCalendario.h"
#include "admin/UComandos.h"
#include "admin/UFiltroEmail.h"
#include "admin/UIdioma.h"
#include "admin/UInstalacaoRede.h"
#include "admin/UPlanoDeFundo.h"
#include "admin/USobre.h"
#include "app/MenuLayout.h"
#include "app/UUsuarios.h"
#include "core/Backup.h"
#include "core/DocumentEntry.h"
#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/Periods.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Processes.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ScreenColor.h"
#include "platform/ui/ScrollingPanel.h"
#include "platform/ui/Seams.h"

namespace {

// The payment type written into new sale and toolbar purchase rows and preselected in their entry
// window's combo, so the row and the combo agree.
const QString kAVista = QStringLiteral("À VISTA");

// ---- What a handler sets on the window it opens, by the window's control names.

void setControlText(Form& window, const char* name, const QString& text) {
    // The platform Edit is tried first, then a plain QLineEdit; a name that matches neither leaves
    // the window unchanged without any error.
    if (auto* edit = window.findChild<Edit*>(QString::fromLatin1(name)))
        edit->setText(text);
    else if (auto* line = window.findChild<QLineEdit*>(QString::fromLatin1(name)))
        line->setText(text);
}

void setComboText(Form& window, const char* name, const QString& text) {
    auto* combo = window.findChild<QComboBox*>(QString::fromLatin1(name));
    if (!combo)
        return;
    // An editable combo takes the text even when no item matches it; otherwise findText gives -1
    // for a missing text, and setCurrentIndex(-1) leaves no item selected.
    if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(combo->findText(text));
}

// Null when the window has no tab widget named "PageControl1"; every caller checks before using
// it.
QTabWidget* pageControl(Form& window) {
    return window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
}

// Index 1 is the second tab; opensOnSearchPage uses it to open a window on that page.
void showPage(Form& window, int index) {
    if (QTabWidget* pages = pageControl(window))
        pages->setCurrentIndex(index);
}

// Preselects the choice `item` of the radio group `group`.
void presetChoice(Form& window, const char* group, const QString& item) {
    // The group is either a DBRadioGroup or any widget holding plain buttons; a missing group is
    // ignored.
    QWidget* box = window.findChild<QWidget*>(QString::fromLatin1(group));
    if (!box)
        return;
    if (auto* radio = qobject_cast<DBRadioGroup*>(box)) {
        // An item not in the group's list gives indexOf -1, which is passed on as it is.
        radio->setItemIndex(radio->items().indexOf(item));
        return;
    }
    // For plain buttons, each button whose caption equals the item is checked; when none matches,
    // the choices stay as they were.
    for (QAbstractButton* choice : box->findChildren<QAbstractButton*>()) {
        if (choice->text() == item)
            choice->setChecked(true);
    }
}

void setCaption(Form& window, const QString& caption) {
    window.setWindowTitle(caption);
}

// Leaves the dataset filtered on column equal to value alone; any earlier filter expression is
// replaced, not combined with it.
void filterDataset(ClientDataset& dataset, const QString& column, const QString& value) {
    dataset.setFiltered(false);
    dataset.setFilter(ClientDataset::equalsFilter(column, value));
    dataset.setFiltered(true);
}

// ---- The handler table.

using Run = std::function<void(TFMenu&)>;

// The handler lists the window, so wired() enables it only while that class is registered; without
// a routine of its own it just opens the window through openWindow.
MenuHandler opens(const char* source, const char* window, Run prepareAndOpen = {}) {
    const QString className = QString::fromLatin1(window);
    if (!prepareAndOpen)
        prepareAndOpen = [className](TFMenu& menu) { menu.openWindow(className); };
    return {QString::fromLatin1(source), {className}, std::move(prepareAndOpen)};
}

// Lists no window, so wired() accepts it as soon as its source is in the table.
MenuHandler acts(const char* source, Run run) {
    return {QString::fromLatin1(source), {}, std::move(run)};
}

// The second tab is selected in the prepare step, after the window is created and before it is
// shown.
MenuHandler opensOnSearchPage(const char* source, const char* window) {
    const QString className = QString::fromLatin1(window);
    return opens(source, window, [className](TFMenu& menu) {
        menu.openWindow(className, [](Form& w) { showPage(w, 1); });
    });
}

// The administrator check runs at each dispatch, not at wiring, so the item stays enabled and a
// refused check just returns; without afterCheck the window is opened plainly.
MenuHandler opensAsAdministrator(const char* source, const char* window, Run afterCheck = {}) {
    const QString className = QString::fromLatin1(window);
    if (!afterCheck)
        afterCheck = [className](TFMenu& menu) { menu.openWindow(className); };
    return opens(source, window, [afterCheck](TFMenu& menu) {
        if (checkAdministrator())
            afterCheck(menu);
    });
}

// Dispatches again under the button's name, so the menu item runs exactly the button's handler,
// e.g. "Produtos1" runs "btnProdutos" with its search flag reset; if the button's handler is not
// wired, nothing happens.
MenuHandler clicksButton(const char* source, const char* button, const char* window) {
    const QString buttonName = QString::fromLatin1(button);
    return opens(source, window, [buttonName](TFMenu& menu) { menu.dispatch(buttonName); });
}

// The receivable and payable report filters shared by both kinds.
MenuHandler titleReport(const char* source, const char* window, const char* modo,
                        const QString& caption) {
    // ModoContas is set before the window is created, so one filter class serves both kinds:
    // "RelContPagDia1" opens TFFiltroRelatorioContRecDia with mode "pagar" and the payable
    // caption.
    const QString className = QString::fromLatin1(window);
    const QString mode = QString::fromLatin1(modo);
    return opensAsAdministrator(source, window, [className, mode, caption](TFMenu& menu) {
        ModoContas = mode;
        menu.openWindow(className, [caption](Form& w) { setCaption(w, caption); });
    });
}

// The period routine runs at each click, not when the static table is built, so a session running
// past midnight gets the current day; an empty PeriodTexts clears both date fields.
MenuHandler cashFlow(const char* source, const char* window, std::function<PeriodTexts()> period) {
    const QString className = QString::fromLatin1(window);
    return opensAsAdministrator(source, window, [className, period](TFMenu& menu) {
        const PeriodTexts dates = period();
        menu.openWindow(className, [dates](Form& w) {
            setControlText(w, "txtDataInicial", dates.inicial);
            setControlText(w, "txtDataFinal", dates.final);
        });
    });
}

MenuHandler bankMovement(const char* source, const QString& natureza, const QString& caption,
                         const QString& tab) {
    // NaturezaMovBancaria is set before the window is created; the dataset filter, caption and
    // first tab's text are applied after creation and before the window is shown.
    return opens(source, "TFMovBancaria", [natureza, caption, tab](TFMenu& menu) {
        NaturezaMovBancaria = natureza;
        menu.openWindow(QStringLiteral("TFMovBancaria"), [natureza, caption, tab](Form& w) {
            filterDataset(*DM->TBMOVBANC, QStringLiteral("NATUREZA"), natureza);
            setCaption(w, caption);
            if (QTabWidget* pages = pageControl(w))
                pages->setTabText(0, tab);
        });
    });
}

MenuHandler cheques(const char* source, const QString& natureza, const QString& caption) {
    // Unlike the bank movement, the cheque table is filtered on NATUREZA before the window is
    // created.
    return opens(source, "TFCheques", [natureza, caption](TFMenu& menu) {
        NaturezaCheque = natureza;
        filterDataset(*DM->TBCHEQUE, QStringLiteral("NATUREZA"), natureza);
        menu.openWindow(QStringLiteral("TFCheques"),
                        [caption](Form& w) { setCaption(w, caption); });
    });
}

MenuHandler stockMovement(const char* source, const char* window, const QString& tipo) {
    const QString className = QString::fromLatin1(window);
    // TBMOVIMENTACAO is filtered on TIPO before the window opens; the text must equal the stored
    // value exactly, so "SAIDA" here and "SAÍDA" for raw material are distinct filters.
    return opens(source, window, [className, tipo](TFMenu& menu) {
        filterDataset(*DM->TBMOVIMENTACAO, QStringLiteral("TIPO"), tipo);
        menu.openWindow(className);
    });
}

MenuHandler movementConsult(const char* source, bool entradas) {
    // The global mode is set first; after the modal window returns, the product table is moved to
    // the product of the current movement row, but only when both tables are open and there are
    // movements.
    return opens(source, "TFConsultaMovimentacoes", [entradas](TFMenu& menu) {
        ModoConsultaMovimentacoes = entradas;
        menu.openWindow(QStringLiteral("TFConsultaMovimentacoes"), {}, [](Form&) {
            ClientDataset& movimentos = *DM->TBMOVIMENTACAO;
            if (!movimentos.Active() || movimentos.IsEmpty() || !DM->TBPRODUTOS->Active())
                return;
            DM->TBPRODUTOS->Locate(QStringLiteral("CODIGO"),
                                   movimentos.FieldByName(QStringLiteral("PRODUTO")).Value());
        });
    });
}

// The movement report filter with its report kind and filter preselected.
MenuHandler movementReport(const char* source, const QString& relatorio, const QString& filtro,
                           const QString& caption) {
    // Both radio groups are preset by caption text, so the texts passed in must equal the buttons'
    // captions exactly.
    return opens(source, "TFFiltroMovimentacoes", [relatorio, filtro, caption](TFMenu& menu) {
        menu.openWindow(QStringLiteral("TFFiltroMovimentacoes"),
                        [relatorio, filtro, caption](Form& w) {
                            presetChoice(w, "RGRelatorio", relatorio);
                            presetChoice(w, "RGFiltro", filtro);
                            setCaption(w, caption);
                        });
    });
}

MenuHandler priceList(const char* source, const QString& tipo, const QString& caption) {
    return opens(source, "TFFiltroRelatorioListaPrecos", [tipo, caption](TFMenu& menu) {
        // TipoListaPrecos is set before the window is created, so one filter class serves the
        // purchase and sale lists.
        TipoListaPrecos = tipo;
        menu.openWindow(QStringLiteral("TFFiltroRelatorioListaPrecos"),
                        [caption](Form& w) { setCaption(w, caption); });
    });
}

MenuHandler rawMaterialMovement(const char* source, const char* window, const QString& tipo) {
    const QString className = QString::fromLatin1(window);
    return opens(source, window, [className, tipo](TFMenu& menu) {
        // Locate only moves to the first row whose TIPO matches; it does not filter, and a failed
        // or skipped Locate still opens the window.
        if (DM->TBMOV_MATERIA->Active())
            DM->TBMOV_MATERIA->Locate(QStringLiteral("TIPO"), tipo);
        menu.openWindow(className);
    });
}

// The flag is false each time the window is created from here, whatever an earlier caller left in
// it.
MenuHandler withPicker(const char* source, const char* window, bool* flag) {
    const QString className = QString::fromLatin1(window);
    return opens(source, window, [className, flag](TFMenu& menu) {
        *flag = false;
        menu.openWindow(className);
    });
}

// Radio captions for presetChoice in TFFiltroMovimentacoes; a change to a caption there needs the
// same change here.
const QString kEntradas = QStringLiteral("Entradas");
const QString kSaidas = QStringLiteral("Saídas");
const QString kEntradasESaidas = QStringLiteral("Entradas e Saídas");
const QString kTudo = QStringLiteral("Selecionar tudo");

// Each source appears once; handlerFor indexes them with QHash::insert, so a source listed twice
// would resolve to its last entry.
std::vector<MenuHandler> buildHandlers() {
    // Clock::today is read at each call of this routine, not once when the table is built.
    const auto today = [] { return Clock::today(); };
    return {
        // ---- Side toolbar.
        withPicker("btnProdutos", "TFProdutos", &ModoPesquisa),
        withPicker("btnContato", "TFCliente", &ModoPesquisa),
        opens("btnOrcamento", "TFOrcamento"),
        opens("btnVenda", "TFNovaVenda", [](TFMenu& m) { m.preCreateSale(); }),
        opens("btnPedidoCompra", "TFPedidoCompra"),
        opens("btnContRec", "TFContasAReceber"),
        opens("btnContPag", "TFContasAPagar"),
        opens("btnCompra", "TFNovaCompra", [](TFMenu& m) { m.preCreatePurchaseFromToolbar(); }),
        opens("btnConsultarVendas", "TFConsultaVendas"),
        withPicker("btnVendedor", "TFVendedor", &ModoPesquisaFuncionario),
        withPicker("btnFornecedor", "TFFornecedor", &ModoPesquisa),
        cheques("btnChequesRecebidos", QStringLiteral("RECEBIDO"),
                QStringLiteral("Lançamento de Cheques Recebidos")),
        cheques("btnChequeEmitidos", QStringLiteral("EMITIDO"),
                QStringLiteral("Lançamento de Cheques Emitidos")),
        opens("btnConsultarCompras", "TFConsultaCompras"),
        opens("btnConsultaEstoque", "TFFiltroEstoque"),
        opens("btnMateriaPrima", "TFMateriaPrima"),
        rawMaterialMovement("btnEntradaMateriaPrima", "TFEntradaMateriaPrima",
                            QStringLiteral("ENTRADA")),
        rawMaterialMovement("btnSaidaMateriaPrima", "TFSaidaMateriaPrima", QStringLiteral("SAÍDA")),
        opens("btnOrdemProducao", "TFOrdemProducao"),
        opens("btnCompraMateriaPrima", "TFCompraMateriaPrima"),
        opens("btnEncargos", "TFEncargos"),
        opens("btnPessoal", "TFPlanilhaPessoal"),
        opens("btnImobilizado", "TFImobilizado"),
        opens("btnRelatorioMateria", "TFFiltroRelatorioMateriaPrima"),

        // ---- Cadastros.
        clicksButton("Produtos1", "btnProdutos", "TFProdutos"),
        withPicker("GruposdeProdutos1", "TFGrupo", &ModoPesquisa),
        withPicker("SubgruposdeGrupos1", "TFSubGrupo", &ModoPesquisa),
        opens("Setores1", "TFSetor"),
        withPicker("Funcionarios1", "TFVendedor", &ModoPesquisaFuncionario),
        withPicker("Fornecedores1", "TFFornecedor", &ModoPesquisa),
        clicksButton("Clientes1", "btnContato", "TFCliente"),
        opens("Transportadoras1", "TFTransportadora"),
        opens("Bancos1", "TFBanco"),
        opens("ContasBancarias1", "TFContaBancaria"),
        opens("DadosdaEmpresa1", "TFEmpresa"),
        opens("CentrodeCustos1", "TFCentroCusto"),
        opens("TiposdeReceitasDespesas1", "TFConta"),

        // ---- Ordem Produção.
        opens("OrdemdeProducao1", "TFOrdemProducao"),
        opens("ConsultasdeOrdemdeProducao1", "TFConsultaOrdemProducacao"),
        opens("RelOrdensProducaoPeriodo1", "TFFiltroRelatorioOrdemProducao"),
        opens("RelOrdensProducaoFuncionario1", "TFFiltroOrdemProducaoPorFuncionario"),
        opens("RelProdutosRequisitados1", "TFFiltroProdFabricados"),
        opens("RelMateriasUtilizadas1", "TFFiltroMateriaOrdemProducao"),
        opens("GraficoOrdemProducaoValor1", "TFGraficoOrdemProducao"),
        opens("GraficoOrdemProducaoQtd1", "TFGraficoOrdemProducaoQtd"),
        opens("GraficoFabricadosPeriodo1", "TFGraficoOrdemProducaoPeriodo"),

        // ---- Vendas.
        clicksButton("NovaVenda1", "btnVenda", "TFNovaVenda"),
        opens("ConsultarVendas1", "TFConsultaVendas"),
        opens("RelVendasDia1", "TFFiltroRelatorioVendasDia"),
        opens("RelVendasMes1", "TFFiltroRelatorioVendasMes"),
        opens("RelVendasAno1", "TFFiltroRelatorioVendasAno"),
        opens("RelVendasPeriodo1", "TFFiltroRelatorioVendasPeriodo"),
        opens("RelVendasCliente1", "TFFiltroRelatorioVendasPorCliente"),
        opens("RelVendasVendedor1", "TFFiltroRelatorioVendasPorVendedor"),
        opens("RelVendasEstado1", "TFFiltroRelatorioVendasPorEstado"),
        opens("RelClientesInadimplentes1", "TFFiltroRelatorioClientesInadimplentes"),
        opens("RelClientesMaisCompraram1", "TFFiltroRelatorioClientesMaisComp"),
        opens("RelVendasProduto1", "TFFiltroRelatorioVendasProduto"),
        opens("RelVendasGrupo1", "TFFiltroRelatorioItensVendidosPorGrupo"),
        opens("RelRendimentosVendedores1", "TFFiltroRelatorioRendimentoVendedores"),
        opens("RelProdutosMaisVendidos1", "TFFiltroRelatorioProdutosMaisVendidos"),
        opens("RelProdutosMenosVendidos1", "TFFiltroRelatorioProdutosMenosVendidos"),

        // ---- Compras.
        opens("NovaCompra1", "TFNovaCompra", [](TFMenu& m) { m.preCreatePurchaseFromMenu(); }),
        opens("ConsultarCompras1", "TFConsultaCompras"),
        opens("RelComprasFornecedor1", "TFFiltroRelatorioComprasFornecedor"),
        opens("RelComprasProduto1", "TFFiltroRelatoriosComprasProduto"),
        opens("RelComprasPeriodo1", "TFFiltroRelatorioCompraPeriodo"),
        opens("RelComprasEmpresa1", "TFFiltroRelatorioCompraEmpresa"),
        opens("RelComprasTransportadora1", "TFFiltroRelatorioCompraTransportadora"),

        // ---- Financeiro.
        opens("ContasReceber1", "TFContasAReceber"),
        titleReport("RelContRecDia1", "TFFiltroRelatorioContRecDia", "receber",
                    QStringLiteral("Filtro de Relatório de Contas à Receber do Dia")),
        titleReport("RelContRecMes1", "TFFiltroRelatorioContRecMes", "receber",
                    QStringLiteral("Filtro de Relatório de Contas à Receber do Mês")),
        titleReport("RelContRecPeriodo1", "TFFiltroRelatorioContRecPeriodo", "receber",
                    QStringLiteral("Filtro de Relatório de Contas à Receber do Período")),
        opensAsAdministrator("RelContRecCliente1", "TFFiltroRelatorioContRecCliente"),
        titleReport("RelContRecTodas1", "TFFiltroRelatorioContRecTodas", "receber",
                    QStringLiteral("Filtro de Relatório de Contas à Receber")),
        opens("ContasPagar1", "TFContasAPagar"),
        titleReport("RelContPagDia1", "TFFiltroRelatorioContRecDia", "pagar",
                    QStringLiteral("Filtro de Relatório de Contas à Pagar do Dia")),
        titleReport("RelContPagMes1", "TFFiltroRelatorioContRecMes", "pagar",
                    QStringLiteral("Filtro de Relatório de Contas à Pagar do Mês")),
        titleReport("RelContPagPeriodo1", "TFFiltroRelatorioContRecPeriodo", "pagar",
                    QStringLiteral("Filtro de Relatório de Contas à Pagar do Período")),
        opensAsAdministrator("RelContPagFornecedor1", "TFFiltroRelatorioContPagFornecedor"),
        titleReport("RelContPagTodas1", "TFFiltroRelatorioContRecTodas", "pagar",
                    QStringLiteral("Filtro de Relatório de Contas à Pagar")),
        bankMovement("SaquesBancarios1", QStringLiteral("SAQUE"),
                     QStringLiteral("Lançamento de Saque"), QStringLiteral("Saque")),
        bankMovement("DepositosBancarios1", QStringLiteral("DEPÓSITO"),
                     QStringLiteral("Lançamento de Depósito"), QStringLiteral("Depósito")),
        opensAsAdministrator("ConsultaSaquesDepositos1", "TFConsultaMovBancaria"),
        cheques("ChequesEmitidos1", QStringLiteral("EMITIDO"),
                QStringLiteral("Lançamento de Cheques Emitidos")),
        cheques("ChequesRecebidos1", QStringLiteral("RECEBIDO"),
                QStringLiteral("Lançamento de Cheques Recebidos")),
        opens("ConsultaCheques1", "TFConsultaCheques"),
        opens("MovimentacaoCaixa1", "TFMovCaixa"),
        cashFlow("FluxoCaixaDiario1", "TFConsultaFluxoCaixa",
                 [today] { return periodoDia(today()); }),
        cashFlow("FluxoCaixaMensal1", "TFConsultaFluxoCaixa",
                 [today] { return periodoMes(today()); }),
        cashFlow("FluxoCaixaAno1", "TFConsultaFluxoCaixa", [today] { return periodoAno(today()); }),
        cashFlow("FluxoCaixaPeriodo1", "TFConsultaFluxoCaixa",
                 [] {
                     // The period entry uses this fixed wide range instead of a period derived
                     // from today.
                     return PeriodTexts{QStringLiteral("01/01/1900"), QStringLiteral("31/12/2500")};
                 }),
        cashFlow("RelFluxoCaixaDiario1", "TFFiltroFluxoDeCaixa",
                 [today] { return periodoDia(today()); }),
        cashFlow("RelFluxoCaixaMensal1", "TFFiltroFluxoDeCaixa",
                 [today] { return periodoMes(today()); }),
        cashFlow("RelFluxoCaixaAnual1", "TFFiltroFluxoDeCaixa",
                 [today] { return periodoAno(today()); }),
        cashFlow("RelFluxoCaixaPeriodo1", "TFFiltroFluxoDeCaixa", [] { return PeriodTexts{}; }),
        opens("RelatorioLucratividade1", "TFFiltroRelatorioLucrContas"),

        // ---- Estoque.
        stockMovement("EntradaProdutos1", "TFEntrada", QStringLiteral("ENTRADA")),
        stockMovement("SaidaProdutos1", "TFSaida", QStringLiteral("SAIDA")),
        movementConsult("ConsultaEntradas1", true),
        movementConsult("ConsultaSaidas1", false),
        movementReport("RelMovimentacoes1", kEntradasESaidas, kTudo,
                       QStringLiteral("Relatório de Movimentações no Estoque")),
        opens("RelEstoque1", "TFFiltroEstoque"),
        opens("GraficosMovimentacoes1", "TFGraficos"),
        movementReport("RelEntradas1", kEntradas, kTudo, QStringLiteral("Relatório de Entradas")),
        movementReport("RelSaidas1", kSaidas, kTudo, QStringLiteral("Relatório de Saídas")),
        movementReport("RelClientes1", kSaidas, QStringLiteral("Cliente"),
                       QStringLiteral("Relatório de Clientes")),
        movementReport("RelFornecedores1", kEntradas, QStringLiteral("Fornecedor"),
                       QStringLiteral("Relatório de Fornecedores")),
        movementReport("RelProdutos1", kEntradasESaidas, QStringLiteral("Produto"),
                       QStringLiteral("Relatório de Produtos")),
        movementReport("RelGrupos1", kEntradasESaidas, kTudo,
                       QStringLiteral("Relatório de Grupos")),
        movementReport("RelSubgrupos1", kEntradasESaidas, kTudo,
                       QStringLiteral("Relatório de Subgrupos")),
        opens("RelCentroCustos1", "TFFiltroCentroCusto"),
        priceList("ListaPrecosCompra1", QStringLiteral("COMPRA"),
                  QStringLiteral("Filtro de Relatório de Lista de Preços de Compra")),
        priceList("ListaPrecosVenda1", QStringLiteral("VENDA"),
                  QStringLiteral("Filtro de Relatório de Lista de Preços de Venda")),

        // ---- Documentos.
        opens("Orcamento1", "TFOrcamento"),
        opensOnSearchPage("ConsultaOrcamentos1", "TFOrcamento"),
        opens("PedidoCompra1", "TFPedidoCompra"),
        opensOnSearchPage("ConsultaPedidosCompra1", "TFPedidoCompra"),
        opensOnSearchPage("TransformarPedidoCompra1", "TFPedidoCompra"),
        opens("ImprimirRecibo1", "TFRecibo"),
        opens("NotaPromissoria1", "TFPromissoria"),

        // ---- Sistema.
        opens("Sobre1", "TFSobre"),
        opens("CadastroUsuarios1", "TFUsuarios",
              [](TFMenu& m) {
                  // A refused check returns before the users table is opened or any window is
                  // created.
                  if (!checkAdministrator(true))
                      return;
                  // The users table is opened before the window is created, so the window finds it
                  // open.
                  openIfClosed(*DM->TBUSUARIO);
                  m.openWindow(QStringLiteral("TFUsuarios"));
              }),
        opens("EtiquetasA41", "TFFiltroDeEtiquetas"),
        opens("EtiquetasConfiguravel1", "TFFiltroImpressaoEtiqueta"),
        opens("Etiquetas3e4Colunas1", "TFFiltroEtiquetasPersonalizavel"),
        acts("Calculadora1",
             [](TFMenu& m) {
                 // startTool runs the first installed program of the candidate list, or shows the
                 // given message when none is found.
                 m.startTool(
                     InstallationSettings::current().calculatorPrograms(),
                     QStringLiteral("Nenhuma calculadora está instalada neste computador."));
             }),
        opens("Calendario1", "TFCalendario",
              [](TFMenu& m) { createMenuWindow(QStringLiteral("TFCalendario"), &m).show(); }),
        acts("BlocodeNotas1",
             [](TFMenu& m) {
                 m.startTool(
                     InstallationSettings::current().textEditorPrograms(),
                     QStringLiteral("Nenhum editor de texto está instalado neste computador."));
             }),
        acts("TecladoVirtual1",
             [](TFMenu& m) {
                 m.startTool(
                     InstallationSettings::current().onScreenKeyboardPrograms(),
                     QStringLiteral("Nenhum teclado virtual está instalado neste computador."));
             }),

        // ---- Configurações.
        opens("RealizarRestaurarBackup1", "TFBackup"),
        acts("BaixarAtualizacao1",
             [](TFMenu& m) {
                 // Both connections are closed before the updater starts; the window then closes
                 // whether or not the updater could be started.
                 DM->SQLConnection1->Close();
                 DM->SQLConnection2->Close();
                 showInformation(
                     QStringLiteral("Seu sistema será fechado para realizar a atualização!"));
                 // The updater is looked for in the installation directory and runs with that
                 // directory as its working directory.
                 if (!startProgram(installDir() + QStringLiteral("PRenovo"), {}, installDir()))
                     showError(
                         QStringLiteral("Não foi possível iniciar o programa de atualização."));
                 m.close();
             }),
        acts("Suporte1",
             [](TFMenu&) {
                 // The address comes from the installation settings; when it cannot be opened, the
                 // message shows the address itself.
                 const QString address = InstallationSettings::current().supportWebAddress();
                 if (!openWebAddress(address))
                     showInformation(
                         QStringLiteral("Não foi possível abrir a página de suporte: ") + address);
             }),
        opens("InstalacaoemRede1", "TFInstalacaoRede"),
        opens("AlterarAparencia1", "TFPlanoDeFundo"),
        opens("ParametrosSistema1", "TFParametros"),
        opens("ConfiguracaoBancoDados1", "TFComandos",
              [](TFMenu& m) {
                  // This entry is gated by the support check, while "ComandosAdministrador1" opens
                  // the same window behind the administrator check.
                  if (!checkSupport())
                      return;
                  openIfClosed(*DM->TBUSUARIO);
                  m.openWindow(QStringLiteral("TFComandos"));
              }),
        acts("Sair1", [](TFMenu& m) { m.close(); }),

        // ---- Handlers no item or button reaches.
        {QStringLiteral("BancodeDados1"),
         {QStringLiteral("TFBancoDeDados")},
         [](TFMenu& m) { m.openWindow(QStringLiteral("TFBancoDeDados")); },
         false},
        {QStringLiteral("Idioma1"),
         {QStringLiteral("TFIdioma")},
         [](TFMenu& m) { m.openWindow(QStringLiteral("TFIdioma")); },
         false},
        {QStringLiteral("RelVendasFornecedor1"),
         {QStringLiteral("TFFiltroRelatorioVendasPorFornecedor")},
         [](TFMenu& m) { m.openWindow(QStringLiteral("TFFiltroRelatorioVendasPorFornecedor")); },
         false},
        {QStringLiteral("LeituraXML1"),
         {QStringLiteral("TFLeituraXML")},
         [](TFMenu& m) { m.openWindow(QStringLiteral("TFLeituraXML")); },
         false},
        {QStringLiteral("EtiquetaZebra1"),
         {QStringLiteral("TFEtiquetaZebra")},
         [](TFMenu& m) { m.openWindow(QStringLiteral("TFEtiquetaZebra")); },
         false},
        {QStringLiteral("ImpressaoZebraTLP28441"),
         {QStringLiteral("TFImpressaoZebraTLP2844")},
         [](TFMenu& m) { m.openWindow(QStringLiteral("TFImpressaoZebraTLP2844")); },
         false},
        {QStringLiteral("TrocaMercadorias1"),
         {QStringLiteral("TFTrocaMercadorias")},
         [](TFMenu& m) { m.openWindow(QStringLiteral("TFTrocaMercadorias")); },
         false},
        {QStringLiteral("FiltroEmail1"),
         {QStringLiteral("TFFiltroEmail")},
         [](TFMenu& m) { m.openWindow(QStringLiteral("TFFiltroEmail")); },
         false},
        {QStringLiteral("ComandosAdministrador1"),
         {QStringLiteral("TFComandos")},
         [](TFMenu& m) {
             // The same window as "ConfiguracaoBancoDados1", behind the administrator check
             // instead of the support check.
             if (!checkAdministrator())
                 return;
             openIfClosed(*DM->TBUSUARIO);
             m.openWindow(QStringLiteral("TFComandos"));
         },
         false},
    };
}

// The index is built on the first call; its pointers stay valid because the handler vector is a
// static const that is never resized. An unknown source gives a null pointer.
const MenuHandler* handlerFor(const QString& source) {
    static const QHash<QString, const MenuHandler*> bySource = [] {
        QHash<QString, const MenuHandler*> index;
        for (const MenuHandler& handler : menuHandlers()) index.insert(handler.source, &handler);
        return index;
    }();
    return bySource.value(source);
}

// The users and administration windows the main window opens; registered again at every
// call, so that a registration replaced or removed meanwhile comes back.
void registerAdministrationWindows() {
    registerMenuWindow(QStringLiteral("TFUsuarios"),
                       [](QWidget* owner) -> Form& { return createForm(FUsuarios, owner); });
    registerMenuWindow(QStringLiteral("TFPlanoDeFundo"),
                       [](QWidget* owner) -> Form& { return createForm(FPlanoDeFundo, owner); });
    registerMenuWindow(QStringLiteral("TFBackup"),
                       [](QWidget* owner) -> Form& { return createForm(FBackup, owner); });
    registerMenuWindow(QStringLiteral("TFBancoDeDados"),
                       [](QWidget* owner) -> Form& { return createForm(FBancoDeDados, owner); });
    registerMenuWindow(QStringLiteral("TFInstalacaoRede"),
                       [](QWidget* owner) -> Form& { return createForm(FInstalacaoRede, owner); });
    registerMenuWindow(QStringLiteral("TFComandos"),
                       [](QWidget* owner) -> Form& { return createForm(FComandos, owner); });
    registerMenuWindow(QStringLiteral("TFSobre"),
                       [](QWidget* owner) -> Form& { return createForm(FSobre, owner); });
    registerMenuWindow(QStringLiteral("TFCalendario"),
                       [](QWidget* owner) -> Form& { return createForm(FCalendario, owner); });
    registerMenuWindow(QStringLiteral("TFIdioma"),
                       [](QWidget* owner) -> Form& { return createForm(FIdioma, owner); });
    registerMenuWindow(QStringLiteral("TFFiltroEmail"),
                       [](QWidget* owner) -> Form& { return createForm(FFiltroEmail, owner); });
}

}  // namespace

// Built once on first use; the order is the table's order, which handlerFor only reads.
const std::vector<MenuHandler>& menuHandlers() {
    static const std::vector<MenuHandler> handlers = buildHandlers();
    return handlers;
}

// ---- Background picture.

BackgroundPicture::BackgroundPicture(QWidget* parent) : QWidget(parent) {
    // The object name lets other code find the picture by name.
    setObjectName(QStringLiteral("Image1"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// An unreadable or missing image throws std::runtime_error with a Portuguese message and leaves
// the current picture as it was; the exception goes on to the caller.
void BackgroundPicture::LoadFromFile(const QString& fileName) {
    QImage loaded(fileName);
    if (loaded.isNull())
        throw std::runtime_error(
            QStringLiteral("Não foi possível carregar a imagem %1.").arg(fileName).toStdString());
    setPicture(loaded);
}

void BackgroundPicture::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

// A loaded picture is stretched over the whole widget without keeping its aspect ratio; otherwise
// a diagonal gradient and a centered title are painted.
void BackgroundPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
        return;
    }
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0.0, QColor(24, 58, 99));
    gradient.setColorAt(1.0, QColor(110, 160, 200));
    painter.fillRect(rect(), gradient);
    QFont font(QStringLiteral("Liberation Sans"));
    // The title is an eighth of the height but at least 24 pixels: a height of 600 gives 75, a
    // height of 160 gives 24.
    font.setPixelSize(qMax(24, height() / 8));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Vertexa"));
}

// ---- The window.

TFMenu::TFMenu(QWidget* owner) : Form(owner) {
    // Registration must come before wiring, because wireHandlers asks wired(), which checks that
    // each listed window is registered.
    registerAdministrationWindows();
    // buildWindow creates menu_ and buttons_, which wireHandlers walks, so it must run first.
    buildWindow();
    wireHandlers();
}

TFMenu::~TFMenu() = default;

Form* TFMenu::formVariable() const {
    return FMenu;
}

void TFMenu::buildWindow() {
    setObjectName(QStringLiteral("FMenu"));
    setWindowTitle(QStringLiteral("Vertexa"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    resize(1024, 700);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the menu bar drawn inside the window's own layout instead of a platform-wide menu bar.
    MainMenu1->setNativeMenuBar(false);
    layout->setMenuBar(MainMenu1);
    menu_ = new MainMenuBar(MainMenu1, this);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    Panel1 = new Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    buildToolbar();
    middle->addWidget(Panel1);
    Image1 = new BackgroundPicture(this);
    // Stretch 1 gives the picture all the width the toolbar column leaves.
    middle->addWidget(Image1, 1);
    layout->addLayout(middle, 1);

    auto* status = new Panel(this);
    status->setObjectName(QStringLiteral("StatusPanel"));
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(8, 2, 8, 2);
    txtData = new QLabel(status);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtHorario = new QLabel(status);
    txtHorario->setObjectName(QStringLiteral("txtHorario"));
    // The stretch pushes the date and time to the right end of the status panel.
    statusLayout->addStretch(1);
    statusLayout->addWidget(txtData);
    statusLayout->addSpacing(16);
    statusLayout->addWidget(txtHorario);
    layout->addWidget(status);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A one-second tick for the clock; the timer is started only at the end of FormShow.
    Timer1->setInterval(1000);
    connectHandler(Timer1, &QTimer::timeout, this, &TFMenu::Timer1Timer);
    // No interval is set here; startBackupTimer sets it from the configuration before starting it.
    TimerBackup = new QTimer(this);
    TimerBackup->setObjectName(QStringLiteral("TimerBackup"));
    connectHandler(TimerBackup, &QTimer::timeout, this, &TFMenu::TimerBackupTimer);
    backup_ = new AutomaticBackup(this);
    // The finished signal carries the error text, empty on success, to backupFinished.
    connect(backup_, &AutomaticBackup::finished, this, &TFMenu::backupFinished);
}

// The buttons stand close, so that the column of them keeps within a
// notebook's screen at the desktops' fonts; where the screen is shorter
// still, the column scrolls instead of making the window taller than it.
void TFMenu::buildToolbar() {
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(1);
    for (const ToolButtonEntry& entry : toolbarEntries()) {
        // Captions are UTF-8 text, while the object names are the handler table's keys.
        auto* button = new QPushButton(QString::fromUtf8(entry.caption), Panel1);
        button->setObjectName(QString::fromLatin1(entry.name));
        // The buttons never take keyboard focus away from the rest of the window.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(132);
        column->addWidget(button);
        buttons_.push_back(button);
    }
    column->addStretch(1);
    letScrollWhereShort(*Panel1);
}

// Leaf actions without a wired handler are disabled, actions that open a submenu are left alone,
// each button is connected under its own name and enabled only when wired, and menus left with
// nothing enabled are disabled last.
void TFMenu::wireHandlers() {
    connect(menu_, &MainMenuBar::itemChosen, this, &TFMenu::dispatch);
    for (QAction* action : menu_->actions()) {
        if (!menu_->isMenu(action) && !wired(action->objectName()))
            action->setEnabled(false);
    }
    for (QPushButton* button : buttons_) {
        const QString name = button->objectName();
        // The name is copied into the connection, so the click dispatches under the name the
        // button had when wired.
        connect(button, &QPushButton::clicked, this, [this, name] { dispatch(name); });
        button->setEnabled(wired(name));
    }
    menu_->disableEmptyMenus();
}

// True only when the source has a handler and every window it lists is registered; handlers that
// list no window, such as those made by acts, pass as soon as they exist.
bool TFMenu::wired(const QString& source) {
    const MenuHandler* handler = handlerFor(source);
    if (!handler)
        return false;
    registerAdministrationWindows();
    for (const QString& window : handler->windows) {
        if (!menuWindowRegistered(window))
            return false;
    }
    return true;
}

// Wiring is checked again at each click, so a window whose registration went away after wiring is
// not opened; the handler runs inside runHandler.
void TFMenu::dispatch(const QString& source) {
    const MenuHandler* handler = handlerFor(source);
    if (!handler || !wired(source))
        return;
    runHandler([&] { handler->run(*this); });
}

// The name or caption is resolved by the menu bar wrapper; null when nothing matches.
QAction* TFMenu::item(const QString& nameOrCaption) const {
    return menu_->action(nameOrCaption);
}

QPushButton* TFMenu::button(const QString& name) const {
    for (QPushButton* candidate : buttons_) {
        if (candidate->objectName() == name)
            return candidate;
    }
    return nullptr;
}

void TFMenu::showBackgroundPicture(const QString& fileName) {
    Image1->LoadFromFile(fileName);
}

void TFMenu::setButtonCaption(const QString& name, const QString& caption) {
    if (QPushButton* shown = button(name))
        shown->setText(caption);
}

// menu and item are positions in the menu bar; a missing item is ignored. Text after a tab is
// kept: "Sair\tCtrl+Q" with caption "Fechar" becomes "Fechar\tCtrl+Q".
void TFMenu::setMenuCaption(int menu, int item, const QString& caption) {
    QAction* action = menu_->actionAt(menu, item);
    if (!action)
        return;
    const QString text = action->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));  // the key shown after it stays
    action->setText(tab < 0 ? caption : caption + text.mid(tab));
}

// The timer is stopped before waiting, so no new backup starts during the wait; the return value
// tells the caller whether releaseAutomaticBackup should restart it.
bool TFMenu::holdAutomaticBackup() {
    const bool timerWasActive = TimerBackup->isActive();
    TimerBackup->stop();
    backup_->waitForFinished();
    return timerWasActive;
}

// Restarts the timer with the last interval set, whether or not it was running before the hold.
void TFMenu::releaseAutomaticBackup() {
    TimerBackup->start();
}

// prepare runs on the window createMenuWindow returns, before it is shown modally; after runs once
// the modal call returns.
void TFMenu::openWindow(const QString& className, const std::function<void(Form&)>& prepare,
                        const std::function<void(Form&)>& after) {
    Form& window = createMenuWindow(className, this);
    if (prepare)
        prepare(window);
    showModal(window);
    if (after)
        after(window);
}

// ---- Showing.

void TFMenu::FormShow() {
    // The result of runHandler is kept so the rights step below can run whatever happened here.
    const bool shown = runHandler([this] {
        openIfClosed(*DM->TBCONFIG);
        startBackupTimer();
        showDateAndTime();
        showTitle();
        loadBackground();
    });
    // The rights are applied whatever happened above; a user that cannot be
    // read gets no right.
    UserRights user;
    try {
        // The read's failure is reported only when the steps above succeeded; when they failed,
        // nothing more is reported on top.
        user = rights::readSignedInUser();
    } catch (...) {
        if (shown)
            reportCurrentException();
    }
    rights::applyMainWindowRights(user, *this);
    // Runs again after the rights have disabled items, so a menu left with no enabled item is
    // disabled too.
    menu_->disableEmptyMenus();
    // The clock starts last, after the first date and time were shown above.
    Timer1->start();
}

void TFMenu::startBackupTimer() {
    // The timer is stopped first, so a repeated call never leaves an earlier interval running;
    // only the exact text "SIM" turns the backup on, and a non-positive interval keeps it off.
    ClientDataset& config = *DM->TBCONFIG;
    TimerBackup->stop();
    if (config.FieldByName(QStringLiteral("BACKUP_AUTOMATICO")).AsString() != QLatin1String("SIM"))
        return;
    const int interval =
        backup::timerIntervalMs(config.FieldByName(QStringLiteral("INTERVALO_BACKUP")).AsInteger());
    if (interval <= 0)
        return;
    TimerBackup->setInterval(interval);
    TimerBackup->start();
}

void TFMenu::showDateAndTime() {
    const QDateTime now = Clock::now();
    txtData->setText(DateToStr(now.date()));
    txtHorario->setText(TimeToStr(now.time()));
}

// Commas in the stored version become dots, e.g. "2,5" becomes "2.5"; the output string is cleared
// first.
void TFMenu::informa_versao(QString& versao) {
    const QString stored = DM->TBVERSAO->FieldByName(QStringLiteral("VERSAO")).AsString();
    versao.clear();
    for (const QChar c : stored) versao += (c == QLatin1Char(',')) ? QLatin1Char('.') : c;
}

void TFMenu::showTitle() {
    openIfClosed(*DM->TBVERSAO);
    QString versao;
    informa_versao(versao);
    // A one-character version gets two decimals: "3" becomes "3.00".
    if (versao.length() == 1)
        versao += QStringLiteral(".00");
    openIfClosed(*DM->TBEMPRESA);
    // With no company row, the name is empty and the title ends with the two spaces.
    const QString empresa =
        DM->TBEMPRESA->IsEmpty()
            ? QString()
            : DM->TBEMPRESA->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    setWindowTitle(QStringLiteral("Vertexa - Versão ") + versao + QStringLiteral("  ") + empresa);
}

void TFMenu::loadBackground() {
    // A missing path or one that is not a file is skipped silently; a file that is not a readable
    // image still throws from LoadFromFile.
    const QString picture = readBackgroundPicture();
    if (picture.isEmpty() || !QFileInfo(picture).isFile())
        return;
    Image1->LoadFromFile(picture);
}

void TFMenu::Timer1Timer() {
    showDateAndTime();
}

// The configuration table is reopened at each tick, so the database and backup paths are read as
// currently stored; the backup uses the first connection.
void TFMenu::TimerBackupTimer() {
    ClientDataset& config = *DM->TBCONFIG;
    config.Close();
    config.Open();
    backup_->start(*DM->SQLConnection1,
                   config.FieldByName(QStringLiteral("LOCAL_BANCO_DADOS")).AsString(),
                   config.FieldByName(QStringLiteral("LOCAL_BACKUP_BANCO")).AsString());
}

// Success clears the remembered error, so a failure that comes back later is shown again: fail A,
// fail A (silent), success, fail A (shown).
void TFMenu::backupFinished(const QString& error) {
    if (error.isEmpty()) {
        lastBackupError_.clear();
        return;
    }
    // The same failure at every tick is shown once.
    if (error == lastBackupError_)
        return;
    lastBackupError_ = error;
    showError(QStringLiteral("O backup automático do banco de dados falhou: ") + error);
}

// Both timers stop before the wait, so no new backup or clock tick starts while a running backup
// finishes.
void TFMenu::FormClose() {
    Timer1->stop();
    TimerBackup->stop();
    backup_->waitForFinished();
}

// ---- Rights.

void TFMenu::disableMenu(const QString& caption) {
    // A caption that matches no action is ignored; enableMenu and disableButton do the same for
    // unknown names.
    if (QAction* action = menu_->action(caption))
        action->setEnabled(false);
}

void TFMenu::enableMenu(const QString& caption) {
    if (QAction* action = menu_->action(caption))
        action->setEnabled(true);
}

void TFMenu::disableButton(const QString& name) {
    if (QPushButton* found = button(name))
        found->setEnabled(false);
}

// Every action except "Sair1" is disabled, including the actions that open submenus, and so is
// every button.
void TFMenu::disableEverything() {
    for (QAction* action : menu_->actions()) {
        if (action->objectName() != QLatin1String("Sair1"))
            action->setEnabled(false);
    }
    for (QPushButton* found : buttons_) found->setEnabled(false);
}

// ---- Pre-creation of sale and purchase headers.

void TFMenu::preCreateSale() {
    // The sale table's filter is switched off first, so the new row and the Locate below see every
    // row.
    ClientDataset& venda = *DM->TBVENDA;
    openIfClosed(venda);
    venda.setFiltered(false);
    CodigoVendaAtual = appendWithNewCode(venda, [](ClientDataset& row) {
        row.FieldByName(QStringLiteral("TIPO")).setAsString(kAVista);
        row.FieldByName(QStringLiteral("DATA")).setAsDate(Clock::today());
        markBeingEntered(row);
    });
    // If the new code cannot be found, the entry window is not opened.
    if (!venda.Locate(QStringLiteral("CODIGO"), CodigoVendaAtual))
        return;
    // The row is put in edit state before the window opens on it.
    venda.Edit();
    // The combo is preset to the same payment type that was written into the row.
    openWindow(QStringLiteral("TFNovaVenda"),
               [](Form& w) { setComboText(w, "DBComboBox1", kAVista); });
}

void TFMenu::preCreatePurchaseFromToolbar() {
    // Unlike the sale path, the purchase table's filter is left as it is, so Locate searches
    // within it.
    ClientDataset& compra = *DM->TBCOMPRA;
    openIfClosed(compra);
    CodigoCompraAtual = appendWithNewCode(compra, [](ClientDataset& row) {
        row.FieldByName(QStringLiteral("TIPO")).setAsString(kAVista);
        row.FieldByName(QStringLiteral("DATA")).setAsDate(Clock::today());
        markBeingEntered(row);
    });
    if (!compra.Locate(QStringLiteral("CODIGO"), CodigoCompraAtual))
        return;
    compra.Edit();
    openIfClosed(*DM->TBEMPRESA);
    const qint64 empresa = DM->TBEMPRESA->FieldByName(QStringLiteral("CODIGO")).AsInteger();
    // The company code is copied only when it is above 1; with code 1, EMPRESA keeps whatever the
    // append left.
    if (empresa > 1)
        compra.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    openWindow(QStringLiteral("TFNovaCompra"),
               [](Form& w) { setComboText(w, "DBComboBox1", kAVista); });
}

void TFMenu::preCreatePurchaseFromMenu() {
    // This path writes no TIPO, does no Locate, keeps no code in CodigoCompraAtual and presets no
    // combo; it always copies the current company row's code.
    ClientDataset& compra = *DM->TBCOMPRA;
    openIfClosed(compra);
    appendWithNewCode(compra, [](ClientDataset& row) {
        row.FieldByName(QStringLiteral("DATA")).setAsDate(Clock::today());
        markBeingEntered(row);
    });
    compra.Edit();
    openIfClosed(*DM->TBEMPRESA);
    compra.FieldByName(QStringLiteral("EMPRESA"))
        .setAsInteger(DM->TBEMPRESA->FieldByName(QStringLiteral("CODIGO")).AsInteger());
    openWindow(QStringLiteral("TFNovaCompra"));
}

// ---- Tools.

void TFMenu::startTool(const QStringList& candidates, const QString& missingMessage) {
    // An empty result means no candidate was found and only the given message is shown; a program
    // that fails to start gives an error naming it.
    const QString program = findFirstProgram(candidates);
    if (program.isEmpty()) {
        showInformation(missingMessage);
        return;
    }
    if (!startProgram(program))
        showError(QStringLiteral("Não foi possível iniciar %1.").arg(program));
}
