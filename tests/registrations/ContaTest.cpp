// Types of revenue and expense: the accounts the system posts on by name
// cannot be changed or deleted, an account is saved only with a nature, and
// the buttons follow the rows after a deletion.
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include "platform/data/ClientDataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/UConta.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kSemDireito = QStringLiteral(
    "É necessário estar logado como administrador para excluir tipos de receitas/despesas");
const QString kPergunta = QStringLiteral("Você realmente deseja excluir o registro?");

class Contas : public RegistrationFixture {
  protected:
    qint64 contas() { return inteiro("select count(*) from TCONTAS"); }
    QString nomeDa(qint64 codigo) {
        return texto(QStringLiteral("select NOME from TCONTAS where CODIGO = %1").arg(codigo));
    }
    QString naturezaDa(qint64 codigo) {
        return texto(QStringLiteral("select NATUREZA from TCONTAS where CODIGO = %1").arg(codigo));
    }
    void irPara(TFConta& w, const QString& nome) {
        ASSERT_TRUE(w.dataset().Locate("NOME", nome)) << nome.toStdString();
    }
    static bool editando(TFConta& w) { return w.btnSalvar->isEnabled(); }
};

TEST_F(Contas, WindowShowsTheAccountsBrowsing) {
    TFConta& w = open(FConta);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Tipos de Receitas/Despesas");
    EXPECT_EQ(FConta.data(), &w);
    EXPECT_EQ(w.DBGrid1->columnCount(), 3);
    EXPECT_EQ(w.dataset().RecordCount(), 4);
    EXPECT_TRUE(w.btnAlterar->isEnabled());
    EXPECT_TRUE(w.btnExcluir->isEnabled());
    EXPECT_FALSE(w.DBEdit2->isEnabled());
    EXPECT_FALSE(w.DBRadioGroup1->isEnabled());
    EXPECT_EQ(w.DBRadioGroup1->items(), (QStringList{"RECEITA", "DESPESA"}));
    const QString png = QDir::tempPath() + "/caixa-TFConta.png";
    EXPECT_TRUE(w.grab().save(png));
    w.PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/caixa-TFConta-consulta.png"));
}

// Which names each operation refuses; the two lists differ in their last
// name. A refused operation asks nothing and says nothing (the script fails
// on any box it does not expect).
TEST_F(Contas, ProtectedAccountsCannotBeChangedOrDeleted) {
    executar(
        "insert into TCONTAS (CODIGO, NOME, NATUREZA) values (5, 'ENTRADA NO CAIXA', 'RECEITA')");
    executar(
        "insert into TCONTAS (CODIGO, NOME, NATUREZA) values (6, 'SAIDA DO CAIXA', 'DESPESA')");
    executar(
        "insert into TCONTAS (CODIGO, NOME, NATUREZA) values (7, 'SAIDA NO CAIXA', 'DESPESA')");
    executar("insert into TCONTAS (CODIGO, NOME, NATUREZA) values (8, 'ALUGUEL', 'DESPESA')");
    executar("insert into TCONTAS (CODIGO, NOME, NATUREZA) values (9, 'venda', 'RECEITA')");
    const struct {
        const char* nome;
        bool alteravel;
        bool excluivel;
    } casos[] = {
        {"VENDA", false, false},
        {"COMPRA", false, false},
        {"CONTA A RECEBER", false, false},
        {"CONTA A PAGAR", false, false},
        {"ENTRADA NO CAIXA", false, false},
        {"SAIDA DO CAIXA", false, true},
        {"SAIDA NO CAIXA", true, false},
        {"ALUGUEL", true, true},
        {"venda", true, true},  // the names are compared exactly
    };
    TFConta& w = open(FConta);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        irPara(w, caso.nome);
        const qint64 codigo = w.currentCode();
        {
            SeamScript script;
            w.btnAlterar->click();
            EXPECT_EQ(editando(w), caso.alteravel);
            w.btnCancelar->click();
            w.triggerShortcut(QKeySequence(Qt::Key_F2));
            EXPECT_EQ(editando(w), caso.alteravel);
            w.btnCancelar->click();
            script.verify();
        }
        {
            SeamScript script;
            if (caso.excluivel)
                script.expectConfirm(kPergunta, false).expectConfirm(kPergunta, false);
            w.btnExcluir->click();
            w.triggerShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
            script.verify();
        }
        EXPECT_EQ(nomeDa(codigo), caso.nome);
    }
    // Deleting asks, and on Yes the account goes, without any further box.
    irPara(w, "SAIDA DO CAIXA");
    SeamScript script;
    script.expectConfirm(kPergunta, true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(nomeDa(6), "");
    EXPECT_EQ(contas(), 8);
}

