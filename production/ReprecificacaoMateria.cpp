/*
 * Carries out the re-pricing in one runOperation on the data module's main connection. First it
 * collects the material's composition codes and rewrites their price and subtotal with one update.
 * It then locks the products that use the material and rewrites each one's prices from the sum of
 * its composition subtotals. The composition update runs before any product's cost is summed, so
 * each sum already counts the material at the new price. After the operation the collected codes
 * go to showStoredRows, so the loaded rows of both tables are read again.
 */
#include "production/ReprecificacaoMateria.h"

#include <vector>

#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/Transaction.h"

namespace {

constexpr double kPorCento = 100;

// A product to re-price, as locked.
struct ProdutoComposto {
    qint64 codigo = 0;
    double custoMaoObra = 0;
    double margemLucro = 0;
};

// The composition rows of the material, the codes the loaded rows refresh.
std::vector<qint64> composicoesDaMateria(Connection& banco, qint64 materia) {
    Query query(banco);
    query.SQL() << QStringLiteral("select CODIGO from TITEM_MATERIA_DO_PRODUTO")
                << QStringLiteral("where MATERIA = :materia");
    query.ParamByName(QStringLiteral("materia")).setAsInteger(materia);
    query.Open();
    std::vector<qint64> codigos;
    // The codes are read before the update, which leaves MATERIA alone, so the same rows match
    // before and after it.
    for (; !query.Eof(); query.Next()) codigos.push_back(query.Fields(0).AsInteger());
    return codigos;
}

void reprecificarComposicoes(Connection& banco, qint64 materia, double precoCompra) {
    Query update(banco);
    update.SQL() << QStringLiteral("update TITEM_MATERIA_DO_PRODUTO")
                 << QStringLiteral("set PRECO_UNIT = :preco,")
                 << QStringLiteral(" SUBTOTAL = coalesce(QUANTIDADE, 0) * :preco")
                 << QStringLiteral("where MATERIA = :materia");
    update.ParamByName(QStringLiteral("preco")).setAsFloat(precoCompra);
    update.ParamByName(QStringLiteral("materia")).setAsInteger(materia);
    update.ExecSQL();
}

// The products made of the material, locked until the operation ends.
std::vector<ProdutoComposto> travarProdutosDaMateria(Connection& banco, qint64 materia) {
    Query query(banco);
    // The subquery yields each product once, however many composition rows of the material it has.
    query.SQL() << QStringLiteral("select CODIGO, CUSTO_MAO_OBRA, MARGEM_LUCRO from TPRODUTO")
                << QStringLiteral("where CODIGO in (select PRODUTO from TITEM_MATERIA_DO_PRODUTO")
                << QStringLiteral(" where MATERIA = :materia)") << QStringLiteral("order by CODIGO")
                << QStringLiteral("with lock");
    query.ParamByName(QStringLiteral("materia")).setAsInteger(materia);
    query.Open();
    std::vector<ProdutoComposto> produtos;
    for (; !query.Eof(); query.Next())
        produtos.push_back(
            {query.Fields(0).AsInteger(), query.Fields(1).AsFloat(), query.Fields(2).AsFloat()});
    return produtos;
}

// Sums every composition row of the product, whatever its material. It runs after
// reprecificarComposicoes, so the material's own rows count at the new price.
double custoEmMateria(Connection& banco, qint64 produto) {
    return Query::scalarFloat(banco,
                              QStringLiteral("select sum(SUBTOTAL) from TITEM_MATERIA_DO_PRODUTO"
                                             " where PRODUTO = :produto"),
                              {{QStringLiteral("produto"), produto}});
}

void gravarPrecos(Connection& banco, qint64 produto, const PrecosProduto& precos) {
    Query update(banco);
    update.SQL() << QStringLiteral("update TPRODUTO")
                 << QStringLiteral("set CUSTO_EM_MATERIA = :custo, PRECO_COMPRA = :compra,")
                 << QStringLiteral(" PRECO_VENDA = :venda")
                 << QStringLiteral("where CODIGO = :produto");
    update.ParamByName(QStringLiteral("custo")).setAsFloat(precos.custoEmMateria);
    update.ParamByName(QStringLiteral("compra")).setAsFloat(precos.precoCompra);
    update.ParamByName(QStringLiteral("venda")).setAsFloat(precos.precoVenda);
    update.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    update.ExecSQL();
}

}  // namespace

PrecosProduto precosDoProduto(double custoMaoObra, double custoEmMateria, double margemLucro) {
    const double compra = custoMaoObra + custoEmMateria;
    // Example: labour 30, material 50 and margin 25 give cost price 80 and sale price 80 + 80 × 25
    // / 100 = 100.
    return {custoEmMateria, compra, compra + compra * margemLucro / kPorCento};
}

Reprecificacao reprecificarMateriaPrima(qint64 materia, double precoCompra, TDM& dm) {
    Connection& banco = *dm.SQLConnection1;
    // Read before runOperation opens a scope. The two datasets are involved in the scope only when
    // a caller's operation was already active.
    const bool nested = banco.activeScope() != nullptr;
    std::vector<qint64> composicoes;
    std::vector<qint64> produtos;
    runOperation(banco, [&](TransactionScope& scope) {
        if (nested) {
            scope.involve(dm.TBITEM_MAT_PROD);
            scope.involve(dm.TBPRODUTOS);
        }
        composicoes = composicoesDaMateria(banco, materia);
        reprecificarComposicoes(banco, materia, precoCompra);
        // Cleared so that a repeated run of the body does not append codes twice; composicoes is
        // assigned whole for the same reason.
        produtos.clear();
        for (const ProdutoComposto& produto : travarProdutosDaMateria(banco, materia)) {
            gravarPrecos(
                banco, produto.codigo,
                precosDoProduto(produto.custoMaoObra, custoEmMateria(banco, produto.codigo),
                                produto.margemLucro));
            produtos.push_back(produto.codigo);
        }
    });
    // Runs after the operation has ended, so the loaded rows are read again from what was
    // committed.
    showStoredRows(dm.TBITEM_MAT_PROD, composicoes);
    showStoredRows(dm.TBPRODUTOS, produtos);
    // The counts are of the codes collected, not of rows reported by the update.
    return {int(composicoes.size()), int(produtos.size())};
}
