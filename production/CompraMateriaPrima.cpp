/*
 * Carries out a raw-material purchase's effects beyond its own rows: stock entries, purchase
 * prices, the payable, and deletion of everything tied to the purchase. The helpers in the
 * anonymous namespace each run one SQL read or statement on the data module's main connection. The
 * public functions wrap them in runOperation, read and lock the rows they decide on inside that
 * operation, and only after it returns pass the codes they wrote or deleted to
 * showStoredRow/showStoredRows. Stock moves through StockMovements of raw materials. An item's
 * "ENTRADA" movement row is found again by purchase, material and quantity, so taking an entry
 * back depends on those three values as stored.
 */
#include "production/CompraMateriaPrima.h"

#include <vector>

#include "core/StockMovement.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Money.h"

namespace {

// Item table name, used by the item reads and passed to the generic code-lookup and delete
// helpers.
const QString kItens = QStringLiteral("TITEN_COMPRAS_MATERIA_PRIMA");
// Movement type written by entrarItemNoEstoque and searched for by entradaDoItem; if the two ever
// differed, taking an entry back would always fall back to a plain stock decrease.
const QString kEntrada = QStringLiteral("ENTRADA");
// State a payable gets when it is created, and on update while its due date has not passed.
const QString kAberto = QStringLiteral("ABERTO");

// Every query here runs on this one connection, so the reads, locks and writes of one runOperation
// call all go through it.
Connection& banco(TDM& dm) {
    return *dm.SQLConnection1;
}

// A date the header leaves empty is stored empty.
QVariant dataOuNula(const QDate& data) {
    // An invalid QDate, such as a default-constructed one, becomes a null parameter instead of
    // being bound as a date.
    return data.isValid() ? QVariant(data) : QVariant();
}

// Collects column 0 of each row from the query's current position onward; the only caller passes a
// freshly opened query, so that is every row.
std::vector<qint64> codigos(Query& query) {
    std::vector<qint64> lista;
    for (; !query.Eof(); query.Next()) lista.push_back(query.Fields(0).AsInteger());
    return lista;
}

// ---- reads

struct ItemArmazenado {
    // The item row's own code, its purchase's code and the values that entered stock;
    // entradaDoItem matches the movement row on compra, item.materia and item.quantidade.
    qint64 codigo;
    qint64 compra;
    ItemCompraMateria item;
};

// Reads the current row by column name, so the query must select CODIGO, COMPRA_MATERIA, MATERIA,
// QUANTIDADE and PRECO_UNIT; both callers do, one of them with *.
ItemArmazenado itemDaConsulta(Query& query) {
    return {query.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
            query.FieldByName(QStringLiteral("COMPRA_MATERIA")).AsInteger(),
            {query.FieldByName(QStringLiteral("MATERIA")).Value(),
             query.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
             query.FieldByName(QStringLiteral("PRECO_UNIT")).AsFloat()}};
}

// The item as stored, held until the operation ends: another desktop deleting
// the same item waits and then finds it gone.
std::optional<ItemArmazenado> lerItem(Connection& connection, qint64 item) {
    Query query(connection);
    query.SQL() << QStringLiteral("select CODIGO, COMPRA_MATERIA, MATERIA, QUANTIDADE, PRECO_UNIT")
                << QStringLiteral("from TITEN_COMPRAS_MATERIA_PRIMA where CODIGO = :item")
                << QStringLiteral("with lock");
    query.ParamByName(QStringLiteral("item")).setAsInteger(item);
    query.Open();
    // When the row is gone nothing is locked, and callers treat that as the item already deleted.
    if (query.Eof())
        return std::nullopt;
    return itemDaConsulta(query);
}

std::vector<ItemArmazenado> itensDaCompra(Connection& connection, qint64 compra) {
    Query query(connection);
    // Ordered by code, so items enter stock, and their entries are taken back, in the order the
    // items were stored.
    query.SQL() << QStringLiteral("SELECT TITEN_COMPRAS_MATERIA_PRIMA.* ")
                << QStringLiteral("FROM TITEN_COMPRAS_MATERIA_PRIMA")
                << QStringLiteral(
                       "WHERE TITEN_COMPRAS_MATERIA_PRIMA.COMPRA_MATERIA = :compramateria")
                << QStringLiteral("ORDER BY TITEN_COMPRAS_MATERIA_PRIMA.CODIGO");
    query.ParamByName(QStringLiteral("compramateria")).setAsInteger(compra);
    query.Open();
    std::vector<ItemArmazenado> itens;
    for (; !query.Eof(); query.Next()) itens.push_back(itemDaConsulta(query));
    return itens;
}

// The "ENTRADA" row the item wrote: the first of its purchase, material and quantity.
std::optional<qint64> entradaDoItem(Connection& connection, const ItemArmazenado& item) {
    Query query(connection);
    // With two items of the same material and quantity in one purchase, both match the same
    // movement rows. Taking the lowest code each time pairs the first deletion with the first row,
    // and the second deletion, once that row is gone, with the next one.
    query.SQL() << QStringLiteral("select first 1 CODIGO from TMOV_MATERIA")
                << QStringLiteral("where COMPRA_MATERIA = :compra and MATERIA = :materia")
                << QStringLiteral("and QUANTIDADE = :quantidade and TIPO = :tipo")
                << QStringLiteral("order by CODIGO");
    query.ParamByName(QStringLiteral("compra")).setAsInteger(item.compra);
    query.ParamByName(QStringLiteral("materia")).setValue(item.item.materia);
    query.ParamByName(QStringLiteral("quantidade")).setAsFloat(item.item.quantidade);
    query.ParamByName(QStringLiteral("tipo")).setValue(kEntrada);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.Fields(0).AsInteger();
}

// The purchase's header held until the operation ends: two desktops bringing
// the same purchase's payable in line take turns, so only one creates it.
void segurarCompra(Connection& connection, qint64 compra) {
    Query query(connection);
    query.SQL() << QStringLiteral("select CODIGO from TCOMPRA_MATERIA where CODIGO = :compra")
                << QStringLiteral("with lock");
    query.ParamByName(QStringLiteral("compra")).setAsInteger(compra);
    // The row read is discarded; only the lock matters. When the header is not stored, no row is
    // locked and nothing waits.
    query.Open();
}

struct ContaArmazenada {
    qint64 codigo;
    QString estado;
};

// The purchase's payable, held until the operation ends.
std::optional<ContaArmazenada> contaDaCompra(Connection& connection, qint64 compra) {
    Query query(connection);
    // When several payables name the purchase, only the lowest-coded one is returned and updated.
    query.SQL() << QStringLiteral("select CODIGO, ESTADO from TCONTPAG")
                << QStringLiteral("where COMPRAMATERIA = :compra order by CODIGO with lock");
    query.ParamByName(QStringLiteral("compra")).setAsInteger(compra);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return ContaArmazenada{query.Fields(0).AsInteger(), query.Fields(1).AsString()};
}

std::vector<qint64> codigosDaCompra(Connection& connection, const QString& table,
                                    const QString& column, qint64 compra) {
    Query query(connection);
    // Table and column go into the SQL text as given; only the purchase code is bound as a
    // parameter.
    query.SQL() << QStringLiteral("select CODIGO from %1 where %2 = :compra").arg(table, column);
    query.ParamByName(QStringLiteral("compra")).setAsInteger(compra);
    query.Open();
    return codigos(query);
}

// ---- writes

void gravarPrecoCompra(Connection& connection, const QVariant& materia, double preco) {
    Query query(connection);
    // Only PRECO_COMPRA changes here; the material's stock is moved separately through
    // StockMovements.
    query.SQL() << QStringLiteral(
        "update TMATERIA_PRIMA set PRECO_COMPRA = :preco where CODIGO = :materia");
    query.ParamByName(QStringLiteral("preco")).setAsFloat(preco);
    query.ParamByName(QStringLiteral("materia")).setValue(materia);
    query.ExecSQL();
}

void excluirPorCodigo(Connection& connection, const QString& table, qint64 codigo) {
    Query query(connection);
    // Deletes one row by code in the named table; a code no longer present simply deletes nothing.
    query.SQL() << QStringLiteral("delete from %1 where CODIGO = :codigo").arg(table);
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    query.ExecSQL();
}

// What the purchase owes: its total less what was paid down, to the cent, so
// that the payable settled is the total the purchase shows.
double valorDaConta(const CabecalhoCompraMateria& compra) {
    // Worked: valorTotal 100.10 and valorEntrada 30.05 give 10010 − 3005 = 7005 cents, stored as
    // 70.05, instead of subtracting the two doubles directly.
    return fromCents(toCents(compra.valorTotal) - toCents(compra.valorEntrada));
}

void atualizarConta(Connection& connection, qint64 conta, const CabecalhoCompraMateria& compra,
                    const QString& descricaoFornecedor) {
    // Compared by day. With a due date of today the payable is set ABERTO; with yesterday's,
    // ESTADO is left out of the update and keeps whatever state it had.
    const bool aberta = Clock::today() <= compra.dataVencimento;
    Query query(connection);
    query.SQL() << QStringLiteral(
                       "update TCONTPAG set FORNECEDOR = :fornecedor,"
                       " DESC_FORNECEDOR = :desc_fornecedor, DATA_COMPRA = :data_compra,"
                       " DATA_VENCIMENTO = :data_vencimento, VALOR = :valor")
                << (aberta ? QStringLiteral(", ESTADO = :estado") : QString())
                << QStringLiteral("where CODIGO = :codigo");
    query.ParamByName(QStringLiteral("fornecedor")).setValue(compra.fornecedor);
    query.ParamByName(QStringLiteral("desc_fornecedor")).setValue(descricaoFornecedor);
    query.ParamByName(QStringLiteral("data_compra")).setValue(dataOuNula(compra.data));
    query.ParamByName(QStringLiteral("data_vencimento"))
        .setValue(dataOuNula(compra.dataVencimento));
    // The same value inserirConta writes, so an updated payable and a new one agree for the same
    // header.
    query.ParamByName(QStringLiteral("valor")).setAsFloat(valorDaConta(compra));
    if (aberta)
        query.ParamByName(QStringLiteral("estado")).setValue(kAberto);
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(conta);
    query.ExecSQL();
}

// Creates the payable under the code insertWithNewCode hands in. It is always ABERTO, carries the
// fixed description kDescricaoContaCompraMateria, and is linked by COMPRAMATERIA so contaDaCompra
// finds it on the next save.
void inserirConta(Connection& connection, qint64 conta, const CabecalhoCompraMateria& compra,
                  const QString& descricaoFornecedor) {
    Query query(connection);
    query.SQL() << QStringLiteral(
                       "insert into TCONTPAG (CODIGO, FORNECEDOR, DESC_FORNECEDOR, ESTADO,"
                       " DESCRICAO, DATA_COMPRA, DATA_VENCIMENTO, COMPRAMATERIA, VALOR)")
                << QStringLiteral(
                       "values (:codigo, :fornecedor, :desc_fornecedor, :estado, :descricao,"
                       " :data_compra, :data_vencimento, :compra, :valor)");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(conta);
    query.ParamByName(QStringLiteral("fornecedor")).setValue(compra.fornecedor);
    query.ParamByName(QStringLiteral("desc_fornecedor")).setValue(descricaoFornecedor);
    query.ParamByName(QStringLiteral("estado")).setValue(kAberto);
    query.ParamByName(QStringLiteral("descricao")).setValue(kDescricaoContaCompraMateria);
    query.ParamByName(QStringLiteral("data_compra")).setValue(dataOuNula(compra.data));
    query.ParamByName(QStringLiteral("data_vencimento"))
        .setValue(dataOuNula(compra.dataVencimento));
    query.ParamByName(QStringLiteral("compra")).setAsInteger(compra.codigo);
    query.ParamByName(QStringLiteral("valor")).setAsFloat(valorDaConta(compra));
    query.ExecSQL();
}

// An item's entry taken back; returns the movement row deleted, if any.
std::optional<qint64> tirarEntrada(TDM& dm, const ItemArmazenado& item) {
    Connection& connection = banco(dm);
    // A material no longer stored ends the step before any movement lookup: nothing is taken back,
    // and nullopt tells the caller no movement row was deleted.
    if (!lerMateriaCompra(item.item.materia, dm))
        return std::nullopt;
    StockMovements materias(StockKind::materiasPrimas(), dm);
    const std::optional<qint64> entrada = entradaDoItem(connection, item);
    // When the ENTRADA row is found, it goes through StockMovements::remove; without one, the
    // stock is lowered by the item's quantity directly.
    if (entrada)
        materias.remove(*entrada);
    else
        materias.changeStock(item.item.materia, -item.item.quantidade);
    return entrada;
}

// Codes deleted per table, reported after the operation; movimentos is filled only by
// excluirCompra, since discarding a new purchase deletes no movement.
struct Excluidos {
    std::vector<qint64> itens;
    std::vector<qint64> contas;
    std::vector<qint64> movimentos;
};

// The purchase's items, payables and header deleted; the codes deleted.
Excluidos excluirLinhasECompra(Connection& connection, qint64 compra) {
    // Codes are listed before anything is deleted, because afterwards no row naming the purchase
    // is left to find them by.
    Excluidos excluidos{
        codigosDaCompra(connection, kItens, QStringLiteral("COMPRA_MATERIA"), compra),
        codigosDaCompra(connection, QStringLiteral("TCONTPAG"), QStringLiteral("COMPRAMATERIA"),
                        compra),
        {}};
    for (const qint64 item : excluidos.itens) excluirPorCodigo(connection, kItens, item);
    for (const qint64 conta : excluidos.contas)
        excluirPorCodigo(connection, QStringLiteral("TCONTPAG"), conta);
    // The header goes last, after every row that refers to it.
    excluirPorCodigo(connection, QStringLiteral("TCOMPRA_MATERIA"), compra);
    return excluidos;
}

void mostrarExcluidos(TDM& dm, qint64 compra, const Excluidos& excluidos) {
    // Called by both deletions after runOperation has returned, with the codes collected inside
    // it.
    showStoredRows(dm.TBITEMCOMPRAMAT, excluidos.itens);
    showStoredRows(dm.TBCONTPAG, excluidos.contas);
    showStoredRows(dm.TBMOV_MATERIA, excluidos.movimentos);
    showStoredRow(dm.TBCOMPRAMATERIA, compra);
}

}  // namespace

