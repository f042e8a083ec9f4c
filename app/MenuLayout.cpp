/*
 * Builds the main menu bar from a flat table of entries with nesting levels and keeps indexes over
 * the resulting actions. An entry becomes a menu when the next entry is deeper; every other entry
 * becomes an action that emits itemChosen with its name. Shortcut keys are not set on the actions.
 * Instead, one QShortcut per distinct key calls pressShortcut, which triggers the first entry in
 * table order with that key, but only when it and every menu above it are enabled and visible. The
 * indexes answer lookups by name, caption or position, and disableEmptyMenus turns off menus with
 * nothing usable inside.
 */
#include "app/MenuLayout.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

const std::vector<MenuEntry>& mainMenuEntries() {
    // Each row is level, object name, caption, key text and, optionally, hidden. Level 0 is a menu
    // of the bar, level 1 an item of the last level-0 menu, and level 2 an item of the last
    // level-1 menu. A row followed by a deeper one becomes a menu: RelatoriosContasReceber1
    // becomes a submenu holding the five level-2 rows after it. Sair1, with nothing after it,
    // becomes a plain action on the bar.
    static const std::vector<MenuEntry> entries = {
        {0, "Cadastros1", "Cadastros", ""},
        {1, "Produtos1", "Produtos", "F1"},
        {1, "GruposdeProdutos1", "Grupos de Produtos", ""},
        {1, "SubgruposdeGrupos1", "Subgrupos de Grupos de Produtos", ""},
        {1, "Setores1", "Setores", ""},
        {1, "Funcionarios1", "Funcionários", "F9"},
        {1, "Fornecedores1", "Fornecedores", "F5"},
        {1, "Clientes1", "Clientes", "F6"},
        {1, "Transportadoras1", "Transportadoras", ""},
        {1, "Bancos1", "Bancos", "F9"},
        {1, "ContasBancarias1", "Contas Bancárias", "F10"},
        {1, "DadosdaEmpresa1", "Dados da Empresa", "F7"},
        {1, "CentrodeCustos1", "Centro de Custos", ""},
        {1, "TiposdeReceitasDespesas1", "Cadastro de Tipos de Receitas/Despesas", "F11"},

        {0, "OrdemProducao1", "Ordem Produção", ""},
        {1, "OrdemdeProducao1", "Ordem de Produção", ""},
        {1, "ConsultasdeOrdemdeProducao1", "Consultas de Ordem de Produção", ""},
        {1, "RelOrdensProducaoPeriodo1", "Relatório de Ordens de Produção por Período", ""},
        {1, "RelOrdensProducaoFuncionario1", "Relatório de Ordens de Produção por Funcionário", ""},
        {1, "RelProdutosRequisitados1", "Relatório de Produtos Requisitados em Ordens de Produção",
         ""},
        {1, "RelMateriasUtilizadas1",
         "Relatório de Matérias Primas Utilizadas em Ordens de Produção ", ""},
        {1, "GraficoOrdemProducaoValor1", "Gráfico de Produtos das Ordens de Produção por Valor",
         ""},
        {1, "GraficoOrdemProducaoQtd1", "Gráfico de Produtos das Ordens de Produção por Quantidade",
         ""},
        {1, "GraficoFabricadosPeriodo1", "Gráfico de Produtos Fabricados por Período", ""},

        {0, "Vendas1", "Vendas", ""},
        {1, "NovaVenda1", "Nova Venda", "Ctrl+V"},
        {1, "ConsultarVendas1", "Consultar Vendas", ""},
        {1, "RelVendasDia1", "Relatório de Vendas do Dia", ""},
        {1, "RelVendasMes1", "Relatório de Vendas do Mês", ""},
        {1, "RelVendasAno1", "Relatório de Vendas do Ano", ""},
        {1, "RelVendasPeriodo1", "Relatório de Vendas por Período", ""},
        {1, "RelVendasCliente1", "Relatório de Vendas por Cliente", ""},
        {1, "RelVendasVendedor1", "Relatório de Vendas por Vendendor", ""},
        {1, "RelVendasEstado1", "Relatório de Vendas por Estado", ""},
        {1, "RelClientesInadimplentes1", "Relatório de Clientes Inadimplentes", ""},
        {1, "RelClientesMaisCompraram1", "Relatório de Clientes que mais Compraram", ""},
        {1, "RelVendasProduto1", "Relatório de Vendas por Produto", ""},
        {1, "RelVendasGrupo1", "Relatório de Vendas por Grupo de Produtos", ""},
        {1, "RelRendimentosVendedores1", "Relatório de Redimentos dos Vendedores", ""},
        {1, "RelProdutosMaisVendidos1", "Relatório de Produtos mais Vendidos", ""},
        {1, "RelProdutosMenosVendidos1", "Relatório de Produtos menos Vendidos", ""},

        {0, "Compras1", "Compras", ""},
        {1, "NovaCompra1", "Nova Compra de Produtos", "Ctrl+C"},
        {1, "ConsultarCompras1", "Consultar Compras", ""},
        {1, "RelComprasFornecedor1", "Relatório de Compras por Fornecedor", ""},
        {1, "RelComprasProduto1", "Relatório de Compras por Produto", ""},
        {1, "RelComprasPeriodo1", "Relatório de Compras por Período", ""},
        {1, "RelComprasEmpresa1", "Relatório de Compras por Empresa", ""},
        {1, "RelComprasTransportadora1", "Relatório de Compras por Transportadora", ""},

        {0, "Financeiro1", "Financeiro", ""},
        {1, "ContasReceber1", "Contas à Receber", "Ctrl+R"},
        {1, "RelatoriosContasReceber1", "Relatórios de Contas à Receber", ""},
        {2, "RelContRecDia1", "Relatório de Contas à Receber do Dia", ""},
        {2, "RelContRecMes1", "Relatório de Contas à Receber do Mês", ""},
        {2, "RelContRecPeriodo1", "Relatório de Contas à Receber por Período", ""},
        {2, "RelContRecCliente1", "Relatório de Contas à Receber por Cliente", ""},
        {2, "RelContRecTodas1", "Relatório de Contas à Receber Todas", ""},
        {1, "ContasPagar1", "Contas à Pagar", "Ctrl+P"},
        {1, "RelatoriosContasPagar1", "Relatórios de Contas à Pagar", ""},
        {2, "RelContPagDia1", "Relatório de Contas à Pagar do Dia", ""},
        {2, "RelContPagMes1", "Relatório de Contas à Pagar do Mês", ""},
        {2, "RelContPagPeriodo1", "Relatório de Contas à Pagar por Período", ""},
        {2, "RelContPagFornecedor1", "Relatório de Contas à Pagar por Fornecedor", ""},
        {2, "RelContPagTodas1", "Relatório de Contas à Pagar Todas", ""},
        {1, "SaquesBancarios1", "Lançamento de Saques Bancários", ""},
        {1, "DepositosBancarios1", "Lançamento de Depósitos Bancários", ""},
        {1, "ConsultaSaquesDepositos1", "Consulta de Saques e Depósitos", ""},
        {1, "ChequesEmitidos1", "Lançamento de Cheques Emitidos", ""},
        {1, "ChequesRecebidos1", "Lançamento de Cheques Recebidos", ""},
        {1, "ConsultaCheques1", "Consulta de Cheques Emitidos e Recebidos", ""},
        {1, "MovimentacaoCaixa1", "Lançamentos de Movimentação Financeira no Caixa", ""},
        {1, "ConsultarFluxoCaixa1", "Consultar de Fluxo de Caixa", ""},
        {2, "FluxoCaixaDiario1", "Consulta de Fluxo de Caixa Diário", ""},
        {2, "FluxoCaixaMensal1", "Consulta de Fluxo de Caixa Mensal", ""},
        {2, "FluxoCaixaAno1", "Consulta de Fluxo de Caixa do Ano", ""},
        {2, "FluxoCaixaPeriodo1", "Consulta de Fluxo de Caixa no Período", ""},
        {1, "RelatoriosFluxoCaixa1", "Relatórios de Fluxo de Caixa", ""},
        {2, "RelFluxoCaixaDiario1", "Relatório de Fluxo de Caixa Diário", ""},
        {2, "RelFluxoCaixaMensal1", "Relatório de Fluxo de Caixa Mensal", ""},
        {2, "RelFluxoCaixaAnual1", "Relatório de Fluxo de Caixa Anual", ""},
        {2, "RelFluxoCaixaPeriodo1", "Relatório de Fluxo de Caixa por Período", ""},
        {1, "RelatorioLucratividade1", "Relatório de Lucratividade", ""},

        {0, "Estoque1", "Estoque", ""},
        {1, "EntradaProdutos1", "Entrada de Produtos no Estoque", "Ctrl+E"},
        {1, "SaidaProdutos1", "Saída de Produtos no Estoque", "Ctrl+S"},
        {1, "ConsultaEntradas1", "Consulta de Entradas", "Ctrl+N"},
        {1, "ConsultaSaidas1", "Consulta de Saídas", "Ctrl+A"},
        {1, "RelMovimentacoes1", "Relatório de Movimentações", "Shift+M"},
        {1, "RelEstoque1", "Relatório de Estoque", "Shift+Q"},
        {1, "GraficosMovimentacoes1", "Gráficos de Movimentações e Estoque", "Shift+M"},
        {1, "RelEntradas1", "Relatório de Entradas", "Shift+E"},
        {1, "RelSaidas1", "Relatório de Saídas", "Shift+S"},
        {1, "RelClientes1", "Relatório de Clientes", "Shift+C"},
        {1, "RelFornecedores1", "Relatório de Fornecedores", "Shift+F"},
        {1, "RelProdutos1", "Relatório de Produtos", "Shift+P"},
        {1, "RelGrupos1", "Relatório de Grupos", "Shift+G"},
        {1, "RelSubgrupos1", "Relatório de Subgrupos", "Shift+U"},
        {1, "RelCentroCustos1", "Relatório de Centro de Custos", "Shift+N"},
        {1, "ListaPrecosCompra1", "Lista de Preços de Compra", ""},
        {1, "ListaPrecosVenda1", "Lista de Preços de Venda", ""},

        {0, "Documentos1", "Documentos", ""},
        {1, "Orcamento1", "Orçamento", ""},
        {1, "ConsultaOrcamentos1", "Consulta de Orçamentos", ""},
        {1, "PedidoCompra1", "Pedido de Compra", ""},
        {1, "ConsultaPedidosCompra1", "Consulta de Pedidos de Compra", ""},
        {1, "TransformarPedidoCompra1", "Transformar Pedido de Compra em Compra", ""},
        {1, "ImprimirRecibo1", "Imprimir Recibo", ""},
        {1, "NotaPromissoria1", "Nota Promissória", ""},

        {0, "Sistema1", "Sistema", ""},
        {1, "Sobre1", "Sobre", ""},
        {1, "CadastroUsuarios1", "Cadastro de Usuários", ""},
        {1, "EtiquetasA41", "Impressão de Etiquetas em A4", ""},
        {1, "EtiquetasConfiguravel1", "Impressão de Etiquetas Configurável", ""},
        {1, "Etiquetas3e4Colunas1", "Impressão de Etiquetas de 3 e 4 Colunas", ""},
        {1, "Ferramentas1", "Ferramentas", ""},
        {2, "Calculadora1", "Calculadora", ""},
        {2, "Calendario1", "Calendário", ""},
        {2, "BlocodeNotas1", "Bloco de Notas", ""},
        {2, "TecladoVirtual1", "Teclado Virtual", ""},

        {0, "Configuracoes1", "Configurações", ""},
        {1, "RealizarRestaurarBackup1", "Realizar/Restaurar Backup", ""},
        {1, "BaixarAtualizacao1", "Baixar Atualização", "", true},
        {1, "Suporte1", "Suporte", ""},
        {1, "InstalacaoemRede1", "Instalação em Rede", ""},
        {1, "AlterarAparencia1", "Alterar Aparência do Programa e Plano de Fundo", ""},
        {1, "ParametrosSistema1", "Parâmetros do Sistema", ""},
        {1, "ConfiguracaoBancoDados1", "Configuração e Consulta do Banco de Dados", ""},

        {0, "Sair1", "Sair", ""},
    };
    return entries;
}

