// The finance windows on a database whose code generators are behind its
// codes (a cash book an import wrote with codes of its own, more days than a
// posting used to try, and titles and fixed costs of their own codes): a
// manual cash entry and a title's settlement are stored, each posting in a
// new day row past the imported codes, with no message but the window's own;
// a title entered by hand and the fixed cost a sheet writes take the codes
// past the stored ones.
#include <gtest/gtest.h>

#include <memory>

#include "finance/CustosFixos.h"
#include "finance/UContasAReceber.h"
#include "finance/UMovCaixa.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/DBEdit.h"
#include "tests/finance/CaixaFixture.h"
#include "tests/finance/TitleFixture.h"
#include "tests/support/SeamScript.h"

namespace {

using namespace caixa;

class CaixaBehind : public CaixaFixture {
  protected:
    CaixaBehind() { testdb::leaveGeneratorsBehind(banco()); }
};

TEST_F(CaixaBehind, AManualCashEntryIsPostedInANewDayRowPastTheImportedCodes) {
    carregar();
    TFMovCaixa& w = open(FMovCaixa);
    w.btnNovo->click();
    const QString mostrado = w.DBEdit1->text();
    EXPECT_EQ(mostrado, QString::number(testdb::kOldCashDays + 1));
    digitar(w.DBEdit2, QStringLiteral("Recebimento de duplicata da Marcenaria São João"));
    digitar(w.DBEdit3, QString::number(kContaAReceber));
    digitar(w.DBEdit4, QStringLiteral("12/02/2024"));
    digitar(w.DBEdit5, QStringLiteral("DUP 1547/2"));
    digitar(w.DBEdit6, QStringLiteral("2.345,67"));
    SeamScript script;
    script.expectConfirm(kSalvarMovimentacaoCaixa, true);
    w.btnSalvar->click();
    script.verify();

    EXPECT_FALSE(w.btnSalvar->isEnabled());
    EXPECT_EQ(linhas("select CODIGO, DATA, SALDO_ANTERIOR, VALOR_ENTRADAS, SALDO_DIA from "
                     "TCAIXA_DIARIO where DATA = '2024-02-12'"),
              QStringLiteral("%1|12/02/2024|0|2345,67|2345,67")
                  .arg(testdb::kOldCashDays + 1)
                  .toStdString());
    EXPECT_EQ(linhas(QStringLiteral("select m.CODIGO, m.VALOR, m.CONTA, d.DATA, m.DOCUMENTO from "
                                    "TMOV_CAIXA m join TCAIXA_DIARIO d on d.CODIGO = "
                                    "m.CAIXA_DIARIO where m.CODIGO > %1")
                         .arg(testdb::kOldCashDays)),
              (mostrado + "|2345,67|2|12/02/2024|DUP 1547/2").toStdString());
}

class ContasBehind : public TitleFixture {
  protected:
    ContasBehind() { testdb::leaveGeneratorsBehind(banco()); }
};

TEST_F(ContasBehind, ASettlementInTheReceivablesWindowIsPostedInANewDayRow) {
    const FixedClock relogio(QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
    titulo("TCONTREC", 1, 3500.75, 7, 7, "02/06/2024", "ABERTO", "PARCELA ÚNICA DA ENCOMEND");
    TFContasAReceber w(nullptr);
    w.show();
    ASSERT_TRUE(w.TBTitulos->Locate(QStringLiteral("CODIGO"), 1));
    w.btnBaixarTitulo->click();
    w.txtDataBaixar->setText(QStringLiteral("05/06/2024"));
    SeamScript script;
    script.expectInformation("Título baixado!")
        .expectConfirm("Você deseja imprimir o recibo?", false);
    w.btnBaixar->click();
    script.verify();

    EXPECT_EQ(rows("select ESTADO, DATA_PAGAMENTO from TCONTREC where CODIGO = 1"),
              QStringList{"PAGO|05/06/2024"});
    EXPECT_EQ(
        rows("select d.CODIGO, d.DATA, d.VALOR_ENTRADAS, m.CODIGO, m.CONTA, m.DOCUMENTO "
             "from TMOV_CAIXA m join TCAIXA_DIARIO d on d.CODIGO = m.CAIXA_DIARIO "
             "where m.DATA = '2024-06-05'"),
        QStringList{
            QStringLiteral("%1|05/06/2024|3500,75|%1|2|NV 004512").arg(testdb::kOldCashDays + 1)});
}

TEST_F(ContasBehind, ATitleEnteredByHandTakesTheCodePastTheStoredOnes) {
    titulo("TCONTREC", 1, 100, 7, 7, "02/06/2024", "PAGO", "IMPORTADO", "02/06/2024");
    testdb::putGeneratorsBehind(banco());
    TFContasAReceber w(nullptr);
    w.show();
    w.btnNovoTitulo->click();
    w.txtDescricao->setText(QStringLiteral("PARCELA ÚNICA DA ENCOMENDA DE MÓVEIS"));
    w.txtParte->setText(QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA"));
    w.txtValor->setText(QStringLiteral("3.500,75"));
    w.txtDocumento->setText(QStringLiteral("7"));
    w.txtDataDocumento->setText(QStringLiteral("02/05/2024"));
    w.txtVencimento->setText(QStringLiteral("02/06/2024"));
    w.txtEstado->setText(QStringLiteral("ABERTO"));
    w.btnSalvar->click();
    EXPECT_EQ(rows("select CODIGO, VALOR, ESTADO from TCONTREC order by CODIGO"),
              (QStringList{"1|100|PAGO", "2|3500,75|ABERTO"}));
}

// The fixed cost the personnel sheet or the fixed assets write.
TEST_F(ContasBehind, AFixedCostWrittenByASheetTakesTheCodePastTheStoredOnes) {
    banco().ExecuteDirect(
        "insert into TCUSTOFIXO (CODIGO, DESCRICAO, VALOR) values (1, "
        "'ALUGUEL', 100)");
    testdb::putGeneratorsBehind(banco());
    gravarCustoFixo(QStringLiteral("SALÁRIOS"), 300);
    EXPECT_EQ(rows("select CODIGO, DESCRICAO, VALOR from TCUSTOFIXO order by CODIGO"),
              (QStringList{"1|ALUGUEL|100", "2|SALÁRIOS|300"}));
}

}  // namespace
