// The plain-box-line document, driven through a small budget-like window built
// on it (lines priced from the product, a total summed from the stored
// lines, a consult by number), checked in the database: lines stored at once
// and deleted only in edit, the header deleted with every line in one
// operation (by Cancelar of a new one and by Excluir, with the right read
// now), Ctrl+P and the consult page with its own list.
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "forms/PlainLineDocument.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/DesktopFixture.h"
#include "tests/support/SeamScript.h"

using namespace desktoptest;
using testdb::lines;

namespace {

// The header config uses this text as its no-right message, and the Excluir-without-right case
// expects it.
const QString kSemDireito = QStringLiteral("Sem direito de excluir documentos!");
// The line config uses this text for a line deletion tried outside edit, and the first test
// expects it while browsing.
const QString kForaDeEdicao = QStringLiteral("Só em edição!");

RegistrationConfig headerConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("ORCAMENTO");
    config.caption = QStringLiteral("Documento");
    config.noRightText = kSemDireito;
    return config;
}

PlainLineConfig linesConfig() {
    PlainLineConfig config;
    config.chain = QStringLiteral("ITEN_ORC");
    // The lines point at their header through this column, as the test's queries on
    // TITEN_ORCAMENTO.ORCAMENTO do.
    config.headerColumn = QStringLiteral("ORCAMENTO");
    config.caption = QStringLiteral("Lançamento de Itens");
    config.deleteLineOutsideEdit = kForaDeEdicao;
    config.consultListName = QStringLiteral("Documentos");
    return config;
}

class LinesWindow : public PlainLineDocument {
  public:
    LinesWindow() : PlainLineDocument(nullptr, headerConfig(), linesConfig()) {
        addEdit("CÓDIGO", "CODIGO", CharCase::Upper, FieldRole::AlwaysDisabled);
        numero = addEdit("NÚMERO", "NUMERO");
        placeLines();
        linesGrid->addColumn("produtos", "PRODUTO");
        linesGrid->addColumn("TOTAL", "TOTAL");
        // The search box sits on the consult page, at row 0 and column 0 of the criteria layout;
        // buildConsultQuery reads its text.
        txtNumeroBusca = new Edit(TabSheet2);
        consultCriteria()->addWidget(txtNumeroBusca, 0, 0);
        consultGrid->addColumn("NUMERO", "NÚMERO");
    }
    void atualizar_total() override {
        dataset().FieldByName("TOTAL").setAsFloat(linesSum("TOTAL"));
    }
    void btnSalvarItenClick() override {
        // The product is looked up by its exact description, case included, to get its code and
        // price.
        const LineProduct produto = productByDescription(txtProduto->Text(), Qt::CaseSensitive);
        const double quantidade = lineNumber(txtQuantidade);
        storeLine([&](ClientDataset& line) {
            line.FieldByName("PRODUTO").setAsInteger(produto.codigo);
            line.FieldByName("QUANTIDADE").setAsFloat(quantidade);
            line.FieldByName("VALOR_VENDA").setAsFloat(produto.preco);
            // A line's total is quantity times price, for example 2 × 1247.05 = 2494.1.
            line.FieldByName("TOTAL").setAsFloat(quantidade * produto.preco);
        });
        // Clearing after storing leaves an empty product box, as the first test checks.
        clearLine(true);
    }
    // Printing only records the current code, so the Ctrl+P test can count the prints.
    void btnImprimirClick() override { impressos << currentCode(); }
    void buildConsultQuery(ClientDataset& list) override {
        // The list is closed before its command and parameter change; the query then matches
        // NUMERO by prefix, so PED finds only PED-77.
        list.Close();
        list.setCommandText(
            "select CODIGO, NUMERO from TORCAMENTO where NUMERO starting with :numero "
            "order by CODIGO");
        list.ParamByName("numero").setAsString(txtNumeroBusca->text());
    }

    DBEdit* numero;
    Edit* txtNumeroBusca;
    QList<qint64> impressos;
};

