/*
 * Turns a stored purchase order into a purchase in TCOMPRAS and copies its items, and each way
 * runs as one runOperation. Both ways read the order with readOrder, insert the header under a
 * code from insertWithNewCode, and then call copyItems with that code. The panel way reads the
 * order row with lock and returns nothing for a closed order. It checks the payment before writing
 * anything, marks the order BAIXADO and hands an instalment plan to DocumentTitles. The entry way
 * throws DatabaseError for a missing order and never changes the order's state.
 */
#include "purchases/ConversaoPedidoCompra.h"

#include <vector>

#include "core/DocumentEntry.h"
#include "core/DocumentKind.h"
#include "core/DocumentTitles.h"
#include "core/InstalmentPlan.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"

namespace {

// Once the panel writes this state, orderOpenForConversion rejects the order, so a second panel
// conversion returns nothing.
const QString kBaixado = QStringLiteral("BAIXADO");
// The payment type written on purchases made for the entry window.
const QString kAVista = QStringLiteral("À VISTA");
// The highest due day the panel accepts. Day 0 or 32 is refused before the instalment plan is
// consulted.
constexpr int kUltimoDia = 31;

// The order as the conversion reads it.
struct StoredOrder {
    // This stays false in the empty value that readOrder returns when no row matches. Callers test
    // it before they use the other fields.
    bool found = false;
    qint64 fornecedor = 0;
    QString numero;
    QVariant empresa;
    double total = 0;
    double desconto = 0;
    QString estado;
};

// One row of TITEN_PEDIDO_COMPRA, copied field by field into ITEN_COMPRAS.
struct OrderItem {
    QVariant produto;
    double custo = 0;
    double quantidade = 0;
    double total = 0;
};

// Binds by name in the map's key order, so the order of the pairs in the literal does not matter.
void bind(Query& query, const QVariantMap& params) {
    for (auto it = params.begin(); it != params.end(); ++it)
        query.ParamByName(it.key()).setValue(it.value());
}

// With hold set, the select ends in "with lock" and holds the order row for the rest of the
// enclosing operation. Without it, an empty string is appended to the SQL.
StoredOrder readOrder(Connection& connection, qint64 pedido, bool hold) {
    Query query(connection);
    query.SQL() << QStringLiteral("select FORNECEDOR, NUMERO, EMPRESA, TOTAL, DESCONTO, ESTADO")
                << QStringLiteral("from TPEDIDO_COMPRA where CODIGO = :pedido")
                << (hold ? QStringLiteral("with lock") : QString());
    query.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    query.Open();
    // No matching row gives found false, zero amounts and empty texts.
    if (query.Eof())
        return {};
    return {true,
            query.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger(),
            query.FieldByName(QStringLiteral("NUMERO")).AsString(),
            query.FieldByName(QStringLiteral("EMPRESA")).Value(),
            query.FieldByName(QStringLiteral("TOTAL")).AsFloat(),
            query.FieldByName(QStringLiteral("DESCONTO")).AsFloat(),
            query.FieldByName(QStringLiteral("ESTADO")).AsString()};
}

// Items are sorted by their own CODIGO, which fixes the order in which copyItems gives the
// purchase items their new codes.
std::vector<OrderItem> readOrderItems(Connection& connection, qint64 pedido) {
    Query query(connection);
    query.SQL() << QStringLiteral("select PRODUTO, CUSTO, QUANTIDADE, TOTAL")
                << QStringLiteral("from TITEN_PEDIDO_COMPRA where PEDIDO = :pedido")
                << QStringLiteral("order by CODIGO");
    query.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    query.Open();
    std::vector<OrderItem> items;
    for (; !query.Eof(); query.Next())
        items.push_back({query.FieldByName(QStringLiteral("PRODUTO")).Value(),
                         query.FieldByName(QStringLiteral("CUSTO")).AsFloat(),
                         query.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                         query.FieldByName(QStringLiteral("TOTAL")).AsFloat()});
    return items;
}

// Writes ESTADO without testing it. The caller has already checked the state under the lock.
void markOrderConverted(Connection& connection, qint64 pedido) {
    Query update(connection);
    update.SQL() << QStringLiteral("update TPEDIDO_COMPRA set ESTADO = :estado")
                 << QStringLiteral("where CODIGO = :pedido");
    bind(update, {{QStringLiteral("estado"), kBaixado}, {QStringLiteral("pedido"), pedido}});
    update.ExecSQL();
}

// The entryMarkColumns text and the entryMarkValues(true) text go into the two %1 slots, so their
// counts must agree. TOTAL_BRUTO is rebuilt as total plus discount: a total of 900 with a discount
// of 100 stores 1000.
void insertPanelPurchase(Connection& connection, qint64 codigo, const StoredOrder& order,
                         const PanelPayment& payment) {
    Query insert(connection);
    insert.SQL() << QStringLiteral("insert into TCOMPRAS (CODIGO, DATA, FORNECEDOR, NR_NOTA,")
                 << QStringLiteral("EMPRESA, NR_PREST, DIA_VENC, VALOR_ENTRADA, VALOR_TOTAL,")
                 << QStringLiteral("VALOR_DESCONTOS, TOTAL_BRUTO, TIPO, VALOR_FRETE,")
                 << QStringLiteral("TRANSPORTADORA%1) values (:codigo, :data, :fornecedor,")
                        .arg(entryMarkColumns())
                 << QStringLiteral(":nota, :empresa, :parcelas, :dia, :entrada, :total,")
                 << QStringLiteral(":descontos, :bruto, :tipo, :frete, :transportadora%1)")
                        .arg(entryMarkValues(true));
    bind(insert, {{QStringLiteral("codigo"), codigo},
                  {QStringLiteral("data"), payment.data},
                  {QStringLiteral("fornecedor"), order.fornecedor},
                  {QStringLiteral("nota"), order.numero},
                  {QStringLiteral("empresa"), order.empresa},
                  {QStringLiteral("parcelas"), payment.parcelas},
                  {QStringLiteral("dia"), payment.diaVencimento},
                  {QStringLiteral("entrada"), payment.valorEntrada},
                  {QStringLiteral("total"), order.total},
                  {QStringLiteral("descontos"), order.desconto},
                  {QStringLiteral("bruto"), order.total + order.desconto},
                  {QStringLiteral("tipo"), payment.tipo},
                  {QStringLiteral("frete"), payment.valorFrete},
                  {QStringLiteral("transportadora"), payment.transportadora}});
    insert.ExecSQL();
}

// Down payment, total and gross all take the one :total parameter, and the discount is a literal
// 0. A total of 500 stores 500, 500, 0 and 500 as À VISTA. The company comes from the caller, and
// the order's number and discount are not carried.
void insertEntryPurchase(Connection& connection, qint64 codigo, const StoredOrder& order,
                         qint64 empresa, const QDate& data) {
    Query insert(connection);
    insert.SQL()
        << QStringLiteral("insert into TCOMPRAS (CODIGO, DATA, FORNECEDOR, EMPRESA,")
        << QStringLiteral("VALOR_ENTRADA, VALOR_TOTAL, VALOR_DESCONTOS, TOTAL_BRUTO,")
        << QStringLiteral("TIPO%1) values (:codigo, :data, :fornecedor, :empresa,")
               .arg(entryMarkColumns())
        << QStringLiteral(":total, :total, 0, :total, :tipo%1)").arg(entryMarkValues(false));
    bind(insert, {{QStringLiteral("codigo"), codigo},
                  {QStringLiteral("data"), data},
                  {QStringLiteral("fornecedor"), order.fornecedor},
                  {QStringLiteral("empresa"), empresa},
                  {QStringLiteral("total"), order.total},
                  {QStringLiteral("tipo"), kAVista}});
    insert.ExecSQL();
}

void insertPurchaseItem(Connection& connection, qint64 codigo, qint64 compra,
                        const OrderItem& item) {
    Query insert(connection);
    insert.SQL() << QStringLiteral("insert into ITEN_COMPRAS (CODIGO, COMPRA, PRODUTO,")
                 << QStringLiteral("PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL) values (:codigo,")
                 << QStringLiteral(":compra, :produto, :custo, :quantidade, :total)");
    bind(insert, {{QStringLiteral("codigo"), codigo},
                  {QStringLiteral("compra"), compra},
                  {QStringLiteral("produto"), item.produto},
                  {QStringLiteral("custo"), item.custo},
                  {QStringLiteral("quantidade"), item.quantidade},
                  {QStringLiteral("total"), item.total}});
    insert.ExecSQL();
}

// One purchase item per order item, in the order's item order.
void copyItems(Connection& connection, qint64 pedido, qint64 compra) {
    // Each item gets its own new code, and all items share compra. An order with no items gives a
    // purchase with no items and no error.
    for (const OrderItem& item : readOrderItems(connection, pedido))
        insertWithNewCode(connection, QStringLiteral("ITEN_COMPRAS"), [&](qint64 codigo) {
            insertPurchaseItem(connection, codigo, compra, item);
        });
}

// Only the planning fields are copied, so freight and carrier stay out of the plan.
// panelPaymentRefusal passes compra 0 because no purchase exists when it checks.
PaymentTerms panelTerms(const PanelPayment& payment, double total, qint64 fornecedor,
                        qint64 compra) {
    PaymentTerms terms;
    terms.documento = compra;
    terms.parte = fornecedor;
    terms.data = payment.data;
    terms.parcelas = payment.parcelas;
    terms.diaVencimento = payment.diaVencimento;
    terms.valorEntrada = payment.valorEntrada;
    terms.valorTotal = total;
    terms.tipo = payment.tipo;
    return terms;
}

// Used only by the entry way, which reads without lock and ignores ESTADO, so a BAIXADO order is
// still converted there.
StoredOrder orderOrRefusal(Connection& connection, qint64 pedido) {
    const StoredOrder order = readOrder(connection, pedido, false);
    if (!order.found)
        throw DatabaseError(QStringLiteral("Pedido de Compra não encontrado!"));
    return order;
}

}  // namespace

