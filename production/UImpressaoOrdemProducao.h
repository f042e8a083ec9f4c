// The printed production order: an A4 page with the company block and the
// order's header, then its products, its raw materials and its employees,
// each list read by its own query keyed by the order's code and each heading
// printed even when its list is empty; the fixed footer at the bottom. The
// header's values are the data module's current order, its responsible
// employee and the company row, read when the header prints. It writes
// nothing; the order window fills it and previews it.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class TFImpressaoOrdemProducao : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFImpressaoOrdemProducao(QObject* owner);
    ~TFImpressaoOrdemProducao() override;

    // The lists: items by product description, materials by raw-material
    // name, employees by name.
    ClientDataset* TBItemProducao;
    ClientDataset* TBMateriaPrimaOP;
    ClientDataset* TBFuncionarioOP;

    ReportBand* QRBand2;                  // page header: company, order, "Produtos"
    ReportBand* QRSubDetailItens;         // one line per item
    ReportBand* QRSubDetailMaterias;      // one line per material row
    ReportBand* QRSubDetailFuncionarios;  // one line per employee row

    CompanyHeader empresa;
    ReportLabel* txtCodigo;
    ReportLabel* txtCodigoInterno;
    ReportLabel* txtDescricao;
    ReportLabel* txtData;
    ReportLabel* txtHorario;
    ReportLabel* txtLogin;
    ReportLabel* txtFuncionario;
    ReportLabel* txtDataInicio;
    ReportLabel* txtHorarioInicio;
    ReportLabel* txtDataFim;
    ReportLabel* txtHorarioFim;
    ReportLabel* txtCustoMaterias;
    ReportLabel* txtValorProdutos;
    ReportLabel* txtPossivelLucro;

    // Each list closed, keyed by `ordem` (:ordemproducao) and opened again.
    void abrirOrdem(qint64 ordem);

    void QRBand2BeforePrint();

  private:
    ClientDataset* makeList(const char* name, const QStringList& sql);
    void buildHeader();
    double buildOrderBlock(ReportBand& band, double top);
    void buildItems();
    void buildMaterials();
    void buildEmployees();
    void addListHeader(ReportBand& list, const QString& heading,
                       std::span<const ReportColumn> columns);
    void buildFooter();
};

inline QPointer<TFImpressaoOrdemProducao> FImpressaoOrdemProducao;
