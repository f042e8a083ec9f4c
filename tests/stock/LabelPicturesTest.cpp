// Pictures of the label windows and of their prepared sheets, to be looked
// at by a person: run by hand with --gtest_also_run_disabled_tests and
// VX_PICTURES_DIR naming the folder that receives the PNG files.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include "platform/report/ReportPrinting.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "stock/UEtiquetaZebra.h"
#include "stock/UEtiquetas3.h"
#include "stock/UEtiquetas4.h"
#include "stock/UFiltroDeEtiquetas.h"
#include "stock/UFiltroEtiquetasPersonalizavel.h"
#include "stock/UFiltroImpressaoEtiqueta.h"
#include "stock/UImpressaoEtiquetasPersonalizavel.h"
#include "stock/UImpressaoZebraTLP2844.h"
#include "stock/UTrocaMercadorias.h"
#include "tests/stock/LabelFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// Fixture that adds product 2, on top of what LabelFixture stores. Its long accented description,
// price of 3890.75 and stock of 12500 put wide text and wide numbers on every label. Each picture
// is written into folder_.
class LabelPictures : public labels::LabelFixture {
  protected:
    // The folder is read once, when the fixture is built. mkpath creates it and any missing
    // parents, and also succeeds when the folder already exists.
    LabelPictures() : folder_(qEnvironmentVariable("VX_PICTURES_DIR")) {
        QDir().mkpath(folder_);
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, CODIGOBARRAS, REFERENCIA, PRECO_VENDA, "
            "ESTOQUEATUAL) values (2, 'DOBRADIÇA DE AÇO INOXIDÁVEL 3 1/2 POL. COM ANEL E "
            "PARAFUSOS', '7890000000017', 'DBR-INOX-35', 3890.75, 12500)");
    }
    // An ASSERT inside a void helper returns only from save, not from the test. A picture that
    // cannot be written is recorded as a failure under its file name, and the later pictures are
    // still taken.
    void save(const QImage& picture, const QString& name) {
        ASSERT_TRUE(picture.save(QDir(folder_).filePath(name))) << name.toStdString();
    }

    QString folder_;
};

}  // namespace

TEST_F(LabelPictures, DISABLED_WindowsAndSheets) {
    TFFiltroDeEtiquetas& a4 = open(FFiltroDeEtiquetas);
    // boundedTo keeps the smaller width and the smaller height of the two sizes. For example, a
    // 1600x900 window is cut to 1366x768 for the first picture, and the 1920x1080 bound then
    // leaves it at that size.
    for (const QSize& screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        a4.resize(a4.size().boundedTo(screen));
        save(a4.grab().toImage(), QStringLiteral("FiltroDeEtiquetas-%1.png").arg(screen.width()));
    }
    // The same text stays in txtCopias for all three sheets, so only the RGColunas choice differs
    // between them.
    a4.txtCopias->setText("4");
    // item runs over the choices 0, 1 and 2. The file name uses item + 1, so choice 0 is saved as
    // Etiquetas3-1-colunas.png.
    for (int item = 0; item < 3; ++item) {
        a4.RGColunas->choose(item);
        // montar_relatorio runs after each choose, so the report that FEtiquetas3 prepares
        // reflects the column choice just made. Page 1 is then rendered at scale 1.5.
        a4.montar_relatorio();
        save(FEtiquetas3->QuickRep1->Prepare().page(1).toImage(1.5),
             QStringLiteral("Etiquetas3-%1-colunas.png").arg(item + 1));
    }

    TFFiltroImpressaoEtiqueta& configuravel = open(FFiltroImpressaoEtiqueta);
    // The eleven texts go to the eleven boxes below by position. The loop stops at typed.size(),
    // so both lists must keep the same length and the same order.
    const QStringList typed = {"210", "297", "5", "5", "5", "5", "1", "200", "2", "2", "190"};
    Edit* boxes[] = {configuravel.txtLargura,
                     configuravel.txtAltura,
                     configuravel.txtEsquerda,
                     configuravel.txtDireita,
                     configuravel.txtAcima,
                     configuravel.txtAbaixo,
                     configuravel.txtDistanciaMargem1,
                     configuravel.txtDistanciaMargem2,
                     configuravel.txtTopo1,
                     configuravel.txtTopo2,
                     configuravel.txtLarguraLinha};
    for (int i = 0; i < typed.size(); ++i) boxes[i]->setText(typed[i]);
    save(configuravel.grab().toImage(), "FiltroImpressaoEtiqueta.png");
    // The output file is set only around the click on btnProsseguir. The report that the click
    // prints therefore goes to Etiquetas4.pdf in the pictures folder, and the setting is reset
    // right afterwards.
    ReportPrinting::setOutputFile(QDir(folder_).filePath("Etiquetas4.pdf"));
    configuravel.btnProsseguir->click();
    ReportPrinting::setOutputFile(QString());
    // The page is rendered at scale 2.0. The second picture is its top sixth, taken with integer
    // division: a page 2000 pixels high gives a strip 333 pixels high.
    const QImage page = FEtiquetas4->QuickRep1->prepared().page(1).toImage(2.0);
    save(page, "Etiquetas4-pagina.png");
    save(page.copy(0, 0, page.width(), page.height() / 6), "Etiquetas4-linha.png");
}

