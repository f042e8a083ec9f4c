#include "stock/MenuRegistrations.h"

#include "core/MenuWindows.h"
#include "stock/UConsultaMovimentacoes.h"
#include "stock/UEntrada.h"
#include "stock/UFiltroDeEtiquetas.h"
#include "stock/UFiltroEstoque.h"
#include "stock/UFiltroImpressaoEtiqueta.h"
#include "stock/UFiltroMovimentacoes.h"
#include "stock/UFiltroRelatorioListaPrecos.h"
#include "stock/UGraficos.h"
#include "stock/ULeituraXML.h"
#include "stock/USaida.h"

namespace {

template <class T>
void add(const char* className, QPointer<T>& variable) {
    registerMenuWindow(QString::fromLatin1(className), [&variable](QWidget* owner) -> Form& {
        return createForm(variable, owner);
    });
}

}  // namespace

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
}
