// Tables of receivables and payables, the cash book, bank movements, cheques
// and the cost-accounting sheets.
#include "core/Schema.h"
#include "core/TitulosAtrasados.h"

namespace schema {

namespace {

// The overdue marking finds the titles it has still to mark.
TableDef comIndicesDeTitulos(TableDef table) {
    // Assignment replaces any computed indexes the definition already had, so ATRASO is the only
    // computed index on the result. Both title tables share it, and kVencimentoAMarcar comes from
    // TitulosAtrasados.h.
    table.computedIndexes = {{QStringLiteral("ATRASO"), kVencimentoAMarcar}};
    // The definition is taken and returned by value, so the caller's copy is left untouched;
    // contasReceber and contasPagar each pass a freshly built one.
    return table;
}

// Columns of TCONTREC without the computed index. New receivable columns belong here, since
// contasReceber only adds the ATRASO index on top. The closing {} is the slot that caixaDiario
// fills with its one-row-per-date constraint, and it is empty here.
TableDef colunasContasReceber() {
    return {"TCONTREC",
            "CONTREC",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                real("VALOR").money(),
                date("DATA_VENCIMENTO").mask(kDateMask).withIndex(),
                date("DATA_VENDA").mask(kDateMask),
                date("DATA_PAGAMENTO").mask(kDateMask),
                text("ESTADO", 15),
                text("DESCRICAO", 25),
                integer("VENDA").withIndex(),
                integer("CLIENTE").withIndex(),
                text("DESC_CLIENTE", 125).notInClient(),
            },
            {}};
}

// Only this wrapped form goes into financeTables, so the TCONTREC in that list always carries the
// ATRASO index.
TableDef contasReceber() {
    return comIndicesDeTitulos(colunasContasReceber());
}

// Matches TCONTREC column for column, with DATA_COMPRA, COMPRA, FORNECEDOR and DESC_FORNECEDOR
// where TCONTREC has DATA_VENDA, VENDA, CLIENTE and DESC_CLIENTE. It adds one more indexed
// integer, COMPRAMATERIA, at the end.
TableDef colunasContasPagar() {
    return {"TCONTPAG",
            "CONTPAG",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                real("VALOR").money(),
                date("DATA_VENCIMENTO").mask(kDateMask).withIndex(),
                date("DATA_COMPRA"),
                date("DATA_PAGAMENTO").mask(kDateMask),
                text("ESTADO", 15),
                text("DESCRICAO", 25),
                integer("COMPRA").withIndex(),
                integer("FORNECEDOR").withIndex(),
                text("DESC_FORNECEDOR", 125),
                integer("COMPRAMATERIA").withIndex(),
            },
            {}};
}

// As with contasReceber, the payable table is listed with the ATRASO computed index added.
TableDef contasPagar() {
    return comIndicesDeTitulos(colunasContasPagar());
}

// DATA, CONTA and CAIXA_DIARIO are indexed. HORARIO is a time-of-day column without a mask, while
// DATA uses the date mask.
TableDef movimentosCaixa() {
    return {"TMOV_CAIXA",
            "MOV_CAIXA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                date("DATA").mask(kDateMask).withIndex(),
                timeOfDay("HORARIO"),
                real("VALOR").money(),
                integer("CONTA").withIndex(),
                integer("CAIXA_DIARIO").withIndex(),
                text("DOCUMENTO", 60),
                text("DESCRICAO", 60),
            },
            {}};
}

// The four totals are plain reals without money(). CAIXA_MES is an integer with no index.
TableDef caixaDiario() {
    return {"TCAIXA_DIARIO",
            "CAIXADIARIO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                date("DATA"),
                real("VALOR_ENTRADAS"),
                real("VALOR_SAIDAS"),
                real("SALDO_ANTERIOR"),
                real("SALDO_DIA"),
                integer("CAIXA_MES"),
            },
            // One day row per date: the constraint's own index serves the
            // lookups by date.
            {"DATA"}};
}

// MES and ANO are separate integers with no index or constraint, so nothing in this definition
// stops two rows for the same month and year.
TableDef caixaMes() {
    return {"TCAIXA_MES",
            "CAIXA_MES",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("MES"),
                integer("ANO"),
                text("NOME_MES", 30),
                real("VALOR_ENTRADAS"),
                real("VALOR_SAIDAS"),
                real("SALDO_MES"),
            },
            {}};
}

