// Tables of stock movements, sale and purchase documents, budgets, purchase
// orders, promissory notes, raw materials, production orders, raw-material
// purchases and the label-printing work tables.
#include "core/Schema.h"

namespace schema {

namespace {

// Holds the TMOVIMENTACAO columns, so new columns go here; movimentacoes adds the compound index
// on top. DATA, CENTRO_CUSTO, VENDA, COMPRA, PRODUTO, FORNECEDOR, CLIENTE and ITEM_ORDEM_PRODUCAO
// are indexed. GRUPO, SUBGRUPO and ITEM_COMPRA_MAT are not. HORARIO is a time-of-day column with
// kTimeMask.
TableDef movimentacoesPorColuna() {
    return {"TMOVIMENTACAO",
            "MOVIMENTACAO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("GRUPO"),
                integer("SUBGRUPO"),
                real("QUANTIDADE"),
                real("PRECO_UNITARIO").money(),
                real("PRECO_TOTAL").money(),
                date("DATA").mask(kDateMask).withIndex(),
                timeOfDay("HORARIO").mask(kTimeMask),
                text("NOTA_COMPRA", 50),
                text("TIPO", 20),
                integer("CENTRO_CUSTO").withIndex(),
                text("OBSERVACAO", 250),
                integer("VENDA").withIndex(),
                integer("COMPRA").withIndex(),
                integer("PRODUTO").withIndex(),
                text("DESC_PRODUTO", 125),
                integer("FORNECEDOR").withIndex(),
                text("DESC_FORNECEDOR", 125),
                integer("CLIENTE").withIndex(),
                text("DESC_CLIENTE", 125),
                integer("ITEM_COMPRA_MAT"),
                integer("ITEM_ORDEM_PRODUCAO").withIndex(),
            },
            {}};
}

// The movement chart and lists read one type's rows in date order.
TableDef movimentacoes() {
    // Starts from the plain column list, so the compound index is the only difference from
    // movimentacoesPorColuna.
    TableDef table = movimentacoesPorColuna();
    // The index covers TIPO first and DATA second, so the rows of one TIPO sit together in date
    // order. For example, all rows of one TIPO between two dates form a single range of it.
    // Assignment replaces any compound indexes already present, and DATA keeps its own
    // single-column index for reads by date alone.
    table.compoundIndexes = {{"TIPO", "DATA"}};
    return table;
}

// NR_NOTA, DATA, CLIENTE and VENDEDOR are indexed. DESCONTO_PORC takes the pattern "#0.00" through
// format() instead of money(). DESC_CLIENTE and DESC_VENDEDOR are marked notInClient.
TableDef vendas() {
    return {"TVENDAS",
            "VENDA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NR_NOTA", 20).withIndex(),
                date("DATA").mask(kDateMask).withIndex(),
                integer("NR_PREST"),
                integer("DIA_VENC"),
                real("VALOR_ENTRADA").money(),
                real("VALOR_PRESTACAO").money(),
                real("VALOR_TOTAL").money(),
                real("VALOR_DESCONTOS").money(),
                text("TIPO", 25),
                real("TOTAL_BRUTO").money(),
                real("DESCONTO_PORC").format("#0.00"),
                date("DATA_VENC"),
                date("DATA_ENTR"),
                real("DINHEIRO").money(),
                real("TROCO").money(),
                integer("CLIENTE").withIndex(),
                text("DESC_CLIENTE", 125).notInClient(),
                integer("VENDEDOR").withIndex(),
                text("DESC_VENDEDOR", 125).notInClient(),
                // Whether the sale is concluded ("SIM") or still being
                // entered ("NAO", on the connection CONEXAO_LANCAMENTO); empty
                // for sales stored before the mark existed.
                text("CONCLUIDA", 3),
                integer("CONEXAO_LANCAMENTO"),
            },
            {}};
}

// The lookup pairs PRODUTO with the definition whose second string is PRODUTOS (TPRODUTO) and its
// DESCRICAO, at size 20 here against 50 in TITEN_ORCAMENTO. PRECO_UNIT and VALORSUBTOTAL are plain
// reals, while DESC_PORC uses money().
TableDef itensVenda() {
    return {"ITEN_VENDAS",
            "ITENVENDA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("VENDA").withIndex(),
                real("PRECO_UNIT"),
                real("QUANTIDADE"),
                real("DESC_PORC").money(),
                real("DESC_DINHEIRO").money(),
                real("VALORSUBTOTAL"),
                integer("PRODUTO").withIndex(),
                text("DESC_PRODUTO", 125).notInClient(),
                lookup("produtos", 20, "PRODUTOS", "PRODUTO", "DESCRICAO"),
            },
            {}};
}

