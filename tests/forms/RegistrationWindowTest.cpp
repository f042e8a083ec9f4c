// The registration window pattern, driven through a small client window built
// on it (search box on NOME, a default on Novo, relation checks, picker flag
// and picked code on close), checked in the database.
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "forms/RegistrationWindow.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/DesktopFixture.h"
#include "tests/support/SeamScript.h"

using namespace desktoptest;

namespace {

// The window shows this text when a delete is refused for lack of the right.
const QString kSemDireito =
    QStringLiteral("É necessário estar logado como administrador para excluir clientes!");
// The window shows this text before the list of related tables.
const QString kRelacionado = QStringLiteral(
    "Não é possível excluir este cliente pois ele está lista em vendas e movimentações!");

RegistrationConfig clientConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("CLIENTE");
    config.caption = QStringLiteral("Cadastro de Clientes");
    // Each new row gets FÍSICA as TIPO_PESSOA, which the Novo test reads back.
    config.defaults = [](ClientDataset& row) {
        row.FieldByName(QStringLiteral("TIPO_PESSOA")).setAsString(QStringLiteral("FÍSICA"));
    };
    config.orderColumn = QStringLiteral("NOME");
    config.searchColumn = QStringLiteral("NOME");
    config.searchCaption = QStringLiteral("NOME: ");
    config.searchBoxName = QStringLiteral("txtNome");
    config.noRightText = kSemDireito;
    // Each check names a label, a table and a column. The labels of the tables that hold the
    // client are joined in this order, as in ", Cheques, Vendas".
    config.relationChecks = {
        {QStringLiteral(", Cheques"), QStringLiteral("TCHEQUE"), QStringLiteral("CLIENTE")},
        {QStringLiteral(", Vendas"), QStringLiteral("TVENDAS"), QStringLiteral("CLIENTE")},
    };
    config.relatedText = kRelacionado;
    // The picker reads and hands back through these two globals, which several tests set and read
    // directly.
    config.pickerFlag = &ModoPesquisa;
    config.pickedCode = &CodigoClienteSelecionado;
    config.storeCodeOnClose = true;
    return config;
}

class ClientWindow : public RegistrationWindow {
  public:
    explicit ClientWindow(QWidget* owner = nullptr) : RegistrationWindow(owner, clientConfig()) {
        codigo = addEdit("CÓDIGO", "CODIGO", CharCase::Upper, FieldRole::AlwaysDisabled);
        nome = addEdit("NOME", "NOME");
        DBGrid1->addColumn("CODIGO", "CÓDIGO");
        DBGrid1->addColumn("NOME", "NOME");
    }
    DBEdit* codigo;
    DBEdit* nome;
};

class RegistrationPattern : public DesktopFixture {
  protected:
    // CHEFE signs in as an administrator for every test.
    RegistrationPattern() { signIn({"CHEFE", "ADMINISTRADOR"}); }
    ~RegistrationPattern() override { window_.reset(); }

