// The instalments panel on a sale header the test stores, in a small window
// that places it as the sale window will: generation for credit and cash
// kinds, a second press leaving one set, refused plans leaving the previous
// titles, the deletion, and the due-date change, all kept with the window:
// none of them is stored before the sale's conclusion.
#include "forms/ParcelasPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

using testdb::lines;

// What the sale window will be to the panel: a window holding it and the
// payment-kind list.
class SaleWindow : public Form {
  public:
    // The constructor wires the panel to the payment-kind list, so generation can read the kind
    // the list shows; the second test relies on this, since it leaves the header on credit while
    // the list shows a cash kind.
    SaleWindow() : Form(nullptr) {
        DBComboBox1 = new QComboBox(this);
        DBComboBox1->addItems(kTiposPagamento);
        parcelas = new ParcelasPanel(DocumentKind::venda(), this);
        parcelas->setPaymentKindList(DBComboBox1);
        // Every refusal is recorded in order, so the refused-plan test can compare the latest
        // reason with its case through recusas.back().
        parcelas->OnRefused = [this](PlanRefusal::Reason reason) { recusas.push_back(reason); };
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(DBComboBox1);
        layout->addWidget(parcelas);
        // The fixed size gives the grid room to lay out its rows, which the due-date test clicks
        // by their visualRect.
        resize(460, 320);
    }
    QComboBox* DBComboBox1;
    ParcelasPanel* parcelas;
    std::vector<PlanRefusal::Reason> recusas;
};

class ParcelasPanelTest : public ::testing::Test {
  protected:
    // Every test starts from client 7 and sale 12 dated 15/12/2025, the sale date that each
    // expected title carries as DATA_VENDA and that a due day of 0 falls back to.
    ParcelasPanelTest() {
        banco().ExecuteDirect(
            "insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA APARECIDA DOS SANTOS')");
        banco().ExecuteDirect(
            "insert into TVENDAS (CODIGO, DATA, TIPO) values (12, '2025-12-15', 'À VISTA')");
        ClientDataset& venda = *DM->TBVENDA;
        venda.Open();
        venda.Locate("CODIGO", 12);
        // The header is left in edit and never posted, as the sale window keeps it until the
        // conclusion; the first test checks that it is still in Edit after generation.
        venda.Edit();
        window_.show();
        // Clicks and grabs need a window that has been laid out and shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QDir().mkpath(QDir::tempPath() + "/vertexa-i27");
    }

    Connection& banco() { return *DM->SQLConnection1; }
    // The titles the panel keeps, in their order, as the database would hold them.
    QStringList titulos() {
        QStringList kept;
        // The titles are read from the panel's own dataset, not from TCONTREC, because the panel
        // keeps them with the window.
        ClientDataset& parcelas = *window_.parcelas->TBPARCELA;
        for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
            QStringList values;
            for (const char* column : {"VALOR", "CLIENTE", "DATA_VENDA", "DATA_VENCIMENTO",
                                       "DATA_PAGAMENTO", "ESTADO", "DESCRICAO"}) {
                Field& field = parcelas.FieldByName(QString::fromLatin1(column));
                // A null field is written as the word null, so an open title shows null where a
                // paid one shows its DATA_PAGAMENTO.
                values << (field.IsNull() ? QStringLiteral("null") : field.AsString());
            }
            kept << values.join('|');
        }
        // Each read also checks that nothing reached TCONTREC for sale 12, so every title
        // assertion also proves that nothing was stored before the conclusion.
        EXPECT_TRUE(armazenados().isEmpty());
        return kept;
    }
    QStringList armazenados() {
        return testdb::rows(banco(), "select CODIGO from TCONTREC where VENDA = 12");
    }
    // The header as the sale window's boxes leave it.
    void header(const QString& tipo, int parcelas, int dia, double entrada, double total,
                int cliente = 7) {
        ClientDataset& venda = *DM->TBVENDA;
        venda.FieldByName("TIPO").setAsString(tipo);
        venda.FieldByName("NR_PREST").setAsInteger(parcelas);
        venda.FieldByName("DIA_VENC").setAsInteger(dia);
        venda.FieldByName("VALOR_ENTRADA").setAsFloat(entrada);
        venda.FieldByName("VALOR_TOTAL").setAsFloat(total);
        venda.FieldByName("CLIENTE").setAsInteger(cliente);
        // The panel reads the kind from this list, not only from the TIPO field set above.
        window_.DBComboBox1->setCurrentText(tipo);
    }
    // The grid is read as shown text, one row per title: description, value, due date.
    QStringList grid() {
        QStringList shown;
        DBGrid& grade = *window_.parcelas->DBGrid1;
        for (int row = 0; row < grade.model()->rowCount(); ++row)
            shown << QStringList{grade.cellText(row, 0), grade.cellText(row, 1),
                                 grade.cellText(row, 2)}
                         .join('|');
        return shown;
    }
    void gerar() { window_.parcelas->btnGerarParcelas->click(); }

    // Members are built in declaration order, so module_ is built before window_ and destroyed
    // after it.
    testdb::TestDataModule module_;
    SaleWindow window_;
};

