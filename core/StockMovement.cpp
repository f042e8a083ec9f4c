/*
 * Writes stock-movement rows and moves the matching stock for products or raw materials;
 * `StockKind` supplies the table, column and entry/exit words for each. Every write (`store`,
 * `change`, `remove`, `changeStock`) runs inside `runOperation`. `change` and `remove` first read
 * the stored row with a lock and take back the effect that row had. Movement SQL is built from a
 * `ColumnList` whose markers and bound values share numbering. Stock deltas go through `addStock`
 * to `changeAtEnd`, so they are applied at the end of the outermost operation in `sharedRowOrder`.
 * `showRows` then queues an `afterCommit` reload of the affected data-module rows.
 */
#include "core/StockMovement.h"

#include "core/SharedRows.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"

namespace {

// Column names shared by both movement tables.
const QString kCodigo = QStringLiteral("CODIGO");
const QString kTipo = QStringLiteral("TIPO");
const QString kQuantidade = QStringLiteral("QUANTIDADE");

// Raised by `change` when the row it must rewrite is no longer there.
const QString kMovimentacaoAlterada =
    QStringLiteral("Esta movimentação foi excluída por outro usuário e não pode ser gravada!");

// "A, B, C" and ":p0, :p1, :p2" of the columns, in order.
struct ColumnList {
    // Parallel lists: entry i of each belongs to the same column.
    QStringList names;
    QStringList markers;
    QVariantList values;
};

// The order is always TIPO, the kind's item column, QUANTIDADE, then the extra columns. Each
// marker is numbered by its position: with two extra columns the markers run :p0 to :p4.
ColumnList columnList(const StockKind& kind, const StockMovement& movement) {
    ColumnList list;
    auto add = [&](const QString& column, const QVariant& value) {
        list.names << sqlIdentifier(column);
        list.markers << QStringLiteral(":p%1").arg(list.values.size());
        list.values << value;
    };
    add(kTipo, movement.tipo);
    add(kind.itemColumn, movement.item);
    add(kQuantidade, movement.quantidade);
    for (const auto& [column, value] : movement.columns) add(column, value);
    return list;
}

// Binds "pN" to `values[N]`, which relies on the markers having been numbered by position in
// `columnList`.
void bindColumns(Query& statement, const ColumnList& list) {
    for (int i = 0; i < list.values.size(); ++i)
        statement.ParamByName(QStringLiteral("p%1").arg(i)).setValue(list.values[i]);
}

// The code is bound separately as `:codigo`; `store` passes the candidate that `insertWithNewCode`
// hands it. For a row with no extra columns, the statement names CODIGO plus three columns, with
// values :codigo, :p0, :p1 and :p2.
void insertMovement(Connection& connection, const StockKind& kind, qint64 codigo,
                    const StockMovement& movement) {
    const ColumnList list = columnList(kind, movement);
    Query insert(connection);
    insert.SQL() << QStringLiteral("insert into %1 (CODIGO, %2)")
                        .arg(sqlIdentifier(kind.movementTable), list.names.join(", "))
                 << QStringLiteral("values (:codigo, %1)").arg(list.markers.join(", "));
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    bindColumns(insert, list);
    insert.ExecSQL();
}

// TIPO, item and quantity are always overwritten. Columns not listed in `movement.columns` keep
// their stored values. A missing row updates nothing, which is why `change` reads it with a lock
// first.
void updateMovement(Connection& connection, const StockKind& kind, qint64 codigo,
                    const StockMovement& movement) {
    const ColumnList list = columnList(kind, movement);
    QStringList assignments;
    for (int i = 0; i < list.names.size(); ++i)
        assignments << list.names[i] + QStringLiteral(" = ") + list.markers[i];
    Query update(connection);
    update.SQL() << QStringLiteral("update %1 set %2")
                        .arg(sqlIdentifier(kind.movementTable), assignments.join(", "))
                 << QStringLiteral("where CODIGO = :codigo");
    update.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    bindColumns(update, list);
    update.ExecSQL();
}

void deleteMovement(Connection& connection, const StockKind& kind, qint64 codigo) {
    Query remove(connection);
    remove.SQL() << QStringLiteral("delete from %1").arg(sqlIdentifier(kind.movementTable))
                 << QStringLiteral("where CODIGO = :codigo");
    remove.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    remove.ExecSQL();
}

// The row's TIPO, item and quantity. `lock`: the row is held until the
// transaction ends, so that another desktop changing the same row at once
// waits, and then finds the row as this one left it.
std::optional<StoredMovement> readMovement(Connection& connection, const StockKind& kind,
                                           qint64 codigo, bool lock) {
    Query query(connection);
    query.SQL() << QStringLiteral("select TIPO, %1 as ITEM, QUANTIDADE from %2")
                       .arg(sqlIdentifier(kind.itemColumn), sqlIdentifier(kind.movementTable))
                << QStringLiteral("where CODIGO = :codigo");
    if (lock)
        query.SQL() << QStringLiteral("with lock");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    // The item is returned as its raw value, so a NULL item stays null for `sameItem` and
    // `addStock`.
    return StoredMovement{query.FieldByName(kTipo).AsString(),
                          query.FieldByName(QStringLiteral("ITEM")).Value(),
                          query.FieldByName(kQuantidade).AsFloat()};
}

// Looks the item up in the stock table's CODIGO; nullopt when no row has that code.
std::optional<double> readStock(Connection& connection, const StockKind& kind,
                                const QVariant& item) {
    Query query(connection);
    query.SQL() << QStringLiteral("select %1 from %2")
                       .arg(sqlIdentifier(kind.stockColumn), sqlIdentifier(kind.stockTable))
                << QStringLiteral("where CODIGO = :item");
    query.ParamByName(QStringLiteral("item")).setValue(item);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.Fields(0).AsFloat();
}

// Two nulls are equal and a null never equals a value. Otherwise the values compare as 64-bit
// integers, so an int 5 and the string "5" match.
bool sameItem(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toLongLong() == b.toLongLong();
}

}  // namespace

