/*
 * Defines the bank registration window. The shared registration base works from bancoConfig, and
 * the constructor adds the code and name boxes and the two list columns.
 */
#include "registrations/UBanco.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

namespace {

RegistrationConfig bancoConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("BANCO");
    config.caption = QStringLiteral("Cadastro de Bancos");
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para excluir bancos");
    // Deletion is refused while any TCONTA_BANCARIA row's BANCO holds this bank, and relatedText
    // is the message shown.
    config.relationChecks = {
        {QStringLiteral(" Contas Bancárias"), QStringLiteral("TCONTA_BANCARIA"),
         QStringLiteral("BANCO")},
    };
    config.relatedText =
        QStringLiteral("Não é possível excluir este banco pois ele está lista em movimentações!");
    return config;
}

}  // namespace

TFBanco::TFBanco(QWidget* owner) : RegistrationWindow(owner, bancoConfig()) {
    setObjectName(QStringLiteral("FBanco"));
    // The code is shown in upper case and is never editable.
    DBEdit1 = addEdit(QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit(QStringLiteral("DESCRIÇÃO"), QStringLiteral("NOME"));
    // The name box keeps its keys to itself.
    DBEdit2->behaviour().setKeyMoves(KeyMoves::None);
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 80);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"), 300);
    resize(600, 300);
}

// Gives the base the global that holds this window.
Form* TFBanco::formVariable() const {
    return FBanco;
}

void TFBanco::DBGrid1Enter() {}
