// The appearance window: what it shows, the colour and picture it writes, its
// confirmations, the cancelled dialogs, and restoring the defaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "admin/UPlanoDeFundo.h"
#include "platform/ui/Colors.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"

namespace {

const QString kSalvarPlano = QStringLiteral("Você deseja salvar o plano de fundo?");
const QString kSalvarCor = QStringLiteral("Você deseja salvar e aplicar a cor de fundo das telas?");
const QString kRestaurar =
    QStringLiteral("Você deseja restaurar os padrões de cores e plano de fundo original?");
const QString kFechar =
    QStringLiteral("O sistema será fechado para aplicar as atualizações de interface!");

// Members are built as install, owner, script and destroyed in reverse, so the script goes first
// and the temporary installation last.
class PlanoDeFundo : public ::testing::Test {
  protected:
    TFPlanoDeFundo& open() {
        TFPlanoDeFundo& window = createForm(FPlanoDeFundo, &owner);
        window.show();
        return window;
    }
    // The text colour of a fresh line edit: the colour expected when there is no colour file or it
    // is empty.
    QColor normalTextColour() { return QLineEdit().palette().color(QPalette::Text); }

    TempInstall install;
    QWidget owner;
    SeamScript script;
};

TEST_F(PlanoDeFundo, ShowsThePictureAndCorInTheNormalColourWithoutColourFile) {
    // The trailing "\r\n" in the file does not appear in the picture box.
    install.writeText("PlanoDeFundo.txt", "/fotos/fundo.bmp\r\n");
    TFPlanoDeFundo& window = open();
    EXPECT_EQ(window.windowTitle(), "Plano de Fundo");
    EXPECT_EQ(window.txtPlano->text(), "/fotos/fundo.bmp");
    EXPECT_EQ(window.txtCorDeFundo->text(), "COR");
    EXPECT_EQ(window.corExibida(), normalTextColour());
}

TEST_F(PlanoDeFundo, ShowsCorInTheScreenColour) {
    install.writeText("CorDeFundo.txt", "clRed");
    // The colour name "clRed" is read as 255, 0, 0, and an empty colour file falls back to the
    // normal text colour.
    EXPECT_EQ(open().corExibida(), QColor(255, 0, 0));
    install.writeText("CorDeFundo.txt", "");
    EXPECT_EQ(open().corExibida(), normalTextColour());
}

TEST_F(PlanoDeFundo, UnreadableColourLineIsReportedAndTheWindowStillOpens) {
    install.writeText("CorDeFundo.txt", "roxo");
    script.expectErrorContaining("roxo");
    TFPlanoDeFundo& window = open();
    script.verify();
    // A new colour can be chosen to mend it.
    script.expectColor(QColor(0, 0, 255)).expectConfirm(kSalvarCor, true);
    window.btnCorTelaFundo->click();
    EXPECT_EQ(install.readFile("CorDeFundo.txt"), "16711680");
}

TEST_F(PlanoDeFundo, ChosenColourIsWrittenAsOneDecimalValueWithoutLineBreak) {
    TFPlanoDeFundo& window = open();
    // White gives 255 + 255*256 + 255*65536 = 16777215, written with no line break and shown at
    // once.
    script.expectColor(QColor(255, 255, 255)).expectConfirm(kSalvarCor, true);
    window.btnCorTelaFundo->click();
    EXPECT_EQ(install.readFile("CorDeFundo.txt"), "16777215");
    EXPECT_EQ(window.corExibida(), clWhite);

    // A no keeps both the file and the displayed colour at white.
    script.expectColor(QColor(255, 0, 0)).expectConfirm(kSalvarCor, false);
    window.btnCorTelaFundo->click();
    EXPECT_EQ(install.readFile("CorDeFundo.txt"), "16777215");
    EXPECT_EQ(window.corExibida(), clWhite);
}

TEST_F(PlanoDeFundo, CancelledDialogsWriteNothingAndAskNothing) {
    install.writeText("CorDeFundo.txt", "255");
    install.writeText("PlanoDeFundo.txt", "/fotos/a.bmp");
    TFPlanoDeFundo& window = open();
    // Both dialogs are cancelled and no confirmation is scripted, so both files keep their earlier
    // contents.
    script.expectColor(std::nullopt).expectPicture(std::nullopt);
    window.btnCorTelaFundo->click();
    window.btnAbrir->click();
    script.verify();
    EXPECT_EQ(install.readFile("CorDeFundo.txt"), "255");
    EXPECT_EQ(install.readFile("PlanoDeFundo.txt"), "/fotos/a.bmp");
}

TEST_F(PlanoDeFundo, ChosenPictureIsWrittenOnlyAfterYes) {
    TFPlanoDeFundo& window = open();
    const QString picture = install.filePath("fundo.png");
    // A real image file is saved so that the chosen path points at a loadable picture.
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(picture));

