// System parameters: changing a value in the shared dataset the readers use,
// adding a row with its typed code, the refusals of a missing or taken code,
// and Novo held back while a row is being edited.
#include <QDir>
#include <QPushButton>

#include "platform/data/ClientDataset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/UParametros.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"

namespace {

class Parametros : public RegistrationFixture {
  protected:
    void digitar(QWidget* box, const QString& text) {
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        typeText(box, text);
    }
    void expectBrowsing(TFParametros& w) {
        EXPECT_TRUE(w.SpeedButton1->isEnabled());
        EXPECT_TRUE(w.btnAlterar->isEnabled());
        EXPECT_TRUE(w.btnConsultar->isEnabled());
        EXPECT_TRUE(w.btnSair->isEnabled());
        EXPECT_TRUE(w.DBNavigator1->isEnabled());
        EXPECT_FALSE(w.btnSalvar->isEnabled());
        EXPECT_FALSE(w.btnCancelar->isEnabled());
        EXPECT_FALSE(w.DBEdit1->isEnabled());
        EXPECT_FALSE(w.DBEdit2->isEnabled());
        EXPECT_FALSE(w.DBMemo1->isEnabled());
    }
};

TEST_F(Parametros, AChangedValueIsStoredInTheDatasetTheReadersUse) {
    TFParametros& w = open(FParametros);
    EXPECT_EQ(w.windowTitle(), "Parâmetros do Sistema");
    EXPECT_EQ(w.PageControl1->tabText(0), "Cadastro de Parâmetros");
    EXPECT_EQ(w.PageControl1->tabText(1), "Consulta de Parâmetros");
    EXPECT_TRUE(w.hiddenMenuItems().isEmpty());
    expectBrowsing(w);
    QDir().mkpath(QDir::tempPath() + "/products");
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/products/TFParametros.png"));

    // The list, then a row chosen in it with Enter.
    w.btnConsultar->click();
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
    EXPECT_EQ(w.DBGrid1->columnTitle(0), "CÓD");
    EXPECT_EQ(w.DBGrid1->columnTitle(1), "DESCRIÇÃO");
    EXPECT_EQ(w.DBGrid1->columnTitle(2), "OBSERVAÇÃO");
    EXPECT_EQ(DM->TBPARAMETROS->RecordCount(), 3);
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/products/TFParametros-consulta.png"));
    ASSERT_TRUE(DM->TBPARAMETROS->Locate("CODIGO", 3));
    w.DBGrid1->setFocus();
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.DBEdit1->text(), "3");

    SeamScript script;
    w.btnAlterar->click();
    EXPECT_FALSE(w.DBEdit1->isEnabled());
    EXPECT_TRUE(w.DBEdit2->isEnabled());
    EXPECT_TRUE(w.DBMemo1->isEnabled());
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    // Nothing else can be started while the row is edited.
    EXPECT_FALSE(w.SpeedButton1->isEnabled());
    EXPECT_FALSE(w.btnConsultar->isEnabled());
    EXPECT_FALSE(w.PageControl1->isTabEnabled(1));
    digitar(w.DBEdit2, "1");
    w.btnSalvar->click();
    script.verify();
    expectBrowsing(w);
    EXPECT_EQ(texto("select DESCRICAO from TPARAMETROS where CODIGO = 3"), "1");
    EXPECT_EQ(DM->TBPARAMETROS->Lookup("CODIGO", {3}, "DESCRICAO").toString(), "1");

    // Cancelar and closing while editing leave the stored value.
    w.btnAlterar->click();
    digitar(w.DBEdit2, "9");
    w.btnCancelar->click();
    w.btnAlterar->click();
    digitar(w.DBEdit2, "8");
    w.close();
    EXPECT_EQ(texto("select DESCRICAO from TPARAMETROS where CODIGO = 3"), "1");
    EXPECT_EQ(DM->TBPARAMETROS->ChangeCount(), 0);
}

TEST_F(Parametros, ANewRowNeedsACodeOfItsOwn) {
    TFParametros& w = open(FParametros);
    SeamScript script;
    w.SpeedButton1->click();
    EXPECT_TRUE(w.DBEdit1->isEnabled());
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    digitar(w.DBEdit2, "X");
    // Without a code: refused, naming the box's caption; the row stays in editing.
    script.expectError("O campo 'CÓDIGO' precisa de um valor");
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(w.btnSalvar->isEnabled());

    // A code already taken: refused in Portuguese, and the typed row stays in
    // editing for its code to be changed; the stored row is untouched.
    digitar(w.DBEdit1, "2");
    script.expectError("Já existe um parâmetro com o código 2! Informe outro código.");
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_TRUE(w.DBEdit1->isEnabled());
    EXPECT_EQ(DM->TBPARAMETROS->State(), DatasetState::Insert);
    EXPECT_EQ(DM->TBPARAMETROS->FieldByName("DESCRICAO").AsString(), "X");
    EXPECT_EQ(texto("select DESCRICAO from TPARAMETROS where CODIGO = 2"), "0");

    w.DBEdit1->setFocus();
    w.DBEdit1->selectAll();
    digitar(w.DBEdit1, "4");
    digitar(w.DBMemo1, "Parâmetro novo");
    w.btnSalvar->click();
    script.verify();
    expectBrowsing(w);
    EXPECT_EQ(DM->TBPARAMETROS->ChangeCount(), 0);
    EXPECT_EQ(texto("select DESCRICAO from TPARAMETROS where CODIGO = 4"), "X");
    EXPECT_EQ(texto("select OBSERVACAO from TPARAMETROS where CODIGO = 4"), "Parâmetro novo");

    // A new row cancelled is not stored.
    w.SpeedButton1->click();
    digitar(w.DBEdit1, "5");
    w.btnCancelar->click();
    EXPECT_EQ(inteiro("select count(*) from TPARAMETROS"), 4);
}

}  // namespace
