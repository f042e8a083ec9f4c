// Pictures of the bank-movement and cheque windows, their consults and the
// cheque list with long, realistic values, for a look. Saved in VX_PNG_DIR
// (default: the temporary folder's "finance"); every page's texts stay apart
// and inside the printable area.
#include <QDir>
#include <QTest>

#include "finance/BankMovements.h"
#include "finance/UCheques.h"
#include "finance/UConsultaCheques.h"
#include "finance/UConsultaMovBancaria.h"
#include "finance/UMovBancaria.h"
#include "finance/URelatorioCheques.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DBEdit.h"
#include "tests/finance/FinanceFixture.h"
#include "tests/report/PageChecks.h"
#include "tests/support/SeamScript.h"

namespace {

const char* const kClientes[] = {
    "MARIA APARECIDA DOS SANTOS OLIVEIRA FERRAGENS ME",
    "JOÃO BATISTA FERREIRA DA CONCEIÇÃO",
    "CONSTRUTORA E INCORPORADORA VALE DO PARAÍBA LTDA",
};
const char* const kFornecedores[] = {
    "METALÚRGICA SÃO JOSÉ DOS CAMPOS INDÚSTRIA E COMÉRCIO LTDA",
    "DISTRIBUIDORA DE AÇOS ESPECIAIS PARAÍBA DO SUL S.A.",
};

class RenderFinance : public FinanceFixture {
  protected:
    RenderFinance() : clock_(QDate(2024, 5, 20)) {
        folder_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/finance");
        QDir().mkpath(folder_);
        bancoCadastrado(1, "BANCO DO BRASIL S.A.");
        bancoCadastrado(2, "CAIXA ECONÔMICA FEDERAL");
        bancoCadastrado(3, "BANCO BRADESCO S.A. - SÃO JOSÉ DOS CAMPOS CENTRO");
        for (int c = 0; c < 3; ++c) cliente(c + 1, QString::fromUtf8(kClientes[c]));
        for (int f = 0; f < 2; ++f) fornecedor(f + 1, QString::fromUtf8(kFornecedores[f]));
        conta(1, "0012345-6 CONTA CORRENTE EMPRESARIAL", 125430.75, "3456-7");
        conta(2, "0098765-4 POUPANÇA", 8900.1, "0001-9");
        // Forty movements and forty cheques with codes 1..40; the day 1 + i % 28 stays in 1..28,
        // e.g. i = 28 gives 1 May and i = 29 gives 2 May.
        for (int i = 1; i <= 40; ++i) {
            // i % 3 is zero only for i = 3, 6, ..., 39, so 13 movements are kSaque and 27
            // kDeposito; the third argument is 2 for odd i and 1 for even i, and the amount grows
            // to 1234.56 * 40 = 49382.40.
            movimento(i, i % 3 ? kDeposito : kSaque, 1 + i % 2, 1234.56 * i,
                      QDate(2024, 5, 1 + i % 28));
            // Odd codes are "EMITIDO" with a null seventh argument and 2 (1 + 1) as the eighth;
            // even codes are "RECEBIDO" with 1 + i % 3 as the seventh and a null eighth. The
            // number is 850000 + i zero-padded to nine digits, e.g. i = 7 gives "000850007".
            cheque(
                i, i % 2 ? "EMITIDO" : "RECEBIDO", 1 + i % 3, 987.65 * i,
                QDate(2024, 5, 1 + i % 28), QStringLiteral("%1").arg(850000 + i, 9, 10, QChar('0')),
                i % 2 ? QVariant() : QVariant(1 + i % 3), i % 2 ? QVariant(1 + i % 2) : QVariant());
        }
        // mod(CODIGO, 4) = 0 picks codes 4, 8, ..., 40, ten movements, and points each at the
        // cheque of the same code, which the loop above created.
        executar(
            "update TMOVIMENTACAO_BANCARIA set HORARIO = '14:35', CHEQUE = CODIGO"
            " where mod(CODIGO, 4) = 0");
        // No where clause, so all forty cheques get the same long emitter and observation, which
        // is what stretches the report's rows.
        executar(
            "update TCHEQUE set AGENCIA = '3456-7', CONTA = '0012345-6', EMITENTE = 'JOSÉ CARLOS"
            " DE OLIVEIRA PEREIRA', DIAS_PRA_COMPENSAR = 2, BOM_PARA = '2024-06-15',"
            " DATA_DEPOSITO = '2024-06-16', OBSERVACAO = 'CHEQUE PRÉ-DATADO REFERENTE À NOTA"
            " FISCAL 000.123.456 DE 15/05/2024, PAGAMENTO DA SEGUNDA PARCELA DO PEDIDO DE"
            " CHAPAS GALVANIZADAS E PERFIS DE AÇO, COM ENTREGA NO GALPÃO 7'");
        executar(
            "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA METALÚRGICA VALE DO PARAÍBA LTDA',"
            " ENDERECO = 'AVENIDA DOS BANDEIRANTES, 12.345 - GALPÃO 7 - DISTRITO INDUSTRIAL',"
            " CIDADE = 'SÃO JOSÉ DOS CAMPOS', UF = 'SP', CNPJ = '12.345.678/0001-90'");
        // Comes after all the direct SQL, so whatever it loads sees the final rows.
        carregar();
        // Closing and reopening the company dataset makes it read the row updated just above.
        DM->TBEMPRESA->Close();
        DM->TBEMPRESA->Open();
    }