    // After a no, PlanoDeFundo.txt is not even created.
    script.expectPicture(picture).expectConfirm(kSalvarPlano, false);
    window.btnAbrir->click();
    EXPECT_FALSE(install.exists("PlanoDeFundo.txt"));

    script.expectPicture(picture).expectConfirm(kSalvarPlano, true);
    window.btnAbrir->click();
    // After a yes, the path is written as UTF-8 with no line break and shown in the picture box.
    EXPECT_EQ(install.readFile("PlanoDeFundo.txt"), picture.toUtf8());
    EXPECT_EQ(window.txtPlano->text(), picture);
}

TEST_F(PlanoDeFundo, RestaurarPadraoEmptiesBothFilesAndEndsTheProgram) {
    install.writeText("CorDeFundo.txt", "255");
    install.writeText("PlanoDeFundo.txt", "/fotos/a.bmp");
    TFPlanoDeFundo& window = open();

    script.expectConfirm(kRestaurar, false);
    window.btnRestaurarPadrao->click();
    EXPECT_FALSE(script.programEnded());
    EXPECT_EQ(install.readFile("CorDeFundo.txt"), "255");

    // A yes empties both files rather than deleting them, then shows the closing notice and ends
    // the program.
    script.expectConfirm(kRestaurar, true).expectInformation(kFechar).expectEndProgram();
    window.btnRestaurarPadrao->click();
    EXPECT_TRUE(script.programEnded());
    EXPECT_TRUE(install.exists("CorDeFundo.txt"));
    EXPECT_TRUE(install.exists("PlanoDeFundo.txt"));
    EXPECT_EQ(install.readFile("CorDeFundo.txt"), "");
    EXPECT_EQ(install.readFile("PlanoDeFundo.txt"), "");
}

TEST_F(PlanoDeFundo, Render) {
    install.writeText("CorDeFundo.txt", "clRed");
    install.writeText("PlanoDeFundo.txt", "/home/usuario/Imagens/plano de fundo da empresa.bmp");
    TFPlanoDeFundo& window = open();
    // Saves a screenshot to the temporary directory; only the success of that save is checked.
    EXPECT_TRUE(window.grab().save(QDir::tempPath() + "/ui-planodefundo.png"));
}

// Uses the main-window fixture so that a main window exists to show the picture.
class PlanoDeFundoComMenu : public menutest::MenuFixture {};

TEST_F(PlanoDeFundoComMenu, ChosenPictureShowsBehindTheMainWindowAtOnce) {
    SeamScript script;
    TFMenu& menu = showMenu();
    const QString picture = module_.install().filePath("novo.png");
    QImage blue(30, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(picture));
    // Created with the main window as its parent instead of a bare owner widget.
    TFPlanoDeFundo& window = createForm(FPlanoDeFundo, &menu);

    script.expectPicture(picture).expectConfirm(kSalvarPlano, true);
    window.btnAbrir->click();
    // The main window's image takes the chosen picture's 30x20 size as soon as the yes is given.
    EXPECT_EQ(menu.Image1->picture().size(), QSize(30, 20));

    // A file that is no picture reaches the error box; its path stays written.
    const QString broken = module_.install().filePath("quebrado.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    script.expectPicture(broken)
        .expectConfirm(kSalvarPlano, true)
        .expectErrorContaining("quebrado.png");
    window.btnAbrir->click();
    EXPECT_EQ(module_.install().readFile("PlanoDeFundo.txt"), broken.toUtf8());
    // The broken file's path is written and its name reaches the error, while the main window
    // keeps the previous 30x20 picture.
    EXPECT_EQ(menu.Image1->picture().size(), QSize(30, 20));
}

}  // namespace
