// Tables of the registrations, users, version and parameters, and the two
// tables of the configuration database.
#include "core/Schema.h"

namespace schema {

namespace {

// NOME is the only indexed column besides the key. CPF takes 14 characters with kCpfMask, while
// CNPJ is free text of 30. FOTO is a blob, and RENDA and LIMITE_CREDITO use money().
TableDef clientes() {
    return {"TCLIENTE",
            "CLIENTE",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NOME", 50).withIndex(),
                text("ENDERECO", 100),
                text("CIDADE", 30),
                text("UF", 2),
                text("BAIRRO", 35),
                text("CPF", 14).mask(kCpfMask),
                text("RG", 20),
                text("EMAIL", 75),
                text("TELEFONE1", 20),
                text("TELEFONE2", 20),
                text("CELULAR", 20),
                date("DATANASC").mask(kDateMask),
                text("CEP", 20),
                text("OBSERVACAO", 350),
                text("EMAILCOMUNICADOR", 75),
                text("TIPO_PESSOA", 12),
                text("CNPJ", 30),
                text("INSCESTADUAL", 30),
                text("NOME_PAI", 50),
                text("NOME_MAE", 50),
                real("RENDA").money(),
                text("ENDERECO_PROFISSIONAL", 80),
                real("LIMITE_CREDITO").money(),
                blob("FOTO"),
            },
            {}};
}

// DESCRICAO and INSCRICAO_ESTADUAL each carry a second size through client(): 50 against 100, and
// 30 against 75. The phone and fax columns are 14 characters with kPhoneMask. No column besides
// the key is indexed.
TableDef fornecedores() {
    return {"TFORNECEDOR",
            "FORNECEDOR",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 100).client(50),
                text("CNPJ", 20),
                text("RAZAO_SOCIAL", 100),
                text("NOME_CONTATO", 50),
                text("TELEFONE1", 14).mask(kPhoneMask),
                text("TELEFONE2", 14).mask(kPhoneMask),
                text("CELULAR", 14).mask(kPhoneMask),
                text("EMAIL", 50),
                text("ENDERECO", 80),
                text("BAIRRO", 30),
                text("CIDADE", 30),
                text("PAIS_NACAO", 30),
                text("SITE", 70),
                text("CEP", 20),
                text("UF", 2),
                text("FAX", 14).mask(kPhoneMask),
                text("OBSERVACAO", 350),
                text("INSCRICAO_ESTADUAL", 75).client(30),
            },
            {}};
}

// CODIGOBARRAS, REFERENCIA, GRUPO, SUBGRUPO and FORNECEDOR get plain indexes, and DESCRICAO alone
// gets withUpperCaseIndex. FOTO is a blob marked notInClient, unlike the FOTO of TCLIENTE. The
// stock columns are reals, so they can hold fractional quantities.
TableDef produtos() {
    return {"TPRODUTO",
            "PRODUTOS",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("CODIGOBARRAS", 30).withIndex(),
                text("DESCRICAO", 150).withUpperCaseIndex(),
                text("REFERENCIA", 50).withIndex(),
                real("ESTOQUEINICIAL"),
                real("ESTOQUE_MINIMO"),
                real("ESTOQUE_MAXIMO"),
                real("PRECO_COMPRA").money(),
                real("PRECO_VENDA").money(),
                real("ESTOQUEATUAL"),
                text("UNIDADE", 10),
                text("POS_PRATELEIRA", 25),
                text("OBS", 300),
                text("COR", 25),
                text("MODELO", 25),
                text("TAMANHO", 25),
                text("SITUACAO_TRIBUTARIA", 35),
                real("ICMS"),
                real("ALIQUOTA"),
                real("MARGEM_LUCRO"),
                integer("GRUPO").withIndex(),
                integer("SUBGRUPO").withIndex(),
                integer("FORNECEDOR").withIndex(),
                text("DESC_FORNECEDOR", 125),
                real("CUSTO_EM_MATERIA").money(),
                real("CUSTO_MAO_OBRA").money(),
                blob("FOTO").notInClient(),
            },
            {}};
}

// Just a key and a 50-character DESCRICAO.
TableDef grupos() {
    return {"TGRUPO",
            "GRUPO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 50),
            },
            {}};
}

// Same as TGRUPO plus an indexed integer column named GRUPO.
TableDef subgrupos() {
    return {"TSUBGRUPO",
            "SUBGRUPO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 50),
                integer("GRUPO").withIndex(),
            },
            {}};
}

