// The price lists: each order of the filter on both lists, the price column
// and title of each list, the order left on the shared product rows, and an
// empty price printed empty.
#include <QPushButton>

#include "core/ModeVariables.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBControls.h"
#include "stock/UFiltroRelatorioListaPrecos.h"
#include "stock/UListaPrecosCompra.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// Three products whose code, bar code, name, unit, purchase price and sale
// price each give another order.
class ListaPrecos : public StockFixture {
  protected:
    // The three rows are chosen so that no two orders agree. Codes 1, 2, 3 give CADEIRA, MESA,
    // ARMÁRIO. Bar codes 100, 200, 300 give MESA, ARMÁRIO, CADEIRA. Units CX, PC, UN give ARMÁRIO,
    // MESA, CADEIRA. Purchase prices 10, 30, 20 and sale prices 15, 5, 25 give two more orders.
    ListaPrecos() {
        for (const char* sql : {
                 "insert into TPRODUTO (CODIGO, CODIGOBARRAS, DESCRICAO, UNIDADE, PRECO_COMPRA,"
                 " PRECO_VENDA) values (1, '300', 'CADEIRA', 'UN', 10, 15)",
                 "insert into TPRODUTO (CODIGO, CODIGOBARRAS, DESCRICAO, UNIDADE, PRECO_COMPRA,"
                 " PRECO_VENDA) values (2, '100', 'MESA', 'PC', 30, 5)",
                 "insert into TPRODUTO (CODIGO, CODIGOBARRAS, DESCRICAO, UNIDADE, PRECO_COMPRA,"
                 " PRECO_VENDA) values (3, '200', 'ARMÁRIO', 'CX', 20, 25)",
             })
            banco().ExecuteDirect(QString::fromUtf8(sql));
        carregar();
    }

    // The products' names down the first page of the list.
    static QStringList produtos(const PreparedPage& page) {
        // Each name is paired with the top of its printed box, so sorting puts the names in the
        // order they appear down the page, whatever order page.texts() lists them in.
        std::vector<std::pair<double, QString>> rows;
        for (const PageItem& item : page.texts())
            if (item.name == "DESCRICAO")
                rows.emplace_back(item.rect.top(), item.text);
        // Pairs compare on the top first, so two names on the same line would fall back to
        // alphabetical order.
        std::sort(rows.begin(), rows.end());
        QStringList names;
        for (const auto& row : rows) names << row.second;
        return names;
    }
};

