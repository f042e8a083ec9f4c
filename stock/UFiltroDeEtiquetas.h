// "Impressão de Etiquetas": sheets of barcode labels of one product. The
// person picks the product (lookup list or grid over DM's products), the
// symbology, whether and where the digits print, an angle, the number of lines
// and one to three labels per line, sees a sample barcode, and previews the
// sheet (TFEtiquetas3), from which it prints. A code the chosen symbology
// cannot encode, or a product without a code, is refused once, before any
// preview; a number of lines that is no whole number ends with the conversion
// error.
#pragma once

#include <QPointer>

#include "platform/ui/Form.h"
#include "stock/LabelJob.h"

class BarcodeSample;
class ComboBox;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
class Edit;
class QPushButton;

class TFFiltroDeEtiquetas : public Form {
    Q_OBJECT
  public:
    explicit TFFiltroDeEtiquetas(QWidget* owner);

    DBLookupComboBox* DBLookupComboBox1;  // the product, by DESCRICAO
    DBGrid* DBGrid1;
    ComboBox* CBTipo;           // "TIPO DE CÓDIGO DE BARRAS": the 23 symbologies
    ComboBox* CBImpressao;      // hidden: the text options
    ComboBox* CBAlinhamento;    // hidden: the text positions
    DBRadioGroup* RadioGroup1;  // "IMPRESSÃO DOS NÚMEROS "
    DBRadioGroup* RadioGroup2;  // "ALINHAMENTO DOS NÚMEROS "
    Edit* txtAngulo;            // "ÂNGULO: "
    Edit* txtCopias;            // "NÚMERO DE LINHAS A SEREM IMPRESSAS"
    DBRadioGroup* RGColunas;    // "N° COLUNAS"
    BarcodeSample* Image1;      // the sample barcode
    QPushButton* btnVisualizar;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    // A new sheet owned by this window (FEtiquetas3) over a new label job.
    void montar_relatorio();
    // Replaces the label job by one line per line to print of the current product.
    void gerar_etiquetas_temporarias();
    // The barcode settings the choices give now.
    LabelBarcodeSettings barcodeSettings() const;

    void btnVisualizarClick();
    void btnImprimirClick();
    void btnSairClick();
    void CBTipoChange();
    void CBImpressaoChange();
    void CBAlinhamentoChange();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void txtAnguloChange();
    void Image1MouseDown(QPoint point);

  protected:
    void FormShow() override;
    Form* formVariable() const override;

  private:
    void buildProductPicker();
    QWidget* buildChoices();
    void connectHandlers();
    void showCurrentProduct();
    void placeColumns();
    void previewSheet();
};

inline QPointer<TFFiltroDeEtiquetas> FFiltroDeEtiquetas;
