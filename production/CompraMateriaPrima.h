// What a raw-material purchase stores besides its own rows, as plain
// functions over codes. Each is one operation (runOperation on the main
// connection; inside a caller's operation it is part of that one): what it
// decides on (an item as stored, the payable's state, a material's name) is
// read from the database inside it, stock moves by relative updates
// (StockMovements of raw materials), codes come from insertWithNewCode, and
// a failure leaves nothing of it stored. After the commit the data module's
// loaded rows of the tables written are read again.
//
// Effects over a purchase's life: a stored purchase's items have entered raw
// stock, each with its purchase price and one "ENTRADA" movement row naming
// the purchase; a new purchase (not yet saved) has moved nothing. The
// purchase has at most one payable ("COMPRA MAT.PRIMA"), kept in step with
// the header on each save unless finance has settled or cancelled it.
// Deleting an item of a stored purchase, or the stored purchase, takes its
// entry back with its movement row; deleting a purchase deletes its payable.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/UDM.h"

inline const QString kObservacaoCompraMateria =
    QStringLiteral("Entrada no Estoque Feito pela Compra de Matéria Prima Código: ");
inline const QString kDescricaoContaCompraMateria = QStringLiteral("COMPRA MAT.PRIMA");
// Days from the purchase date to the payable's due date offered at Novo.
inline constexpr int kDiasVencimentoCompraMateria = 30;

// One item of a purchase as it enters stock.
struct ItemCompraMateria {
    QVariant materia;
    double quantidade = 0;
    double precoUnit = 0;
};

// NOME and PRECO_COMPRA of a raw material as stored; nothing when it is gone.
struct MateriaCompra {
    QString nome;
    double precoCompra = 0;
};
std::optional<MateriaCompra> lerMateriaCompra(const QVariant& materia, TDM& dm = *DM);

// DESCRICAO of a supplier (TFORNECEDOR) / NOME of a carrier (TTRANSPORTADORA)
// as stored; nothing when it is not found.
std::optional<QString> descricaoDoFornecedor(const QVariant& fornecedor, TDM& dm = *DM);
std::optional<QString> nomeDaTransportadora(const QVariant& transportadora, TDM& dm = *DM);

// The item enters stock for purchase `compra`: the material's stock rises by
// the quantity, its purchase price becomes the item's unit price and one
// "ENTRADA" movement row is written (with the purchase's supplier when it is
// found). Nothing when the material is gone.
void entrarItemNoEstoque(qint64 compra, const ItemCompraMateria& item, const QVariant& fornecedor,
                         TDM& dm = *DM);

// A new purchase's first save: every stored item of it enters stock.
void entrarItensDaCompra(qint64 compra, const QVariant& fornecedor, TDM& dm = *DM);

// An item deleted; for a stored purchase (`compraArmazenada`) its entry is
// taken back: its "ENTRADA" row (same purchase, material and quantity)
// deleted with its effect, or the stock lowered by the quantity when there is
// no such row. Nothing happens when the item is gone.
void excluirItemDaCompra(qint64 item, bool compraArmazenada, TDM& dm = *DM);

// The header values the payable follows (the header's current, unsaved ones).
struct CabecalhoCompraMateria {
    qint64 codigo = 0;
    QVariant fornecedor;
    QDate data;
    QDate dataVencimento;
    double valorTotal = 0;
    double valorEntrada = 0;
};

enum class ContaCompraMateria {
    SemFornecedor,  // the supplier is not found: nothing written
    Criada,
    Atualizada,
    Quitada,  // "PAGO" or "CANCELADO": left as it was
};

// "Gerar Conta à Pagar": the purchase's payable (found by COMPRAMATERIA)
// brought in line with the header, or created "ABERTO". An update sets
// "ABERTO" only while the due date is today or later; a payable finance has
// settled or cancelled is never rewritten.
ContaCompraMateria gerarContaPagar(const CabecalhoCompraMateria& compra, TDM& dm = *DM);

// A stored purchase deleted: every item's entry taken back as item deletion
// does, then its items, its payable (whatever its state) and itself.
void excluirCompra(qint64 compra, TDM& dm = *DM);

// A new purchase given up: its items, its payable and itself deleted; it
// moved no stock.
void descartarCompraNova(qint64 compra, TDM& dm = *DM);

// Sum of the purchase's items' VALORSUBTOTAL (none reads 0).
double totalBrutoDaCompra(qint64 compra, TDM& dm = *DM);
