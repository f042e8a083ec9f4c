// Pictures of the title windows (list, alteration and settlement panels),
// the report filters and a page of each title list, with long realistic
// values, for a look. Saved in VX_PNG_DIR (default: the temporary folder's
// "title-windows"); no printed text may overlap another or leave the
// printable area.
#include <QCheckBox>
#include <QDir>
#include <QTest>

#include "core/ModeVariables.h"
#include "finance/UContasAPagar.h"
#include "finance/UContasAReceber.h"
#include "finance/UFiltroRelatorioContas.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/Edit.h"
#include "tests/finance/TitleFixture.h"
#include "tests/report/PageChecks.h"

namespace {

// Each of the two title tables gets this many titles, codes 1..40.
constexpr int kTitulos = 40;

class RenderContas : public TitleFixture {
  protected:
    RenderContas() {
        folder_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/title-windows");
        QDir().mkpath(folder_);
        // estados[codigo % 4] gives code 1 "PAGO", 2 "ATRASADO", 3 "CANCELADO", 4 "ABERTO", and so
        // on; pago is true exactly for the "PAGO" codes, which alone get a payment date.
        const char* const estados[] = {"ABERTO", "PAGO", "ATRASADO", "CANCELADO"};
        for (int codigo = 1; codigo <= kTitulos; ++codigo) {
            const char* estado = estados[codigo % 4];
            const bool pago = codigo % 4 == 1;
            // Month 1 + codigo % 12 and day 1 + codigo % 28 always make a valid date, e.g. code 13
            // gives 14/02/2024. The bytes sit in a named array so constData stays valid for both
            // calls below.
            const QByteArray vencimento =
                QDate(2024, 1 + codigo % 12, 1 + codigo % 28).toString("dd/MM/yyyy").toLatin1();
            // Receivables alternate parties 7 (odd codes) and 8 (even) and all refer to document
            // 7; the UTF-8 temporary of the description lives to the end of the full expression,
            // so its pointer holds during the call, e.g. "3ª PARCELA VENDA 004512".
            titulo("TCONTREC", codigo, 12345.67 * codigo, codigo % 2 ? 7 : 8, 7,
                   vencimento.constData(), estado,
                   QStringLiteral("%1ª PARCELA VENDA 004512").arg(codigo).toUtf8().constData(),
                   pago ? "10/06/2024" : nullptr);
            // Payables alternate parties 20 and 21, refer to document 9 and reach 98765.43 * 40 =
            // 3950617.20.
            titulo("TCONTPAG", codigo, 98765.43 * codigo, codigo % 2 ? 20 : 21, 9,
                   vencimento.constData(), estado, "PARCELA COMPRA DE MADEIRA",
                   pago ? "10/06/2024" : nullptr);
        }
        // Lengthens client 7's name, already set by the fixture, so the lists must fit a longer
        // name.
        banco().ExecuteDirect(
            "update TCLIENTE set NOME = 'MARIA APARECIDA DOS SANTOS OLIVEIRA MÓVEIS "
            "LTDA' where CODIGO = 7");
        // No where clause: every title gets the same sale or purchase date.
        banco().ExecuteDirect("update TCONTREC set DATA_VENDA = '2024-01-02'");
        banco().ExecuteDirect("update TCONTPAG set DATA_COMPRA = '2024-01-03'");
    }

    void saveWindow(QWidget& window, const QString& name) {
        window.show();
        // Waits 20 ms after show so the window is laid out and painted before the grab.
        QTest::qWait(20);
        EXPECT_TRUE(window.grab().save(folder_ + "/" + name + ".png"));
    }

    void savePage(Report& report, const QString& name) {
        const PreparedReport& pages = report.Prepare();
        // An ASSERT here returns only from savePage; the calling test goes on.
        ASSERT_GE(pages.PageCount(), 1);
        // Only the first page is saved, at scale 1.5, but every page is checked below.
        EXPECT_TRUE(pages.page(1).toImage(1.5).save(folder_ + "/" + name + ".png"));
        for (int number = 1; number <= pages.PageCount(); ++number) {
            SCOPED_TRACE(name.toStdString() + " page " + std::to_string(number));
            expectTextsApart(pages.page(number), printableArea(report));
        }
    }

    QString folder_;
};

}  // namespace

TEST_F(RenderContas, TitleWindowsAndTheirPanels) {
    // Stack-built windows, destroyed at the test's end; each panel is opened and then left with
    // Cancelar or Cancelar2 before the next one.
    TFContasAReceber receber(nullptr);
    receber.resize(1366, 700);
    saveWindow(receber, QStringLiteral("contas-a-receber"));
    receber.btnNovoTitulo->click();
    saveWindow(receber, QStringLiteral("contas-a-receber-entrada"));
    receber.btnCancelar->click();
    // Code 2 is an "ATRASADO" title of party 8.
    receber.TBTitulos->Locate(QStringLiteral("CODIGO"), 2);
    receber.btnAlterarTitulo->click();
    saveWindow(receber, QStringLiteral("contas-a-receber-alteracao"));
    receber.btnCancelar2->click();
    receber.btnBaixarTitulo->click();
    saveWindow(receber, QStringLiteral("contas-a-receber-baixa"));

    TFContasAPagar pagar(nullptr);
    pagar.resize(1366, 700);
    saveWindow(pagar, QStringLiteral("contas-a-pagar"));
}

TEST_F(RenderContas, TitleListsAndTheirFilters) {
    // ModoContas is set before each filter is built; "pagar" stays set for the four filters that
    // follow it.
    ModoContas = QStringLiteral("receber");
    TFFiltroRelatorioContRecPeriodo periodo(nullptr);
    saveWindow(periodo, QStringLiteral("filtro-contas-periodo"));
    periodo.txtDataInicial->setText(QStringLiteral("01/01/2024"));
    periodo.txtDataFinal->setText(QStringLiteral("31/12/2024"));
    periodo.gerar_relatorio();
    savePage(*FRelatorioContRec->QuickRep1, QStringLiteral("relatorio-contas-receber"));

    ModoContas = QStringLiteral("pagar");
    TFFiltroRelatorioContRecTodas todas(nullptr);
    saveWindow(todas, QStringLiteral("filtro-contas-todas"));
    todas.chkPendentes->setChecked(false);
    todas.gerar_relatorio();
    savePage(*FRelatorioContPag->QuickRep1, QStringLiteral("relatorio-contas-pagar"));

    TFFiltroRelatorioContRecMes mes(nullptr);
    saveWindow(mes, QStringLiteral("filtro-contas-mes"));
    TFFiltroRelatorioContRecDia dia(nullptr);
    saveWindow(dia, QStringLiteral("filtro-contas-dia"));
    TFFiltroRelatorioContRecCliente cliente(nullptr);
    saveWindow(cliente, QStringLiteral("filtro-contas-cliente"));
    TFFiltroRelatorioContPagFornecedor fornecedor(nullptr);
    saveWindow(fornecedor, QStringLiteral("filtro-contas-fornecedor"));
}
