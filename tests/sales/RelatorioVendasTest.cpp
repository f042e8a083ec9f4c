// The sales list through its eight filters: each member's criterion, client
// join, sums and description line on the small sales database; preview and
// print; an empty criterion; the conversion errors that show no report.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "sales/UFiltroRelatorioVendas.h"
#include "tests/report/PageChecks.h"
#include "tests/report/PdfTools.h"
#include "tests/sales/SalesReportFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// This is the colour of the first detail row. Rows alternate cream, white, cream.
const QColor kCream(255, 251, 240);

using FilterFactory = std::function<TFFiltroRelatorioVendas*()>;

// The factory builds a new parentless filter of type T, and gerar takes ownership of it through
// filtro_.
template <class T>
FilterFactory make() {
    return [] { return new T(nullptr); };
}

void periodo(TFFiltroRelatorioVendas& filtro, const char* inicial, const char* final) {
    filtro.txtDataInicial->setText(QString::fromLatin1(inicial));
    filtro.txtDataFinal->setText(QString::fromLatin1(final));
}

class RelatorioVendas : public SalesReportFixture {
  protected:
    // Shows the filter, lets `fill` set its boxes, builds the report and prepares it.
    const PreparedReport& gerar(const FilterFactory& factory,
                                const std::function<void(TFFiltroRelatorioVendas&)>& fill) {
        filtro_.reset(factory());
        filtro_->show();
        fill(*filtro_);
        filtro_->gerar_relatorio();
        return FRelatorioVendas->QuickRep1->Prepare();
    }

    std::unique_ptr<TFFiltroRelatorioVendas> filtro_;
};

// Each case holds the filter to build, how to fill it, the expected description line, the sale
// codes listed in date order, and both printed totals.
struct MemberCase {
    const char* name;
    FilterFactory factory;
    std::function<void(TFFiltroRelatorioVendas&)> fill;
    const char* descricao;
    QStringList listadas;  // the codes listed, in date order
    const char* total;
    const char* entradas;
};

}  // namespace

