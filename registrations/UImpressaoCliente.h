// The client list: code, name, address and first telephone of every client in
// name order, under a plain title; no company header, stripes or footer.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class ClientDataset;

class TFImpressaoCliente : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFImpressaoCliente(QObject* owner);

    // Every client in name order; the opener (re)opens it before previewing.
    ClientDataset* TBCliente;

    ReportBand* QRBandTitulo;
    ReportBand* QRBandDetalhe;
};

inline QPointer<TFImpressaoCliente> FImpressaoCliente;