TEST_F(ListaPrecos, EachOrderOnBothListsWithTheirPriceColumnAndTitle) {
    struct Case {
        const char* tipo;
        const char* ordem;
        QStringList esperado;
    };
    // Only the price order differs between the lists. Purchase prices 10, 30, 20 give CADEIRA,
    // ARMÁRIO, MESA, while sale prices 15, 5, 25 give MESA, CADEIRA, ARMÁRIO. The other four
    // orders expect the same names for both lists.
    const Case cases[] = {
        {"COMPRA", "CÓDIGO", {"CADEIRA", "MESA", "ARMÁRIO"}},
        {"COMPRA", "CÓDIGO DE BARRAS", {"MESA", "ARMÁRIO", "CADEIRA"}},
        {"COMPRA", "DESCRIÇÃO(NOME)", {"ARMÁRIO", "CADEIRA", "MESA"}},
        {"COMPRA", "UN(UNIDADE)", {"ARMÁRIO", "MESA", "CADEIRA"}},
        {"COMPRA", "PREÇO", {"CADEIRA", "ARMÁRIO", "MESA"}},
        {"VENDA", "CÓDIGO", {"CADEIRA", "MESA", "ARMÁRIO"}},
        {"VENDA", "CÓDIGO DE BARRAS", {"MESA", "ARMÁRIO", "CADEIRA"}},
        {"VENDA", "DESCRIÇÃO(NOME)", {"ARMÁRIO", "CADEIRA", "MESA"}},
        {"VENDA", "UN(UNIDADE)", {"ARMÁRIO", "MESA", "CADEIRA"}},
        {"VENDA", "PREÇO", {"MESA", "CADEIRA", "ARMÁRIO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.ordem);
        // The list type is set before the window is opened, on every case, and the checks below
        // expect it to decide the title and the price column.
        TipoListaPrecos = QString::fromLatin1(c.tipo);
        const bool compra = TipoListaPrecos == "COMPRA";
        TFFiltroRelatorioListaPrecos& window = open(FFiltroRelatorioListaPrecos);
        // The order is picked by its caption, so the cases do not depend on the position of each
        // option in the group.
        window.RGOrdenar->setItemIndex(
            static_cast<int>(window.RGOrdenar->items().indexOf(QString::fromUtf8(c.ordem))));
        SeamScript script;
        // The handler is registered before the click at the end of the case, receives the preview
        // dialog that click shows, and verify runs after the click.
        script.expectModal("ReportPreview", [&](QDialog& shown) {
            const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
            // An ASSERT inside the lambda only returns from the lambda, so the rest of this case's
            // checks are skipped but the loop goes on.
            ASSERT_EQ(pages.PageCount(), 1);
            const PreparedPage& page = pages.page(1);
            EXPECT_EQ(produtos(page), c.esperado);
            const QString title = compra ? "Relatório de Lista de Preços de Compra"
                                         : "Relatório de Lista de Preços de Venda";
            EXPECT_NE(page.findText(title), nullptr);
            // Only the chosen list's price heading may appear: "Pr.Compra" on the purchase list
            // and "Pr.Venda" on the sale list.
            EXPECT_NE(page.findText(compra ? "Pr.Compra" : "Pr.Venda"), nullptr);
            EXPECT_EQ(page.findText(compra ? "Pr.Venda" : "Pr.Compra"), nullptr);
            int precos = 0;
            for (const PageItem& item : page.texts()) {
                // The bool adds 1 for each cell of the chosen price column. The three products
                // must give exactly three such cells, and no cell of the other column may appear.
                precos += item.name == (compra ? "PRECO_COMPRA" : "PRECO_VENDA");
                EXPECT_NE(item.name, compra ? "PRECO_VENDA" : "PRECO_COMPRA");
            }
            EXPECT_EQ(precos, 3);
        });
        window.btnVisualizar->click();
        script.verify();
        window.close();
        // The window is deleted at the end of each case, so the next case opens one after setting
        // its own list type.
        delete FFiltroRelatorioListaPrecos.data();
    }
}

TEST_F(ListaPrecos, TheOrderStaysOnTheSharedProductRowsAndStripesStartCream) {
    TipoListaPrecos = "VENDA";
    TFFiltroRelatorioListaPrecos& window = open(FFiltroRelatorioListaPrecos);
    window.RGOrdenar->setItemIndex(
        static_cast<int>(window.RGOrdenar->items().indexOf("CÓDIGO DE BARRAS")));
    window.montar_relatorio();
    // The sale list is also read from FListaPrecosCompra's report, prepared right after
    // montar_relatorio filled it.
    const PreparedPage& page = FListaPrecosCompra->QuickRep1->Prepare().page(1);
    std::vector<QColor> stripes;
    for (const PageItem& band : page.itemsOfKind(PageItem::Kind::Band))
        if (band.name == "QRBandDetalhe")
            stripes.push_back(band.color);
    // The three detail rows alternate colours starting with cream: cream, white, cream.
    EXPECT_EQ(stripes, std::vector<QColor>({clCream, QColor(Qt::white), clCream}));

    // After the window closes, the shared product dataset must still be in the bar-code order the
    // report used (100, 200, 300), not the code order, which would give 300, 100, 200.
    window.close();
    QStringList barras;
    ClientDataset& produtos = *DM->TBPRODUTOS;
    for (produtos.First(); !produtos.Eof(); produtos.Next())
        barras << produtos.FieldByName("CODIGOBARRAS").AsString();
    EXPECT_EQ(barras, QStringList({"100", "200", "300"}));
}

TEST_F(ListaPrecos, AnEmptyPricePrintsAnEmptyCell) {
    // Product 4 gets no purchase or sale price, so its price fields are null. carregar runs again
    // after this insert, as the constructor ran it before.
    banco().ExecuteDirect(
        "insert into TPRODUTO (CODIGO, CODIGOBARRAS, DESCRICAO, UNIDADE)"
        " values (4, '400', 'BANCO', 'UN')");
    carregar();
    TipoListaPrecos = "COMPRA";
    TFFiltroRelatorioListaPrecos& window = open(FFiltroRelatorioListaPrecos);
    window.RGOrdenar->setItemIndex(0);
    window.montar_relatorio();
    const PreparedPage& page = FListaPrecosCompra->QuickRep1->Prepare().page(1);
    const PageItem* banco = page.findText("BANCO");
    ASSERT_NE(banco, nullptr);
    for (const PageItem& item : page.texts()) {
        // Cells on BANCO's line are found by an equal top. The purchase price cell there must
        // print as an empty string, not as a zero.
        if (item.name == "PRECO_COMPRA" && qFuzzyCompare(item.rect.top(), banco->rect.top())) {
            EXPECT_EQ(item.text, QString());
        }
    }
}

}  // namespace
