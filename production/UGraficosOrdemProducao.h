// The charts of the products of the production orders of a period: a pie of
// the products by value and one by quantity (all the items, or the items of
// one status), each slice marked with its value and named in the legend by
// the product's description; and a line of one product's value (or of every
// product's, when none is chosen) over the order dates. Each chart prints
// through its print preview or is saved as a bitmap. A box that holds no date
// ends "Atualizar" with the conversion error and the chart keeps what it
// showed. A product deleted from the products shows an empty label.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "platform/ui/Form.h"

class ClientDataset;
class ComboBox;
class DBLookupComboBox;
class DatasetChart;
class Edit;
class QHBoxLayout;

// What the pie windows and the line window share: the period boxes, the
// four buttons, the chart and its rows (TBOP).
class GraficoOrdemProducao : public Form {
    Q_OBJECT
  public:
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    QPushButton* btnAtualizar;
    QPushButton* btnImprimir;
    QPushButton* btnSalvar;
    QPushButton* btnSair;
    DatasetChart* DBChart1;
    ClientDataset* TBOP;

    // Reads the choices, opens the rows again and redraws the chart.
    virtual void btnAtualizarClick() = 0;
    void btnImprimirClick();
    void btnSalvarClick();
    void btnSairClick();

  protected:
    GraficoOrdemProducao(QWidget* owner, const QString& caption, ClientDataset* rows);
    // The row of choices between the period and the buttons.
    QHBoxLayout& escolhas() const { return *escolhas_; }
    // The period typed, bound to the rows (ConversionError for a box that
    // holds no date); the focus goes to the first date.
    void vincularPeriodo();
    QString periodoDoTitulo() const;

  private:
    void buildTopPanel();
    void connectButtons();

    QHBoxLayout* escolhas_ = nullptr;
};

// The pie of the products by value.
class TFGraficoOrdemProducao : public GraficoOrdemProducao {
    Q_OBJECT
  public:
    explicit TFGraficoOrdemProducao(QWidget* owner);

    ComboBox* cbStatus;  // "TODOS OS STATUS" or one status

    void btnAtualizarClick() override;

    // What a pie is of: the summed field, the picture of its marks and the
    // words of its title that name it.
    struct Medida {
        const char* campo;
        const char* picture;
        const char* titulo;
    };

  protected:
    TFGraficoOrdemProducao(QWidget* owner, const Medida& medida);

    Form* formVariable() const override;
    void FormShow() override;

  private:
    const Medida& medida_;
};

// The pie of the products by quantity.
class TFGraficoOrdemProducaoQtd : public TFGraficoOrdemProducao {
    Q_OBJECT
  public:
    explicit TFGraficoOrdemProducaoQtd(QWidget* owner);

  protected:
    Form* formVariable() const override;
};

// The line of a product's value over the order dates. It draws nothing
// until "Atualizar"; the product is typed as a code or chosen by
// description, the two in step.
class TFGraficoOrdemProducaoPeriodo : public GraficoOrdemProducao {
    Q_OBJECT
  public:
    explicit TFGraficoOrdemProducaoPeriodo(QWidget* owner);

    Edit* txtCodigo;
    DBLookupComboBox* DBLookupComboBox1;  // product descriptions, over DM->DSPRODUTOS

    void btnAtualizarClick() override;
    void txtCodigoExit();
    void DBLookupComboBox1Click();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
};

inline QPointer<TFGraficoOrdemProducao> FGraficoOrdemProducao;
inline QPointer<TFGraficoOrdemProducaoQtd> FGraficoOrdemProducaoQtd;
inline QPointer<TFGraficoOrdemProducaoPeriodo> FGraficoOrdemProducaoPeriodo;
