// The stock operations of a production order, as plain functions over
// codes. Each is one operation (runOperation on the main connection): what it
// decides on (an item's status, the composition, a material row's quantity)
// is read from the database inside it, stock moves by relative updates
// (StockMovements), codes come from insertWithNewCode, and a failure leaves
// nothing of it stored. Called inside a caller's operation (an item's save
// with its row), it is part of that one. After its commit the data module's
// loaded rows of the tables it wrote are read again.
//
// Stock effects: an order whose materials left raw stock (stored with it,
// MATERIAS_BAIXADAS) has taken exactly the sum of its material rows, and
// each change of its rows moves raw stock at once; a new order ("NAO") moves
// no stock until a save takes its rows out, whichever desktop saves it (one
// whose desktop died before its first save takes them at the next one). A
// manufactured item ("FABRICADO") has entered product stock with one
// "ENTRADA" movement row naming it (ITEM_ORDEM_PRODUCAO); an order whose
// materials have not left stock manufactures nothing.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "core/UDM.h"

inline const QString kFabricado = QStringLiteral("FABRICADO");
inline const QString kEncomendado = QStringLiteral("ENCOMENDADO");
inline const QString kRequisitada = QStringLiteral("REQUISITADA");
inline const QString kObservacaoFabricado =
    QStringLiteral("Produto Fabricado na Ordem de Produção Código: ");

// One row of a product's composition (TITEM_MATERIA_DO_PRODUTO).
struct ComposicaoItem {
    QVariant materia;   // null when the row names none
    double quantidade;  // per unit of product
    double precoUnit;   // the price stored in the composition
};

// The product's composition rows, in the order they were made.
std::vector<ComposicaoItem> composicaoDoProduto(const QVariant& produto, TDM& dm = *DM);

inline const QString kMateriasBaixadas = QStringLiteral("MATERIAS_BAIXADAS");
inline const QString kMateriasPendentes = QStringLiteral("NAO");

// Whether the order's material rows have left raw stock (an order stored
// before the mark existed had: its first save took them).
bool materiasBaixadas(qint64 ordem, TDM& dm = *DM);

// A save of the order: the quantity of every material row of an order whose
// materials have not left raw stock leaves it now, and the order says so,
// in one operation. Nothing for an order whose materials have.
void baixarMateriasDaOrdem(qint64 ordem, TDM& dm = *DM);

// A new item's composition pulled into the order: one material row per
// composition row (item quantity × quantity per unit, costed at the
// composition's price, "REQUISITADA"), never merged; when the order's
// materials have left stock, each row's quantity leaves raw stock at once.
// Returns the codes of the rows made.
std::vector<qint64> puxarComposicao(qint64 ordem, const QString& descricaoOrdem,
                                    const QVariant& produto, double quantidade, TDM& dm = *DM);

// An item deleted: each composition row of its product reduces the order's
// first material row of that raw material by what the item pulled (a row
// that reaches zero is deleted); when the order's materials have left stock
// the raw material gets back exactly what its rows lost. A manufactured
// item's quantity leaves product stock and its movement row is deleted. Then
// the item is deleted. Nothing happens when the item is gone.
void excluirItemDaOrdem(qint64 item, TDM& dm = *DM);

// "Fabricado": the item's quantity enters its product's stock with one
// "ENTRADA" movement row, and the item becomes "FABRICADO". False (nothing
// changed) when the item is gone, already manufactured, or its product is,
// or when its order's materials have not left raw stock.
bool fabricarItem(qint64 item, TDM& dm = *DM);

// The order deleted with every effect undone: its material rows' quantities
// back to raw stock, its manufactured items out of product stock with their
// movement rows, then its items, material rows, employee rows and itself.
void excluirOrdem(qint64 ordem, TDM& dm = *DM);

// A new order given up: its rows and itself deleted; it moved no stock.
void descartarOrdemNova(qint64 ordem, TDM& dm = *DM);

// Sums of the order's items' and material rows' SUBTOTAL (none reads 0).
struct TotaisOrdem {
    double produtos;
    double materias;
};
TotaisOrdem totaisDaOrdem(qint64 ordem, TDM& dm = *DM);

// A material row of an order as stored: its raw material (null: none) and
// its quantity (an empty one reads 0).
struct LinhaMateria {
    QVariant materia;
    double quantidade;
};

// The material row as stored now, held until the operation ends; nothing
// when it is gone.
std::optional<LinhaMateria> linhaDeMateriaArmazenada(qint64 linha, TDM& dm = *DM);

// A material row saved from `antes` to `depois` in an order whose materials
// have left stock: the old raw material gets the old quantity back and the
// new one gives the new quantity (the same material moves by the
// difference). A material no longer stored moves nothing. Part of the
// caller's operation when there is one.
void trocarEstoqueDaLinha(const LinhaMateria& antes, const LinhaMateria& depois, TDM& dm = *DM);

// A material row deleted, in one operation; when its order's materials have
// left stock its raw material gets the row's stored quantity back. Nothing
// when it is gone.
void excluirLinhaDeMateria(qint64 linha, TDM& dm = *DM);

// NOME of the raw material; nothing when no raw material has that code.
std::optional<QString> nomeDaMateriaPrima(const QVariant& materia, TDM& dm = *DM);

// NOME of the employee (TVENDEDOR), empty when there is none.
QString nomeDoFuncionario(const QVariant& funcionario, TDM& dm = *DM);
