// The purchases list through its five filters, on a small purchases
// database: each member's criterion, sums, freight total and description
// line; the supplier's inner join against the sums; the company header of
// the chosen company; a product listed once per item; an empty criterion;
// the preview; and a page with long values, for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <functional>
#include <memory>

#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Edit.h"
#include "purchases/MenuRegistrations.h"
#include "purchases/UFiltroRelatorioCompras.h"
#include "tests/report/PageChecks.h"
#include "tests/sales/SalesReportFixture.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

const QColor kCream(255, 251, 240);
const QString kPngFolder = QStringLiteral("/work/notes/png/i36");

using FilterFactory = std::function<TFFiltroRelatorioCompras*()>;

template <class T>
FilterFactory make() {
    return [] { return new T(nullptr); };
}

// Purchases: 1 on 10/02/2024 (supplier 20, company 1, carrier 40, 1.000,00,
// down payment 100,00, freight 50,00, two items of the MESA and one of the
// CADEIRA); 2 on 29/02/2024 without supplier (company 1, carrier 40, 500,00,
// freight 30,00); 3 on 01/03/2024 (supplier 21, company 2, carrier 41,
// 1.234,50, down payment 200,00, no freight, one CADEIRA); 4 on 28/02/2023
// (supplier 20, company 1, 50,00, freight 7,00).
const char* const kCompras[] = {
    "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA', "
    "NOME_FANTASIA = 'VERTEXA MÓVEIS' where CODIGO = 1",
    "insert into TEMPRESA (CODIGO, RAZAO_SOCIAL, NOME_FANTASIA) values (2, 'MARCENARIA "
    "IRMÃOS ALBUQUERQUE DE CAMPINAS EIRELI', 'ALBUQUERQUE')",
    "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (20, 'MADEIREIRA E SERRARIA VALE DO "
    "RIBEIRA LTDA')",
    "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (21, 'METALÚRGICA SÃO JOSÉ DOS "
    "PINHAIS')",
    "insert into TTRANSPORTADORA (CODIGO, NOME) values (40, 'TRANSPORTADORA RODOVIÁRIA VALE "
    "DO PARAÍBA')",
    "insert into TTRANSPORTADORA (CODIGO, NOME) values (41, 'EXPRESSO SÃO MIGUEL')",
    "insert into TPRODUTO (CODIGO, DESCRICAO, REFERENCIA) values (10, 'MESA DE JANTAR EM "
    "MADEIRA MACIÇA', 'MJ-100')",
    "insert into TPRODUTO (CODIGO, DESCRICAO) values (11, 'CADEIRA ESTOFADA')",
    "insert into TCOMPRAS (CODIGO, NR_NOTA, DATA, TIPO, FORNECEDOR, EMPRESA, TRANSPORTADORA, "
    "TOTAL_BRUTO, VALOR_DESCONTOS, VALOR_TOTAL, VALOR_ENTRADA, VALOR_FRETE) values (1, '4511', "
    "'2024-02-10', 'À VISTA', 20, 1, 40, 1010, 10, 1000, 100, 50)",
    "insert into TCOMPRAS (CODIGO, NR_NOTA, DATA, EMPRESA, TRANSPORTADORA, VALOR_DESCONTOS, "
    "VALOR_TOTAL, VALOR_ENTRADA, VALOR_FRETE) values (2, '4512', '2024-02-29', 1, 40, 5, 500, "
    "0, 30)",
    "insert into TCOMPRAS (CODIGO, NR_NOTA, DATA, FORNECEDOR, EMPRESA, TRANSPORTADORA, "
    "VALOR_TOTAL, VALOR_ENTRADA) values (3, '4513', '2024-03-01', 21, 2, 41, 1234.5, 200)",
    "insert into TCOMPRAS (CODIGO, NR_NOTA, DATA, FORNECEDOR, EMPRESA, VALOR_TOTAL, "
    "VALOR_FRETE) values (4, '3999', '2023-02-28', 20, 1, 50, 7)",
    "insert into ITEN_COMPRAS (CODIGO, COMPRA, PRODUTO, QUANTIDADE) values (1, 1, 10, 2)",
    "insert into ITEN_COMPRAS (CODIGO, COMPRA, PRODUTO, QUANTIDADE) values (2, 1, 10, 1)",
    "insert into ITEN_COMPRAS (CODIGO, COMPRA, PRODUTO, QUANTIDADE) values (3, 1, 11, 3)",
    "insert into ITEN_COMPRAS (CODIGO, COMPRA, PRODUTO, QUANTIDADE) values (4, 3, 11, 5)",
};