class PlainLines : public DesktopFixture {
  protected:
    PlainLines() {
        // CHEFE signs in as an administrator. VISITA has EXCLUIR_CADASTROS set to NAO and is the
        // user in the Excluir-without-right case.
        signIn({"CHEFE", "ADMINISTRADOR"});
        addUser({"VISITA", "USUARIO", {{"EXCLUIR_CADASTROS", "NAO"}}});
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA) values (1, 'CADEIRA GIRATÓRIA "
            "PRESIDENTE', 1247.05)");
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA) values (2, 'MESA DE "
            "ESCRITÓRIO EM L', 2389.9)");
    }
    ~PlainLines() override { window_.reset(); }

    LinesWindow& open() {
        // Assigning a new window destroys any earlier one, so each call opens a fresh window on
        // the datasets.
        window_ = std::make_unique<LinesWindow>();
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    void linha(LinesWindow& w, const QString& produto, const QString& quantidade) {
        w.btnIncluir->click();
        w.txtProduto->setEditText(produto);
        w.txtQuantidade->setText(quantidade);
        w.txtTotal->setFocus();
        // Return in txtTotal stores the line; the first test checks the database right after two
        // calls.
        QTest::keyClick(w.txtTotal, Qt::Key_Return);
    }
    QStringList rows(const QString& sql) { return testdb::rows(banco(), sql); }
    // Header codes are marked H and the header codes of lines are marked L, so a document with two
    // lines shows as one H row and two L rows with the same code.
    QStringList documentos() {
        return rows(
            "select K, C from (select 'H' as K, CODIGO as C from TORCAMENTO union all "
            "select 'L', ORCAMENTO from TITEN_ORCAMENTO) order by 1, 2");
    }

    std::unique_ptr<LinesWindow> window_;
};

TEST_F(PlainLines, LinesAreStoredAtOnceAndDeletedOnlyInEdit) {
    LinesWindow& w = open();
    // Lines can only be added once there is a document in edit.
    EXPECT_FALSE(w.btnIncluir->isEnabled());
    w.btnNovo->click();
    EXPECT_TRUE(w.btnIncluir->isEnabled());
    EXPECT_TRUE(w.btnProduto->isEnabled());
    w.btnIncluir->click();
    // Incluir starts a line with quantity 1 and puts the focus on the product.
    EXPECT_EQ(w.txtQuantidade->text(), "1");
    EXPECT_TRUE(w.txtProduto->hasFocus());

    linha(w, "CADEIRA GIRATÓRIA PRESIDENTE", "2");
    linha(w, "MESA DE ESCRITÓRIO EM L", "1");
    // Both lines are in the database before Salvar, under header 1; the totals are written with a
    // decimal comma.
    EXPECT_EQ(lines(rows("select CODIGO, ORCAMENTO, PRODUTO, QUANTIDADE, TOTAL from "
                         "TITEN_ORCAMENTO order by CODIGO")),
              lines({"1|1|1|2|2494,1", "2|1|2|1|2389,9"}));
    EXPECT_EQ(w.txtProduto->Text(), "");
    // 2494.1 + 2389.9 = 4884.
    EXPECT_DOUBLE_EQ(DM->TBORCAMENTO->FieldByName("TOTAL").AsFloat(), 4884);
    EXPECT_EQ(DM->TBITEN_ORC->RecordCount(), 2);

    // Deleting a line: asked in edit, the total follows.
    SeamScript script;
    script.expectConfirm(kConfirmaExclusao, true);
    ASSERT_TRUE(DM->TBITEN_ORC->Locate("CODIGO", 1));
    w.ExcluirLinha->trigger();
    EXPECT_EQ(lines(rows("select CODIGO from TITEN_ORCAMENTO")), lines({"2"}));
    EXPECT_DOUBLE_EQ(DM->TBORCAMENTO->FieldByName("TOTAL").AsFloat(), 2389.9);
    w.btnSalvar->click();
    // Only Salvar writes the header total to the database.
    EXPECT_EQ(lines(rows("select TOTAL from TORCAMENTO")), lines({"2389,9"}));

    // Browsing: refused, nothing deleted.
    script.expectInformation(kForaDeEdicao);
    w.ExcluirLinha->trigger();
    EXPECT_EQ(lines(rows("select CODIGO from TITEN_ORCAMENTO")), lines({"2"}));
    EXPECT_FALSE(w.btnSalvarIten->isEnabled());
    script.verify();
}