// A null material returns nothing without a query; otherwise the stored NOME and PRECO_COMPRA, or
// nothing when the row is gone.
std::optional<MateriaCompra> lerMateriaCompra(const QVariant& materia, TDM& dm) {
    if (materia.isNull())
        return std::nullopt;
    Query query(banco(dm));
    query.SQL() << QStringLiteral(
        "select NOME, PRECO_COMPRA from TMATERIA_PRIMA where CODIGO = :materia");
    query.ParamByName(QStringLiteral("materia")).setValue(materia);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return MateriaCompra{query.Fields(0).AsString(), query.Fields(1).AsFloat()};
}

// Same pattern as lerMateriaCompra: a null code or no row gives nullopt. gerarContaPagar and
// entrarItemNoEstoque use that to decide whether a supplier is recorded at all.
std::optional<QString> descricaoDoFornecedor(const QVariant& fornecedor, TDM& dm) {
    if (fornecedor.isNull())
        return std::nullopt;
    Query query(banco(dm));
    query.SQL() << QStringLiteral("select DESCRICAO from TFORNECEDOR where CODIGO = :fornecedor");
    query.ParamByName(QStringLiteral("fornecedor")).setValue(fornecedor);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.Fields(0).AsString();
}

std::optional<QString> nomeDaTransportadora(const QVariant& transportadora, TDM& dm) {
    if (transportadora.isNull())
        return std::nullopt;
    Query query(banco(dm));
    query.SQL() << QStringLiteral(
        "select NOME from TTRANSPORTADORA where CODIGO = :transportadora");
    query.ParamByName(QStringLiteral("transportadora")).setValue(transportadora);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.Fields(0).AsString();
}

