// The filters of the rankings: clients in arrears (a name range and the
// order), clients who buy most, best- and least-selling products (a period
// and the order) and the sellers' performance (a period).
#pragma once

#include <QPointer>

#include "forms/ListReport.h"

class QButtonGroup;

class TFFiltroRelatorioClientesInadimplentes : public ListReportFilter {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioClientesInadimplentes(QWidget* owner);

    Edit* txtInicio;
    Edit* txtFim;
    QButtonGroup* RadioGroup1;  // "Ordem Alfabética", "Saldo Devedor"

    void gerar_relatorio() override;

  protected:
    void FormShow() override;
    Report& builtReport() override;
};

class TFFiltroRelatorioClientesMaisComp : public ListReportFilter {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioClientesMaisComp(QWidget* owner);

    void gerar_relatorio() override;

  protected:
    Report& builtReport() override;
};

// The product rankings: best-selling (most first) or least-selling.
class TFFiltroRelatorioProdutosVendidosRanking : public ListReportFilter {
    Q_OBJECT
  public:
    QButtonGroup* RadioGroup1;  // by quantity, by value

    void gerar_relatorio() override;

  protected:
    TFFiltroRelatorioProdutosVendidosRanking(QWidget* owner, bool maisVendidos);
    Report& builtReport() override;

  private:
    bool maisVendidos_;
};

class TFFiltroRelatorioProdutosMaisVendidos : public TFFiltroRelatorioProdutosVendidosRanking {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioProdutosMaisVendidos(QWidget* owner);
};

class TFFiltroRelatorioProdutosMenosVendidos : public TFFiltroRelatorioProdutosVendidosRanking {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioProdutosMenosVendidos(QWidget* owner);
};

class TFFiltroRelatorioRendimentoVendedores : public ListReportFilter {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioRendimentoVendedores(QWidget* owner);

    void gerar_relatorio() override;

  protected:
    Report& builtReport() override;
};

inline QPointer<TFFiltroRelatorioClientesInadimplentes> FFiltroRelatorioClientesInadimplentes;
inline QPointer<TFFiltroRelatorioClientesMaisComp> FFiltroRelatorioClientesMaisComp;
inline QPointer<TFFiltroRelatorioProdutosMaisVendidos> FFiltroRelatorioProdutosMaisVendidos;
inline QPointer<TFFiltroRelatorioProdutosMenosVendidos> FFiltroRelatorioProdutosMenosVendidos;
inline QPointer<TFFiltroRelatorioRendimentoVendedores> FFiltroRelatorioRendimentoVendedores;
