// Withdrawals and deposits: each stored movement counts once in its
// account's balance through saving, altering and deleting (also with two
// desktops at once), the nature written from the opener's mode variable, the
// delete right, an account that does not exist refused, the arrows of the
// navigator (the boxes' own while an entry is open),
// and the movement consult.
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>

#include "app/UMenu.h"
#include "finance/BankMovements.h"
#include "finance/UConsultaMovBancaria.h"
#include "finance/UMovBancaria.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "tests/finance/FinanceFixture.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/Typing.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");
const QString kSemDireito =
    QStringLiteral("É necessário estar logado como administrador para excluir saques/depósitos!");

class MovBancaria : public FinanceFixture {
  protected:
    MovBancaria() {
        conta(1, "12345-6", 500);
        conta(2, "98765-4", 1000);
        carregar();
    }

    // The window as the main window opens it for one nature.
    TFMovBancaria& abrir(const QString& natureza) {
        NaturezaMovBancaria = natureza;
        filtrar(*DM->TBMOVBANC, natureza);
        return open(FMovBancaria);
    }

    // The opening balance plus every stored movement of the account.
    double esperado(qint64 conta, double inicial) {
        return inicial + real(QStringLiteral(
                                  "select sum(case NATUREZA when 'DEPÓSITO' then VALOR when 'SAQUE'"
                                  " then -VALOR else 0 end) from TMOVIMENTACAO_BANCARIA"
                                  " where CONTA_BANCARIA = %1")
                                  .arg(conta));
    }
    void expectBalancesCount() {
        EXPECT_DOUBLE_EQ(saldo(1), esperado(1, 500));
        EXPECT_DOUBLE_EQ(saldo(2), esperado(2, 1000));
    }

    void lancar(TFMovBancaria& w, const QString& conta, const QString& valor) {
        w.btnNovo->click();
        digitar(w.DBEdit2, conta);
        digitar(w.DBEdit3, valor);
        digitar(w.DBEdit4, "15/03/2024");
        w.btnSalvar->click();
    }
    QStringList linhas() {
        return testdb::rows(banco(),
                            "select CODIGO, CONTA_BANCARIA, VALOR, DATA from "
                            "TMOVIMENTACAO_BANCARIA order by CODIGO");
    }
    void alterar(TFMovBancaria& w, QWidget* box, const QString& texto) {
        w.btnAlterar->click();
        digitar(box, texto);
        w.btnSalvar->click();
    }
};

// The edge cases of the balance, one after another on the same rows: each
// step leaves each balance at its start plus its stored movements.
TEST_F(MovBancaria, SavingAlteringAndDeletingMoveTheBalancesOnce) {
    SeamScript script;
    TFMovBancaria& deposito = abrir(kDeposito);
    lancar(deposito, "1", "100");
    EXPECT_DOUBLE_EQ(saldo(1), 600);
    EXPECT_DOUBLE_EQ(DM->TBCONTBANC->Lookup("CODIGO", {1}, "SALDO").toDouble(), 600);
    alterar(deposito, deposito.DBEdit3, "150");
    EXPECT_DOUBLE_EQ(saldo(1), 650);
    alterar(deposito, deposito.DBEdit2, "2");
    EXPECT_DOUBLE_EQ(saldo(1), 500);
    EXPECT_DOUBLE_EQ(saldo(2), 1150);
    alterar(deposito, deposito.DBEdit4, "20/03/2024");
    EXPECT_DOUBLE_EQ(saldo(2), 1150);
    expectBalancesCount();

    script.expectConfirm(kConfirmaExclusao, false).expectConfirm(kConfirmaExclusao, true);
    deposito.btnExcluir->click();
    EXPECT_DOUBLE_EQ(saldo(2), 1150);
    deposito.btnExcluir->click();
    EXPECT_DOUBLE_EQ(saldo(2), 1000);
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO_BANCARIA"), 0);
    deposito.close();

    TFMovBancaria& saque = abrir(kSaque);
    lancar(saque, "1", "100");
    EXPECT_DOUBLE_EQ(saldo(1), 400);
    alterar(saque, saque.DBEdit2, "2");
    EXPECT_DOUBLE_EQ(saldo(1), 500);
    EXPECT_DOUBLE_EQ(saldo(2), 900);
    expectBalancesCount();
    script.verify();
}