void entrarItemNoEstoque(qint64 compra, const ItemCompraMateria& item, const QVariant& fornecedor,
                         TDM& dm) {
    runOperation(banco(dm), [&](TransactionScope& scope) {
        // Read inside the operation: a material deleted before this point makes the item enter
        // nothing, not even its price.
        const std::optional<MateriaCompra> materia = lerMateriaCompra(item.materia, dm);
        if (!materia)
            return;
        scope.involve(dm.TBMATERIAPRIMA, item.materia);
        // The material's purchase price becomes this item's unit price whatever it was before;
        // with two items of one material, the one entered last sets it.
        gravarPrecoCompra(banco(dm), item.materia, item.precoUnit);
        const std::optional<QString> descricao = descricaoDoFornecedor(fornecedor, dm);
        const QDateTime agora = Clock::now();
        // Worked: quantidade 2.5 at precoUnit 4.00 writes SUBTOTAL 10.00. FORNECEDOR and
        // DESC_FORNECEDOR are null together when the supplier is not found, and COMPRA_MATERIA
        // links the row for entradaDoItem.
        StockMovements(StockKind::materiasPrimas(), dm)
            .store({kEntrada,
                    item.materia,
                    item.quantidade,
                    {{QStringLiteral("DESC_MATERIA"), materia->nome},
                     {QStringLiteral("PRECO_COMPRA"), item.precoUnit},
                     {QStringLiteral("SUBTOTAL"), item.quantidade * item.precoUnit},
                     {QStringLiteral("DATA"), agora.date()},
                     {QStringLiteral("HORARIO"), agora.time()},
                     {QStringLiteral("FORNECEDOR"), descricao ? fornecedor : QVariant()},
                     {QStringLiteral("DESC_FORNECEDOR"), descricao ? *descricao : QVariant()},
                     {QStringLiteral("OBSERVACAO"),
                      kObservacaoCompraMateria + QString::number(compra)},
                     {QStringLiteral("COMPRA_MATERIA"), compra}}});
    });
    // Runs after the operation even when the material was gone and nothing was written.
    showStoredRow(dm.TBMATERIAPRIMA, item.materia.toLongLong());
}

