// Manual cash-book entries: entries on revenue and expense accounts over a
// few days and the day rows and movements they give, the save question, an
// account missing or unknown, closing during an entry, Consultar for
// administrators only and the account picker.
#include <QDialog>

#include "finance/UConsultaFluxoCaixa.h"
#include "finance/UMovCaixa.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "tests/finance/CaixaFixture.h"
#include "tests/support/SeamScript.h"

namespace {

using namespace caixa;

struct Entrada {
    const char* descricao;
    qint64 conta;
    const char* data;
    const char* documento;
    const char* valor;
};

class MovCaixa : public CaixaFixture {
  protected:
    // Novo, the values typed box by box, Salvar answered Yes.
    void lancar(TFMovCaixa& w, const Entrada& e) {
        SeamScript script;
        script.expectConfirm(kSalvarMovimentacaoCaixa, true);
        w.btnNovo->click();
        digitarEntrada(w, e);
        w.btnSalvar->click();
        script.verify();
    }
    void digitarEntrada(TFMovCaixa& w, const Entrada& e) {
        digitar(w.DBEdit2, QString::fromUtf8(e.descricao));
        if (e.conta != 0)
            digitar(w.DBEdit3, QString::number(e.conta));
        digitar(w.DBEdit4, QString::fromLatin1(e.data));
        digitar(w.DBEdit5, QString::fromUtf8(e.documento));
        digitar(w.DBEdit6, QString::fromLatin1(e.valor));
    }
};

// Revenues raise the day's entries and net, expenses its exits and lower the
// net; each entry is a movement under its day, stored under the code the
// window showed while it was typed.
TEST_F(MovCaixa, EntriesOnRevenueAndExpenseAccountsGiveTheDayRowsAndMovements) {
    const Entrada entradas[] = {
        {"Venda à vista no balcão", kVenda, "10/02/2024", "NF 1021", "300"},
        {"Compra de parafusos", kCompra, "10/02/2024", "NF 77", "50"},
        {"Recebimento de duplicata", kContaAReceber, "11/02/2024", "DUP 5", "1.250,40"},
        {"Pagamento de fornecedor", kContaAPagar, "12/02/2024", "BOLETO 9", "80,5"},
    };
    carregar();
    TFMovCaixa& w = open(FMovCaixa);
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    EXPECT_FALSE(w.DBEdit2->isEnabled());
    for (const Entrada& e : entradas) {
        SCOPED_TRACE(e.descricao);
        lancar(w, e);
        EXPECT_FALSE(w.btnSalvar->isEnabled());
        EXPECT_TRUE(w.btnNovo->isEnabled());
        EXPECT_EQ(DM->TBMOV_CAIXA->State(), DatasetState::Browse);
    }
    EXPECT_EQ(dias(),
              "10/02/2024|300|50|250\n11/02/2024|1250,4|null|1250,4\n12/02/2024|null|80,5|-80,5");
    // Each placeholder became its movement.
    EXPECT_EQ(linhas("select m.CODIGO, m.DATA, m.VALOR, m.CONTA, d.DATA, m.DOCUMENTO,"
                     " m.DESCRICAO from TMOV_CAIXA m join TCAIXA_DIARIO d"
                     " on d.CODIGO = m.CAIXA_DIARIO order by m.CODIGO"),
              "1|10/02/2024|300|1|10/02/2024|NF 1021|VENDA À VISTA NO BALCÃO\n"
              "2|10/02/2024|50|3|10/02/2024|NF 77|COMPRA DE PARAFUSOS\n"
              "3|11/02/2024|1250,4|2|11/02/2024|DUP 5|RECEBIMENTO DE DUPLICATA\n"
              "4|12/02/2024|80,5|4|12/02/2024|BOLETO 9|PAGAMENTO DE FORNECEDOR");
    EXPECT_EQ(inteiro("select count(*) from TMOV_CAIXA where CAIXA_DIARIO is null"), 0);
    EXPECT_TRUE(DM->TBMOV_CAIXA->Locate("CODIGO", 4));
    EXPECT_EQ(DM->TBMOV_CAIXA->FieldByName("CAIXA_DIARIO").AsInteger(),
              inteiro("select CODIGO from TCAIXA_DIARIO where DATA = '2024-02-12'"));
}

// The code shown while an entry is typed is the one it is stored under, also
// when another desktop posts into the cash book meanwhile.
TEST_F(MovCaixa, TheCodeShownWhileTypingIsTheOneStoredWhateverOtherDesktopsPost) {
    carregar();
    TFMovCaixa& w = open(FMovCaixa);
    w.btnNovo->click();
    const QString mostrado = w.DBEdit1->text();
    ASSERT_FALSE(mostrado.isEmpty());
    {
        TDM outro;
        outro.SQLConnection1->setDatabase(module_.mainPath());
        outro.SQLConnection1->setAccount(testdb::kUser, testdb::kPassword);
        outro.SQLConnection1->Open();
        outro.atualizar_caixa(kVenda, "NV 00031", 120, QDate(2024, 2, 10), "", "VENDA 31");
    }
    digitarEntrada(w, {"Venda de sucata", kVenda, "10/02/2024", "REC 3", "45,9"});
    SeamScript script;
    script.expectConfirm(kSalvarMovimentacaoCaixa, true);
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(w.DBEdit1->text(), mostrado);
    EXPECT_EQ(linhas("select CODIGO, VALOR from TMOV_CAIXA where DESCRICAO = 'VENDA DE SUCATA'"),
              mostrado.toStdString() + "|45,9");
    EXPECT_EQ(inteiro("select count(*) from TMOV_CAIXA"), 2);
}

// The placeholder is shown while typing; No keeps every typed value and the
// entry open, with the focus on the description.
TEST_F(MovCaixa, NoToTheSaveQuestionKeepsTheEntryOpenAsTyped) {
    carregar();
    TFMovCaixa& w = open(FMovCaixa);
    w.btnNovo->click();
    EXPECT_EQ(w.DBEdit1->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit2);
    digitarEntrada(w, {"Venda de sucata", kVenda, "10/02/2024", "REC 3", "45,9"});
    SeamScript script;
    script.expectConfirm(kSalvarMovimentacaoCaixa, false);
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit2);
    ClientDataset& mov = *DM->TBMOV_CAIXA;
    EXPECT_EQ(mov.State(), DatasetState::Edit);
    EXPECT_EQ(mov.FieldByName("DESCRICAO").AsString(), "VENDA DE SUCATA");
    EXPECT_EQ(mov.FieldByName("CONTA").AsInteger(), kVenda);
    EXPECT_EQ(mov.FieldByName("DATA").AsDate(), QDate(2024, 2, 10));
    EXPECT_EQ(mov.FieldByName("VALOR").AsFloat(), 45.9);
    EXPECT_EQ(dias(), "");
    EXPECT_EQ(linhas("select CODIGO, VALOR, CAIXA_DIARIO from TMOV_CAIXA"), "1|null|null");
}

