// The database-configuration window: what it shows of the configuration row,
// what it stores after the question, and the intervals and rows it refuses
// with nothing stored.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QToolButton>

#include "admin/UBancoDeDados.h"
#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/ui/Edit.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"

namespace {

// The confirmation every save asks first; the tests answer it both ways, and only a yes goes on to
// store anything or show a further message.
const QString kPergunta = QStringLiteral(
    "Você realmente deseja salvar estas alterações na configuração do banco de dados?\n\n"
    "ATENÇÃO:ESTAS ALTERAÇÕES IMPLICARÃO EM MUDANÇAS NA ESTRUTURA DO SISTEMA!");
const QString kAlteracoes = QStringLiteral(
    "Alterações realizadas, o sistema será fechado para que as novas alterações sejam aplicadas, "
    "abra-o novamente em seguida.");
// Reads back the four columns the window edits; the expectations compare each row as its columns
// joined by '|', for example "/srv/vertexa/MERIVOX.GDB|/mnt/backup/MERIVOX.GDB|SIM|30".
const QString kStoredRow = QStringLiteral(
    "select LOCAL_BANCO_DADOS, LOCAL_BACKUP_BANCO, BACKUP_AUTOMATICO, INTERVALO_BACKUP "
    "from TCONFIGURACAO");

// Members are built in the order module_, script_, owner_ and destroyed in reverse, so owner_,
// which is handed to every window this fixture creates, goes first, before the script and the data
// module.
class BancoDeDados : public ::testing::Test {
  protected:
    Connection& config() { return *DM->SQLConnection2; }
    // Updates every row of TCONFIGURACAO, since there is no where clause, and pastes both
    // arguments into the SQL as they are. Callers therefore pass quoted literals such as "'SIM'"
    // or the bare word NULL; setRow("'NAO'", "60") leaves the two fixed paths, NAO and 60.
    void setRow(const QString& automatico, const QString& intervalo) {
        config().ExecuteDirect(QStringLiteral("update TCONFIGURACAO set LOCAL_BANCO_DADOS = "
                                              "'/srv/vertexa/MERIVOX.GDB', LOCAL_BACKUP_BANCO = "
                                              "'/mnt/backup/MERIVOX.GDB', BACKUP_AUTOMATICO = %1, "
                                              "INTERVALO_BACKUP = %2")
                                   .arg(automatico, intervalo));
    }
    QStringList storedRow() { return queryRows(config(), kStoredRow); }
    // Each call builds a new window, so a window opened after setRow sees the row as it was just
    // set.
    TFBancoDeDados& open() {
        TFBancoDeDados& window = createForm(FBancoDeDados, &owner_);
        window.show();
        return window;
    }

