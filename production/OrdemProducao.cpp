/*
 * Keeps a production order's material rows, raw-material stock and product stock in step as the
 * order's materials are taken, its items are added, manufactured or deleted, and the order is
 * deleted. A mark column on TORDEM_PRODUCAO, read by baixadas, says whether the order's materials
 * have left stock. Until it is set, material rows are added and reduced without moving stock, and
 * baixarMateriasDaOrdem later takes them all at once. Manufacturing stores an ENTRADA product
 * movement linked by ITEM_ORDEM_PRODUCAO, which desfazerFabricado finds and removes. Public
 * functions run in runOperation, lock the rows they decide on, and pass the codes touched to
 * showStoredRow(s) after it returns.
 */
#include "production/OrdemProducao.h"

#include <optional>
#include <utility>

#include "core/StockMovement.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"

namespace {

// Table of an order's material rows, used by the inserts, updates, deletions and code lookups
// below.
const QString kMateriasDaOrdem = QStringLiteral("TITEM_MAT_ORDEM_PRODUCAO");
// Value marcarBaixadas writes into the mark column.
const QString kSim = QStringLiteral("SIM");
// A material row whose quantity fell into (-kQuaseZero, 0] reached zero and
// is deleted; one that fell below keeps its negative quantity.
constexpr double kQuaseZero = 0.0001;

// Every query of a call goes through this one connection of the data module.
Connection& banco(TDM& dm) {
    return *dm.SQLConnection1;
}

// Rewinds with First() before reading and reads the column by name, so the query must select
// CODIGO.
std::vector<qint64> codigos(Query& query) {
    std::vector<qint64> lista;
    for (query.First(); !query.Eof(); query.Next())
        lista.push_back(query.FieldByName(QStringLiteral("CODIGO")).AsInteger());
    return lista;
}

// ---- reads

// An order gone has nothing left in stock; an order without the mark was
// stored before it existed, when its first save took its materials.
bool baixadas(Connection& connection, qint64 ordem, bool hold = false) {
    Query query(connection);
    // The column name kMateriasBaixadas goes into the SQL text; only the order code is a
    // parameter.
    query.SQL() << QStringLiteral("select %1 from TORDEM_PRODUCAO where CODIGO = :ordem")
                       .arg(kMateriasBaixadas);
    // With hold the order row is locked too. Callers that act on the mark pass it, so two of them
    // on one order run one after the other.
    if (hold)
        query.SQL() << QStringLiteral("with lock");
    query.ParamByName(QStringLiteral("ordem")).setAsInteger(ordem);
    query.Open();
    // Worked: an order marked kSim reads true, one marked kMateriasPendentes reads false, and an
    // order not found reads false.
    return !query.Eof() && query.Fields(0).AsString() != kMateriasPendentes;
}

qint64 ordemDaLinha(Connection& connection, qint64 linha) {
    // Finds the order a material row belongs to, so deleting that row can ask whether stock comes
    // back.
    return Query::scalarInt(
        connection,
        QStringLiteral("select ORDEM_PRODUCAO from TITEM_MAT_ORDEM_PRODUCAO where CODIGO = :linha"),
        {{QStringLiteral("linha"), linha}});
}

// The item's order, product, quantity and prices as stored, plus STATUS, which tells fabricarItem
// and desfazerFabricado whether its product has entered stock.
struct ItemOP {
    qint64 ordem;
    QVariant produto;
    double quantidade;
    double precoUnit;
    double subtotal;
    QString status;
};

// The item as stored, held until the operation ends: another desktop acting
// on the same item waits and then finds it as this one left it.
std::optional<ItemOP> lerItem(Connection& connection, qint64 item) {
    Query query(connection);
    query.SQL() << QStringLiteral(
                       "select ORDEM_PRODUCAO, PRODUTO, QUANTIDADE, PRECO_UNIT, SUBTOTAL, STATUS")
                << QStringLiteral("from TITEM_ORDEM_PRODUCAO where CODIGO = :item with lock");
    query.ParamByName(QStringLiteral("item")).setAsInteger(item);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return ItemOP{query.FieldByName(QStringLiteral("ORDEM_PRODUCAO")).AsInteger(),
                  query.FieldByName(QStringLiteral("PRODUTO")).Value(),
                  query.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                  query.FieldByName(QStringLiteral("PRECO_UNIT")).AsFloat(),
                  query.FieldByName(QStringLiteral("SUBTOTAL")).AsFloat(),
                  query.FieldByName(QStringLiteral("STATUS")).AsString()};
}

// Unlike nomeDaMateria there is no null check: a null product matches no row under =, so the
// result is nullopt.
std::optional<QString> descricaoDoProduto(Connection& connection, const QVariant& produto) {
    Query query(connection);
    query.SQL() << QStringLiteral("select DESCRICAO from TPRODUTO where CODIGO = :codigo");
    query.ParamByName(QStringLiteral("codigo")).setValue(produto);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.Fields(0).AsString();
}

std::optional<QString> nomeDaMateria(Connection& connection, const QVariant& materia) {
    if (materia.isNull())
        return std::nullopt;
    Query query(connection);
    query.SQL() << QStringLiteral("select NOME from TMATERIA_PRIMA where CODIGO = :materia");
    query.ParamByName(QStringLiteral("materia")).setValue(materia);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.Fields(0).AsString();
}

// The row held until the operation ends, as lerItem holds an item.
std::optional<LinhaMateria> lerLinhaDeMateria(Connection& connection, qint64 linha) {
    Query query(connection);
    query.SQL() << QStringLiteral("select MATERIA_PRIMA, QUANTIDADE from TITEM_MAT_ORDEM_PRODUCAO")
                << QStringLiteral("where CODIGO = :linha with lock");
    query.ParamByName(QStringLiteral("linha")).setAsInteger(linha);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return LinhaMateria{query.Fields(0).Value(), query.Fields(1).AsFloat()};
}

struct MaterialRow {
    qint64 codigo;
    QVariant materia;
    double quantidade;
    double custo;
};

// Every material row of the order in code order; a material drawn for several items can appear in
// several rows.
std::vector<MaterialRow> materiasDaOrdem(Connection& connection, qint64 ordem) {
    Query query(connection);
    query.SQL() << QStringLiteral("select CODIGO, MATERIA_PRIMA, QUANTIDADE, CUSTO")
                << QStringLiteral("from TITEM_MAT_ORDEM_PRODUCAO where ORDEM_PRODUCAO = :ordem")
                << QStringLiteral("order by CODIGO");
    query.ParamByName(QStringLiteral("ordem")).setAsInteger(ordem);
    query.Open();
    std::vector<MaterialRow> rows;
    for (; !query.Eof(); query.Next())
        rows.push_back({query.Fields(0).AsInteger(), query.Fields(1).Value(),
                        query.Fields(2).AsFloat(), query.Fields(3).AsFloat()});
    return rows;
}

// The order's first material row of this raw material (none: a null one).
std::optional<MaterialRow> primeiraLinhaDaMateria(Connection& connection, qint64 ordem,
                                                  const QVariant& materia) {
    Query query(connection);
    // "is not distinct from" also matches a null material to rows stored with a null
    // MATERIA_PRIMA, which plain = would not.
    query.SQL() << QStringLiteral("select first 1 CODIGO, MATERIA_PRIMA, QUANTIDADE, CUSTO")
                << QStringLiteral("from TITEM_MAT_ORDEM_PRODUCAO where ORDEM_PRODUCAO = :ordem")
                << QStringLiteral("and MATERIA_PRIMA is not distinct from :materia")
                << QStringLiteral("order by CODIGO");
    query.ParamByName(QStringLiteral("ordem")).setAsInteger(ordem);
    query.ParamByName(QStringLiteral("materia")).setValue(materia);
    query.Open();
    // Only the lowest-coded row is returned, even when the material appears in more rows.
    if (query.Eof())
        return std::nullopt;
    return MaterialRow{query.Fields(0).AsInteger(), query.Fields(1).Value(),
                       query.Fields(2).AsFloat(), query.Fields(3).AsFloat()};
}

std::vector<qint64> movimentosDoItem(Connection& connection, qint64 item) {
    Query query(connection);
    query.SQL() << QStringLiteral(
        "select CODIGO from TMOVIMENTACAO where ITEM_ORDEM_PRODUCAO = :item");
    query.ParamByName(QStringLiteral("item")).setAsInteger(item);
    query.Open();
    return codigos(query);
}

// The table name goes into the SQL text; every table passed here has an ORDEM_PRODUCAO column.
std::vector<qint64> codigosDaOrdem(Connection& connection, const QString& table, qint64 ordem) {
    Query query(connection);
    query.SQL() << QStringLiteral("select CODIGO from %1 where ORDEM_PRODUCAO = :ordem").arg(table);
    query.ParamByName(QStringLiteral("ordem")).setAsInteger(ordem);
    query.Open();
    return codigos(query);
}

// ---- writes

void inserirLinhaPuxada(Connection& connection, qint64 codigo, qint64 ordem,
                        const QString& descricaoOrdem, const QVariant& materia,
                        const std::optional<QString>& nome, double custo, double quantidade) {
    Query query(connection);
    query.SQL() << QStringLiteral(
                       "insert into TITEM_MAT_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO,"
                       " DESC_ORDEM_PRODUCAO, MATERIA_PRIMA, DESC_MATERIA_PRIMA, CUSTO,"
                       " QUANTIDADE, SUBTOTAL, STATUS)")
                << QStringLiteral(
                       "values (:codigo, :ordem, :descricao, :materia, :nome, :custo,"
                       " :quantidade, :subtotal, :status)");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    query.ParamByName(QStringLiteral("ordem")).setAsInteger(ordem);
    query.ParamByName(QStringLiteral("descricao")).setValue(descricaoOrdem);
    // When the material is not found, MATERIA_PRIMA and its name are both stored null, yet the row
    // still records cost, quantity and SUBTOTAL.
    query.ParamByName(QStringLiteral("materia")).setValue(nome ? materia : QVariant());
    query.ParamByName(QStringLiteral("nome")).setValue(nome ? QVariant(*nome) : QVariant());
    query.ParamByName(QStringLiteral("custo")).setAsFloat(custo);
    query.ParamByName(QStringLiteral("quantidade")).setAsFloat(quantidade);
    // Worked: 4 units of a product that takes 0.5 per unit at cost 10 give quantity 2 and SUBTOTAL
    // 20.
    query.ParamByName(QStringLiteral("subtotal")).setAsFloat(quantidade * custo);
    // Every pulled row starts as kRequisitada.
    query.ParamByName(QStringLiteral("status")).setValue(kRequisitada);
    query.ExecSQL();
}

void gravarQuantidadeDaLinha(Connection& connection, const MaterialRow& row) {
    Query query(connection);
    query.SQL() << QStringLiteral(
        "update TITEM_MAT_ORDEM_PRODUCAO set QUANTIDADE = :quantidade, SUBTOTAL = :subtotal"
        " where CODIGO = :codigo");
    query.ParamByName(QStringLiteral("quantidade")).setAsFloat(row.quantidade);
    // SUBTOTAL is recomputed from the new quantity and the row's cost, so the order's material
    // total follows the change.
    query.ParamByName(QStringLiteral("subtotal")).setAsFloat(row.quantidade * row.custo);
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(row.codigo);
    query.ExecSQL();
}

void excluirPorCodigo(Connection& connection, const QString& table, qint64 codigo) {
    Query query(connection);
    query.SQL() << QStringLiteral("delete from %1 where CODIGO = :codigo").arg(table);
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    query.ExecSQL();
}

// Whatever filter the data module's movement rows carry, the item's rows go.
void excluirMovimentosDoItem(Connection& connection, qint64 item) {
    Query query(connection);
    query.SQL() << QStringLiteral("delete from TMOVIMENTACAO where ITEM_ORDEM_PRODUCAO = :item");
    query.ParamByName(QStringLiteral("item")).setAsInteger(item);
    query.ExecSQL();
}

void marcarBaixadas(Connection& connection, qint64 ordem) {
    Query query(connection);
    query.SQL() << QStringLiteral("update TORDEM_PRODUCAO set %1 = :sim where CODIGO = :ordem")
                       .arg(kMateriasBaixadas);
    query.ParamByName(QStringLiteral("sim")).setAsString(kSim);
    query.ParamByName(QStringLiteral("ordem")).setAsInteger(ordem);
    query.ExecSQL();
}

void marcarFabricado(Connection& connection, qint64 item) {
    Query query(connection);
    query.SQL() << QStringLiteral(
        "update TITEM_ORDEM_PRODUCAO set STATUS = :status where CODIGO = :item");
    query.ParamByName(QStringLiteral("status")).setValue(kFabricado);
    query.ParamByName(QStringLiteral("item")).setAsInteger(item);
    query.ExecSQL();
}

// A manufactured item's entry taken back: its quantity out of product stock
// and its movement rows deleted. Returns the movement codes deleted.
std::vector<qint64> desfazerFabricado(TDM& dm, qint64 item, const ItemOP& stored) {
    // Only a manufactured item has anything to undo; any other status moves nothing and returns no
    // codes.
    if (stored.status != kFabricado)
        return {};
    Connection& connection = banco(dm);
    // The product stock falls by the item's quantity as stored, the amount fabricarItem added.
    StockMovements(StockKind::produtos(), dm).changeStock(stored.produto, -stored.quantidade);
    // Codes are read before the delete so the caller can report them.
    std::vector<qint64> movimentos = movimentosDoItem(connection, item);
    excluirMovimentosDoItem(connection, item);
    return movimentos;
}

// Step of an item's deletion for one composition row; returns the material
// row touched.
std::optional<qint64> reduzirLinha(TDM& dm, const ItemOP& item, const ComposicaoItem& composicao,
                                   bool ordemArmazenada) {
    Connection& connection = banco(dm);
    std::optional<MaterialRow> row =
        primeiraLinhaDaMateria(connection, item.ordem, composicao.materia);
    if (!row)
        return std::nullopt;
    // What the item drew of this material: the composition's quantity per unit times the item's
    // quantity.
    const double puxado = composicao.quantidade * item.quantidade;
    row->quantidade -= puxado;
    // The new quantity is written before the zero check, so a row about to be deleted is updated
    // first.
    gravarQuantidadeDaLinha(connection, *row);
    double devolvido = puxado;
    // Worked: a row of 2 less puxado 2 reaches 0, is deleted and returns 2. A row of 1.99995 less
    // 2 reaches −0.00005, is deleted and returns 1.99995, only what it held. A row of 1.5 less 2
    // stays at −0.5 and returns the full 2.
    if (row->quantidade <= 0 && row->quantidade > -kQuaseZero) {
        devolvido += row->quantidade;
        excluirPorCodigo(connection, kMateriasDaOrdem, row->codigo);
    }
    // Stock moves back only when the order's materials have left stock; otherwise only the row
    // changes.
    if (ordemArmazenada)
        StockMovements(StockKind::materiasPrimas(), dm).changeStock(row->materia, devolvido);
    return row->codigo;
}

// Codes of each table deleted, reported by mostrarExcluidos; movimentos is filled only by
// excluirOrdem.
struct Excluidos {
    std::vector<qint64> itens;
    std::vector<qint64> materias;
    std::vector<qint64> funcionarios;
    std::vector<qint64> movimentos;
};

void mostrarExcluidos(TDM& dm, const Excluidos& excluidos) {
    showStoredRows(dm.TBITEMOP, excluidos.itens);
    showStoredRows(dm.TBITEM_MAT_OP, excluidos.materias);
    showStoredRows(dm.TBFUNC_OP, excluidos.funcionarios);
    showStoredRows(dm.TBMOVIMENTACAO, excluidos.movimentos);
}

// Every row of the order and the order itself deleted; the codes deleted.
Excluidos excluirLinhasEOrdem(Connection& connection, qint64 ordem) {
    // Codes are listed before the deletions, because afterwards no row naming the order is left to
    // find them by.
    Excluidos excluidos{
        codigosDaOrdem(connection, QStringLiteral("TITEM_ORDEM_PRODUCAO"), ordem),
        codigosDaOrdem(connection, kMateriasDaOrdem, ordem),
        codigosDaOrdem(connection, QStringLiteral("TFUNCIONARIO_ORDEM_PRODUCAO"), ordem),
        {}};
    for (const qint64 item : excluidos.itens)
        excluirPorCodigo(connection, QStringLiteral("TITEM_ORDEM_PRODUCAO"), item);
    for (const qint64 materia : excluidos.materias)
        excluirPorCodigo(connection, kMateriasDaOrdem, materia);
    for (const qint64 funcionario : excluidos.funcionarios)
        excluirPorCodigo(connection, QStringLiteral("TFUNCIONARIO_ORDEM_PRODUCAO"), funcionario);
    // The order row goes last, after every row that names it.
    excluirPorCodigo(connection, QStringLiteral("TORDEM_PRODUCAO"), ordem);
    return excluidos;
}

}  // namespace