// Without an account, or with a code no account has, nothing is posted: the
// entry stays open as typed, the focus on the account code, and Cancelar then
// leaves no row at all.
TEST_F(MovCaixa, AMissingOrUnknownAccountIsRefusedAndNothingIsPosted) {
    const struct {
        const char* caso;
        qint64 conta;
    } cases[] = {{"no account", 0}, {"a code no account has", 999}};
    carregar();
    TFMovCaixa& w = open(FMovCaixa);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        SeamScript script;
        script.expectConfirm(kSalvarMovimentacaoCaixa, true)
            .expectInformation(kInformeTipoReceitaDespesa);
        w.btnNovo->click();
        digitarEntrada(w, {"Ajuste de caixa", c.conta, "10/02/2024", "", "10"});
        w.btnSalvar->click();
        script.verify();
        EXPECT_TRUE(w.btnSalvar->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), w.DBEdit3);
        EXPECT_EQ(DM->TBMOV_CAIXA->State(), DatasetState::Edit);
        EXPECT_EQ(DM->TBMOV_CAIXA->FieldByName("DESCRICAO").AsString(), "AJUSTE DE CAIXA");
        EXPECT_EQ(dias(), "");
        EXPECT_EQ(linhas("select count(*), max(VALOR), max(DESCRICAO) from TMOV_CAIXA"),
                  "1|null|null");
        w.btnCancelar->click();
        EXPECT_EQ(inteiro("select count(*) from TMOV_CAIXA"), 0);
        EXPECT_FALSE(w.btnSalvar->isEnabled());
    }
}

