/*
 * Keeps one stock-movement row of the data module's movement dataset in step with the stored
 * movements and the item's stock while a window edits it. novo or alterar starts an edit and
 * records whether the row is new and what item and quantity it held; check compares the edited row
 * with that record and reads the item's stock and limits; salvar, cancelar and excluir then end or
 * drop the row through `movements_`. The dataset and the stored rows are joined only through the
 * CODIGO of the current row, and a code of 0 stands for "no row".
 */
#include "core/StockMovementEditor.h"

#include <stdexcept>

#include "platform/data/Query.h"
#include "platform/data/SqlText.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kTipo = QStringLiteral("TIPO");
const QString kQuantidade = QStringLiteral("QUANTIDADE");

struct ItemStock {
    double estoque = 0;
    double minimo = 0;
    double maximo = 0;
};

// The item's stock and limits (0 for a limit the kind does not question).
std::optional<ItemStock> readItemStock(Connection& connection, const MovementEditorConfig& config,
                                       const QVariant& item) {
    // An empty limit column name becomes the literal 0, so the select always returns three columns
    // and Fields(1) and Fields(2) read 0 for a limit that is not asked about.
    auto column = [](const QString& name) {
        return name.isEmpty() ? QStringLiteral("0") : sqlIdentifier(name);
    };
    Query query(connection);
    query.SQL() << QStringLiteral("select %1, %2, %3 from %4")
                       .arg(sqlIdentifier(config.kind.stockColumn), column(config.minimumColumn),
                            column(config.maximumColumn), sqlIdentifier(config.kind.stockTable))
                << QStringLiteral("where CODIGO = :item");
    query.ParamByName(QStringLiteral("item")).setValue(item);
    query.Open();
    // No stock row for the item code gives nullopt, and check then reports itemFound false.
    if (query.Eof())
        return std::nullopt;
    return ItemStock{query.Fields(0).AsFloat(), query.Fields(1).AsFloat(),
                     query.Fields(2).AsFloat()};
}

// Whether the stored row carries a mark of another routine.
bool hasOrigin(Connection& connection, const MovementEditorConfig& config, qint64 codigo) {
    QStringList columns;
    for (const QString& column : config.originColumns) columns << sqlIdentifier(column);
    if (!config.originTextColumn.isEmpty())
        columns << sqlIdentifier(config.originTextColumn);
    // With no origin columns configured, no query runs and every row counts as the window's own.
    if (columns.isEmpty())
        return false;
    Query query(connection);
    query.SQL() << QStringLiteral("select %1 from %2")
                       .arg(columns.join(", "), sqlIdentifier(config.kind.movementTable))
                << QStringLiteral("where CODIGO = :codigo");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    query.Open();
    // A row that is no longer stored counts as having no origin.
    if (query.Eof())
        return false;
    for (const QString& column : config.originColumns)
        if (!query.FieldByName(column).IsNull())
            return true;
    return !config.originTextColumn.isEmpty() &&
           query.FieldByName(config.originTextColumn).AsString() == config.originText;
}

// Two null items match and a null never matches a set one; set items are compared as integers, so
// the same code held as text or as a number still matches.
bool sameItem(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toLongLong() == b.toLongLong();
}

}  // namespace

StockLimit crossedLimit(int direction, double novoEstoque, double minimo, double maximo) {
    // The negated comparison lets an equal maximum pass: with maximo 10, a new stock of 10 gives
    // None and 12 gives Maximum. An empty maximum read as 0 makes any positive stock after an
    // entry cross it.
    if (direction > 0 && !(maximo >= novoEstoque))
        return StockLimit::Maximum;
    if (direction < 0 && novoEstoque < minimo)
        return StockLimit::Minimum;
    return StockLimit::None;
}

StockMovementEditor::StockMovementEditor(MovementEditorConfig config, TDM& dm)
    : config_(std::move(config)), dm_(dm), movements_(config_.kind, dm) {}

ClientDataset& StockMovementEditor::dataset() const {
    // A chain the data module does not hold is a configuration error, so it throws instead of
    // returning null.
    ClientDataset* rows = dm_.dataset(config_.kind.movementChain);
    if (!rows)
        throw std::logic_error("movement chain not in the data module");
    return *rows;
}

qint64 StockMovementEditor::currentCode() const {
    ClientDataset& rows = dataset();
    if (!rows.Active() || rows.IsEmpty())
        return 0;
    return rows.FieldByName(kCodigo).AsInteger();
}

