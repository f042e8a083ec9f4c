// The rules the cost windows share: the shares of the fixed costs
// (TCUSTOFIXO.PORCENTAGEM), the fixed costs other windows keep ("SALÁRIO"
// from the personnel sheet, "DEPRECIAÇÃO" from the fixed assets) and the
// payroll charges rate. Each writes through the data module's main
// connection inside the caller's operation when there is one (runOperation),
// so that a save and the figures it moves are stored together; the data
// module's fixed costs are read again by the caller once its operation is
// stored (lerCustosFixosDeNovo).
#pragma once

#include <QString>

inline const QString kCustoSalario = QStringLiteral("SALÁRIO");
inline const QString kCustoDepreciacao = QStringLiteral("DEPRECIAÇÃO");
// The refusal of the personnel sheet and the fixed assets without the delete right.
inline const QString kExcluirSomenteAdministrador =
    QStringLiteral("É necessário estar logado como administrador para excluir registros!");

// `valor` as a percentage of `soma`, rounded to two places with halves away
// from zero through the format settings (formatted, then read back); 0 when
// the sum is 0.
double porcentagemDe(double valor, double soma);

// Every fixed cost's PORCENTAGEM from its VALOR and the sum of all values,
// read in the same operation (all 0 when the sum is 0).
void atualizarPorcentagensCustosFixos();

// The fixed cost whose DESCRICAO is exactly `descricao` (found in the
// database, so that a row another desktop created is not created again) gets
// `valor`; without one, a row is inserted with a new code.
void gravarCustoFixo(const QString& descricao, double valor);

// The data module's fixed costs (when browsing) read again from the database.
void lerCustosFixosDeNovo();

// The payroll charges rate: the sum of the charges' EFETIVO (percent) over 100.
double taxaEncargos();

// One row of the personnel sheet worked out at a charges rate: the charges
// are the forecast times the rate when that comes out above zero (otherwise
// the typed charges stay), the total the sum of the four amounts.
struct CustoPessoal {
    double encargos = 0;
    double total = 0;
    bool encargosCalculados = false;  // the rate gave charges above zero
};
CustoPessoal calcularCustoPessoal(double previsao, double encargos, double valeTransporte,
                                  double cestaBasica, double taxa);