TEST_F(RelatorioVendas, EachMemberListsItsSalesWithItsJoinSumsAndDescription) {
    // The sums can cover sales the list leaves out. In February 2024, sale 1 (R$1.000,00) is
    // listed and sale 2 (R$500,00, no client) is not, yet the total is R$1.500,00. Across 2024,
    // 1.000 + 500 + 1.234,50 = 2.734,50.
    const MemberCase cases[] = {
        {"dia: a sale without client is listed (left join)",
         make<TFFiltroRelatorioVendasDia>(),
         [](auto& f) { f.txtDia->setText(QStringLiteral("29/02/2024")); },
         "Relatório de vendas referente ao dia 29/02/2024.",
         {"2"},
         "R$500,00",
         "R$0,00"},
        {"mês: the inner join leaves sale 2 out, the sums count it",
         make<TFFiltroRelatorioVendasMes>(),
         [](auto& f) {
             f.txtMes->setText(QStringLiteral("Fevereiro"));
             f.txtAno->setText(QStringLiteral("2024"));
         },
         "Relatório de vendas referente ao mês de Fevereiro do ano de 2024.",
         {"1"},
         "R$1.500,00",
         "R$100,00"},
        {"mês: February of a common year ends on the 28th",
         make<TFFiltroRelatorioVendasMes>(),
         [](auto& f) {
             f.txtMes->setText(QStringLiteral("Fevereiro"));
             f.txtAno->setText(QStringLiteral("2023"));
         },
         "Relatório de vendas referente ao mês de Fevereiro do ano de 2023.",
         {"4"},
         "R$50,00",
         "R$0,00"},
        {"ano: both ends of the year included",
         make<TFFiltroRelatorioVendasAno>(),
         [](auto& f) { f.txtAno->setText(QStringLiteral("2024")); },
         "Relatório de vendas referente ao ano de 2024.",
         {"1", "3"},
         "R$2.734,50",
         "R$100,00"},
        {"período: left join",
         make<TFFiltroRelatorioVendasPeriodo>(),
         [](auto& f) { periodo(f, "10/02/2024", "01/03/2024"); },
         "Relatório de vendas referente ao período de 10/02/2024 até 01/03/2024.",
         {"1", "2", "3"},
         "R$2.734,50",
         "R$100,00"},
        {"cliente: the current row of the clients",
         make<TFFiltroRelatorioVendasPorCliente>(),
         [](auto& f) {
             periodo(f, "01/01/2023", "31/12/2024");
             // The cliente filter takes whichever client is current, so making client 7 current
             // selects that client.
             escolher("CLIENTE", 7);
         },
         "Relatório de vendas referente ao cliente MARIA APARECIDA DOS SANTOS OLIVEIRA, no "
         "período de 01/01/2023 até 31/12/2024.",
         {"4", "1"},
         "R$1.050,00",
         "R$100,00"},
        {"vendedor",
         make<TFFiltroRelatorioVendasPorVendedor>(),
         [](auto& f) {
             periodo(f, "01/01/2024", "31/12/2024");
             escolher("VENDEDOR", 5);
         },
         "Relatório de vendas referente ao vendedor ANA PAULA, no período de 01/01/2024 até "
         "31/12/2024.",
         {"3"},
         "R$1.234,50",
         "R$0,00"},
        {"estado: the sums join the clients too",
         make<TFFiltroRelatorioVendasPorEstado>(),
         [](auto& f) {
             // cbEstado exists only on the state filter, while fill receives the base class. The
             // filter keeps its default period, as the description shows.
             auto& estado = dynamic_cast<TFFiltroRelatorioVendasPorEstado&>(f);
             estado.cbEstado->setText(QStringLiteral("SP"));
         },
         "Relatório de venda do estado SP no período de 01/01/2000 à 31/12/2100.",
         {"4", "1"},
         "R$1.050,00",
         "R$100,00"},
        {"fornecedor: a sale with two of its products counts once",
         make<TFFiltroRelatorioVendasPorFornecedor>(),
         [](auto& f) {
             periodo(f, "01/01/2024", "31/12/2024");
             escolher("FORNECEDOR", 20);
         },
         "Relatório de vendas referente aos produtos fornecidos por: MADEIREIRA SUL, no período "
         "de 01/01/2024 até 31/12/2024.",
         {"1"},
         "R$1.000,00",
         "R$100,00"},
        {"fornecedor: list and sums alike",
         make<TFFiltroRelatorioVendasPorFornecedor>(),
         [](auto& f) {
             periodo(f, "01/01/2024", "31/12/2024");
             escolher("FORNECEDOR", 21);
         },
         "Relatório de vendas referente aos produtos fornecidos por: METALÚRGICA SÃO JOSÉ, no "
         "período de 01/01/2024 até 31/12/2024.",
         {"1", "3"},
         "R$2.734,50",
         "R$100,00"},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PreparedReport& pages = gerar(c.factory, c.fill);
        const QStringList texts = textsOf(pages);
        EXPECT_TRUE(texts.contains(QStringLiteral("Relatório de Vendas")));
        EXPECT_TRUE(texts.contains(QStringLiteral("INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA")));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.descricao)));
        // textsNamed collects, in print order, the texts printed by the element named CODIGO.
        EXPECT_EQ(textsNamed(pages, QStringLiteral("CODIGO")), c.listadas);
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Total das Vendas: ")),
                  QString::fromUtf8(c.total));
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Total Recebido em Entradas: ")),
                  QString::fromUtf8(c.entradas));
    }
}

