// The movement consult: the product movements of one type (entries or exits,
// as ModoConsultaMovimentacoes says), narrowed by product, supplier, client
// and period, read by the window's own query. Every close hands the grid's
// current row back to the opener: DM->TBMOVIMENTACAO stands on it, read in
// first when another desktop stored it after the rows were loaded.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "platform/ui/Form.h"

class ClientDataset;
class DataSource;
class DatasetChoiceList;
class DBGrid;
class Edit;

class TFConsultaMovimentacoes : public Form {
    Q_OBJECT
  public:
    explicit TFConsultaMovimentacoes(QWidget* owner);
    ~TFConsultaMovimentacoes() override;

    DatasetChoiceList* CBProduto;     // DESCRICAO of DM->TBPRODUTOS
    DatasetChoiceList* CBFornecedor;  // DESCRICAO of DM->TBFORNECEDOR
    DatasetChoiceList* CBCliente;     // NOME of DM->TBCLIENTE
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    QPushButton* btnBuscar;
    QPushButton* btnImprimir;  // enabled once the movement report filter is registered
    QPushButton* btnSair;
    DBGrid* DBGrid1;

    // The result: QMovimentacao read into TBMovimentacao, shown through DSMovimentacao.
    ClientDataset* TBMovimentacao;
    DataSource* DSMovimentacao;

    void btnBuscarClick();
    void btnImprimirClick();
    void btnSairClick();
    void DBGrid1DblClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void FormClose() override;

  private:
    void buildWindow();
    QWidget* buildChoices();
    QWidget* buildPeriod();
    void buildGrid();
    void connectHandlers();
    void entregarMovimentacao();

    // The conditions of the choices typed, in the order the query takes them.
    struct Condicao {
        QString sql;
        QString parametro;
        QVariant valor;
    };
    std::vector<Condicao> condicoes() const;
};

inline QPointer<TFConsultaMovimentacoes> FConsultaMovimentacoes;
