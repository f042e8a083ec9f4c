/*
 * Makes the finance windows reachable by name. Each call hands registerMenuWindow a string,
 * spelled "T" plus the name of the window's pointer variable (as "TFCheques" for FCheques),
 * together with that variable. The pairs fall into four groups: titles, cash, bank and costs.
 * registerFinanceWindows runs the four groups in turn. Other windows ask for windows by such
 * strings, as the cheque window does with "TFBanco", so a string here must match the one its
 * callers pass.
 */
#include "finance/MenuRegistrations.h"

#include "finance/UCheques.h"
#include "finance/UConsultaCheques.h"
#include "finance/UConsultaFluxoCaixa.h"
#include "finance/UConsultaMovBancaria.h"
#include "finance/UContasAPagar.h"
#include "finance/UContasAReceber.h"
#include "finance/UEncargos.h"
#include "finance/UFiltroFluxoDeCaixa.h"
#include "finance/UFiltroRelatorioContas.h"
#include "finance/UFiltroRelatorioLucrContas.h"
#include "finance/UImobilizado.h"
#include "finance/UMovBancaria.h"
#include "finance/UMovCaixa.h"
#include "finance/UPlanilhaPessoal.h"
#include "forms/MenuWindows.h"

namespace {

// The receivable and payable title windows, and the filters of their reports by period, day,
// month, all, client and supplier.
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

void registerCashWindows() {
    registerMenuWindow(QStringLiteral("TFMovCaixa"), FMovCaixa);
    registerMenuWindow(QStringLiteral("TFConsultaFluxoCaixa"), FConsultaFluxoCaixa);
    registerMenuWindow(QStringLiteral("TFFiltroFluxoDeCaixa"), FFiltroFluxoDeCaixa);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioLucrContas"), FFiltroRelatorioLucrContas);
}

void registerBankWindows() {
    registerMenuWindow(QStringLiteral("TFMovBancaria"), FMovBancaria);
    registerMenuWindow(QStringLiteral("TFConsultaMovBancaria"), FConsultaMovBancaria);
    registerMenuWindow(QStringLiteral("TFCheques"), FCheques);
    registerMenuWindow(QStringLiteral("TFConsultaCheques"), FConsultaCheques);
}

void registerCostWindows() {
    registerMenuWindow(QStringLiteral("TFEncargos"), FEncargos);
    registerMenuWindow(QStringLiteral("TFPlanilhaPessoal"), FPlanilhaPessoal);
    registerMenuWindow(QStringLiteral("TFImobilizado"), FImobilizado);
}

}  // namespace

// The one entry point for the finance windows; it has to run before any of them is asked for by
// name.
void registerFinanceWindows() {
    registerTitleWindows();
    registerCashWindows();
    registerBankWindows();
    registerCostWindows();
}
