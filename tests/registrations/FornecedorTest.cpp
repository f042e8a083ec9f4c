// Suppliers: a supplier stored with every field and found again by a part of
// its name, picked by another window from the list or by closing, deletion
// refused by referring rows, codes that never collide with rows another
// desktop stored, and the striped supplier list.
#include <QDir>
#include <QPushButton>

#include "app/UMenu.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/MenuRegistrations.h"
#include "registrations/UFornecedor.h"
#include "registrations/UImpressaoFornecedores.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Typing.h"

namespace {

// Text of the refusal box shown when the signed-in user may not delete suppliers.
const QString kSemDireito =
    QStringLiteral("É necessário estar logado como administrador para excluir fornecedores!");
// First of the two boxes shown when rows elsewhere refer to the supplier; the second is
// kTabelasRelacionadas followed by the list of those tables.
const QString kRelacionado = QStringLiteral(
    "Não é possível excluir este fornecedor pois ele está lista em vendas e movimentações!");
// Background of the detail bands at even positions (0, 2, …) in the printed list; the other bands
// are white.
const QColor kCream(255, 251, 240);

class Fornecedores : public RegistrationFixture {
  protected:
    // Codes 1, 2 and 5 leave a gap at 3 and 4. The next code is therefore taken from the highest
    // code, and the list searches see known names.
    Fornecedores() {
        executar("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (1, 'TECELAGEM ÁGUIA')");
        executar("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (2, 'MADEIREIRA SUL')");
        executar("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (5, 'AÇO FORTE')");
    }
    // Gives focus as the Tab key would before typing, the way a user moves through the form.
    static void fill(QWidget* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        typeText(box, text);
    }
    // Reads column 1 for as many rows as the dataset behind the grid holds, so the result reflects
    // whatever filter the search box applied.
    static QStringList gridNames(TFFornecedor& w) {
        QStringList names;
        for (int row = 0; row < DM->TBFORNECEDOR->RecordCount(); ++row)
            names << w.DBGrid1->cellText(row, 1);
        return names;
    }
};

TEST_F(Fornecedores, ASupplierWithEveryFieldIsStoredAndFoundByAPartOfTheName) {
    TFFornecedor& w = open(FFornecedor);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Fornecedores");
    EXPECT_EQ(w.txtDescricao->objectName(), "txtDescricao");
    EXPECT_EQ(w.lblBusca->text(), "DESCRIÇÃO: ");
    EXPECT_EQ(w.DBComboBox1->count(), 28);
    EXPECT_EQ(w.DBGrid1->columnTitle(1), "NOME");
    // Another desktop stored a supplier since this one loaded its rows.
    std::unique_ptr<Connection> outro = testdb::openConnection(module_.mainPath(), "OUTRO_DESKTOP");
    outro->ExecuteDirect("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (6, 'DO OUTRO')");
    SeamScript script;
    w.btnNovo->click();
    EXPECT_EQ(w.currentCode(), 7);
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    EXPECT_FALSE(w.DBEdit1->isEnabled());

    // typeText without fill, because Novo already put the focus in DBEdit2.
    typeText(w.DBEdit2, "12.345.678/0001-90");
    fill(w.DBEdit3, "isento");
    fill(w.DBEdit4, "fiação são joão");
    fill(w.DBEdit5, "fiação são joão ltda");
    fill(w.DBEdit6, "márcia");
    // Typed as eleven digits and stored formatted: 01133334444 becomes (011)3333-4444, that is
    // three digits in parentheses, then four, a dash and four.
    fill(w.DBEdit7, "01133334444");
    fill(w.DBEdit8, "01144445555");
    fill(w.DBEdit9, "01199998888");
    fill(w.DBEdit10, "01155556666");
    fill(w.DBEdit11, "rua do algodão, 5");
    fill(w.DBEdit12, "Vendas@Fiacao.com.br");
    fill(w.DBEdit13, "brás");
    fill(w.DBEdit14, "são paulo");
    w.DBComboBox1->setFocus();
    // Emitting activated stands in for a user picking SP. After that, Down and Up move the focus
    // to the next or previous box instead of changing the state.
    emit w.DBComboBox1->activated(w.DBComboBox1->findText("SP"));
    // The state list moves on with Down, back with Up.
    QTest::keyClick(w.DBComboBox1, Qt::Key_Down);
    EXPECT_TRUE(w.DBEdit15->hasFocus());
    w.DBComboBox1->setFocus();
    QTest::keyClick(w.DBComboBox1, Qt::Key_Up);
    EXPECT_TRUE(w.DBEdit14->hasFocus());
    fill(w.DBEdit15, "brasil");
    fill(w.DBEdit16, "03000-000");
    fill(w.DBEdit17, "www.Fiacao.com.br");
    fill(w.DBMemo1, "Entrega às sextas.");
    // F5 saves. The script has no expectations, so a successful save shows no box.
    w.triggerShortcut(QKeySequence(Qt::Key_F5));
    script.verify();
    EXPECT_TRUE(w.btnNovo->isEnabled());

    Query row(banco());
    row.setSQL("select * from TFORNECEDOR where CODIGO = 7");
    row.Open();
    // Text fields are upper-cased, accented letters included (fiação → FIAÇÃO). EMAIL, SITE and
    // OBSERVACAO keep their case, and CNPJ and CEP are kept as typed.
    const std::pair<const char*, const char*> expected[] = {
        {"CNPJ", "12.345.678/0001-90"},    {"INSCRICAO_ESTADUAL", "ISENTO"},
        {"DESCRICAO", "FIAÇÃO SÃO JOÃO"},  {"RAZAO_SOCIAL", "FIAÇÃO SÃO JOÃO LTDA"},
        {"NOME_CONTATO", "MÁRCIA"},        {"TELEFONE1", "(011)3333-4444"},
        {"TELEFONE2", "(011)4444-5555"},   {"CELULAR", "(011)9999-8888"},
        {"FAX", "(011)5555-6666"},         {"ENDERECO", "RUA DO ALGODÃO, 5"},
        {"EMAIL", "Vendas@Fiacao.com.br"}, {"BAIRRO", "BRÁS"},
        {"CIDADE", "SÃO PAULO"},           {"UF", "SP"},
        {"PAIS_NACAO", "BRASIL"},          {"CEP", "03000-000"},
        {"SITE", "www.Fiacao.com.br"},     {"OBSERVACAO", "Entrega às sextas."},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(row.FieldByName(column).AsString(), QString::fromUtf8(value)) << column;
    // The other desktop's row is still as it was stored.
    EXPECT_EQ(texto("select DESCRICAO from TFORNECEDOR where CODIGO = 6"), "DO OUTRO");
    QDir().mkpath(QDir::tempPath() + "/clients");
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/clients/TFFornecedor.png"));

    // F8 shows the list page and puts the focus in the search box.
    w.triggerShortcut(QKeySequence(Qt::Key_F8));
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
    EXPECT_TRUE(w.txtDescricao->hasFocus());
    // The text matches the middle of a name, accents included.
    typeText(w.txtDescricao, "ção são");
    EXPECT_EQ(gridNames(w), QStringList{"FIAÇÃO SÃO JOÃO"});
    w.txtDescricao->clear();
    // Finds nothing, so % is taken literally. As a wildcard, "a%" would match MADEIREIRA SUL.
    typeText(w.txtDescricao, "a%");
    EXPECT_EQ(gridNames(w), QStringList{});
    w.txtDescricao->clear();
    typeText(w.txtDescricao, "ÁGUIA");
    EXPECT_EQ(gridNames(w), QStringList{"TECELAGEM ÁGUIA"});
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/clients/TFFornecedor-consulta.png"));
    // Digits are no code here.
    w.txtDescricao->clear();
    // Supplier 5 exists, yet "5" finds nothing, because the search looks only at descriptions.
    typeText(w.txtDescricao, "5");
    EXPECT_EQ(gridNames(w), QStringList{});
    // Backspace in the list goes back to the search box; a pick opens the record.
    w.txtDescricao->clear();
    typeText(w.txtDescricao, "sul");
    w.DBGrid1->setFocus();
    QTest::keyClick(w.DBGrid1, Qt::Key_Backspace);
    EXPECT_TRUE(w.txtDescricao->hasFocus());
    // With the filter "sul", the double-click opens the record page on MADEIREIRA SUL (code 2).
    // Outside pick mode the window stays visible.
    emit w.DBGrid1->DblClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    // Rows 1, 2, 5 and 7; row 6 from the other desktop is never loaded.
    EXPECT_EQ(DM->TBFORNECEDOR->RecordCount(), 4);  // the other desktop's row is not loaded
    EXPECT_EQ(w.currentCode(), 2);
}

TEST_F(Fornecedores, AnotherWindowPicksASupplierFromTheListOrByClosing) {
    SeamScript script;
    auto pick = [&](const std::function<void(TFFornecedor&)>& act) {
        // Set before createForm so the window is created in pick mode. Each call creates a new
        // window with no parent.
        ModoPesquisa = true;
        TFFornecedor& w = createForm(FFornecedor, nullptr);
        // Browsing from creation on: nothing to save before it is shown.
        EXPECT_TRUE(w.btnNovo->isEnabled());
        EXPECT_FALSE(w.btnSalvar->isEnabled());
        w.PageControl1->setCurrentIndex(1);
        // The action runs while the window is shown modally; activate comes first so keys and
        // shortcuts reach it.
        script.expectModal("TFFornecedor", [&](QDialog&) {
            activate(&w);
            act(w);
        });
        showModal(w);
        script.verify();
    };
    pick([](TFFornecedor& w) {
        typeText(w.txtDescricao, "madeir");
        w.DBGrid1->setFocus();
        // Return in the grid closes the window and hands the filtered row's code, 2, to
        // CodigoFornecedorSelecionado. ModoPesquisa stays true.
        QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(CodigoFornecedorSelecionado, 2);
    EXPECT_TRUE(ModoPesquisa);

    // The close box hands over the current row's code.
    pick([](TFFornecedor& w) {
        ASSERT_TRUE(DM->TBFORNECEDOR->Locate("CODIGO", 5));
        w.close();
    });
    EXPECT_EQ(CodigoFornecedorSelecionado, 5);

    // Through Consultar the list is only browsed: a pick opens the record, and
    // the code still reaches the opener when the window closes.
    pick([](TFFornecedor& w) {
        w.PageControl1->setCurrentIndex(0);
        ASSERT_TRUE(DM->TBFORNECEDOR->Locate("CODIGO", 1));
        // Consultar clears ModoPesquisa and the search box. The double-click then only opens the
        // record, and F4 ends the modal run with code 2 handed over.
        w.btnConsultar->click();
        EXPECT_FALSE(ModoPesquisa);
        EXPECT_EQ(w.txtDescricao->text(), "");
        typeText(w.txtDescricao, "madeir");
        emit w.DBGrid1->DblClick();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        w.triggerShortcut(QKeySequence(Qt::Key_F4));
    });
    EXPECT_EQ(CodigoFornecedorSelecionado, 2);
    EXPECT_FALSE(ModoPesquisa);
    // The last window was created with no parent, so the test deletes it itself.
    delete FFornecedor.data();
}

TEST_F(Fornecedores, ASupplierReferredToElsewhereIsNotDeleted) {
    TFFornecedor& w = open(FFornecedor);
    SeamScript script;
    struct Case {
        const char* referring;
        QString listed;
    };
    // The rows accumulate across the loop, so each expected list names every table added so far.
    // The tables appear in the message's fixed order, not insertion order: TMOVIMENTACAO comes
    // first but is listed after Cheques.
    const Case cases[] = {
        {"insert into TMOVIMENTACAO (CODIGO, FORNECEDOR, TIPO) values (1, 1, 'ENTRADA')",
         ", Movimentações no Estoque"},
        {"insert into TCONTPAG (CODIGO, FORNECEDOR, VALOR) values (1, 1, 10)",
         " Contas à Pagar, Movimentações no Estoque"},
        {"insert into TCOMPRAS (CODIGO, FORNECEDOR) values (1, 1)",
         " Contas à Pagar, Compras, Movimentações no Estoque"},
        {"insert into TCHEQUE (CODIGO, FORNECEDOR) values (1, 1)",
         " Contas à Pagar, Compras, Cheques, Movimentações no Estoque"},
        {"insert into TPEDIDO_COMPRA (CODIGO, FORNECEDOR) values (1, 1)",
         " Contas à Pagar, Compras, Cheques, Movimentações no Estoque, Pedidos de Compra"},
        {"insert into TPRODUTO (CODIGO, FORNECEDOR) values (1, 1)",
         " Contas à Pagar, Compras, Cheques, Movimentações no Estoque, Pedidos de Compra, "
         "Produtos"},
    };
    for (const Case& c : cases) {
        executar(QString::fromUtf8(c.referring));
        ASSERT_TRUE(DM->TBFORNECEDOR->Locate("CODIGO", 1));
        // The confirmation comes first and is answered Yes; only then does the relation check
        // refuse, with two boxes.
        script.expectConfirm(kConfirmaExclusao, true)
            .expectInformation(kRelacionado)
            .expectInformation(kTabelasRelacionadas + c.listed);
        w.btnExcluir->click();
        script.verify();
    }
    // All three fixture suppliers remain.
    EXPECT_EQ(inteiro("select count(*) from TFORNECEDOR"), 3);

    signIn("LUIZ", "ADMINISTRADOR", "NAO");
    ASSERT_TRUE(DM->TBFORNECEDOR->Locate("CODIGO", 2));
    script.expectInformation(kSemDireito);
    // Shift+Del is refused for this user before any confirmation.
    w.triggerShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    script.verify();

    LoginUsuario = "CHEFE";
    // The first No keeps supplier 2. The second attempt, answered Yes, deletes it because nothing
    // refers to it, and shows kRegistroExcluido.
    script.expectConfirm(kConfirmaExclusao, false);
    w.btnExcluir->click();
    script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TFORNECEDOR where CODIGO = 2"), 0);
}

TEST_F(Fornecedores, TheListRunsCreamAndWhiteRowsAcrossPages) {
    // Adds 70 suppliers, codes 10 to 79. Code 10 gets the phone (011)1111-1010 checked below.
    for (int codigo = 10; codigo < 80; ++codigo)
        executar(QStringLiteral("insert into TFORNECEDOR (CODIGO, DESCRICAO, RAZAO_SOCIAL, "
                                "TELEFONE1, EMAIL) values (%1, 'F%1', 'RAZÃO %1', "
                                "'(011)1111-%1%1', 'f%1@x.com')")
                     .arg(codigo));
    // Source of the company name and state printed in the page header.
    executar("update TEMPRESA set RAZAO_SOCIAL = 'MÓVEIS VERTEXA LTDA', UF = 'PR'");
    TFFornecedor& w = open(FFornecedor);
    // The list reads the table itself: a filter on the window's rows changes nothing.
    typeText(w.txtDescricao, "águia");
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& shown) {
        const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
        ASSERT_EQ(pages.PageCount(), 2);
        pages.page(1).toImage(1.5).save(QDir::tempPath() + "/clients/TFImpressaoFornecedores.png");
        std::vector<QColor> stripes;
        QStringList names;
        for (int n = 1; n <= pages.PageCount(); ++n) {
            const PreparedPage& page = pages.page(n);
            for (const PageItem& band : page.itemsOfKind(PageItem::Kind::Band))
                if (band.name == "QRBandDetalhe")
                    stripes.push_back(band.color);
            for (const PageItem& text : page.texts())
                if (text.name == "DESCRICAO")
                    names << text.text;
            EXPECT_NE(page.findText("Nerabel"), nullptr) << n;
            EXPECT_NE(page.findText(InstallationSettings::current().supportWebAddress()), nullptr)
                << n;
        }
        // 73 = the 3 fixture suppliers plus the 70 inserted.
        ASSERT_EQ(stripes.size(), 73u);
        for (size_t i = 0; i < stripes.size(); ++i)
            EXPECT_EQ(stripes[i], i % 2 == 0 ? kCream : QColor(Qt::white)) << i;
        // Rows are ordered by description: AÇO FORTE comes before F10, and TECELAGEM ÁGUIA comes
        // last.
        EXPECT_EQ(names.mid(0, 4), QStringList({"AÇO FORTE", "F10", "F11", "F12"}));
        EXPECT_EQ(names.back(), "TECELAGEM ÁGUIA");

        const PreparedPage& first = pages.page(1);
        QStringList texts;
        for (const PageItem& item : first.texts()) texts << item.text;
        EXPECT_EQ(texts.first(), "Lista de Fornecedores");
        EXPECT_TRUE(first.findText("Lista de Fornecedores")->font.bold());
        for (const char* expected :
             {"Empresa: ", "MÓVEIS VERTEXA LTDA", "Estado: ", "PR", "CNPJ: ", "Código", "Descrição",
              "Razão Social", "Telefone 1", "Telefone 2", "Email", "RAZÃO 10", "(011)1111-1010",
              "f10@x.com"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_EQ(first.findText("F10")->color, QColor(Qt::white));
        // The column headings print again at the top of the next page, the company header not.
        EXPECT_NE(pages.page(2).findText("Código"), nullptr);
        EXPECT_EQ(pages.page(2).findText("Empresa: "), nullptr);
    });
    w.btnImprimir->click();
    script.verify();
    // The print window is created as a child of the supplier window.
    EXPECT_EQ(FImpressaoFornecedores->parent(), &w);
}

TEST_F(Fornecedores, TheMainWindowOpensTheSuppliersWithoutPicking) {
    registerRegistrationWindows();
    TFMenu menu;
    // The global points at the local menu only for this test and is reset at the end so it does
    // not outlive the menu.
    FMenu = &menu;
    menu.show();
    SeamScript script;
    for (const bool fromMenu : {true, false}) {
        // Set to true before each opening; both the menu item and the button must show FFornecedor
        // with ModoPesquisa false.
        ModoPesquisa = true;
        script.expectModal("TFFornecedor", [](QDialog& shown) {
            EXPECT_EQ(&shown, FFornecedor.data());
            EXPECT_FALSE(ModoPesquisa);
        });
        if (fromMenu)
            menu.item("Fornecedores")->trigger();
        else
            menu.button("btnFornecedor")->click();
        script.verify();
    }
    menu.hide();
    FMenu = nullptr;
}

}  // namespace