// ---- StockKind

const StockKind& StockKind::produtos() {
    // Built once, on the first call. The arguments follow the member order of `StockKind`:
    // movement table and chain, item column, stock table, chain and column, entry word, exit word,
    // then the shared-row order.
    static const StockKind kind{QStringLiteral("TMOVIMENTACAO"), QStringLiteral("MOVIMENTACAO"),
                                QStringLiteral("PRODUTO"),       QStringLiteral("TPRODUTO"),
                                QStringLiteral("PRODUTOS"),      QStringLiteral("ESTOQUEATUAL"),
                                QStringLiteral("ENTRADA"),       QStringLiteral("SAIDA"),
                                sharedrows::kEstoqueProduto};
    return kind;
}

const StockKind& StockKind::materiasPrimas() {
    // The exit word here is "SAÍDA", with the accent; a raw-material row stored with "SAIDA" gets
    // direction 0.
    static const StockKind kind{QStringLiteral("TMOV_MATERIA"), QStringLiteral("MOV_MATERIA"),
                                QStringLiteral("MATERIA"),      QStringLiteral("TMATERIA_PRIMA"),
                                QStringLiteral("MATERIAPRIMA"), QStringLiteral("ESTOQUE_ATUAL"),
                                QStringLiteral("ENTRADA"),      QStringLiteral("SAÍDA"),
                                sharedrows::kEstoqueMateria};
    return kind;
}

// An exact, case- and accent-sensitive comparison with the kind's two words.
int StockKind::direction(const QString& tipo) const {
    if (tipo == entrada)
        return 1;
    if (tipo == saida)
        return -1;
    return 0;
}

// For example, ("SAIDA", 3) gives -3, and a TIPO that is neither word gives 0.
double StockKind::effect(const QString& tipo, double quantidade) const {
    return direction(tipo) * quantidade;
}

// ---- StockMovements

StockMovements::StockMovements(const StockKind& kind, TDM& dm) : kind_(kind), dm_(dm) {}

Connection& StockMovements::connection() const {
    return *dm_.SQLConnection1;
}

// The stock row waits for the end of the outermost operation (see the top
// of StockMovement.h).
void StockMovements::addStock(const QVariant& item, double delta) const {
    // A null item or a zero delta queues nothing. The closure runs later, at the end of the
    // outermost operation, so it copies the table, column, delta and item rather than referring to
    // this call's arguments.
    if (item.isNull() || delta == 0)
        return;
    Connection& banco = connection();
    changeAtEnd(banco, kind_.sharedRowOrder, item.toLongLong(),
                [&banco, table = kind_.stockTable, column = kind_.stockColumn, delta, item] {
                    addToColumn(banco, table, column, delta, item);
                });
}

qint64 StockMovements::store(const StockMovement& movement) {
    Connection& banco = connection();
    // `stockChange` wins when set. Otherwise a "SAIDA" row of 2 gives -2, and a null quantity
    // reads 0 and moves nothing.
    const double delta =
        movement.stockChange.value_or(kind_.effect(movement.tipo, movement.quantidade.toDouble()));
    const qint64 codigo = runOperation(banco, [&] {
        addStock(movement.item, delta);
        return insertWithNewCode(banco, kind_.movementTable, [&](qint64 candidate) {
            insertMovement(banco, kind_, candidate, movement);
        });
    });
    // Called after `runOperation` returns; the reload itself waits for the outermost commit.
    showRows(codigo, {movement.item});
    return codigo;
}

