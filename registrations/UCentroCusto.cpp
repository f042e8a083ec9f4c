/*
 * Builds the cost-centre registration window on top of the shared RegistrationWindow.
 * centroCustoConfig supplies the chain, the captions, the delete-refusal texts and the relation
 * check against stock movements. The constructor then adds the code and description boxes and two
 * grid columns.
 */
#include "registrations/UCentroCusto.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

namespace {

RegistrationConfig centroCustoConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("CENTRO");
    config.caption = QStringLiteral("Cadastro de Centro de Custo");
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para ecluir centros de custo");
    // Each check gives a caption, a table and a column of that table. Here there is only one:
    // stock movements in TMOVIMENTACAO, linked through CENTRO_CUSTO.
    config.relationChecks = {
        {QStringLiteral(", Movimentações no Estoque"), QStringLiteral("TMOVIMENTACAO"),
         QStringLiteral("CENTRO_CUSTO")},
    };
    config.relatedText = QStringLiteral(
        "Não é possível excluir este contro de custo pois ele está lista em movimentações!");
    config.shortcuts = ShortcutGating::NovoButton;
    return config;
}

}  // namespace

TFCentroCusto::TFCentroCusto(QWidget* owner) : RegistrationWindow(owner, centroCustoConfig()) {
    setObjectName(QStringLiteral("FCentroCusto"));
    // The code box is upper case and always disabled, so the code is never typed by hand.
    DBEdit1 = addEdit(QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit(QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"));
    // The description box has neither focus colours nor keyboard moves.
    DBEdit2->behaviour().setFocusColours(false);
    DBEdit2->behaviour().setKeyMoves(KeyMoves::None);
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 80);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 300);
}

// FCentroCusto is a QPointer, so this returns null once the window has been destroyed.
Form* TFCentroCusto::formVariable() const {
    return FCentroCusto;
}
