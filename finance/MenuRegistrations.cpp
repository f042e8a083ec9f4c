#include "finance/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "finance/UEncargos.h"
#include "finance/UImobilizado.h"
#include "finance/UPlanilhaPessoal.h"

void registerFinanceWindows() {
    registerMenuWindow(QStringLiteral("TFEncargos"), FEncargos);
    registerMenuWindow(QStringLiteral("TFPlanilhaPessoal"), FPlanilhaPessoal);
    registerMenuWindow(QStringLiteral("TFImobilizado"), FImobilizado);
}
