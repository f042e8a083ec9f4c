#include "purchases/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "purchases/UPedidoCompra.h"

void registerPurchasesWindows() {
    registerMenuWindow(QStringLiteral("TFPedidoCompra"), FPedidoCompra);
}
