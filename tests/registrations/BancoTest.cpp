// Banks and bank accounts: deletion refused by accounts and by withdrawals or
// deposits only, the bank chosen by its name, and a balance typed straight
// into the account.
#include <QDir>
#include <QPushButton>

#include "platform/data/ClientDataset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/UBanco.h"
#include "registrations/UContaBancaria.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kBancoComContas =
    QStringLiteral("Não é possível excluir este banco pois ele está lista em movimentações!");
const QString kContaComMovimentos = QStringLiteral(
    "Não é possível excluir esta conta bancária pois ele está lista em movimentações(saques "
    "e/ou depósitos)!");

// Saves a picture of the widget into a "people" folder under the temp directory, creating the
// folder if needed, and fails the test if the file cannot be written.
void save(QWidget& w, const QString& name) {
    QDir().mkpath(QDir::tempPath() + "/people");
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/people/" + name + ".png"));
}

class Bancos : public RegistrationFixture {
  protected:
    // Three banks, with both accounts belonging to bank 1, so banks 2 and 3 have no accounts.
    Bancos() {
        executar("insert into TBANCO (CODIGO, NOME) values (1, 'BANCO DO BRASIL')");
        executar("insert into TBANCO (CODIGO, NOME) values (2, 'CAIXA ECONÔMICA')");
        executar("insert into TBANCO (CODIGO, NOME) values (3, 'ITAÚ')");
        executar(
            "insert into TCONTA_BANCARIA (CODIGO, AGENCIA, NUMERO_CONTA, BANCO, SALDO) "
            "values (1, '0001', '123-4', 1, 100)");
        executar(
            "insert into TCONTA_BANCARIA (CODIGO, AGENCIA, NUMERO_CONTA, BANCO, SALDO) "
            "values (2, '0002', '999-9', 1, 50)");
    }
};

// Bank 1 is refused because it has accounts, and two messages are shown. Bank 3 is referenced only
// by a cheque and is deleted, leaving 2 of the 3 banks.
TEST_F(Bancos, ABankWithAccountsIsNotDeletedOneWithOnlyChequesIs) {
    executar("insert into TCHEQUE (CODIGO, BANCO) values (1, 3)");
    TFBanco& w = open(FBanco);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Bancos");
    EXPECT_EQ(w.hiddenMenuItems().size(), 7);
    save(w, "TFBanco");
    SeamScript script;
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    script.expectConfirm(kConfirmaExclusao, true)
        .expectInformation(kBancoComContas)
        .expectInformation(kTabelasRelacionadas + " Contas Bancárias");
    w.btnExcluir->click();
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 3));
    script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TBANCO"), 2);
    EXPECT_EQ(inteiro("select count(*) from TBANCO where CODIGO = 3"), 0);

    // After signing in as a user who is not an administrator, the delete button only shows the
    // administrator message and deletes nothing.
    signIn("MIRIAM", "ADMINISTRADOR", "NAO");
    script.expectInformation("É necessário estar logado como administrador para excluir bancos");
    w.btnExcluir->click();
    script.verify();
}

TEST_F(Bancos, TheBankListShowsTheDataPageOnADoubleClickOnly) {
    TFBanco& w = open(FBanco);
    w.btnConsultar->click();
    save(w, "TFBanco-consulta");
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 2));
    // Pressing Return in the list leaves the consult page open. Only the double click switches to
    // the data page with bank 2 loaded.
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
    emit w.DBGrid1->DblClick();
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.DBEdit2->text(), "CAIXA ECONÔMICA");
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Bancos, ANewBankNeverTakesACodeAnotherDesktopStored) {
    TFBanco& w = open(FBanco);
    // Code 4 is stored after the window opened. The new bank still gets code 5, so the code is
    // worked out from the stored rows when Novo is clicked, not from what the window loaded.
    executar("insert into TBANCO (CODIGO, NOME) values (4, 'DO OUTRO')");
    SeamScript script;
    w.btnNovo->click();
    EXPECT_EQ(w.currentCode(), 5);
    typeText(w.DBEdit2, "bradesco");
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(texto("select NOME from TBANCO where CODIGO = 4"), "DO OUTRO");
    // The name typed in lower case is stored in upper case.
    EXPECT_EQ(texto("select NOME from TBANCO where CODIGO = 5"), "BRADESCO");
}

