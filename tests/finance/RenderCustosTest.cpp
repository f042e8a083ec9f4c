// Pictures of the cost windows with long, realistic rows, for a look: the
// charges and fixed-cost windows with their searches, the personnel sheet
// and the fixed assets with the panel of figures. Saved in VX_PNG_DIR
// (default: the temporary folder's "finance"); every control must show
// whole, inside the window.
#include <QDir>

#include "finance/UConsultaCustosFixos.h"
#include "finance/UConsultaEncargos.h"
#include "finance/UCustoFixo.h"
#include "finance/UEncargos.h"
#include "finance/UImobilizado.h"
#include "finance/UPlanilhaPessoal.h"
#include "tests/finance/CostFixture.h"
#include "tests/support/SeamScript.h"

namespace {

class Render : public CostFixture {
  protected:
    Render() {
        // VX_PNG_DIR, or else the temporary folder's "finance", created with any missing parents.
        pasta_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/finance");
        QDir().mkpath(pasta_);
        const char* encargos[] = {"CONTRIBUIÇÃO PREVIDENCIÁRIA PATRONAL - INSS EMPRESA",
                                  "FUNDO DE GARANTIA DO TEMPO DE SERVIÇO - FGTS",
                                  "FÉRIAS, ADICIONAL DE 1/3 E DÉCIMO TERCEIRO SALÁRIO",
                                  "RISCO AMBIENTAL DO TRABALHO - RAT/SAT"};
        // Rates pair with the names above by index, so the fourth name gets 3.
        const double taxas[] = {20, 8, 19.44, 3};
        for (int i = 0; i < 4; ++i) encargo(i + 1, QString::fromUtf8(encargos[i]), taxas[i]);
        const char* nomes[] = {"MARIA APARECIDA DOS SANTOS OLIVEIRA", "JOSÉ CARLOS FERREIRA LIMA",
                               "ANA PAULA DE SOUZA CAVALCANTI", "FRANCISCO DAS CHAGAS PEREIRA"};
        // Four employees, codes 1..4, each with a personnel row of the same code; the amount grows
        // from 3456.78 to 3456.78 * 4 = 13827.12.
        for (int i = 0; i < 4; ++i) {
            funcionario(i + 1, QString::fromUtf8(nomes[i]));
            pessoal(i + 1, QString::fromUtf8(nomes[i]), 3456.78 * (i + 1), 0, 264.5, 450);
            // :p0 appears twice, so the row of code i + 1 also gets i + 1 as VENDEDOR; :p1 takes
            // the shift text, e.g. "... TURNO 2" for i = 1.
            executar(
                "update TPLANILHA_PESSOAL set VENDEDOR = :p0, DESCRICAO = :p1,"
                " DATA_PREVISTA = '2026-12-05', DATA_PAGAMENTO = '2026-12-10' where CODIGO = :p0",
                {i + 1, QStringLiteral("OPERADOR DE MÁQUINAS CNC - TURNO %1").arg(i + 1)});
        }
        // Three fixed costs and three assets with long names and amounts up to 785000, to stretch
        // the grids.
        custoFixo(1, "ALUGUEL DO GALPÃO INDUSTRIAL E CONDOMÍNIO EMPRESARIAL", 18500);
        custoFixo(2, "ENERGIA ELÉTRICA - DEMANDA CONTRATADA E CONSUMO", 7345.9);
        custoFixo(3, "CONTABILIDADE, SISTEMAS E ASSESSORIA JURÍDICA", 3200);
        equipamento(1, "CENTRO DE USINAGEM VERTICAL CNC ROMI D800 COM QUARTO EIXO", 785000);
        equipamento(2, "PRENSA HIDRÁULICA DE 200 TONELADAS COM PAINEL DIGITAL", 245300.5);
        equipamento(3, "EMPILHADEIRA ELÉTRICA RETRÁTIL 2,5 T", 132000);
        executar(
            "insert into TADM_IMOB (CODIGO, VIDA_UTIL, TAXA_RETORNO, FATURAMENTO_MEDIO)"
            " values (1, 120, 12.5, 385000)");
        // Runs after all the direct SQL, so what it loads sees the final rows.
        carregar();
    }
    void save(QWidget& window, const QString& name) {
        // Waits 50 ms so layout and painting finish before the grab.
        QTest::qWait(50);
        const QString file = pasta_ + "/" + name + ".png";
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
        // Every visible, named descendant must lie wholly inside the window; mapTo turns its
        // top-left into window coordinates, and a failure names the control.
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << child->objectName().toStdString();
        }
    }
    QString pasta_;
};

TEST_F(Render, TheCostWindowsWithLongRows) {
    // One script spans all four windows and is verified at the end.
    SeamScript script;
    TFEncargos& encargos = open(FEncargos);
    save(encargos, "TFEncargos");
    // Alterar is clicked before the second picture, so it shows the edit state; the window is then
    // closed directly.
    encargos.btnAlterar->click();
    save(encargos, "TFEncargos-editando");
    encargos.close();
    // open returns the form by reference for the picture; it is then closed through the global
    // pointer.
    save(open(FConsultaEncargos), "TFConsultaEncargos");
    FConsultaEncargos->close();

    TFCustoFixo& custos = open(FCustoFixo);
    save(custos, "TFCustoFixo");
    custos.close();
    save(open(FConsultaCustosFixos), "TFConsultaCustosFixos");
    FConsultaCustosFixos->close();

    TFPlanilhaPessoal& planilha = open(FPlanilhaPessoal);
    save(planilha, "TFPlanilhaPessoal");
    planilha.btnAlterar->click();
    save(planilha, "TFPlanilhaPessoal-editando");
    planilha.close();

    TFImobilizado& imobilizado = open(FImobilizado);
    save(imobilizado, "TFImobilizado");
    imobilizado.close();
    script.verify();
}

}  // namespace
