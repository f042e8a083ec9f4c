// Pictures of the cash-book windows and reports with long, realistic rows,
// for a look: the manual entry browsing and typing, the cash-flow consult, the
// two filters and the pages of both reports. Saved in VX_PNG_DIR (default: the
// temporary folder's "finance"); every control must show whole, inside the
// window.
#include <QDir>

#include "finance/UConsultaFluxoCaixa.h"
#include "finance/UFiltroFluxoDeCaixa.h"
#include "finance/UFiltroRelatorioLucrContas.h"
#include "finance/UMovCaixa.h"
#include "finance/URelatorioFluxoDeCaixa.h"
#include "finance/URelatorioLucratividadeContas.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "tests/finance/CaixaFixture.h"
#include "tests/support/SeamScript.h"

namespace {

using namespace caixa;

class RenderCaixa : public CaixaFixture {
  protected:
    RenderCaixa() {
        // VX_PNG_DIR, or else the temporary folder's "finance", created with any missing parents;
        // mkpath does nothing if it already exists.
        pasta_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/finance");
        QDir().mkpath(pasta_);
        executar(
            "update TEMPRESA set RAZAO_SOCIAL = 'IND. E COM. DE MÓVEIS PLANEJADOS SÃO JOÃO LTDA', "
            "ENDERECO = 'AV. PRESIDENTE JUSCELINO KUBITSCHEK DE "
            "OLIVEIRA, 12345 - DISTRITO INDUSTRIAL', CIDADE = 'SÃO JOSÉ DOS CAMPOS', UF = 'SP',"
            " CNPJ = '12.345.678/0001-90'");
        // Account 9 is the long expense account that the third movement of each day books.
        executar(
            "insert into TCONTAS (CODIGO, NOME, NATUREZA) values"
            " (9, 'MANUTENÇÃO DE MÁQUINAS E EQUIPAMENTOS INDUSTRIAIS', 'DESPESA')");
        // Days 1..12 of May 2024; days 4, 8 and 12 get no movements, the other nine get three
        // each, so 27 movements with codes d * 10 + m, e.g. day 5 gives 50, 51 and 52.
        for (int d = 1; d <= 12; ++d) {
            const QDate data(2024, 5, d);
            dia(d, data, 12345.67 * d, 2345.5 * d);
            for (int m = 0; m < (d % 4 == 0 ? 0 : 3); ++m) {
                const qint64 codigo = d * 10 + m;
                // m = 2 books account 9 with 2345.5 * d; m = 0 and 1 book kVenda with half of
                // 12345.67 * d; the note reads e.g. "NF-E 000.5.2".
                movimento(codigo, d, data, m == 2 ? 9 : kVenda,
                          m == 2 ? 2345.5 * d : 12345.67 * d / 2,
                          QStringLiteral("NF-E 000.%1.%2").arg(d).arg(m),
                          QStringLiteral("PAGAMENTO DA NOTA FISCAL DE SERVIÇOS DE MANUTENÇÃO %1")
                              .arg(codigo));
            }
        }
        carregar();
    }
    void save(QWidget& window, const QString& name) {
        // Waits 50 ms so queued events, layout and painting among them, run before the grab.
        QTest::qWait(50);
        const QString file = pasta_ + "/" + name + ".png";
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
        // Each visible, named descendant must lie wholly inside the window's rectangle; mapTo
        // gives its top-left corner in window coordinates, and the failure names the control.
        // Unnamed widgets are skipped.
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << child->objectName().toStdString();
        }
    }
    // Report pages are saved at toImage's default scale, without the controls check.
    void save(const PreparedPage& page, const QString& name) {
        const QString file = pasta_ + "/" + name + ".png";
        EXPECT_TRUE(page.toImage().save(file)) << file.toStdString();
    }
    QString pasta_;
};

TEST_F(RenderCaixa, TheCashBookWindowsAndReportsWithLongRows) {
    // Holds 28 May 2024 for the whole test, the same date typed into DBEdit4.
    FixedClock relogio(QDate(2024, 5, 28));
    SeamScript script;
    TFMovCaixa& mov = open(FMovCaixa);
    save(mov, "TFMovCaixa");
    mov.btnNovo->click();
    digitar(mov.DBEdit2, "MANUTENÇÃO PREVENTIVA DA PRENSA HIDRÁULICA DE 200 TONELADAS");
    digitar(mov.DBEdit3, "9");
    digitar(mov.DBEdit4, "28/05/2024");
    digitar(mov.DBEdit5, "NF-E 000.123.456 SÉRIE 1");
    digitar(mov.DBEdit6, "123456,78");
    save(mov, "TFMovCaixa-lancando");
    mov.btnCancelar->click();
    mov.close();

    // Built with createForm rather than open, so the period dates are in place before mostrar
    // shows it.
    TFConsultaFluxoCaixa& consulta = createForm(FConsultaFluxoCaixa, nullptr);
    consulta.txtDataInicial->setText("01/05/2024");
    consulta.txtDataFinal->setText("31/05/2024");
    mostrar(consulta);
    // Stands the daily grid on the row of code 3 for the picture.
    consulta.TBFluxoDiario->Locate("CODIGO", 3);
    save(consulta, "TFConsultaFluxoCaixa");
    // The second picture at 1366x700 repeats the controls check at that size.
    consulta.resize(1366, 700);
    save(consulta, "TFConsultaFluxoCaixa-1366");
    consulta.close();

    TFFiltroFluxoDeCaixa& filtro = open(FFiltroFluxoDeCaixa);
    save(filtro, "TFFiltroFluxoDeCaixa");
    filtro.txtDataInicial->setText("01/05/2024");
    filtro.txtDataFinal->setText("31/05/2024");
    filtro.montar_relatorio();
    // Prepare runs after montar_relatorio, so the pages cover the May 2024 period typed just
    // above.
    const PreparedReport& fluxo = FRelatorioFluxoDeCaixa->QuickRep1->Prepare();
    save(fluxo.page(1), "TFRelatorioFluxoDeCaixa-1");
    // PageCount() is also the last page's number, since pages are numbered from 1.
    save(fluxo.page(fluxo.PageCount()), "TFRelatorioFluxoDeCaixa-ultima");
    filtro.close();

    TFFiltroRelatorioLucrContas& lucr = open(FFiltroRelatorioLucrContas);
    save(lucr, "TFFiltroRelatorioLucrContas");
    lucr.montar_relatorio();
    save(FRelatorioLucratividadeContas->QuickRep1->Prepare().page(1),
         "TFRelatorioLucratividadeContas");
    lucr.close();
    // The one script is verified only after all four windows are done.
    script.verify();
}

}  // namespace
