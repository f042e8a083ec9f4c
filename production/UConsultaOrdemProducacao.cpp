/*
 * Builds the period consult of production orders: TORDEM_PRODUCAO rows dated within the chosen
 * period, newest first. The config also carries the caption, the period's label pieces, the
 * columns and the global that receives the chosen order's code. Unlike the movement consult it
 * binds no extra parameter, sets its own caption and opens maximized. The window class only passes
 * the config to PeriodConsult and names itself.
 */
#include "production/UConsultaOrdemProducacao.h"

#include "core/ModeVariables.h"
#include "core/Periods.h"
#include "core/Schema.h"

namespace {

// Only :datainicial and :datafinal are bound, both from the period, so every order in that range
// is listed whatever its status.
QStringList ordensDoPeriodo() {
    return {QStringLiteral("SELECT TORDEM_PRODUCAO.* FROM TORDEM_PRODUCAO "),
            QStringLiteral("WHERE TORDEM_PRODUCAO.DATA >= :datainicial "),
            QStringLiteral("AND TORDEM_PRODUCAO.DATA <= :datafinal "),
            QStringLiteral("ORDER BY TORDEM_PRODUCAO.DATA DESC")};
}

PeriodConsultConfig consultaOrdemProducao() {
    PeriodConsultConfig config;
    config.caption = QStringLiteral("Consulta de Ordens de Produção");
    config.listName = QStringLiteral("OrdemProducao");
    config.periodCaption = QStringLiteral("PERÍODO DE ");
    config.periodSeparator = QStringLiteral(" À ");
    config.defaultPeriod = periodoMes;
    // The query is given as a function, so the text is built each time it is asked for.
    config.sql = ordensDoPeriodo;
    // The table's own fields: money, dates and times shown as everywhere else.
    config.fields = schema::fieldDefs(*schema::findTable(QStringLiteral("TORDEM_PRODUCAO")));
    // Shared samples: every code, date and time column below takes the same shape.
    const QString codigo = QStringLiteral("0000000");
    const QString data = QStringLiteral("00/00/0000");
    const QString hora = QStringLiteral("00:00:00");
    config.columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), codigo},
        {QStringLiteral("CODIGO_INTERNO"), QStringLiteral("CÓD. INTERNO"), codigo},
        {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"),
         QStringLiteral("ESTANTES DE AÇO PARA A LOJA DO CENTRO")},
        {QStringLiteral("DATA"), QStringLiteral("DATA"), data},
        {QStringLiteral("HORARIO"), QStringLiteral("HORÁRIO"), hora},
        {QStringLiteral("FUNCIONARIO"), QStringLiteral("CÓD.FUNC"), codigo},
        {QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("NOME DO FUNCIONÁRIO"),
         QStringLiteral("MARIA APARECIDA DOS SANTOS")},
        {QStringLiteral("LOGIN"), QStringLiteral("LOGIN"), QStringLiteral("ADMINISTRADOR")},
        {QStringLiteral("VALOR_TOTAL"), QStringLiteral("VALOR TOTAL"),
         QStringLiteral("R$ 123.456.789,00")},
        {QStringLiteral("DATA_INICIO"), QStringLiteral("DATA INÍCIO"), data},
        {QStringLiteral("HORARIO_INICIO"), QStringLiteral("HORA INÍCIO"), hora},
        {QStringLiteral("DATA_FIM"), QStringLiteral("DATA FIM"), data},
        {QStringLiteral("HORARIO_FIM"), QStringLiteral("HORA FIM"), hora},
    };
    // The consult writes the chosen order's code through this pointer, into the global its opener
    // reads after the modal returns.
    config.pickedCode = &CodigoOrdemProducaoSelecionada;
    config.maximized = true;
    return config;
}

}  // namespace

TFConsultaOrdemProducacao::TFConsultaOrdemProducacao(QWidget* owner)
    : PeriodConsult(owner, consultaOrdemProducao()) {
    // The object name is the only thing set beyond the config.
    setObjectName(QStringLiteral("FConsultaOrdemProducacao"));
}

Form* TFConsultaOrdemProducacao::formVariable() const {
    return FConsultaOrdemProducacao;
}
