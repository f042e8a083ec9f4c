/*
 * Turns a budget into a sale and computes a budget line's total. The sale is built in three steps
 * inside one database operation. First the budget header and its client are read, then a TVENDAS
 * row gets a new code, and finally each budget line is copied into ITEN_VENDAS under that code.
 * The header must therefore exist before its items refer to it. The small structs carry what was
 * read from one step to the next, and every query goes through the data module's connection.
 */
#include "sales/Orcamento.h"

#include <QDate>
#include <QVariant>
#include <vector>

#include "core/DocumentEntry.h"
#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"

namespace {

const QString kPictureTotal = QStringLiteral("########0.00");
const QString kAVista = QStringLiteral("À VISTA");
constexpr double kPorCento = 100;

struct OrcamentoVendido {
    double total = 0;
    double totalComDescontos = 0;
    QVariant cliente;  // null when the budget's client is not registered
};

struct LinhaVendida {
    qint64 produto = 0;
    double valorVenda = 0;
    double quantidade = 0;
    double total = 0;
};

// The same connection is handed to runOperation and to every query here, so the reads and the
// inserts all run on it.
Connection& banco() {
    return *DM->SQLConnection1;
}

// The budget with its client, when that client is still registered.
OrcamentoVendido lerOrcamento(qint64 orcamento) {
    // An unknown budget code finds no row and yields totals of 0 and a null client. The left join
    // keeps the budget's row when its client is gone, and C.CODIGO is then null.
    Query query(banco());
    query.setSQL(
        QStringLiteral("select O.TOTAL, O.TOTALCOMDESCONTOS, C.CODIGO from TORCAMENTO O "
                       "left join TCLIENTE C on C.CODIGO = O.CLIENTE where O.CODIGO = :orcamento"));
    query.ParamByName(QStringLiteral("orcamento")).setAsInteger(orcamento);
    query.Open();
    OrcamentoVendido lido;
    if (query.Eof())
        return lido;
    lido.total = query.Fields(0).AsFloat();
    lido.totalComDescontos = query.Fields(1).AsFloat();
    if (!query.Fields(2).IsNull())
        lido.cliente = query.Fields(2).AsInteger();
    return lido;
}

std::vector<LinhaVendida> lerLinhas(qint64 orcamento) {
    Query query(banco());
    // Lines come in the order of their own codes, and the sale's items are inserted in that same
    // order.
    query.SQL() << QStringLiteral("SELECT TITEN_ORCAMENTO.* FROM TITEN_ORCAMENTO")
                << QStringLiteral("WHERE TITEN_ORCAMENTO.ORCAMENTO = :orcamento")
                << QStringLiteral("ORDER BY TITEN_ORCAMENTO.CODIGO");
    query.ParamByName(QStringLiteral("orcamento")).setAsInteger(orcamento);
    query.Open();
    std::vector<LinhaVendida> linhas;
    for (; !query.Eof(); query.Next())
        linhas.push_back({query.FieldByName(QStringLiteral("PRODUTO")).AsInteger(),
                          query.FieldByName(QStringLiteral("VALOR_VENDA")).AsFloat(),
                          query.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                          query.FieldByName(QStringLiteral("TOTAL")).AsFloat()});
    return linhas;
}

void inserirVenda(qint64 venda, const OrcamentoVendido& orcamento) {
    // Example: a gross total of 200 with 180 after discounts gives a discount of 20 and a
    // percentage of 20 / 200 * 100 = 10.
    const double descontos = orcamento.total - orcamento.totalComDescontos;
    // The entry mark's columns and values are spliced in after CLIENTE and :cliente, so each mark
    // column meets its value at the same position.
    Query insert(banco());
    // The sale window concludes it: until then it is being entered here.
    insert.setSQL(
        QStringLiteral("insert into TVENDAS (CODIGO, TIPO, DATA, VALOR_TOTAL, TOTAL_BRUTO, "
                       "VALOR_DESCONTOS, DESCONTO_PORC, CLIENTE%1) values (:codigo, :tipo, :data, "
                       ":total, :bruto, :descontos, :porcentagem, :cliente%2)")
            .arg(entryMarkColumns(), entryMarkValues(false)));
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(venda);
    insert.ParamByName(QStringLiteral("tipo")).setAsString(kAVista);
    insert.ParamByName(QStringLiteral("data")).setAsDate(Clock::today());
    insert.ParamByName(QStringLiteral("total")).setAsFloat(orcamento.totalComDescontos);
    insert.ParamByName(QStringLiteral("bruto")).setAsFloat(orcamento.total);
    insert.ParamByName(QStringLiteral("descontos")).setAsFloat(descontos);
    // A gross total of 0 leaves the percentage null, so no division by zero is made.
    if (orcamento.total > 0)
        insert.ParamByName(QStringLiteral("porcentagem"))
            .setAsFloat(descontos / orcamento.total * kPorCento);
    else
        insert.ParamByName(QStringLiteral("porcentagem")).Clear();
    // An unregistered client is stored as a null CLIENTE rather than as a code.
    if (orcamento.cliente.isNull())
        insert.ParamByName(QStringLiteral("cliente")).Clear();
    else
        insert.ParamByName(QStringLiteral("cliente")).setAsInteger(orcamento.cliente.toLongLong());
    insert.ExecSQL();
}

void inserirItem(qint64 codigo, qint64 venda, const LinhaVendida& linha) {
    Query insert(banco());
    insert.setSQL(QStringLiteral(
        "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL) "
        "values (:codigo, :venda, :produto, :preco, :quantidade, :subtotal)"));
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insert.ParamByName(QStringLiteral("venda")).setAsInteger(venda);
    insert.ParamByName(QStringLiteral("produto")).setAsInteger(linha.produto);
    insert.ParamByName(QStringLiteral("preco")).setAsFloat(linha.valorVenda);
    insert.ParamByName(QStringLiteral("quantidade")).setAsFloat(linha.quantidade);
    // The subtotal copies the budget line's stored TOTAL; it is not recomputed from price and
    // quantity.
    insert.ParamByName(QStringLiteral("subtotal")).setAsFloat(linha.total);
    insert.ExecSQL();
}

}  // namespace

QString totalDaLinha(const QString& custo, const QString& quantidade) {
    // Prefixing "0" makes a blank box read as 0 and leaves a typed number's value unchanged. For
    // example, "" becomes "0", while "12" and "3" become "012" and "03", giving 36, which is
    // formatted with two decimals.
    const double total = StrToFloat(QStringLiteral("0") + custo.trimmed()) *
                         StrToFloat(QStringLiteral("0") + quantidade.trimmed());
    return FormatFloat(kPictureTotal, total);
}

qint64 gravarVendaDoOrcamento(qint64 orcamento) {
    return runOperation(banco(), [orcamento] {
        const OrcamentoVendido lido = lerOrcamento(orcamento);
        // The header goes in first so that its new code can be the VENDA of every item. The lines
        // are read only after the header is stored.
        const qint64 venda = insertWithNewCode(banco(), QStringLiteral("TVENDAS"),
                                               [&](qint64 codigo) { inserirVenda(codigo, lido); });
        for (const LinhaVendida& linha : lerLinhas(orcamento))
            insertWithNewCode(banco(), QStringLiteral("ITEN_VENDAS"),
                              [&](qint64 codigo) { inserirItem(codigo, venda, linha); });
        return venda;
    });
}
