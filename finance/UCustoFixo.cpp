/*
 * Edits the TCUSTOFIXO rows through a RegistrationWindow set up by custoFixoConfig, with CODIGO
 * shown but never editable. saveRow and btnExcluirClick both run atualizarPorcentagensCustosFixos
 * and then reload the fixed costs with lerCustosFixosDeNovo. saveRow also puts the cursor back on
 * the saved row by its CODIGO. btnAlterarClick locks the description of the costs named
 * kCustoSalario or kCustoDepreciacao once editing has begun. The static atualizar_porcentagem runs
 * the same recalculation and reload for callers outside the window.
 */
#include "finance/UCustoFixo.h"

#include "core/UDM.h"
#include "finance/CustosFixos.h"
#include "finance/LarguraCaixas.h"
#include "finance/UConsultaCustosFixos.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Seams.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

RegistrationConfig custoFixoConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("CUSTOFIXO");
    config.caption = QStringLiteral("Cadastro de Custos Fixos");
    config.orderColumn = QStringLiteral("DESCRICAO");
    config.searchPage = false;
    config.consultWindow = [](QWidget* owner) -> Form& {
        // Reset to 0 each time a search window is made, so the variable that consultedCode points
        // to never keeps a code from an earlier search.
        CodigoCustoFixoSelecionado = 0;
        return createForm(FConsultaCustosFixos, owner);
    };
    config.consultedCode = &CodigoCustoFixoSelecionado;
    config.successMessage = false;
    return config;
}

// This is an exact, case-sensitive QString comparison, so a description has to match the constant
// character for character.
bool custoMantidoPorOutraJanela(const QString& descricao) {
    return descricao == kCustoSalario || descricao == kCustoDepreciacao;
}

}  // namespace

TFCustoFixo::TFCustoFixo(QWidget* owner) : RegistrationWindow(owner, custoFixoConfig()) {
    setObjectName(QStringLiteral("FCustoFixo"));
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("CÓDIGO"), kCodigo, CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit("DBEdit2", QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"));
    DBEdit3 = addEdit("DBEdit3", QStringLiteral("VALOR"), QStringLiteral("VALOR"));
    DBEdit4 = addEdit("DBEdit4", QStringLiteral("PORCENTAGEM (%)"), QStringLiteral("PORCENTAGEM"));
    setWidthInCharacters(DBEdit1, larguras::kCodigo);
    setWidthInCharacters(DBEdit2, larguras::kDescricao);
    setWidthInCharacters(DBEdit3, larguras::kValor);
    setWidthInCharacters(DBEdit4, larguras::kValor);
}

Form* TFCustoFixo::formVariable() const {
    return FCustoFixo;
}

void TFCustoFixo::atualizar_porcentagem() {
    atualizarPorcentagensCustosFixos();
    lerCustosFixosDeNovo();
}

void TFCustoFixo::btnAlterarClick() {
    RegistrationWindow::btnAlterarClick();
    // If the base call leaves the dataset in Browse, editing did not start, and the boxes are left
    // as the base set them.
    if (dataset().State() == DatasetState::Browse)
        return;
    // Only the description is locked. VALOR still takes focus, so the amount of the salary or
    // depreciation cost can still be changed here.
    if (custoMantidoPorOutraJanela(dataset().FieldByName(QStringLiteral("DESCRICAO")).AsString())) {
        DBEdit2->setEnabled(false);
        DBEdit3->setFocus(Qt::OtherFocusReason);
    }
}

void TFCustoFixo::saveRow() {
    // The code is read before the store because the reload below can move the cursor. The Locate
    // afterwards uses it to bring the saved row back.
    const qint64 codigo = currentCode();
    // The shares are recalculated inside applyKeepingTyped, together with the row's own store,
    // rather than after it.
    applyKeepingTyped(dataset(), [] { atualizarPorcentagensCustosFixos(); });
    lerCustosFixosDeNovo();
    dataset().Locate(kCodigo, codigo);
}

// The row and the shares go together: the row is found again by its code
// when a conflict with another desktop runs the deletion again.
void TFCustoFixo::btnExcluirClick() {
    // A closed or empty dataset also returns before anything is asked.
    if (!dataset().Active() || dataset().IsEmpty() || !mayDelete())
        return;
    if (!confirm(kConfirmaExclusao))
        return;
    const qint64 codigo = currentCode();
    runOperation(*DM->SQLConnection1, [&] {
        // If the row is no longer there, for example because the deletion was run again, the
        // shares are still recalculated.
        if (dataset().Locate(kCodigo, codigo))
            deleteCurrentRow();
        atualizarPorcentagensCustosFixos();
    });
    // The reload runs outside the operation, so the fixed costs are read only after it has
    // finished.
    lerCustosFixosDeNovo();
}
