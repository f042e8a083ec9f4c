// The sales of one product and of one product group, and the four rankings:
// their rows, running totals and positions restarted at every preparation,
// stripes, the cost at today's purchase price, the received amounts looked
// up by seller name, namesakes merged, the arrears' name bounds and preview.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <memory>

#include "platform/report/ReportPreview.h"
#include "platform/ui/Edit.h"
#include "sales/UFiltroRelatorioProdutosVendidos.h"
#include "sales/UFiltroRelatoriosRanking.h"
#include "sales/URelatorioProdutosVendidos.h"
#include "sales/URelatoriosRanking.h"
#include "tests/sales/SalesReportFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// The stripe colour, compared exactly against band and text colours, so it must match the reports'
// stripe colour to the last component.
const QColor kCream(255, 251, 240);

// Types both dates as dd/MM/yyyy text, as a user would; every test that calls it does so before
// gerar_relatorio, which builds the report from these fields.
void periodo(ListReportFilter& filtro, const char* inicial, const char* final) {
    filtro.txtDataInicial->setText(QString::fromLatin1(inicial));
    filtro.txtDataFinal->setText(QString::fromLatin1(final));
}

class RelatoriosProdutosRanking : public SalesReportFixture {
  protected:
    // Inserts one TCONTREC row with bound parameters: estado is stored exactly as given, so case
    // variants such as "Pago" reach the report, and pagamento is an ISO yyyy-MM-dd date or null
    // for a receivable with no payment date.
    void receber(int codigo, int venda, int cliente, double valor, const char* estado,
                 const char* pagamento) {
        Query insert(banco());
        insert.setSQL(QStringLiteral(
            "insert into TCONTREC (CODIGO, VENDA, CLIENTE, VALOR, ESTADO, DATA_PAGAMENTO) values "
            "(:c, :v, :cl, :valor, :estado, :pag)"));
        insert.ParamByName(QStringLiteral("c")).setAsInteger(codigo);
        insert.ParamByName(QStringLiteral("v")).setAsInteger(venda);
        insert.ParamByName(QStringLiteral("cl")).setAsInteger(cliente);
        insert.ParamByName(QStringLiteral("valor")).setAsFloat(valor);
        insert.ParamByName(QStringLiteral("estado")).setAsString(QString::fromLatin1(estado));
        if (pagamento) {
            insert.ParamByName(QStringLiteral("pag"))
                .setAsDate(QDate::fromString(QString::fromLatin1(pagamento), Qt::ISODate));
        } else {
            // Without a date the parameter is cleared rather than left with a previous value.
            insert.ParamByName(QStringLiteral("pag")).Clear();
        }
        insert.ExecSQL();
    }
};

}  // namespace

TEST_F(RelatoriosProdutosRanking, ProductSalesListEachItemWithLookupsAndTotalsRestartedEachRun) {
    TFFiltroRelatorioVendasProduto filtro(nullptr);
    filtro.show();
    // Puts the products dataset on product 10, the product whose sales the filter lists.
    escolher("PRODUTOS", 10);
    periodo(filtro, "01/01/2024", "31/12/2024");
    filtro.gerar_relatorio();
    Report& report = *FRelatorioProdutosVendidos->QuickRep1;
    report.Prepare();
    // A second preparation, as the preview's print does: the totals must still be 750 = 500 + 250
    // and 3 = 2 + 1, not doubled, so they have to restart each run.
    const PreparedReport& pages = report.Prepare();  // as printed from the preview

    // These are the two ITEN_VENDAS codes of sale 1 for the MESA; the CADEIRA item of the same
    // sale is left out.
    QStringList itens = textsNamed(pages, QStringLiteral("CODIGO"));
    itens.sort();  // the query has no order
    EXPECT_EQ(itens, QStringList({"1", "2"}));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("descricao_produto")),
              QStringList(2, QStringLiteral("MESA DE JANTAR EM MADEIRA MACIÇA")));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("cliente_nome")),
              QStringList(2, QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA")));
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Valor Total Vendido: ")),
              QStringLiteral("R$750,00"));
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Quantidade Total Vendida: ")), QStringLiteral("3"));
    EXPECT_TRUE(textsOf(pages).contains(QStringLiteral(
        "Este relatório descreve os itens vendidos no período de 01/01/2024 à 31/12/2024 "
        "relacionado ao produto código 10, descrição: MESA DE JANTAR EM MADEIRA MACIÇA")));
    const std::vector<QColor> colours = detailColours(pages);
    // Rows alternate starting with white, so the second row is the striped one.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], QColor(Qt::white));
    EXPECT_EQ(colours[1], kCream);
    // The product list prints this text on page 1; the group list at the end of the next test must
    // not.
    EXPECT_NE(pages.page(1).findText(QStringLiteral("Nerabel")), nullptr);
}

