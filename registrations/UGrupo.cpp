/*
 * Builds the product-group registration window from a RegistrationConfig and two fields. The
 * shared RegistrationWindow does the browsing, editing and deleting. Deleting asks for the
 * administrator right, and it is refused while TSUBGRUPO or TPRODUTO rows hold the group's code in
 * their GRUPO column.
 */
#include "registrations/UGrupo.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

namespace {

RegistrationConfig grupoConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("GRUPO");
    config.caption = QStringLiteral("Cadastro de Grupos");
    config.orderColumn = QStringLiteral("DESCRICAO");
    config.noRightText = QStringLiteral(
        "É necessário estar logado como administrador para excluir grupos de produtos!");
    // Each entry pairs a caption, kept with its leading comma, with a table and the column in it
    // that holds the group's code.
    config.relationChecks = {
        {QStringLiteral(", Subgrupos"), QStringLiteral("TSUBGRUPO"), QStringLiteral("GRUPO")},
        {QStringLiteral(", Produtos"), QStringLiteral("TPRODUTO"), QStringLiteral("GRUPO")},
    };
    config.relatedText =
        QStringLiteral("Não é possível excluir este grupos pois ele está lista em movimentações!");
    return config;
}

}  // namespace

TFGrupo::TFGrupo(QWidget* owner) : RegistrationWindow(owner, grupoConfig()) {
    setObjectName(QStringLiteral("FGrupo"));
    // The code cannot be typed in any state. The value shown is the dataset's.
    DBEdit1 = addEdit(QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit(QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"));
    // The description box keeps Enter to itself.
    DBEdit2->behaviour().setKeyMoves(KeyMoves::None);
    // The list shows only the code and the description, with widths in pixels.
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 80);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 300);
}

Form* TFGrupo::formVariable() const {
    return FGrupo;
}
