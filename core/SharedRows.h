// The order in which an operation changes the rows that many desktops change
// at once (changeAtEnd, platform/data/Transaction.h): every desktop takes
// them in this order, each kind by its key (a product's stock by the product
// code), so none holds one while waiting for another desktop that holds the
// next. The day's cash row, which nearly every operation with money touches,
// comes last, so that it is held for the shortest time.
#pragma once

namespace sharedrows {

constexpr int kEstoqueProduto = 1;  // TPRODUTO.ESTOQUEATUAL, by product code
constexpr int kEstoqueMateria = 2;  // TMATERIA_PRIMA.ESTOQUE_ATUAL, by raw-material code
constexpr int kCaixaDoDia = 3;      // TCAIXA_DIARIO, by the day's date (julian day)

}  // namespace sharedrows
