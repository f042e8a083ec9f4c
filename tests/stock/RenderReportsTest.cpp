// Pictures of the movement report filter, its report's pages and the charts
// with long, realistic rows, for a look. Saved in VX_PNG_DIR (default: the
// temporary folder's "stock"); every control shows whole inside its window and
// no text of a page prints over another.
#include <QDir>
#include <QTest>

#include "platform/report/DatasetChart.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DatasetChoiceList.h"
#include "stock/UFiltroMovimentacoes.h"
#include "stock/UGraficos.h"
#include "stock/URelatorioMovimentacoes.h"
#include "tests/report/PageChecks.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// Six long product names, stored by the fixture as products 1 to 6 (index plus one); the tests
// later look up entries 0 and 1 by the same text.
const char* const kProdutos[] = {
    "PARAFUSO SEXTAVADO AÇO INOX 304 M12 X 80 MM ROSCA INTEIRA",
    "CHAPA DE AÇO CARBONO LAMINADA A FRIO 2,00 MM 1200 X 3000",
    "TUBO METALON QUADRADO 30 X 30 CHAPA 18 BARRA 6 METROS",
    "ARRUELA LISA ZINCADA 1/2 POLEGADA",
    "TINTA ESMALTE SINTÉTICO AZUL FRANÇA GALÃO 3,6 LITROS",
    "ELETRODO REVESTIDO E6013 2,50 MM CAIXA 5 KG",
};

// Each test starts with six products, one supplier, one client, long company header fields and 60
// movements, all loaded into the data module before the test body runs.
class RenderReports : public StockFixture {
  protected:
    // clock_ is a member, so it holds 20 May 2024 before the body writes any row and keeps it
    // until the test ends.
    RenderReports() : clock_(QDate(2024, 5, 20)) {
        folder_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/stock");
        QDir().mkpath(folder_);
        // Stock is 1250.5 × (p − 1), so the first product has −1250.5, the second 0 and the sixth
        // 6252.5, and negative, zero and large values are all pictured.
        for (int p = 0; p < 6; ++p)
            produto(p + 1, QString::fromUtf8(kProdutos[p]), 1250.5 * (p - 1), 10, 5000, 12345.67,
                    18990.9);
        banco().ExecuteDirect(
            "insert into TFORNECEDOR (CODIGO, DESCRICAO) values"
            " (1, 'METALÚRGICA SÃO JOSÉ DOS CAMPOS INDÚSTRIA E COMÉRCIO LTDA')");
        banco().ExecuteDirect(
            "insert into TCLIENTE (CODIGO, NOME) values"
            " (1, 'MARIA APARECIDA DOS SANTOS OLIVEIRA ME')");
        banco().ExecuteDirect(
            "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA METALÚRGICA VALE DO PARAÍBA LTDA',"
            " ENDERECO = 'AVENIDA DOS BANDEIRANTES, 12.345 - GALPÃO 7 - DISTRITO INDUSTRIAL',"
            " CIDADE = 'SÃO JOSÉ DOS CAMPOS', UF = 'SP', CNPJ = '12.345.678/0001-90'");
        // Every third row is an exit (20 of 60) and the rest are entries. Product 1 + i % 6 cycles
        // through all six, and day 1 + i % 28 spreads the rows over 1 to 28 May; for example, i =
        // 28 gives product 5 on 1 May.
        for (int i = 1; i <= 60; ++i) {
            const bool entrada = i % 3 != 0;
            // An entry names supplier 1 and an exit names client 1. PRECO_TOTAL is quantity times
            // unit price, for example 1037.25 × 12345.67 when i = 1.
            movimento(i, entrada ? "ENTRADA" : "SAIDA", 1 + i % 6, 1000 + i * 37.25,
                      QDate(2024, 5, 1 + i % 28),
                      {{entrada ? "FORNECEDOR" : "CLIENTE", 1},
                       {"NOTA_COMPRA", QStringLiteral("NF-e 000.%1.456 SÉRIE 1").arg(100 + i)},
                       {"PRECO_UNITARIO", 12345.67},
                       {"PRECO_TOTAL", (1000 + i * 37.25) * 12345.67},
                       {"HORARIO", QTime(14, 35, 20)}});
        }
        // Reopens the datasets so the windows see the rows just written through the connection.
        carregar();
    }

    // Saves the grabbed window as <folder>/<name>.png. It then adds a failure for each visible,
    // named child whose rectangle, mapped into window coordinates, reaches outside the window;
    // unnamed children are not checked.
    void save(QWidget& window, const QString& name) {
        // Lets pending layout and paint events run before the grab.
        QTest::qWait(50);
        const QString file = folder_ + "/" + name + ".png";
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << child->objectName().toStdString();
        }
    }

    FixedClock clock_;
    QString folder_;
};

TEST_F(RenderReports, TheMovementFilterAndItsReportWithLongRows) {
    TFFiltroMovimentacoes& w = open(FFiltroMovimentacoes);
    w.setWindowTitle("Relatório de Movimentações no Estoque");
    w.RGFiltro->choose(3);  // Fornecedor e Produto
    w.CBProduto->setText(QString::fromUtf8(kProdutos[0]));
    w.CBFornecedor->setText("METALÚRGICA SÃO JOSÉ DOS CAMPOS INDÚSTRIA E COMÉRCIO LTDA");
    save(w, "TFFiltroMovimentacoes");
    w.RGFiltro->choose(5);  // Selecionar tudo

    // The preview is modal, so its checks are registered before the click that opens it. Inside,
    // each page, counted from 1, has its texts checked against the report's printable area and is
    // saved at 1.5 scale as TFRelatorioMovimentacoes-<page>.png.
    SeamScript script;
    script.expectModal("ReportPreview", [&](QDialog& shown) {
        const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
        // Sixty rows must fill at least two pages, so that a page break is also checked and
        // pictured.
        ASSERT_GE(pages.PageCount(), 2);
        const QRectF printable = printableArea(*FRelatorioMovimentacoes->QuickRep1);
        for (int p = 1; p <= pages.PageCount(); ++p) {
            SCOPED_TRACE(p);
            expectTextsApart(pages.page(p), printable);
            pages.page(p).toImage(1.5).save(
                QStringLiteral("%1/TFRelatorioMovimentacoes-%2.png").arg(folder_).arg(p));
        }
    });
    w.btnVisualizar->click();
    script.verify();
}

TEST_F(RenderReports, TheChartsWithLongNames) {
    // Sized as a wide screen so the long product names are pictured at a realistic width.
    TFGraficos& w = open(FGraficos);
    w.resize(1366, 740);
    save(w, "TFGraficos-estoque");
    w.PageControl1->setCurrentIndex(1);
    w.btnBuscar2->click();
    save(w, "TFGraficos-movimentacoes");
    // kProdutos[1] is product 2, which the rows with i % 6 == 1 move: 10 of the 60, so the chart
    // has values to show.
    w.DBLookupComboBox5->choose(w.DBLookupComboBox5->findText(QString::fromUtf8(kProdutos[1])));
    save(w, "TFGraficos-movimentacoes-produto");
    EXPECT_FALSE(w.DBChart2->values().empty());
}

}  // namespace
