// The SQL console: a query fills the grid once, any other statement runs once
// and is committed, a failure changes nothing and says one thing, and only a
// user who is still "SUPORTE" runs anything.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "admin/UComandos.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/DesktopFixture.h"
#include "tests/support/SeamScript.h"

using namespace desktoptest;

namespace {

// One message for every kind of failure in EveryFailureSaysTheSameAndChangesNothing, whether
// syntax, a missing table, empty text or a refused key.
const QString kErro = QStringLiteral("Erro de Sintaxe no Comando Digitado!");
const QString kExecutado = QStringLiteral("Comando SQL executado com sucesso!");
const QString kNoSupport = QStringLiteral(
    "Você não possui previlégios de suporte ao sistema, portanto não pode acessar esta área! "
    "Entre em contato com o desenvolvedor do software.");
// Read before and after a statement to tell whether the statement changed any data.
const QString kParametro1 = QStringLiteral("select DESCRICAO from TPARAMETROS where CODIGO = 1");

class Comandos : public DesktopFixture {
  protected:
    // Each test starts signed in as TECNICO with type SUPORTE; AUserNoLongerSupportRunsNothing
    // changes that row only after its window is open.
    Comandos() { signIn({"TECNICO", "SUPORTE"}); }

    TFComandos& open() {
        TFComandos& window = createForm(FComandos, &owner_);
        window.show();
        return window;
    }
    // Puts the text in the memo, runs it and then checks the script, so every expected message
    // must be scripted before the call; a query expects none.
    void run(TFComandos& window, const QString& statement) {
        window.Memo1->setPlainText(statement);
        window.btnConfirmar->click();
        script_.verify();
    }

    SeamScript script_;
    QWidget owner_;
};

TEST_F(Comandos, AQueryFillsTheGridWithAllItsColumns) {
    executar(
        QStringLiteral("update TEMPRESA set RAZAO_SOCIAL = 'COMÉRCIO DE FERRAGENS "
                       "PARAÍSO LTDA', CIDADE = 'SÃO JOSÉ DOS CAMPOS'"));
    TFComandos& window = open();
    EXPECT_EQ(window.windowTitle(), "Consulta SQL");
    run(window, QStringLiteral("select CODIGO, RAZAO_SOCIAL, CIDADE,\n  CODIGO * 10 as DEZ "
                               "from TEMPRESA"));
    // Assertions stop the test before the grid is read if the query left the dataset inactive.
    ASSERT_TRUE(window.TBExecutar->Active());
    EXPECT_EQ(window.TBExecutar->RecordCount(), 1);
    // All four selected columns appear, including the computed DEZ: CODIGO 1 times 10 gives "10"
    // in row 0, column 3, and the accented company name is shown unchanged.
    ASSERT_EQ(window.DBGrid1->columnCount(), 4);
    EXPECT_EQ(window.DBGrid1->columnTitle(1), "RAZAO_SOCIAL");
    EXPECT_EQ(window.DBGrid1->columnTitle(3), "DEZ");
    EXPECT_EQ(window.DBGrid1->cellText(0, 1), "COMÉRCIO DE FERRAGENS PARAÍSO LTDA");
    EXPECT_EQ(window.DBGrid1->cellText(0, 3), "10");
}

TEST_F(Comandos, AnotherStatementRunsOnceIsCommittedAndEmptiesTheGrid) {
    const QString before = valor(kParametro1);
    TFComandos& window = open();
    // A query runs first so that the grid is active, which lets the next step show that a
    // non-query closes it.
    run(window, QStringLiteral("select * from TPARAMETROS"));
    EXPECT_TRUE(window.TBExecutar->Active());

    script_.expectInformation(kExecutado);
    run(window, QStringLiteral("update TPARAMETROS set DESCRICAO = DESCRICAO || 'x' "
                               "where CODIGO = 1"));
    EXPECT_FALSE(window.TBExecutar->Active());
    // DESCRICAO || 'x' appends one character each time it runs, so before + "x" shows the update
    // ran exactly once; running it twice would give "xx".
    EXPECT_EQ(valor(kParametro1), before + "x");

    script_.expectInformation(kExecutado);
    run(window, QStringLiteral("create table TANOTACOES_SUPORTE (TEXTO varchar(80))"));
    script_.expectInformation(kExecutado);
    run(window, QStringLiteral("insert into TANOTACOES_SUPORTE values ('conferido em 10/02')"));
    // Committed: another desktop sees it.
    auto other = testdb::openConnection(module_.mainPath(), QStringLiteral("OUTRO_DESKTOP"));
    // The row is read through a second connection on the main database file, which can see it only
    // after a commit.
    EXPECT_EQ(scalarText(*other, QStringLiteral("select TEXTO from TANOTACOES_SUPORTE")),
              "conferido em 10/02");
}

TEST_F(Comandos, EveryFailureSaysTheSameAndChangesNothing) {
    const QString before = valor(kParametro1);
    TFComandos& window = open();
    // The grid is active before the loop, so the first failure also shows that an error closes the
    // dataset.
    run(window, QStringLiteral("select * from TEMPRESA"));
    const QString cases[] = {
        QStringLiteral("selec * from TEMPRESA"),
        QStringLiteral("select * from TABELA_QUE_NAO_EXISTE"),
        QStringLiteral(""),
        // The update went through before the key refused the insert.
        QStringLiteral("execute block as begin\n"
                       "  update TPARAMETROS set DESCRICAO = 'Z' where CODIGO = 1;\n"
                       "  insert into TEMPRESA (CODIGO) values (1);\n"
                       "end"),
    };
    for (const QString& statement : cases) {
        SCOPED_TRACE(statement.toStdString());
        script_.expectInformation(kErro);
        run(window, statement);
        EXPECT_FALSE(window.TBExecutar->Active());
    }
    // The parameter still holds its old value, so the update inside the failed block was not kept.
    EXPECT_EQ(valor(kParametro1), before);
}

TEST_F(Comandos, AUserNoLongerSupportRunsNothing) {
    const QString before = valor(kParametro1);
    TFComandos& window = open();
    // The user's type is changed after the window opened, so the support check is made when a
    // statement is run, not when the window opens.
    executar(QStringLiteral("update TUSUARIO set TIPO = 'USUARIO' where LOGIN = 'TECNICO'"));
    script_.expectInformation(kNoSupport);
    run(window, QStringLiteral("update TPARAMETROS set DESCRICAO = 'Z' where CODIGO = 1"));
    EXPECT_EQ(valor(kParametro1), before);

    // A user who no longer exists gets a different message from a user who lost SUPORTE, and the
    // statement still changes nothing.
    executar(QStringLiteral("delete from TUSUARIO where LOGIN = 'TECNICO'"));
    script_.expectInformation(QStringLiteral("Seu usuário não foi localizado!"));
    run(window, QStringLiteral("update TPARAMETROS set DESCRICAO = 'Z' where CODIGO = 1"));
    EXPECT_EQ(valor(kParametro1), before);
}

}  // namespace
