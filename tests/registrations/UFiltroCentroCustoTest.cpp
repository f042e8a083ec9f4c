/*
 * Tests for the cost-centre filter window, the report it previews and the spreadsheet it exports.
 * The CostCentreReport fixture fills the test database with two centres, two products, a supplier,
 * a client, the company row and four movements, then opens DM->TBCENTRO and shows a filter window
 * registered in the global FFiltroCentroCusto. preview() types a centre, clicks Visualizar and
 * inspects the pages inside the ReportPreview modal expected through SeamScript. The tests cover
 * the combo's list, headings, row stripes and totals, zero totals for an empty or unknown centre,
 * totals after preparing again, and the columns of the exported .xlsx file.
 */
#include "registrations/UFiltroCentroCusto.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Processes.h"
#include "registrations/URelatorioCentro.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

// Colour of the second detail row; the first and third rows are white.
const QColor kCream(255, 251, 240);

// A database with two cost centres; "PRODUÇÃO" has one entry and two exits
// (one of them with an empty kind) and "VENDAS" has none.
class CostCentreReport : public ::testing::Test {
  protected:
    // Movement 4 names centre 3, which is not in CENTRO_CUSTO, so it belongs to neither listed
    // centre; movement 3 has an empty TIPO and no HORARIO.
    void SetUp() override {
        Connection& db = *DM->SQLConnection1;
        for (const char* sql : {
                 "insert into CENTRO_CUSTO (CODIGO, DESCRICAO) values (1, 'PRODUÇÃO')",
                 "insert into CENTRO_CUSTO (CODIGO, DESCRICAO) values (2, 'VENDAS')",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA) values (10, 'MESA', 100)",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA) values (11, 'CADEIRA', "
                 "20.5)",
                 "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (5, 'MADEIREIRA SUL')",
                 "insert into TCLIENTE (CODIGO, NOME) values (7, 'JOÃO DA SILVA')",
                 "update TEMPRESA set RAZAO_SOCIAL = 'MÓVEIS VERTEXA LTDA', CIDADE = 'CURITIBA', "
                 "UF = 'PR', CNPJ = '12.345.678/0001-90', ENDERECO = 'RUA DAS FLORES, 10'",
                 "insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, PRECO_UNITARIO, "
                 "PRECO_TOTAL, "
                 "DATA, HORARIO, NOTA_COMPRA, TIPO, CENTRO_CUSTO, FORNECEDOR) values (1, 10, 10, "
                 "80, 800, "
                 "'2024-03-01', '08:30:00', '123', 'ENTRADA', 1, 5)",
                 "insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, PRECO_UNITARIO, "
                 "PRECO_TOTAL, "
                 "DATA, HORARIO, TIPO, CENTRO_CUSTO, CLIENTE) values (2, 10, 2.5, 150, 375, "
                 "'2024-03-02', '14:00:00', 'SAIDA', 1, 7)",
                 "insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, PRECO_UNITARIO, "
                 "PRECO_TOTAL, "
                 "DATA, TIPO, CENTRO_CUSTO, CLIENTE) values (3, 11, 4, 1000000, 4000000, "
                 "'2024-03-03', '', 1, 7)",
                 "insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, PRECO_TOTAL, TIPO, "
                 "CENTRO_CUSTO) "
                 "values (4, 10, 99, 9, 'SAIDA', 3)",
             }) {
            // fromUtf8 because the literals hold accented letters as UTF-8 bytes.
            db.ExecuteDirect(QString::fromUtf8(sql));
        }
        // Today's purchase price counts, not the one of the movement's day.
        db.ExecuteDirect(
            QStringLiteral("update TPRODUTO set PRECO_COMPRA = 120 where CODIGO = 10"));
        // Opened before the window is created and shown, so the centre rows are already available
        // when the combo is filled.
        DM->TBCENTRO->Open();
        window_ = new TFFiltroCentroCusto(nullptr);
        FFiltroCentroCusto = window_;
        window_->show();
    }
    void TearDown() override { delete window_; }

    // Previews the report of the centre typed and hands its pages to `check`.
    void preview(const QString& centre, const std::function<void(const PreparedReport&)>& check,
                 SeamScript& script) {
        // The modal expectation is queued before the click that opens the preview; check runs
        // while the dialog is up, and verify() then checks the script's expectations.
        window_->CBCentro->setCurrentText(centre);
        script.expectModal(QStringLiteral("ReportPreview"), [&](QDialog& shown) {
            auto& previewWindow = dynamic_cast<ReportPreview&>(shown);
            check(previewWindow.pages());
        });
        window_->btnVisualizar->click();
        script.verify();
    }

    testdb::TestDataModule data_;
    TFFiltroCentroCusto* window_ = nullptr;
};

