#include "finance/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "finance/UConsultaFluxoCaixa.h"
#include "finance/UFiltroFluxoDeCaixa.h"
#include "finance/UFiltroRelatorioLucrContas.h"
#include "finance/UMovCaixa.h"

void registerFinanceWindows() {
    registerMenuWindow(QStringLiteral("TFMovCaixa"), FMovCaixa);
    registerMenuWindow(QStringLiteral("TFConsultaFluxoCaixa"), FConsultaFluxoCaixa);
    registerMenuWindow(QStringLiteral("TFFiltroFluxoDeCaixa"), FFiltroFluxoDeCaixa);
    registerMenuWindow(QStringLiteral("TFFiltroRelatorioLucrContas"), FFiltroRelatorioLucrContas);
}
