// The configurable label sheet: per line of the label job, two labels side by
// side, each a barcode of the line's code with, under it, the product's
// description, the company's name, "CNPJ: " and "Fone: " of the current
// company row. The page size and margins, each label's left and top, and
// whether the second label prints come from the filter window.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "forms/ReportWindow.h"
#include "platform/data/Query.h"

// Where the two labels go, in dots (report pixels at 100 %) from the band's
// corner. A label without a left stays where the design puts it.
struct EtiquetaPosicoes {
    std::optional<int> esquerda1;
    std::optional<int> esquerda2;
    int topo1 = 0;
    int topo2 = 0;
    bool etiqueta2Visivel = true;
};

class TFEtiquetas4 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TFEtiquetas4(QObject* owner);
    ~TFEtiquetas4() override;

    // "SELECT TMP_ETIQUETAS.* FROM TMP_ETIQUETAS" ordered by CODIGO.
    std::unique_ptr<Query> QEtiquetas;
    // The report's own barcode: its text option and position go to both labels.
    Barcode AsBarcode1;
    EtiquetaPosicoes posicoes;

    ReportBand* QRBand1;
    ReportBarcode* QRBarcode1;
    ReportBarcode* QRBarcode2;
    // Under each barcode: description, company, CNPJ, telephone.
    ReportLabel* QRLabelProduto1;
    ReportLabel* QRLabelEmpresa1;
    ReportLabel* QRLabelCNPJ1;
    ReportLabel* QRLabelFone1;
    ReportLabel* QRLabelProduto2;
    ReportLabel* QRLabelEmpresa2;
    ReportLabel* QRLabelCNPJ2;
    ReportLabel* QRLabelFone2;

    // The report's font (the font dialog's): the barcodes' digits take it.
    void setReportFont(const QFont& font);

    void QRBand1BeforePrint();

  private:
    struct Label {
        ReportBarcode* barcode;
        ReportLabel* produto;
        ReportLabel* empresa;
        ReportLabel* cnpj;
        ReportLabel* fone;
    };
    Label label(int n) const;
    void buildLabel(int n, double left);
    void placeLeft(const Label& label, int left, const int (&offsets)[4]);
    void placeTop(const Label& label, int top);
    void fillTexts(const Label& label);
    void showLabel(const Label& label, bool visible);
};

inline QPointer<TFEtiquetas4> FEtiquetas4;