TEST_F(RelatorioVendas, RowsShowClientSellerAndValuesStripedCreamFirstUnderTheFooter) {
    const PreparedReport& pages = gerar(make<TFFiltroRelatorioVendasPeriodo>(),
                                        [](auto& f) { periodo(f, "01/01/2024", "31/12/2024"); });
    ASSERT_EQ(pages.PageCount(), 1);
    // Sale 2 has no client and prints an empty name, yet it stays in the list.
    EXPECT_EQ(textsNamed(pages, QStringLiteral("CLIENTES")),
              QStringList({"MARIA APARECIDA DOS SANTOS OLIVEIRA", "", "JOÃO BATISTA FERREIRA"}));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("VENDEDORES")),
              QStringList({"CARLOS EDUARDO PEREIRA DA SILVA", "ANA PAULA", "ANA PAULA"}));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("TIPO")).first(), QStringLiteral("À VISTA"));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("DATA")).first(), QStringLiteral("10/02/2024"));
    const std::vector<QColor> colours = detailColours(pages);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], kCream);
    EXPECT_EQ(colours[1], QColor(Qt::white));
    EXPECT_EQ(colours[2], kCream);
    for (const char* heading : {"Cód.", "Cliente", "Vendedor", "N° Nota", "Cond. Pag.", "Data",
                                "Valor Desconto", "Valor Entrada", "Valor Total"}) {
        EXPECT_NE(pages.page(1).findText(QString::fromUtf8(heading)), nullptr) << heading;
    }
    EXPECT_NE(pages.page(1).findText(QStringLiteral("Nerabel")), nullptr);
    EXPECT_NE(pages.page(1).findText(QStringLiteral("www.vertexa.com.br")), nullptr);
    EXPECT_EQ(textsNamed(pages, QStringLiteral("DESCONTOS")).size(), 1);
    // The check measures the first page's texts against the report's printable area.
    expectTextsApart(pages.page(1), printableArea(*FRelatorioVendas->QuickRep1));
}

TEST_F(RelatorioVendas, AnEmptyCriterionStillPrintsTitleAndSummaryWithZeroTotals) {
    // No sale falls on that day, yet the report still has one page with title and summary.
    const PreparedReport& pages = gerar(make<TFFiltroRelatorioVendasDia>(), [](auto& f) {
        f.txtDia->setText(QStringLiteral("01/01/2020"));
    });
    ASSERT_EQ(pages.PageCount(), 1);
    EXPECT_TRUE(textsNamed(pages, QStringLiteral("CODIGO")).isEmpty());
    EXPECT_NE(pages.page(1).findText(QStringLiteral("Relatório de Vendas")), nullptr);
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Total das Vendas: ")), QStringLiteral("R$0,00"));
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Total Recebido em Entradas: ")),
              QStringLiteral("R$0,00"));
}

TEST_F(RelatorioVendas, BadBoxesStopWithTheConversionErrorAndMakeNoReport) {
    struct BadCase {
        const char* name;
        FilterFactory factory;
        std::function<void(TFFiltroRelatorioVendas&)> fill;
    };
    const BadCase cases[] = {
        {"a day that does not exist", make<TFFiltroRelatorioVendasDia>(),
         [](auto& f) { f.txtDia->setText(QStringLiteral("31/02/2024")); }},
        {"a blank period box", make<TFFiltroRelatorioVendasPeriodo>(),
         [](auto& f) { periodo(f, "01/01/2024", "  /  /    "); }},
        {"a year that is no number", make<TFFiltroRelatorioVendasAno>(),
         [](auto& f) { f.txtAno->setText(QStringLiteral("20a4")); }},
        {"a month name not in the list", make<TFFiltroRelatorioVendasMes>(),
         [](auto& f) {
             // The month must match a name in the list exactly, so lower-case "fevereiro" fails.
             f.txtMes->setText(QStringLiteral("fevereiro"));
             f.txtAno->setText(QStringLiteral("2024"));
         }},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the global first means isNull afterwards shows the failed attempt made no
        // report window.
        FRelatorioVendas = nullptr;
        filtro_.reset(c.factory());
        filtro_->show();
        c.fill(*filtro_);
        EXPECT_THROW(filtro_->gerar_relatorio(), ConversionError);
        EXPECT_TRUE(FRelatorioVendas.isNull());
    }
}

