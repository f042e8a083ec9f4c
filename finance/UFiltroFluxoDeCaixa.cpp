/*
 * The constructor places the two boxes made by criarPeriodoBoxes in the inputs area. FormShow
 * paints the window and puts focus on the first date. montar_relatorio reads the period with
 * lerPeriodoCaixa and opens a new cash-flow report. builtReport then hands back that report's
 * QuickRep1.
 */
#include "finance/UFiltroFluxoDeCaixa.h"

#include <QVBoxLayout>

#include "finance/URelatorioFluxoDeCaixa.h"
#include "platform/ui/Edit.h"

TFFiltroFluxoDeCaixa::TFFiltroFluxoDeCaixa(QWidget* owner) : ReportFilterWindow(owner, false) {
    setObjectName(QStringLiteral("FFiltroFluxoDeCaixa"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Fluxo de Caixa"));
    auto* layout = new QVBoxLayout(inputs());
    layout->setContentsMargins(0, 0, 0, 8);
    const PeriodoBoxes periodo = criarPeriodoBoxes(inputs());
    txtDataInicial = periodo.txtDataInicial;
    txtDataFinal = periodo.txtDataFinal;
    // The trailing stretch keeps the two boxes at the left of the row instead of spreading them
    // across it.
    periodo.row->addStretch(1);
    layout->addLayout(periodo.row);
}

Form* TFFiltroFluxoDeCaixa::formVariable() const {
    return FFiltroFluxoDeCaixa;
}

void TFFiltroFluxoDeCaixa::FormShow() {
    aplicar_cor();
    txtDataInicial->setFocus(Qt::OtherFocusReason);
}

void TFFiltroFluxoDeCaixa::montar_relatorio() {
    const PeriodoCaixa periodo = lerPeriodoCaixa(*txtDataInicial, *txtDataFinal);
    novoRelatorioFluxoDeCaixa(this).abrir(periodo, txtDataInicial->Text(), txtDataFinal->Text());
}

Report& TFFiltroFluxoDeCaixa::builtReport() {
    return *FRelatorioFluxoDeCaixa->QuickRep1;
}
