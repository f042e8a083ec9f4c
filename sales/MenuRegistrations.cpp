/*
 * Tells the main window's menu which window each name opens. Every call pairs a window's class
 * name with the global pointer of that window. The sales windows are registered directly, while
 * the report and ranking filters are grouped in two helpers that the one public entry runs after
 * them. This file only registers; creating and showing the windows is left to forms/MenuWindows.h.
 */
#include "sales/MenuRegistrations.h"

#include "forms/MenuWindows.h"
#include "sales/UConsultaVendas.h"
#include "sales/UFiltroRelatorioProdutosVendidos.h"
#include "sales/UFiltroRelatorioVendas.h"
#include "sales/UFiltroRelatoriosRanking.h"
#include "sales/UNovaVenda.h"
#include "sales/UOrcamento.h"
#include "sales/UPromissoria.h"
#include "sales/URecibo.h"

namespace {

// Ten filter windows of sales reports, each under its own class name and its own global pointer.
void registerSalesReports() {
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioVendasDia"), FFiltroRelatorioVendasDia);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioVendasMes"), FFiltroRelatorioVendasMes);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioVendasAno"), FFiltroRelatorioVendasAno);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioVendasPeriodo"),
                       FFiltroRelatorioVendasPeriodo);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioVendasPorCliente"),
                       FFiltroRelatorioVendasPorCliente);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioVendasPorVendedor"),
                       FFiltroRelatorioVendasPorVendedor);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioVendasPorEstado"),
                       FFiltroRelatorioVendasPorEstado);
    // No item opens it: only the handler no item reaches.
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioVendasPorFornecedor"),
                       FFiltroRelatorioVendasPorFornecedor);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioVendasProduto"),
                       FFiltroRelatorioVendasProduto);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioItensVendidosPorGrupo"),
                       FFiltroRelatorioItensVendidosPorGrupo);
}

// Five ranking filters, registered the same way as the sales reports.
void registerSalesRankings() {
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioClientesInadimplentes"),
                       FFiltroRelatorioClientesInadimplentes);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioClientesMaisComp"),
                       FFiltroRelatorioClientesMaisComp);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioProdutosMaisVendidos"),
                       FFiltroRelatorioProdutosMaisVendidos);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioProdutosMenosVendidos"),
                       FFiltroRelatorioProdutosMenosVendidos);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioRendimentoVendedores"),
                       FFiltroRelatorioRendimentoVendedores);
}

}  // namespace

// The receipt, promissory note, new sale, budget and sales consult come first, then the two helper
// groups, so this one call registers all twenty names.
void registerSalesWindows() {
    registerMenuWindow(QStringLiteral("TFRecibo"), FRecibo);
    registerMenuWindow(QStringLiteral("TFPromissoria"), FPromissoria);
    registerMenuWindow(QStringLiteral("TFNovaVenda"), FNovaVenda);
    registerMenuWindow(QStringLiteral("TFOrcamento"), FOrcamento);
    registerMenuWindow(QStringLiteral("TFConsultaVendas"), FConsultaVendas);
    registerSalesReports();
    registerSalesRankings();
}