// PRODUTO and MATERIA are both indexed, and each row carries QUANTIDADE, PRECO_UNIT and SUBTOTAL.
// Nothing in the definition ties SUBTOTAL to the other two.
TableDef materiasDoProduto() {
    return {"TITEM_MATERIA_DO_PRODUTO",
            "ITEM_MAT_PROD",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                integer("PRODUTO").withIndex(),
                integer("MATERIA").withIndex(),
                real("QUANTIDADE"),
                real("PRECO_UNIT").money(),
                real("SUBTOTAL").money(),
            },
            {}};
}

// DESCRICAO is 85 characters with a second size of 50 through client(), as with the columns of
// TFORNECEDOR.
TableDef centrosDeCusto() {
    return {"CENTRO_CUSTO",
            "CENTRO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 85).client(50),
            },
            {}};
}

// LOGO is a blob, and INSCRICAO_ESTADUAL is 100 characters and marked notInClient. CIDADE is 20
// characters here against 30 in TCLIENTE.
TableDef empresa() {
    return {"TEMPRESA",
            "EMPRESA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("RAZAO_SOCIAL", 50),
                text("NOME_FANTASIA", 50),
                text("CNPJ", 20),
                text("ENDERECO", 80),
                text("CIDADE", 20),
                text("BAIRRO", 30),
                text("TELEFONE1", 14).mask(kPhoneMask),
                text("TELEFONE2", 14).mask(kPhoneMask),
                text("EMAIL", 50),
                text("SITE", 50),
                blob("LOGO"),
                text("UF", 2),
                text("INSCRICAO_ESTADUAL", 100).notInClient(),
            },
            {}};
}

// Unlike TCLIENTE, CPF has no mask here. TELEFONE, TELEFONE2 and CELULAR use kPhoneMask at 20
// characters. No column besides the key is indexed.
TableDef vendedores() {
    return {"TVENDEDOR",
            "VENDEDOR",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NOME", 50),
                text("TELEFONE", 20).mask(kPhoneMask),
                text("ENDERECO", 100),
                text("CIDADE", 30),
                text("UF", 2),
                text("BAIRRO", 35),
                text("CPF", 14),
                text("RG", 20),
                text("EMAIL", 75),
                text("TELEFONE2", 20).mask(kPhoneMask),
                text("CELULAR", 20).mask(kPhoneMask),
                date("DATANASC").mask(kDateMask),
                text("CEP", 20),
                text("OBSERVACAO", 350),
            },
            {}};
}

// PAÍS is the only column name in these lists with a non-ASCII letter, and it is written as
// QStringLiteral. Keep the accent: any other spelling is a different column name to the schema
// check.
TableDef transportadoras() {
    return {"TTRANSPORTADORA",
            "TRANSPORTADORA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NOME", 50),
                text("TELEFONE1", 20).mask(kPhoneMask),
                text("TELEFONE2", 20).mask(kPhoneMask),
                text("ENDERECO", 70),
                text("CIDADE", 50),
                text("UF", 2),
                text(QStringLiteral("PAÍS"), 20),
                text("EMAIL", 50),
                text("CONTATO", 50),
                text("OBSERVACAO", 250),
                text("BAIRRO", 50),
                text("SITE", 70),
            },
            {}};
}

// TBANCO is the target of the lookup in TCONTA_BANCARIA, through its second string BANCO and its
// NOME column.
TableDef bancos() {
    return {"TBANCO",
            "BANCO",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NOME", 50),
            },
            {}};
}

// BANCO is indexed and paired by the lookup with TBANCO's NOME. NUMERO_CONTA is the column that
// the lookup in TMOVIMENTACAO_BANCARIA reaches through the second string CONTBANC.
TableDef contasBancarias() {
    return {"TCONTA_BANCARIA",
            "CONTBANC",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("AGENCIA", 50),
                integer("BANCO").withIndex(),
                text("NUMERO_CONTA", 50),
                real("SALDO").money(),
                lookup("bancos", 50, "BANCO", "BANCO", "NOME"),
            },
            {}};
}

// NOME is indexed. NATUREZA is ten characters, the same size as NATUREZA in
// TMOVIMENTACAO_BANCARIA.
TableDef contas() {
    return {"TCONTAS",
            "CONTA",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("NOME", 50).withIndex(),
                text("NATUREZA", 10),
            },
            {}};
}

// RESPONSAVEL is an indexed integer, with the 125-character DESC_RESPONSAVEL beside it.
TableDef setores() {
    return {"TSETOR",
            "SETOR",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 125),
                integer("RESPONSAVEL").withIndex(),
                text("DESC_RESPONSAVEL", 125),
            },
            {}};
}

