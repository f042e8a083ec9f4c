// The stock-movement piece. A movement row (TMOVIMENTACAO of products,
// TMOV_MATERIA of raw materials) goes with a change of its item's current
// stock by its quantity: added for an entry, subtracted for an exit. Several
// desktops move the same stock at once (sales, purchases, production, the
// stock windows), so each write here is one operation (runOperation): the
// row is stored, changed or deleted and the stock moved by a relative update
// (addToColumn) in one transaction; what the change takes back is the row as
// the database holds it, read inside that transaction; codes come from
// insertWithNewCode. The stock rows are shared rows: their changes run at
// the end of the outermost operation, in product (raw-material) code order
// (changeAtEnd, core/SharedRows.h). Called inside a caller's operation (a
// sale's conclusion), a write is part of it and is undone with it. The
// loaded rows of the data module (the movement row, the items' rows) are read
// again once the outermost operation is committed.
//
//     StockMovements produtos(StockKind::produtos());
//     produtos.store({"SAIDA", produto, quantidade,
//                     {{"PRECO_UNITARIO", unitario}, {"VENDA", venda}, ...}});
//     produtos.changeStock(produto, quantidade);  // a sale's deletion: no row
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "core/UDM.h"

// Which stock a movement moves and the words its rows use.
struct StockKind {
    QString movementTable;  // "TMOVIMENTACAO"
    QString movementChain;  // data-module chain of the rows: "MOVIMENTACAO"
    QString itemColumn;     // the moved item's code in the row: "PRODUTO"
    QString stockTable;     // "TPRODUTO"
    QString stockChain;     // "PRODUTOS"
    QString stockColumn;    // "ESTOQUEATUAL"
    QString entrada;        // "ENTRADA"
    QString saida;          // "SAIDA" (products) or "SAÍDA" (raw materials)
    int sharedRowOrder;     // where its stock rows stand among the shared rows

    // TMOVIMENTACAO / TPRODUTO.ESTOQUEATUAL, "ENTRADA" and "SAIDA".
    static const StockKind& produtos();
    // TMOV_MATERIA / TMATERIA_PRIMA.ESTOQUE_ATUAL, "ENTRADA" and "SAÍDA".
    static const StockKind& materiasPrimas();

    // +1 for the entry word, -1 for the exit word, 0 for any other TIPO
    // (such a row moves no stock).
    int direction(const QString& tipo) const;
    // What a row of this TIPO and quantity adds to its item's stock.
    double effect(const QString& tipo, double quantidade) const;
};

// Columns of a movement row besides its code, TIPO, item and quantity, in
// the order written; a null value stores NULL.
using MovementColumns = std::vector<std::pair<QString, QVariant>>;

// A movement row to store. A null item names no item (the row moves no
// stock); a null quantity is stored NULL and moves nothing.
struct StockMovement {
    QString tipo;
    QVariant item;
    QVariant quantidade;
    MovementColumns columns;
    // What a new row adds to its item's stock when it is not the row's effect
    // (the product window's rows, whose exits hold a negative quantity).
    std::optional<double> stockChange = std::nullopt;
};

// A movement row as the database holds it.
struct StoredMovement {
    QString tipo;
    QVariant item;      // null when the row names none
    double quantidade;  // NULL reads 0
};

class StockMovements {
  public:
    explicit StockMovements(const StockKind& kind, TDM& dm = *DM);

    const StockKind& kind() const { return kind_; }

    // Stores a new row with a fresh code and moves its item's stock by the
    // row's effect. Returns the code.
    qint64 store(const StockMovement& movement);
    // Writes the row `codigo` as `movement` (TIPO, item, quantity and the
    // columns given): the stored row's effect is taken back from the item it
    // named and the new effect applied to the item it names now, so a changed
    // item leaves both stocks right. Raises DatabaseError when the row is gone.
    void change(qint64 codigo, const StockMovement& movement);
    // Deletes the row and takes its effect back from its item's stock; false
    // (and nothing changed) when there is no such row.
    bool remove(qint64 codigo);
    // A stock change without a movement row (a sale's or a purchase's
    // deletion, the NF-e import, production orders). Nothing for a null item.
    void changeStock(const QVariant& item, double delta);

    // Read now, outside any operation of this piece (for a question before it).
    std::optional<StoredMovement> stored(qint64 codigo) const;
    // The item's current stock; nothing when the item does not exist.
    std::optional<double> stock(const QVariant& item) const;

  private:
    Connection& connection() const;
    void addStock(const QVariant& item, double delta) const;
    void showRows(qint64 codigo, const std::vector<QVariant>& items) const;

    StockKind kind_;
    TDM& dm_;
};

// The observation of the rows the product window writes when the person
// types a new current stock.
inline const QString kAlteracaoManualEstoque =
    QStringLiteral("Alteração de Estoque manual feita pelo usuário!");

// The product window's manual stock change: one TMOVIMENTACAO row recording
// the new stock minus the old (`diferenca`, with its sign: an exit row holds
// a negative quantity), "ENTRADA" at `precoCompra` when the stock rose,
// "SAIDA" at `precoVenda` otherwise, today and now, and the stock moved by
// `diferenca` in the same operation. Returns the row's code.
qint64 storeManualStockChange(qint64 produto, double diferenca, double precoCompra,
                              double precoVenda, TDM& dm = *DM);