void entrarItensDaCompra(qint64 compra, const QVariant& fornecedor, TDM& dm) {
    // One operation around all the items, with each item's entry run inside it, in item-code
    // order.
    runOperation(banco(dm), [&] {
        for (const ItemArmazenado& item : itensDaCompra(banco(dm), compra))
            entrarItemNoEstoque(compra, item.item, fornecedor, dm);
    });
}

void excluirItemDaCompra(qint64 item, bool compraArmazenada, TDM& dm) {
    Connection& connection = banco(dm);
    const bool excluido = runOperation(connection, [&] {
        // The item is locked before anything else, so two desktops deleting the same item do not
        // both take its entry back.
        const std::optional<ItemArmazenado> stored = lerItem(connection, item);
        if (!stored)
            return false;
        // A purchase never saved moved no stock, so only the item row goes.
        if (compraArmazenada)
            tirarEntrada(dm, *stored);
        excluirPorCodigo(connection, kItens, item);
        return true;
    });
    if (excluido)
        showStoredRow(dm.TBITEMCOMPRAMAT, item);
}

ContaCompraMateria gerarContaPagar(const CabecalhoCompraMateria& compra, TDM& dm) {
    Connection& connection = banco(dm);
    std::optional<qint64> escrita;
    const ContaCompraMateria resultado = runOperation(connection, [&] {
        // Cleared at the start of the body so that escrita reports only what this run of the body
        // wrote.
        escrita.reset();
        const std::optional<QString> descricao = descricaoDoFornecedor(compra.fornecedor, dm);
        // No supplier found: SemFornecedor, with nothing locked or written.
        if (!descricao)
            return ContaCompraMateria::SemFornecedor;
        // The header lock comes before the payable lookup. A second desktop waits here, then finds
        // the payable the first one created and updates it instead of inserting another.
        segurarCompra(connection, compra.codigo);
        const std::optional<ContaArmazenada> conta = contaDaCompra(connection, compra.codigo);
        if (!conta) {
            escrita = insertWithNewCode(connection, QStringLiteral("TCONTPAG"), [&](qint64 codigo) {
                inserirConta(connection, codigo, compra, *descricao);
            });
            return ContaCompraMateria::Criada;
        }
        // A settled or cancelled payable is returned as Quitada untouched, and escrita stays empty
        // so nothing is reread.
        if (conta->estado == QLatin1String("PAGO") || conta->estado == QLatin1String("CANCELADO"))
            return ContaCompraMateria::Quitada;
        atualizarConta(connection, conta->codigo, compra, *descricao);
        escrita = conta->codigo;
        return ContaCompraMateria::Atualizada;
    });
    if (escrita)
        showStoredRow(dm.TBCONTPAG, *escrita);
    return resultado;
}

