// The documents of a concluded sale: the choice by parameter row 1, the A4
// voucher's prepared page, the coupon's text lines and its printing across
// pages. Sale 40 has two items (one of a product no longer stored, left off
// the voucher), a settled and an open instalment, a client and a seller
// with long names.
#include <gtest/gtest.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report/ReportPreview.h"
#include "sales/UCupomNaoFiscal.h"
#include "sales/URComprovanteVenda.h"
#include "tests/report/PdfTools.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

// Rendered voucher, coupon and window images are written here, and the fixture constructor creates
// the folder.
const QString kPngFolder = QStringLiteral("/work/notes/png/i28");

// The module_ and owner_ members are built before the constructor body runs, and the body already
// writes through DM; owner_ is the parent the tests expect the sale forms to get.
class ComprovanteVenda : public ::testing::Test {
  protected:
    ComprovanteVenda() {
        // Sale 40 adds up: 1247.05 × 10 = 12470.5 gross, minus 124.83 discount, gives 12345.67,
        // which the instalments 4115.22 + 8230.45 also make. Item 2 points at product 99, which no
        // row of TPRODUTO holds.
        for (const char* sql : {
                 "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA "
                 "LTDA', ENDERECO = 'AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1234 - SALA 56', CIDADE "
                 "= 'SÃO JOSÉ DOS CAMPOS', UF = 'SP', CNPJ = '12.345.678/0001-90'",
                 "insert into TVENDEDOR (CODIGO, NOME) values (3, 'CARLOS EDUARDO PEREIRA DA "
                 "SILVA JUNIOR')",
                 "insert into TCLIENTE (CODIGO, NOME, TIPO_PESSOA, CPF, CNPJ, ENDERECO, BAIRRO, "
                 "CIDADE, UF, CEP, INSCESTADUAL) values (7, 'MARIA APARECIDA DOS SANTOS OLIVEIRA "
                 "COSTA', 'FÍSICA', '123.456.789-09', '', 'RUA DAS ACÁCIAS, 987', 'JARDIM "
                 "PAULISTANO', 'CAMPINAS', 'SP', '13000-000', 'ISENTO')",
                 "insert into TPRODUTO (CODIGO, DESCRICAO) values (5, 'CADEIRA GIRATÓRIA "
                 "PRESIDENTE')",
                 "insert into TVENDAS (CODIGO, NR_NOTA, DATA, TOTAL_BRUTO, VALOR_DESCONTOS, "
                 "VALOR_TOTAL, CLIENTE, VENDEDOR) values (40, '000123', '2026-12-10', 12470.5, "
                 "124.83, 12345.67, 7, 3)",
                 "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, PRECO_UNIT, QUANTIDADE, "
                 "VALORSUBTOTAL) values (1, 40, 5, 1247.05, 10, 12470.5)",
                 "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, PRECO_UNIT, QUANTIDADE, "
                 "VALORSUBTOTAL) values (2, 40, 99, 1, 1, 1)",
                 "insert into TCONTREC (CODIGO, VENDA, CLIENTE, DATA_VENDA, DATA_VENCIMENTO, "
                 "DATA_PAGAMENTO, VALOR, ESTADO) values (1, 40, 7, '2026-12-10', '2026-12-10', "
                 "'2026-12-10', 4115.22, 'PAGO')",
                 "insert into TCONTREC (CODIGO, VENDA, CLIENTE, DATA_VENDA, DATA_VENCIMENTO, "
                 "VALOR, ESTADO) values (2, 40, 7, '2026-12-10', '2027-01-10', 8230.45, "
                 "'ABERTO')",
             })
            DM->SQLConnection1->ExecuteDirect(QString::fromUtf8(sql));
        QDir().mkpath(kPngFolder);
    }
    // Clears the global sale code that printing the voucher sets, so no test starts with the
    // previous one's sale.
    ~ComprovanteVenda() override { CodigoVendaComprovante = 0; }

    void parametro(const char* descricao) {
        // Deleting first lets the loop below call this once per case without ever leaving two rows
        // with code 1.
        DM->SQLConnection1->ExecuteDirect(
            QStringLiteral("delete from TPARAMETROS where CODIGO = 1"));
        // A null description leaves the table with no row 1 at all.
        if (!descricao)
            return;
        Query insert(*DM->SQLConnection1);
        // The value is bound as a parameter, so "2 " keeps its trailing space and "" is stored as
        // an empty string.
        insert.setSQL("insert into TPARAMETROS (CODIGO, DESCRICAO) values (1, :d)");
        insert.ParamByName("d").setAsString(QString::fromUtf8(descricao));
        insert.ExecSQL();
    }

    testdb::TestDataModule module_;
    QWidget owner_;
};

