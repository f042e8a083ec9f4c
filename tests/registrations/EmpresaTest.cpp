// Company data: Novo only for a support user, deletion only through
// Shift+Del, the logo from a bitmap file, and the character case of the boxes.
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "registrations/UEmpresa.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// Exact text of the information box shown when the signed-in user may not delete a company. The
// script compares it character for character, so a change in the window's wording must be made
// here too.
const QString kSemDireito =
    QStringLiteral("É necessário estar logado como administrador para excluir empresa!");

class Empresa : public RegistrationFixture {
  protected:
    // Counts every TEMPRESA row. The tests use it to check whether Novo or a deletion really
    // stored or removed a row.
    qint64 empresas() { return inteiro("select count(*) from TEMPRESA"); }
    // Selects the box's content before typing so the keystrokes replace any existing text instead
    // of appending to it. The saved value then shows only the case change the box applies.
    void type(DBEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST_F(Empresa, OnlyASupportUserCreatesACompany) {
    // The later checks (1 and then 2 rows) hold only if the fixture starts with exactly one
    // company.
    ASSERT_EQ(empresas(), 1);
    {
        TFEmpresa& w = open(FEmpresa);
        EXPECT_EQ(w.windowTitle(), "Cadastro de Empresa");
        EXPECT_TRUE(w.btnNovo->isHidden());
        EXPECT_TRUE(w.btnExcluir->isHidden());
        EXPECT_FALSE(w.btnExcluir->isEnabled());
        SeamScript script;
        // With Novo hidden, F1 stores nothing. The script expects no box, so verify also fails if
        // any box appears.
        w.triggerShortcut(QKeySequence(Qt::Key_F1));
        script.verify();
        EXPECT_EQ(empresas(), 1);
        EXPECT_TRUE(w.btnAlterar->isEnabled());
        // The window is closed before signing in again, and the window opened after signIn shows
        // Novo visible for the support user.
        w.close();
    }
    signIn("SUPORTE1", "SUPORTE", "SIM");
    TFEmpresa& w = open(FEmpresa);
    EXPECT_FALSE(w.btnNovo->isHidden());
    EXPECT_TRUE(w.btnExcluir->isHidden());
    SeamScript script;
    w.triggerShortcut(QKeySequence(Qt::Key_F1));
    // The new row is stored as soon as F1 is pressed, before anything is typed or saved.
    EXPECT_EQ(empresas(), 2);
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    EXPECT_FALSE(w.btnExcluir->isEnabled());
    // The stored values below show the case rule: the company name and UF are upper-cased, while
    // EMAIL and SITE keep the case they were typed in.
    type(w.DBEdit2, "malharia boa vista ltda");
    type(w.DBEdit10, "Contato@BoaVista.com.br");
    type(w.DBEdit11, "www.BoaVista.com.br");
    type(w.DBEdit7, "sp");
    w.triggerShortcut(QKeySequence(Qt::Key_F5));
    script.verify();
    EXPECT_EQ(texto("select RAZAO_SOCIAL from TEMPRESA where CODIGO = 2"),
              "MALHARIA BOA VISTA LTDA");
    EXPECT_EQ(texto("select EMAIL from TEMPRESA where CODIGO = 2"), "Contato@BoaVista.com.br");
    EXPECT_EQ(texto("select SITE from TEMPRESA where CODIGO = 2"), "www.BoaVista.com.br");
    EXPECT_EQ(texto("select UF from TEMPRESA where CODIGO = 2"), "SP");
    // coalesce makes both a null and an empty string read as "", for a phone box that was never
    // typed in.
    EXPECT_EQ(texto("select coalesce(TELEFONE1, '') from TEMPRESA where CODIGO = 2"), "");
}

TEST_F(Empresa, ShiftDelIsTheOnlyWayToDeleteACompany) {
    TFEmpresa& w = open(FEmpresa);
    SeamScript script;
    // For the default user Shift+Del asks for confirmation, and answering No leaves the single row
    // in place.
    script.expectConfirm(kConfirmaExclusao, false);
    w.triggerShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    script.verify();
    EXPECT_EQ(empresas(), 1);

    signIn("ANA", "ADMINISTRADOR", "NAO");
    // This user fails the right check, so the refusal box appears without any confirmation first.
    script.expectInformation(kSemDireito);
    w.triggerShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    script.verify();
    EXPECT_EQ(empresas(), 1);

    // With the right and Yes: deleted without a relation check or a success box.
    LoginUsuario = "CHEFE";
    // Setting LoginUsuario to CHEFE, with no new signIn, is enough to pass the check that failed
    // just above.
    script.expectConfirm(kConfirmaExclusao, true);
    w.triggerShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    script.verify();
    EXPECT_EQ(empresas(), 0);
    // Once the only company is deleted, Alterar is disabled.
    EXPECT_FALSE(w.btnAlterar->isEnabled());

    // Alterar on no company changes nothing and stores no row.
    w.navegar();
    // After navegar, Alterar is enabled again even though the table is empty.
    EXPECT_TRUE(w.btnAlterar->isEnabled());
    w.btnAlterar->click();
    w.triggerShortcut(QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(w.btnNovo->isEnabled());
    // Salvar stays disabled after both Alterar and F2, so no edit starts; the F5 below then stores
    // no row.
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    w.triggerShortcut(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(empresas(), 0);
}

TEST_F(Empresa, TheLogoComesFromABitmapChosenWhileEditing) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("logo.bmp");
    // The solid 40x20 image lets both its size and a pixel's color be compared after the logo has
    // passed through the database blob.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(arquivo, "BMP"));

    TFEmpresa& w = open(FEmpresa);
    SeamScript script;
    // The script expects no dialog here, so clicking the image while browsing opens none.
    w.DBImage1Click();  // browsing: no dialog
    w.btnAlterar->click();
    // std::nullopt stands for a cancelled file dialog; the picture stays null afterwards.
    script.expectOpenFile(std::nullopt);
    w.DBImage1Click();
    script.verify();
    EXPECT_TRUE(w.DBImage1->picture().isNull());

    script.expectOpenFile(arquivo);
    w.DBImage1Click();
    script.verify();
    EXPECT_EQ(w.DBImage1->picture().size(), QSize(40, 20));
    // Loading the file changes only the control; TEMPRESA receives the logo only when Salvar is
    // pressed.
    EXPECT_EQ(inteiro("select count(*) from TEMPRESA where LOGO is not null"), 0);
    w.btnSalvar->click();
    Query query(banco());
    query.setSQL("select LOGO from TEMPRESA where CODIGO = 1");
    query.Open();
    QImage stored;
    // The blob is decoded as an image, and its size and color at (5, 5) must match what was saved
    // to the file.
    ASSERT_TRUE(stored.loadFromData(query.FieldByName("LOGO").AsBlob()));
    EXPECT_EQ(stored.size(), QSize(40, 20));
    EXPECT_EQ(stored.pixelColor(5, 5), QColor(Qt::darkBlue));
}

}  // namespace
