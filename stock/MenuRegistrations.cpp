#include "stock/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "stock/UFiltroDeEtiquetas.h"
#include "stock/UFiltroImpressaoEtiqueta.h"

void registerStockWindows() {
    registerMenuWindow(QStringLiteral("TFFiltroDeEtiquetas"), FFiltroDeEtiquetas);
    registerMenuWindow(QStringLiteral("TFFiltroImpressaoEtiqueta"), FFiltroImpressaoEtiqueta);
}