// Puts both dates into the filter's boxes as typed text in dd/mm/yyyy form, so the filter parses
// them the same way it would parse input from the screen.
void periodo(ListReportFilter& filtro, const char* inicial, const char* final) {
    filtro.txtDataInicial->setText(QString::fromLatin1(inicial));
    filtro.txtDataFinal->setText(QString::fromLatin1(final));
}

// Every test starts from the same four purchases in kCompras, and each test builds its report
// through a fresh filter window held in filtro_.
class RelatorioCompras : public ::testing::Test {
  protected:
    // The data_ member is built before this body runs, so the statements in kCompras are executed
    // against the connection that data_ has set up.
    RelatorioCompras() {
        for (const char* sql : kCompras) banco().ExecuteDirect(QString::fromUtf8(sql));
    }

    Connection& banco() { return *DM->SQLConnection1; }
    // Moves the named lookup dataset onto the row whose CODIGO matches, opening the dataset first
    // if it is closed. The filters read their chosen supplier, product, company or carrier from
    // that current row. Because ASSERT_TRUE only leaves this helper, a missing code fails the
    // test, but the caller keeps running.
    static void escolher(const char* chain, qint64 codigo) {
        ClientDataset& rows = *DM->dataset(QString::fromLatin1(chain));
        if (!rows.Active())
            rows.Open();
        ASSERT_TRUE(rows.Locate(QStringLiteral("CODIGO"), codigo));
    }
    // Shows the filter, lets `fill` set its boxes, builds the report and prepares it.
    const PreparedReport& gerar(const FilterFactory& factory,
                                const std::function<void(TFFiltroRelatorioCompras&)>& fill) {
        // Resetting the pointer destroys the previous filter first, so cases in one loop never
        // share boxes or state.
        filtro_.reset(factory());
        filtro_->show();
        fill(*filtro_);
        // gerar_relatorio fills FRelatorioCompras, and the pages are then prepared from that
        // form's QuickRep1.
        filtro_->gerar_relatorio();
        return FRelatorioCompras->QuickRep1->Prepare();
    }

    testdb::TestDataModule data_;
    std::unique_ptr<TFFiltroRelatorioCompras> filtro_;
};

// One row of the member table: which filter to build, how to fill it in, and the description line,
// listed codes, three summary values and company header it must print.
struct MemberCase {
    const char* name;
    FilterFactory factory;
    std::function<void(TFFiltroRelatorioCompras&)> fill;
    const char* descricao;
    QStringList listadas;  // the codes listed, in date order
    const char* total;
    const char* entradas;
    const char* fretes;
    const char* empresa;  // the company header's name
};

const char* const kVertexa = "INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA";

}  // namespace