// A new row carries the opener's nature; after the entry the window browses
// that nature only again. Cancelling a new entry drops its placeholder and
// moves no balance.
TEST_F(MovBancaria, NewRowsTakeTheNatureAndTheWindowKeepsToIt) {
    movimento(1, kDeposito, 2, 10, QDate(2024, 3, 1));
    DM->TBMOVBANC->Refresh();
    SeamScript script;
    TFMovBancaria& w = abrir(kSaque);
    EXPECT_TRUE(DM->TBMOVBANC->IsEmpty());
    lancar(w, "1", "40");
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO_BANCARIA where CODIGO = 2 and"
                      " NATUREZA = 'SAQUE'"),
              1);
    EXPECT_TRUE(DM->TBMOVBANC->Filtered());
    EXPECT_EQ(DM->TBMOVBANC->RecordCount(), 1);

    w.btnNovo->click();
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO_BANCARIA"), 3);
    digitar(w.DBEdit2, "1");
    digitar(w.DBEdit3, "999");
    w.btnCancelar->click();
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO_BANCARIA"), 2);
    EXPECT_DOUBLE_EQ(saldo(1), 460);
    EXPECT_EQ(DM->TBMOVBANC->RecordCount(), 1);
    script.verify();
}

// Deleting needs the delete right read at that moment; an unknown user has none.
TEST_F(MovBancaria, DeletingNeedsTheRightReadEachTime) {
    usuario("CAIXA", "PADRAO", "NAO");
    movimento(1, kDeposito, 1, 100, QDate(2024, 3, 1));
    executar("update TCONTA_BANCARIA set SALDO = 600 where CODIGO = 1");
    DM->TBMOVBANC->Refresh();
    SeamScript script;
    TFMovBancaria& w = abrir(kDeposito);
    for (const char* login : {"CAIXA", "NINGUEM"}) {
        SCOPED_TRACE(login);
        LoginUsuario = login;
        script.expectInformation(kSemDireito);
        w.btnExcluir->click();
        script.verify();
        EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO_BANCARIA"), 1);
    }
    LoginUsuario = "CHEFE";
    executar("update TUSUARIO set EXCLUIR_CADASTROS = 'NAO' where LOGIN = 'CHEFE'");
    script.expectInformation(kSemDireito);
    w.btnExcluir->click();
    script.verify();
    EXPECT_DOUBLE_EQ(saldo(1), 600);
}

// A movement on an account no TCONTA_BANCARIA row has, or on none, is refused
// with a message naming the account, new or altered: nothing is stored, no
// balance moves, and the entry stays open with what was typed.
TEST_F(MovBancaria, AMovementOnAnAccountThatDoesNotExistIsRefused) {
    const struct {
        const char* name;
        bool alteracao;  // of a deposit of 100 stored on account 1
        const char* conta;
        QString mensagem;
    } cases[] = {
        {"new, unknown account", false, "77", contaBancariaNaoCadastrada(77)},
        {"new, no account", false, "", kInformeContaBancaria},
        {"altered to an unknown account", true, "77", contaBancariaNaoCadastrada(77)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFMovBancaria& w = abrir(kDeposito);
        if (c.alteracao) {
            lancar(w, "1", "100");
            w.btnAlterar->click();
        } else {
            w.btnNovo->click();
        }
        const QStringList guardados = linhas();
        const double saldoAntes = saldo(1);
        digitar(w.DBEdit2, QString::fromLatin1(c.conta));
        digitar(w.DBEdit3, "250");
        digitar(w.DBEdit4, "15/03/2024");
        SeamScript script;
        script.expectErrorContaining(c.mensagem);
        w.btnSalvar->click();
        script.verify();

        EXPECT_TRUE(w.btnSalvar->isEnabled());  // still typing
        EXPECT_DOUBLE_EQ(DM->TBMOVBANC->FieldByName("VALOR").AsFloat(), 250);
        EXPECT_EQ(linhas(), guardados);
        EXPECT_DOUBLE_EQ(saldo(1), saldoAntes);
        EXPECT_DOUBLE_EQ(saldo(2), 1000);
        w.btnCancelar->click();
        expectBalancesCount();
        EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO_BANCARIA where CONTA_BANCARIA is "
                          "null or CONTA_BANCARIA = 77"),
                  0);
        w.close();
        executar("delete from TMOVIMENTACAO_BANCARIA");
        executar("update TCONTA_BANCARIA set SALDO = case CODIGO when 1 then 500 else 1000 end");
        DM->TBCONTBANC->Refresh();
        DM->TBMOVBANC->Refresh();
    }
}