// Every text item's text in page order, duplicates kept, so the counts below see each occurrence.
QStringList textsOf(const PreparedPage& page) {
    QStringList texts;
    for (const PageItem& item : page.texts()) {
        texts << item.text;
    }
    return texts;
}

}  // namespace

// The combo holds PRODUÇÃO then VENDAS, codes 1 and 2, and nothing for centre 3.
TEST_F(CostCentreReport, ShowingListsTheCentresInTheirOrder) {
    QStringList items;
    for (int i = 0; i < window_->CBCentro->count(); ++i) {
        items << window_->CBCentro->itemText(i);
    }
    EXPECT_EQ(items, QStringList({"PRODUÇÃO", "VENDAS"}));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Filtro de Relatório de Centro de Custo"));
    window_->CBCentro->setCurrentText(QStringLiteral("PRODUÇÃO"));
    window_->grab().save(QStringLiteral("/tmp/report-filtro-centro.png"));
}

TEST_F(CostCentreReport, PreviewShowsHeadingsStripedRowsAndTotals) {
    SeamScript script;
    preview(
        QStringLiteral("PRODUÇÃO"),
        [](const PreparedReport& pages) {
            // Three movements fit on one page.
            ASSERT_EQ(pages.PageCount(), 1);
            const PreparedPage& page = pages.page(1);
            page.toImage(1.5).save(QStringLiteral("/tmp/report-centro.png"));
            const QStringList texts = textsOf(page);
            for (const char* expected :
                 {"Relatório de Centro de Custos",
                  "Empresa: ",
                  "MÓVEIS VERTEXA LTDA",
                  "Endereço: ",
                  "Cidade: ",
                  "CURITIBA",
                  "Estado: ",
                  "PR",
                  "CNPJ: ",
                  "12.345.678/0001-90",
                  "Este relatório diz respeito as movimentações do centro de custo: PRODUÇÃO",
                  "Produto",
                  "Qtd.",
                  "Pr. Unitário",
                  "Pr. Total",
                  "Fornecedor/Cliente",
                  "Data",
                  "Horário",
                  "N° Nota",
                  "Tipo",
                  "MADEIREIRA SUL",
                  "JOÃO DA SILVA",
                  "Entrada",
                  "Saída",
                  "01/03/2024"}) {
                EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
            }
            // The footer text starts with "Merivox " and goes on after it, so no item equals the
            // bare prefix.
            EXPECT_TRUE(page.findText(QStringLiteral("Merivox ")) == nullptr);
            EXPECT_NE(page.findTextStartingWith(QStringLiteral("Merivox ")), nullptr);
            // Rows: white, cream, white.
            std::vector<QColor> stripes;
            // Only detail bands count: three for centre 1 (movements 1, 2 and 3), movement 4 lying
            // on centre 3.
            for (const PageItem& band : page.itemsOfKind(PageItem::Kind::Band)) {
                if (band.name == QStringLiteral("QRBandDetalhe")) {
                    stripes.push_back(band.color);
                }
            }
            EXPECT_EQ(stripes, std::vector<QColor>({QColor(Qt::white), kCream, QColor(Qt::white)}));
            EXPECT_EQ(page.findText(QStringLiteral("CADEIRA"))->color, QColor(Qt::white));
            // Summary, in order: exits 375 + 4,000,000; exit cost 2.5 × 120 + 4 × 20.5; entries
            // 800; quantities 16.5, 10 and 6.5.
            const int summary = static_cast<int>(
                texts.indexOf(QStringLiteral("Valor Total das Saídas de Produtos: ")));
            ASSERT_GE(summary, 0);
            // Movement 3's empty TIPO is counted among the exits, and its cost uses CADEIRA's
            // 20.5; money prints with dot thousands, comma decimals and an R$ prefix.
            EXPECT_EQ(texts.mid(summary, 12),
                      QStringList({"Valor Total das Saídas de Produtos: ", "R$4.000.375,00",
                                   "Valor Total dos Custos das Saídas de Produtos: ", "R$382,00",
                                   "Valor Total das Entradas de Produtos: ", "R$800,00",
                                   "Quantidade Total de Produtos Movimentada: ", "16,5",
                                   "Quantidade de Produtos que Entrou no Estoque: ", "10",
                                   "Quantidade de Produtos que Saiu do Estoque: ", "6,5"}));
            EXPECT_TRUE(page.findText(QStringLiteral("R$800,00"))->font.bold());
        },
        script);
}