TEST_F(RelatorioCompras, EachMemberListsItsPurchasesWithItsSumsFreightAndDescription) {
    const MemberCase cases[] = {
        {"período: no supplier, not listed but summed; its freight left out",
         make<TFFiltroRelatorioCompraPeriodo>(),
         [](auto& f) { periodo(f, "10/02/2024", "01/03/2024"); },
         "Relatório de compras referente ao período de 10/02/2024 até 01/03/2024.",
         {"1", "3"},
         "R$2.734,50",
         "R$300,00",
         "R$50,00",
         kVertexa},
        {"fornecedor",
         make<TFFiltroRelatorioComprasFornecedor>(),
         [](auto& f) {
             // Supplier 20 matches purchase 4 from 2023 and purchase 1 from 2024, listed in date
             // order. That gives 50,00 + 1.000,00 = 1.050,00 in total and 7,00 + 50,00 = 57,00 in
             // freight.
             periodo(f, "01/01/2023", "31/12/2024");
             escolher("FORNECEDOR", 20);
         },
         "Relatório de compras referente aos produtos fornecidos por: MADEIREIRA E SERRARIA "
         "VALE DO RIBEIRA LTDA, no período de 01/01/2023 até 31/12/2024.",
         {"4", "1"},
         "R$1.050,00",
         "R$100,00",
         "R$57,00",
         kVertexa},
        {"produto: a purchase once per item of the product, in every total",
         make<TFFiltroRelatoriosComprasProduto>(),
         [](auto& f) {
             // Purchase 1 has two items of product 10, so it is listed twice and every sum
             // doubles: 2 × 1.000,00 = 2.000,00, 2 × 100,00 = 200,00 down payment and 2 × 50,00 =
             // 100,00 freight.
             periodo(f, "01/01/2024", "31/12/2024");
             escolher("PRODUTOS", 10);
         },
         "Relatório de compras referente ao produto: MESA DE JANTAR EM MADEIRA MACIÇA, no "
         "período de 01/01/2024 até 31/12/2024.",
         {"1", "1"},
         "R$2.000,00",
         "R$200,00",
         "R$100,00",
         kVertexa},
        {"empresa: the header shows the chosen company; no freight prints R$0,00",
         make<TFFiltroRelatorioCompraEmpresa>(),
         [](auto& f) {
             // Choosing company 2 both narrows the list to purchase 3 and changes the company
             // header. Purchase 3 has no freight, so the freight total prints R$0,00.
             periodo(f, "01/01/2024", "31/12/2024");
             escolher("EMPRESA", 2);
         },
         "Relatório de compras referente aos produtos comprados para a empresa: MARCENARIA "
         "IRMÃOS ALBUQUERQUE DE CAMPINAS EIRELI, no período de 01/01/2024 até 31/12/2024.",
         {"3"},
         "R$1.234,50",
         "R$200,00",
         "R$0,00",
         "MARCENARIA IRMÃOS ALBUQUERQUE DE CAMPINAS EIRELI"},
        {"transportadora",
         make<TFFiltroRelatorioCompraTransportadora>(),
         [](auto& f) {
             // Carrier 40 carried purchases 1 and 2 in 2024. The total counts both, 1.000,00 +
             // 500,00 = 1.500,00, but only purchase 1 is listed and only its 50,00 of freight is
             // summed.
             periodo(f, "01/01/2024", "31/12/2024");
             escolher("TRANSPORTADORA", 40);
         },
         "Relatório de compras referente aos produtos transportados por: TRANSPORTADORA "
         "RODOVIÁRIA VALE DO PARAÍBA, no período de 01/01/2024 até 31/12/2024.",
         {"1"},
         "R$1.500,00",
         "R$100,00",
         "R$50,00",
         kVertexa},
    };
    // Worked sums for the period case: purchases 1, 2 and 3 fall between 10/02/2024 and
    // 01/03/2024, so the total is 1.000,00 + 500,00 + 1.234,50 = 2.734,50 and the down payments
    // are 100,00 + 0 + 200,00 = 300,00. Purchase 2 has no supplier, so the inner join keeps it out
    // of the listed codes. Only purchase 1's freight of 50,00 is counted, so the 30,00 of purchase
    // 2 is left out.
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets company 1 again before each case so that the company-2 choice made in the empresa
        // case cannot carry over into later cases.
        escolher("EMPRESA", 1);
        const PreparedReport& pages = gerar(c.factory, c.fill);
        const QStringList texts = textsOf(pages);
        EXPECT_TRUE(texts.contains(QStringLiteral("Relatório de Compras")));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.empresa)));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.descricao)));
        // Compares the codes in print order, so a duplicated row or rows in the wrong date order
        // fail this check.
        EXPECT_EQ(textsNamed(pages, QStringLiteral("CODIGO")), c.listadas);
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Valor Total das Compras: ")),
                  QString::fromUtf8(c.total));
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Total Pago em Entradas: ")),
                  QString::fromUtf8(c.entradas));
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Total em Frentes: ")),
                  QString::fromUtf8(c.fretes));
    }
}

