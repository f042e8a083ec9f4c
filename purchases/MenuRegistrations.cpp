#include "purchases/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "purchases/UConsultaCompras.h"

void registerPurchasesWindows() {
    registerMenuWindow(QStringLiteral("TFConsultaCompras"), FConsultaCompras);
}
