/*
 * Registers the fifteen registration windows with the menu under their class names. Each entry's
 * factory builds its window through createForm and that window's global QPointer.
 */
#include "registrations/MenuRegistrations.h"

#include "forms/MenuWindows.h"
#include "registrations/UBanco.h"
#include "registrations/UCentroCusto.h"
#include "registrations/UCliente.h"
#include "registrations/UConta.h"
#include "registrations/UContaBancaria.h"
#include "registrations/UEmpresa.h"
#include "registrations/UFiltroCentroCusto.h"
#include "registrations/UFornecedor.h"
#include "registrations/UGrupo.h"
#include "registrations/UParametros.h"
#include "registrations/UProdutos.h"
#include "registrations/USetor.h"
#include "registrations/USubGrupo.h"
#include "registrations/UTransportadora.h"
#include "registrations/UVendedor.h"

namespace {

// The lambda captures the QPointer by reference, which stays valid because each one is an inline
// global with static lifetime. The factory therefore sees the pointer's value at the time it runs,
// not at registration.
template <class T>
void add(const char* className, QPointer<T>& variable) {
    registerMenuWindow(QString::fromLatin1(className), [&variable](QWidget* owner) -> Form& {
        return createForm(variable, owner);
    });
}

}  // namespace

void registerRegistrationWindows() {
    add("TFBanco", FBanco);
    add("TFCentroCusto", FCentroCusto);
    add("TFCliente", FCliente);
    add("TFConta", FConta);
    add("TFContaBancaria", FContaBancaria);
    add("TFEmpresa", FEmpresa);
    add("TFFiltroCentroCusto", FFiltroCentroCusto);
    add("TFFornecedor", FFornecedor);
    add("TFGrupo", FGrupo);
    add("TFParametros", FParametros);
    add("TFProdutos", FProdutos);
    add("TFSetor", FSetor);
    add("TFSubGrupo", FSubGrupo);
    add("TFTransportadora", FTransportadora);
    add("TFVendedor", FVendedor);
}