TEST_F(LabelPictures, DISABLED_PriceLabelsAndThermalLabel) {
    TFFiltroEtiquetasPersonalizavel& filtro = open(FFiltroEtiquetasPersonalizavel);
    // txtDescricao holds "DBR" during the first five double-clicks and "PSX" during the next two.
    // It is cleared before btnAcrescentar is clicked.
    filtro.txtDescricao->setText("DBR");
    for (int i = 0; i < 5; ++i) filtro.DBGrid1DblClick();
    filtro.txtDescricao->setText("PSX");
    filtro.DBGrid1DblClick();
    filtro.DBGrid1DblClick();
    filtro.txtDescricao->clear();
    filtro.btnAcrescentar->click();
    for (const QSize& screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        filtro.resize(filtro.size().boundedTo(screen));
        save(filtro.grab().toImage(),
             QStringLiteral("FiltroEtiquetasPersonalizavel-%1.png").arg(screen.width()));
    }
    // btnCancelar is clicked only after the window pictures are taken and before the format loop.
    filtro.btnCancelar->click();
    // formato picks both the report and the name: 0 reads report(3) and saves "…-3-colunas", and 1
    // reads report(4) and saves "…-4-colunas".
    for (int formato : {0, 1}) {
        filtro.RGFormato->choose(formato);
        // Each pass builds its own script, which expects the one modal ReportPreview that the
        // btnVisualizar click opens.
        SeamScript script;
        script.expectModal("ReportPreview");
        filtro.btnVisualizar->click();
        const QImage page = FImpressaoEtiquetasPersonalizavel->report(formato == 0 ? 3 : 4)
                                .prepared()
                                .page(1)
                                .toImage(2.0);
        save(page, QStringLiteral("EtiquetasPersonalizavel-%1-colunas.png").arg(3 + formato));
        // This is the top quarter of the page, using integer division: a page 2400 pixels high
        // gives 600.
        save(page.copy(0, 0, page.width(), page.height() / 4),
             QStringLiteral("EtiquetasPersonalizavel-%1-colunas-topo.png").arg(3 + formato));
    }
    // The expectation is queued before the click. Its callback receives the TFParametroEtiquetas
    // dialog while the dialog is open, and saves a picture of it.
    SeamScript script;
    script.expectModal("TFParametroEtiquetas", [this](QDialog& dialog) {
        save(dialog.grab().toImage(), "ParametroEtiquetas.png");
    });
    filtro.btnConfigurar->click();

    TFImpressaoZebraTLP2844& zebra = open(FImpressaoZebraTLP2844);
    // The search text is set before DBGrid1CellClick, so the picture shows the window after a
    // click made under the search for "DOBRADIÇA".
    zebra.txtBusca->setText("DOBRADIÇA");
    zebra.DBGrid1CellClick();
    save(zebra.grab().toImage(), "ImpressaoZebraTLP2844.png");
    save(open(FEtiquetaZebra).grab().toImage(), "EtiquetaZebra.png");
    save(open(FTrocaMercadorias).grab().toImage(), "TrocaMercadorias.png");
}