TEST_F(RelatorioCompras, RowsShowSupplierAndValuesStripedCreamFirstUnderTheFooter) {
    // Over 2023–2024 the listed rows are purchase 4, then 1, then 3. Index 1 is therefore purchase
    // 1, whose condition is À VISTA and whose gross value is 1.010,00.
    const PreparedReport& pages = gerar(make<TFFiltroRelatorioCompraPeriodo>(),
                                        [](auto& f) { periodo(f, "01/01/2023", "31/12/2024"); });
    ASSERT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(textsNamed(pages, QStringLiteral("FORNECEDORES")),
              QStringList({"MADEIREIRA E SERRARIA VALE DO RIBEIRA LTDA",
                           "MADEIREIRA E SERRARIA VALE DO RIBEIRA LTDA",
                           "METALÚRGICA SÃO JOSÉ DOS PINHAIS"}));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("TIPO")).at(1), QStringLiteral("À VISTA"));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("DATA")).first(), QStringLiteral("28/02/2023"));
    // Row values are printed with a space after R$, while the summary totals in the other tests
    // are printed without one.
    EXPECT_EQ(textsNamed(pages, QStringLiteral("TOTAL_BRUTO")).at(1),
              QStringLiteral("R$ 1.010,00"));
    // The detail band alternates its background starting with cream, giving cream, white, cream
    // for the three rows.
    const std::vector<QColor> colours = detailColours(pages);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], kCream);
    EXPECT_EQ(colours[1], QColor(Qt::white));
    EXPECT_EQ(colours[2], kCream);
    for (const char* heading : {"Cód.", "Fornecedor", "N° Nota", "Cond. Pag.", "Data",
                                "Valor Entrada", "Valor Desconto", "Valor Bruto", "Valor Final"})
        EXPECT_NE(pages.page(1).findText(QString::fromUtf8(heading)), nullptr) << heading;
    EXPECT_NE(pages.page(1).findText(QStringLiteral("Nerabel")), nullptr);
    // Only one text named DESCONTOS is printed on the page, although three rows are listed.
    EXPECT_EQ(textsNamed(pages, QStringLiteral("DESCONTOS")).size(), 1);
    // Checks that no two printed texts overlap and that all of them stay inside the report's
    // printable area.
    expectTextsApart(pages.page(1), printableArea(*FRelatorioCompras->QuickRep1));
}

TEST_F(RelatorioCompras, AnEmptyCriterionStillPrintsTitleAndSummaryWithZeroTotals) {
    // No purchase falls in 2020. The title and summary band must still print, each total showing
    // R$0,00.
    const PreparedReport& pages = gerar(make<TFFiltroRelatorioCompraPeriodo>(),
                                        [](auto& f) { periodo(f, "01/01/2020", "31/12/2020"); });
    ASSERT_EQ(pages.PageCount(), 1);
    EXPECT_TRUE(textsNamed(pages, QStringLiteral("CODIGO")).isEmpty());
    EXPECT_NE(pages.page(1).findText(QStringLiteral("Relatório de Compras")), nullptr);
    for (const char* caption :
         {"Valor Total das Compras: ", "Total Pago em Entradas: ", "Total em Frentes: "})
        EXPECT_EQ(valueAfter(pages, QString::fromUtf8(caption)), QStringLiteral("R$0,00"))
            << caption;
}

TEST_F(RelatorioCompras, ABlankDateStopsWithTheConversionErrorAndMakesNoReport) {
    // Clearing the global first lets the last line show that the failed conversion happened before
    // any report form was created.
    FRelatorioCompras = nullptr;
    filtro_ = std::make_unique<TFFiltroRelatorioCompraPeriodo>(nullptr);
    filtro_->show();
    // The final date box keeps only its blank mask, so converting it throws ConversionError out of
    // gerar_relatorio.
    periodo(*filtro_, "01/01/2024", "  /  /    ");
    EXPECT_THROW(filtro_->gerar_relatorio(), ConversionError);
    EXPECT_TRUE(FRelatorioCompras.isNull());
}

