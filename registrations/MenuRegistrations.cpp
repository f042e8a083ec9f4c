#include "registrations/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "registrations/UCentroCusto.h"
#include "registrations/UConta.h"
#include "registrations/UEmpresa.h"
#include "registrations/UFiltroCentroCusto.h"
#include "registrations/UGrupo.h"
#include "registrations/USubGrupo.h"

namespace {

template <class T>
void add(const char* className, QPointer<T>& variable) {
    registerMenuWindow(QString::fromLatin1(className), [&variable](QWidget* owner) -> Form& {
        return createForm(variable, owner);
    });
}

}  // namespace

void registerRegistrationWindows() {
    add("TFCentroCusto", FCentroCusto);
    add("TFConta", FConta);
    add("TFEmpresa", FEmpresa);
    add("TFFiltroCentroCusto", FFiltroCentroCusto);
    add("TFGrupo", FGrupo);
    add("TFSubGrupo", FSubGrupo);
}