// A document and its lines on tables whose generators are behind their
// codes (a budget and its lines a script wrote with codes of their own): the
// header and each line take the codes past the stored ones.
TEST_F(PlainLines, WithTheGeneratorsBehindTheHeaderAndLinesGoPastTheStoredCodes) {
    executar("insert into TORCAMENTO (CODIGO, TOTAL) values (1, 10)");
    executar(
        "insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO, PRODUTO, QUANTIDADE, TOTAL) values (1, 1, "
        "1, 1, 10)");
    executar(
        "insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO, PRODUTO, QUANTIDADE, TOTAL) values (2, 1, "
        "2, 1, 10)");
    testdb::putGeneratorsBehind(banco());
    LinesWindow& w = open();
    w.btnNovo->click();
    linha(w, "CADEIRA GIRATÓRIA PRESIDENTE", "2");
    linha(w, "MESA DE ESCRITÓRIO EM L", "1");
    w.btnSalvar->click();
    EXPECT_EQ(lines(rows("select CODIGO, ORCAMENTO, PRODUTO, QUANTIDADE from TITEN_ORCAMENTO "
                         "order by CODIGO")),
              lines({"1|1|1|1", "2|1|2|1", "3|2|1|2", "4|2|2|1"}));
    EXPECT_EQ(lines(rows("select CODIGO, TOTAL from TORCAMENTO order by CODIGO")),
              lines({"1|10", "2|4884"}));
}