const std::vector<ToolButtonEntry>& toolbarEntries() {
    // The name and caption of each toolbar button. btnProdutos and btnContato are also the button
    // names the language table relabels.
    static const std::vector<ToolButtonEntry> entries = {
        {"btnProdutos", "Produtos"},
        {"btnContato", "Clientes"},
        {"btnOrcamento", "Orçamento"},
        {"btnVenda", "Venda Produtos"},
        {"btnPedidoCompra", "Pedido de Compra"},
        {"btnContRec", "Contas à Receber"},
        {"btnContPag", "Contas à Pagar"},
        {"btnCompra", "Compra Produtos"},
        {"btnConsultarVendas", "Consultar Vendas"},
        {"btnVendedor", "Funcionários"},
        {"btnFornecedor", "Fornecedores"},
        {"btnChequesRecebidos", "Cheques Recebidos"},
        {"btnChequeEmitidos", "Cheques Emitidos"},
        {"btnConsultarCompras", "Consultar Compras"},
        {"btnConsultaEstoque", "Relatório Estoque"},
        {"btnMateriaPrima", "Matéria Prima"},
        {"btnEntradaMateriaPrima", "Entrad.Mat.Prima"},
        {"btnSaidaMateriaPrima", "Saída Mat. Prima"},
        {"btnOrdemProducao", "Ordem de Produção"},
        {"btnCompraMateriaPrima", "Compra Mat. Prima"},
        {"btnEncargos", "Encargos"},
        {"btnPessoal", "Custo Pessoal"},
        {"btnImobilizado", "Imobilizado"},
        {"btnRelatorioMateria", "Estoque Mat. Prim."},
    };
    return entries;
}

