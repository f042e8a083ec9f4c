// Cost centres: shortcuts that follow the Novo button, deletion refused by
// stock movements, and the list in the data module's order.
#include <QPushButton>

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/UCentroCusto.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kSemDireito =
    QStringLiteral("É necessário estar logado como administrador para ecluir centros de custo");
const QString kComMovimentos = QStringLiteral(
    "Não é possível excluir este contro de custo pois ele está lista em movimentações!");

class CentrosDeCusto : public RegistrationFixture {
  protected:
    qint64 centros() { return inteiro("select count(*) from CENTRO_CUSTO"); }
    void press(TFCentroCusto& w, QKeySequence key) { w.triggerShortcut(key); }
};

TEST_F(CentrosDeCusto, ShortcutsFollowTheNovoButton) {
    TFCentroCusto& w = open(FCentroCusto);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Centro de Custo");
    EXPECT_FALSE(w.btnAlterar->isEnabled());
    SeamScript script;

    // An empty table: F2 and Shift+Del reach handlers that find no row and do nothing.
    press(w, QKeySequence(Qt::Key_F2));
    press(w, QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    EXPECT_TRUE(w.btnNovo->isEnabled());
    EXPECT_EQ(centros(), 0);
    // F5 and Esc do nothing while browsing.
    press(w, QKeySequence(Qt::Key_F5));
    press(w, QKeySequence(Qt::Key_Escape));

    press(w, QKeySequence(Qt::Key_F1));
    EXPECT_EQ(centros(), 1);
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    // While editing F1, F2, Shift+Del, F8 and F4 do nothing.
    for (auto key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F8, Qt::Key_F4}) press(w, QKeySequence(key));
    press(w, QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(centros(), 1);
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    typeText(w.DBEdit2, "fábrica");
    press(w, QKeySequence(Qt::Key_F5));
    EXPECT_EQ(texto("select DESCRICAO from CENTRO_CUSTO where CODIGO = 1"), "FÁBRICA");
    EXPECT_TRUE(w.btnNovo->isEnabled());

    press(w, QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(w.btnCancelar->isEnabled());
    press(w, QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(w.btnNovo->isEnabled());
    press(w, QKeySequence(Qt::Key_F8));
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
    press(w, QKeySequence(Qt::Key_F4));
    EXPECT_FALSE(w.isVisible());
    script.verify();
}

TEST_F(CentrosDeCusto, ACentreNamedByAStockMovementIsNotDeleted) {
    executar("insert into CENTRO_CUSTO (CODIGO, DESCRICAO) values (1, 'LOJA')");
    executar("insert into CENTRO_CUSTO (CODIGO, DESCRICAO) values (2, 'FÁBRICA')");
    executar("insert into TMOVIMENTACAO (CODIGO, TIPO, CENTRO_CUSTO) values (1, 'SAIDA', 2)");
    TFCentroCusto& w = open(FCentroCusto);
    // The list keeps the data module's order (not ordered by description).
    EXPECT_EQ(w.DBGrid1->cellText(0, 1), "LOJA");
    EXPECT_EQ(w.DBGrid1->cellText(1, 1), "FÁBRICA");
    SeamScript script;

    ASSERT_TRUE(DM->TBCENTRO->Locate("CODIGO", 2));
    script.expectConfirm(kConfirmaExclusao, true)
        .expectInformation(kComMovimentos)
        .expectInformation(kTabelasRelacionadas + ", Movimentações no Estoque");
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(centros(), 2);

    // Without the right.
    signIn("ANA", "USUARIO", "NAO");
    script.expectInformation(kSemDireito);
    w.btnExcluir->click();
    script.verify();

    // Deleting the last centre that can go, then the other, disables Alterar and Excluir.
    LoginUsuario = "CHEFE";
    executar("delete from TMOVIMENTACAO");
    for (int left = 1; left >= 0; --left) {
        script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
        w.btnExcluir->click();
        script.verify();
        EXPECT_EQ(centros(), left);
    }
    EXPECT_FALSE(w.btnAlterar->isEnabled());
    EXPECT_FALSE(w.btnExcluir->isEnabled());
}

TEST_F(CentrosDeCusto, AGridDoubleClickShowsTheCentreOnTheDataPage) {
    executar("insert into CENTRO_CUSTO (CODIGO, DESCRICAO) values (1, 'LOJA')");
    executar("insert into CENTRO_CUSTO (CODIGO, DESCRICAO) values (2, 'FÁBRICA')");
    TFCentroCusto& w = open(FCentroCusto, 1);
    ASSERT_TRUE(DM->TBCENTRO->Locate("CODIGO", 2));
    emit w.DBGrid1->DblClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.DBEdit2->text(), "FÁBRICA");
}

}  // namespace