// The header goes with every line stored for it, also a line another desktop
// stored meanwhile; the lines of other documents stay.
TEST_F(PlainLines, CancelarOfANewDocumentAndExcluirDeleteTheHeaderWithEveryLine) {
    // Document 1 and its line belong to another document and must survive every case.
    executar("insert into TORCAMENTO (CODIGO, NUMERO) values (1, 'OUTRO')");
    executar("insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO, PRODUTO) values (1, 1, 2)");
    const struct {
        const char* name;
        const char* login;
        std::function<void(LinesWindow&, SeamScript&)> end;
        QStringList left;
    } cases[] = {
        {"Cancelar of a new document",
         "CHEFE",
         [](LinesWindow& w, SeamScript&) { w.btnCancelar->click(); },
         {"H|1", "L|1"}},
        {"Esc",
         "CHEFE",
         [](LinesWindow& w, SeamScript&) { w.triggerShortcut(QKeySequence(Qt::Key_Escape)); },
         {"H|1", "L|1"}},
        {"Excluir with the right",
         "CHEFE",
         [](LinesWindow& w, SeamScript& script) {
             w.btnSalvar->click();
             script.expectConfirm(kConfirmaExclusao, true);
             w.btnExcluir->click();
         },
         {"H|1", "L|1"}},
        {"Excluir without the right",
         "VISITA",
         [](LinesWindow& w, SeamScript& script) {
             w.btnSalvar->click();
             script.expectInformation(kSemDireito);
             w.btnExcluir->click();
         },
         {"H|1", "H|%1", "L|1", "L|%1", "L|%1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginUsuario = c.login;
        LinesWindow& w = open();
        SeamScript script;
        w.btnNovo->click();
        const qint64 novo = DM->TBORCAMENTO->FieldByName("CODIGO").AsInteger();
        linha(w, "CADEIRA GIRATÓRIA PRESIDENTE", "1");
        executar(QStringLiteral(
                     "insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO, PRODUTO) values (900, %1, 1)")
                     .arg(novo));
        c.end(w, script);
        QStringList left;
        // Each %1 in the expected rows becomes the new header's code.
        for (const QString& row : c.left) left << QString(row).replace("%1", QString::number(novo));
        EXPECT_EQ(lines(documentos()), lines(left));
        script.verify();
        // The cleanup removes what the case left, destroys the window and closes both datasets, so
        // the next case opens on document 1 alone.
        executar(QStringLiteral("delete from TITEN_ORCAMENTO where ORCAMENTO = %1").arg(novo));
        executar(QStringLiteral("delete from TORCAMENTO where CODIGO = %1").arg(novo));
        window_.reset();
        DM->TBORCAMENTO->Close();
        DM->TBITEN_ORC->Close();
    }
}

// Alterar then Cancelar keeps the lines stored during the edit.
TEST_F(PlainLines, CancelarOfAnExistingDocumentKeepsItsStoredLines) {
    executar("insert into TORCAMENTO (CODIGO, NUMERO) values (1, 'A')");
    LinesWindow& w = open();
    // Lines stored during Alterar are already in the database, so Cancelar leaves the one typed
    // here under header 1.
    w.btnAlterar->click();
    linha(w, "MESA DE ESCRITÓRIO EM L", "3");
    w.btnCancelar->click();
    EXPECT_EQ(lines(documentos()), lines({"H|1", "L|1"}));
}

// A deletion that fails on the header leaves its lines as well.
TEST_F(PlainLines, AFailedDeletionLeavesTheHeaderAndItsLines) {
    executar("insert into TORCAMENTO (CODIGO, NUMERO) values (1, 'A')");
    executar("insert into TITEN_ORCAMENTO (CODIGO, ORCAMENTO, PRODUTO) values (1, 1, 2)");
    executar("create exception E_TESTE 'exclusao recusada'");
    // The trigger makes every deletion of a header fail with a database exception.
    executar("create trigger T_TESTE for TORCAMENTO before delete as begin exception E_TESTE; end");
    LinesWindow& w = open();
    SeamScript script;
    script.expectConfirm(kConfirmaExclusao, true);
    // The handler is called directly so the exception reaches the test.
    EXPECT_ANY_THROW(w.btnExcluirClick());
    EXPECT_EQ(lines(documentos()), lines({"H|1", "L|1"}));
    // The line is still in TBITEN_ORC as well as in the database.
    EXPECT_TRUE(DM->TBITEN_ORC->Locate("CODIGO", 1));
    script.verify();
}

TEST_F(PlainLines, CtrlPPrintsWhileBrowsingAndTheConsultListsByItsOwnQuery) {
    executar("insert into TORCAMENTO (CODIGO, NUMERO) values (1, 'ORC-2026-001')");
    executar("insert into TORCAMENTO (CODIGO, NUMERO) values (2, 'ORC-2026-002')");
    LinesWindow& w = open();
    // Ctrl+P is carried by a hidden menu item, Imprimir1.
    EXPECT_TRUE(w.hiddenMenuItems().contains("Imprimir1"));
    w.triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(w.impressos, QList<qint64>{1});
    w.btnAlterar->click();
    // In edit the consult page is hidden and Ctrl+P prints nothing, so the count stays at 1.
    EXPECT_FALSE(w.PageControl1->isTabVisible(1));
    w.triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(w.impressos.size(), 1);
    w.btnSalvar->click();

    // A document another desktop stored after the list was loaded.
    executar("insert into TORCAMENTO (CODIGO, NUMERO) values (3, 'PED-77')");
    w.triggerShortcut(QKeySequence(Qt::Key_F8));
    ASSERT_EQ(w.PageControl1->currentIndex(), 1);
    EXPECT_EQ(w.consultList->RecordCount(), 3);
    w.txtNumeroBusca->setText("PED");
    w.btnBuscar->click();
    ASSERT_EQ(w.consultList->RecordCount(), 1);
    w.consultGrid->setFocus();
    // Return in the consult grid goes back to the data page with the chosen row current.
    QTest::keyClick(w.consultGrid, Qt::Key_Return);
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.currentCode(), 3);
    EXPECT_EQ(w.numero->text(), "PED-77");
    // The consult grid keeps the object name DBGrid2.
    EXPECT_EQ(w.consultGrid->objectName(), "DBGrid2");
}

}  // namespace