TEST_F(RelatoriosProdutosRanking, GroupItemsCostAtTodaysPurchasePriceUnknownProductsShowSo) {
    // The dataset is opened before product 13 exists, so its loaded rows lack the SOFÁ and its
    // cost lookup fails.
    DM->TBPRODUTOS->Open();
    // Registered on another desktop after this one loaded its products.
    banco().ExecuteDirect(QStringLiteral(
        "insert into TPRODUTO (CODIGO, DESCRICAO, GRUPO, PRECO_COMPRA) values (13, 'SOFÁ "
        "RETRÁTIL', 30, 700)"));
    // Item 6 adds 1 × 1000 to sale 3, in group 30; no period is typed, so the filter's default
    // range covers it.
    banco().ExecuteDirect(QStringLiteral(
        "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, PRECO_UNIT, VALORSUBTOTAL) "
        "values (6, 3, 13, 1, 1000, 1000)"));
    TFFiltroRelatorioItensVendidosPorGrupo filtro(nullptr);
    filtro.show();
    escolher("GRUPO", 30);
    filtro.gerar_relatorio();
    const PreparedReport& pages = FRelatorioItensVendidos->QuickRep1->Prepare();

    QStringList produtos = textsNamed(pages, QStringLiteral("COD_PROD"));
    produtos.sort();  // the query has no order
    // Items 1 and 2 (MESA), 3 and 4 (CADEIRA), 6 (SOFÁ); item 5 is a PARAFUSO, group 31, and is
    // excluded.
    EXPECT_EQ(produtos, QStringList({"10", "10", "11", "11", "13"}));
    EXPECT_TRUE(textsOf(pages).contains(QStringLiteral("Preço não encontrado!")));
    // 100 is the MESA's PRECO_COMPRA.
    EXPECT_TRUE(textsOf(pages).contains(QStringLiteral("R$100,00")));
    // MESA 3 × 100; CADEIRA without a purchase price costs nothing; the SOFÁ is not loaded.
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Valor Total Vendido: ")),
              QStringLiteral("R$2.600,00"));
    // Sold is 500 + 250 + 250 + 600 + 1000 = 2600; cost is 3 × 100 = 300 and profit 2600 − 300 =
    // 2300.
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Total em Custos(Baseado nos Preços de Compras "
                                               "dos Respectivos Itens): ")),
              QStringLiteral("R$300,00"));
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Lucro Final: ")), QStringLiteral("R$2.300,00"));
    EXPECT_TRUE(textsOf(pages).contains(QStringLiteral(
        "Este relatório descreve os itens vendidos que pertecem ao grupo MÓVEIS no período de "
        "01/01/2000 à 31/12/2100.")));
    // The group list has no stripes; an invalid colour means the band has none set.
    for (const QColor& colour : detailColours(pages)) {
        EXPECT_FALSE(colour.isValid() && colour == kCream);
    }
    EXPECT_EQ(pages.page(1).findText(QStringLiteral("Nerabel")), nullptr);
}

