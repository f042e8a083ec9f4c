// The sales consult "Sorvani - Consulta de Vendas": the sales of a period
// (yesterday and today to begin with), newest first, optionally of the
// client chosen in the window; reprints a sale's voucher or coupon, settles
// an instalment (a partial payment leaves a new instalment with the rest,
// the receipt offered afterwards) and deletes a sale, its stock returned.
#pragma once

#include <QPointer>

#include "forms/DocumentConsult.h"

class TFConsultaVendas : public DocumentConsult {
    Q_OBJECT
  public:
    explicit TFConsultaVendas(QWidget* owner);

    // "Imprimir": the selected sale's voucher or coupon.
    void SpeedButton1Click() override;

  protected:
    Form* formVariable() const override;
    // "Você deseja imprimir o recibo?": the settled instalment's receipt.
    void afterSettled(qint64 titulo, qint64 documento) override;
};

inline QPointer<TFConsultaVendas> FConsultaVendas;

const DocumentConsultKind& consultaVendas();
