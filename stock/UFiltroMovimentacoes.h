// The filter of the movement reports: entries, exits or both, the rows of one
// product, supplier or client (or all), the order and the period; then the
// report previewed, printed or sent to a spreadsheet. The main window's
// report items and the movement consult preselect its choices and set its
// caption before it shows. A chosen text becomes a code through the data
// module's rows; a choice left empty is said once ("Produto não encontrado!"),
// its condition matches no row, and the window closes once the report is done.
// The group and subgroup lists are offered and read by no choice.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"
#include "stock/URelatorioMovimentacoes.h"

class DBRadioGroup;
class DatasetChoiceList;
class Edit;

class TFFiltroMovimentacoes : public ReportFilterWindow {
    Q_OBJECT
  public:
    explicit TFFiltroMovimentacoes(QWidget* owner);
    ~TFFiltroMovimentacoes() override;

    DBRadioGroup* RGRelatorio;  // "Relatório de: "
    DBRadioGroup* RGFiltro;     // "Filtrar por: "
    DBRadioGroup* RGOrdenar;    // "Ordenar por: "
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    DatasetChoiceList* CBProduto;     // DESCRICAO of DM->TBPRODUTOS
    DatasetChoiceList* CBGrupo;       // DESCRICAO of DM->TBGRUPO
    DatasetChoiceList* CBSubgrupo;    // DESCRICAO of DM->TBSUBGRUPO
    DatasetChoiceList* CBFornecedor;  // DESCRICAO of DM->TBFORNECEDOR
    DatasetChoiceList* CBCliente;     // NOME of DM->TBCLIENTE

    void montar_relatorio() override;

  protected:
    void FormShow() override;
    Form* formVariable() const override;
    Report& builtReport() override;
    ClientDataset& exportDataset() override;
    QString exportTitle() const override;
    void reportActionDone() override;

  private:
    QWidget* buildChoices();
    QWidget* buildPeriod();
    QWidget* buildLists();
    void connectHandlers();

    // The code of the row whose text is chosen in `list`; 0 and the message
    // when nothing (or no registered text) is chosen.
    qint64 codigoEscolhido(DatasetChoiceList& list, const QString& naoEncontrado);
    CriteriosMovimentacoes criterios();
    void explicar(TFRelatorioMovimentacoes& relatorio) const;

    bool naoEncontrado_ = false;
};

inline QPointer<TFFiltroMovimentacoes> FFiltroMovimentacoes;