TableDef usuarios() {
    // Each name in flag becomes one ten-character text column of TUSUARIO. Adding a name here adds
    // that column to the definition, and removing one drops it.
    const QString flag[] = {"EDITAR_ESTOQUE",
                            "EXCLUIR_CADASTROS",
                            "ACESSO_VENDAS",
                            "ACESSO_RELATORIOS_VENDAS",
                            "ACESSO_COMPRAS",
                            "ACESSO_RELATORIOS_COMPRAS",
                            "ACESSO_FINANCEIRO",
                            "ACESSO_MENU_ESTOQUE",
                            "ACESSO_RELATORIOS_ESTOQUE",
                            "ACESSO_DOCUMENTOS",
                            "ACESSO_MENU_SISTEMA",
                            "ACESSO_CONFIGURACOES",
                            "ACESSO_CONT_REC_CONT_PAG",
                            "ALTERAR_CADASTROS",
                            "ACESSO_CADASTROS",
                            "ACESSO_RELATORIOS_FINANCEIRO"};
    // Unlike most tables here, the key is the text column LOGIN, not an integer CODIGO.
    TableDef table{"TUSUARIO",
                   "USUARIO",
                   DatabaseKind::Main,
                   {
                       text("LOGIN", 20).key(),
                       // An Argon2id string is about 100 characters.
                       text("SENHA", 128),
                       text("TIPO", 15),
                   },
                   {}};
    // The flags are appended after TIPO in array order. The 16 names give TUSUARIO 19 columns:
    // LOGIN, SENHA and TIPO, then EDITAR_ESTOQUE through ACESSO_RELATORIOS_FINANCEIRO.
    for (const QString& name : flag) table.columns.push_back(text(name, 10));
    return table;
}

// The key is the ten-character text VERSAO. DATA_AUTALIZACAO must stay spelled as written: any
// other spelling would make the check report a missing and an extra column on databases that
// already have it.
TableDef versao() {
    return {"TVERSAO",
            "VERSAO",
            DatabaseKind::Main,
            {
                text("VERSAO", 10).key(),
                date("DATA_AUTALIZACAO"),
                timeOfDay("HORA_ATUALIZACAO"),
            },
            {}};
}

// Key, a 50-character DESCRICAO and a 350-character OBSERVACAO.
TableDef parametros() {
    return {"TPARAMETROS",
            "PARAMETROS",
            DatabaseKind::Main,
            {
                integer("CODIGO").key(),
                text("DESCRICAO", 50),
                text("OBSERVACAO", 350),
            },
            {}};
}

TableDef codigosPrimarios() {
    // Starts with only the integer key; the loop below adds the rest.
    TableDef table{
        "TCODIGOS_PRIMARIOS", "CODIGOS", DatabaseKind::Main, {integer("CODIGO").key()}, {}};
    // Each name in counters becomes one integer column, in this order.
    const QString counters[] = {
        "CLIENTE", "PRODUTO",      "GRUPO",         "FORNECEDOR",    "SUBGRUPO",      "VENDEDOR",
        "BANCO",   "CHEQUE",       "MATERIA_PRIMA", "CONTREC",       "CONTPAG",       "COMPRA",
        "VENDA",   "MOVIMENTACAO", "ORCAMENTO",     "PEDIDO_COMPRA", "TRANSPORTADORA"};
    // The 17 names plus the key give TCODIGOS_PRIMARIOS 18 columns, ending with TRANSPORTADORA.
    for (const QString& name : counters) table.columns.push_back(integer(name));
    return table;
}

// The first of the two definitions of kind Config. LOCAL_BANCO_DADOS and LOCAL_BACKUP_BANCO take
// up to 500 characters, BACKUP_AUTOMATICO three, and INTERVALO_BACKUP is an integer.
TableDef configuracao() {
    return {"TCONFIGURACAO",
            "CONFIG",
            DatabaseKind::Config,
            {
                integer("CODIGO").key(),
                text("LOCAL_BANCO_DADOS", 500),
                text("LOCAL_BACKUP_BANCO", 500),
                text("BACKUP_AUTOMATICO", 3),
                integer("INTERVALO_BACKUP"),
            },
            {}};
}

// The second definition of kind Config: a key and a 20-character IDIOMA.
TableDef idioma() {
    return {"TIDIOMA",
            "IDIOMA",
            DatabaseKind::Config,
            {
                integer("CODIGO").key(),
                text("IDIOMA", 20),
            },
            {}};
}

}  // namespace

// Returns twenty definitions in this order: eighteen of DatabaseKind::Main and the last two of
// DatabaseKind::Config. To get only one database's tables, a caller must go by each definition's
// kind, since this list mixes both.
std::vector<TableDef> registrationTables() {
    return {clientes(),   fornecedores(),      produtos(),       grupos(),
            subgrupos(),  materiasDoProduto(), centrosDeCusto(), empresa(),
            vendedores(), transportadoras(),   bancos(),         contasBancarias(),
            contas(),     setores(),           usuarios(),       versao(),
            parametros(), codigosPrimarios(),  configuracao(),   idioma()};
}

}  // namespace schema
