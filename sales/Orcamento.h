// What a budget decides and stores outside its window: a line's total as it
// is shown and read back, and the sale made from a budget ("Vender").
#pragma once

#include <QString>

// The total of a line from its unit price and quantity as the total box
// shows it: "########0.00", so rounded to cents.
QString totalDaLinha(double custo, double quantidade);

// Stores a new sale of the budget `orcamento` and returns its code: the
// header ("À VISTA", today, the budget's gross total, discount and total,
// the discount's percentage over a gross total above 0, the budget's client
// when it is still registered) and one item per budget line, all in one
// operation: a failure stores none of them. The budget is not changed.
// What it copies is read inside the operation, so a line another desktop
// stored or deleted just before is sold as the database holds it.
qint64 gravarVendaDoOrcamento(qint64 orcamento);
