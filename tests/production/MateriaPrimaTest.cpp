// The raw-material window: the barcode rule, Salvar with and without the
// re-pricing of compositions and products, the stock typed as a difference,
// Cancelar and closing with a placeholder, the delete right and the relation
// checks, the supplier picker and the consult through Consultar.
#include <QDialog>

#include "core/CodeRules.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "production/UConsultaMateriaPrima.h"
#include "production/UMateriaPrima.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");

TEST(CodigoBarrasInterno, PrefixZerosCodeAndCheckDigit) {
    const struct {
        qint64 codigo;
        const char* barras;
    } cases[] = {
        {1, "2000000000015"},
        {7, "2000000000077"},
        {123, "2000000001234"},
        {1234567890, "20012345678903"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TFMateriaPrima::gerar_codbarras(c.codigo), QString::fromLatin1(c.barras));
    }
    EXPECT_TRUE(TFMateriaPrima::IsNumeric(""));
    EXPECT_TRUE(TFMateriaPrima::IsNumeric("0123"));
    EXPECT_FALSE(TFMateriaPrima::IsNumeric("12A"));
    EXPECT_FALSE(TFMateriaPrima::IsNumeric("-1"));
}

class MateriasPrimas : public ProductionFixture {
  protected:
    // Product 1 (labour 10, margin 20) is made of 1 of material 1 and of
    // material 2 at a subtotal of 2; product 2 (labour 0, margin 0) of 2 of material 1.
    void composicoes() {
        materia(1, "CHAPA DE AÇO", 0, 1);
        materia(2, "PARAFUSO", 0, 2);
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, CUSTO_MAO_OBRA, MARGEM_LUCRO, PRECO_COMPRA,"
            " PRECO_VENDA) values (1, 'ARMÁRIO', 10, 20, 1, 1)");
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA, PRECO_VENDA)"
            " values (2, 'PRATELEIRA', 1, 1)");
        executar(
            "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE,"
            " PRECO_UNIT, SUBTOTAL) values (1, 1, 1, 1, 1, 1)");
        executar(
            "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE,"
            " PRECO_UNIT, SUBTOTAL) values (2, 1, 2, 1, 2, 2)");
        executar(
            "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE,"
            " PRECO_UNIT, SUBTOTAL) values (3, 2, 1, 2, 1, 2)");
    }
};

// A new material is stored at Novo, completed at Salvar with what was typed
// and a generated barcode; the re-pricing question follows the save.
TEST_F(MateriasPrimas, NovoTypedAndGeneratedBarcodeAreSaved) {
    materia(6, "EXISTENTE");
    testdb::takeStoredCodes(banco());
    carregar();
    TFMateriaPrima& w = open(FMateriaPrima);
    SeamScript script;
    script.expectConfirm(kAtualizarPrecosCompostos, false);
    w.btnNovo->click();
    EXPECT_EQ(inteiro("select count(*) from TMATERIA_PRIMA where CODIGO = 7"), 1);
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit2);
    digitar(w.DBEdit2, "cm-07");
    digitar(w.DBEdit3, "Chapa de aço galvanizado");
    digitar(w.DBEdit7, "12,5");
    digitar(w.DBEdit8, "3,75");
    w.btnCodigoBarras->click();
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(linhas("select CODIGO, CODIGO_INTERNO, NOME, CODIGOBARRAS, ESTOQUE_ATUAL,"
                     " PRECO_COMPRA from TMATERIA_PRIMA where CODIGO = 7"),
              "7|CM-07|CHAPA DE AÇO GALVANIZADO|2000000000077|12,5|3,75");
    EXPECT_FALSE(w.btnSalvar->isEnabled());
}

