// Pictures of the stock report, the price lists and the product window with
// its composition, with long realistic rows, for a look; and the cost price a
// composition gives, printed by both reports after the product's Salvar.
// Saved in VX_PNG_DIR (default: the temporary folder's "stock").
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "core/ModeVariables.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "registrations/UComposicaoProduto.h"
#include "registrations/UProdutos.h"
#include "stock/UFiltroEstoque.h"
#include "stock/UFiltroRelatorioListaPrecos.h"
#include "stock/UListaPrecosCompra.h"
#include "stock/URelatorioEstoque.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SeamScript.h"

namespace {

class Relatorios : public StockFixture {
  protected:
    Relatorios() {
        // The folder comes from VX_PNG_DIR when it is set. mkpath creates missing parents and also
        // succeeds when the folder already exists.
        pasta_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/stock");
        QDir().mkpath(pasta_);
        // Long company, supplier, group and raw-material texts. The raw materials cost 3.5 and 10,
        // the figures the composition test multiplies.
        for (const char* sql : {
                 "update TEMPRESA set RAZAO_SOCIAL = 'METALÚRGICA VERTEXA IND. E COM. LTDA',"
                 " ENDERECO = 'AVENIDA DOS BANDEIRANTES, 12.345 - GALPÃO 7', CIDADE ="
                 " 'SÃO JOSÉ DOS CAMPOS', UF = 'SP', CNPJ = '12.345.678/0001-90'",
                 "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (1, 'METALÚRGICA SÃO JOSÉ"
                 " DOS CAMPOS INDÚSTRIA E COMÉRCIO LTDA')",
                 "insert into TGRUPO (CODIGO, DESCRICAO) values (1, 'ESTRUTURAS METÁLICAS')",
                 "insert into TMATERIA_PRIMA (CODIGO, NOME, PRECO_COMPRA) values (1, 'AÇO"
                 " CARBONO SAE 1020 CHAPA 3MM BOBINA LAMINADA A QUENTE', 3.5)",
                 "insert into TMATERIA_PRIMA (CODIGO, NOME, PRECO_COMPRA) values (2, 'TINTA"
                 " EPÓXI CINZA GRAFITE GALÃO 3,6 L', 10)",
             })
            banco().ExecuteDirect(QString::fromUtf8(sql));
        // Sixty products, all with supplier 1, group 1 and a labour cost of 5, so each report runs
        // to several pages.
        for (int i = 1; i <= 60; ++i) {
            Query insert(banco());
            insert.setSQL(
                "insert into TPRODUTO (CODIGO, CODIGOBARRAS, DESCRICAO, REFERENCIA, UNIDADE,"
                " ESTOQUEATUAL, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, PRECO_COMPRA, PRECO_VENDA,"
                " FORNECEDOR, GRUPO, CUSTO_MAO_OBRA) values (:c, :b, :d, :r, 'UN', :e, 100, 5000,"
                " :pc, :pv, 1, 1, 5)");
            insert.ParamByName("c").setAsInteger(i);
            // The bar code pads the product number to five digits, so product 7 gets
            // 7891234500007.
            insert.ParamByName("b").setAsString(
                QStringLiteral("78912345%1").arg(i, 5, 10, QChar('0')));
            insert.ParamByName("d").setAsString(
                QStringLiteral("ESTANTE DE AÇO REFORÇADA 6 PRATELEIRAS 2,00 X 0,92 M MODELO %1")
                    .arg(i));
            insert.ParamByName("r").setAsString(QStringLiteral("EST-REF-%1/2024").arg(i));
            // Only product 3 has negative stock, -12.5. The others have 1250.5 × i, for example
            // 2501 for product 2.
            insert.ParamByName("e").setAsFloat(i == 3 ? -12.5 : 1250.5 * i);
            insert.ParamByName("pc").setAsFloat(12345.67 + i);
            insert.ParamByName("pv").setAsFloat(18990.9 + i);
            insert.ExecSQL();
        }
        carregar();
    }