// Each case checks both the predicate and the dialog documentarVenda opens. "2 " and "22" show
// that the match is exact, with no trimming and no prefix test.
TEST_F(ComprovanteVenda, ParameterRowOneChoosesTheCouponOnlyWhenItIsExactlyTwo) {
    const struct {
        const char* descricao;  // null: no row 1
        bool cupom;
    } cases[] = {
        {nullptr, false}, {"1", false},  {"0", false}, {"CUPOM", false},
        {"2 ", false},    {"22", false}, {"", false},  {"2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descricao ? c.descricao : "(no row)");
        parametro(c.descricao);
        EXPECT_EQ(usaCupomNaoFiscal(), c.cupom);
        // A fresh script per case, so verify sees only that case's dialog.
        SeamScript script;
        script.expectModal(c.cupom ? "TFCupomNaoFiscal" : "ReportPreview");
        documentarVenda(&owner_, 40);
        script.verify();
    }
}

TEST_F(ComprovanteVenda, TheVoucherShowsTheSaleItsItemsAndInstalmentsAndMovesTheSharedRows) {
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& shown) {
        // The voucher must fit on one page; page numbers start at 1.
        const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
        ASSERT_EQ(pages.PageCount(), 1);
        const PreparedPage& page = pages.page(1);
        page.toImage(2.0).save(kPngFolder + "/TFRComprovanteVenda.png");
        // Amounts use the Brazilian format, so 12470.5 shows as "R$12.470,50"; the empty payment
        // date of instalment 2 prints nothing, while its due date is "10/01/2027".
        for (const char* text :
             {"SEM VALOR FISCAL",
              "Pedido de Venda",
              "INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA",
              "N° Nota: 000123",
              "Cliente: MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA",
              "Endereço: RUA DAS ACÁCIAS, 987  Bairro: JARDIM PAULISTANO",
              "Cidade: CAMPINAS - UF: SP CEP: 13000-000",
              "Vendedor: CARLOS EDUARDO PEREIRA DA SILVA JUNIOR",
              "Data: 10/12/2026",
              "Código",
              "Produto",
              "Preço Venda",
              "QTD.",
              "Subtotal",
              "CADEIRA GIRATÓRIA PRESIDENTE",
              "R$1.247,05",
              "R$12.470,50",
              "Subtotal: R$12.470,50",
              "Desconto: R$124,83",
              "Total: R$12.345,67",
              "Data da Venda",
              "Data de Vencimento",
              "Data de Pagamento",
              "R$4.115,22",
              "R$8.230,45",
              "PAGO",
              "ABERTO",
              "10/01/2027",
              "Este comprovante não é válido como nota fiscal, nem como cupom fiscal."})
            EXPECT_NE(page.findText(QString::fromUtf8(text)), nullptr) << text;
        // The item of product 99, no longer stored, is left off.
        EXPECT_EQ(page.findText("R$1,00"), nullptr);
    });
    imprimirComprovanteVenda(&owner_, 40);
    script.verify();
    // Besides the global sale code and the form's parent, the shared datasets of DM are left
    // positioned on sale 40, client 7 and seller 3.
    EXPECT_EQ(CodigoVendaComprovante, 40);
    EXPECT_EQ(FRComprovanteVenda->parent(), &owner_);
    EXPECT_EQ(DM->TBVENDA->FieldByName("CODIGO").AsInteger(), 40);
    EXPECT_EQ(DM->TBCLIENTE->FieldByName("CODIGO").AsInteger(), 7);
    EXPECT_EQ(DM->TBVENDEDOR->FieldByName("CODIGO").AsInteger(), 3);
}

TEST_F(ComprovanteVenda, TheCouponsLinesCutNamesAndMarkAnUnpaidInstalment) {
    // Most fields are cut to 30 characters: "CARLOS EDUARDO PEREIRA DA SILV" is the first 30 of
    // the seller's name. The city keeps 10 characters and the product 9. Item 99 still prints with
    // a blank name and R$1,00, unlike on the voucher. The open instalment shows "XXXXX" for its
    // payment date and its state cut to "ABER".
    const QStringList expected = {
        "                Comprovante de Venda",
        QString(54, '-'),
        "INDÚSTRIA E COMÉRCIO DE MÓVEIS",
        "AV. PRESIDENTE JUSCELINO KUBIT",
        "CNPJ: 12.345.678/0001-90",
        "Cidade: SÃO JOSÉ D/SP",
        QString(54, '-'),
        QString(54, '-'),
        "Nota: 000123",
        "Cod Venda: 40",
        "Vendedor: CARLOS EDUARDO PEREIRA DA SILV",
        QString(54, '-'),
        "Cliente: MARIA APARECIDA DOS SANTOS OLI",
        "CPF: 123.456.789-09",
        "Endereco: RUA DAS ACÁCIAS, 987",
        "Cidade: CAMPINAS - Uf: SP",
        "INSC EST: ISENTO",
        "",
        "",
        "",
        "",
        "",
        "",
        "           ---------------------------------",
        "                      Assinatura",
        QString(54, '-'),
        "------------- ITENS DA VENDA ----------",
        "Cod Produto       Preco    Qtd Subtotal",
        "5   CADEIRA G R$1.247,0510   R$12.470,50",
        "99            R$1,00    1    R$1,00    ",
        QString(54, '-'),
        "---------- PARCELAS DA VENDA ---------",
        "Dat Vend Dat Venc Dat Pag Valor     Estado",
        "10/12/26 10/12/26 10/12/26 R$4.115,22PAGO",
        "10/12/26 10/01/27 XXXXX R$8.230,45ABER",
        QString(54, '-'),
        "Subtotal:  R$12.470,50",
        "Desconto:  R$124,83",
        "Total:  R$12.345,67",
        QString(54, '-'),
        "Este cupom nao e valido como cupom fiscal",
    };
    SeamScript script;
    script.expectModal("TFCupomNaoFiscal", [&](QDialog& shown) {
        auto& cupom = dynamic_cast<TFCupomNaoFiscal&>(shown);
        EXPECT_EQ(cupom.windowTitle(), QString::fromUtf8("Cupom Não Fiscal"));
        // The whole text is compared at once, so any extra, missing or reordered line fails it.
        EXPECT_EQ(cupom.Memo1->toPlainText().toStdString(), expected.join('\n').toStdString());
        cupom.grab().save(kPngFolder + "/TFCupomNaoFiscal.png");
        // Leaving through the exit button ends the modal, so mostrarCupomNaoFiscal returns and the
        // parent check below can run.
        cupom.btnSair->click();
    });
    mostrarCupomNaoFiscal(&owner_, 40);
    script.verify();
    EXPECT_EQ(FCupomNaoFiscal->parent(), &owner_);
}