// Yes re-prices every composition row of the material at the saved price and
// every product made of it from all its rows; No leaves them as they were.
TEST_F(MateriasPrimas, SalvarRepricesCompositionsAndProductsOnYesOnly) {
    const struct {
        bool sim;
        const char* composicoes;
        const char* produtos;
    } cases[] = {
        {true, "1|1|3|3\n2|2|2|2\n3|1|3|6", "1|5|15|18\n2|6|6|6"},
        {false, "1|1|1|1\n2|2|2|2\n3|1|1|2", "1|null|1|1\n2|null|1|1"},
    };
    composicoes();
    carregar();
    TFMateriaPrima& w = open(FMateriaPrima);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sim ? "Yes" : "No");
        DM->TBMATERIAPRIMA->Locate("CODIGO", 1);
        SeamScript script;
        script.expectConfirm(kAtualizarPrecosCompostos, c.sim);
        w.btnAlterar->click();
        digitar(w.DBEdit8, "3");
        w.btnSalvar->click();
        script.verify();
        EXPECT_DOUBLE_EQ(real("select PRECO_COMPRA from TMATERIA_PRIMA where CODIGO = 1"), 3);
        EXPECT_EQ(linhas("select CODIGO, MATERIA, PRECO_UNIT, SUBTOTAL"
                         " from TITEM_MATERIA_DO_PRODUTO order by 1"),
                  c.composicoes);
        EXPECT_EQ(linhas("select CODIGO, CUSTO_EM_MATERIA, PRECO_COMPRA, PRECO_VENDA"
                         " from TPRODUTO order by 1"),
                  c.produtos);
        if (c.sim) {
            EXPECT_DOUBLE_EQ(DM->TBPRODUTOS->Lookup("CODIGO", {1}, "PRECO_VENDA").toDouble(), 18);
            EXPECT_DOUBLE_EQ(DM->TBITEM_MAT_PROD->Lookup("CODIGO", {3}, "SUBTOTAL").toDouble(), 6);
        }
        // The next case starts from the old prices again.
        executar(
            "update TITEM_MATERIA_DO_PRODUTO set PRECO_UNIT = 1, SUBTOTAL = QUANTIDADE"
            " where MATERIA = 1");
        executar("update TPRODUTO set CUSTO_EM_MATERIA = null, PRECO_COMPRA = 1, PRECO_VENDA = 1");
    }
}

// What another desktop moved while the row was edited stays: only the
// change typed is added to the stock.
TEST_F(MateriasPrimas, TypedStockIsStoredAsTheDifferenceFromTheStockReadAtAlterar) {
    materia(1, "CHAPA", 10);
    carregar();
    TFMateriaPrima& w = open(FMateriaPrima);
    executar("update TMATERIA_PRIMA set ESTOQUE_ATUAL = 12 where CODIGO = 1");  // before Alterar
    SeamScript script;
    script.expectConfirm(kAtualizarPrecosCompostos, false);
    w.btnAlterar->click();
    EXPECT_EQ(w.DBEdit7->text(), "12");
    digitar(w.DBEdit7, "20");
    executar("update TMATERIA_PRIMA set ESTOQUE_ATUAL = ESTOQUE_ATUAL - 5 where CODIGO = 1");
    w.btnSalvar->click();
    script.verify();
    EXPECT_DOUBLE_EQ(estoque(1), 15);
    EXPECT_DOUBLE_EQ(DM->TBMATERIAPRIMA->FieldByName("ESTOQUE_ATUAL").AsFloat(), 15);
}

// Cancelar drops a new row's placeholder and keeps a stored row as it was;
// closing while a new row is edited cancels first and leaves the code of the
// row then current, never the dropped placeholder's.
TEST_F(MateriasPrimas, CancelarAndClosingDropOnlyThePlaceholder) {
    materia(1, "CHAPA");
    carregar();
    TFMateriaPrima& w = open(FMateriaPrima);
    SeamScript script;
    w.btnNovo->click();
    w.btnCancelar->click();
    EXPECT_EQ(linhas("select CODIGO, NOME from TMATERIA_PRIMA"), "1|CHAPA");
    w.btnAlterar->click();
    digitar(w.DBEdit3, "OUTRO NOME");
    w.btnCancelar->click();
    EXPECT_EQ(linhas("select CODIGO, NOME from TMATERIA_PRIMA"), "1|CHAPA");

    w.btnNovo->click();
    w.close();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TMATERIA_PRIMA"), 1);
    EXPECT_EQ(CodigoMateriaPrimaSelecionada, 1);
    EXPECT_EQ(CodigoMateriaPrimaProduto, 1);
}