// The product's composition in code order; that order drives both the rows puxarComposicao creates
// and the reductions excluirItemDaOrdem makes.
std::vector<ComposicaoItem> composicaoDoProduto(const QVariant& produto, TDM& dm) {
    Query query(banco(dm));
    query.SQL() << QStringLiteral("select TITEM_MATERIA_DO_PRODUTO.* from TITEM_MATERIA_DO_PRODUTO")
                << QStringLiteral("where TITEM_MATERIA_DO_PRODUTO.PRODUTO = :produto")
                << QStringLiteral("order by TITEM_MATERIA_DO_PRODUTO.CODIGO");
    query.ParamByName(QStringLiteral("produto")).setValue(produto);
    query.Open();
    std::vector<ComposicaoItem> rows;
    for (; !query.Eof(); query.Next())
        rows.push_back({query.FieldByName(QStringLiteral("MATERIA")).Value(),
                        query.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                        query.FieldByName(QStringLiteral("PRECO_UNIT")).AsFloat()});
    return rows;
}

// Reads the mark without locking the order.
bool materiasBaixadas(qint64 ordem, TDM& dm) {
    return baixadas(banco(dm), ordem);
}

// The order is held, so two desktops saving it at once take its materials once.
void baixarMateriasDaOrdem(qint64 ordem, TDM& dm) {
    runOperation(banco(dm), [&] {
        // Checked under lock, so a second caller waits here and then returns without taking the
        // materials again.
        if (baixadas(banco(dm), ordem, true))
            return;
        StockMovements materias(StockKind::materiasPrimas(), dm);
        // Worked: rows of 2 and 3 of one material take 5 from its stock, through one changeStock
        // call per row.
        for (const MaterialRow& row : materiasDaOrdem(banco(dm), ordem))
            materias.changeStock(row.materia, -row.quantidade);
        // The mark is written after the stock changes, inside the same operation.
        marcarBaixadas(banco(dm), ordem);
    });
}