// HORA is five-character text with kHourMinuteMask, not a time-of-day column. The two lookups pair
// CLIENTE with TCLIENTE's NOME and VENDEDOR with TVENDEDOR's NOME, both at size 20.
TableDef orcamentos() {
    return {"TORCAMENTO",
            "ORCAMENTO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NUMERO", 15),
                date("DATA").mask(kDateMask).withIndex(),
                text("HORA", 5).mask(kHourMinuteMask),
                real("TOTAL").money(),
                real("DESCONTOS").money(),
                real("TOTALCOMDESCONTOS").money(),
                integer("CLIENTE").withIndex(),
                text("DESC_CLIENTE", 125).notInClient(),
                integer("VENDEDOR").withIndex(),
                text("DESC_VENDEDOR", 125).notInClient(),
                lookup("cliente_nome", 20, "CLIENTE", "CLIENTE", "NOME"),
                lookup("vendedor_nome", 20, "VENDEDOR", "VENDEDOR", "NOME"),
            },
            {}};
}

// ORCAMENTO and PRODUTO are indexed. The lookup pairs PRODUTO with TPRODUTO's DESCRICAO at size
// 50.
TableDef itensOrcamento() {
    return {"TITEN_ORCAMENTO",
            "ITEN_ORC",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("ORCAMENTO").withIndex(),
                integer("PRODUTO").withIndex(),
                real("QUANTIDADE"),
                real("VALOR_VENDA").money(),
                real("TOTAL").money(),
                real("DESCONTO").money(),
                lookup("produtos", 50, "PRODUTOS", "PRODUTO", "DESCRICAO"),
            },
            {}};
}

// Shares most of its columns with TVENDAS. It has EMPRESA, VALOR_FRETE, TRANSPORTADORA and
// FORNECEDOR where the sale has CLIENTE, VENDEDOR, DINHEIRO and TROCO. Its lookup pairs FORNECEDOR
// with TFORNECEDOR's DESCRICAO, and both dates that TVENDAS leaves unmasked carry the date mask
// here.
TableDef compras() {
    return {"TCOMPRAS",
            "COMPRA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NR_NOTA", 20),
                date("DATA").mask(kDateMask).withIndex(),
                integer("NR_PREST"),
                integer("DIA_VENC"),
                real("VALOR_ENTRADA").money(),
                real("VALOR_PRESTACAO").money(),
                integer("EMPRESA").withIndex(),
                real("VALOR_TOTAL").money(),
                real("VALOR_DESCONTOS").money(),
                text("TIPO", 25),
                real("TOTAL_BRUTO").money(),
                real("DESCONTO_PORC").format("#0.00"),
                date("DATA_VENC").mask(kDateMask),
                date("DATA_ENTR").mask(kDateMask),
                real("VALOR_FRETE").money(),
                integer("TRANSPORTADORA").withIndex(),
                integer("FORNECEDOR").withIndex(),
                text("DESC_TRANSPORTADORA", 125).notInClient(),
                text("DESC_FORNECEDOR", 125).notInClient(),
                // As in TVENDAS.
                text("CONCLUIDA", 3),
                integer("CONEXAO_LANCAMENTO"),
                lookup("fornecedores", 20, "FORNECEDOR", "FORNECEDOR", "DESCRICAO"),
            },
            {}};
}

// The same columns as ITEN_VENDAS without the lookup. COMPRA and PRODUTO are indexed, DESC_PRODUTO
// is notInClient, and DESC_PORC is a plain real.
TableDef itensCompra() {
    return {"ITEN_COMPRAS",
            "ITENCOMPRA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("COMPRA").withIndex(),
                real("PRECO_UNIT"),
                real("QUANTIDADE"),
                real("DESC_PORC"),
                real("DESC_DINHEIRO").money(),
                real("VALORSUBTOTAL"),
                text("DESC_PRODUTO", 125).notInClient(),
                integer("PRODUTO").withIndex(),
            },
            {}};
}

