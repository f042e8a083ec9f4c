/*
 * Configures the period consult for raw-material movements: TMOV_MATERIA rows of one TIPO dated
 * within the chosen period, newest first, with the columns shown and the global that receives the
 * picked code. All the behaviour lives in the PeriodConsultConfig built here. The window class
 * only hands that config to PeriodConsult and names itself.
 */
#include "production/UConsultaMovMateriaPrima.h"

#include "core/ModeVariables.h"
#include "core/Schema.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"

namespace {

// Length of the default period in days, counted back from today.
constexpr int kDiasConsultados = 30;

// :datainicial and :datafinal come from the period, and :tipo from bindParameters below.
QStringList movimentosDoPeriodo() {
    return {QStringLiteral("SELECT TMOV_MATERIA.* FROM TMOV_MATERIA"),
            QStringLiteral("WHERE TMOV_MATERIA.DATA >= :datainicial"),
            QStringLiteral("AND TMOV_MATERIA.DATA <= :datafinal"),
            QStringLiteral("AND TMOV_MATERIA.tipo = :tipo"),
            QStringLiteral("ORDER BY TMOV_MATERIA.DATA DESC")};
}

PeriodConsultConfig consultaMovMateriaPrima() {
    PeriodConsultConfig config;
    config.listName = QStringLiteral("MOVMATERIA");
    config.defaultPeriod = [](const QDate& today) {
        return periodoUltimosDias(today, kDiasConsultados);
    };
    config.sql = movimentosDoPeriodo;
    // The type is read from the TipoMovMateria global when the parameters are bound. The opener
    // must therefore set it before showing the consult, as the entry window's Consultar does.
    config.bindParameters = [](ClientDataset& list) {
        list.ParamByName(QStringLiteral("tipo")).setAsString(TipoMovMateria);
    };
    // The table's own fields: money and dates shown as everywhere else.
    config.fields = schema::fieldDefs(*schema::findTable(QStringLiteral("TMOV_MATERIA")));
    // Each entry gives the field, its heading and a sample value in the column's shape.
    config.columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), QStringLiteral("0000000")},
        {QStringLiteral("MATERIA"), QStringLiteral("MATERIA"), QStringLiteral("0000000")},
        {QStringLiteral("DESC_MATERIA"), QStringLiteral("NOME DA MATÉRIA PRIMA"),
         QStringLiteral("CHAPA DE AÇO GALVANIZADO ZINCADO 2 MM BOBINA")},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("QUANT."), QStringLiteral("1.234.567,00")},
        {QStringLiteral("PRECO_COMPRA"), QStringLiteral("PREÇO"),
         QStringLiteral("R$ 1.234.567,00")},
        {QStringLiteral("SUBTOTAL"), QStringLiteral("SUBTOTAL"),
         QStringLiteral("R$ 1.234.567.890,00")},
        {QStringLiteral("DATA"), QStringLiteral("DATA"), QStringLiteral("00/00/0000")},
        {QStringLiteral("HORARIO"), QStringLiteral("HORÁRIO"), QStringLiteral("00:00:00")},
        {QStringLiteral("TIPO"), QStringLiteral("TIPO"), QStringLiteral("ENTRADA")},
    };
    // The consult writes the chosen row's code through this pointer, into the global its opener
    // reads after the modal returns.
    config.pickedCode = &CodigoMovMateriaSelecionada;
    return config;
}

}  // namespace

TFConsultaMovMateriaPrima::TFConsultaMovMateriaPrima(QWidget* owner)
    : PeriodConsult(owner, consultaMovMateriaPrima()) {
    setObjectName(QStringLiteral("FConsultaMovMateriaPrima"));
}

Form* TFConsultaMovMateriaPrima::formVariable() const {
    return FConsultaMovMateriaPrima;
}
