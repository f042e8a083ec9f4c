/*
 * Guards the administration windows by reading the signed-in user afresh and checking its type
 * against a required one. Each of the check's three results becomes either true, or a message and
 * false, so callers only decide whether to go on.
 */
#include "admin/AccessChecks.h"

#include <QString>

#include "core/Rights.h"
#include "platform/ui/Seams.h"

namespace {

const QString kAdministrador = QStringLiteral("ADMINISTRADOR");
const QString kSuporte = QStringLiteral("SUPORTE");

}  // namespace

bool checkAdministrator(bool reportNotFound) {
    switch (rights::checkType(rights::readSignedInUser(), kAdministrador)) {
        case rights::TypeCheck::NotFound:
            // Only the administrator check can stay silent about a user not found; a refusal
            // always shows its message.
            if (reportNotFound)
                showInformation(QStringLiteral("Seu usuário não foi localizado!"));
            return false;
        case rights::TypeCheck::Refused:
            showInformation(kSemPrivilegioAdministrador);
            return false;
        case rights::TypeCheck::Allowed:
            break;
    }
    return true;
}

bool checkSupport() {
    // Unlike checkAdministrator, a user not found is always told here.
    switch (rights::checkType(rights::readSignedInUser(), kSuporte)) {
        case rights::TypeCheck::NotFound:
            showInformation(QStringLiteral("Seu usuário não foi localizado!"));
            return false;
        case rights::TypeCheck::Refused:
            showInformation(
                QStringLiteral("Você não possui previlégios de suporte ao sistema, portanto não "
                               "pode acessar esta área! Entre em contato com o desenvolvedor do "
                               "software."));
            return false;
        case rights::TypeCheck::Allowed:
            break;
    }
    return true;
}