void StockMovements::change(qint64 codigo, const StockMovement& movement) {
    Connection& banco = connection();
    // The stored row's effect comes from the row as locked inside this transaction, not from what
    // the caller loaded. For example, stored ENTRADA 5 of item 7 rewritten as SAIDA 2 of item 7
    // gives `addStock(7, -7)`. Moved to item 8, it gives `addStock(7, -5)` and `addStock(8, -2)`.
    // `movement.stockChange` is not consulted here.
    const StoredMovement before = runOperation(banco, [&] {
        const std::optional<StoredMovement> stored = readMovement(banco, kind_, codigo, true);
        if (!stored)
            throw DatabaseError(kMovimentacaoAlterada);
        updateMovement(banco, kind_, codigo, movement);
        const double taken = kind_.effect(stored->tipo, stored->quantidade);
        const double applied = kind_.effect(movement.tipo, movement.quantidade.toDouble());
        if (sameItem(stored->item, movement.item)) {
            addStock(movement.item, applied - taken);
        } else {
            addStock(stored->item, -taken);
            addStock(movement.item, applied);
        }
        return *stored;
    });
    // `before` is returned from the operation so that both the old and the new item rows are
    // reloaded.
    showRows(codigo, {before.item, movement.item});
}

bool StockMovements::remove(qint64 codigo) {
    Connection& banco = connection();
    // Taking back the effect negates it: a deleted "SAIDA" row of 3 adds 3 to its item.
    const std::optional<StoredMovement> removed = runOperation(banco, [&] {
        const std::optional<StoredMovement> stored = readMovement(banco, kind_, codigo, true);
        if (stored) {
            deleteMovement(banco, kind_, codigo);
            addStock(stored->item, -kind_.effect(stored->tipo, stored->quantidade));
        }
        return stored;
    });
    // A row already gone changes nothing and schedules no reload.
    if (!removed)
        return false;
    showRows(codigo, {removed->item});
    return true;
}

void StockMovements::changeStock(const QVariant& item, double delta) {
    // Checked before `runOperation`, so an empty change opens no operation.
    if (item.isNull() || delta == 0)
        return;
    runOperation(connection(), [&] { addStock(item, delta); });
    // Code 0 tells `showRows` that no movement row was written, so only the item's row is
    // reloaded.
    showRows(0, {item});
}

std::optional<StoredMovement> StockMovements::stored(qint64 codigo) const {
    // Read without a lock.
    return readMovement(connection(), kind_, codigo, false);
}

std::optional<double> StockMovements::stock(const QVariant& item) const {
    // A null item returns nothing without querying.
    if (item.isNull())
        return std::nullopt;
    return readStock(connection(), kind_, item);
}

// The loaded rows show what was stored (a deleted row leaves) once the
// outermost operation is committed; the cursors stay where they were. Code 0:
// no movement row was written.
void StockMovements::showRows(qint64 codigo, const std::vector<QVariant>& items) const {
    // The callback runs after this object may be gone, so it holds a pointer to the data module
    // and copies of the kind, code and items. Null items are dropped: a row moved from item 7 to
    // no item reloads only item 7.
    afterCommit(connection(), [dm = &dm_, kind = kind_, codigo, items] {
        if (codigo != 0)
            showStoredRow(dm->dataset(kind.movementChain), codigo);
        QVariantList stored;
        for (const QVariant& item : items)
            if (!item.isNull())
                stored << item;
        showStoredRows(dm->dataset(kind.stockChain), stored);
    });
}

// ---- the product window's manual change

qint64 storeManualStockChange(qint64 produto, double diferenca, double precoCompra,
                              double precoVenda, TDM& dm) {
    const StockKind& kind = StockKind::produtos();
    // A zero or negative difference takes the exit branch. A zero difference still stores a
    // "SAIDA" row of quantity 0, while `addStock` skips the zero delta.
    const bool entrada = diferenca > 0;
    const double unitario = entrada ? precoCompra : precoVenda;
    const QDateTime agora = Clock::now();
    // For example, diferenca -4 with precoVenda 10 gives a "SAIDA" row of quantity -4, PRECO_TOTAL
    // -40, and a stock change of -4. Without `stockChange`, the row's effect would be -1 × -4 =
    // +4.
    StockMovement row{entrada ? kind.entrada : kind.saida,
                      produto,
                      diferenca,
                      {{QStringLiteral("PRECO_UNITARIO"), unitario},
                       {QStringLiteral("PRECO_TOTAL"), diferenca * unitario},
                       {QStringLiteral("DATA"), agora.date()},
                       {QStringLiteral("HORARIO"), agora.time()},
                       {QStringLiteral("OBSERVACAO"), kAlteracaoManualEstoque}}};
    // The row records the change with its sign; the stock moves by the same
    // signed difference (an exit row's negative quantity is not subtracted).
    row.stockChange = diferenca;
    // Always the product kind, with the data module given.
    return StockMovements(kind, dm).store(row);
}
