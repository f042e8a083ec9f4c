/*
 * Enters the purchases windows in the menu registry under their class names, so createMenuWindow
 * can build each one by name. Three document windows are registered first, then the five report
 * filters.
 */
#include "purchases/MenuRegistrations.h"

#include "forms/MenuWindows.h"
#include "purchases/UConsultaCompras.h"
#include "purchases/UFiltroRelatorioCompras.h"
#include "purchases/UNovaCompra.h"
#include "purchases/UPedidoCompra.h"

namespace {

// These names must be exactly the strings callers pass. TFConsultaCompras::SpeedButton1Click, for
// example, opens "TFFiltroRelatorioCompraPeriodo".
void registerPurchaseReports() {
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioCompraPeriodo"),
                       FFiltroRelatorioCompraPeriodo);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioComprasFornecedor"),
                       FFiltroRelatorioComprasFornecedor);
    registerMenuWindow(QStringLiteral("TFFiltroRelatoriosComprasProduto"),
                       FFiltroRelatoriosComprasProduto);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioCompraEmpresa"),
                       FFiltroRelatorioCompraEmpresa);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioCompraTransportadora"),
                       FFiltroRelatorioCompraTransportadora);
}

}  // namespace

void registerPurchasesWindows() {
    registerMenuWindow(QStringLiteral("TFNovaCompra"), FNovaCompra);
    registerMenuWindow(QStringLiteral("TFPedidoCompra"), FPedidoCompra);
    registerMenuWindow(QStringLiteral("TFConsultaCompras"), FConsultaCompras);
    registerPurchaseReports();
}
