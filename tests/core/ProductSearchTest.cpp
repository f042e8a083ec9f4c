// The product-list search cascades: the product window's (also the
// price-label window's) and the thermal label window's, each step tried in
// turn over the same products, and what each shows when nothing matches.
#include <gtest/gtest.h>

#include <vector>

#include "core/ProductSearch.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "tests/support/SchemaDatabase.h"

namespace {

class ProductSearchTest : public ::testing::Test {
  protected:
    ProductSearchTest() {
        // Each product is found by one column only, so a case names the step that found it.
        produto("1, 'CAMISA POLO 12', 'XA', '7891000100103', 'A1'");
        produto("2, 'CALÇA JEANS', 'REF-12', '555', 'B2'");
        produto("3, 'MEIA', 'O''B', '', 'PRAT-9'");
        produto("4, 'BONÉ 3%', NULL, '4', NULL");
        produto("47, 'CINTO', NULL, NULL, 'C7'");
        produtos.setIndexFieldNames(QStringLiteral("DESCRICAO"));
        produtos.Open();
    }
    void produto(const char* values) {
        dm.SQLConnection1->ExecuteDirect(
            QStringLiteral("insert into TPRODUTO (CODIGO, DESCRICAO, REFERENCIA, CODIGOBARRAS, "
                           "POS_PRATELEIRA) values (%1)")
                .arg(QString::fromUtf8(values)));
    }
    std::vector<qint64> shown() {
        std::vector<qint64> codes;
        for (produtos.First(); !produtos.Eof(); produtos.Next())
            codes.push_back(produtos.FieldByName(QStringLiteral("CODIGO")).AsInteger());
        return codes;
    }

    testdb::TestDataModule module_;
    TDM& dm = module_.dm();
    ClientDataset& produtos = *dm.TBPRODUTOS;
};

TEST_F(ProductSearchTest, EachCascadeTriesItsStepsInItsOwnOrder) {
    const std::vector<qint64> todos{4, 2, 1, 47, 3};  // by description
    const struct {
        const char* lista;
        const char* typed;
        std::vector<qint64> codes;
    } cases[] = {
        // Reference, barcode, code (digits alone), description, shelf position.
        {"produtos", "12", {2}},                   // the reference before the description
        {"produtos", "7891000100103", {1}},        // the barcode, whole
        {"produtos", "789100", {4, 2, 1, 47, 3}},  // part of a barcode is no match
        {"produtos", "47", {47}},                  // the code, after reference and barcode
        {"produtos", "4", {4}},                    // a barcode equal to the text comes first
        {"produtos", "CAL", {2}},                  // the description
        {"produtos", "PRAT", {3}},                 // the shelf position
        {"produtos", "O'B", {3}},                  // a quote is only a character
        {"produtos", "%", {4}},                    // and so is a percent sign
        {"produtos", "_", {4, 2, 1, 47, 3}},       // an underscore matches no character
        {"produtos", "ZZZ", {4, 2, 1, 47, 3}},     // nothing: every product
        {"produtos", "", {4, 2, 1, 47, 3}},
        // Description, barcode, reference, code (a whole number).
        {"termica", "12", {1}},                // the description before the reference
        {"termica", "555", {2}},               // the barcode
        {"termica", "XA", {1}},                // the reference
        {"termica", "47", {47}},               // the code, last
        {"termica", "999", {4, 2, 1, 47, 3}},  // a number found nowhere: every product
        {"termica", "ZZZ", {}},                // no number and no match: the list stays empty
        {"termica", "", {4, 2, 1, 47, 3}},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(std::string(c.lista) + " \"" + c.typed + "\"");
        const bool termica = std::string(c.lista) == "termica";
        const bool found = applyProductSearch(
            produtos, termica ? thermalLabelSearch() : productListSearch(), typed);
        EXPECT_EQ(shown(), c.codes);
        EXPECT_EQ(found, !c.codes.empty() && c.codes != todos);
    }
}

}  // namespace