// DATA, EMPRESA and FORNECEDOR are indexed. HORA is five-character text with kHourMinuteMask, as
// in TORCAMENTO. EMAILENVIADO is three characters, the same size as the CONCLUIDA marks of TVENDAS
// and TCOMPRAS.
TableDef pedidosCompra() {
    return {"TPEDIDO_COMPRA",
            "PEDIDOCOMPRA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DOCUMENTO", 20),
                text("NUMERO", 20),
                date("DATA").mask(kDateMask).withIndex(),
                real("TOTAL").money(),
                text("HORA", 5).mask(kHourMinuteMask),
                real("DESCONTO").money(),
                text("ESTADO", 15),
                date("DATA_ENTREGA").mask(kDateMask),
                integer("EMPRESA").withIndex(),
                text("OBSERVACAO", 300),
                text("EMAILENVIADO", 3),
                integer("FORNECEDOR").withIndex(),
                text("DESC_FORNECEDOR", 125).notInClient(),
            },
            {}};
}

// PEDIDO and PRODUTO are indexed. The lookup named nome_produto pairs PRODUTO with TPRODUTO's
// DESCRICAO at size 50.
TableDef itensPedidoCompra() {
    return {"TITEN_PEDIDO_COMPRA",
            "ITEN_PED_COMPRA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("PEDIDO").withIndex(),
                integer("PRODUTO").withIndex(),
                real("QUANTIDADE"),
                real("CUSTO").money(),
                real("TOTAL").money(),
                real("DESCONTO").money(),
                lookup("nome_produto", 50, "PRODUTOS", "PRODUTO", "DESCRICAO"),
            },
            {}};
}

// Most columns are wide text, up to 350 characters for each VENCIMENTO_EXTENSO line. VENCIMENTO
// and DATA_EMISSAO are dates with the date mask. Only DATA_EMISSAO and CLIENTE are indexed besides
// the key.
TableDef promissorias() {
    return {"TNOTA_PROMISSORIA",
            "PROMISSORIA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NUMERO", 50),
                date("VENCIMENTO").mask(kDateMask),
                real("VALOR").money(),
                text("VENCIMENTO_EXTENSO_LINHA_1", 350),
                text("VENCIMENTO_EXTENSO_LINHA_2", 350),
                text("CPF_CNPJ_CREDOR", 60),
                text("AVALISTA_NOME_1", 125),
                text("CPF_CNPJ_AVALISTA_1", 60),
                text("AVALISTA_NOME_2", 125),
                text("CPF_CNPJ_AVALISTA_2", 60),
                text("VALOR_POR_EXTENSO_1", 250),
                text("VALOR_POR_EXTENSO_2", 250),
                text("PAGAVEL_EM", 125),
                text("NOME_EMITENTE", 125),
                text("CPF_CNPJ", 60),
                text("ENDERECO", 200),
                text("DATA_EMISSAO_EXTENSO", 250),
                text("ASSINATURA_EMITENTE", 125),
                text("NOME_DO_CREDOR", 125),
                date("DATA_EMISSAO").mask(kDateMask).withIndex(),
                text("PAGAREI", 125),
                integer("CLIENTE").withIndex(),
                text("DESC_CLIENTE", 125).notInClient(),
            },
            {}};
}

// GRUPO and SUBGRUPO are integers without an index, stored next to the 125-character NOME_GRUPO
// and NOME_SUBGRUPO. FORNECEDOR is the only indexed column besides the key. UNIDADE is 50
// characters here against 10 in TPRODUTO.
TableDef materiasPrimas() {
    return {"TMATERIA_PRIMA",
            "MATERIAPRIMA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("CODIGO_INTERNO", 125),
                text("NOME", 125),
                text("REFERENCIA", 125),
                text("CODIGOBARRAS", 125),
                integer("GRUPO"),
                text("NOME_GRUPO", 125),
                integer("SUBGRUPO"),
                text("NOME_SUBGRUPO", 125),
                real("ESTOQUE_ATUAL"),
                real("ESTOQUE_MINIMO"),
                real("ESTOQUE_MAXIMO"),
                text("UNIDADE", 50),
                real("PRECO_COMPRA").money(),
                text("OBSERVACAO", 250),
                integer("FORNECEDOR").withIndex(),
                text("DESC_FORNECEDOR", 125),
                real("PRECO_VENDA").money(),
            },
            {}};
}

