/*
 * Builds the price-list filter window, whose one radio group picks the order of the data module's
 * product rows before TFListaPrecosCompra prints them. montar_relatorio sorts DM->TBPRODUTOS by
 * the price column of the chosen list, then by the chosen column unless "PREÇO" is picked.
 * builtReport dereferences the report that montar_relatorio creates, so montar_relatorio must run
 * first.
 */
#include "stock/UFiltroRelatorioListaPrecos.h"

#include <QVBoxLayout>

#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/ui/DBControls.h"
#include "stock/UListaPrecosCompra.h"

namespace {

// "ORDENAR POR ", in the order of its items; "PREÇO" keeps the list's price order.
enum Ordem { kPorCodigo, kPorCodigoDeBarras, kPorDescricao, kPorUnidade, kPorPreco };

}  // namespace

TFFiltroRelatorioListaPrecos::TFFiltroRelatorioListaPrecos(QWidget* owner)
    : ReportFilterWindow(owner, false) {
    setObjectName(QStringLiteral("FFiltroRelatorioListaPrecos"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Lista de Preços de Compra"));
    RGOrdenar = new DBRadioGroup(inputs());
    RGOrdenar->setObjectName(QStringLiteral("RGOrdenar"));
    RGOrdenar->setTitle(QStringLiteral("ORDENAR POR "));
    RGOrdenar->setItems({QStringLiteral("CÓDIGO"), QStringLiteral("CÓDIGO DE BARRAS"),
                         QStringLiteral("DESCRIÇÃO(NOME)"), QStringLiteral("UN(UNIDADE)"),
                         QStringLiteral("PREÇO")});
    RGOrdenar->setItemIndex(kPorDescricao);
    auto* layout = new QVBoxLayout(inputs());
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(RGOrdenar);
    adjustSize();
}

Form* TFFiltroRelatorioListaPrecos::formVariable() const {
    return FFiltroRelatorioListaPrecos;
}

void TFFiltroRelatorioListaPrecos::FormShow() {
    // Closing before opening reloads TBVERSAO each time the window shows.
    DM->TBVERSAO->Close();
    DM->TBVERSAO->Open();
    if (!DM->TBPRODUTOS->Active())
        DM->TBPRODUTOS->Open();
}

void TFFiltroRelatorioListaPrecos::montar_relatorio() {
    FListaPrecosCompra = new TFListaPrecosCompra(this);
    // Any TipoListaPrecos other than "COMPRA" sorts by, and shows, the sale price.
    const bool compra = TipoListaPrecos == QStringLiteral("COMPRA");
    ClientDataset& produtos = *DM->TBPRODUTOS;
    if (!produtos.Active())
        produtos.Open();
    DM->OrdenarDataSet(produtos,
                       compra ? QStringLiteral("PRECO_COMPRA") : QStringLiteral("PRECO_VENDA"));
    FListaPrecosCompra->mostrarPreco(compra);
    // Indexed by Ordem, so the order matches the items; e.g. item 2, "DESCRIÇÃO(NOME)", gives
    // DESCRICAO. "PREÇO" (4), or no item (-1), skips the second sort and keeps the price order.
    const QStringList orders = {QStringLiteral("CODIGO"), QStringLiteral("CODIGOBARRAS"),
                                QStringLiteral("DESCRICAO"), QStringLiteral("UNIDADE")};
    const int ordem = RGOrdenar->ItemIndex();
    if (ordem >= 0 && ordem < kPorPreco)
        DM->OrdenarDataSet(produtos, orders.at(ordem));
}

Report& TFFiltroRelatorioListaPrecos::builtReport() {
    return *FListaPrecosCompra->QuickRep1;
}
