/*
 * Configures the charges search on the shared description search: the TENCARGO table, its caption,
 * three columns given as field, heading and sample text, and CodigoEncargoSelecionado to receive
 * the chosen code.
 */
#include "finance/UConsultaEncargos.h"

namespace {

ConfiguracaoConsulta consultaEncargos() {
    ConfiguracaoConsulta config;
    config.table = QStringLiteral("TENCARGO");
    config.caption = QStringLiteral("Consulta de Encargos");
    config.columns = {
        {"CODIGO", "CÓDIGO", "0000000"},
        {"DESCRICAO", "DESCRIÇÃO", "CONTRIBUIÇÃO PREVIDENCIÁRIA PATRONAL - INSS EMPRESA"},
        {"EFETIVO", "EFETIVO (%)", "000,00"},
    };
    config.returnedCode = &CodigoEncargoSelecionado;
    return config;
}

}  // namespace

TFConsultaEncargos::TFConsultaEncargos(QWidget* owner)
    : ConsultaPorDescricao(owner, consultaEncargos()) {
    setObjectName(QStringLiteral("FConsultaEncargos"));
}

Form* TFConsultaEncargos::formVariable() const {
    return FConsultaEncargos;
}
