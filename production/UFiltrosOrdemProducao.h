// The filters of the production order reports: the orders of a period, the
// orders of a period under one responsible employee, the products of the
// orders of a period (all, or the items of one status) and the raw materials
// they take. Each opens with the period "01/01/2000" to "31/12/2100" and
// makes a new report window at each "Visualizar" or "Imprimir". A box that
// holds no date, or an employee code that is no number, ends the run with
// the conversion error.
#pragma once

#include <QPointer>

#include "forms/ListReport.h"

class DBLookupComboBox;

class TFFiltroRelatorioOrdemProducao : public ListReportFilter {
    Q_OBJECT
  public:
    explicit TFFiltroRelatorioOrdemProducao(QWidget* owner);

    void gerar_relatorio() override;

  protected:
    Form* formVariable() const override;
    Report& builtReport() override;
};

// The employee is typed as a code or chosen by name; the two stay in step.
// An empty code box reports on employee 0, that is on no order.
class TFFiltroOrdemProducaoPorFuncionario : public ListReportFilter {
    Q_OBJECT
  public:
    explicit TFFiltroOrdemProducaoPorFuncionario(QWidget* owner);

    Edit* txtFuncionario;
    DBLookupComboBox* DBLookupComboBox2;  // employee names, over DM->DSVENDEDOR

    void gerar_relatorio() override;
    void txtFuncionarioExit();
    void DBLookupComboBox2Click();

  protected:
    void FormShow() override;
    Form* formVariable() const override;
    Report& builtReport() override;
};

class TFFiltroProdFabricados : public ListReportFilter {
    Q_OBJECT
  public:
    explicit TFFiltroProdFabricados(QWidget* owner);

    // " FILTRAR POR ": one status, or "TODOS" (the default).
    QButtonGroup* RadioGroup1;

    void gerar_relatorio() override;

  protected:
    Form* formVariable() const override;
    Report& builtReport() override;
};

class TFFiltroMateriaOrdemProducao : public ListReportFilter {
    Q_OBJECT
  public:
    explicit TFFiltroMateriaOrdemProducao(QWidget* owner);

    void gerar_relatorio() override;

  protected:
    Form* formVariable() const override;
    Report& builtReport() override;
};

inline QPointer<TFFiltroRelatorioOrdemProducao> FFiltroRelatorioOrdemProducao;
inline QPointer<TFFiltroOrdemProducaoPorFuncionario> FFiltroOrdemProducaoPorFuncionario;
inline QPointer<TFFiltroProdFabricados> FFiltroProdFabricados;
inline QPointer<TFFiltroMateriaOrdemProducao> FFiltroMateriaOrdemProducao;