// A mistyped deposit of twenty digits is refused naming its box before
// anything is stored, so it never swallows the deposits after it; and the
// balance keeps every deposit to the cent, however many go through it.
TEST_F(MovBancaria, ATwentyDigitDepositIsRefusedAndTheBalanceKeepsEveryCent) {
    SeamScript script;
    TFMovBancaria& w = abrir(kDeposito);
    w.btnNovo->click();
    digitar(w.DBEdit2, "1");
    script.expectErrorContaining(QStringLiteral("O valor em VALOR é grande demais"));
    digitar(w.DBEdit3, "12345678901234567890");
    script.verify();
    w.btnCancelar->click();
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO_BANCARIA"), 0);
    for (int deposito = 0; deposito < 3; ++deposito) lancar(w, "1", "1.200,00");
    for (int deposito = 0; deposito < 10; ++deposito) lancar(w, "1", "0,10");
    script.verify();
    EXPECT_EQ(saldo(1), 4101.0);
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluir->click();  // the last deposit of 0,10
    script.verify();
    EXPECT_EQ(saldo(1), 4100.9);
    expectBalancesCount();
}

// Left and Right step through the movements while browsing, never while an
// entry is open.
TEST_F(MovBancaria, ArrowsMoveOnlyWhileTheNavigatorIsEnabled) {
    for (int codigo = 1; codigo <= 3; ++codigo)
        movimento(codigo, kSaque, 1, codigo, QDate(2024, 3, codigo));
    DM->TBMOVBANC->Refresh();
    TFMovBancaria& w = abrir(kSaque);
    DM->TBMOVBANC->First();
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(w.currentCode(), 3);
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_EQ(w.currentCode(), 2);
    // While an entry is open the arrows are the box's own: they move its caret.
    w.btnAlterar->click();
    w.DBEdit3->setFocus();
    w.DBEdit3->end(false);
    QTest::keyClick(w.DBEdit3, Qt::Key_Left);
    teclar(w.DBEdit3, "9");
    EXPECT_EQ(w.currentCode(), 2);
    EXPECT_EQ(w.DBEdit3->text(), "92");
    QTest::keyClick(w.DBEdit3, Qt::Key_Right);
    EXPECT_EQ(w.currentCode(), 2);
    w.btnCancelar->click();
}

// Two desktops through the server: a movement the other desktop stores on the
// account while this one is typing its own counts as well as this one.
TEST(MovBancariaTwoDesktops, NeitherMovementIsLostFromTheBalance) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    testdb::ServerDesktop desktop;
    const QString& linha = desktop.linha;
    LoginUsuario = "ADMIN";
    registerRegistrationWindows();
    registerFinanceWindows();
    DM->SQLConnection1->ExecuteDirect(
        "insert into TCONTA_BANCARIA (CODIGO, NUMERO_CONTA, SALDO) values (1, '12345-6', 500)");
    DM->TBCONTBANC->Open();
    DM->TBMOVBANC->Open();
    TDM segundo;
    segundo.SQLConnection1->setDatabase(linha);
    segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    segundo.SQLConnection1->Open();
    {
        SeamScript script;  // no box at all
        NaturezaMovBancaria = kDeposito;
        TFMovBancaria& w = createForm(FMovBancaria, nullptr);
        w.show();
        activate(&w);
        w.btnNovo->click();
        digitar(w.DBEdit2, "1");
        digitar(w.DBEdit3, "100");
        // The other desktop stores a withdrawal of 30 on the same account meanwhile.
        ClientDataset& outros = *segundo.TBMOVBANC;
        outros.Open();
        outros.Append();
        outros.FieldByName("CODIGO").setAsInteger(1000);
        outros.FieldByName("NATUREZA").setAsString(kSaque);
        outros.FieldByName("CONTA_BANCARIA").setAsInteger(1);
        outros.FieldByName("VALOR").setAsFloat(30);
        saveBankMovement(outros, nullptr);
        w.btnSalvar->click();
        script.verify();
        delete &w;
    }
    EXPECT_DOUBLE_EQ(
        Query::scalarFloat(*segundo.SQLConnection1, "select SALDO from TCONTA_BANCARIA"), 570);
    EXPECT_DOUBLE_EQ(DM->TBCONTBANC->FieldByName("SALDO").AsFloat(), 570);
    EXPECT_EQ(
        Query::scalarInt(*segundo.SQLConnection1, "select count(*) from TMOVIMENTACAO_BANCARIA"),
        2);
    segundo.SQLConnection1->Close();
    LoginUsuario.clear();
}