TEST_F(RelatoriosProdutosRanking, ProductRankingsOrderByQuantityOrValueMostOrLeastFirst) {
    struct RankingCase {
        const char* name;
        bool mais;
        int ordem;
        QStringList codigos;
    };
    // In 2024 the MESA sold 3 for 750, the CADEIRA 8 for 850 and the PARAFUSO 50 for 25; button 0
    // ranks by quantity, 1 by value, and the least rankings are the most ones reversed.
    const RankingCase cases[] = {
        {"most by quantity", true, 0, {"12", "11", "10"}},
        {"most by value", true, 1, {"11", "10", "12"}},
        {"least by quantity", false, 0, {"10", "11", "12"}},
        {"least by value", false, 1, {"12", "10", "11"}},
    };
    for (const RankingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both filter kinds fill the same FRelatorioProdutosMaisVend report; only the title tells
        // them apart.
        std::unique_ptr<TFFiltroRelatorioProdutosVendidosRanking> filtro;
        if (c.mais) {
            filtro = std::make_unique<TFFiltroRelatorioProdutosMaisVendidos>(nullptr);
        } else {
            filtro = std::make_unique<TFFiltroRelatorioProdutosMenosVendidos>(nullptr);
        }
        filtro->show();
        periodo(*filtro, "01/01/2024", "31/12/2024");
        filtro->RadioGroup1->button(c.ordem)->setChecked(true);
        filtro->gerar_relatorio();
        Report& report = *FRelatorioProdutosMaisVend->QuickRep1;
        report.Prepare();
        // Prepared twice, so positions must restart at 1° rather than continue at 4°.
        const PreparedReport& pages = report.Prepare();
        EXPECT_EQ(textsNamed(pages, QStringLiteral("CODIGO")), c.codigos);
        EXPECT_EQ(textsNamed(pages, QStringLiteral("txtPosicao")), QStringList({"1°", "2°", "3°"}));
        EXPECT_TRUE(textsOf(pages).contains(
            c.mais ? QStringLiteral("Relatório de Produtos mais Vendidos")
                   : QStringLiteral("Relatório de Produtos menos Vendidos")));
    }
}

TEST_F(RelatoriosProdutosRanking, ProductRankingStripesOnlyTheBandAndThePosition) {
    TFFiltroRelatorioProdutosMaisVendidos filtro(nullptr);
    filtro.show();
    periodo(filtro, "01/01/2024", "31/12/2024");
    filtro.gerar_relatorio();
    const PreparedReport& pages = FRelatorioProdutosMaisVend->QuickRep1->Prepare();
    const PreparedPage& page = pages.page(1);
    int cream = 0;
    // Only the position text is striped; the other texts of a striped row keep their own colour.
    for (const PageItem& text : page.texts()) {
        if (text.color == kCream) {
            ++cream;
            EXPECT_EQ(text.name, QStringLiteral("txtPosicao")) << text.text.toStdString();
        }
    }
    // Three products give rows 1, 2 and 3; rows 1 and 3 are striped, the reverse of the product
    // sales list.
    EXPECT_EQ(cream, 2);  // the first and third rows
    EXPECT_EQ(detailColours(pages).front(), kCream);
}

TEST_F(RelatoriosProdutosRanking, SellersLeastFirstNamesakesMergedReceivedLookedUpByName) {
    // Paid in the period: sale 1 (seller 3); sale 3's receivable is still open.
    receber(40, 1, 7, 400, "PAGO", "2024-03-05");
    // A lowercase "Pago" still counts: 400 + 100 = 500 received for sale 1, while 999 is paid in
    // 2025 and falls outside the period.
    receber(41, 1, 7, 100, "Pago", "2024-04-05");
    receber(42, 3, 8, 1234.5, "ABERTO", nullptr);
    receber(43, 1, 7, 999, "PAGO", "2025-01-10");
    TFFiltroRelatorioRendimentoVendedores filtro(nullptr);
    filtro.show();
    periodo(filtro, "01/01/2024", "31/12/2024");
    filtro.gerar_relatorio();
    const PreparedReport& pages = FRelatorioRendimentoVendedores->QuickRep1->Prepare();

    EXPECT_EQ(textsNamed(pages, QStringLiteral("NOME")),
              QStringList({"CARLOS EDUARDO PEREIRA DA SILVA", "ANA PAULA"}));
    // Seller 3 sold 1000; sellers 4 and 5 share the name ANA PAULA and are merged into one row of
    // 500 + 1234.5 = 1734.5, so least first puts CARLOS first.
    EXPECT_EQ(textsNamed(pages, QStringLiteral("VENDIDO")), QStringList({"1000", "1734,5"}));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("txtPosicao")), QStringList({"1°", "2°"}));
    const QStringList texts = textsOf(pages);
    EXPECT_TRUE(texts.contains(QStringLiteral("R$500,00")));
    // ANA PAULA, printed right after a seller with a received amount, shows none.
    const qsizetype ana = texts.lastIndexOf(QStringLiteral("ANA PAULA"));
    // Her row's texts are taken to lie within the four items from her name; the 500 must not be
    // carried over from the row before.
    EXPECT_FALSE(texts.mid(ana, 4).contains(QStringLiteral("R$500,00")));
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Relatório de rendimento dos vendedores no período de: 01/01/2024 à 31/12/2024")));
}