    void save(QWidget& window, const QString& name) {
        // Lets pending layout and paint events run before the grab, so the picture shows the
        // latest state.
        QApplication::processEvents();
        const QString file = folder_ + "/" + name + ".png";
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
    }

    FixedClock clock_;
    QString folder_;
};

TEST_F(RenderFinance, TheMovementWindowAndItsConsult) {
    // The nature and the deposit filter are both set before the window is opened.
    NaturezaMovBancaria = kDeposito;
    filtrar(*DM->TBMOVBANC, kDeposito);
    TFMovBancaria& w = open(FMovBancaria);
    w.setWindowTitle("Lançamento de Depósito");
    w.PageControl1->setTabText(0, "Depósito");
    save(w, "TFMovBancaria-navegar");
    // Created after the first picture and verified at the end, so it spans the clicks and the
    // consult's opening.
    SeamScript script;
    w.btnAlterar->click();
    save(w, "TFMovBancaria-editar");
    w.btnCancelar->click();
    TFConsultaMovBancaria& c = open(FConsultaMovBancaria);
    c.resize(1366, 740);
    save(c, "TFConsultaMovBancaria");
    script.verify();
}

TEST_F(RenderFinance, TheChequeWindowItsConsultAndItsReport) {
    NaturezaCheque = "RECEBIDO";
    filtrar(*DM->TBCHEQUE, "RECEBIDO");
    TFCheques& w = open(FCheques);
    w.setWindowTitle("Lançamento de Cheques Recebidos");
    save(w, "TFCheques-navegar");
    SeamScript script;
    w.btnAlterar->click();
    save(w, "TFCheques-editar");
    w.btnCancelar->click();
    TFConsultaCheques& c = open(FConsultaCheques);
    // showNormal leaves any maximized or minimized state, so that the following resize takes
    // effect.
    c.showNormal();
    c.resize(1366, 740);
    save(c, "TFConsultaCheques");
    // Registered before btnImprimir is clicked, since the click shows the preview modally; the
    // handler receives that dialog and reads its prepared pages.
    script.expectModal("ReportPreview", [&](QDialog& shown) {
        const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
        // Forty cheques with the long observation must fill at least two pages; if not, only the
        // handler stops here.
        ASSERT_GE(pages.PageCount(), 2);
        const QRectF printable = printableArea(*FRelatorioCheques->QuickRep1);
        // Pages are numbered from 1; every page is checked against the report's printable area,
        // but only pages 1 and 2 are saved, at scale 1.5, as e.g. "TFRelatorioCheques-2.png".
        for (int p = 1; p <= pages.PageCount(); ++p) {
            SCOPED_TRACE(p);
            expectTextsApart(pages.page(p), printable);
            if (p <= 2)
                pages.page(p).toImage(1.5).save(
                    QStringLiteral("%1/TFRelatorioCheques-%2.png").arg(folder_).arg(p));
        }
    });
    c.btnImprimir->click();
    script.verify();
}

}  // namespace