// The placeholder is stored before the edit starts, so the row already has its code when the
// dataset is searched for it.
bool StockMovementEditor::novo() {
    ClientDataset& rows = dataset();
    if (!rows.Active())
        rows.Open();
    StockMovement placeholder{config_.tipo, {}, {}, {}};
    if (config_.placeholder)
        placeholder.columns = config_.placeholder();
    const qint64 codigo = movements_.store(placeholder);
    // The new-row state is set before Locate, so it holds even when false is returned and the
    // placeholder stays stored.
    novo_ = true;
    item_ = QVariant();
    quantidade_ = 0;
    if (!rows.Locate(kCodigo, codigo))
        return false;
    rows.Edit();
    return true;
}

void StockMovementEditor::alterar() {
    ClientDataset& rows = dataset();
    if (!rows.Active() || rows.IsEmpty())
        return;
    // The item and quantity are read before Edit, so they are the stored values that check later
    // subtracts.
    novo_ = false;
    item_ = rows.FieldByName(config_.kind.itemColumn).Value();
    quantidade_ = rows.FieldByName(kQuantidade).AsFloat();
    rows.Edit();
}

bool StockMovementEditor::generatedElsewhere() const {
    const qint64 codigo = currentCode();
    return codigo != 0 && hasOrigin(*dm_.SQLConnection1, config_, codigo);
}

StockMovement StockMovementEditor::editedRow() const {
    ClientDataset& rows = dataset();
    StockMovement row{rows.FieldByName(kTipo).AsString(),
                      rows.FieldByName(config_.kind.itemColumn).Value(),
                      rows.FieldByName(kQuantidade).Value(),
                      {}};
    const QStringList written{kCodigo, kTipo, config_.kind.itemColumn, kQuantidade};
    for (int i = 0; i < rows.FieldCount(); ++i) {
        const Field& field = rows.Fields(i);
        if (!field.IsLookup() && !written.contains(field.FieldName()))
            row.columns.emplace_back(field.FieldName(), field.Value());
    }
    return row;
}

SaveCheck StockMovementEditor::check() const {
    const StockMovement row = editedRow();
    SaveCheck result;
    if (row.item.isNull())
        return result;
    const std::optional<ItemStock> item = readItemStock(*dm_.SQLConnection1, config_, row.item);
    if (!item)
        return result;
    const StockKind& kind = config_.kind;
    // The change is the new row's effect less the old row's effect when the item is the same. For
    // example, if effect gives +12 for the edited row and +10 for the remembered one, the change
    // is 2 and a stock of 50 becomes 52. A new row or a changed item keeps its whole effect.
    double change = kind.effect(row.tipo, row.quantidade.toDouble());
    if (sameItem(row.item, item_))
        change -= kind.effect(row.tipo, quantidade_);
    result.itemFound = true;
    result.estoque = item->estoque + change;
    const bool questioned = !config_.minimumColumn.isEmpty() || !config_.maximumColumn.isEmpty();
    // A stored row whose stock does not change is not asked about, even when the stock already
    // lies past a limit.
    if (questioned && (novo_ || change != 0))
        result.limit =
            crossedLimit(kind.direction(row.tipo), result.estoque, item->minimo, item->maximo);
    return result;
}

void StockMovementEditor::salvar() {
    // The code is read before anything else, because Cancel and Locate need it to find the same
    // row again after the store.
    const qint64 codigo = currentCode();
    movements_.change(codigo, editedRow());
    ClientDataset& rows = dataset();
    // The dataset's own edits are dropped because `movements_` has already stored the row; Locate
    // then shows the stored version. If change throws, these lines are not reached and the row
    // stays in edit.
    rows.Cancel();
    rows.Locate(kCodigo, codigo);
}

void StockMovementEditor::cancelar() {
    ClientDataset& rows = dataset();
    const qint64 codigo = currentCode();
    rows.Cancel();
    // Only a placeholder made by novo is deleted; cancelling an edit begun with alterar leaves the
    // stored row alone.
    if (novo_ && codigo != 0)
        movements_.remove(codigo);
}

bool StockMovementEditor::excluir() {
    const qint64 codigo = currentCode();
    // With no current row (code 0), nothing is called and false is returned.
    return codigo != 0 && movements_.remove(codigo);
}
