/*
 * Registers the windows of each business folder by calling its registration function once, in a
 * fixed order: registrations, sales, stock, production, purchases, finance.
 */
#include "app/BusinessWindows.h"

#include "finance/MenuRegistrations.h"
#include "production/MenuRegistrations.h"
#include "purchases/MenuRegistrations.h"
#include "registrations/MenuRegistrations.h"
#include "sales/MenuRegistrations.h"
#include "stock/MenuRegistrations.h"

void registerBusinessWindows() {
    registerRegistrationWindows();
    registerSalesWindows();
    registerStockWindows();
    registerProductionWindows();
    registerPurchasesWindows();
    registerFinanceWindows();
}
