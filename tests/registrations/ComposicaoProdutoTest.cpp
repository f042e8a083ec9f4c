// The composition of a product, driven through the product window: items
// added, changed and deleted give the material cost and the cost price; saved
// items sum their stored subtotals while a deletion prices the rest at today's
// raw-material prices; items change only while the product is edited; the
// delete right, an unknown raw material, an item another desktop deleted, and
// the raw-material window's pick.
#include <QPushButton>

#include "core/ModeVariables.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "registrations/MenuRegistrations.h"
#include "registrations/UComposicaoProduto.h"
#include "registrations/UProdutos.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"

namespace {

class MateriaPrimaSubstituta : public Form {
  public:
    using Form::Form;

  protected:
    Form* formVariable() const override { return nullptr; }
};

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");

// Two raw materials (3,50 and 10,00) and a product whose labour costs 5,00.
class Composicao : public RegistrationFixture {
  protected:
    Composicao() {
        registerRegistrationWindows();
        executar(
            "insert into TMATERIA_PRIMA (CODIGO, NOME, PRECO_COMPRA) values (1, 'AÇO CARBONO "
            "1020 CHAPA 3MM', 3.5)");
        executar(
            "insert into TMATERIA_PRIMA (CODIGO, NOME, PRECO_COMPRA) values (2, 'TINTA EPÓXI "
            "CINZA', 10)");
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, CUSTO_MAO_OBRA, PRECO_VENDA) values (1, "
            "'ESTANTE DE AÇO', 5, 99)");
        DM->TBMATERIAPRIMA->Open();
        DM->TBPRODUTOS->Open();
    }

    TFProdutos& abrir() {
        TFProdutos& w = open(FProdutos);
        painel_ = w.PanelMateriaPrima;
        return w;
    }

