/*
 * The constructor lays out a bold title and the two period boxes, and wires the final date's key
 * handler to the preview button. FormShow fills both boxes from periodoMes of today's date.
 * montar_relatorio parses both dates, replaces the one global TFRelatorioLucratividadeContas and
 * builds it. builtReport returns that report's QuickRep1.
 */
#include "finance/UFiltroRelatorioLucrContas.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Periods.h"
#include "finance/FluxoDeCaixa.h"
#include "finance/URelatorioLucratividadeContas.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WindowParts.h"

TFFiltroRelatorioLucrContas::TFFiltroRelatorioLucrContas(QWidget* owner)
    : ReportFilterWindow(owner, false) {
    setObjectName(QStringLiteral("FFiltroRelatorioLucrContas"));
    setWindowTitle(QStringLiteral("Filtro de Relatório"));
    auto* layout = new QVBoxLayout(inputs());
    layout->setContentsMargins(0, 0, 0, 8);
    lblTitulo = new QLabel(
        QStringLiteral("Filtro de Relatório de Lucratividade Baseado em Contas Pagas e Recebidas"),
        inputs());
    QFont font = lblTitulo->font();
    font.setBold(true);
    lblTitulo->setFont(font);
    layout->addWidget(lblTitulo);
    const PeriodoBoxes periodo = criarPeriodoBoxes(inputs());
    txtDataInicial = periodo.txtDataInicial;
    txtDataFinal = periodo.txtDataFinal;
    periodo.row->addStretch(1);
    layout->addLayout(periodo.row);
    txtDataFinal->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnVisualizar->click();
        return true;
    };
}

Form* TFFiltroRelatorioLucrContas::formVariable() const {
    return FFiltroRelatorioLucrContas;
}

void TFFiltroRelatorioLucrContas::FormShow() {
    aplicar_cor();
    const PeriodTexts mes = periodoMes(Clock::today());
    // The boxes are filled on every show, so dates typed before the window last closed are
    // replaced.
    txtDataInicial->setText(mes.inicial);
    txtDataFinal->setText(mes.final);
    txtDataInicial->setFocus(Qt::OtherFocusReason);
}

void TFFiltroRelatorioLucrContas::montar_relatorio() {
    // Both dates are parsed before the old report is deleted. If StrToDate throws, the previous
    // report stays in place.
    const QDate inicial = StrToDate(txtDataInicial->Text());
    const QDate final = StrToDate(txtDataFinal->Text());
    // delete on a null pointer does nothing, so the first call also works. Afterwards the pointer
    // holds only the new report.
    delete FRelatorioLucratividadeContas.data();
    FRelatorioLucratividadeContas = new TFRelatorioLucratividadeContas(this);
    FRelatorioLucratividadeContas->montar(inicial, final, txtDataInicial->Text(),
                                          txtDataFinal->Text());
}

Report& TFFiltroRelatorioLucrContas::builtReport() {
    // Precondition: montar_relatorio has built a report; before that the pointer is null.
    return *FRelatorioLucratividadeContas->QuickRep1;
}
