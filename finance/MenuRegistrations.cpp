#include "finance/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "finance/UCheques.h"
#include "finance/UConsultaCheques.h"
#include "finance/UConsultaMovBancaria.h"
#include "finance/UMovBancaria.h"

void registerFinanceWindows() {
    registerMenuWindow(QStringLiteral("TFMovBancaria"), FMovBancaria);
    registerMenuWindow(QStringLiteral("TFConsultaMovBancaria"), FConsultaMovBancaria);
    registerMenuWindow(QStringLiteral("TFCheques"), FCheques);
    registerMenuWindow(QStringLiteral("TFConsultaCheques"), FConsultaCheques);
}