TEST_F(RelatoriosProdutosRanking, ClientsWhoBuyMostByCodeMostFirstWithoutDescription) {
    TFFiltroRelatorioClientesMaisComp filtro(nullptr);
    filtro.show();
    // Client 7 bought 1000 + 50 = 1050 over both years and client 8 bought 1234.5, so 8 ranks
    // first; sale 2 has no client.
    periodo(filtro, "01/01/2023", "31/12/2024");
    filtro.gerar_relatorio();
    const PreparedReport& pages = FRelatorioClientesMaisCompram->QuickRep1->Prepare();
    EXPECT_EQ(textsNamed(pages, QStringLiteral("CODIGO")), QStringList({"8", "7"}));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("txtPosicao")), QStringList({"1°", "2°"}));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("EMAIL")).last(),
              QStringLiteral("maria.aparecida@provedor.com.br"));
    // This report has no description element at all.
    EXPECT_EQ(FRelatorioClientesMaisCompram->txtDescricao, nullptr);
}

TEST_F(RelatoriosProdutosRanking, ArrearsSumOnlyLateReceivablesWithinTheNameBounds) {
    receber(50, 1, 7, 300, "ATRASADO", nullptr);
    receber(51, 4, 7, 200, "ATRASADO", nullptr);
    // Open, not late, so this 5000 is never summed; client 7 owes 300 + 200 = 500, including a
    // 2023 sale, while client 8 owes 800.
    receber(52, 1, 7, 5000, "ABERTO", nullptr);
    receber(53, 3, 8, 800, "ATRASADO", nullptr);
    receber(54, 3, 9, 900, "ATRASADO", nullptr);  // "3M DO BRASIL" sorts before "AAAAA"
    struct ArrearsCase {
        const char* name;
        int ordem;
        QStringList nomes;
    };
    const ArrearsCase cases[] = {
        {"alphabetical", 0, {"JOÃO BATISTA FERREIRA", "MARIA APARECIDA DOS SANTOS OLIVEIRA"}},
        {"smallest debt first",
         1,
         {"MARIA APARECIDA DOS SANTOS OLIVEIRA", "JOÃO BATISTA FERREIRA"}},
    };
    for (const ArrearsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFFiltroRelatorioClientesInadimplentes filtro(nullptr);
        filtro.show();
        // The default name bounds; client 9 falls outside them and its 900 is never shown.
        EXPECT_EQ(filtro.txtInicio->Text(), QStringLiteral("AAAAA"));
        EXPECT_EQ(filtro.txtFim->Text(), QStringLiteral("ZZZZZ"));
        // Button 0 sorts by name, button 1 by debt, 500 before 800.
        filtro.RadioGroup1->button(c.ordem)->setChecked(true);
        filtro.gerar_relatorio();
        const PreparedReport& pages = FRelatorioClientesInadiplentes->QuickRep1->Prepare();
        EXPECT_EQ(textsNamed(pages, QStringLiteral("NOME")), c.nomes);
        EXPECT_NE(pages.page(1).findText(QStringLiteral("Sorvani")), nullptr);
        EXPECT_EQ(textsNamed(pages, QStringLiteral("txtPosicao")), QStringList({"1°", "2°"}));
    }
}

TEST_F(RelatoriosProdutosRanking, ArrearsPreviewOpensInNormalSizeWithMinimiseAndMaximise) {
    TFFiltroRelatorioClientesInadimplentes filtro(nullptr);
    filtro.show();
    SeamScript script;
    // The checks run inside the handler, on the preview dialog while it is shown by the button
    // click below.
    script.expectModal(QStringLiteral("ReportPreview"), [](QDialog& shown) {
        EXPECT_FALSE(shown.windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(shown.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(shown.windowFlags() & Qt::WindowMaximizeButtonHint);
    });
    filtro.btnVisualizar->click();
    script.verify();
}
