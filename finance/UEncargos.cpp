/*
 * Edits the TENCARGO rows through a RegistrationWindow set up by encargosConfig, with CODIGO shown
 * but never editable and DESCRICAO and EFETIVO typed. Nothing else is worked out here. There is no
 * saveRow override, and btnExcluirClick only confirms and deletes the current row, with no
 * recalculation afterwards.
 */
#include "finance/UEncargos.h"

#include <QKeyEvent>

#include "finance/LarguraCaixas.h"
#include "finance/UConsultaEncargos.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

RegistrationConfig encargosConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("ENCARGOS");
    config.caption = QStringLiteral("Cadastro de Encargos");
    config.orderColumn = QStringLiteral("DESCRICAO");
    config.searchPage = false;
    config.consultWindow = [](QWidget* owner) -> Form& {
        // Reset to 0 each time a search window is made, so the variable that consultedCode points
        // to never holds a code from an earlier search.
        CodigoEncargoSelecionado = 0;
        return createForm(FConsultaEncargos, owner);
    };
    config.consultedCode = &CodigoEncargoSelecionado;
    config.successMessage = false;
    return config;
}

}  // namespace

TFEncargos::TFEncargos(QWidget* owner) : RegistrationWindow(owner, encargosConfig()) {
    setObjectName(QStringLiteral("FEncargos"));
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"),
                      CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit("DBEdit2", QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"));
    DBEdit3 = addEdit("DBEdit3", QStringLiteral("EFETIVO (%)"), QStringLiteral("EFETIVO"));
    setWidthInCharacters(DBEdit1, larguras::kCodigo);
    setWidthInCharacters(DBEdit2, larguras::kDescricao);
    setWidthInCharacters(DBEdit3, larguras::kValor);
    // The handler returns true once Save has been clicked, marking the key as handled. Any other
    // key returns false, so the handler does not take it.
    DBEdit3->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnSalvar->click();
        return true;
    };
}

Form* TFEncargos::formVariable() const {
    return FEncargos;
}

void TFEncargos::btnExcluirClick() {
    // The checks come in this order so that confirm is never shown on a closed or empty dataset.
    if (!dataset().Active() || dataset().IsEmpty() || !mayDelete())
        return;
    if (confirm(kConfirmaExclusao))
        deleteCurrentRow();
}