// The coupon lines are built straight from the read sale, with no dialog. With client 7 gone, a
// bare "Cliente: " line remains, while the state registration and signature lines are dropped.
TEST_F(ComprovanteVenda, ACouponWithoutItsClientLeavesOutTheClientsLines) {
    DM->SQLConnection1->ExecuteDirect("delete from TCLIENTE where CODIGO = 7");
    const QStringList lines = linhasCupomNaoFiscal(lerCupomVenda(40));
    EXPECT_TRUE(lines.contains("Cliente: "));
    EXPECT_FALSE(lines.contains("                      Assinatura"));
    EXPECT_FALSE(lines.contains("INSC EST: ISENTO"));
}

TEST(PaginarLinhas, ALineThatWouldPassThePagesEndStartsTheNextPageAtTheTop) {
    const struct {
        int lines, height, page;
        std::vector<PosicaoLinha> expected;
    } cases[] = {
        {3, 10, 100, {{1, 5}, {1, 20}, {1, 35}}},
        // The third line would end at 45 on a page of 40.
        {4, 10, 40, {{1, 5}, {1, 20}, {2, 5}, {2, 20}}},
        // A line exactly reaching the end stays on its page.
        {3, 10, 45, {{1, 5}, {1, 20}, {1, 35}}},
        // A line taller than the page still prints, one per page.
        {2, 50, 40, {{1, 5}, {2, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const auto got = paginarLinhas(c.lines, c.height, c.page);
        // Sizes are asserted first so the loop below never indexes past either vector.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].pagina, c.expected[i].pagina) << i;
            EXPECT_EQ(got[i].topo, c.expected[i].topo) << i;
        }
    }
}

// The pdf text checks need poppler, so the test is skipped rather than failed without it.
TEST_F(ComprovanteVenda, ALongCouponPrintsOnSeveralPagesAndCloses) {
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler tools not installed";
    Query insert(*DM->SQLConnection1);
    insert.setSQL(
        "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL) "
        "values (:c, 40, 5, 10, 1, 10)");
    // Codes 10 to 159 stay clear of items 1 and 2, and the 150 new rows plus item 1 give the 151
    // "CADEIRA G" counted below.
    constexpr int kItens = 150;
    for (int codigo = 10; codigo < 10 + kItens; ++codigo) {
        insert.ParamByName("c").setAsInteger(codigo);
        insert.ExecSQL();
    }
    QTemporaryDir folder;
    const QString file = folder.filePath("cupom.pdf");
    // The route is held for the whole call, so the coupon's printing lands in file, which the
    // checks then read.
    PrintRoute route(file);
    SeamScript script;
    script.expectModal("TFCupomNaoFiscal", [](QDialog& shown) {
        auto& cupom = dynamic_cast<TFCupomNaoFiscal&>(shown);
        cupom.btnImprimir->click();
        // Printing from the coupon must also close it, not leave it open behind the output.
        EXPECT_FALSE(cupom.isVisible());
    });
    mostrarCupomNaoFiscal(&owner_, 40);
    script.verify();
    // With 151 item lines plus the header and instalments, the text cannot fit on one page.
    EXPECT_GT(pdfPageCount(file), 1);
    const QString text = pdfText(file);
    EXPECT_EQ(text.count("CADEIRA G"), kItens + 1);
    EXPECT_TRUE(text.contains("Este cupom nao e valido como cupom fiscal"));
}

}  // namespace