std::vector<qint64> puxarComposicao(qint64 ordem, const QString& descricaoOrdem,
                                    const QVariant& produto, double quantidade, TDM& dm) {
    Connection& connection = banco(dm);
    std::vector<qint64> feitas = runOperation(connection, [&](TransactionScope& scope) {
        // Inside the caller's operation the rows shown below are uncommitted.
        scope.involve(dm.TBITEM_MAT_OP);
        std::vector<qint64> codigosFeitos;
        // Stock moves here only when the order's materials have already left stock; otherwise
        // baixarMateriasDaOrdem takes these rows later with the rest.
        const bool moverEstoque = baixadas(connection, ordem);
        StockMovements materias(StockKind::materiasPrimas(), dm);
        for (const ComposicaoItem& composicao : composicaoDoProduto(produto, dm)) {
            const std::optional<QString> nome = nomeDaMateria(connection, composicao.materia);
            const double puxado = quantidade * composicao.quantidade;
            // Each composition row becomes a new material row under a fresh code, even when the
            // order already has a row for that material.
            codigosFeitos.push_back(insertWithNewCode(connection, kMateriasDaOrdem, [&](qint64 c) {
                inserirLinhaPuxada(connection, c, ordem, descricaoOrdem, composicao.materia, nome,
                                   composicao.precoUnit, puxado);
            }));
            // A material not found still gets its row, with a null material, but no stock change.
            if (moverEstoque && nome)
                materias.changeStock(composicao.materia, -puxado);
        }
        return codigosFeitos;
    });
    // Shown after the operation returns, with the codes just created.
    showStoredRows(dm.TBITEM_MAT_OP, feitas);
    return feitas;
}

