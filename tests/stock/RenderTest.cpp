// Pictures of the stock windows with long, realistic rows, for a look: the
// entry window browsing and editing, the exit window, and the consult with a
// month of rows. Saved in VX_PNG_DIR (default: the temporary folder's
// "stock"); every control must show whole, inside the window.
#include <QDir>
#include <QTest>

#include "platform/sys/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "stock/UConsultaMovimentacoes.h"
#include "stock/UEntrada.h"
#include "stock/USaida.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// Two products, one supplier, one client and one cost centre, and 24 movements with every optional
// column filled, so each box of the stock windows holds long text.
class Render : public StockFixture {
  protected:
    Render() {
        // VX_PNG_DIR wins when set; the folder is made if missing.
        install_folder_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/stock");
        QDir().mkpath(install_folder_);
        // Product 1 has large stock and prices, while product 2 has zero minimum and maximum and
        // small prices, so both kinds of values are pictured.
        produto(1, "PARAFUSO SEXTAVADO AÇO INOX 304 M12 X 80 MM ROSCA INTEIRA", 1250.5, 100, 5000,
                12345.67, 18990.9);
        produto(2, "ARRUELA LISA ZINCADA 1/2 POLEGADA", 3000, 0, 0, 0.35, 0.9);
        banco().ExecuteDirect(
            "insert into TFORNECEDOR (CODIGO, DESCRICAO) values"
            " (1, 'METALÚRGICA SÃO JOSÉ DOS CAMPOS INDÚSTRIA E COMÉRCIO LTDA')");
        banco().ExecuteDirect(
            "insert into TCLIENTE (CODIGO, NOME) values"
            " (1, 'MARIA APARECIDA DOS SANTOS OLIVEIRA ME')");
        banco().ExecuteDirect(
            "insert into CENTRO_CUSTO (CODIGO, DESCRICAO) values"
            " (1, 'PRODUÇÃO - LINHA DE MONTAGEM DE ESTRUTURAS METÁLICAS')");
        // Every third row (8 of 24) is an exit and the rest are entries. Products alternate
        // between 2 and 1, and dates run from 2 to 25 May 2024, one per row. Each row names the
        // supplier, the client and the cost centre alike.
        for (int i = 1; i <= 24; ++i)
            movimento(i, i % 3 == 0 ? "SAIDA" : "ENTRADA", 1 + i % 2, 1000 + i * 37.25,
                      QDate(2024, 5, 1 + i),
                      {{"FORNECEDOR", 1},
                       {"CLIENTE", 1},
                       {"CENTRO_CUSTO", 1},
                       {"NOTA_COMPRA", QStringLiteral("NF-e 000.%1.456 SÉRIE 1").arg(100 + i)},
                       {"PRECO_UNITARIO", 12345.67},
                       {"PRECO_TOTAL", (1000 + i * 37.25) * 12345.67},
                       {"HORARIO", QTime(14, 35, 20)},
                       {"OBSERVACAO",
                        "Entrega conferida pelo almoxarifado; duas caixas com a embalagem "
                        "danificada foram separadas para devolução ao fornecedor."}});
        carregar();
    }
    // Waits 50 ms for pending events, saves the grab, then checks every visible, named child as
    // below.
    void save(QWidget& window, const QString& name) {
        QTest::qWait(50);
        const QString file = install_folder_ + "/" + name + ".png";
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
        // Every box shows whole inside the window.
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << child->objectName().toStdString();
        }
    }
    QString install_folder_;
};

TEST_F(Render, TheStockWindowsWithLongRows) {
    // Built before any window opens and kept until the test ends.
    FixedClock relogio(QDate(2024, 5, 20));
    SeamScript script;
    TFEntrada& entrada = open(FEntrada);
    // Row 4 is an entry (4 % 3 ≠ 0), the kind of row the entry window is pictured on.
    DM->TBMOVIMENTACAO->Locate("CODIGO", 4);
    save(entrada, "TFEntrada");
    // Pictured in edit mode, then cancelled before the window closes.
    entrada.btnAlterar->click();
    save(entrada, "TFEntrada-editando");
    entrada.btnCancelar->click();
    entrada.close();

    TFSaida& saida = open(FSaida);
    // Row 3 is an exit (3 % 3 == 0), the kind the exit window shows.
    DM->TBMOVIMENTACAO->Locate("CODIGO", 3);
    save(saida, "TFSaida");
    saida.close();

    // Set before the consult window is created; the fixture's destructor calls resetModeVariables
    // after the test.
    ModoConsultaMovimentacoes = true;
    TFConsultaMovimentacoes& consulta = open(FConsultaMovimentacoes);
    consulta.resize(1366, 600);
    save(consulta, "TFConsultaMovimentacoes");
    // 16 is the number of entry rows written: 24 less the 8 exits.
    EXPECT_EQ(consulta.TBMovimentacao->RecordCount(), 16);
    consulta.close();
    script.verify();
}

}  // namespace
