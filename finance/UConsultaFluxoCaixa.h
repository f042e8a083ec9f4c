// The cash-flow consult: the day rows of a period (TCAIXA_DIARIO) with, for
// the day chosen, its movements (TMOV_CAIXA), the period's entries, exits and
// balance, the reversal of one movement and the period's report. The opener
// writes txtDataInicial and txtDataFinal after creating the window and before
// showing it; the window's own period, set when it is created, is
// "01/01/2000" to "31/12/2100".
#pragma once

#include <QPointer>
#include <QPushButton>

#include "finance/FluxoDeCaixa.h"
#include "platform/ui/Form.h"

class ClientDataset;
class DataSource;
class DBGrid;
class Edit;
class QAction;
class QLabel;

inline const QString kExcluirMovimentacao =
    QStringLiteral("Você realmente deseja excluir o registro?");

class TFConsultaFluxoCaixa : public Form {
    Q_OBJECT
  public:
    explicit TFConsultaFluxoCaixa(QWidget* owner = nullptr);
    ~TFConsultaFluxoCaixa() override;

    Edit* txtDataInicial;
    Edit* txtDataFinal;
    QPushButton* btnAtualizar;
    QPushButton* btnImprimir;
    QPushButton* btnExcluirMovimentacao;
    QPushButton* btnSair;
    DBGrid* DBGrid1;                        // "CAIXA DIÁRIO"
    DBGrid* DBGrid2;                        // "MOVIMENTAÇÕES DO CAIXA DIÁRIO"
    QAction* EstornarExcluirMovimentacao1;  // the movement list's pop-up item
    QLabel* txtEntrada;
    QLabel* txtSaida;
    QLabel* txtSaldo;

    ClientDataset* TBFluxoDiario;
    DataSource* DSFluxoDiario;
    ClientDataset* TBMovCaixa;
    DataSource* DSMovCaixa;

    // Reads the period's day rows and movements again and writes the totals.
    void btnAtualizarClick();
    // Takes back the movement chosen in the movement list, after the question.
    void btnExcluirMovimentacaoClick();
    // The period's report, previewed.
    void btnImprimirClick();
    void btnSairClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void buildWindow();
    QWidget* buildTop();
    QWidget* buildGrids();
    QWidget* buildTotals();
    void connectHandlers();
    void escreverTotais();
};

inline QPointer<TFConsultaFluxoCaixa> FConsultaFluxoCaixa;