// MATERIA, DATA, FORNECEDOR, SETOR and COMPRA_MATERIA are indexed. TIPO is 125 characters here
// against 20 in TMOVIMENTACAO, and HORARIO is a time-of-day column with kTimeMask.
TableDef movimentacoesMateria() {
    return {"TMOV_MATERIA",
            "MOV_MATERIA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("MATERIA").withIndex(),
                text("DESC_MATERIA", 125),
                real("QUANTIDADE"),
                text("TIPO", 125),
                real("PRECO_COMPRA").money(),
                real("SUBTOTAL").money(),
                date("DATA").mask(kDateMask).withIndex(),
                timeOfDay("HORARIO").mask(kTimeMask),
                integer("FORNECEDOR").withIndex(),
                text("DESC_FORNECEDOR", 125),
                integer("SETOR").withIndex(),
                text("DESC_SETOR", 125),
                text("OBSERVACAO", 250),
                integer("COMPRA_MATERIA").withIndex(),
            },
            {}};
}

// The order, start and end moments are each a date column beside a time-of-day column, and every
// time column uses kTimeMask. DATA and FUNCIONARIO are indexed. LOGIN is 20 characters, the size
// of the LOGIN key of TUSUARIO.
TableDef ordensProducao() {
    return {"TORDEM_PRODUCAO",
            "ORDEM_PRODUCAO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 125),
                date("DATA").mask(kDateMask).withIndex(),
                timeOfDay("HORARIO").mask(kTimeMask),
                integer("FUNCIONARIO").withIndex(),
                text("NOME_FUNCIONARIO", 125),
                text("LOGIN", 20),
                real("VALOR_TOTAL").money(),
                date("DATA_INICIO").mask(kDateMask),
                timeOfDay("HORARIO_INICIO").mask(kTimeMask),
                date("DATA_FIM").mask(kDateMask),
                timeOfDay("HORARIO_FIM").mask(kTimeMask),
                text("CODIGO_INTERNO", 125),
                real("CUSTO_MATERIAS").money(),
                real("VALOR_PRODUTOS").money(),
                real("POSSIVEL_LUCRO").money(),
                // "NAO" until the order's material rows have left raw stock
                // (its first Salvar); empty for orders stored before the mark
                // existed, which had.
                text("MATERIAS_BAIXADAS", 3),
            },
            {}};
}

// Indexed by ORDEM_PRODUCAO and PRODUTO. STATUS is 125-character text, and PRECO_UNIT and SUBTOTAL
// use money().
TableDef itensOrdemProducao() {
    return {"TITEM_ORDEM_PRODUCAO",
            "ITEMOP",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("ORDEM_PRODUCAO").withIndex(),
                text("DESC_ORDEM_PRODUCAO", 125),
                integer("PRODUTO").withIndex(),
                text("DESC_PRODUTO", 125),
                real("QUANTIDADE"),
                text("STATUS", 125),
                real("PRECO_UNIT").money(),
                real("SUBTOTAL").money(),
            },
            {}};
}

// Indexed by ORDEM_PRODUCAO and MATERIA_PRIMA. CUSTO and SUBTOTAL use money(), while QUANTIDADE is
// a plain real.
TableDef materiasOrdemProducao() {
    return {"TITEM_MAT_ORDEM_PRODUCAO",
            "ITEM_MAT_OP",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("ORDEM_PRODUCAO").withIndex(),
                text("DESC_ORDEM_PRODUCAO", 125),
                integer("MATERIA_PRIMA").withIndex(),
                text("DESC_MATERIA_PRIMA", 125),
                real("CUSTO").money(),
                real("QUANTIDADE"),
                real("SUBTOTAL").money(),
                text("STATUS", 125),
            },
            {}};
}

// FUNCIONARIO and ORDEM_PRODUCAO are indexed, with a 200-character OBSERVACAO.
TableDef funcionariosOrdemProducao() {
    return {"TFUNCIONARIO_ORDEM_PRODUCAO",
            "FUNC_OP",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("FUNCIONARIO").withIndex(),
                text("NOME_FUNCIONARIO", 125),
                integer("ORDEM_PRODUCAO").withIndex(),
                text("OBSERVACAO", 200),
            },
            {}};
}

