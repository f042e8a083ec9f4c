// Mode variables: set just before a window that serves several purposes is
// shown, read by that window. Also the picker flags of the registration
// windows and the codes a picker leaves behind when it closes.
#pragma once

#include <QString>

// Receivable or payable report filters: "receber" or "pagar".
extern QString ModoContas;
// Bank movement being created: "SAQUE" or "DEPÓSITO".
extern QString NaturezaMovBancaria;
// Cheque being created: "EMITIDO" or "RECEBIDO".
extern QString NaturezaCheque;
// Price list report: "COMPRA" or "VENDA".
extern QString TipoListaPrecos;
// Raw-material movement consult: "ENTRADA" or "SAÍDA".
extern QString TipoMovMateria;

// Sale and purchase being entered.
extern qint64 CodigoVendaAtual;
extern qint64 CodigoCompraAtual;

// Stock movement consult: true shows entries, false exits.
extern bool ModoConsultaMovimentacoes;

// Picker flags: true while the window serves another window as a picker.
extern bool ModoPesquisa;  // clients, suppliers and products
extern bool ModoPesquisaFuncionario;
extern bool ModoPesquisaTransportadora;

// Codes left by a picker when it closes.
extern qint64 CodigoClienteSelecionado;
extern qint64 CodigoFornecedorSelecionado;
extern qint64 CodigoProdutoSelecionado;
extern qint64 CodigoFuncionarioSelecionado;
extern qint64 CodigoTransportadoraSelecionada;
extern qint64 CodigoSetorSelecionado;
extern qint64 CodigoMateriaPrimaSelecionada;
extern qint64 CodigoMateriaPrimaProduto;
extern qint64 CodigoMovMateriaSelecionada;
extern qint64 CodigoOrdemProducaoSelecionada;
extern qint64 CodigoCompraMateriaSelecionada;

// Back to the values of a fresh start (the program's end, and tests).
void resetModeVariables();