void excluirItemDaOrdem(qint64 item, TDM& dm) {
    Connection& connection = banco(dm);
    std::vector<qint64> linhas;
    std::vector<qint64> movimentos;
    const bool excluido = runOperation(connection, [&] {
        // Cleared at the start of the body so that linhas holds only the rows this run of the body
        // touched.
        linhas.clear();
        const std::optional<ItemOP> stored = lerItem(connection, item);
        if (!stored)
            return false;
        // Decides whether the reductions below give the drawn material back to stock.
        const bool ordemArmazenada = baixadas(connection, stored->ordem);
        // Uses the product's composition as stored now: each composition row reduces the order's
        // first material row of that material, and a row found for none is skipped.
        for (const ComposicaoItem& composicao : composicaoDoProduto(stored->produto, dm))
            if (const std::optional<qint64> linha =
                    reduzirLinha(dm, *stored, composicao, ordemArmazenada))
                linhas.push_back(*linha);
        // A manufactured item's product entry is taken back before the item row goes.
        movimentos = desfazerFabricado(dm, item, *stored);
        excluirPorCodigo(connection, QStringLiteral("TITEM_ORDEM_PRODUCAO"), item);
        return true;
    });
    if (!excluido)
        return;
    showStoredRows(dm.TBITEM_MAT_OP, linhas);
    showStoredRows(dm.TBMOVIMENTACAO, movimentos);
    showStoredRow(dm.TBITEMOP, item);
}