// Parented to the bar, so it is deleted with the bar.
MainMenuBar::MainMenuBar(QMenuBar* bar, QWidget* window) : QObject(bar) {
    const auto& entries = mainMenuEntries();
    std::vector<QMenu*> openMenus;  // openMenus[level - 1] is the menu that takes level entries
    for (size_t i = 0; i < entries.size(); ++i) {
        // A row is a menu exactly when the next row is deeper, as with Cadastros1 (level 0)
        // followed by Produtos1 (level 1). The last row never is.
        const bool hasChildren = i + 1 < entries.size() && entries[i + 1].level > entries[i].level;
        addEntry(entries[i], openMenus, bar, hasChildren);
    }

    // One toolkit shortcut per distinct key; the dispatch picks the owner.
    QList<QKeySequence> seen;
    for (const auto& entry : entries) {
        // Key texts are parsed with fromString; an empty text gives an empty sequence and no
        // shortcut.
        const QKeySequence key = QKeySequence::fromString(QString::fromUtf8(entry.shortcut));
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen << key;
        auto* shortcut = new QShortcut(key, window);
        // The shortcut is active while the given window is the active top-level window.
        shortcut->setContext(Qt::WindowShortcut);
        // The key is captured by value, so each lambda dispatches its own sequence.
        connect(shortcut, &QShortcut::activated, this, [this, key] { pressShortcut(key); });
    }
}

