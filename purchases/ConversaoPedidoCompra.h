// A purchase order made into a purchase, in one operation each way:
//
// - through the conversion panel: the order's stored state is read inside the
//   operation with its row held, so two desktops (or two presses) converting
//   the same order store one purchase; the order becomes "BAIXADO" and the
//   purchase is stored complete: header, items and payables (an instalment
//   plan of the purchase kind without the cash-kind rule, the due day typed
//   being the one used). No stock, movement or cash row is touched;
// - for the purchase window: a header paid "À VISTA" with the order's total
//   as down payment and its items, the order left as it was; the window goes
//   on with it as with any purchase.
//
// A failure anywhere stores nothing and leaves the order as it was.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class Connection;
struct DocumentKind;

// What the conversion panel says of the payment.
struct PanelPayment {
    QDate data;
    int parcelas = 0;
    int diaVencimento = 0;
    double valorEntrada = 0;
    QString tipo;
    double valorFrete = 0;
    QVariant transportadora;  // the carrier's CODIGO, null without one
};

// An order is open for the panel while its state is one of these.
bool orderOpenForConversion(const QString& estado);

// The purchase kind as the panel plans payables: no payment kind pays at once.
const DocumentKind& panelPurchaseKind();

// Why these panel values can be no purchase of an order of `total`
// (the message shown), or nothing when they can.
std::optional<QString> panelPaymentRefusal(const PanelPayment& payment, double total,
                                           qint64 fornecedor);

// The panel's conversion. Returns the new purchase's code, or nothing when
// the order's stored state is no longer open (nothing stored).
std::optional<qint64> convertOrderThroughPanel(Connection& connection, qint64 pedido,
                                               const PanelPayment& payment);

// The button's conversion: the purchase of `empresa` dated `data`. Returns its code.
qint64 convertOrderForEntry(Connection& connection, qint64 pedido, qint64 empresa,
                            const QDate& data);
