/*
 * Builds the configuration the shared period consult needs to list raw-material purchases. That
 * configuration holds a query over TCOMPRA_MATERIA bounded by two date parameters, field
 * definitions read from the schema, ten display columns, an exit button name and the global that
 * receives the picked purchase's code. The window class only names itself and passes that
 * configuration to PeriodConsult.
 */
#include "production/UConsultaCompraMateria.h"

#include "core/ModeVariables.h"
#include "core/Schema.h"

namespace {

// The query is handed over as separate lines, and both date comparisons are inclusive, so
// purchases dated exactly on either bound are listed.
QStringList comprasDoPeriodo() {
    return {QStringLiteral("SELECT TCOMPRA_MATERIA.* FROM TCOMPRA_MATERIA"),
            QStringLiteral("WHERE TCOMPRA_MATERIA.DATA >= :datainicial"),
            QStringLiteral("AND TCOMPRA_MATERIA.DATA <= :datafinal"),
            QStringLiteral("ORDER BY TCOMPRA_MATERIA.DATA DESC")};
}

PeriodConsultConfig consultaCompraMateria() {
    PeriodConsultConfig config;
    config.caption = QStringLiteral("Consulta de Compras de Matérias Primas");
    config.listName = QStringLiteral("CompraMateria");
    // The date argument is ignored, so every opening offers the same wide span whatever today's
    // date is.
    config.defaultPeriod = [](const QDate&) {
        return PeriodTexts{QStringLiteral("01/01/2000"), QStringLiteral("31/12/2100")};
    };
    config.sql = comprasDoPeriodo;
    // Field definitions come from the schema's TCOMPRA_MATERIA entry, so the listed fields follow
    // the table definition rather than a hand-written list.
    config.fields = schema::fieldDefs(*schema::findTable(QStringLiteral("TCOMPRA_MATERIA")));
    const QString dinheiro = QStringLiteral("R$ 123.456.789,00");
    const QString nome = QStringLiteral("METALÚRGICA SÃO CRISTÓVÃO INDÚSTRIA E COMÉRCIO");
    config.columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), QStringLiteral("0000000")},
        {QStringLiteral("NR_NOTA"), QStringLiteral("Nº NOTA"), QStringLiteral("000000000")},
        {QStringLiteral("DATA"), QStringLiteral("DATA"), QStringLiteral("00/00/0000")},
        {QStringLiteral("HORARIO"), QStringLiteral("HORÁRIO"), QStringLiteral("00:00:00")},
        {QStringLiteral("TOTAL_BRUTO"), QStringLiteral("TOTAL BRUTO"), dinheiro},
        {QStringLiteral("VALOR_FRETE"), QStringLiteral("VALOR FRETE "), dinheiro},
        {QStringLiteral("VALOR_TOTAL"), QStringLiteral("VALOR TOTAL"), dinheiro},
        {QStringLiteral("DESC_TRANSPORTADORA"), QStringLiteral("TRANSPORTADORA"), nome},
        {QStringLiteral("FORNECEDOR"), QStringLiteral("CÓD.FOR"), QStringLiteral("000000")},
        {QStringLiteral("DESC_FORNECEDOR"), QStringLiteral("FORNECEDOR"), nome},
    };
    // The consult writes the chosen purchase's code through this pointer.
    config.pickedCode = &CodigoCompraMateriaSelecionada;
    config.exitButtonName = QStringLiteral("SpeedButton2");
    return config;
}

}  // namespace

TFConsultaCompraMateria::TFConsultaCompraMateria(QWidget* owner)
    : PeriodConsult(owner, consultaCompraMateria()) {
    setObjectName(QStringLiteral("FConsultaCompraMateria"));
}

Form* TFConsultaCompraMateria::formVariable() const {
    return FConsultaCompraMateria;
}