bool fabricarItem(qint64 item, TDM& dm) {
    Connection& connection = banco(dm);
    const bool fabricado = runOperation(connection, [&] {
        const std::optional<ItemOP> stored = lerItem(connection, item);
        // Refused when the item is gone, already manufactured, or its order's materials have not
        // left stock; each case returns false with nothing written.
        if (!stored || stored->status == kFabricado || !baixadas(connection, stored->ordem))
            return false;
        const std::optional<QString> descricao = descricaoDoProduto(connection, stored->produto);
        // Product not found: false, and no movement is stored.
        if (!descricao)
            return false;
        const QDateTime agora = Clock::now();
        // ITEM_ORDEM_PRODUCAO links this movement row to the item; desfazerFabricado finds and
        // deletes it by that link.
        StockMovements(StockKind::produtos(), dm)
            .store({QStringLiteral("ENTRADA"),
                    stored->produto,
                    stored->quantidade,
                    {{QStringLiteral("PRECO_UNITARIO"), stored->precoUnit},
                     {QStringLiteral("PRECO_TOTAL"), stored->subtotal},
                     {QStringLiteral("DATA"), agora.date()},
                     {QStringLiteral("HORARIO"), agora.time()},
                     {QStringLiteral("OBSERVACAO"),
                      kObservacaoFabricado + QString::number(stored->ordem)},
                     {QStringLiteral("DESC_PRODUTO"), *descricao},
                     {QStringLiteral("ITEM_ORDEM_PRODUCAO"), item}}});
        // STATUS is set after the movement, in the same operation, so a second call stops at the
        // kFabricado check.
        marcarFabricado(connection, item);
        return true;
    });
    if (fabricado)
        showStoredRow(dm.TBITEMOP, item);
    return fabricado;
}