// A posting the database refuses leaves nothing of the save: no day row, the
// placeholder as it was stored, and the entry open as typed to save again.
TEST_F(MovCaixa, AFailedPostingLeavesNothingAndTheEntryOpenAsTyped) {
    executar(
        "create trigger TMOV_CAIXA_RECUSA for TMOV_CAIXA before insert as begin"
        " if (new.CAIXA_DIARIO is not null and new.VALOR = 13) then new.CODIGO = null; end");
    carregar();
    TFMovCaixa& w = open(FMovCaixa);
    SeamScript script;
    script.expectConfirm(kSalvarMovimentacaoCaixa, true).expectErrorContaining("");
    w.btnNovo->click();
    digitarEntrada(w, {"Venda recusada", kVenda, "10/02/2024", "NF 13", "13"});
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(dias(), "");
    EXPECT_EQ(linhas("select CODIGO, VALOR, DESCRICAO, CAIXA_DIARIO from TMOV_CAIXA"),
              "1|null|null|null");
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    ClientDataset& mov = *DM->TBMOV_CAIXA;
    EXPECT_EQ(mov.State(), DatasetState::Edit);
    EXPECT_EQ(mov.FieldByName("DESCRICAO").AsString(), "VENDA RECUSADA");
    EXPECT_EQ(mov.FieldByName("VALOR").AsFloat(), 13);

    digitar(w.DBEdit6, "14");
    script.expectConfirm(kSalvarMovimentacaoCaixa, true);
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(dias(), "10/02/2024|14|null|14");
    EXPECT_EQ(linhas("select CODIGO, VALOR, DESCRICAO from TMOV_CAIXA"), "1|14|VENDA RECUSADA");
}

// Closing during an entry is refused with the reason; once the entry is
// saved or cancelled the window closes.
TEST_F(MovCaixa, ClosingDuringAnEntryIsRefusedUntilItIsSavedOrCancelled) {
    const struct {
        const char* caso;
        bool salvar;
        const char* dias;
    } cases[] = {{"Salvar", true, "10/02/2024|null|20|-20"}, {"Cancelar", false, ""}};
    carregar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        executar("delete from TMOV_CAIXA");
        executar("delete from TCAIXA_DIARIO");
        TFMovCaixa& w = open(FMovCaixa);
        w.btnNovo->click();
        digitarEntrada(w, {"Frete", kCompra, "10/02/2024", "CTE 1", "20"});
        SeamScript script;
        script.expectInformation(kFecharDuranteLancamento);
        w.close();
        script.verify();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.btnSalvar->isEnabled());
        if (c.salvar) {
            script.expectConfirm(kSalvarMovimentacaoCaixa, true);
            w.btnSalvar->click();
        } else {
            w.btnCancelar->click();
        }
        w.btnSair->click();
        script.verify();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(dias(), c.dias);
        EXPECT_EQ(inteiro("select count(*) from TMOV_CAIXA where CAIXA_DIARIO is null"), 0);
    }
}

// Consultar reads the user's row now: a user made an operator since signing
// in is refused.
TEST_F(MovCaixa, ConsultarOpensTheConsultForAnAdministratorOnly) {
    carregar();
    TFMovCaixa& w = open(FMovCaixa);
    SeamScript script;
    script.expectModal("TFConsultaFluxoCaixa", [](QDialog& consult) {
        auto& c = static_cast<TFConsultaFluxoCaixa&>(consult);
        EXPECT_EQ(c.txtDataInicial->Text(), "01/01/2000");
        EXPECT_EQ(c.txtDataFinal->Text(), "31/12/2100");
    });
    w.btnConsultar->click();
    script.verify();
    executar("update TUSUARIO set TIPO = 'USUARIO' where LOGIN = 'CHEFE'");
    script.expectInformation(kSemPrivilegioAdministrador);
    QTest::keyClick(&w, Qt::Key_F8);
    script.verify();
}

// The picker sets the account chosen in the revenue/expense types window;
// F3 acts only during an entry.
TEST_F(MovCaixa, TheAccountPickerSetsTheChosenAccount) {
    carregar();
    TFMovCaixa& w = open(FMovCaixa);
    SeamScript script;
    QTest::keyClick(&w, Qt::Key_F3);  // browsing: nothing opens
    script.verify();
    w.btnNovo->click();
    script.expectModal("TFConta", [](QDialog&) { DM->TBCONTA->Locate("CODIGO", kCompra); });
    QTest::keyClick(&w, Qt::Key_F3);
    script.verify();
    EXPECT_EQ(DM->TBMOV_CAIXA->FieldByName("CONTA").AsInteger(), kCompra);
    EXPECT_EQ(w.DBLookupComboBox1->Text(), "COMPRA");
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit3);
    w.btnCancelar->click();
}

}  // namespace