    void addClients(const QStringList& names) {
        for (const QString& name : names) {
            // Each client takes the next code after the largest stored one, so ANA, BRUNO and
            // CARLA get 1, 2 and 3.
            const qint64 code = Query::scalarInt(banco(), "select max(CODIGO) from TCLIENTE") + 1;
            Query insert(banco());
            insert.setSQL("insert into TCLIENTE (CODIGO, NOME) values (:c, :n)");
            insert.ParamByName("c").setAsInteger(code);
            // A null QString stores a NULL name; the search test uses this for its nameless row.
            if (name.isNull())
                insert.ParamByName("n").Clear();
            else
                insert.ParamByName("n").setAsString(name);
            insert.ExecSQL();
        }
    }
    ClientWindow& open() {
        window_ = std::make_unique<ClientWindow>();
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    qint64 count() { return Query::scalarInt(banco(), "select count(*) from TCLIENTE"); }
    // Alterar and Excluir are left out because they depend on whether there are rows; the last-row
    // test checks them on their own.
    bool browsing(ClientWindow& w) {
        return w.btnNovo->isEnabled() && w.btnConsultar->isEnabled() && w.btnSair->isEnabled() &&
               w.DBNavigator1->isEnabled() && !w.btnSalvar->isEnabled() &&
               !w.btnCancelar->isEnabled() && !w.nome->isEnabled() && !w.codigo->isEnabled() &&
               w.PageControl1->isTabVisible(1);
    }
    bool editing(ClientWindow& w) {
        return !w.btnNovo->isEnabled() && !w.btnAlterar->isEnabled() &&
               !w.btnExcluir->isEnabled() && !w.btnConsultar->isEnabled() &&
               !w.btnSair->isEnabled() && !w.DBNavigator1->isEnabled() &&
               w.btnSalvar->isEnabled() && w.btnCancelar->isEnabled() && w.nome->isEnabled() &&
               !w.codigo->isEnabled() && !w.PageControl1->isTabVisible(1);
    }
    // The names are read through TBCLIENTE as it stands, so the filter that the search applies
    // shows here.
    QStringList visibleNames() {
        QStringList names;
        ClientDataset& rows = *DM->TBCLIENTE;
        const int nome = rows.FieldByName("NOME").Index();
        for (int row = 0; row < rows.RecordCount(); ++row)
            names << rows.valueAt(row, nome).toString();
        return names;
    }

    std::unique_ptr<ClientWindow> window_;
};

TEST_F(RegistrationPattern, NovoStoresAPlaceholderAndCancelarRemovesIt) {
    addClients({"ANA", "BRUNO"});
    ClientWindow& w = open();
    EXPECT_TRUE(browsing(w));
    EXPECT_TRUE(w.btnAlterar->isEnabled());
    EXPECT_TRUE(w.btnExcluir->isEnabled());
    SeamScript script;

    w.btnNovo->click();
    EXPECT_TRUE(editing(w));
    EXPECT_TRUE(w.nome->hasFocus());
    // Novo stores the row at once, so the count rises to 3 before anything is typed.
    EXPECT_EQ(count(), 3);  // stored at once, with its default
    EXPECT_EQ(valor("select TIPO_PESSOA from TCLIENTE where CODIGO = 3"), "FÍSICA");
    EXPECT_EQ(w.currentCode(), 3);

    // Lowercase typing is stored in uppercase, as CARLA.
    QTest::keyClicks(w.nome, "carla");
    w.btnCancelar->click();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(Query::scalarInt(banco(), "select max(CODIGO) from TCLIENTE"), 2);
    EXPECT_EQ(DM->TBCLIENTE->RecordCount(), 2);

    // Novo then Salvar keeps the row with what was typed (the cancelled row's
    // code is not given again); Alterar then Cancelar keeps it too.
    w.btnNovo->click();
    // The next Novo takes 4, not the cancelled 3.
    EXPECT_EQ(w.currentCode(), 4);
    QTest::keyClicks(w.nome, "carla");
    w.btnSalvar->click();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(valor("select NOME from TCLIENTE where CODIGO = 4"), "CARLA");
    w.btnAlterar->click();
    EXPECT_TRUE(editing(w));
    QTest::keyClicks(w.nome, "X");
    w.btnCancelar->click();
    EXPECT_EQ(valor("select NOME from TCLIENTE where CODIGO = 4"), "CARLA");
    EXPECT_EQ(count(), 3);
    script.verify();
}

TEST_F(RegistrationPattern, ClosingWhileANewRowIsEditedHandsBackTheRowNowCurrent) {
    addClients({"ANA", "BRUNO"});
    ModoPesquisa = true;
    ClientWindow& w = open();
    ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 2));
    w.btnNovo->click();
    EXPECT_EQ(w.currentCode(), 3);
    // Closing drops the unsaved row and hands back whichever row is current afterwards: 1 or 2,
    // never 3.
    w.close();
    EXPECT_EQ(count(), 2);
    EXPECT_NE(CodigoClienteSelecionado, 3);
    EXPECT_EQ(CodigoClienteSelecionado, DM->TBCLIENTE->FieldByName("CODIGO").AsInteger());
    EXPECT_TRUE(CodigoClienteSelecionado == 1 || CodigoClienteSelecionado == 2);
    EXPECT_TRUE(ModoPesquisa);  // the picker never clears its flag
}

TEST_F(RegistrationPattern, SearchTextIsAValueMatchedCaseInsensitivelyAnywhereInTheName) {
    // The names hold a quote, percent, parentheses, accents and mixed case; the empty QString
    // gives a sixth row with no name.
    addClients({"D'ÁVILA", "100% ALGODÃO", "JOSÉ (FILHO)", "Conceição", "DAVI", QString()});
    ClientWindow& w = open();
    w.btnConsultar->click();
    ASSERT_EQ(w.PageControl1->currentIndex(), 1);
    ASSERT_TRUE(w.txtBusca);
    EXPECT_EQ(w.txtBusca->objectName(), "txtNome");
    EXPECT_TRUE(w.txtBusca->hasFocus());

    const struct {
        QString typed;
        QStringList shown;
    } cases[] = {
        {"d'á", {"D'ÁVILA"}},    {"'", {"D'ÁVILA"}},
        {"%", {"100% ALGODÃO"}}, {"(FILHO", {"JOSÉ (FILHO)"}},
        {")", {"JOSÉ (FILHO)"}}, {"CONCEIÇÃO", {"Conceição"}},
        {"ção", {"Conceição"}},  {"DAV", {"DAVI"}},  // "D'ÁVILA" holds no "DAV"
        {"' OR 1=1 --", {}},     {"_", {}},
    };
    for (const auto& c : cases) {
        w.txtBusca->setText(c.typed);
        EXPECT_EQ(visibleNames(), c.shown) << c.typed.toStdString();
    }
    // An empty text shows every row, the one without a name included.
    w.txtBusca->setText("");
    // An empty text drops the filter, and the nameless row shows again.
    EXPECT_EQ(visibleNames().size(), 6);

    // A pick in the list (not a picker) shows that row on the data page, unfiltered.
    w.txtBusca->setText("josé");
    w.DBGrid1->setFocus();
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    // Outside picker mode a pick goes to the data page with the filter removed, six rows back, and
    // the window stays open.
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.nome->text(), "JOSÉ (FILHO)");
    EXPECT_EQ(DM->TBCLIENTE->RecordCount(), 6);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(RegistrationPattern, PickerClosesOnAGridPickAndHandsTheCodeOver) {
    addClients({"ANA", "BRUNO", "CARLA"});
    ModoPesquisa = true;
    ClientWindow& w = open();
    w.PageControl1->setCurrentIndex(1);
    w.txtBusca->setText("bru");
    // In picker mode a double click closes the window, stores the picked code 2 and removes the
    // filter.
    emit w.DBGrid1->DblClick();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(CodigoClienteSelecionado, 2);
    EXPECT_FALSE(DM->TBCLIENTE->Filtered());
}

