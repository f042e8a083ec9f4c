// The filter of the cost-centre movement report: the cost centre to report on.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class QComboBox;
class QLabel;

class TFFiltroCentroCusto : public ReportFilterWindow {
    Q_OBJECT
  public:
    explicit TFFiltroCentroCusto(QWidget* owner);

    QLabel* Label1;
    QComboBox* CBCentro;

    void montar_relatorio() override;

  protected:
    void FormShow() override;
    Form* formVariable() const override;
    Report& builtReport() override;
    ClientDataset& exportDataset() override;
    QString exportTitle() const override;
};

inline QPointer<TFFiltroCentroCusto> FFiltroCentroCusto;
