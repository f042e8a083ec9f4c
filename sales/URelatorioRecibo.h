// The free receipt's page: an A4 frame holding the receipt's number and value
// in boxes, whom it was received from, the amount and what it refers to, place
// and date, and the signer's name, CPF/CNPJ and address, each text exactly as
// typed in the free receipt window.
#pragma once

#include <QPointer>

#include "forms/ReportWindow.h"

class TFRelatorioRecibo : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFRelatorioRecibo(QObject* owner);

    ReportBand* QRBandTitulo;
    // The typed texts, in the order of the window's boxes Edit1 to Edit11:
    // number, value, received from, amount, refers to, its second line,
    // place and date, signature, name, CPF/CNPJ, address.
    ReportLabel* QRLabel10;
    ReportLabel* QRLabel11;
    ReportLabel* QRLabel12;
    ReportLabel* QRLabel13;
    ReportLabel* QRLabel14;
    ReportLabel* QRLabel15;
    ReportLabel* QRLabel16;
    ReportLabel* QRLabel17;
    ReportLabel* QRLabel18;
    ReportLabel* QRLabel19;
    ReportLabel* QRLabel20;

  private:
    void buildTopLine();
    double buildReceivedLines(double top);
    void buildSignerLines(double top);
    ReportLabel* addCaption(double left, double top, const QString& caption, bool bold);
    ReportLabel* addTypedLine(double left, double top, double right);
    ReportLabel* addBoxed(double left, double top, double width);
};

inline QPointer<TFRelatorioRecibo> FRelatorioRecibo;
