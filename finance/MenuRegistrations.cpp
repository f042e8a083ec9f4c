#include "finance/MenuRegistrations.h"

#include "core/MenuWindows.h"

void registerFinanceWindows() {}