// Account 1 has a deposit, so it is refused with two messages. Account 2 of the same bank has no
// movements and is deleted, leaving one account.
TEST_F(Bancos, AnAccountWithADepositIsNotDeletedWhateverItsBank) {
    executar(
        "insert into TMOVIMENTACAO_BANCARIA (CODIGO, CONTA_BANCARIA, VALOR, NATUREZA) "
        "values (1, 1, 10, 'DEPÓSITO')");
    TFContaBancaria& w = open(FContaBancaria);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Contas Bancárias");
    SeamScript script;
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    script.expectConfirm(kConfirmaExclusao, true)
        .expectInformation(kContaComMovimentos)
        .expectInformation(kTabelasRelacionadas + " Movimentações Bancárias");
    w.btnExcluir->click();
    script.verify();
    // The other account of the same bank has no movement.
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 2));
    script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TCONTA_BANCARIA"), 1);
    EXPECT_TRUE(w.btnExcluir->isEnabled());

    // Once the movements are gone, account 1 can be deleted too, which leaves the table empty.
    executar("delete from TMOVIMENTACAO_BANCARIA");
    script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
    w.btnExcluir->click();
    script.verify();
    // No account left: Alterar and Excluir go off at once.
    EXPECT_FALSE(w.btnAlterar->isEnabled());
    EXPECT_FALSE(w.btnExcluir->isEnabled());

    signIn("MIRIAM", "ADMINISTRADOR", "NAO");
    // The reopened window also starts with Alterar and Excluir disabled.
    TFContaBancaria& again = open(FContaBancaria);
    EXPECT_FALSE(again.btnAlterar->isEnabled());
    EXPECT_FALSE(again.btnExcluir->isEnabled());
}

TEST_F(Bancos, AnAccountIsStoredWithItsBankAndItsOpeningBalance) {
    TFContaBancaria& w = open(FContaBancaria);
    EXPECT_TRUE(w.btnAlterar->isEnabled());
    EXPECT_TRUE(w.btnExcluir->isEnabled());
    save(w, "TFContaBancaria");
    SeamScript script;
    w.btnNovo->click();
    // Accounts 1 and 2 already exist, so the new account gets code 3.
    EXPECT_EQ(w.currentCode(), 3);
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    // Return moves focus from the agency box to the number box. Down moves it on to the bank box,
    // and Backspace in the bank box moves it back.
    QTest::keyClicks(w.DBEdit2, "0450");
    QTest::keyClick(w.DBEdit2, Qt::Key_Return);
    EXPECT_TRUE(w.DBEdit3->hasFocus());
    QTest::keyClicks(w.DBEdit3, "77-x");
    QTest::keyClick(w.DBEdit3, Qt::Key_Down);
    EXPECT_TRUE(w.DBLookupComboBox1->hasFocus());
    QTest::keyClick(w.DBLookupComboBox1, Qt::Key_Backspace);
    EXPECT_TRUE(w.DBEdit3->hasFocus());
    w.DBLookupComboBox1->choose(w.DBLookupComboBox1->findText("ITAÚ"));
    w.DBEdit4->setFocus();
    // The balance is typed with a comma as the decimal mark and is read as 1500.25. Stored, it
    // casts to 150025 hundredths.
    QTest::keyClicks(w.DBEdit4, "1500,25");
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(texto("select AGENCIA || '/' || NUMERO_CONTA || '/' || BANCO from TCONTA_BANCARIA "
                    "where CODIGO = 3"),
              "0450/77-X/3");
    EXPECT_DOUBLE_EQ(DM->TBCONTBANC->FieldByName("SALDO").AsFloat(), 1500.25);
    EXPECT_EQ(inteiro("select cast(SALDO * 100 as integer) from TCONTA_BANCARIA "
                      "where CODIGO = 3"),
              150025);

    // A new balance typed in an existing account changes it, and writes no movement.
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    w.btnAlterar->click();
    w.DBEdit4->setFocus();
    w.DBEdit4->selectAll();
    QTest::keyClicks(w.DBEdit4, "80");
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(inteiro("select cast(SALDO as integer) from TCONTA_BANCARIA where CODIGO = 1"), 80);
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO_BANCARIA"), 0);

    w.btnConsultar->click();
    save(w, "TFContaBancaria-consulta");
    EXPECT_EQ(w.DBGrid1->columnCount(), 3);
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 3));
    // The list has three columns, and the account 3 row shows its bank's name, ITAÚ, rather than
    // the code.
    EXPECT_EQ(w.DBGrid1->cellText(2, 2), "ITAÚ");
    emit w.DBGrid1->DblClick();  // the list has no action
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
}

}  // namespace
