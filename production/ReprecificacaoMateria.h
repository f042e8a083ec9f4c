// Re-pricing the products made of a raw material after its purchase price
// changed: every composition row of the material takes the new price, and
// every product made of it gets its material cost, cost price and sale price
// again from all its composition rows. One operation: several desktops may
// save compositions and products meanwhile, so the products are locked (in
// code order, as every desktop takes them) and their costs read inside it.
#pragma once

#include <QtGlobal>

#include "core/UDM.h"

// A product's prices from its costs: cost price = labour + material cost,
// sale price = cost price + cost price × margin / 100. Nothing is rounded.
struct PrecosProduto {
    double custoEmMateria = 0;
    double precoCompra = 0;
    double precoVenda = 0;
};
PrecosProduto precosDoProduto(double custoMaoObra, double custoEmMateria, double margemLucro);

// What a re-pricing changed.
struct Reprecificacao {
    int composicoes = 0;
    int produtos = 0;
};

// Composition rows of `materia`: PRECO_UNIT = `precoCompra`, SUBTOTAL =
// QUANTIDADE × PRECO_UNIT; then each product with such a row: CUSTO_EM_MATERIA
// = the sum of SUBTOTAL over all its composition rows, PRECO_COMPRA and
// PRECO_VENDA by precosDoProduto (empty values count as 0). One operation;
// the data module's loaded composition and product rows are read again.
Reprecificacao reprecificarMateriaPrima(qint64 materia, double precoCompra, TDM& dm = *DM);