// 13900 minus the 1000 down payment is 12900, which over 3 instalments gives 4300 each; a due day
// of 0 becomes 15, the day of the sale, so the dates run from January to March 2026 across the
// year end.
TEST_F(ParcelasPanelTest, CreditInstalmentsAcrossTheYearsEndWithADownPayment) {
    header("À PRAZO", 3, 0, 1000, 13900);
    gerar();

    EXPECT_EQ(lines(titulos()),
              lines({"4300|7|15/12/2025|15/01/2026|null|ABERTO|1ª PARCELA",
                     "4300|7|15/12/2025|15/02/2026|null|ABERTO|2ª PARCELA",
                     "4300|7|15/12/2025|15/03/2026|null|ABERTO|3ª PARCELA",
                     "1000|7|15/12/2025|15/12/2025|15/12/2025|PAGO|ENTRADA - VENDA 12"}));
    // The header keeps the due day used, unstored until the conclusion.
    EXPECT_EQ(DM->TBVENDA->FieldByName("DIA_VENC").AsInteger(), 15);
    // The header's state and the stored DIA_VENC, which is still null, show that the due day was
    // only written to the unposted header.
    EXPECT_EQ(DM->TBVENDA->State(), DatasetState::Edit);
    EXPECT_EQ(testdb::rows(banco(), "select DIA_VENC from TVENDAS where CODIGO = 12"),
              QStringList{"null"});
    EXPECT_EQ(grid().size(), 4);
    EXPECT_EQ(grid().first().section('|', 0, 0), "1ª PARCELA");
    EXPECT_EQ(grid().last(), "ENTRADA - VENDA 12|R$ 1.000,00|15/12/2025");
    // The screenshot is saved for a look by eye; nothing checks it.
    window_.grab().save(QDir::tempPath() + "/vertexa-i27/ParcelasPanel.png");
}

TEST_F(ParcelasPanelTest, ACashKindWritesOnePaidRowOfTheTotalAndASecondPressLeavesOneSet) {
    header("À PRAZO", 2, 10, 0, 500);
    gerar();
    ASSERT_EQ(titulos().size(), 2);

    // The list shows a cash kind while the header still says credit.
    DM->TBVENDA->FieldByName("TIPO").setAsString("À PRAZO");
    // The header still says credit while the list shows a cash kind; the single paid VENDA À VISTA
    // row expected below shows that the list decides.
    window_.DBComboBox1->setCurrentText("CARTÃO À VISTA");
    gerar();
    // A second press must replace the set, not add to it; the two credit titles from the first
    // press go as well.
    gerar();

    EXPECT_EQ(lines(titulos()),
              lines({"500|7|15/12/2025|15/12/2025|15/12/2025|PAGO|VENDA À VISTA"}));
    // For a cash kind the whole total becomes the down payment.
    EXPECT_EQ(DM->TBVENDA->FieldByName("VALOR_ENTRADA").AsFloat(), 500);
    EXPECT_EQ(grid(), QStringList({"VENDA À VISTA|R$ 500,00|15/12/2025"}));
}

