/*
 * Describes the two document kinds, sale and purchase, each built on its first call as a
 * function-local static and handed out by reference, so the pieces that keep a `const
 * DocumentKind&` all share one object for the whole run. It also gives the item list's price and
 * subtotal fields their display format in cents.
 */
#include "core/DocumentKind.h"

const DocumentKind& DocumentKind::venda() {
    // The designated initialisers must follow the member order of DocumentKind, so a member added
    // to the struct is added here in the same place.
    static const DocumentKind kind{
        .headerTable = QStringLiteral("TVENDAS"),
        .headerChain = QStringLiteral("VENDA"),
        .partyColumn = QStringLiteral("CLIENTE"),
        .itemTable = QStringLiteral("ITEN_VENDAS"),
        .itemChain = QStringLiteral("ITENVENDA"),
        .titleTable = QStringLiteral("TCONTREC"),
        .titleChain = QStringLiteral("CONTREC"),
        .linkColumn = QStringLiteral("VENDA"),
        .titleDateColumn = QStringLiteral("DATA_VENDA"),
        .cashTitle = QStringLiteral("VENDA À VISTA"),
        .instalmentSuffix = QStringLiteral("ª PARCELA"),
        .downPaymentPrefix = QStringLiteral("ENTRADA - VENDA "),
        .cashKinds = {QStringLiteral("À VISTA"), QStringLiteral("CARTÃO À VISTA"),
                      QStringLiteral("CHEQUE À VISTA")},
        .dueDayCutToTwoCharacters = true,
        .partyMissing = QStringLiteral("Informe o cliente antes de gerar as parcelas!"),
        .dateMissing = QStringLiteral("Informe a data da venda!"),
        .stockDirection = -1,
        .movementKind = QStringLiteral("SAIDA"),
        .movementPrefix = QStringLiteral("Venda - "),
        .cashAccount = QStringLiteral("VENDA"),
        .documentPrefix = QStringLiteral("NV "),
        .cashDescription = QStringLiteral("VENDA "),
        .nature = QStringLiteral("RECEITA"),
        .settlementAccount = QStringLiteral("CONTA A RECEBER"),
    };
    return kind;
}

// A purchase treats the card and cheque kinds as credit, and takes its due day
// as typed.
const DocumentKind& DocumentKind::compra() {
    // Built once, like the sale; direction 1 adds each item's quantity to stock with an ENTRADA
    // movement.
    static const DocumentKind kind{
        .headerTable = QStringLiteral("TCOMPRAS"),
        .headerChain = QStringLiteral("COMPRA"),
        .partyColumn = QStringLiteral("FORNECEDOR"),
        .itemTable = QStringLiteral("ITEN_COMPRAS"),
        .itemChain = QStringLiteral("ITENCOMPRA"),
        .titleTable = QStringLiteral("TCONTPAG"),
        .titleChain = QStringLiteral("CONTPAG"),
        .linkColumn = QStringLiteral("COMPRA"),
        .titleDateColumn = QStringLiteral("DATA_COMPRA"),
        .cashTitle = QStringLiteral("COMPRA À VISTA"),
        .instalmentSuffix = QStringLiteral("ª PARCELA"),
        .downPaymentPrefix = QStringLiteral("ENTRADA - COMPRA "),
        .cashKinds = {QStringLiteral("À VISTA")},
        .dueDayCutToTwoCharacters = false,
        .partyMissing = QStringLiteral("Informe um fornecedor!"),
        .dateMissing = QStringLiteral("Informe a data da compra!"),
        .stockDirection = 1,
        .movementKind = QStringLiteral("ENTRADA"),
        .movementPrefix = QStringLiteral("Compra - "),
        .cashAccount = QStringLiteral("COMPRA"),
        .documentPrefix = QStringLiteral("NC "),
        .cashDescription = QStringLiteral("COMPRA "),
        .nature = QStringLiteral("DESPESA"),
        .settlementAccount = QStringLiteral("CONTA A PAGAR"),
    };
    return kind;
}

// Only the fields named exactly PRECO_UNIT and VALORSUBTOTAL get the format; other fields, and the
// stored values, are left unchanged.
void showItemAmountsInCents(std::vector<FieldDef>& itemFields) {
    for (FieldDef& field : itemFields)
        if (field.name == QLatin1String("PRECO_UNIT") ||
            field.name == QLatin1String("VALORSUBTOTAL"))
            field.displayFormat = QStringLiteral("###,###,##0.00");
}
