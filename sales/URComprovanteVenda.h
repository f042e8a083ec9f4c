// The sale voucher: an A4 "Pedido de Venda" marked "SEM VALOR FISCAL" with the
// company, the sale's client and seller, its items, totals and instalments.
// It documents a concluded sale and writes nothing. Items whose product is no
// longer stored are left out; a sale, client or seller no longer stored
// leaves its fields blank. Callers go through documentarVenda, which chooses
// between this voucher and the non-fiscal coupon.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "forms/ReportWindow.h"
#include "platform/report/Report.h"

class Query;
class QWidget;

// The sale to document; every caller sets it before creating the voucher
// (the sale's conclusion also opens the coupon with it).
inline qint64 CodigoVendaComprovante = 0;

class TFRComprovanteVenda : public QObject {
    Q_OBJECT
  public:
    explicit TFRComprovanteVenda(QObject* owner);
    ~TFRComprovanteVenda() override;

    Report* QuickRep1;
    std::unique_ptr<Query> QItens;     // the items with their product's description
    std::unique_ptr<Query> QParcelas;  // the sale's receivables

    ReportBand* QRBand2;        // page header
    ReportBand* QRSubItens;     // one line per item
    ReportBand* QRBand3;        // header of the instalments: totals and column titles
    ReportBand* QRSubParcelas;  // one line per instalment
    ReportBand* QRBandRodape;   // page footer

    CompanyHeader empresa;
    ReportLabel* txtNota;
    ReportLabel* txtCliente;
    ReportLabel* txtEnderecoCliente;
    ReportLabel* txtCidadeCliente;
    ReportLabel* txtVendedor;
    ReportLabel* txtData;
    ReportLabel* txtSubtotal;
    ReportLabel* txtDesconto;
    ReportLabel* txtTotal;

    // Closes, parameterises with `venda` and opens the items, then the instalments.
    void abrirVenda(qint64 venda);

    void QRBand2BeforePrint();
    void QRBand3BeforePrint();

  private:
    void buildHeader();
    double buildSaleBlock(ReportBand& band, double top);
    void buildItems();
    void buildInstalments();
    void buildFooter();
    void fillClient(qint64 cliente);
    void fillSeller(qint64 vendedor);
};

inline QPointer<TFRComprovanteVenda> FRComprovanteVenda;

// The voucher's callers' protocol: CodigoVendaComprovante ← venda, a voucher
// owned by `owner` stored in FRComprovanteVenda, its datasets opened, the
// preview shown; returns when it closes.
void imprimirComprovanteVenda(QObject* owner, qint64 venda);

// True when parameter row 1 asks for the non-fiscal coupon: its DESCRICAO is
// exactly "2". A missing row or any other text means the voucher.
bool usaCupomNaoFiscal();

// What the sale's conclusion and the sales consult call to document sale
// `venda`: the coupon or the voucher, as parameter row 1 chooses.
void documentarVenda(QWidget* owner, qint64 venda);