// Close to TCOMPRAS, with differences: DATA has no mask, a masked HORARIO is added, and EMPRESA is
// not indexed. DESCONTO_PORC has no format pattern, and there are no CONCLUIDA marks, no lookup
// and no notInClient columns.
TableDef comprasMateria() {
    return {"TCOMPRA_MATERIA",
            "COMPRAMATERIA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NR_NOTA", 20),
                date("DATA").withIndex(),
                timeOfDay("HORARIO").mask(kTimeMask),
                integer("NR_PREST"),
                integer("DIA_VENC"),
                real("VALOR_ENTRADA").money(),
                real("VALOR_PRESTACAO").money(),
                integer("EMPRESA"),
                real("VALOR_TOTAL").money(),
                real("VALOR_DESCONTOS").money(),
                text("TIPO", 25),
                real("TOTAL_BRUTO").money(),
                real("DESCONTO_PORC"),
                date("DATA_VENC").mask(kDateMask),
                date("DATA_ENTR").mask(kDateMask),
                real("VALOR_FRETE").money(),
                integer("TRANSPORTADORA").withIndex(),
                integer("FORNECEDOR").withIndex(),
                text("DESC_TRANSPORTADORA", 125),
                text("DESC_FORNECEDOR", 125),
            },
            {}};
}

// COMPRA is an integer without an index and is marked notInClient, while COMPRA_MATERIA and
// MATERIA are indexed. BAIXADO_ESTOQUE is ten-character text.
TableDef itensCompraMateria() {
    return {"TITEN_COMPRAS_MATERIA_PRIMA",
            "ITEMCOMPRAMAT",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("COMPRA").notInClient(),
                real("PRECO_UNIT").money(),
                real("QUANTIDADE"),
                real("DESC_PORC"),
                real("DESC_DINHEIRO").money(),
                real("VALORSUBTOTAL").money(),
                text("DESC_MATERIA", 125),
                integer("MATERIA").withIndex(),
                text("BAIXADO_ESTOQUE", 10),
                integer("COMPRA_MATERIA").withIndex(),
            },
            {}};
}

// The label job of a desktop: private to its connection, so that two desktops
// printing labels at once never print or delete each other's lines.
TableDef etiquetas() {
    // The only definition in these lists that passes a lifetime, here PerConnection; all the
    // others leave that argument out.
    return {"TMP_ETIQUETAS",
            "TMP_ETI",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("CODIGOBARRAS", 30),
                text("DESCRICAO", 150),
                real("PRECO_VENDA").money(),
                text("REFERENCIA", 50),
                integer("PRODUTO").withIndex(),
            },
            {},
            TableLifetime::PerConnection};
}

// Shared by the two label-parameter tables, which differ only in table name, second string and the
// number of LEFT_ columns given by columnsOnSheet.
TableDef parametrosEtiqueta(const QString& tableName, const QString& chain, int columnsOnSheet) {
    // These five integer columns come first, with CODIGO as the key.
    TableDef table{tableName,
                   chain,
                   DatabaseKind::Main,
                   {
                       integer("CODIGO").key(),
                       integer("ALT_FOL"),
                       integer("LAR_FOL"),
                       integer("ALT_LINHA"),
                       integer("TOP_ET"),
                   },
                   {}};
    // Adds one LEFT_n column for each value from 1 to columnsOnSheet. With 3 this gives LEFT_1,
    // LEFT_2 and LEFT_3, for 10 columns in all; with 4 the table has 11. A value of 0 or below
    // adds none.
    for (int column = 1; column <= columnsOnSheet; ++column)
        table.columns.push_back(integer(QStringLiteral("LEFT_%1").arg(column)));
    // PAPEL_WID and PAPEL_LEN are reals appended after every LEFT_ column, so they stay last
    // whatever columnsOnSheet is.
    table.columns.push_back(real("PAPEL_WID"));
    table.columns.push_back(real("PAPEL_LEN"));
    return table;
}

}  // namespace

// Returns twenty-one definitions, all of DatabaseKind::Main, in this order. TMOVIMENTACAO enters
// through movimentacoes, so it carries the TIPO and DATA compound index, and TMP_ETIQUETAS is the
// one entry with a per-connection lifetime.
std::vector<TableDef> stockTables() {
    return {movimentacoes(),
            vendas(),
            itensVenda(),
            orcamentos(),
            itensOrcamento(),
            compras(),
            itensCompra(),
            pedidosCompra(),
            itensPedidoCompra(),
            promissorias(),
            materiasPrimas(),
            movimentacoesMateria(),
            ordensProducao(),
            itensOrdemProducao(),
            materiasOrdemProducao(),
            funcionariosOrdemProducao(),
            comprasMateria(),
            itensCompraMateria(),
            etiquetas(),
            parametrosEtiqueta("TPARAMETRO_ETIQ03", "PARAM_ETIQ_03", 3),
            parametrosEtiqueta("TPARAMETRO_ETIQ04", "PARAM_ETIQ_04", 4)};
}

}  // namespace schema