// HORARIO is eight-character text with kHourMinuteMask, not timeOfDay as in TMOV_CAIXA. Each
// lookup pairs a column of this table with the definition whose second string it names:
// CONTA_BANCARIA with CONTBANC (TCONTA_BANCARIA) and its NUMERO_CONTA column, and CHEQUE with
// CHEQUE (TCHEQUE) and its NUMERO_CHEQUE column.
TableDef movimentosBancarios() {
    return {"TMOVIMENTACAO_BANCARIA",
            "MOVBANC",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("CONTA_BANCARIA").withIndex(),
                real("VALOR").money(),
                date("DATA").mask(kDateMask),
                text("HORARIO", 8).mask(kHourMinuteMask),
                integer("CHEQUE").withIndex(),
                text("NATUREZA", 10),
                lookup("contas_bancarias", 50, "CONTBANC", "CONTA_BANCARIA", "NUMERO_CONTA"),
                lookup("cheques", 20, "CHEQUE", "CHEQUE", "NUMERO_CHEQUE"),
            },
            {}};
}

// BANCO, CLIENTE and FORNECEDOR are indexed. DATA, BOM_PARA and DATA_DEPOSITO are dates with the
// date mask, while DIAS_PRA_COMPENSAR is a plain integer.
TableDef cheques() {
    return {"TCHEQUE",
            "CHEQUE",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("BANCO").withIndex(),
                real("VALOR").money(),
                date("DATA").mask(kDateMask),
                integer("CLIENTE").withIndex(),
                text("EMITENTE", 50),
                text("NATUREZA", 8),
                text("NUMERO_CHEQUE", 40),
                text("AGENCIA", 20),
                integer("DIAS_PRA_COMPENSAR"),
                date("BOM_PARA").mask(kDateMask),
                date("DATA_DEPOSITO").mask(kDateMask),
                text("OBSERVACAO", 250),
                text("CONTA", 50),
                integer("FORNECEDOR").withIndex(),
            },
            {}};
}

// Only a key, a 125-character description and the real EFETIVO, which has no money().
TableDef encargos() {
    return {"TENCARGO",
            "ENCARGOS",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 125),
                real("EFETIVO"),
            },
            {}};
}

// The lookup pairs VENDEDOR with the definition whose second string is VENDEDOR (TVENDEDOR) and
// its NOME column, at size 125 like NOME here. All five amounts from PREVISAO to TOTAL use
// money().
TableDef planilhaPessoal() {
    return {"TPLANILHA_PESSOAL",
            "PESSOAL",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NOME", 125),
                integer("VENDEDOR").withIndex(),
                real("PREVISAO").money(),
                real("ENCARGOS").money(),
                real("VALE_TRANSPORTE").money(),
                real("CESTA_BASICA").money(),
                real("TOTAL").money(),
                date("DATA_PREVISTA").mask(kDateMask),
                date("DATA_PAGAMENTO").mask(kDateMask),
                text("DESCRICAO", 125),
                lookup("pessoal", 125, "VENDEDOR", "VENDEDOR", "NOME"),
            },
            {}};
}

// PORCENTAGEM is a plain real while CUSTO_EQUIP uses money(). TCUSTOFIXO below has the same shape,
// with VALOR in place of CUSTO_EQUIP.
TableDef imobilizado() {
    return {"TIMOBILIZADO",
            "IMOBILIZADO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 125),
                real("CUSTO_EQUIP").money(),
                real("PORCENTAGEM"),
            },
            {}};
}

TableDef custoFixo() {
    return {"TCUSTOFIXO",
            "CUSTOFIXO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 125),
                real("VALOR").money(),
                real("PORCENTAGEM"),
            },
            {}};
}

// No column of TADM_IMOB is indexed and none is named by a lookup.
TableDef administracaoImobilizado() {
    return {"TADM_IMOB",
            "ADM_IMOB",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                real("TOTAL_IMOBILIZADO").money(),
                real("VIDA_UTIL"),
                real("DEPRECIACO").money(),
                real("INVESTIMENTO").money(),
                real("TAXA_RETORNO"),
                real("RETORNO").money(),
                real("FATURAMENTO_MEDIO").money(),
                real("MARGEM_LUCRO_IDEAL"),
            },
            {}};
}

}  // namespace

// Builds every definition anew on each call and returns the twelve finance tables in this order.
// Receivables and payables come through their wrappers, so both include the ATRASO index.
std::vector<TableDef> financeTables() {
    return {contasReceber(), contasPagar(), movimentosCaixa(),
            caixaDiario(),   caixaMes(),    movimentosBancarios(),
            cheques(),       encargos(),    planilhaPessoal(),
            imobilizado(),   custoFixo(),   administracaoImobilizado()};
}

}  // namespace schema
