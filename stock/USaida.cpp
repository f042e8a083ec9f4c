/*
 * Turns the entry window into the exit window by handing TFEntrada the kind that saida() builds.
 * It also replaces the supplier picker with one that takes the client from the client window and
 * writes it into the movement's CLIENTE field.
 */
#include "stock/USaida.h"

#include "core/ModeVariables.h"
#include "forms/MenuWindows.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/InputBehaviour.h"

namespace {

MovimentacaoWindowKind saida() {
    return {QStringLiteral("Saída de Produtos"),
            QStringLiteral("SAIDA"),
            QStringLiteral("PRECO_VENDA"),
            QStringLiteral("É necessário estar logado como administrador para saídas de produtos!"),
            false,
            true};
}

}  // namespace

TFSaida::TFSaida(QWidget* owner) : TFEntrada(owner, saida()) {
    setObjectName(QStringLiteral("FSaida"));
}

Form* TFSaida::formVariable() const {
    return FSaida;
}

void TFSaida::btnFornecedorClick() {
    ModoPesquisa = true;
    showMenuWindowOnSearchPage(QStringLiteral("TFCliente"), this);
    ClientDataset& clientes = *DM->TBCLIENTE;
    // When the form is not editing, or the client table is closed or empty, the movement is left
    // unchanged, so a search that ends without a client writes nothing.
    if (!editing() || !clientes.Active() || clientes.IsEmpty())
        return;
    DM->TBMOVIMENTACAO->FieldByName(QStringLiteral("CLIENTE"))
        .setAsInteger(clientes.FieldByName(QStringLiteral("CODIGO")).AsInteger());
    // Focus moves past the client combo only after a client was written, so the user goes on to
    // the next field.
    focusNextAfter(DBLookupComboBox3);
}