class ConsultaMovBancaria : public MovBancaria {
  protected:
    static void escolher(TFConsultaMovBancaria& w, const QString& natureza) {
        for (QRadioButton* radio : w.RGNatureza->findChildren<QRadioButton*>())
            if (radio->text() == natureza)
                radio->click();
    }
    static QStringList codigos(TFConsultaMovBancaria& w) {
        QStringList list;
        for (w.list().First(); !w.list().Eof(); w.list().Next())
            list << w.list().FieldByName("CODIGO").AsString();
        return list;
    }
};

// The current month by the calendar (February of a leap year reaches the
// 29th); the nature applies at the next Atualizar; a movement whose account
// does not exist is not listed; a double-click closes.
TEST_F(ConsultaMovBancaria, MonthNatureAndExistingAccounts) {
    FixedClock relogio(QDate(2024, 2, 10));
    movimento(1, kDeposito, 1, 100, QDate(2024, 2, 29));
    movimento(2, kSaque, 2, 50, QDate(2024, 2, 1));
    movimento(3, kSaque, 77, 10, QDate(2024, 2, 5));
    movimento(4, kSaque, 1, 20, QDate(2024, 3, 1));
    executar("insert into TCHEQUE (CODIGO, NUMERO_CHEQUE) values (9, '000123')");
    executar("update TMOVIMENTACAO_BANCARIA set CHEQUE = 9 where CODIGO = 2");
    TFConsultaMovBancaria& w = open(FConsultaMovBancaria);
    EXPECT_EQ(w.txtDataInicial->text(), "01/02/2024");
    EXPECT_EQ(w.txtDataFinal->text(), "29/02/2024");
    EXPECT_EQ(codigos(w), QStringList({"2", "1"}));
    w.list().First();
    EXPECT_EQ(w.list().FieldByName("NUMERO_CONTA").AsString(), "98765-4");
    EXPECT_EQ(w.list().FieldByName("cheques").AsString(), "000123");
    EXPECT_FALSE(w.btnImprimir->isEnabled());

    escolher(w, kDeposito);
    EXPECT_EQ(codigos(w), QStringList({"2", "1"}));
    w.btnAtualizar->click();
    EXPECT_EQ(codigos(w), QStringList({"1"}));
    escolher(w, kSaque);
    w.btnAtualizar->click();
    EXPECT_EQ(codigos(w), QStringList({"2"}));

    emit w.DBGrid1->DblClick();
    EXPECT_FALSE(w.isVisible());
}

// The window's Consultar opens the consult for administrators only.
TEST_F(ConsultaMovBancaria, ConsultarOnlyForAdministrators) {
    usuario("CAIXA", "PADRAO", "SIM");
    SeamScript script;
    TFMovBancaria& w = abrir(kSaque);
    LoginUsuario = "CAIXA";
    script.expectInformation(kSemPrivilegioAdministrador);
    w.btnConsultar->click();
    script.verify();
    LoginUsuario = "CHEFE";
    script.expectModal("TFConsultaMovBancaria");
    w.btnConsultar->click();
    script.verify();
}

}  // namespace
