// The production order reports on their prepared pages: the orders of a
// period (newest first, counted by their own date, totals restarted at each
// preparation, a zero total with its units digit), the orders of one
// employee (code box and list in step, an empty box listing none), the
// products by status and the raw materials with the average unit price.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>

#include "forms/MenuWindows.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "production/UFiltrosOrdemProducao.h"
#include "production/URelatorioOrdemProducao.h"
#include "tests/production/ProductionReportFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// In these reports the first detail band is cream.
const QColor kCream(255, 251, 240);

// Sets the period through the base filter's two date boxes, which the report reads when it is
// generated.
void periodo(ListReportFilter& filtro, const QString& inicial, const QString& final) {
    filtro.txtDataInicial->setText(inicial);
    filtro.txtDataFinal->setText(final);
}

// Uses the four orders, their items and their materials from the report fixture.
class RelatoriosOrdemProducao : public ProductionReportFixture {};

}  // namespace

TEST_F(RelatoriosOrdemProducao, TheMenuItemsAndTheStockButtonOpenTheirWindows) {
    for (const char* window :
         {"TFFiltroRelatorioOrdemProducao", "TFFiltroOrdemProducaoPorFuncionario",
          "TFFiltroProdFabricados", "TFFiltroMateriaOrdemProducao", "TFGraficoOrdemProducao",
          "TFGraficoOrdemProducaoQtd", "TFGraficoOrdemProducaoPeriodo",
          "TFFiltroRelatorioMateriaPrima"})
        EXPECT_TRUE(menuWindowRegistered(QString::fromLatin1(window))) << window;
}

// The average is subtotal over quantity, so 1500 / 3 = 500. A zero quantity gives 0 instead of
// dividing.
TEST(PrecoUnitarioMedio, IsTheValueOverTheQuantityOrZero) {
    EXPECT_DOUBLE_EQ(precoUnitarioMedio(1500, 3), 500);
    EXPECT_DOUBLE_EQ(precoUnitarioMedio(480, 0), 0);
    EXPECT_DOUBLE_EQ(precoUnitarioMedio(0, 0), 0);
}