// Deleting needs EXCLUIR_CADASTROS exactly "SIM" of a user that exists, read
// now; a material named by another table's rows stays.
TEST_F(MateriasPrimas, ExcluirNeedsTheRightAndNoRowNamingTheMaterial) {
    const QString semDireito = QStringLiteral(
        "É necessário estar logado como administrador para excluir matérias primas!");
    const struct {
        const char* what;
        const char* login;
        const char* referencia;  // an insert naming material 1, or nothing
        const char* rotulo;      // the related table listed
    } cases[] = {
        {"right in lower case", "MINUSCULA", nullptr, nullptr},
        {"user not found", "NINGUEM", nullptr, nullptr},
        {"named by a composition", "CHEFE",
         "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, MATERIA) values (1, 1)",
         " Composição de Produtos"},
        {"named by a movement", "CHEFE", "insert into TMOV_MATERIA (CODIGO, MATERIA) values (1, 1)",
         ", Entradas e Saídas de Matérias Primas"},
        {"named by an order", "CHEFE",
         "insert into TITEM_MAT_ORDEM_PRODUCAO (CODIGO, MATERIA_PRIMA) values (1, 1)",
         ", Ordens de Produção"},
        {"named by a purchase item", "CHEFE",
         "insert into TITEN_COMPRAS_MATERIA_PRIMA (CODIGO, MATERIA) values (1, 1)",
         ", Compras de Matérias Primas"},
        {"free", "CHEFE", nullptr, nullptr},
    };
    usuario("MINUSCULA", "sim");
    materia(1, "CHAPA");
    carregar();
    TFMateriaPrima& w = open(FMateriaPrima);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoginUsuario = QString::fromLatin1(c.login);
        if (c.referencia)
            executar(QString::fromUtf8(c.referencia));
        const bool direito = LoginUsuario == "CHEFE";
        SeamScript script;
        if (!direito)
            script.expectInformation(semDireito);
        else
            script.expectConfirm(kConfirmaExclusao, true);
        if (c.rotulo)
            script.expectInformation(w.config().relatedText)
                .expectInformation(kTabelasRelacionadas + QString::fromUtf8(c.rotulo));
        w.btnExcluir->click();
        script.verify();
        const bool excluida = direito && !c.rotulo;
        EXPECT_EQ(inteiro("select count(*) from TMATERIA_PRIMA"), excluida ? 0 : 1);
        for (const char* tabela : {"TITEM_MATERIA_DO_PRODUTO", "TMOV_MATERIA",
                                   "TITEM_MAT_ORDEM_PRODUCAO", "TITEN_COMPRAS_MATERIA_PRIMA"})
            executar(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
    }
}

// Consultar opens the consult; the material picked there is the one shown.
// The supplier picker writes the supplier left by the supplier window.
TEST_F(MateriasPrimas, ConsultarAndTheSupplierPickerMoveToWhatWasPicked) {
    materia(1, "CHAPA");
    materia(2, "PARAFUSO");
    executar("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (4, 'METALÚRGICA')");
    carregar();
    TFMateriaPrima& w = open(FMateriaPrima);
    DM->TBMATERIAPRIMA->Locate("CODIGO", 1);
    SeamScript script;
    script.expectModal("TFConsultaMateriaPrima",
                       [](QDialog&) { FConsultaMateriaPrima->txtBusca->setText("PARAF"); });
    w.btnConsultar->click();
    EXPECT_EQ(CodigoMateriaPrimaSelecionada, 2);
    EXPECT_EQ(DM->TBMATERIAPRIMA->FieldByName("CODIGO").AsInteger(), 2);

    script.expectModal("TFFornecedor", [](QDialog&) { DM->TBFORNECEDOR->Locate("CODIGO", 4); })
        .expectConfirm(kAtualizarPrecosCompostos, false);
    w.btnAlterar->click();
    w.btnFornecedor->click();
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(inteiro("select FORNECEDOR from TMATERIA_PRIMA where CODIGO = 2"), 4);
}

}  // namespace
