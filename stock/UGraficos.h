// The stock and movement charts. "Produto no Estoque": a pie of the current
// stock of every product, of one group, or of one group and subgroup (a
// product with no or a negative stock takes part with its value).
// "Movimentações no Estoque": the quantities of the entries or of the exits
// added up per day, of one product or of all, in a period or over every date. Each
// chart prints through its print preview or is saved as a bitmap. Leaving the
// group list narrows the data module's subgroup list to the group while the
// window is open; closing gives the list back as it was. A date that is none
// is said, and the chart keeps what it showed.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <optional>

#include "platform/ui/Form.h"

class ClientDataset;
class DBLookupComboBox;
class DBRadioGroup;
class DatasetChart;
class Edit;
class PageControl;

class TFGraficos : public Form {
    Q_OBJECT
  public:
    explicit TFGraficos(QWidget* owner);
    ~TFGraficos() override;

    PageControl* PageControl1;

    // "Produto no Estoque": the DESCRICAO and ESTOQUEATUAL of the products of
    // the largest stocks, each with PRODUTOS, how many products the pie has,
    // and ESTOQUE_TOTAL, their whole stock.
    ClientDataset* TBProdutos;
    DBLookupComboBox* DBLookupComboBox1;  // group, over DM->DSGRUPO
    DBLookupComboBox* DBLookupComboBox2;  // subgroup, over DM->DSSUBGRUPO
    QPushButton* btnSelecionarTodos1;
    QPushButton* btnImprimir1;
    QPushButton* btnSalvar1;
    QPushButton* btnSair1;
    DatasetChart* DBChart1;

    // "Movimentações no Estoque": each DATA with the QUANTIDADE of its movements.
    ClientDataset* TBMovimentacoes;
    DBLookupComboBox* DBLookupComboBox5;  // product, over DM->DSPRODUTOS
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    DBRadioGroup* RGTipo;     // "Entradas", "Saídas"
    QPushButton* btnBuscar2;  // "Atualizar"
    QPushButton* btnImprimir2;
    QPushButton* btnSalvar2;
    QPushButton* btnSair2;
    DatasetChart* DBChart2;

    void DBLookupComboBox1Click();
    void DBLookupComboBox1Exit();
    void DBLookupComboBox2Click();
    void btnSelecionarTodos1Click();
    void btnImprimir1Click();
    void btnSalvar1Click();
    void btnSair1Click();
    void btnBuscar2Click();
    void DBLookupComboBox5Click();
    void RGTipoClick();
    void btnImprimir2Click();
    void btnSalvar2Click();
    void btnSair2Click();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void FormClose() override;

  private:
    QWidget* buildStockPage();
    QWidget* buildMovementPage();
    QWidget* buildMovementChoices(QWidget* page);
    void connectHandlers();
    void connectKeys();

    // Charts the stock of the products of a group and subgroup (null: any).
    void carregarProdutos(const QVariant& grupo, const QVariant& subgrupo);
    void salvar(DatasetChart& chart);

    // The subgroup list's filter before this window narrowed it.
    struct FiltroGuardado {
        QString texto;
        bool ligado = false;
    };
    std::optional<FiltroGuardado> filtroSubgrupos_;
};

inline QPointer<TFGraficos> FGraficos;