void excluirCompra(qint64 compra, TDM& dm) {
    Connection& connection = banco(dm);
    const Excluidos excluidos = runOperation(connection, [&] {
        std::vector<qint64> movimentos;
        // Entries are taken back while the item rows still exist, before excluirLinhasECompra
        // deletes them; only items whose ENTRADA row was found add a movement code.
        for (const ItemArmazenado& item : itensDaCompra(connection, compra))
            if (const std::optional<qint64> entrada = tirarEntrada(dm, item))
                movimentos.push_back(*entrada);
        Excluidos linhas = excluirLinhasECompra(connection, compra);
        linhas.movimentos = std::move(movimentos);
        return linhas;
    });
    mostrarExcluidos(dm, compra, excluidos);
}

void descartarCompraNova(qint64 compra, TDM& dm) {
    const Excluidos excluidos =
        runOperation(banco(dm), [&] { return excluirLinhasECompra(banco(dm), compra); });
    mostrarExcluidos(dm, compra, excluidos);
}

double totalBrutoDaCompra(qint64 compra, TDM& dm) {
    // Sums the items' VALORSUBTOTAL as stored in the database for this purchase.
    return Query::scalarFloat(
        banco(dm),
        QStringLiteral("SELECT SUM(VALORSUBTOTAL) FROM TITEN_COMPRAS_MATERIA_PRIMA "
                       "WHERE TITEN_COMPRAS_MATERIA_PRIMA.COMPRA_MATERIA = :compra_materia"),
        {{QStringLiteral("compra_materia"), compra}});
}