TEST_F(RelatoriosOrdemProducao, OrderListNewestFirstByTheOrdersOwnDateWithTotals) {
    struct Case {
        const char* name;
        const char* inicial;
        const char* final;
        QStringList codigos;
        const char* custo;
        const char* lucro;
        const char* valor;
    };
    // For the whole period, the cost is 400 + 0 + 100 + 0 = 500, the profit 600 + 200 = 800 and
    // the value 1000 + 300 = 1300. The orders run newest first by DATA: 4 (April 2024), 2 (March),
    // 1 (February), then 3 (2023).
    const Case cases[] = {
        {"the default period",
         "01/01/2000",
         "31/12/2100",
         {"4", "2", "1", "3"},
         "R$500,00",
         "R$800,00",
         "R$1.300,00"},
        {"2024", "01/01/2024", "31/12/2024", {"4", "2", "1"}, "R$400,00", "R$600,00", "R$1.000,00"},
        // Order 3 started in February 2024 but is dated 2023.
        {"february, bounds included",
         "10/02/2024",
         "29/02/2024",
         {"1"},
         "R$400,00",
         "R$600,00",
         "R$1.000,00"},
        {"only zero totals", "01/03/2024", "31/03/2024", {"2"}, "R$0,00", "R$0,00", "R$0,00"},
    };
    // The default period spans 2000 to 2100, so every order is listed.
    TFFiltroRelatorioOrdemProducao& filtro = open(FFiltroRelatorioOrdemProducao);
    EXPECT_EQ(filtro.txtDataInicial->Text(), QStringLiteral("01/01/2000"));
    EXPECT_EQ(filtro.txtDataFinal->Text(), QStringLiteral("31/12/2100"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        periodo(filtro, QString::fromLatin1(c.inicial), QString::fromLatin1(c.final));
        filtro.gerar_relatorio();
        Report& report = *FRelatorioOrdemProducao->QuickRep1;
        // Preparing twice checks that the totals restart at each preparation instead of doubling.
        report.Prepare();
        const PreparedReport& pages = report.Prepare();  // as printed from the preview
        EXPECT_EQ(textsNamed(pages, QStringLiteral("CODIGO")), c.codigos);
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Custo Total em Matérias Primas: ")),
                  QString::fromLatin1(c.custo));
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Possível Lucro Total: ")),
                  QString::fromLatin1(c.lucro));
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Valor Total dos Produtos: ")),
                  QString::fromLatin1(c.valor));
        // The title repeats the period exactly as it was typed.
        EXPECT_TRUE(textsOf(pages).contains(
            QStringLiteral("Relatório de Ordens de Produção no período de %1 à %2")
                .arg(QString::fromLatin1(c.inicial), QString::fromLatin1(c.final))));
    }
    // This is the last preparation, March's, which holds only order 2.
    const PreparedReport& pages = FRelatorioOrdemProducao->QuickRep1->prepared();
    const QStringList texts = textsOf(pages);
    for (const char* fixed :
         {"Relatório de Ordem de Produção", "Código", "Descrição", "Funcionário Responsável",
          "Data", "Custo em Matérias", "Possível Lucro", "Valor Produtos", "Vertexa",
          "INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(fixed))) << fixed;
    EXPECT_EQ(textsNamed(pages, QStringLiteral("NOME_FUNCIONARIO")),
              QStringList({"ANA PAULA RODRIGUES"}));
    // The single row of March gets the first colour, cream.
    EXPECT_EQ(detailColours(pages), std::vector<QColor>({kCream}));
}

TEST_F(RelatoriosOrdemProducao, TheStripesStartCreamAtEveryPreparation) {
    TFFiltroRelatorioOrdemProducao& filtro = open(FFiltroRelatorioOrdemProducao);
    filtro.gerar_relatorio();
    Report& report = *FRelatorioOrdemProducao->QuickRep1;
    report.Prepare();
    const std::vector<QColor> colours = detailColours(report.Prepare());
    // Four orders alternate starting with cream, even after the report is prepared twice.
    EXPECT_EQ(colours, std::vector<QColor>({kCream, QColor(Qt::white), kCream, QColor(Qt::white)}));
}

TEST_F(RelatoriosOrdemProducao, EmployeeCodeAndListStayInStepAndNarrowTheOrders) {
    TFFiltroOrdemProducaoPorFuncionario& filtro = open(FFiltroOrdemProducaoPorFuncionario);
    // The employee list opens empty, with the focus on the start date.
    EXPECT_EQ(filtro.DBLookupComboBox2->Text(), QString());
    EXPECT_TRUE(filtro.txtDataInicial->hasFocus());

    filtro.txtFuncionario->setText(QStringLiteral("3"));
    filtro.txtFuncionarioExit();
    EXPECT_EQ(filtro.DBLookupComboBox2->Text(), QStringLiteral("CARLOS EDUARDO PEREIRA DA SILVA"));
    // No employee has code 99, so the list keeps its previous name instead of clearing.
    filtro.txtFuncionario->setText(QStringLiteral("99"));  // nobody: the list stays
    filtro.txtFuncionarioExit();
    EXPECT_EQ(filtro.DBLookupComboBox2->Text(), QStringLiteral("CARLOS EDUARDO PEREIRA DA SILVA"));
    // Choosing in the list writes that employee's code into the code box.
    filtro.DBLookupComboBox2->choose(filtro.DBLookupComboBox2->findText("ANA PAULA RODRIGUES"));
    filtro.DBLookupComboBox2Click();
    EXPECT_EQ(filtro.txtFuncionario->Text(), QStringLiteral("4"));

    struct Case {
        const char* codigo;
        QStringList ordens;
    };
    // Employee 3 owns orders 4, 1 and 3, newest first. An empty code or 0 matches no employee and
    // lists no orders.
    const Case cases[] = {{"3", {"4", "1", "3"}}, {"4", {"2"}}, {"", {}}, {"0", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        filtro.txtFuncionario->setText(QString::fromLatin1(c.codigo));
        filtro.txtFuncionarioExit();
        filtro.gerar_relatorio();
        const PreparedReport& pages = FRelatorioOrdemProducao->QuickRep1->Prepare();
        EXPECT_EQ(textsNamed(pages, QStringLiteral("CODIGO")), c.ordens);
    }
    filtro.txtFuncionario->setText(QStringLiteral("3"));
    filtro.txtFuncionarioExit();
    filtro.gerar_relatorio();
    // The title appends the responsible employee's name to the period.
    EXPECT_TRUE(textsOf(FRelatorioOrdemProducao->QuickRep1->Prepare())
                    .contains(QStringLiteral(
                        "Relatório de Ordens de Produção no período de 01/01/2000 à 31/12/2100 "
                        "cujo funcionário responsável é CARLOS EDUARDO PEREIRA DA SILVA")));
}

TEST_F(RelatoriosOrdemProducao, ACodeOrADateThatIsNoneEndsTheRunWithTheConversionError) {
    TFFiltroOrdemProducaoPorFuncionario& filtro = open(FFiltroOrdemProducaoPorFuncionario);
    // Nulled so the check at the end shows that no report window was built by the failing runs.
    FRelatorioOrdemProducao = nullptr;
    // "3A" is not an integer, so both leaving the box and generating throw ConversionError.
    filtro.txtFuncionario->setText(QStringLiteral("3A"));
    EXPECT_THROW(filtro.txtFuncionarioExit(), ConversionError);
    EXPECT_THROW(filtro.gerar_relatorio(), ConversionError);
    filtro.txtFuncionario->setText(QStringLiteral("3"));
    // 31/02/2024 is no date, so generating throws even with a valid code.
    filtro.txtDataFinal->setText(QStringLiteral("31/02/2024"));
    EXPECT_THROW(filtro.gerar_relatorio(), ConversionError);
    EXPECT_TRUE(FRelatorioOrdemProducao.isNull());

    // Through the button, the same failure reaches the user as an error message that names the bad
    // date.
    SeamScript script;
    script.expectErrorContaining(QStringLiteral("31/02/2024"));
    filtro.btnVisualizar->click();
    script.verify();
}

TEST_F(RelatoriosOrdemProducao, ProductsByStatusWithTheAveragePriceAndTotals) {
    struct Case {
        const char* escolha;
        const char* descricao;
        QStringList linhas;  // code, status, average price, quantity
        const char* valor;
        const char* quantidade;
    };
    // For product 10 FABRICADO, orders 1 and 2 give (1000 + 1500) / (2 + 3) = 500. Product 11
    // ENCOMENDADO gives 480 / 4 = 120, and CANCELADO gives 0 / 0 → 0. In total: value 1000 + 480 +
    // 500 + 1500 + 1200 = 4680, quantity 2 + 4 + 1 + 3 + 10 = 20.
    const Case cases[] = {
        {"TODOS",
         "",
         {"11 CANCELADO R$0,00 0", "11 EM FABRICAÇÃO R$120,00 10", "11 ENCOMENDADO R$120,00 4",
          "10 ENCOMENDADO R$500,00 1", "10 FABRICADO R$500,00 5"},
         "R$4.680,00",
         "20"},
        {"APENAS FABRICADOS",
         ", cujo status é FABRICADO",
         {"10 FABRICADO R$500,00 5"},
         "R$2.500,00",
         "5"},
        {"APENAS ENCOMENDADOS",
         ", cujo status é ENCOMENDADO",
         {"11 ENCOMENDADO R$120,00 4", "10 ENCOMENDADO R$500,00 1"},
         "R$980,00",
         "5"},
        // A zero quantity total prints its zero, as the money beside it does.
        {"APENAS CANCELADOS",
         ", cujo status é CANCELADO",
         {"11 CANCELADO R$0,00 0"},
         "R$0,00",
         "0"},
        {"APENAS EM FABRICAÇÃO",
         ", cujo status é EM FABRICAÇÃO",
         {"11 EM FABRICAÇÃO R$120,00 10"},
         "R$1.200,00",
         "10"},
    };
    TFFiltroProdFabricados& filtro = open(FFiltroProdFabricados);
    EXPECT_EQ(filtro.RadioGroup1->checkedButton()->text(), QStringLiteral("TODOS"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escolha);
        // Selects the status filter by its caption.
        for (QAbstractButton* button : filtro.RadioGroup1->buttons())
            if (button->text() == QString::fromUtf8(c.escolha))
                button->setChecked(true);
        filtro.gerar_relatorio();
        const PreparedReport& pages = FRelatorioProdutosOP->QuickRep1->Prepare();
        const QStringList codigos = textsNamed(pages, QStringLiteral("PRODUTO"));
        const QStringList status = textsNamed(pages, QStringLiteral("STATUS"));
        const QStringList precos = textsNamed(pages, QStringLiteral("txtPrecoUnit"));
        const QStringList quantidades = textsNamed(pages, QStringLiteral("QUANTIDADE"));
        // Joins the four columns index by index; `value()` gives an empty string where a column is
        // shorter.
        QStringList linhas;
        for (qsizetype i = 0; i < codigos.size(); ++i)
            linhas << QStringList{codigos[i], status.value(i), precos.value(i),
                                  quantidades.value(i)}
                          .join(QLatin1Char(' '));
        // By description; the lines of one product come in any order of status.
        QStringList esperadas = c.linhas;
        // Products must follow description order (CADEIRA before MESA). Within a product, the
        // status order is free, so the lines are compared after sorting.
        QStringList ordem;
        for (const QString& linha : esperadas) ordem << linha.section(' ', 0, 0);
        EXPECT_EQ(codigos, ordem);
        linhas.sort();
        esperadas.sort();
        EXPECT_EQ(linhas, esperadas);
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Valor Total dos Produtos: ")),
                  QString::fromLatin1(c.valor));
        EXPECT_EQ(valueAfter(pages, QStringLiteral("Quantidade Total: ")),
                  QString::fromLatin1(c.quantidade));
        EXPECT_TRUE(textsOf(pages).contains(
            QStringLiteral("Relatório de Produtos das Ordens de Produção no período de "
                           "01/01/2000 à 31/12/2100") +
            QString::fromUtf8(c.descricao)));
    }
    // This is the last case's preparation, EM FABRICAÇÃO only.
    const QStringList texts = textsOf(FRelatorioProdutosOP->QuickRep1->prepared());
    for (const char* fixed :
         {"Relatório de Produtos em Ordem de Produção", "Descrição do Produto", "Preço Unit.*",
          "Quant.", "Subtotal", "Status", "* Preço Unitário Médio", "Vertexa"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(fixed))) << fixed;
    EXPECT_TRUE(texts.contains(QStringLiteral("CADEIRA ESTOFADA")));
}

// The 2024 period keeps orders 1 and 2. CHAPA gives 150 / 3 = 50 and 100 / 2 = 50, and PARAFUSO 25
// / 100 = 0,25. The totals are 150 + 25 + 100 = 275 and 3 + 100 + 2 = 105.
TEST_F(RelatoriosOrdemProducao, RawMaterialsByNameAndStatusWithAnEmptyDescription) {
    TFFiltroMateriaOrdemProducao& filtro = open(FFiltroMateriaOrdemProducao);
    periodo(filtro, QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"));
    filtro.gerar_relatorio();
    const PreparedReport& pages = FRelatorioMateriaOrdemProducao->QuickRep1->Prepare();
    QStringList linhas;
    const QStringList nomes = textsNamed(pages, QStringLiteral("NOME"));
    const QStringList status = textsNamed(pages, QStringLiteral("STATUS"));
    const QStringList precos = textsNamed(pages, QStringLiteral("txtPrecoUnit"));
    for (qsizetype i = 0; i < nomes.size(); ++i)
        linhas << nomes[i] + " | " + status.value(i) + " | " + precos.value(i);
    ASSERT_EQ(linhas.size(), 3);
    // By name, PARAFUSO comes after both CHAPA lines, whose mutual order is free.
    EXPECT_EQ(linhas.last(), QStringLiteral("PARAFUSO SEXTAVADO | ENCOMENDADO | R$0,25"));
    linhas.removeLast();
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({"CHAPA DE MDF 15 MM | ENCOMENDADO | R$50,00",
                                   "CHAPA DE MDF 15 MM | FABRICADO | R$50,00"}));
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Valor Total das Matérias Primas: ")),
              QStringLiteral("R$275,00"));
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Quantidade Total: ")), QStringLiteral("105"));
    // No status filter applies here, so the description caption stays empty.
    EXPECT_EQ(FRelatorioMateriaOrdemProducao->txtDescricao->Caption(), QString());
    const QStringList texts = textsOf(pages);
    for (const char* fixed : {"Relatório de Matérias Primas em Ordem de Produção",
                              "Descrição da Matéria Prima", "* Preço Unitário Médio", "Vertexa"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(fixed))) << fixed;
}
