/*
 * Turns an NF-e into plain values and stores them as one sale. converterNota reads and converts
 * every field first: texts are cut to their columns, and a value that does not convert raises an
 * error naming its field and item number. Inside one runOperation, importar then checks for a sale
 * with the same number. If there is none, gravar writes the client (found or created), the sale,
 * and each item with its product (found or created), then applies the summed stock decreases. Only
 * after the operation do the data module's datasets show the stored rows again.
 */
#include "stock/ImportacaoNFe.h"

#include <QRegularExpression>
#include <map>
#include <optional>

#include "core/DocumentEntry.h"
#include "core/Schema.h"
#include "core/StockMovement.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "platform/sys/FormatSettings.h"

namespace {

// These names serve both to find column sizes in the schema and as the tables that
// insertWithNewCode gives codes in.
const QString kVendas = QStringLiteral("TVENDAS");
const QString kItensVenda = QStringLiteral("ITEN_VENDAS");
const QString kClientes = QStringLiteral("TCLIENTE");
const QString kProdutos = QStringLiteral("TPRODUTO");

// ---- values of the invoice

// An NF-e text longer than its column (names and addresses may be) is cut to
// the column's size instead of being refused by the database.
QString cortado(const QString& texto, const QString& tabela, const char* coluna) {
    // When the table or column is missing from the schema, or its size is not positive, the text
    // is kept whole; otherwise a 75-character name in a 60-character NOME keeps its first 60.
    const schema::TableDef* table = schema::findTable(tabela);
    const schema::ColumnDef* column =
        table ? table->findColumn(QString::fromLatin1(coluna)) : nullptr;
    return column && column->size > 0 ? texto.left(column->size) : texto;
}

QString maiusculo(const nfe::Nota& nota, const char* campo) {
    // Upper-casing here is what lets clientePorNome match names with a plain equality.
    return nota.valor(QString::fromLatin1(campo)).toUpper();
}

// A conversion error that also names the field and, for an item, its number.
[[noreturn]] void falhaDeConversao(const ConversionError& erro, const QString& campo,
                                   int item = 0) {
    // A bad value on the third item gives "<message> (<field> do item 3)"; item 0 means a field of
    // the invoice itself, named alone.
    const QString onde = item > 0 ? QStringLiteral("%1 do item %2").arg(campo).arg(item) : campo;
    throw ConversionError(QStringLiteral("%1 (%2)").arg(erro.message(), onde));
}

double valorDaNota(const nfe::Nota& nota, const char* campo) {
    const QString nome = QString::fromLatin1(campo);
    try {
        // falhaDeConversao never returns, so the catch needs no return value.
        return formatar_valor(nota.valor(nome));
    } catch (const ConversionError& erro) {
        falhaDeConversao(erro, nome);
    }
}

double valorDoItem(const nfe::Item& item, int posicao, int numero) {
    try {
        return formatar_valor(item.value(posicao));
    } catch (const ConversionError& erro) {
        // The field is named through its column position in nfe::camposItem; numero is the item's
        // place in the invoice, counted from one.
        falhaDeConversao(erro, nfe::camposItem().value(posicao), numero);
    }
}

ClienteNFe lerCliente(const nfe::Nota& nota) {
    ClienteNFe cliente;
    cliente.nome = cortado(maiusculo(nota, "dest_xNome"), kClientes, "NOME");
    // Street and number are joined by one space and cut together, so "RUA A" and "10" become "RUA
    // A 10", and a long street can push the number past the cut.
    cliente.endereco = cortado(
        maiusculo(nota, "enderDest_xLgr") + QLatin1Char(' ') + maiusculo(nota, "enderDest_nro"),
        kClientes, "ENDERECO");
    cliente.bairro = cortado(maiusculo(nota, "enderDest_xBairro"), kClientes, "BAIRRO");
    cliente.cidade = cortado(maiusculo(nota, "enderDest_xMun"), kClientes, "CIDADE");
    cliente.uf = cortado(maiusculo(nota, "enderDest_UF"), kClientes, "UF");
    cliente.cep = cortado(maiusculo(nota, "enderDest_CEP"), kClientes, "CEP");
    cliente.inscricaoEstadual = cortado(maiusculo(nota, "dest_IE"), kClientes, "INSCESTADUAL");
    cliente.cnpj = cortado(maiusculo(nota, "dest_CNPJ"), kClientes, "CNPJ");
    return cliente;
}

ItemNFe lerItem(const nfe::Item& det, int numero) {
    ItemNFe item;
    item.descricao = cortado(det.value(nfe::kItemDescricao).toUpper(), kProdutos, "DESCRICAO");
    item.unidade = cortado(det.value(nfe::kItemUnidade).toUpper(), kProdutos, "UNIDADE");
    // Any quantity or price that fails stops the whole invoice, since conversion ends before
    // anything is written.
    item.quantidade = valorDoItem(det, nfe::kItemQuantidade, numero);
    item.precoUnitario = valorDoItem(det, nfe::kItemPrecoUnitario, numero);
    item.subtotal = valorDoItem(det, nfe::kItemSubtotal, numero);
    return item;
}

// ---- statements

bool vendaComNota(Connection& banco, const QString& nota) {
    Query query(banco);
    // Any row with the number is enough; Eof right after Open means there is none.
    query.SQL() << QStringLiteral("select first 1 CODIGO from TVENDAS where NR_NOTA = :nota");
    query.ParamByName(QStringLiteral("nota")).setAsString(nota);
    query.Open();
    return !query.Eof();
}

// The lowest code among the rows of the query's one parameter; nothing when none.
std::optional<qint64> menorCodigo(Connection& banco, const QString& sql, const QString& parametro,
                                  const QString& valor) {
    // min(CODIGO) always returns one row, null when nothing matches, so the first field's null
    // means absence; among several equal names or descriptions the lowest code wins.
    Query query(banco);
    query.SQL() << sql;
    query.ParamByName(parametro).setAsString(valor);
    query.Open();
    Field& codigo = query.Fields(0);
    if (codigo.IsNull())
        return std::nullopt;
    return codigo.AsInteger();
}

std::optional<qint64> clientePorNome(Connection& banco, const QString& nome) {
    return menorCodigo(banco, QStringLiteral("select min(CODIGO) from TCLIENTE where NOME = :nome"),
                       QStringLiteral("nome"), nome);
}

// UPPER(DESCRICAO) as the index on that expression has it.
std::optional<qint64> produtoPorDescricao(Connection& banco, const QString& descricao) {
    // The parameter is upper-cased here so the comparison holds whatever case the caller passes.
    return menorCodigo(
        banco,
        QStringLiteral("select min(CODIGO) from TPRODUTO where UPPER(DESCRICAO) = :descricao"),
        QStringLiteral("descricao"), descricao.toUpper());
}

void inserirCliente(Connection& banco, qint64 codigo, const ClienteNFe& cliente) {
    Query insert(banco);
    insert.SQL() << QStringLiteral(
                        "insert into TCLIENTE (CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, UF, CEP,"
                        " INSCESTADUAL, CNPJ)")
                 << QStringLiteral(
                        "values (:codigo, :nome, :endereco, :bairro, :cidade, :uf, :cep,"
                        " :inscestadual, :cnpj)");
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insert.ParamByName(QStringLiteral("nome")).setAsString(cliente.nome);
    insert.ParamByName(QStringLiteral("endereco")).setAsString(cliente.endereco);
    insert.ParamByName(QStringLiteral("bairro")).setAsString(cliente.bairro);
    insert.ParamByName(QStringLiteral("cidade")).setAsString(cliente.cidade);
    insert.ParamByName(QStringLiteral("uf")).setAsString(cliente.uf);
    insert.ParamByName(QStringLiteral("cep")).setAsString(cliente.cep);
    insert.ParamByName(QStringLiteral("inscestadual")).setAsString(cliente.inscricaoEstadual);
    insert.ParamByName(QStringLiteral("cnpj")).setAsString(cliente.cnpj);
    insert.ExecSQL();
}

void inserirVenda(Connection& banco, qint64 codigo, const VendaNFe& venda, qint64 cliente) {
    Query insert(banco);
    // TOTAL_BRUTO and VALOR_TOTAL both take vNF and VALOR_DESCONTOS is 0; the columns and values
    // from entryMarkColumns and entryMarkValues(true) are added at the end of each list through
    // %1.
    insert.SQL() << QStringLiteral(
                        "insert into TVENDAS (CODIGO, DATA, NR_NOTA, CLIENTE, TOTAL_BRUTO,"
                        " VALOR_TOTAL, VALOR_DESCONTOS%1)")
                        .arg(entryMarkColumns())
                 << QStringLiteral("values (:codigo, :data, :nota, :cliente, :total, :total, 0%1)")
                        .arg(entryMarkValues(true));
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insert.ParamByName(QStringLiteral("data")).setAsDate(venda.data);
    insert.ParamByName(QStringLiteral("nota")).setAsString(venda.nota);
    insert.ParamByName(QStringLiteral("cliente")).setAsInteger(cliente);
    insert.ParamByName(QStringLiteral("total")).setAsFloat(venda.total);
    insert.ExecSQL();
}

void inserirProduto(Connection& banco, qint64 codigo, const ItemNFe& item) {
    Query insert(banco);
    // A new product starts with ESTOQUEATUAL 0; only its description and unit come from the
    // invoice.
    insert.SQL() << QStringLiteral(
                        "insert into TPRODUTO (CODIGO, DESCRICAO, UNIDADE, ESTOQUEATUAL)")
                 << QStringLiteral("values (:codigo, :descricao, :unidade, 0)");
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insert.ParamByName(QStringLiteral("descricao")).setAsString(item.descricao);
    insert.ParamByName(QStringLiteral("unidade")).setAsString(item.unidade);
    insert.ExecSQL();
}

void inserirItem(Connection& banco, qint64 codigo, qint64 venda, qint64 produto,
                 const ItemNFe& item) {
    Query insert(banco);
    insert.SQL() << QStringLiteral(
                        "insert into ITEN_VENDAS (CODIGO, VENDA, PRECO_UNIT, QUANTIDADE,"
                        " VALORSUBTOTAL, PRODUTO)")
                 << QStringLiteral(
                        "values (:codigo, :venda, :preco, :quantidade, :subtotal, :produto)");
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insert.ParamByName(QStringLiteral("venda")).setAsInteger(venda);
    // Price, quantity and subtotal are stored as converted from the invoice, each on its own.
    insert.ParamByName(QStringLiteral("preco")).setAsFloat(item.precoUnitario);
    insert.ParamByName(QStringLiteral("quantidade")).setAsFloat(item.quantidade);
    insert.ParamByName(QStringLiteral("subtotal")).setAsFloat(item.subtotal);
    insert.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    insert.ExecSQL();
}

void lerDeNovo(ClientDataset* dataset, qint64 codigo) {
    // A code of 0 means nothing was stored for that row (clienteNovo when the client was found),
    // so there is nothing to show.
    if (codigo != 0)
        showStoredRow(dataset, codigo);
}

}  // namespace

