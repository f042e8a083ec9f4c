#include "finance/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "finance/UContasAPagar.h"
#include "finance/UContasAReceber.h"
#include "finance/UFiltroRelatorioContas.h"

namespace {

void registerTitleWindows() {
    registerMenuWindow(QStringLiteral("TFContasAReceber"), FContasAReceber);
    registerMenuWindow(QStringLiteral("TFContasAPagar"), FContasAPagar);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioContRecPeriodo"),
                       FFiltroRelatorioContRecPeriodo);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioContRecDia"), FFiltroRelatorioContRecDia);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioContRecMes"), FFiltroRelatorioContRecMes);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioContRecTodas"),
                       FFiltroRelatorioContRecTodas);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioContRecCliente"),
                       FFiltroRelatorioContRecCliente);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioContPagFornecedor"),
                       FFiltroRelatorioContPagFornecedor);
}

}  // namespace

void registerFinanceWindows() {
    registerTitleWindows();
}