void excluirOrdem(qint64 ordem, TDM& dm) {
    Connection& connection = banco(dm);
    Excluidos excluidos = runOperation(connection, [&] {
        StockMovements materias(StockKind::materiasPrimas(), dm);
        // The order lock is taken before any stock change. Materials come back at each row's
        // current quantity, so a row left negative by reduzirLinha lowers the stock by its size.
        if (baixadas(connection, ordem, true))
            for (const MaterialRow& row : materiasDaOrdem(connection, ordem))
                materias.changeStock(row.materia, row.quantidade);
        std::vector<qint64> movimentos;
        for (const qint64 item :
             codigosDaOrdem(connection, QStringLiteral("TITEM_ORDEM_PRODUCAO"), ordem)) {
            // Each item is locked and read, and a manufactured one has its product entry undone;
            // items that are already gone are skipped.
            if (const std::optional<ItemOP> stored = lerItem(connection, item)) {
                const std::vector<qint64> doItem = desfazerFabricado(dm, item, *stored);
                movimentos.insert(movimentos.end(), doItem.begin(), doItem.end());
            }
        }
        // Rows are deleted only after every stock return, because the returns read the material
        // and item rows.
        Excluidos linhas = excluirLinhasEOrdem(connection, ordem);
        linhas.movimentos = std::move(movimentos);
        return linhas;
    });
    mostrarExcluidos(dm, excluidos);
    // The order row is shown separately, since mostrarExcluidos covers only its rows.
    showStoredRow(dm.TBORDEM_PRODUCAO, ordem);
}