TEST_F(Contas, ProtectedAccountStaysAsItIsAfterAnAttemptToEdit) {
    TFConta& w = open(FConta);
    irPara(w, "VENDA");
    SeamScript script;
    w.btnAlterar->click();
    QTest::keyClicks(w.DBEdit2, "X");  // the box is disabled: nothing is typed
    w.triggerShortcut(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(nomeDa(1), "VENDA");
    EXPECT_EQ(naturezaDa(1), "RECEITA");
    EXPECT_EQ(w.dataset().State(), DatasetState::Browse);
}

// The right is checked before the name: without it even a protected account
// gets the refusal, and nothing is deleted.
TEST_F(Contas, WithoutTheDeleteRightNothingIsDeleted) {
    signIn("VENDEDOR", "USUARIO", "sim");
    TFConta& w = open(FConta);
    for (const char* nome : {"VENDA", "CONTA A PAGAR"}) {
        irPara(w, nome);
        SeamScript script;
        script.expectInformation(kSemDireito);
        w.btnExcluir->click();
        script.verify();
    }
    EXPECT_EQ(contas(), 4);
}

TEST_F(Contas, ANewAccountIsSavedOnlyWithANature) {
    TFConta& w = open(FConta);
    SeamScript script;
    w.btnNovo->click();
    EXPECT_EQ(w.currentCode(), 5);
    EXPECT_EQ(contas(), 5);  // the placeholder row is stored at once
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    EXPECT_EQ(w.DBRadioGroup1->ItemIndex(), -1);
    QTest::keyClicks(w.DBEdit2, "energia eletrica");

    script.expectInformation("Informe se o tipo de conta é RECEITA ou DESPESA!");
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(editando(w));
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    EXPECT_EQ(w.DBEdit2->text(), "ENERGIA ELETRICA");
    EXPECT_EQ(nomeDa(5), "");  // nothing of the typing is stored yet

    w.DBRadioGroup1->choose(1);
    w.btnSalvar->click();
    script.verify();
    EXPECT_FALSE(editando(w));
    EXPECT_EQ(nomeDa(5), "ENERGIA ELETRICA");
    EXPECT_EQ(naturezaDa(5), "DESPESA");

    // Novo then Cancelar leaves the table as it was.
    w.btnNovo->click();
    EXPECT_EQ(contas(), 6);
    w.btnCancelar->click();
    EXPECT_EQ(contas(), 5);
    EXPECT_FALSE(editando(w));
}

// An ordinary account renamed to a system account's name is protected from
// then on.
TEST_F(Contas, AnAccountRenamedToASystemNameBecomesProtected) {
    executar("delete from TCONTAS where CODIGO = 4");
    executar("insert into TCONTAS (CODIGO, NOME, NATUREZA) values (5, 'FORNECEDORES', 'DESPESA')");
    TFConta& w = open(FConta);
    irPara(w, "FORNECEDORES");
    SeamScript script;
    w.btnAlterar->click();
    w.DBEdit2->clear();
    QTest::keyClicks(w.DBEdit2, "conta a pagar");
    w.btnSalvar->click();
    EXPECT_EQ(nomeDa(5), "CONTA A PAGAR");
    w.btnAlterar->click();
    EXPECT_FALSE(editando(w));
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(nomeDa(5), "CONTA A PAGAR");
}

// Deleting the last account leaves no Alterar or Excluir to press; an
// account that cash movements name can be deleted, the movements stay.
TEST_F(Contas, DeletingTheLastAccountDisablesAlterarAndExcluir) {
    executar("delete from TCONTAS");
    executar("insert into TCONTAS (CODIGO, NOME, NATUREZA) values (1, 'ALUGUEL', 'DESPESA')");
    executar("insert into TMOV_CAIXA (CODIGO, VALOR, CONTA) values (1, 10, 1)");
    TFConta& w = open(FConta);
    SeamScript script;
    script.expectConfirm(kPergunta, true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(contas(), 0);
    EXPECT_EQ(inteiro("select count(*) from TMOV_CAIXA where CONTA = 1"), 1);
    EXPECT_FALSE(w.btnAlterar->isEnabled());
    EXPECT_FALSE(w.btnExcluir->isEnabled());
    EXPECT_TRUE(w.btnNovo->isEnabled());
    w.triggerShortcut(QKeySequence(Qt::Key_F2));
    EXPECT_FALSE(editando(w));
}

// The list page: showing it saves a pending edit; a double-click shows the
// record page on the row picked.
TEST_F(Contas, TheListShowsTheRecordPicked) {
    TFConta& w = open(FConta);
    SeamScript script;
    irPara(w, "COMPRA");
    w.btnConsultar->click();
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
    w.dataset().Locate("NOME", "CONTA A RECEBER");
    w.DBGrid1DblClick();
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.DBEdit2->text(), "CONTA A RECEBER");
    EXPECT_EQ(w.DBRadioGroup1->Value(), "RECEITA");
}

}  // namespace
