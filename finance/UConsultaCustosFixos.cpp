/*
 * Configures the fixed-cost search on the shared description search: the TCUSTOFIXO table, its
 * caption, four columns given as field, heading and sample text, and CodigoCustoFixoSelecionado as
 * the place the chosen code is written.
 */
#include "finance/UConsultaCustosFixos.h"

namespace {

ConfiguracaoConsulta consultaCustosFixos() {
    ConfiguracaoConsulta config;
    config.table = QStringLiteral("TCUSTOFIXO");
    config.caption = QStringLiteral("Consulta de Custos Fixos");
    config.columns = {
        {"CODIGO", "CÓDIGO", "0000000"},
        {"DESCRICAO", "DESCRIÇÃO", "ALUGUEL DO GALPÃO INDUSTRIAL E CONDOMÍNIO EMPRESARIAL"},
        {"VALOR", "VALOR", "R$ 1.234.567,00"},
        {"PORCENTAGEM", "PORCENTAGEM (%)", "000,00"},
    };
    config.returnedCode = &CodigoCustoFixoSelecionado;
    // Set here and left unset in the charges search, so the two searches differ in this flag.
    config.backspaceToSearch = true;
    return config;
}

}  // namespace

TFConsultaCustosFixos::TFConsultaCustosFixos(QWidget* owner)
    : ConsultaPorDescricao(owner, consultaCustosFixos()) {
    setObjectName(QStringLiteral("FConsultaCustosFixos"));
}

Form* TFConsultaCustosFixos::formVariable() const {
    return FConsultaCustosFixos;
}
