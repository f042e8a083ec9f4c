// Pictures of the production reports' filters, of a page of each report and
// of the three charts, with long, realistic values, for a look. Saved in
// VX_PNG_DIR (default: the temporary folder's "production-reports"); no text
// may be printed over another or past the printable area, and every control
// shows inside its window.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QTest>

#include "platform/report/DatasetChart.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "production/UFiltroRelatorioMateriaPrima.h"
#include "production/UFiltrosOrdemProducao.h"
#include "production/UGraficosOrdemProducao.h"
#include "production/URelatorioEstoqueMateria.h"
#include "production/URelatorioOrdemProducao.h"
#include "tests/production/ProductionReportFixture.h"
#include "tests/report/PageChecks.h"

namespace {

// Five long descriptions written as products 10 to 14 by the constructor; each order's item takes
// product 10 + o % 5, so order 100 gets product 10 and order 104 gets product 14.
const char* const kProdutos[] = {
    "MESA DE JANTAR EM MADEIRA MACIÇA DE PEROBA COM TAMPO DE VIDRO TEMPERADO 8 MM",
    "CADEIRA ESTOFADA EM VELUDO CINZA COM PÉS DE EUCALIPTO TRATADO",
    "ARMÁRIO DE COZINHA MODULADO EM MDF BRANCO COM PUXADORES DE ALUMÍNIO",
    "SOFÁ RETRÁTIL E RECLINÁVEL DE TRÊS LUGARES EM SUEDE",
    "RACK PARA SALA DE ESTAR COM PAINEL PARA TV DE ATÉ 65 POLEGADAS",
};
// Indexed by o % 4 for both the product item and the raw-material item, so each of the four
// statuses falls on 15 of the 60 orders from 100 to 159.
const char* const kStatus[] = {"FABRICADO", "ENCOMENDADO", "EM FABRICAÇÃO", "CANCELADO"};

// Seeds sixty orders with long names and large amounts in its constructor, then gives the tests
// two helpers that write pictures to folder_ and check the layout.
class RenderRelatorios : public ProductionReportFixture {
  protected:
    RenderRelatorios() {
        // The variable wins when set; mkpath creates any missing parent folders and does nothing
        // when the folder already exists.
        folder_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/production-reports");
        QDir().mkpath(folder_);
        // Seller 3 gets a long name because every order below is given 3 as its third argument and
        // the per-employee filter later types the code 3.
        executar(
            "update TVENDEDOR set NOME = 'CARLOS EDUARDO PEREIRA DA SILVA JÚNIOR' where CODIGO"
            " = 3");
        // "update or insert" updates an existing code instead of inserting it twice.
        for (int p = 0; p < 5; ++p)
            executar("update or insert into TPRODUTO (CODIGO, DESCRICAO) values (:p0, :p1)",
                     {10 + p, QString::fromUtf8(kProdutos[p])});
        for (int o = 100; o < 160; ++o) {
            // Month 1 + o % 12 and day 1 + o % 28 keep each date valid in every month: order 100
            // gets 17/05/2024 and order 107 gets 24/12/2024.
            ordem(o, QDate(2024, 1 + o % 12, 1 + o % 28), 3, 123456.78 + o, 987654.32 + o,
                  864197.54);
            // Runs after ordem() so the long description and employee name replace what it stored;
            // the order number in the text is o * 37, e.g. 3700 for order 100.
            executar(
                "update TORDEM_PRODUCAO set DESCRICAO = :p0, NOME_FUNCIONARIO = :p1 where CODIGO"
                " = :p2",
                {QStringLiteral("PRODUÇÃO DO PEDIDO %1 - LINHA DE MÓVEIS PLANEJADOS PARA SALA DE "
                                "JANTAR E COZINHA")
                     .arg(o * 37),
                 QStringLiteral("CARLOS EDUARDO PEREIRA DA SILVA JÚNIOR"), o});
            item(o, o, 10 + o % 5, 1234.5 + o, 10820923.34 + o, kStatus[o % 4]);
            // One raw material per order, sharing the order's code o, which itemMateria below also
            // receives.
            executar(
                "update or insert into TMATERIA_PRIMA (CODIGO, NOME, CODIGO_INTERNO, REFERENCIA,"
                " UNIDADE, ESTOQUE_ATUAL, PRECO_COMPRA) values (:p0, :p1, :p2, :p3, 'CM3', :p4,"
                " :p5)",
                {o,
                 QStringLiteral("CHAPA DE AÇO GALVANIZADO ZINCADO %1 MM BOBINA LAMINADA A FRIO")
                     .arg(o),
                 QStringLiteral("MP-%1-INOX").arg(o * 1000),
                 QStringLiteral("REF-ABNT-NBR-%1").arg(o), 123456.789 + o, 98765.43});
            itemMateria(o, o, o, 12345.5, 1219267654.32, kStatus[o % 4]);
        }
        carregar();
    }

