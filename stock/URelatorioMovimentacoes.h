// The movement report: the product movements a filter chose (a period, entries,
// exits or both, a product, a supplier or a client), one striped row each with
// its partner and its kind, and the sums of their totals and quantities. The
// report reads its rows with its own query from the criteria the filter
// passes; the filter never writes SQL, and every criterion is a bound
// parameter. The same rows, twenty fields typed as the schema types them, go
// to the spreadsheet.
#pragma once

#include <QDate>
#include <QPointer>
#include <optional>

#include "forms/ReportWindow.h"

class ClientDataset;

// "Ordenar por: ", in the order of its choices.
enum class OrdemMovimentacoes { Produto, Fornecedor, Cliente, Data, Valor };

// What a movement report lists. A code of 0 (a choice not found) matches no row.
struct CriteriosMovimentacoes {
    QDate dataInicial;
    QDate dataFinal;
    QString tipo;  // "ENTRADA", "SAIDA", or empty for both
    std::optional<qint64> produto;
    std::optional<qint64> fornecedor;
    std::optional<qint64> cliente;
    OrdemMovimentacoes ordem = OrdemMovimentacoes::Produto;
};

// The query of the report: the movement columns the report and the
// spreadsheet read, the criteria's conditions, then the order.
QString consultaRelatorioMovimentacoes(const CriteriosMovimentacoes& criterios);

class TFRelatorioMovimentacoes : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioMovimentacoes(QObject* owner);
    ~TFRelatorioMovimentacoes() override;

    // Reads the movements of the criteria into TBRelatorio; the lookups need
    // DM->TBPRODUTOS, DM->TBFORNECEDOR and DM->TBCLIENTE open.
    void abrir(const CriteriosMovimentacoes& criterios);

    // The report's rows: the movement's columns and the names of its product
    // (PRODUTOS), supplier (FORNECEDORES) and client (CLIENTES).
    ClientDataset* TBRelatorio;

    ReportBand* QRBandTitulo;
    ReportBand* QRBandDetalhe;
    ReportBand* QRBandResumo;
    ReportBand* QRBandRodape;
    ReportLabel* Titulo;
    ReportLabel* Explicacao;
    ReportLabel* Explicacao2;
    ReportLabel* txtParte;
    ReportLabel* txtTipo;
    ReportLabel* txtSomaTotal;
    ReportLabel* txtQuantidade;

    void QuickRep1BeforePrint();
    void QRBandTituloBeforePrint();
    void QRBandDetalheBeforePrint();
    void QRBandResumoBeforePrint();
    void QRBandRodapeBeforePrint();

  private:
    void buildTitle();
    void buildDetail();
    void buildSummary();
    void buildFooter();

    CompanyHeader empresa_;
    VersionFooter rodape_;
    RowStripes listras_;
    double somaTotal_ = 0.0;
    double quantidade_ = 0.0;
};

inline QPointer<TFRelatorioMovimentacoes> FRelatorioMovimentacoes;