// ---- conversions

double formatar_valor(const QString& texto) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    const QString valor = texto.trimmed();
    bool convertido = false;
    // convertido stays false when the pattern fails, so one check covers both a bad shape and a
    // failed conversion.
    const double numero = decimal.match(valor).hasMatch() ? valor.toDouble(&convertido) : 0;
    if (!convertido)
        throw ConversionError(
            QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto));
    return numero;
}

QDate formatar_data(const QString& texto) {
    // Exactly four, two and two digits; a time or zone after the date makes it fail.
    static const QRegularExpression anoMesDia(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch partes = anoMesDia.match(texto.trimmed());
    const QDate data = partes.hasMatch()
                           ? QDate(partes.captured(1).toInt(), partes.captured(2).toInt(),
                                   partes.captured(3).toInt())
                           : QDate();
    // An impossible day such as the thirtieth of February matches the pattern but builds an
    // invalid QDate, so it throws like a malformed text.
    if (!data.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return data;
}

QString numeroDaNota(const nfe::Nota& nota) {
    return cortado(maiusculo(nota, "nNF"), kVendas, "NR_NOTA");
}

VendaNFe converterNota(const nfe::Nota& nota) {
    VendaNFe venda;
    venda.nota = numeroDaNota(nota);
    try {
        // The date's error is raised again with the field name, like the other values.
        venda.data = formatar_data(nota.valor(QStringLiteral("ide_dEmi")));
    } catch (const ConversionError& erro) {
        falhaDeConversao(erro, QStringLiteral("ide_dEmi"));
    }
    venda.total = valorDaNota(nota, "vNF");
    venda.cliente = lerCliente(nota);
    int numero = 0;
    // Items are numbered from one in invoice order; the number only serves error messages.
    for (const nfe::Item& det : nota.det) venda.itens.push_back(lerItem(det, ++numero));
    return venda;
}

// ---- the import

ImportacaoNFe::ImportacaoNFe(TDM& dm) : dm_(dm) {}

NotaImportada ImportacaoNFe::importar(const nfe::Nota& nota) {
    Connection& banco = *dm_.SQLConnection1;
    // The number is worked out outside the operation so the result carries it even when the
    // invoice was already imported.
    const QString numero = numeroDaNota(nota);
    const std::optional<Gravada> gravada = runOperation(banco, [&]() -> std::optional<Gravada> {
        // The check and the writes share one operation, so a sale another desktop stored with this
        // number is found and the invoice is left untouched.
        if (vendaComNota(banco, numero))
            return std::nullopt;
        // converterNota finishes before gravar starts, so a conversion error leaves nothing
        // written.
        return gravar(converterNota(nota));
    });
    if (!gravada)
        return {numero, true, 0};
    // Rows are shown again only after runOperation has returned, once they are stored.
    mostrarLinhas(*gravada);
    return {numero, false, gravada->venda};
}

ImportacaoNFe::Gravada ImportacaoNFe::gravar(const VendaNFe& venda) {
    Connection& banco = *dm_.SQLConnection1;
    Gravada gravada;
    // The client comes first because the sale row holds its code, and the sale comes before the
    // items because each item holds gravada.venda.
    const qint64 cliente = clienteDaNota(venda.cliente, gravada);
    gravada.venda = insertWithNewCode(
        banco, kVendas, [&](qint64 codigo) { inserirVenda(banco, codigo, venda, cliente); });
    // Quantities are summed per product, so two items of one product lower its stock once by their
    // total: 2 and 3 give one change of -5.
    std::map<qint64, double> baixas;  // by product code
    for (const ItemNFe& item : venda.itens) {
        const ProdutoDoItem produto = produtoDoItem(item, gravada);
        if (!produto.novo)  // a new product starts with stock 0, nothing taken from it
            baixas[produto.codigo] += item.quantidade;
        // Each item's code is kept so mostrarLinhas can show its row afterwards.
        gravada.itens.push_back(insertWithNewCode(banco, kItensVenda, [&](qint64 codigo) {
            inserirItem(banco, codigo, gravada.venda, produto.codigo, item);
        }));
    }
    // The stocks in the order of their codes, as every desktop takes them:
    // two imports of the same products never wait for each other.
    StockMovements estoque(StockKind::produtos(), dm_);
    for (const auto& [produto, quantidade] : baixas) estoque.changeStock(produto, -quantidade);
    return gravada;
}

qint64 ImportacaoNFe::clienteDaNota(const ClienteNFe& cliente, Gravada& gravada) {
    Connection& banco = *dm_.SQLConnection1;
    // Exact equality on the upper-cased, cut name; a found client is used as it stands, and the
    // invoice does not update its address or documents.
    if (const std::optional<qint64> encontrado = clientePorNome(banco, cliente.nome))
        return *encontrado;
    // Only a created client is recorded, so clienteNovo stays 0 when one was found.
    gravada.clienteNovo = insertWithNewCode(
        banco, kClientes, [&](qint64 codigo) { inserirCliente(banco, codigo, cliente); });
    return gravada.clienteNovo;
}

ImportacaoNFe::ProdutoDoItem ImportacaoNFe::produtoDoItem(const ItemNFe& item, Gravada& gravada) {
    Connection& banco = *dm_.SQLConnection1;
    // The lookup runs for each item inside the same operation, so a product created for an earlier
    // item of this invoice is found by a later one.
    if (const std::optional<qint64> encontrado = produtoPorDescricao(banco, item.descricao))
        return {*encontrado, false};
    const qint64 novo = insertWithNewCode(
        banco, kProdutos, [&](qint64 codigo) { inserirProduto(banco, codigo, item); });
    // New products are listed so their rows can be read again; gravar takes nothing from their
    // stock.
    gravada.produtosNovos.push_back(novo);
    return {novo, true};
}

// The loaded rows show what the invoice stored (the stocks changed were read
// again by the stock piece).
void ImportacaoNFe::mostrarLinhas(const Gravada& gravada) const {
    // The sale and items always exist after a successful import; the client and products only when
    // new, and lerDeNovo skips a code of 0.
    lerDeNovo(dm_.TBVENDA, gravada.venda);
    for (const qint64 item : gravada.itens) lerDeNovo(dm_.TBITENVENDA, item);
    lerDeNovo(dm_.TBCLIENTE, gravada.clienteNovo);
    for (const qint64 produto : gravada.produtosNovos) lerDeNovo(dm_.TBPRODUTOS, produto);
}