void descartarOrdemNova(qint64 ordem, TDM& dm) {
    const Excluidos excluidos =
        runOperation(banco(dm), [&] { return excluirLinhasEOrdem(banco(dm), ordem); });
    mostrarExcluidos(dm, excluidos);
    showStoredRow(dm.TBORDEM_PRODUCAO, ordem);
}

TotaisOrdem totaisDaOrdem(qint64 ordem, TDM& dm) {
    // One parameter map serves both sums: item subtotals first, then material subtotals.
    const QVariantMap params{{QStringLiteral("ordem"), ordem}};
    return {
        Query::scalarFloat(banco(dm),
                           QStringLiteral("select sum(TITEM_ORDEM_PRODUCAO.SUBTOTAL) from "
                                          "TITEM_ORDEM_PRODUCAO where ORDEM_PRODUCAO = :ordem"),
                           params),
        Query::scalarFloat(banco(dm),
                           QStringLiteral("select sum(TITEM_MAT_ORDEM_PRODUCAO.SUBTOTAL) from "
                                          "TITEM_MAT_ORDEM_PRODUCAO where ORDEM_PRODUCAO = :ordem"),
                           params)};
}

std::optional<LinhaMateria> linhaDeMateriaArmazenada(qint64 linha, TDM& dm) {
    // The lock lerLinhaDeMateria takes lasts only until this operation ends; the values returned
    // are the stored ones at that moment.
    return runOperation(banco(dm), [&] { return lerLinhaDeMateria(banco(dm), linha); });
}

void trocarEstoqueDaLinha(const LinhaMateria& antes, const LinhaMateria& depois, TDM& dm) {
    std::vector<std::pair<QVariant, double>> mudancas{{antes.materia, antes.quantidade},
                                                      {depois.materia, -depois.quantidade}};
    // Worked: material 7 going from 3 to 5 gives one change of −2. Material 9 at 3 replaced by
    // material 4 at 5 gives +3 for 9 and −5 for 4, reordered to 4 first. A null material on either
    // side takes the two-change path, and toLongLong gives it 0, so it sorts first.
    if (!antes.materia.isNull() && !depois.materia.isNull() &&
        antes.materia.toLongLong() == depois.materia.toLongLong())
        mudancas = {{depois.materia, antes.quantidade - depois.quantidade}};
    else if (mudancas[0].first.toLongLong() > mudancas[1].first.toLongLong())
        std::swap(mudancas[0], mudancas[1]);  // in code order, as every desktop takes them
    // Both changes run in one operation.
    runOperation(banco(dm), [&] {
        StockMovements materias(StockKind::materiasPrimas(), dm);
        for (const auto& [materia, delta] : mudancas) materias.changeStock(materia, delta);
    });
}

void excluirLinhaDeMateria(qint64 linha, TDM& dm) {
    Connection& connection = banco(dm);
    const bool excluida = runOperation(connection, [&] {
        const std::optional<LinhaMateria> stored = lerLinhaDeMateria(connection, linha);
        if (!stored)
            return false;
        // Stock comes back only when the row's order has its materials out of stock; the order
        // lookup reads the row lerLinhaDeMateria has just locked.
        if (baixadas(connection, ordemDaLinha(connection, linha)))
            StockMovements(StockKind::materiasPrimas(), dm)
                .changeStock(stored->materia, stored->quantidade);
        excluirPorCodigo(connection, kMateriasDaOrdem, linha);
        return true;
    });
    if (excluida)
        showStoredRow(dm.TBITEM_MAT_OP, linha);
}

// Public form of nomeDaMateria: nothing for a null or unknown material.
std::optional<QString> nomeDaMateriaPrima(const QVariant& materia, TDM& dm) {
    return nomeDaMateria(banco(dm), materia);
}

QString nomeDoFuncionario(const QVariant& funcionario, TDM& dm) {
    // An empty string for a null code and for one not found in TVENDEDOR alike, so callers cannot
    // tell the two apart.
    if (funcionario.isNull())
        return {};
    Query query(banco(dm));
    query.SQL() << QStringLiteral("select NOME from TVENDEDOR where CODIGO = :funcionario");
    query.ParamByName(QStringLiteral("funcionario")).setValue(funcionario);
    query.Open();
    return query.Eof() ? QString() : query.Fields(0).AsString();
}