TEST_F(ParcelasPanelTest, RefusedPlansLeaveTheTitlesAsTheyWere) {
    header("À PRAZO", 2, 10, 0, 500);
    gerar();
    // This is the snapshot that every refused case must leave unchanged.
    const QStringList stored = titulos();
    using Reason = PlanRefusal::Reason;
    const struct {
        const char* name;
        int parcelas;
        int dia;
        double total;
        int cliente;
        const char* mensagem;
        Reason reason;
    } cases[] = {
        {"no total", 2, 10, 0, 7, "Valor total igual a zero!", Reason::TotalNotPositive},
        {"no client", 2, 10, 500, 0, "Informe o cliente antes de gerar as parcelas!",
         Reason::PartyMissing},
        {"due day 45", 2, 45, 500, 7, "Informe um dia de vencimento entre 1 e 31!",
         Reason::DueDayOutOfRange},
        {"negative count", -3, 10, 500, 7, "Informe um número de parcelas válido!",
         Reason::NegativeCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes only one of the values the panel checks; the other values stay valid.
        header("À PRAZO", c.parcelas, c.dia, 0, c.total, c.cliente);
        // The script expects exactly this message box, and verify fails if it did not appear.
        SeamScript script;
        script.expectInformation(QString::fromUtf8(c.mensagem));
        gerar();
        script.verify();
        EXPECT_EQ(window_.recusas.back(), c.reason);
        EXPECT_EQ(lines(titulos()), lines(stored));
        EXPECT_EQ(grid().size(), 2);
    }

    // The deletion is called directly and empties both the dataset and the grid.
    window_.parcelas->exclui_parcelas();
    EXPECT_TRUE(titulos().isEmpty());
    EXPECT_TRUE(grid().isEmpty());
}

// 900 over 3 gives 300 each; with due day 20 and a sale on 15/12/2025, the due dates are 20/01,
// 20/02 and 20/03/2026.
TEST_F(ParcelasPanelTest, ADueDateChangeStoresOnlyTheChosenTitlesDueDate) {
    header("À PRAZO", 3, 20, 0, 900);
    gerar();
    ParcelasPanel& p = *window_.parcelas;
    const QStringList before = titulos();
    // The second title, chosen with a click in the grid.
    const QRect second = p.DBGrid1->visualRect(p.DBGrid1->model()->index(1, 0));
    // A click on row 1 makes the second title the chosen one, and parcelaEscolhida turns nonzero.
    QTest::mouseClick(p.DBGrid1->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_NE(p.parcelaEscolhida(), 0);

    p.btnAlterarVenc->click();
    ASSERT_TRUE(p.PanelVencimento->isVisible());
    // The edit box opens holding the chosen title's current due date.
    EXPECT_EQ(p.txtDataVencimento->Text(), "20/02/2026");
    p.txtDataVencimento->setText("05/03/2026");
    window_.grab().save(QDir::tempPath() + "/vertexa-i27/ParcelasPanel-vencimento.png");
    // Return confirms the change and closes the panel.
    QTest::keyClick(p.txtDataVencimento, Qt::Key_Return);

    EXPECT_FALSE(p.PanelVencimento->isVisible());
    QStringList expected = before;
    // Only the second title changes; every other field and every other title stays the same.
    expected[1] = "300|7|15/12/2025|05/03/2026|null|ABERTO|2ª PARCELA";
    EXPECT_EQ(lines(titulos()), lines(expected));
    EXPECT_EQ(grid()[1], "2ª PARCELA|R$ 300,00|05/03/2026");

    // A text that is no date changes nothing and keeps the panel open; Esc leaves.
    p.AlterarDatadeVencimento1->trigger();
    ASSERT_TRUE(p.PanelVencimento->isVisible());
    // The text has the shape of a date but is not a real date, so the confirmation must refuse it.
    p.txtDataVencimento->setText("31/02/2026");
    {
        SeamScript script;
        script.expectErrorContaining("31/02/2026");
        p.btnConfirmar->click();
        script.verify();
    }
    EXPECT_TRUE(p.PanelVencimento->isVisible());
    // Esc closes the panel without a change, so the second title keeps 05/03/2026.
    QTest::keyClick(p.txtDataVencimento, Qt::Key_Escape);
    EXPECT_FALSE(p.PanelVencimento->isVisible());
    EXPECT_EQ(titulos()[1], expected[1]);

    // A double click on a title opens the change on it; Cancelar leaves.
    const QRect third = p.DBGrid1->visualRect(p.DBGrid1->model()->index(2, 0));
    // A double click both chooses the third title and opens the change on it, with its own due
    // date.
    QTest::mouseDClick(p.DBGrid1->viewport(), Qt::LeftButton, {}, third.center());
    ASSERT_TRUE(p.PanelVencimento->isVisible());
    EXPECT_EQ(p.txtDataVencimento->Text(), "20/03/2026");
    p.btnCancelarAlterarDataVenc->click();
    EXPECT_FALSE(p.PanelVencimento->isVisible());
    // After Cancelar the titles are still as they were after the first change.
    EXPECT_EQ(lines(titulos()), lines(expected));
}

}  // namespace
