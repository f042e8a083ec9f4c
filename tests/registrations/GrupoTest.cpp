// Product groups and subgroups: deletion refused by referring rows, subgroups
// with or without a group, the group list opened from a subgroup, and codes
// that never collide with rows another desktop stored.
#include <QPushButton>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "core/InstallData.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/RecordCodes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/UGrupo.h"
#include "registrations/USubGrupo.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Typing.h"

namespace {

// Compared verbatim with the first information box shown when a group is refused deletion, so it
// must match the window's message character for character.
const QString kGrupoRelacionado =
    QStringLiteral("Não é possível excluir este grupos pois ele está lista em movimentações!");
// The subgroup counterpart of kGrupoRelacionado. It is compared verbatim with the first box shown
// when a subgroup is refused deletion.
const QString kSubgrupoRelacionado = QStringLiteral(
    "Não é possível excluir este subgrupo pois ele está relacionado a produtos cadastrados!");

// Seeds two groups and two subgroups before each test, so codes 1 and 2 are taken in both tables.
// Subgroup 1 LINHAS belongs to group 2 and subgroup 2 ALGODÃO to group 1, so each group starts
// with exactly one referring subgroup.
class Grupos : public RegistrationFixture {
  protected:
    Grupos() {
        executar("insert into TGRUPO (CODIGO, DESCRICAO) values (1, 'TECIDOS')");
        executar("insert into TGRUPO (CODIGO, DESCRICAO) values (2, 'AVIAMENTOS')");
        executar("insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO) values (1, 'LINHAS', 2)");
        executar("insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO) values (2, 'ALGODÃO', 1)");
    }
};

TEST_F(Grupos, AGroupWithSubgroupsOrProductsIsNotDeleted) {
    TFGrupo& w = open(FGrupo);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Grupos");
    // txtBusca is a null pointer here, so the group window has no search box.
    EXPECT_FALSE(w.txtBusca);
    // Ordered by description.
    EXPECT_EQ(w.DBGrid1->cellText(0, 1), "AVIAMENTOS");
    // AVIAMENTOS, with code 2, comes before TECIDOS, with code 1, so the grid is ordered by
    // description and not by code.
    EXPECT_EQ(w.DBGrid1->cellText(1, 1), "TECIDOS");
    // Holds the boxes a click must raise, in order, with the answer to give each confirm. verify()
    // checks them against what was shown.
    SeamScript script;

    // Pairs a group code with the suffix that the second information box appends to
    // kTabelasRelacionadas, naming the referring tables.
    struct Case {
        qint64 grupo;
        QString listed;
    };
    // After this insert, group 1 is referred to by subgroup 2 and product 1, while group 2 is
    // referred to only by subgroup 1.
    executar("insert into TPRODUTO (CODIGO, GRUPO) values (1, 1)");
    // For group 2, only subgroup 1 refers to it, so the suffix is ", Subgrupos". For group 1, the
    // suffix is ", Subgrupos, Produtos", listing each referring table in that order.
    for (const Case& c : {Case{2, ", Subgrupos"}, Case{1, ", Subgrupos, Produtos"}}) {
        // Locate moves the current row of the shared dataset, and that row is the one btnExcluir
        // acts on.
        ASSERT_TRUE(DM->TBGRUPO->Locate("CODIGO", c.grupo));
        script.expectConfirm(kConfirmaExclusao, true)
            .expectInformation(kGrupoRelacionado)
            .expectInformation(kTabelasRelacionadas + c.listed);
        w.btnExcluir->click();
        script.verify();
    }
    // Both refusals left their rows in place.
    EXPECT_EQ(inteiro("select count(*) from TGRUPO"), 2);

    // With subgroup 1 gone, group 2 has no referring row left.
    executar("delete from TSUBGRUPO where GRUPO = 2");
    ASSERT_TRUE(DM->TBGRUPO->Locate("CODIGO", 2));
    script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
    w.btnExcluir->click();
    script.verify();
    // The confirm is answered yes and the success box follows, so the row is removed from the
    // database as well.
    EXPECT_EQ(inteiro("select count(*) from TGRUPO where CODIGO = 2"), 0);
}

TEST_F(Grupos, ASubgroupUsedByAProductIsNotDeleted) {
    // This customer row also has code 1, yet the expected list names only Produtos, so only rows
    // that refer to the subgroup count.
    executar("insert into TCLIENTE (CODIGO, NOME) values (1, 'ANA')");
    // Product 1 refers to subgroup 2, ALGODÃO.
    executar("insert into TPRODUTO (CODIGO, SUBGRUPO) values (1, 2)");
    TFSubGrupo& w = open(FSubGrupo);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Subgrupos");
    EXPECT_EQ(w.DBGrid2->objectName(), "DBGrid2");
    SeamScript script;
    ASSERT_TRUE(DM->TBSUBGRUPO->Locate("CODIGO", 2));
    // The subgroup suffix is " Produtos", led by a space, not the comma used by the group window.
    script.expectConfirm(kConfirmaExclusao, true)
        .expectInformation(kSubgrupoRelacionado)
        .expectInformation(kTabelasRelacionadas + " Produtos");
    w.btnExcluir->click();
    script.verify();

    // No product refers to subgroup 1, LINHAS, so its deletion goes through.
    ASSERT_TRUE(DM->TBSUBGRUPO->Locate("CODIGO", 1));
    script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TSUBGRUPO"), 1);
}

TEST_F(Grupos, ASubgroupIsSavedWithOrWithoutAGroup) {
    TFSubGrupo& w = open(FSubGrupo);
    SeamScript script;
    w.btnNovo->click();
    // Novo puts focus on the description box and enables the group code box, the lookup and the
    // group button.
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    for (QWidget* control :
         std::initializer_list<QWidget*>{w.DBEdit2, w.DBEdit3, w.DBLookupComboBox1, w.btnGrupo})
        EXPECT_TRUE(control->isEnabled());
    // Codes 1 and 2 are taken, so the new subgroup gets 3.
    EXPECT_EQ(w.currentCode(), 3);
    typeText(w.DBEdit2, "botões");
    w.btnSalvar->click();
    // The description was typed in lower case and is stored in upper case.
    EXPECT_EQ(texto("select DESCRICAO from TSUBGRUPO where CODIGO = 3"), "BOTÕES");
    // With no group chosen, GRUPO is stored as null, not as 0.
    EXPECT_EQ(inteiro("select count(*) from TSUBGRUPO where CODIGO = 3 and GRUPO is null"), 1);
    EXPECT_FALSE(w.btnGrupo->isEnabled());
    EXPECT_FALSE(w.DBLookupComboBox1->isEnabled());

    // The group chosen from the list of groups' descriptions is stored as its code.
    w.btnAlterar->click();
    const int tecidos = w.DBLookupComboBox1->findText("TECIDOS");
    ASSERT_GE(tecidos, 0);
    w.DBLookupComboBox1->choose(tecidos);
    // Choosing the description TECIDOS writes its code, 1, into the box bound to GRUPO.
    EXPECT_EQ(w.DBEdit3->text(), "1");
    w.btnSalvar->click();
    EXPECT_EQ(inteiro("select GRUPO from TSUBGRUPO where CODIGO = 3"), 1);
    script.verify();
}

TEST_F(Grupos, TheSubgroupWindowShowsEverySubgroupAfterTheProductWindowFilteredThem) {
    ClientDataset& subgrupos = *DM->TBSUBGRUPO;
    subgrupos.Open();
    // This mimics the filter the product window leaves behind: GRUPO = '1' keeps only ALGODÃO.
    subgrupos.setFilter("GRUPO = '1'");
    subgrupos.setFiltered(true);
    ASSERT_EQ(subgrupos.RecordCount(), 1);
    TFSubGrupo& w = open(FSubGrupo);
    // Opening the subgroup window removed the filter, so both rows count again.
    EXPECT_EQ(subgrupos.RecordCount(), 2);
    EXPECT_EQ(w.DBGrid2->cellText(0, 1), "ALGODÃO");
    EXPECT_EQ(w.DBGrid2->cellText(1, 1), "LINHAS");
}

TEST_F(Grupos, TheGroupButtonOpensTheGroupListAndNewGroupsAppearInTheLookup) {
    TFSubGrupo& w = open(FSubGrupo);
    SeamScript script;
    w.btnNovo->click();
    // The callback runs while the group window is shown modally over the subgroup window.
    script.expectModal("TFGrupo", [](QDialog& dialog) {
        auto& grupos = static_cast<TFGrupo&>(dialog);
        EXPECT_EQ(FGrupo.data(), &grupos);
        // The group window opens on its list page (index 1), with ModoPesquisa set by the subgroup
        // window.
        EXPECT_EQ(grupos.PageControl1->currentIndex(), 1);
        EXPECT_TRUE(ModoPesquisa);
        activate(&grupos);  // as the person's click would
        grupos.PageControl1->setCurrentIndex(0);
        grupos.btnNovo->click();
        typeText(grupos.DBEdit2, "botões");
        // The group is stored as code 3, the next free code after the two seeded groups.
        grupos.btnSalvar->click();
        // The list only shows the data page: a group window is no picker.
        grupos.PageControl1->setCurrentIndex(1);
        // A double-click does not close the group window: it stays visible and goes back to the
        // data page.
        emit grupos.DBGrid1->DblClick();
        EXPECT_TRUE(grupos.isVisible());
        EXPECT_EQ(grupos.PageControl1->currentIndex(), 0);
        grupos.close();
    });
    w.btnGrupo->click();
    script.verify();
    EXPECT_EQ(texto("select DESCRICAO from TGRUPO where CODIGO = 3"), "BOTÕES");
    // Once the group window closes, the subgroup lookup is reloaded and lists the new group.
    EXPECT_GE(w.DBLookupComboBox1->findText("BOTÕES"), 0);
    EXPECT_TRUE(w.btnSalvar->isEnabled());  // the subgroup is still being edited
    w.btnCancelar->click();
    // Cancelar discards the new subgroup, so only the two seeded rows remain.
    EXPECT_EQ(inteiro("select count(*) from TSUBGRUPO"), 2);
}

// A code read from the rows loaded at start-up would repeat the one another
// desktop stored since; the new group takes the next free code instead.
TEST_F(Grupos, ANewGroupNeverTakesTheCodeAnotherDesktopStoredSinceStartUp) {
    TFGrupo& w = open(FGrupo);
    // A second connection stores code 3 after this window has loaded its rows.
    std::unique_ptr<Connection> outro = testdb::openConnection(module_.mainPath(), "OUTRO_DESKTOP");
    outro->ExecuteDirect("insert into TGRUPO (CODIGO, DESCRICAO) values (3, 'DO OUTRO')");
    SeamScript script;
    w.btnNovo->click();
    // Novo takes the code from the stored rows, not the loaded ones: 3 is taken, so it gets 4.
    EXPECT_EQ(w.currentCode(), 4);
    QTest::keyClicks(w.DBEdit2, "meu");
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(texto("select DESCRICAO from TGRUPO where CODIGO = 3"), "DO OUTRO");
    // The typed "meu" is stored upper-cased, and the other desktop's row 3 is untouched.
    EXPECT_EQ(texto("select DESCRICAO from TGRUPO where CODIGO = 4"), "MEU");
}

// Two desktops on one server database create groups at the same moment: every
// group is stored, each with a code of its own, and no error reaches the person.
TEST(GruposTwoDesktops, GroupsCreatedAtTheSameMomentGetDifferentCodes) {
    // This test needs a server database and is skipped without one.
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    TempInstall install;
    testdb::writeServerAccount(install);
    testdb::ServerDatabase servidor;
    const QString arquivo = servidor.path;
    // The install's configuration file points the data module at the server database as
    // "server:path".
    testdb::copyConfigDatabase(install.filePath("CONFIG.GDB"));
    const QString linha = qEnvironmentVariable("VX_TEST_SERVER") + ":" + arquivo;
    install.writeText("ConfiguracoesMERIVOX.txt", linha);
    auto dm = std::make_unique<TDM>();
    // Forms reach the data module through the DM global, so it must point at this module before
    // any form is created.
    DM = dm.get();
    DM->DataModuleCreate();
    LoginUsuario = "ADMIN";
    Connection& banco = *DM->SQLConnection1;

    // Each desktop creates this many groups.
    constexpr int kGrupos = 15;
    // carregado tells the main thread that the other desktop's rows are loaded. comecar releases
    // both creation loops together. falhas counts the exceptions thrown in the thread.
    std::atomic<bool> carregado{false};
    std::atomic<bool> comecar{false};
    std::atomic<int> falhas{0};
    // The other desktop: its own server connection and rows, in a thread of its own.
    std::thread desktop([&] {
        try {
            Connection outro("SEGUNDO_DESKTOP");
            outro.setDatabase(linha);
            outro.setAccount(TestDatabase::user(), TestDatabase::password());
            outro.Open();
            ClientDataset grupos;
            grupos.setConnection(&outro);
            grupos.setTableName("TGRUPO");
            grupos.setKeyFields("CODIGO");
            grupos.Open();
            // Set only after Open, so both desktops hold rows loaded before any group is created.
            carregado = true;
            while (!comecar) std::this_thread::yield();
            for (int i = 0; i < kGrupos; ++i)
                appendWithNewCode(grupos, [](ClientDataset& row) {
                    row.FieldByName("DESCRICAO").setAsString("DO OUTRO");
                });
            outro.Close();
        } catch (const std::exception&) {
            ++falhas;
            // Set on failure as well, so the main thread never waits forever.
            carregado = true;
        }
    });
    {
        SeamScript script;  // an error box would fail the test
        // Created without a parent and deleted below, so it does not outlive the data module.
        auto* janela = &createForm(FGrupo, nullptr);
        janela->show();
        activate(janela);
        while (!carregado) std::this_thread::yield();
        comecar = true;
        for (int i = 0; i < kGrupos; ++i) {
            janela->btnNovo->click();
            QTest::keyClicks(janela->DBEdit2, "meu");
            janela->btnSalvar->click();
        }
        // Joined before verify and the counts, so every row of both desktops is stored by then.
        desktop.join();
        script.verify();
        EXPECT_EQ(falhas.load(), 0);
        delete janela;
    }
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TGRUPO"), 2 * kGrupos);
    // 30 rows with 30 distinct codes means no code was given twice.
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct CODIGO) from TGRUPO"), 2 * kGrupos);
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TGRUPO where DESCRICAO = 'MEU'"),
              kGrupos);
    // The module is released and the DM global and login are cleared, so later tests do not reach
    // this module.
    dm.reset();
    DM = nullptr;
    LoginUsuario.clear();
}

}  // namespace