    // Shows the window, waits 50 ms so it can lay out and paint, saves the grab, then requires
    // each visible child with an object name to lie wholly inside the window; hidden or unnamed
    // children are skipped.
    void saveWindow(QWidget& window, const QString& name) {
        window.show();
        QTest::qWait(50);
        EXPECT_TRUE(window.grab().save(folder_ + "/" + name + ".png"));
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            // mapTo gives the child's top-left corner in window coordinates; with the child's size
            // this is the rectangle it covers.
            const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << child->objectName().toStdString();
        }
    }

    // Saves page 1 at scale 1.5 and, only when there are more pages, the last one with "-ultima"
    // added; then checks every page, not only the saved ones, for overlapping text and text past
    // the printable area.
    void savePage(Report& report, const QString& name) {
        const PreparedReport& pages = report.Prepare();
        // An ASSERT inside a void helper returns from the helper only, so a report with no pages
        // fails here and the test goes on to the next report.
        ASSERT_GE(pages.PageCount(), 1);
        EXPECT_TRUE(pages.page(1).toImage(1.5).save(folder_ + "/" + name + ".png"));
        if (pages.PageCount() > 1) {
            EXPECT_TRUE(pages.page(pages.PageCount())
                            .toImage(1.5)
                            .save(folder_ + "/" + name + "-ultima.png"));
        }
        for (int number = 1; number <= pages.PageCount(); ++number) {
            SCOPED_TRACE(name.toStdString() + " page " + std::to_string(number));
            expectTextsApart(pages.page(number), printableArea(report));
        }
    }

    QString folder_;
};

}  // namespace

TEST_F(RenderRelatorios, TheProductionReportsWithLongValues) {
    TFFiltroRelatorioOrdemProducao& ordens = open(FFiltroRelatorioOrdemProducao);
    saveWindow(ordens, "TFFiltroRelatorioOrdemProducao");
    ordens.gerar_relatorio();
    savePage(*FRelatorioOrdemProducao->QuickRep1, "TFRelatorioOrdemProducao");

    TFFiltroOrdemProducaoPorFuncionario& porFuncionario = open(FFiltroOrdemProducaoPorFuncionario);
    // Typing the code and calling the exit handler does what leaving the field does, before the
    // window is pictured.
    porFuncionario.txtFuncionario->setText(QStringLiteral("3"));
    porFuncionario.txtFuncionarioExit();
    saveWindow(porFuncionario, "TFFiltroOrdemProducaoPorFuncionario");
    porFuncionario.gerar_relatorio();
    savePage(*FRelatorioOrdemProducao->QuickRep1, "TFRelatorioOrdemProducao-funcionario");

    TFFiltroProdFabricados& produtos = open(FFiltroProdFabricados);
    saveWindow(produtos, "TFFiltroProdFabricados");
    produtos.gerar_relatorio();
    savePage(*FRelatorioProdutosOP->QuickRep1, "TFRelatorioProdutosOP");
    // The same report is generated again with the radio group's button of id 3 checked and saved
    // under its own name.
    produtos.RadioGroup1->button(3)->setChecked(true);
    produtos.gerar_relatorio();
    savePage(*FRelatorioProdutosOP->QuickRep1, "TFRelatorioProdutosOP-em-fabricacao");

    TFFiltroMateriaOrdemProducao& materias = open(FFiltroMateriaOrdemProducao);
    saveWindow(materias, "TFFiltroMateriaOrdemProducao");
    materias.gerar_relatorio();
    savePage(*FRelatorioMateriaOrdemProducao->QuickRep1, "TFRelatorioMateriaOrdemProducao");

    TFFiltroRelatorioMateriaPrima& estoque = open(FFiltroRelatorioMateriaPrima);
    saveWindow(estoque, "TFFiltroRelatorioMateriaPrima");
    estoque.gerar_relatorio();
    savePage(*FRelatorioEstoqueMateria->QuickRep1, "TFRelatorioEstoqueMateria");
}

TEST_F(RenderRelatorios, TheProductionChartsAtTwoScreenSizes) {
    // Each chart window is sized to both screens; the three are closed at the end of each pass and
    // opened again for the next size.
    for (const QSize& screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        const QString size = QStringLiteral("-%1x%2").arg(screen.width()).arg(screen.height());
        TFGraficoOrdemProducao& valor = open(FGraficoOrdemProducao);
        valor.resize(screen);
        saveWindow(valor, "TFGraficoOrdemProducao" + size);
        TFGraficoOrdemProducaoQtd& quantidade = open(FGraficoOrdemProducaoQtd);
        // This text is one of the statuses in kStatus, so the filtered chart has items to show.
        quantidade.cbStatus->setText(QStringLiteral("EM FABRICAÇÃO"));
        quantidade.btnAtualizar->click();
        quantidade.resize(screen);
        saveWindow(quantidade, "TFGraficoOrdemProducaoQtd" + size);
        TFGraficoOrdemProducaoPeriodo& linha = open(FGraficoOrdemProducaoPeriodo);
        linha.txtCodigo->setText(QStringLiteral("10"));
        linha.txtCodigoExit();
        linha.btnAtualizar->click();
        linha.resize(screen);
        saveWindow(linha, "TFGraficoOrdemProducaoPeriodo" + size);
        for (Form* window : std::initializer_list<Form*>{&valor, &quantidade, &linha})
            window->close();
    }
}
