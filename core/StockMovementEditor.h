// The movement-window piece: what a window that enters stock movements one
// row at a time does with the row of the data module's movement dataset
// (DM->TBMOVIMENTACAO for products, DM->TBMOV_MATERIA for raw materials),
// whatever its layout. Novo stores a placeholder row with a fresh code at
// once and edits it; Alterar edits a stored row and remembers the item and
// quantity it held; Salvar stores the edited row and its stock change in one
// operation (core/StockMovement.h: what the stored row held is taken back,
// the new row applied, both read inside the transaction); Cancelar drops the
// edits and deletes a placeholder; Excluir deletes the row and takes its
// stock change back. The direction always comes from the row's own TIPO, so a
// window that reaches rows of the other kind moves their stock right.
//
// The window keeps its controls, states and messages; it asks the limit
// question (check(), read before the operation: no box waits while a
// transaction is open) and refuses the rows another routine wrote
// (generatedElsewhere()).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "core/StockMovement.h"

struct MovementEditorConfig {
    StockKind kind;
    QString tipo;  // TIPO of the window's new rows ("ENTRADA", "SAIDA", "SAÍDA")
    // Columns the placeholder holds besides its code and TIPO (DATA, HORARIO).
    std::function<MovementColumns()> placeholder;
    // Limit columns of the stock table that Salvar questions (products);
    // empty: no question.
    QString minimumColumn;
    QString maximumColumn;
    // Rows another routine of the system wrote, which the window may neither
    // change nor delete: one of `originColumns` holds a value, or
    // `originTextColumn` holds `originText`. Empty: every row is the window's.
    QStringList originColumns;
    QString originTextColumn;
    QString originText;
};

enum class StockLimit { None, Maximum, Minimum };

// The limit a movement's new stock crosses: an entry (direction +1) leaves
// it above the maximum (a maximum of at least the new stock passes), an exit
// (-1) below the minimum. Empty limits count as 0; other directions cross none.
StockLimit crossedLimit(int direction, double novoEstoque, double minimo, double maximo);

// What Salvar would do to the stock of the edited row's item, read now.
struct SaveCheck {
    bool itemFound = false;  // the row names an item that exists
    double estoque = 0;      // the item's stock after Salvar
    StockLimit limit = StockLimit::None;
};

class StockMovementEditor {
  public:
    explicit StockMovementEditor(MovementEditorConfig config, TDM& dm = *DM);

    const MovementEditorConfig& config() const { return config_; }
    ClientDataset& dataset() const;
    StockMovements& movements() { return movements_; }

    // Set by Novo, cleared by Alterar.
    bool novoRegistro() const { return novo_; }
    // The item and quantity the row held when editing began (a new row: none, 0).
    const QVariant& itemLembrado() const { return item_; }
    double quantidadeLembrada() const { return quantidade_; }

    // Stores a placeholder (code, TIPO and the placeholder columns) and puts
    // it in edit state; false when the dataset cannot show it (a filter hides
    // it), the row being stored all the same.
    bool novo();
    // Puts the current row in edit state, remembering its own item and
    // quantity (empty: 0). Nothing without a row.
    void alterar();
    // The current row was written by another routine (read now).
    bool generatedElsewhere() const;

    // The row as it is being edited, ready to store.
    StockMovement editedRow() const;
    // The stock question before Salvar: the item read now, the change the
    // edit makes to it (a new row: its whole effect; a stored row: the
    // difference from what it held, or its whole effect on another item),
    // and the limit crossed — asked for a new row, or when the stock changes.
    SaveCheck check() const;
    // Stores the edited row with its stock change; the dataset shows the
    // stored row. On failure nothing is stored and the row stays in edit.
    void salvar();
    // Drops the edits; a new row's placeholder is deleted.
    void cancelar();
    // Deletes the current row with its stock change; false when it was gone.
    bool excluir();

  private:
    qint64 currentCode() const;

    MovementEditorConfig config_;
    TDM& dm_;
    StockMovements movements_;
    bool novo_ = false;
    QVariant item_;
    double quantidade_ = 0;
};