TEST_F(CostCentreReport, ACentreWithoutMovementsAndAnUnknownOneGiveZeroTotals) {
    SeamScript script;
    auto zeros = [](const PreparedReport& pages) {
        ASSERT_EQ(pages.PageCount(), 1);
        const QStringList texts = textsOf(pages.page(1));
        // Both empty cases show three money totals of R$0,00 and three quantities of 0, with the
        // column headings still printed.
        EXPECT_EQ(texts.count(QStringLiteral("R$0,00")), 3);
        EXPECT_EQ(texts.count(QStringLiteral("0")), 3);
        EXPECT_TRUE(texts.contains(QStringLiteral("Produto")));
    };
    preview(
        QStringLiteral("VENDAS"),
        [&](const PreparedReport& pages) {
            zeros(pages);
            EXPECT_FALSE(textsOf(pages.page(1)).contains(QStringLiteral("MESA")));
        },
        script);
    // NINGUÉM is not in CENTRO_CUSTO, so the not-found message comes first and the same zero
    // report is still previewed.
    script.expectInformation(QStringLiteral("Centro de Custo não encontrado!"));
    preview(QStringLiteral("NINGUÉM"), zeros, script);
}

TEST_F(CostCentreReport, PrintingPreparesAgainWithTotalsFromZero) {
    SeamScript script;
    QStringList totals;
    preview(
        QStringLiteral("PRODUÇÃO"), [&](const PreparedReport&) {}, script);
    // The preview has already prepared the report once; two more Prepare() calls must still give
    // R$800,00 for entries, not the doubled R$1.600,00, so the totals restart at zero on each
    // preparation.
    Report& report = *FRelatorioCentro->QuickRep1;
    report.Prepare();
    const PreparedPage& again = report.Prepare().page(1);
    EXPECT_NE(again.findText(QStringLiteral("R$800,00")), nullptr);
    EXPECT_EQ(again.findText(QStringLiteral("R$1.600,00")), nullptr);
}

TEST_F(CostCentreReport, ExportOpensATypedSpreadsheetWithTheTwelveFieldsInOrder) {
    // The recorder catches the file the click hands to the desktop, so the test reads it rather
    // than any program opening it.
    ProcessRecorder recorder;
    window_->CBCentro->setCurrentText(QStringLiteral("PRODUÇÃO"));
    window_->btnExcel->click();

    ASSERT_EQ(recorder.opened.size(), 1u);
    const QString file = recorder.opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("Relatório de Centro de Custo.xlsx"));
    // Pulls one member out of the .xlsx archive through the unzip command, waiting at most 30
    // seconds; if unzip fails, its output is empty.
    auto part = [&](const QString& name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString sheet = part(QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString shared = part(QStringLiteral("xl/sharedStrings.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    // Row 1: twelve shared strings, in the order of the fields.
    QStringList strings;
    // Shared strings in file order, so the index in a cell's <v> gives its position in strings.
    const QRegularExpression item(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto match = item.globalMatch(shared); match.hasNext();) {
        strings << match.next().captured(1);
    }
    const QStringList header = {"CODIGO",     "QUANTIDADE", "PRECO_UNITARIO", "PRECO_TOTAL",
                                "DATA",       "HORARIO",    "NOTA_COMPRA",    "PRODUTO",
                                "FORNECEDOR", "CLIENTE",    "TIPO",           "CODIGOPRODUTO"};
    const QString columns = QStringLiteral("ABCDEFGHIJKL");
    for (int f = 0; f < header.size(); ++f) {
        // Each header cell A1 to L1 must be a shared-string cell whose index leads to its field
        // name, A1 to CODIGO through L1 to CODIGOPRODUTO; M1 must be absent, so there are exactly
        // twelve columns.
        const QRegularExpression cell(QStringLiteral("<c r=\"%1\" t=\"s\"[^>]*><v>(\\d+)</v>")
                                          .arg(columns[f] + QStringLiteral("1")));
        const auto found = cell.match(sheet);
        ASSERT_TRUE(found.hasMatch()) << header[f].toStdString();
        EXPECT_EQ(strings.value(found.captured(1).toInt()), header[f]);
    }
    EXPECT_FALSE(sheet.contains(QStringLiteral("<c r=\"M1\"")));
    // The whole <c> element for a reference, matched lazily up to its first </c>, or an empty
    // string when the cell is absent.
    auto cell = [&](const QString& reference) {
        return QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*>.*?</c>").arg(reference))
            .match(sheet)
            .captured(0);
    };
    // Row 2 is movement 1: its code is a plain number, with no type attribute.
    EXPECT_TRUE(cell("A2").contains("<v>1</v>"));  // number
    EXPECT_FALSE(cell("A2").contains("t=\""));
    EXPECT_TRUE(cell("D2").contains("<v>800</v>"));
    EXPECT_TRUE(cell("E2").contains("<v>45352</v>"));  // 01/03/2024 as a date
    EXPECT_TRUE(cell("H2").contains("t=\"s\""));       // product name as text
    EXPECT_TRUE(cell("L2").contains("<v>10</v>"));     // CODIGOPRODUTO last
    // Cells hold values only; the sheet has no formulas.
    EXPECT_FALSE(sheet.contains("<f>"));
}
