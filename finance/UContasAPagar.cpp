/*
 * Describes the payables window for the shared title window: purchase documents, suppliers from
 * TFORNECEDOR named by DESCRICAO, the payables messages and report caption, and a false
 * receivables flag, which gives the window its purchase-code filters and purchase check and leaves
 * out the receipt button and hidden keys.
 */
#include "finance/UContasAPagar.h"

const TitleWindowKind& contasAPagar() {
    static const TitleWindowKind kind{
        DocumentKind::compra(),
        QStringLiteral("Sorvani - Contas à Pagar"),
        QStringLiteral("TFORNECEDOR"),
        QStringLiteral("DESCRICAO"),
        QStringLiteral("FORNECEDOR"),
        QStringLiteral("Fornecedor"),
        QStringLiteral("Fornecedor: "),
        QStringLiteral("TODOS OS FORNECEDORES"),
        QStringLiteral("FORNECEDOR"),
        QStringLiteral("Fornecedor não encontrado!"),
        QStringLiteral("Compra"),
        QStringLiteral("Não é possível alterar um título baixado!"),
        QStringLiteral("Não é possível baixar um título já baixado!"),
        QStringLiteral("pagar"),
        QStringLiteral("Filtro de Relatório de Contas à Pagar do Período"),
        false,
    };
    // Built on the first call and shared by every payables window.
    return kind;
}

TFContasAPagar::TFContasAPagar(QWidget* owner) : TFContasTitulos(owner, contasAPagar()) {
    setObjectName(QStringLiteral("FContasAPagar"));
}

Form* TFContasAPagar::formVariable() const {
    return FContasAPagar;
}
