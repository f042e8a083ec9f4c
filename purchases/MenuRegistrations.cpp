#include "purchases/MenuRegistrations.h"

#include "core/MenuWindows.h"

void registerPurchasesWindows() {}
