/*
 * Defines the mode variables and picker results declared in the header, each starting empty, zero
 * or false. Windows write them before showing another window and read them afterwards, so they are
 * state shared between windows.
 */
#include "core/ModeVariables.h"

QString ModoContas;
QString NaturezaMovBancaria;
QString NaturezaCheque;
QString TipoListaPrecos;
QString TipoMovMateria;

qint64 CodigoVendaAtual = 0;
qint64 CodigoCompraAtual = 0;

bool ModoConsultaMovimentacoes = false;

bool ModoPesquisa = false;
bool ModoPesquisaFuncionario = false;
bool ModoPesquisaTransportadora = false;

qint64 CodigoClienteSelecionado = 0;
qint64 CodigoFornecedorSelecionado = 0;
qint64 CodigoProdutoSelecionado = 0;
qint64 CodigoFuncionarioSelecionado = 0;
qint64 CodigoTransportadoraSelecionada = 0;
qint64 CodigoSetorSelecionado = 0;
qint64 CodigoMateriaPrimaSelecionada = 0;
qint64 CodigoMateriaPrimaProduto = 0;
qint64 CodigoMovMateriaSelecionada = 0;
qint64 CodigoOrdemProducaoSelecionada = 0;
qint64 CodigoCompraMateriaSelecionada = 0;

// Restores exactly the starting values of the definitions above, so a variable added there must
// also be reset here, or it carries its value from one test to the next.
void resetModeVariables() {
    ModoContas.clear();
    NaturezaMovBancaria.clear();
    NaturezaCheque.clear();
    TipoListaPrecos.clear();
    TipoMovMateria.clear();
    CodigoVendaAtual = 0;
    CodigoCompraAtual = 0;
    ModoConsultaMovimentacoes = false;
    ModoPesquisa = false;
    ModoPesquisaFuncionario = false;
    ModoPesquisaTransportadora = false;
    CodigoClienteSelecionado = 0;
    CodigoFornecedorSelecionado = 0;
    CodigoProdutoSelecionado = 0;
    CodigoFuncionarioSelecionado = 0;
    CodigoTransportadoraSelecionada = 0;
    CodigoSetorSelecionado = 0;
    CodigoMateriaPrimaSelecionada = 0;
    CodigoMateriaPrimaProduto = 0;
    CodigoMovMateriaSelecionada = 0;
    CodigoOrdemProducaoSelecionada = 0;
    CodigoCompraMateriaSelecionada = 0;
}