// The caller decides isMenu from the next row. For a row of level n above 0, openMenus must
// already hold at least n menus, built by the rows before it.
void MainMenuBar::addEntry(const MenuEntry& entry, std::vector<QMenu*>& openMenus, QMenuBar* bar,
                           bool isMenu) {
    const QString caption = QString::fromUtf8(entry.caption);
    const QString name = QString::fromUtf8(entry.name);
    const QKeySequence key = QKeySequence::fromString(QString::fromUtf8(entry.shortcut));
    // Dropping menus deeper than this row leaves the last menu of the level above at the back. For
    // a level-1 row after a level-2 row, the submenu is dropped and the top menu is at the back
    // again.
    openMenus.resize(entry.level);
    QAction* action = nullptr;
    if (isMenu) {
        QMenu* menu = entry.level == 0 ? bar->addMenu(caption) : openMenus.back()->addMenu(caption);
        menu->setObjectName(name);
        action = menu->menuAction();
        // menus_ maps the menu's action back to its QMenu, and also marks which actions are menus.
        menus_.insert(action, menu);
        // Pushed so that the following deeper rows land inside this menu.
        openMenus.push_back(menu);
    } else {
        // The key is shown beside the caption; it is dispatched by this class.
        const QString text =
            key.isEmpty() ? caption
                          : caption + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
        // The text after the tab is laid out in the menu's shortcut column, in the platform's own
        // spelling; for example, Ctrl+V appears to the right of Nova Venda.
        action = entry.level == 0 ? bar->addAction(text) : openMenus.back()->addAction(text);
        // The name is emitted, so a choice is identified independently of the caption shown.
        connect(action, &QAction::triggered, this, [this, name] { emit itemChosen(name); });
    }
    // Menu actions get the same object name as their QMenu, so name() works for both kinds.
    action->setObjectName(name);
    // A hidden row is also disabled, so reachable rejects it and disableEmptyMenus does not count
    // it.
    if (entry.hidden) {
        action->setVisible(false);
        action->setEnabled(false);
    }
    if (entry.level > 0)
        parent_.insert(action, openMenus[entry.level - 1]->menuAction());
    // Captions are stored as written in the table, without the key text that the item's own text
    // carries.
    captions_.insert(action, caption);
    if (!key.isEmpty())
        keys_.insert(action, key);
    byName_.insert(name, action);
    // The first row with a given caption keeps it; a later row with the same caption is found only
    // by name.
    if (!byCaption_.contains(caption))
        byCaption_.insert(caption, action);
    // ordered_ keeps table order, so a menu always comes before the rows inside it.
    ordered_.push_back(action);
}