    // A new item (or the selected one changed) with the code and quantity typed.
    void item(QPushButton* botao, const QString& codigo, const QString& quantidade) {
        botao->click();
        typeInto(painel_->txtCodMat, codigo);
        typeInto(painel_->txtQuantidade, quantidade);
        painel_->btnSalvarMateria->click();
    }
    void typeInto(Edit* box, const QString& text) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        typeText(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void selecionar(qint64 materia) {
        ASSERT_TRUE(painel_->TBITEM_MAT_PROD->Locate("MATERIA", materia));
    }
    double real(const QString& sql) { return Query::scalarFloat(banco(), sql); }
    double campo(const char* name) { return DM->TBPRODUTOS->FieldByName(name).AsFloat(); }

    ComposicaoProduto* painel_ = nullptr;
};

TEST_F(Composicao, ItemsGiveTheMaterialCostAndTheCostPriceAsStoredWithTheProduct) {
    TFProdutos& w = abrir();
    SeamScript script;
    w.btnAlterar->click();
    item(painel_->btnNovaMateria, "1", "2");
    EXPECT_EQ(painel_->txtSubtotalMat->Text(), "7,00");
    item(painel_->btnNovaMateria, "2", "1");
    // 2 × 3,50 + 1 × 10,00, and labour 5,00.
    EXPECT_DOUBLE_EQ(campo("CUSTO_EM_MATERIA"), 17);
    EXPECT_DOUBLE_EQ(campo("PRECO_COMPRA"), 22);

    // Changing an item keeps one row for it, with the new quantity.
    selecionar(1);
    painel_->btnAlterarMateria->click();
    EXPECT_EQ(painel_->CBNomeMateriaPrima->Text(), "AÇO CARBONO 1020 CHAPA 3MM");
    typeInto(painel_->txtQuantidade, "3");
    painel_->btnSalvarMateria->click();
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO where MATERIA = 1"), 1);
    EXPECT_DOUBLE_EQ(real("select QUANTIDADE from TITEM_MATERIA_DO_PRODUTO where MATERIA = 1"), 3);
    EXPECT_DOUBLE_EQ(campo("CUSTO_EM_MATERIA"), 20.5);

    // The steel's price rises: saving an item sums the stored subtotals...
    executar("update TMATERIA_PRIMA set PRECO_COMPRA = 4 where CODIGO = 1");
    selecionar(2);
    painel_->btnAlterarMateria->click();
    typeInto(painel_->txtQuantidade, "2");
    painel_->btnSalvarMateria->click();
    EXPECT_DOUBLE_EQ(campo("CUSTO_EM_MATERIA"), 30.5);
    // ...while deleting one prices the rest at today's prices: 3 × 4,00.
    selecionar(2);
    script.expectConfirm(kConfirmaExclusao, true);
    painel_->btnExcluirMateria->click();
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO"), 1);
    EXPECT_DOUBLE_EQ(campo("CUSTO_EM_MATERIA"), 12);
    EXPECT_DOUBLE_EQ(campo("PRECO_COMPRA"), 17);
    // The sale price is never changed by the composition.
    EXPECT_DOUBLE_EQ(campo("PRECO_VENDA"), 99);

    w.btnSalvar->click();
    script.verify();
    EXPECT_DOUBLE_EQ(real("select CUSTO_EM_MATERIA from TPRODUTO where CODIGO = 1"), 12);
    EXPECT_DOUBLE_EQ(real("select PRECO_COMPRA from TPRODUTO where CODIGO = 1"), 17);
}

// On a table whose generator is behind its codes (another product's items
// imported with codes of their own), a new item is stored past them.
TEST_F(Composicao, AnItemWithTheGeneratorBehindIsStoredPastTheImportedCodes) {
    executar("insert into TPRODUTO (CODIGO, DESCRICAO) values (2, 'ARMÁRIO DE AÇO')");
    for (const char* codigo : {"1", "2"})
        executar(QStringLiteral("insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, "
                                "QUANTIDADE) values (%1, 2, 1, 1)")
                     .arg(QString::fromLatin1(codigo)));
    testdb::putGeneratorsBehind(banco());
    TFProdutos& w = abrir();
    ASSERT_TRUE(w.dataset().Locate("CODIGO", 1));
    w.btnAlterar->click();
    item(painel_->btnNovaMateria, "1", "2");
    w.btnSalvar->click();
    EXPECT_EQ(inteiro("select CODIGO from TITEM_MATERIA_DO_PRODUTO where PRODUTO = 1"), 3);
    EXPECT_DOUBLE_EQ(real("select CUSTO_EM_MATERIA from TPRODUTO where CODIGO = 1"), 7);
}

TEST_F(Composicao, ABrowsedProductShowsItsItemsWithoutItemButtons) {
    executar(
        "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE, PRECO_UNIT,"
        " SUBTOTAL) values (1, 1, 2, 1, 10, 10)");
    TFProdutos& w = abrir();
    EXPECT_EQ(painel_->TBITEM_MAT_PROD->RecordCount(), 1);
    EXPECT_EQ(painel_->TBITEM_MAT_PROD->FieldByName("NOME_MATERIA_PRIMA").AsString(),
              "TINTA EPÓXI CINZA");
    for (QPushButton* b :
         {painel_->btnNovaMateria, painel_->btnAlterarMateria, painel_->btnSalvarMateria,
          painel_->btnCancelarMateria, painel_->btnExcluirMateria, painel_->btnMateriaPrima})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Even reached otherwise, the item operations refuse.
    SeamScript script;
    script
        .expectInformation(
            "É necessário estar em modo de edição para acrescentar itens aos produtos!")
        .expectInformation(
            "É necessário estar em modo de edição para acrescentar itens ao produto!")
        .expectInformation("É necessário estar em modo de edição para excluir itens do produto!");
    painel_->btnNovaMateriaClick();
    painel_->btnAlterarMateriaClick();
    painel_->btnExcluirMateriaClick();
    script.verify();
    w.btnAlterar->click();
    EXPECT_TRUE(painel_->btnNovaMateria->isEnabled());
    EXPECT_FALSE(painel_->btnSalvarMateria->isEnabled());
    // The product's Cancelar cancels an item being entered, and keeps stored items.
    painel_->btnNovaMateria->click();
    EXPECT_TRUE(painel_->itemEmEdicao());
    w.btnCancelar->click();
    EXPECT_FALSE(painel_->itemEmEdicao());
    EXPECT_FALSE(painel_->btnNovaMateria->isEnabled());
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO"), 1);
}

TEST_F(Composicao, RefusalsAndEmptyQuantityStoreWhatTheRulesSay) {
    executar(
        "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE, PRECO_UNIT,"
        " SUBTOTAL) values (1, 1, 2, 1, 10, 10)");
    TFProdutos& w = abrir();
    SeamScript script;
    w.btnAlterar->click();

    // An unknown raw-material code stores nothing and stays in item entry.
    script.expectInformation("Matéria Prima Não Encontrada!");
    item(painel_->btnNovaMateria, "99", "2");
    script.verify();
    EXPECT_TRUE(painel_->itemEmEdicao());
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO"), 1);
    painel_->btnCancelarMateria->click();

    // An empty quantity stores quantity 0 and subtotal 0.
    painel_->btnNovaMateria->click();
    typeInto(painel_->txtCodMat, "1");
    painel_->txtQuantidade->setText(QString());
    painel_->btnSalvarMateria->click();
    EXPECT_DOUBLE_EQ(real("select QUANTIDADE from TITEM_MATERIA_DO_PRODUTO where MATERIA = 1"), 0);
    EXPECT_DOUBLE_EQ(real("select SUBTOTAL from TITEM_MATERIA_DO_PRODUTO where MATERIA = 1"), 0);
    EXPECT_GT(inteiro("select CODIGO from TITEM_MATERIA_DO_PRODUTO where MATERIA = 1"), 1);

    // An item another desktop deleted while it was being changed: nothing written.
    selecionar(2);
    painel_->btnAlterarMateria->click();
    executar("delete from TITEM_MATERIA_DO_PRODUTO where CODIGO = 1");
    typeInto(painel_->txtQuantidade, "5");
    script.expectInformation("Este item foi excluído por outro usuário. Nada foi gravado.");
    painel_->btnSalvarMateria->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO where MATERIA = 2"), 0);
    EXPECT_FALSE(painel_->itemEmEdicao());

    // Without the delete right an item stays.
    w.btnCancelar->click();
    signIn("ESTAGIARIO", "VENDEDOR", "NAO");
    w.btnAlterar->click();
    script.expectInformation("É necessário estar logado como administrador para excluir produtos!");
    painel_->btnExcluirMateria->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TITEM_MATERIA_DO_PRODUTO"), 1);
}

TEST_F(Composicao, TheRawMaterialButtonPutsThePickedCodeInTheCodeBox) {
    // The raw-material window lives in another folder; a stand-in takes its
    // place when it is not there.
    if (!menuWindowRegistered("TFMateriaPrima"))
        registerMenuWindow("TFMateriaPrima", [](QWidget* owner) -> Form& {
            return *new MateriaPrimaSubstituta(owner);
        });
    TFProdutos& w = abrir();
    SeamScript script;
    w.btnAlterar->click();
    painel_->btnNovaMateria->click();
    script.expectModal("Form", [](QDialog&) { CodigoMateriaPrimaProduto = 2; });
    painel_->btnMateriaPrima->click();
    script.verify();
    EXPECT_EQ(painel_->txtCodMat->Text(), "2");
    EXPECT_EQ(painel_->txtPrecoUnitMat->Text(), "10,00");
    EXPECT_EQ(painel_->CBNomeMateriaPrima->Text(), "TINTA EPÓXI CINZA");
    // The focus is on the box after the raw material: what is typed next is
    // the price, never a code typed over the one picked.
    EXPECT_TRUE(painel_->txtPrecoUnitMat->hasFocus());
    typeText(painel_->txtPrecoUnitMat, "12,5");
    typeInto(painel_->txtQuantidade, "2");
    painel_->btnSalvarMateria->click();
    EXPECT_EQ(inteiro("select MATERIA from TITEM_MATERIA_DO_PRODUTO"), 2);
    EXPECT_DOUBLE_EQ(real("select PRECO_UNIT from TITEM_MATERIA_DO_PRODUTO"), 12.5);
    EXPECT_DOUBLE_EQ(real("select SUBTOTAL from TITEM_MATERIA_DO_PRODUTO"), 25);
}

// The entry boxes follow the product shown: its selected item, or nothing for
// a product without items, never the item of the product shown before.
TEST_F(Composicao, TheEntryBoxesFollowTheProductShown) {
    executar(
        "insert into TPRODUTO (CODIGO, DESCRICAO, CUSTO_MAO_OBRA) values (2, 'MESA DOBRÁVEL', 0)");
    executar(
        "insert into TPRODUTO (CODIGO, DESCRICAO, CUSTO_MAO_OBRA) values (3, 'CADEIRA DE AÇO', 0)");
    executar(
        "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE, PRECO_UNIT,"
        " SUBTOTAL) values (1, 1, 2, 1.5, 10, 15)");
    executar(
        "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE, PRECO_UNIT,"
        " SUBTOTAL) values (2, 3, 1, 4, 3.5, 14)");
    DM->TBPRODUTOS->Refresh();
    TFProdutos& w = abrir();
    const auto boxes = [this] {
        return QStringList{painel_->txtCodMat->Text(), painel_->CBNomeMateriaPrima->Text(),
                           painel_->txtPrecoUnitMat->Text(), painel_->txtQuantidade->Text(),
                           painel_->txtSubtotalMat->Text()}
            .join('|');
    };
    const struct {
        qint64 produto;
        const char* boxes;
    } shown[] = {
        {1, "2|TINTA EPÓXI CINZA|10|1,5|15"},
        {2, "||||"},
        {3, "1|AÇO CARBONO 1020 CHAPA 3MM|3,5|4|14"},
        {2, "||||"},
    };
    for (const auto& c : shown) {
        SCOPED_TRACE(c.produto);
        ASSERT_TRUE(DM->TBPRODUTOS->Locate("CODIGO", c.produto));
        EXPECT_EQ(boxes(), QString::fromUtf8(c.boxes));
    }
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