    // Saves the first and last page at 1.5 scale. A one-page report writes page 1 twice under the
    // same file name.
    void salvar(const PreparedReport& pages, const QString& nome) {
        // The first page and the last (with the summary).
        for (int p : {1, pages.PageCount()})
            EXPECT_TRUE(pages.page(p).toImage(1.5).save(
                pasta_ + QStringLiteral("/%1-%2.png").arg(nome).arg(p)));
    }
    void salvar(QWidget& janela, const QString& nome) {
        // Waits 50 ms while processing events, so pending painting is done before the grab.
        QTest::qWait(50);
        EXPECT_TRUE(janela.grab().save(pasta_ + "/" + nome + ".png"));
        // Each visible, named child must lie wholly inside the window's rectangle, and a failure
        // names the child.
        for (QWidget* child : janela.findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            const QRect inWindow(child->mapTo(&janela, QPoint(0, 0)), child->size());
            EXPECT_TRUE(janela.rect().contains(inWindow)) << child->objectName().toStdString();
        }
    }

    // The texts printed on the first page of the stock report and of the purchase price list.
    QStringList textosDosRelatorios(const char* nome) {
        // The stock filter is left on its opening choices. Both preview handlers sit on one
        // script, which is verified once after both clicks.
        QStringList textos;
        TFFiltroEstoque& estoque = open(FFiltroEstoque);
        salvar(estoque, "TFFiltroEstoque");
        SeamScript script;
        script.expectModal("ReportPreview", [&](QDialog& shown) {
            const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
            salvar(pages, QStringLiteral("TFRelatorioEstoque-%1").arg(nome));
            for (const PageItem& item : pages.page(1).texts())
                textos << item.name + "=" + item.text;
        });
        estoque.btnVisualizar->click();
        // Set before the price list's filter window opens, as the first test file does for each
        // list type.
        TipoListaPrecos = "COMPRA";
        TFFiltroRelatorioListaPrecos& lista = open(FFiltroRelatorioListaPrecos);
        salvar(lista, "TFFiltroRelatorioListaPrecos");
        script.expectModal("ReportPreview", [&](QDialog& shown) {
            const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
            salvar(pages, QStringLiteral("TFListaPrecosCompra-%1").arg(nome));
            for (const PageItem& item : pages.page(1).texts())
                textos << item.name + "=" + item.text;
        });
        lista.btnVisualizar->click();
        script.verify();
        return textos;
    }

    QString pasta_;
};

TEST_F(Relatorios, TheCostPriceOfACompositionIsPrintedByBothReportsAfterSalvar) {
    TFProdutos& produtos = open(FProdutos);
    DM->TBPRODUTOS->Locate("CODIGO", 1);
    produtos.btnAlterar->click();
    ComposicaoProduto& painel = *produtos.PanelMateriaPrima;
    // Raw material 1 is added with quantity 2 and raw material 2 with quantity 1, each saved with
    // its own button.
    for (const auto& [codigo, quantidade] : {std::pair{"1", "2"}, std::pair{"2", "1"}}) {
        painel.btnNovaMateria->click();
        digitar(painel.txtCodMat, codigo);
        digitar(painel.txtQuantidade, quantidade);
        painel.btnSalvarMateria->click();
    }
    // A third line is started with code 1 and left unsaved, so the picture shows the composition
    // in the middle of an edit.
    painel.btnNovaMateria->click();
    digitar(painel.txtCodMat, "1");
    // The window is sized to 1366 × 768 before the picture, and salvar then checks that every
    // named control fits.
    produtos.resize(1366, 768);
    salvar(produtos, "TFProdutos-composicao");
    produtos.btnSalvar->click();
    produtos.close();
    // 2 × 3,50 + 1 × 10,00 + labour 5,00.
    DM->OrdenarDataSet(*DM->TBPRODUTOS, "CODIGO");
    const QStringList textos = textosDosRelatorios("todos");
    // The stock report's "Pr.Custo", then the purchase price list's price.
    EXPECT_TRUE(textos.contains("PRECO_COMPRA=22,00")) << textos.join(" | ").toStdString();
    // The currency sign and its following space come only from the price list; the stock report
    // prints the same 22,00 bare.
    EXPECT_TRUE(textos.contains("PRECO_COMPRA=R$ 22,00"))
        << textos.filter("PRECO_COMPRA").join(" | ").toStdString();
}

}  // namespace
