// "Configurações de Impressão das Etiquetas": one line of two labels of the
// product chosen in the grid (TFEtiquetas4), on a page whose size and margins
// are typed, each label placed where its boxes say. The sixteen settings are
// kept in Etiqueta_Config.txt beside the executable, one per line, each ended
// by CR LF, as typed. "Imprimir" prints one copy at once; "Visualizar" previews
// with the number of copies typed, and prints from the preview. A page size,
// margin or top that is no whole number ends with the conversion error and
// nothing prints.
#pragma once

#include <QFont>
#include <QPointer>

#include "platform/ui/Form.h"
#include "stock/UEtiquetas4.h"

class ComboBox;
class DBGrid;
class Edit;
class QCheckBox;
class QPushButton;

class TFFiltroImpressaoEtiqueta : public Form {
    Q_OBJECT
  public:
    explicit TFFiltroImpressaoEtiqueta(QWidget* owner);

    // The sixteen settings of Etiqueta_Config.txt, in the order of its lines
    // (lines 9 and 10 are the font dialog's font).
    ComboBox* CBFolha;  // "TIPO DE FOLHA:"
    Edit* txtLargura;   // "LARGURA:"
    Edit* txtAltura;    // "ALTURA:"
    ComboBox* CBModo;   // orientation
    Edit* txtEsquerda;  // "À ESQUERDA:"
    Edit* txtDireita;   // "À DIREITA:"
    Edit* txtAcima;     // "ACIMA:"
    Edit* txtAbaixo;    // "ABAIXO:"
    QPushButton* btnFonte;
    Edit* txtDistanciaMargem1;
    Edit* txtDistanciaMargem2;
    QCheckBox* CBEtiqueta2Visivel;  // "Visível"
    Edit* txtTopo1;
    Edit* txtTopo2;
    Edit* txtLarguraLinha;  // "LAGURA DA LINHA DE IMPRESSÃO "

    Edit* txtNumeroCopias;  // "NÚMERO DE CÓPIAS "
    Edit* txtCopias;        // hidden: the lines printed, "1"
    DBGrid* DBGrid1;        // "SELECIONE UM PRODUTO"
    QPushButton* btnSalvar;
    QPushButton* btnProsseguir;  // "Imprimir"
    QPushButton* btnVisualizar;
    QPushButton* btnSair;

    // The font dialog's font, and whether the dialog was opened since the
    // window was shown (only then does the report take the font).
    QFont fonte() const { return fonte_; }
    bool fonteEscolhida() const { return fonteEscolhida_; }

    // The settings file's lines as the boxes hold them now.
    QStringList configuracao() const;

    void gerar_etiquetas_temporarias();
    void btnSalvarClick();
    void btnFonteClick();
    void btnProsseguirClick();
    void btnVisualizarClick();
    void btnSairClick();

  protected:
    void FormShow() override;
    Form* formVariable() const override;

  private:
    void buildPage(QWidget* panel);
    void buildLabels(QWidget* panel);
    void buildProducts();
    void connectHandlers();
    void lerConfiguracao(const QStringList& linhas);
    // A new report over a new label job, its page, labels and font set, prepared.
    TFEtiquetas4& prepararEtiquetas();
    EtiquetaPosicoes posicoes() const;
    // The typed page size and margins, in whole millimetres, onto the report.
    void lerPagina(Report& relatorio) const;

    QFont fonte_;
    bool fonteEscolhida_ = false;
};

inline QPointer<TFFiltroImpressaoEtiqueta> FFiltroImpressaoEtiqueta;
