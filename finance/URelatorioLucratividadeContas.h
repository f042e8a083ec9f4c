// The profitability report: one page setting four pairs of a period's totals
// side by side, each with its balance: receivables received against payables
// paid, sales against purchases, what the sold items brought in against what
// they cost at today's purchase price of the loaded products, and what
// entered the cash book against what left it. Everything prints in the title
// band; the report has no rows.
#pragma once

#include <QDate>
#include <QPointer>
#include <memory>

#include "forms/ReportWindow.h"
#include "platform/data/Query.h"

// The period's eight totals.
struct TotaisLucratividade {
    double recebidoContRec = 0;
    double pagoContPag = 0;
    double vendas = 0;
    double compras = 0;
    double itensVendidos = 0;
    double custoItens = 0;
    double entradaCaixa = 0;
    double saidaCaixa = 0;
};

class TFRelatorioLucratividadeContas : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioLucratividadeContas(QObject* owner);
    ~TFRelatorioLucratividadeContas() override;

    std::unique_ptr<Query> QTotalRecebidoContRec;
    std::unique_ptr<Query> QTotalRecebidoContPag;
    std::unique_ptr<Query> QTotalVendas;
    std::unique_ptr<Query> QTotalCompras;
    std::unique_ptr<Query> QItensPeriodo;
    std::unique_ptr<Query> QTotalEntradaCaixa;
    std::unique_ptr<Query> QTotalSaidaCaixa;

    ReportBand* QRBandTitulo;
    ReportLabel* txtIntroducao1;
    ReportLabel* txtIntroducao2;

    // Reads the totals of the period and writes every line; the sentence
    // carries the two boxes' texts as typed.
    void montar(const QDate& inicial, const QDate& final, const QString& textoInicial,
                const QString& textoFinal);
    const TotaisLucratividade& totais() const { return totais_; }
    // The printed value of a line, by its caption ("Saldo: " lines by pair, 0 to 3).
    ReportLabel* valor(int linha) const { return valores_.at(size_t(linha)); }

  private:
    void buildTitle();
    void lerSomas(const QDate& inicial, const QDate& final);
    void lerItens(const QDate& inicial, const QDate& final);
    void escrever();

    CompanyHeader empresa_;
    TotaisLucratividade totais_;
    std::vector<ReportLabel*> valores_;  // three lines per pair: first, second, balance
};

inline QPointer<TFRelatorioLucratividadeContas> FRelatorioLucratividadeContas;