    testdb::TestDataModule module_;
    SeamScript script_;
    QWidget owner_;
};

TEST_F(BancoDeDados, ShowsTheRowAndChecksTheBoxOnlyForSim) {
    struct Case {
        const char* automatico;
        bool checked;
    };
    // Only the exact upper-case 'SIM' checks the box: lower-case 'sim', 'NAO' and NULL all leave
    // it unchecked, while the interval of 45 is shown in every case.
    const Case cases[] = {{"'SIM'", true}, {"'sim'", false}, {"'NAO'", false}, {"NULL", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.automatico);
        setRow(QString::fromLatin1(c.automatico), QStringLiteral("45"));
        TFBancoDeDados& window = open();
        EXPECT_EQ(window.windowTitle(), "Configurações do Banco de Dados");
        EXPECT_EQ(window.txtBancoDeDados->text(), "/srv/vertexa/MERIVOX.GDB");
        // Only the database path is required to be read-only; the backup path is checked for its
        // text alone.
        EXPECT_TRUE(window.txtBancoDeDados->isReadOnly());
        EXPECT_EQ(window.txtBackupBanco->text(), "/mnt/backup/MERIVOX.GDB");
        EXPECT_EQ(window.CheckBox1->isChecked(), c.checked);
        EXPECT_EQ(window.txtMinutos->text(), "45");
        // Closing each window before the next case keeps the next case on a window built from its
        // own row.
        window.close();
    }
}

TEST_F(BancoDeDados, ConfirmedChangesAreStoredAndEndTheProgram) {
    setRow(QStringLiteral("'SIM'"), QStringLiteral("30"));
    TFBancoDeDados& window = open();
    // The script answers the open-file dialog first and then the save dialog, matching the order
    // in which the two search buttons are clicked below.
    script_.expectOpenFile(QStringLiteral("/dados/empresa/MERIVOX.GDB"))
        .expectSaveFile(QStringLiteral("/mnt/pendrive/MERIVOX-COPIA.GDB"));
    window.btnBuscar1->click();
    window.btnBuscar2->click();
    window.CheckBox1->setChecked(false);
    window.txtMinutos->setText(QStringLiteral("0"));

    // A no leaves the stored row untouched even though the window now holds new paths, an
    // unchecked box and an interval of 0.
    script_.expectConfirm(kPergunta, false);
    window.btnConfirmar->click();
    script_.verify();
    EXPECT_EQ(storedRow(),
              QStringList({"/srv/vertexa/MERIVOX.GDB|/mnt/backup/MERIVOX.GDB|SIM|30"}));

    // A yes stores the window's values, shows the restart notice and ends the program. The
    // unchecked box is stored as NAO and an interval of 0 is accepted.
    script_.expectConfirm(kPergunta, true).expectInformation(kAlteracoes).expectEndProgram();
    window.btnConfirmar->click();
    script_.verify();
    EXPECT_EQ(storedRow(),
              QStringList({"/dados/empresa/MERIVOX.GDB|/mnt/pendrive/MERIVOX-COPIA.GDB|NAO|0"}));
}

TEST_F(BancoDeDados, AnIntervalThatIsNoNumberOrAMissingRowStoresNothing) {
    setRow(QStringLiteral("'NAO'"), QStringLiteral("60"));
    TFBancoDeDados& window = open();
    window.CheckBox1->setChecked(true);
    // An interval that is not a number is reported with the text quoted, and nothing is stored:
    // the row keeps NAO and 60 even though the box was checked.
    window.txtMinutos->setText(QStringLiteral("trinta"));
    script_.expectConfirm(kPergunta, true).expectErrorContaining(QStringLiteral("'trinta'"));
    window.btnConfirmar->click();
    script_.verify();
    EXPECT_EQ(storedRow(),
              QStringList({"/srv/vertexa/MERIVOX.GDB|/mnt/backup/MERIVOX.GDB|NAO|60"}));

    // With the configuration row gone, a valid interval of 15 still cannot be saved; the error
    // names the CODIGO field.
    config().ExecuteDirect(QStringLiteral("delete from TCONFIGURACAO"));
    window.txtMinutos->setText(QStringLiteral("15"));
    script_.expectConfirm(kPergunta, true).expectErrorContaining(QStringLiteral("CODIGO"));
    window.btnConfirmar->click();
    script_.verify();
    EXPECT_TRUE(storedRow().isEmpty());
    // Browse state shows that the failed save left no pending edit or insert on the dataset, and
    // the program keeps running.
    EXPECT_EQ(DM->TBCONFIG->State(), DatasetState::Browse);
    EXPECT_FALSE(script_.programEnded());
}

TEST_F(BancoDeDados, CancelledDialogsAndCancelChangeNothing) {
    setRow(QStringLiteral("'SIM'"), QStringLiteral("30"));
    TFBancoDeDados& window = open();
    // std::nullopt scripts both dialogs as cancelled, so neither path box changes before Cancel
    // hides the window.
    script_.expectOpenFile(std::nullopt).expectSaveFile(std::nullopt);
    window.btnBuscar1->click();
    window.btnBuscar2->click();
    window.btnCancelar->click();
    script_.verify();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.txtBancoDeDados->text(), "/srv/vertexa/MERIVOX.GDB");
    EXPECT_EQ(storedRow(),
              QStringList({"/srv/vertexa/MERIVOX.GDB|/mnt/backup/MERIVOX.GDB|SIM|30"}));
}

}  // namespace