TEST_F(RelatorioVendas, VisualizarPreviewsMaximisedAndImprimirPrintsTheSameTotals) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("vendas.pdf"));
    PrintRoute route(file);
    // The year filter is used so that the totals can be compared with the 2024 case above.
    filtro_ = std::make_unique<TFFiltroRelatorioVendasAno>(nullptr);
    filtro_->show();
    filtro_->txtAno->setText(QStringLiteral("2024"));
    SeamScript script;
    QString previewTotal;
    script.expectModal(QStringLiteral("ReportPreview"), [&](QDialog& shown) {
        auto& preview = dynamic_cast<ReportPreview&>(shown);
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_FALSE(preview.windowFlags() & Qt::WindowMinimizeButtonHint);
        previewTotal = valueAfter(preview.pages(), QStringLiteral("Total das Vendas: "));
    });
    filtro_->btnVisualizar->click();
    script.verify();
    QPointer<TFRelatorioVendas> previewed = FRelatorioVendas;

    filtro_->btnImprimir->click();

    // Each click makes a new report window, so the print is checked against a report of its own.
    EXPECT_NE(FRelatorioVendas, previewed);  // a new report window per click
    EXPECT_EQ(previewTotal, QStringLiteral("R$2.734,50"));
    EXPECT_EQ(
        valueAfter(FRelatorioVendas->QuickRep1->prepared(), QStringLiteral("Total das Vendas: ")),
        previewTotal);
    // The PDF check comes last, so the total checks have already run when the tools are missing.
    if (!pdfToolsPresent()) {
        GTEST_SKIP() << "poppler-utils not installed";
    }
    EXPECT_TRUE(
        pdfText(file).contains(QStringLiteral("Relatório de vendas referente ao ano de 2024.")));
}

TEST_F(RelatorioVendas, FiltersShowTheirDefaultsAndTheCurrentParty) {
    // The filter's client list shows whichever client is current when the filter is built.
    escolher("CLIENTE", 8);
    TFFiltroRelatorioVendasPorCliente cliente(nullptr);
    cliente.show();
    const QDate hoje = Clock::today();
    EXPECT_EQ(cliente.txtDataInicial->Text(), QStringLiteral("01/01/%1").arg(hoje.year()));
    EXPECT_EQ(cliente.txtDataFinal->Text(), QStringLiteral("31/12/%1").arg(hoje.year()));
    EXPECT_EQ(cliente.DBLookupComboBox1->Text(), QStringLiteral("JOÃO BATISTA FERREIRA"));
    EXPECT_EQ(cliente.windowTitle(), QStringLiteral("Filtro de Relatório de vendas por Cliente"));

    TFFiltroRelatorioVendasMes mes(nullptr);
    mes.show();
    // The month defaults to today's month name, indexed month - 1 into the list.
    EXPECT_EQ(mes.txtMes->Text(), nomesDosMeses().at(hoje.month() - 1));
    EXPECT_EQ(mes.txtAno->Text(), QString::number(hoje.year()));

    TFFiltroRelatorioVendasPorEstado estado(nullptr);
    estado.show();
    EXPECT_EQ(estado.txtDataInicial->Text(), QStringLiteral("01/01/2000"));
    EXPECT_EQ(estado.txtDataFinal->Text(), QStringLiteral("31/12/2100"));
    // The state filter's list must hold exactly 27 entries.
    EXPECT_EQ(estado.cbEstado->count(), 27);
}

TEST_F(RelatorioVendas, EnterInTheLastDateOfThePeriodPreviews) {
    filtro_ = std::make_unique<TFFiltroRelatorioVendasPeriodo>(nullptr);
    filtro_->show();
    periodo(*filtro_, "01/01/2024", "31/12/2024");
    filtro_->txtDataFinal->setFocus();
    SeamScript script;
    script.expectModal(QStringLiteral("ReportPreview"), [](QDialog& shown) {
        auto& preview = dynamic_cast<ReportPreview&>(shown);
        EXPECT_EQ(textsNamed(preview.pages(), QStringLiteral("CODIGO")),
                  QStringList({"1", "2", "3"}));
    });
    // Enter in the final date box previews at once, listing all three 2024 sales.
    QTest::keyClick(filtro_->txtDataFinal, Qt::Key_Return);
    script.verify();
}
