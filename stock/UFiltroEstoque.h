// The filter of the stock report: which products (one product, a group, a
// subgroup, a supplier, a group and a supplier, or all), which stock
// condition, and the order.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class DBRadioGroup;
class DatasetChoiceList;

class TFFiltroEstoque : public ReportFilterWindow {
    Q_OBJECT
  public:
    explicit TFFiltroEstoque(QWidget* owner);

    DBRadioGroup* RGFiltro;
    DBRadioGroup* RGMostrar;
    DBRadioGroup* RGOrdenar;
    DatasetChoiceList* CBProduto;
    DatasetChoiceList* CBGrupo;
    DatasetChoiceList* CBSubgrupo;
    DatasetChoiceList* CBFornecedor;

    void montar_relatorio() override;

  protected:
    void FormShow() override;
    Form* formVariable() const override;
    Report& builtReport() override;
    ClientDataset& exportDataset() override;
    QString exportTitle() const override;
    // A group, subgroup or supplier text that names no registered row is
    // refused: reporting on whatever row the list stands on would report on
    // the wrong products.
    bool criteriaAccepted() override;

  private:
    QWidget* buildChoices();
    QWidget* buildLists();
    bool usesGroup() const;
    bool usesSubgroup() const;
    bool usesSupplier() const;
};

inline QPointer<TFFiltroEstoque> FFiltroEstoque;