// Who may delete: EXCLUIR_CADASTROS exactly "SIM", read from the database at the moment.
TEST_F(RegistrationPattern, DeleteNeedsTheRightExactly) {
    addClients({"ANA"});
    ClientWindow& w = open();
    const struct {
        QString login;
        QString excluir;  // null: the user row does not exist
    } refused[] = {{"MARIA", "sim"}, {"JOAO", "NAO"}, {"PEDRO", "Sim"}, {"FANTASMA", QString()}};
    for (const auto& user : refused) {
        if (!user.excluir.isNull())
            addUser({user.login, "ADMINISTRADOR", {{"EXCLUIR_CADASTROS", user.excluir}}});
        LoginUsuario = user.login;
        SeamScript script;
        script.expectInformation(kSemDireito);
        w.btnExcluir->click();
        script.verify();
        EXPECT_EQ(count(), 1) << user.login.toStdString();
    }

    // The right taken away after the window opened counts at once.
    LoginUsuario = "CHEFE";
    // The right is read again at each click, so a change made after the window opened counts at
    // once.
    executar("update TUSUARIO set EXCLUIR_CADASTROS = 'NAO' where LOGIN = 'CHEFE'");
    {
        SeamScript script;
        script.expectInformation(kSemDireito);
        w.btnExcluir->click();
    }
    executar("update TUSUARIO set EXCLUIR_CADASTROS = 'SIM' where LOGIN = 'CHEFE'");
    {
        SeamScript script;
        // The confirmation is answered no, so the row stays.
        script.expectConfirm(kConfirmaExclusao, false);
        w.btnExcluir->click();
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(RegistrationPattern, RelatedRowsStopTheDeletionAndAreListed) {
    addClients({"ANA", "BRUNO"});
    // Client 1 is held by a cheque and a sale, and client 2 only by a sale; the listed tables
    // follow.
    executar("insert into TCHEQUE (CODIGO, CLIENTE) values (1, 1)");
    executar("insert into TVENDAS (CODIGO, CLIENTE) values (1, 1)");
    executar("insert into TVENDAS (CODIGO, CLIENTE) values (2, 2)");
    ClientWindow& w = open();
    ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 1));
    SeamScript script;
    script.expectConfirm(kConfirmaExclusao, true)
        .expectInformation(kRelacionado)
        .expectInformation(kTabelasRelacionadas + ", Cheques, Vendas");
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(count(), 2);

    ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 2));
    script.expectConfirm(kConfirmaExclusao, true)
        .expectInformation(kRelacionado)
        .expectInformation(kTabelasRelacionadas + ", Vendas");
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(count(), 2);
}

TEST_F(RegistrationPattern, DeletingTheLastRowDisablesAlterarAndExcluirAtOnce) {
    addClients({"ANA", "BRUNO"});
    ClientWindow& w = open();
    SeamScript script;
    // After the first deletion one row is left and both buttons stay on; after the second none is
    // left and both go off.
    for (int left = 1; left >= 0; --left) {
        script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
        w.btnExcluir->click();
        script.verify();
        EXPECT_EQ(count(), left);
        EXPECT_EQ(w.btnAlterar->isEnabled(), left > 0);
        EXPECT_EQ(w.btnExcluir->isEnabled(), left > 0);
    }
    // The hidden shortcuts follow the buttons: F2 and Shift+Del do nothing now.
    w.triggerShortcut(QKeySequence(Qt::Key_F2));
    // The shortcuts follow the disabled buttons, so nothing changes and the count stays 0.
    w.triggerShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(count(), 0);
    // F1 makes a row; F1 again while editing does nothing; Esc drops it.
    w.triggerShortcut(QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(editing(w));
    // A second F1 during the edit makes no second row.
    w.triggerShortcut(QKeySequence(Qt::Key_F1));
    EXPECT_EQ(count(), 1);
    // Esc in the name box drops the new row and returns to browsing.
    QTest::keyClick(w.nome, Qt::Key_Escape);
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(count(), 0);
    script.verify();
}

}  // namespace
