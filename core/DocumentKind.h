// The document with items and instalments: a header row, its item rows and
// its title rows (one title per instalment, in TCONTREC or TCONTPAG). Sales
// and purchases have this one shape and differ in tables, columns, texts and
// a few rules; a DocumentKind says which, so that the pieces built on it (the
// instalment plan, the title writer, the instalments panel, and the entry
// window with its conclusion) are written once and configured per kind.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/data/FieldDef.h"

// The payment kinds of sales and purchases, in the order their lists show them.
inline const QStringList kTiposPagamento = {
    QStringLiteral("À VISTA"),        QStringLiteral("À PRAZO"),
    QStringLiteral("CARTÃO À VISTA"), QStringLiteral("CARTÃO À PRAZO"),
    QStringLiteral("CHEQUE À VISTA"), QStringLiteral("CHEQUE À PRAZO"),
};

struct DocumentKind {
    // Header: its table and the data module's chain (DM->TB + chain).
    QString headerTable;
    QString headerChain;
    // The party column of the header, of the titles and of the movements
    // ("CLIENTE", "FORNECEDOR").
    QString partyColumn;

    // Items.
    QString itemTable;
    QString itemChain;

    // Titles, which point at the header by the link column (also the column
    // by which items and stock movements point at it), and carry the
    // document's date in their own date column.
    QString titleTable;
    QString titleChain;
    QString linkColumn;
    QString titleDateColumn;

    // Texts of the titles: the single paid row of a document without
    // instalments, the suffix of "1ª PARCELA", the prefix of the down-payment
    // row (followed by the document code).
    QString cashTitle;
    QString instalmentSuffix;
    QString downPaymentPrefix;
    // The payment kinds paid in full at once: the down payment becomes the total.
    QStringList cashKinds;
    // A due day written with more than two characters keeps its first two (150 → 15).
    bool dueDayCutToTwoCharacters = false;
    // Shown when the instalments are generated for a header without a party,
    // or without a date.
    QString partyMissing;
    QString dateMissing;

    // Conclusion: each item's stock changes by direction × quantity with a
    // movement of movementKind observed movementPrefix + code + " Nota " +
    // note; the down payment is posted on the cash account named cashAccount
    // under documentPrefix + note and cashDescription + code, of this nature.
    int stockDirection = 0;
    QString movementKind;
    QString movementPrefix;
    QString cashAccount;
    QString documentPrefix;
    QString cashDescription;
    QString nature;

    // The cash account a title's settlement posts on ("CONTA A RECEBER",
    // "CONTA A PAGAR").
    QString settlementAccount;

    bool isCashKind(const QString& tipo) const { return cashKinds.contains(tipo); }

    static const DocumentKind& venda();
    static const DocumentKind& compra();
};

// A document's item prices and subtotals are stored unrounded; the lists of
// items (entry window, consult) show them in cents.
void showItemAmountsInCents(std::vector<FieldDef>& itemFields);
