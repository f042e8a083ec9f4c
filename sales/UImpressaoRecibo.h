// The instalment receipt: a narrow report (105.04 × 297 mm) listing every
// receivable of one sale in due-date order, the instalment just settled in
// bold, under the company's and the sale's data. It is never a window of its
// own: the sales consult and the receivables window print it through
// imprimirReciboParcela. A receivable without sale lists itself alone (never
// other clients' titles without sale).
#pragma once

#include <QObject>
#include <QPointer>

#include "platform/report/Report.h"

class ClientDataset;

// The title the receipt prints in bold; every caller sets it before previewing.
// Zero, or a code not listed, highlights nothing.
inline qint64 CodigoParcelaRecibo = 0;

class TFImpressaoRecibo : public QObject {
    Q_OBJECT
  public:
    explicit TFImpressaoRecibo(QObject* owner);

    Report* QuickRep2;
    // The titles listed (see abrirParcelas).
    ClientDataset* TBParcela;

    ReportBand* QRBand4;       // page header: title, company, sale, client, column titles
    ReportBand* QRSubDetail4;  // one line per title
    ReportBand* QRBandRodape;  // page footer

    ReportLabel* txtRazaoSocial;
    ReportLabel* txtEndereco;
    ReportLabel* txtCidade;
    ReportLabel* txtUF;
    ReportLabel* txtCNPJ;
    ReportLabel* txtNota;
    ReportLabel* txtVenda;
    ReportLabel* txtVendedor;
    ReportLabel* txtDataVenda;
    ReportLabel* txtValorTotal;
    ReportLabel* txtCliente;

    // The titles of the sale `venda` in due-date order; the title `parcela`
    // alone when `venda` is 0 (a receivable without sale).
    void abrirParcelas(qint64 venda, qint64 parcela);

    void QRBand4BeforePrint();
    void QRSubDetail4BeforePrint();

  private:
    void buildHeader();
    void buildLines();
    void buildFooter();
    void fillCompany();
    void fillSaleAndClient();
};

inline QPointer<TFImpressaoRecibo> FImpressaoRecibo;

// The callers' protocol: a new receipt owned by the calling window, stored in
// FImpressaoRecibo, highlighting the title `parcela` among the titles of its
// sale `venda` (0 when it has none), two copies, previewed; returns when the
// preview closes.
void imprimirReciboParcela(QObject* owner, qint64 parcela, qint64 venda);