// "Visualizar" previews a new report window each time, maximised; the
// filters start on the current year and the consult opens the period one by name.
TEST_F(RelatorioCompras, ThePeriodFilterOpensByNameAndPreviewsTheCurrentYear) {
    // The filters must be registered before createMenuWindow can build one by its class name.
    registerPurchasesWindows();
    for (const char* name : {"TFFiltroRelatorioCompraPeriodo", "TFFiltroRelatorioComprasFornecedor",
                             "TFFiltroRelatoriosComprasProduto", "TFFiltroRelatorioCompraEmpresa",
                             "TFFiltroRelatorioCompraTransportadora"})
        EXPECT_TRUE(menuWindowRegistered(QString::fromLatin1(name))) << name;
    Form& aberto = createMenuWindow(QStringLiteral("TFFiltroRelatorioCompraPeriodo"), nullptr);
    auto& filtro = dynamic_cast<TFFiltroRelatorioCompraPeriodo&>(aberto);
    filtro.show();
    const int ano = Clock::today().year();
    EXPECT_EQ(filtro.txtDataInicial->Text(), QStringLiteral("01/01/%1").arg(ano));
    EXPECT_EQ(filtro.txtDataFinal->Text(), QStringLiteral("31/12/%1").arg(ano));
    // Moves purchase 3 into the current year so that it falls inside the filter's default range.
    banco().ExecuteDirect(
        QStringLiteral("update TCOMPRAS set DATA = '%1-06-15' where CODIGO = 3").arg(ano));
    SeamScript script;
    QString total;
    // The preview is shown modally, so its checks run inside the script's handler while the dialog
    // is open, and the total is copied out for the check after the click.
    script.expectModal(QStringLiteral("ReportPreview"), [&](QDialog& shown) {
        auto& preview = dynamic_cast<ReportPreview&>(shown);
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        total = valueAfter(preview.pages(), QStringLiteral("Valor Total das Compras: "));
    });
    filtro.btnVisualizar->click();
    script.verify();
    EXPECT_EQ(total, QStringLiteral("R$1.234,50"));
    // The window from createMenuWindow has no parent, so the test deletes it itself.
    delete &filtro;
}

TEST_F(RelatorioCompras, RendersTheFiltersAndAPageWithLongValues) {
    QDir().mkpath(kPngFolder);
    // Adds fifty purchases of supplier 20 with large values, so the report runs over several
    // pages. Their dates fall from 02/05/2024 to 29/05/2024 (day 1 + compra % 28). Each note
    // number is compra × 1111111; for example, 149 gives 165555539.
    for (int compra = 100; compra < 150; ++compra) {
        Query insert(banco());
        insert.setSQL(QStringLiteral(
            "insert into TCOMPRAS (CODIGO, NR_NOTA, DATA, TIPO, FORNECEDOR, TOTAL_BRUTO, "
            "VALOR_DESCONTOS, VALOR_TOTAL, VALOR_ENTRADA, VALOR_FRETE) values (:c, :nota, :data, "
            "'CHEQUE À PRAZO', 20, 999999.99, 12345.67, 987654.32, 123456.78, 4567.89)"));
        insert.ParamByName(QStringLiteral("c")).setAsInteger(compra);
        insert.ParamByName(QStringLiteral("nota")).setAsString(QString::number(compra * 1111111));
        insert.ParamByName(QStringLiteral("data")).setAsDate(QDate(2024, 5, 1 + compra % 28));
        insert.ExecSQL();
    }
    escolher("FORNECEDOR", 20);
    TFFiltroRelatorioComprasFornecedor fornecedor(nullptr);
    fornecedor.show();
    // Lets the shown window finish painting before it is grabbed into a PNG.
    QTest::qWait(20);
    EXPECT_TRUE(fornecedor.grab().save(kPngFolder + "/filtro-compras-fornecedor.png"));
    periodo(fornecedor, "01/01/2024", "31/12/2024");
    fornecedor.gerar_relatorio();
    const PreparedReport& pages = FRelatorioCompras->QuickRep1->Prepare();
    EXPECT_TRUE(pages.page(1).toImage(1.5).save(kPngFolder + "/relatorio-compras.png"));
    EXPECT_TRUE(
        pages.page(pages.PageCount()).toImage(1.5).save(kPngFolder + "/relatorio-compras-fim.png"));
    // Checks every page, not only the first, for overlapping texts or texts outside the printable
    // area.
    for (int number = 1; number <= pages.PageCount(); ++number)
        expectTextsApart(pages.page(number), printableArea(*FRelatorioCompras->QuickRep1));
    escolher("PRODUTOS", 10);
    TFFiltroRelatoriosComprasProduto produto(nullptr);
    produto.show();
    QTest::qWait(20);
    EXPECT_TRUE(produto.grab().save(kPngFolder + "/filtro-compras-produto.png"));
    TFFiltroRelatorioCompraEmpresa empresa(nullptr);
    empresa.show();
    QTest::qWait(20);
    EXPECT_TRUE(empresa.grab().save(kPngFolder + "/filtro-compras-empresa.png"));
}
