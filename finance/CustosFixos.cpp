/*
 * Keeps the fixed-cost figures in step through the data module's main connection. Small query
 * helpers read the total and each row's value, write a row's percentage, find a row by exact
 * description, and update or insert a row. The public functions wrap those helpers in
 * runOperation, so the reads and writes of one change belong to one operation. The percentages are
 * recomputed from a sum read in that same operation. The personnel arithmetic needs no database:
 * taxaEncargos supplies the rate and calcularCustoPessoal applies it.
 */
#include "finance/CustosFixos.h"

#include <vector>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "platform/sys/FormatSettings.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
// Converts between a fraction and a percent, in both directions.
constexpr double kCem = 100;

Connection& banco() {
    return *DM->SQLConnection1;
}

struct ValorCusto {
    qint64 codigo;
    double valor;
};

// The denominator shared by every row's percentage.
double somaCustosFixos() {
    return Query::scalarFloat(banco(), QStringLiteral("SELECT SUM(VALOR) FROM TCUSTOFIXO"));
}

std::vector<ValorCusto> valoresCustosFixos() {
    Query query(banco());
    query.setSQL(QStringLiteral("SELECT CODIGO, VALOR FROM TCUSTOFIXO"));
    query.Open();
    std::vector<ValorCusto> custos;
    // Every row's code and value are collected into the vector first, so the percentages are
    // written only after the reading has ended.
    for (; !query.Eof(); query.Next())
        custos.push_back({query.FieldByName(kCodigo).AsInteger(),
                          query.FieldByName(QStringLiteral("VALOR")).AsFloat()});
    return custos;
}

void gravarPorcentagem(qint64 codigo, double porcentagem) {
    Query query(banco());
    query.setSQL(
        QStringLiteral("UPDATE TCUSTOFIXO SET PORCENTAGEM = :porcentagem"
                       " WHERE CODIGO = :codigo"));
    query.ParamByName(QStringLiteral("porcentagem")).setValue(porcentagem);
    query.ParamByName(kCodigo).setValue(codigo);
    query.ExecSQL();
}

// 0 when no row has exactly this description (the comparison is case-sensitive).
qint64 codigoCustoFixo(const QString& descricao) {
    // When several rows share the description, FIRST 1 with ORDER BY CODIGO picks the lowest code.
    return Query::scalarInt(
        banco(),
        QStringLiteral("SELECT FIRST 1 CODIGO FROM TCUSTOFIXO WHERE DESCRICAO = :descricao"
                       " ORDER BY CODIGO"),
        {{QStringLiteral("descricao"), descricao}});
}

void alterarValorCustoFixo(qint64 codigo, double valor) {
    Query query(banco());
    query.setSQL(QStringLiteral("UPDATE TCUSTOFIXO SET VALOR = :valor WHERE CODIGO = :codigo"));
    query.ParamByName(QStringLiteral("valor")).setValue(valor);
    query.ParamByName(kCodigo).setValue(codigo);
    query.ExecSQL();
}

void inserirCustoFixo(qint64 codigo, const QString& descricao, double valor) {
    Query query(banco());
    query.setSQL(
        QStringLiteral("INSERT INTO TCUSTOFIXO (CODIGO, DESCRICAO, VALOR)"
                       " VALUES (:codigo, :descricao, :valor)"));
    query.ParamByName(kCodigo).setValue(codigo);
    query.ParamByName(QStringLiteral("descricao")).setValue(descricao);
    query.ParamByName(QStringLiteral("valor")).setValue(valor);
    query.ExecSQL();
}

}  // namespace

void lerCustosFixosDeNovo() {
    ClientDataset& custos = *DM->TBCUSTOFIXO;
    // A closed dataset, or one that is inserting or editing, is left as it is.
    if (custos.Active() && custos.State() == DatasetState::Browse)
        custos.Refresh();
}

double porcentagemDe(double valor, double soma) {
    if (soma == 0)
        return 0;
    // The value goes through the two-place format and back. For example, valor 1 and soma 3 give
    // 33.333…, formatted as 33.33 and read back as 33.33. Both steps use the same format settings.
    return StrToFloat(FormatFloat(QStringLiteral("0.00"), valor / soma * kCem));
}

void atualizarPorcentagensCustosFixos() {
    // The sum and the rows are read within the operation whose updates they feed.
    runOperation(banco(), [] {
        const double soma = somaCustosFixos();
        for (const ValorCusto& custo : valoresCustosFixos())
            gravarPorcentagem(custo.codigo, porcentagemDe(custo.valor, soma));
    });
}

void gravarCustoFixo(const QString& descricao, double valor) {
    runOperation(banco(), [&] {
        const qint64 codigo = codigoCustoFixo(descricao);
        // Any code above 0 is an existing row; codigoCustoFixo returns 0 when no row matches.
        if (codigo > 0) {
            alterarValorCustoFixo(codigo, valor);
            return;
        }
        // The new row gets the code insertWithNewCode hands to the callback.
        insertWithNewCode(banco(), QStringLiteral("TCUSTOFIXO"),
                          [&](qint64 novo) { inserirCustoFixo(novo, descricao, valor); });
    });
}

// Charges with EFETIVO 20 and 8 give 28 / 100 = 0.28.
double taxaEncargos() {
    return Query::scalarFloat(banco(),
                              QStringLiteral("SELECT SUM(TENCARGO.EFETIVO) FROM TENCARGO")) /
           kCem;
}

CustoPessoal calcularCustoPessoal(double previsao, double encargos, double valeTransporte,
                                  double cestaBasica, double taxa) {
    CustoPessoal custo;
    // For example, previsao 2000 at taxa 0.28 gives 560, which replaces the typed charges. A rate
    // of 0, or no forecast, gives 0, so the typed charges are kept. The total then adds the
    // transport and food amounts to the forecast and charges.
    const double calculados = previsao * taxa;
    custo.encargosCalculados = calculados > 0;
    custo.encargos = custo.encargosCalculados ? calculados : encargos;
    custo.total = previsao + custo.encargos + valeTransporte + cestaBasica;
    return custo;
}