// Only these three spellings match exactly. "ABERTO " with a space, or "ABerto", counts as not
// open.
bool orderOpenForConversion(const QString& estado) {
    return estado == QLatin1String("ABERTO") || estado == QLatin1String("Aberto") ||
           estado == QLatin1String("aberto");
}

// Built once, on the first call, as the purchase kind with cashKinds emptied. Both the check and
// the plan use this same instance.
const DocumentKind& panelPurchaseKind() {
    static const DocumentKind kind = [] {
        DocumentKind panel = DocumentKind::compra();
        panel.cashKinds.clear();
        return panel;
    }();
    return kind;
}

std::optional<QString> panelPaymentRefusal(const PanelPayment& payment, double total,
                                           qint64 fornecedor) {
    // Tested before the plan, so day 0 shows this message and not one from planRefusal.
    if (payment.diaVencimento < 1 || payment.diaVencimento > kUltimoDia)
        return QStringLiteral("Informe um dia de vencimento entre 1 e 31!");
    // Any refusal the plan rules raise for these terms under the panel kind is passed on with its
    // own message.
    if (const auto refused =
            planRefusal(panelTerms(payment, total, fornecedor, 0), panelPurchaseKind()))
        return refused->message;
    return std::nullopt;
}

std::optional<qint64> convertOrderThroughPanel(Connection& connection, qint64 pedido,
                                               const PanelPayment& payment) {
    return runOperation(connection, [&]() -> std::optional<qint64> {
        const StoredOrder order = readOrder(connection, pedido, true);
        // A missing order and a closed one both give nothing rather than an error. A second press
        // after the first commit, which waited on the lock, ends here.
        if (!order.found || !orderOpenForConversion(order.estado))
            return std::nullopt;
        // Rechecked under the lock with the stored total and supplier rather than the values the
        // panel showed. A refusal throws, so the operation stores nothing.
        if (const auto refused = panelPaymentRefusal(payment, order.total, order.fornecedor))
            throw DatabaseError(*refused);
        // Marked before the inserts. A throw from any later step undoes this along with them.
        markOrderConverted(connection, pedido);
        const qint64 compra = insertWithNewCode(
            connection, QStringLiteral("TCOMPRAS"),
            [&](qint64 codigo) { insertPanelPurchase(connection, codigo, order, payment); });
        copyItems(connection, pedido, compra);
        // The terms now carry the real purchase code as the document.
        const PaymentTerms terms = panelTerms(payment, order.total, order.fornecedor, compra);
        // The planned instalments go to DocumentTitles::replace under the same panel kind that was
        // checked.
        DocumentTitles(panelPurchaseKind(), connection)
            .replace(planInstalments(terms, panelPurchaseKind()));
        return compra;
    });
}

qint64 convertOrderForEntry(Connection& connection, qint64 pedido, qint64 empresa,
                            const QDate& data) {
    // No lock and no state check here, and the order row is never written.
    return runOperation(connection, [&] {
        // Throws DatabaseError with "Pedido de Compra não encontrado!" when no row has this code.
        const StoredOrder order = orderOrRefusal(connection, pedido);
        const qint64 compra = insertWithNewCode(
            connection, QStringLiteral("TCOMPRAS"),
            [&](qint64 codigo) { insertEntryPurchase(connection, codigo, order, empresa, data); });
        copyItems(connection, pedido, compra);
        return compra;
    });
}
