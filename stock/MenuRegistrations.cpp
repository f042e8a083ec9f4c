/*
 * Registers each stock window with the menu-window registry under its class name, so menus and
 * other windows can open it by that text alone. Each registration stores a factory that hands the
 * window's pointer variable and the requested owner to createForm, which returns the form.
 */
#include "stock/MenuRegistrations.h"

#include "forms/MenuWindows.h"
#include "stock/UConsultaMovimentacoes.h"
#include "stock/UEntrada.h"
#include "stock/UEtiquetaZebra.h"
#include "stock/UFiltroDeEtiquetas.h"
#include "stock/UFiltroEstoque.h"
#include "stock/UFiltroEtiquetasPersonalizavel.h"
#include "stock/UFiltroImpressaoEtiqueta.h"
#include "stock/UFiltroMovimentacoes.h"
#include "stock/UFiltroRelatorioListaPrecos.h"
#include "stock/UGraficos.h"
#include "stock/UImpressaoZebraTLP2844.h"
#include "stock/ULeituraXML.h"
#include "stock/USaida.h"
#include "stock/UTrocaMercadorias.h"

namespace {

// The lambda captures the pointer variable by reference, not its current value, so the variable
// must live as long as the registration and each later creation sees and updates the same pointer.
template <class T>
void add(const char* className, QPointer<T>& variable) {
    registerMenuWindow(QString::fromLatin1(className), [&variable](QWidget* owner) -> Form& {
        return createForm(variable, owner);
    });
}

}  // namespace

// The names are the keys other code opens windows by. For example, TFConsultaMovimentacoes enables
// its print button only when "TFFiltroMovimentacoes" is registered here, so dropping that line
// turns printing off.
void registerStockWindows() {
    add("TFConsultaMovimentacoes", FConsultaMovimentacoes);
    add("TFEntrada", FEntrada);
    add("TFLeituraXML", FLeituraXML);
    add("TFSaida", FSaida);
    add("TFFiltroDeEtiquetas", FFiltroDeEtiquetas);
    add("TFFiltroImpressaoEtiqueta", FFiltroImpressaoEtiqueta);
    add("TFFiltroEstoque", FFiltroEstoque);
    add("TFFiltroRelatorioListaPrecos", FFiltroRelatorioListaPrecos);
    add("TFFiltroMovimentacoes", FFiltroMovimentacoes);
    add("TFGraficos", FGraficos);
    add("TFFiltroEtiquetasPersonalizavel", FFiltroEtiquetasPersonalizavel);
    // Opened by main-window handlers that no control calls.
    add("TFImpressaoZebraTLP2844", FImpressaoZebraTLP2844);
    add("TFEtiquetaZebra", FEtiquetaZebra);
    add("TFTrocaMercadorias", FTrocaMercadorias);
}