// Names are tried before captions, so a caption that equals some row's name resolves to that row.
QAction* MainMenuBar::action(const QString& nameOrCaption) const {
    if (QAction* found = byName_.value(nameOrCaption))
        return found;
    return byCaption_.value(nameOrCaption);
}

QMenu* MainMenuBar::menu(const QString& nameOrCaption) const {
    QAction* found = action(nameOrCaption);
    // Null for unknown names and for plain items.
    return found ? menus_.value(found) : nullptr;
}

QString MainMenuBar::caption(const QAction* action) const {
    // The table caption, or an empty string for an action this bar did not create.
    return captions_.value(action);
}

QString MainMenuBar::name(const QAction* action) const {
    return action ? action->objectName() : QString();
}

QAction* MainMenuBar::parentMenuAction(const QAction* action) const {
    return parent_.value(action);
}

bool MainMenuBar::isMenu(const QAction* action) const {
    return menus_.contains(action);
}

// Walks from the action up through its menus; a single disabled or hidden step makes it
// unreachable. A null action never enters the loop and gives false.
bool MainMenuBar::reachable(const QAction* action) const {
    for (const QAction* step = action; step; step = parent_.value(step)) {
        if (!step->isEnabled() || !step->isVisible())
            return false;
    }
    return action != nullptr;
}

// First match in table order. Shift+M is written on both RelMovimentacoes1 and
// GraficosMovimentacoes1, so its owner is RelMovimentacoes1. Actions without a key give an empty
// sequence, which a pressed key never equals.
QAction* MainMenuBar::shortcutOwner(const QKeySequence& key) const {
    for (QAction* candidate : ordered_) {
        if (keys_.value(candidate) == key)
            return candidate;
    }
    return nullptr;
}

bool MainMenuBar::pressShortcut(const QKeySequence& key) {
    QAction* owner = shortcutOwner(key);
    // Only the first owner is tried. If it is unreachable, the key does nothing, even when a later
    // row with the same key is reachable.
    if (!reachable(owner))
        return false;
    // trigger emits triggered, and with it itemChosen for that row's name.
    owner->trigger();
    return true;
}

void MainMenuBar::disableEmptyMenus() {
    // Backwards, so that a submenu is settled before the menu that holds it.
    for (auto it = ordered_.rbegin(); it != ordered_.rend(); ++it) {
        QAction* menu = *it;
        if (!isMenu(menu))
            continue;
        // A menu leads somewhere when any direct child is enabled and visible; a submenu disabled
        // a step earlier no longer counts. For example, with all four Ferramentas1 tools disabled,
        // Ferramentas1 is disabled first, and Sistema1 then depends on its other items.
        const bool leadsSomewhere =
            std::any_of(ordered_.begin(), ordered_.end(), [this, menu](const QAction* entry) {
                return parent_.value(entry) == menu && entry->isEnabled() && entry->isVisible();
            });
        // Menus are only ever disabled here, never re-enabled, so a later call does not undo an
        // earlier one.
        if (!leadsSomewhere)
            menu->setEnabled(false);
    }
}

// Menus are counted from 1 among the bar's menus only, and items from 1 in table order, hidden
// ones included; item 0 is the menu itself. For example, actionAt(1, 5) is Funcionarios1, the
// fifth row under Cadastros1. A number past the end gives nullptr.
QAction* MainMenuBar::actionAt(int menu, int item) const {
    const std::vector<QAction*> menus = childrenOf(nullptr);
    if (menu < 1 || menu > static_cast<int>(menus.size()))
        return nullptr;
    QAction* menuAction = menus[menu - 1];
    if (item == 0)
        return menuAction;
    const std::vector<QAction*> items = childrenOf(menuAction);
    return item <= static_cast<int>(items.size()) ? items[item - 1] : nullptr;
}

// With a null parent, only top-level menus are kept, so the plain Sair1 action on the bar is not
// counted. Otherwise every direct child, menu or item, is kept in table order.
std::vector<QAction*> MainMenuBar::childrenOf(const QAction* parent) const {
    std::vector<QAction*> children;
    for (QAction* action : ordered_) {
        if (parentMenuAction(action) == parent && (parent || isMenu(action)))
            children.push_back(action);
    }
    return children;
}
