#include "sales/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "sales/URecibo.h"

void registerSalesWindows() {
    registerMenuWindow(QStringLiteral("TFRecibo"), FRecibo);
}
