// Pictures of the sales reports' filters and of a page of each report kind
// with long, realistic values, for a look. Saved in VX_PNG_DIR (default: the
// temporary folder's "sales-reports"); no text may be printed over another
// or past the printable area.
#include <QDir>
#include <QTest>
#include <functional>

#include "platform/ui/Edit.h"
#include "sales/UFiltroRelatorioProdutosVendidos.h"
#include "sales/UFiltroRelatorioVendas.h"
#include "sales/UFiltroRelatoriosRanking.h"
#include "sales/URelatorioProdutosVendidos.h"
#include "sales/URelatoriosRanking.h"
#include "tests/report/PageChecks.h"
#include "tests/sales/SalesReportFixture.h"

namespace {

// Lengthens the fixture's names and adds sales enough for several pages, so the pictures and
// overlap checks see long values on many rows.
class RenderRelatorios : public SalesReportFixture {
  protected:
    RenderRelatorios() {
        folder_ = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/sales-reports");
        // Creates the folder with its parents; each picture's save is expected to succeed.
        QDir().mkpath(folder_);
        banco().ExecuteDirect(
            QStringLiteral("update TCLIENTE set NOME = 'MARIA APARECIDA DOS SANTOS OLIVEIRA MÓVEIS "
                           "LTDA ME', TELEFONE2 = '(12) 3941-5567' where CODIGO = 7"));
        banco().ExecuteDirect(QStringLiteral(
            "update TVENDEDOR set NOME = 'CARLOS EDUARDO PEREIRA DA SILVA JÚNIOR' where CODIGO "
            "= 3"));
        banco().ExecuteDirect(QStringLiteral(
            "update TPRODUTO set DESCRICAO = 'MESA DE JANTAR EM MADEIRA MACIÇA DE PEROBA COM "
            "TAMPO DE VIDRO TEMPERADO 8 MM E OITO LUGARES' where CODIGO = 10"));
        // Sales 100 to 159, all client 7 and seller 3, dated in May 2024 on day 1 + venda % 28,
        // which stays within 1 to 28: sale 100 falls on 17 May.
        for (int venda = 100; venda < 160; ++venda) {
            Query insert(banco());
            insert.setSQL(QStringLiteral(
                "insert into TVENDAS (CODIGO, NR_NOTA, DATA, TIPO, VALOR_TOTAL, VALOR_ENTRADA, "
                "VALOR_DESCONTOS, CLIENTE, VENDEDOR) values (:c, :nota, :data, 'PARCELADO 12X NO "
                "CARTÃO', :total, 12345.67, 1234.56, 7, 3)"));
            insert.ParamByName(QStringLiteral("c")).setAsInteger(venda);
            // Sale 100 gets "NF111100-000".
            insert.ParamByName(QStringLiteral("nota"))
                .setAsString(QStringLiteral("NF%1-000").arg(venda * 1111));
            insert.ParamByName(QStringLiteral("data")).setAsDate(QDate(2024, 5, 1 + venda % 28));
            insert.ParamByName(QStringLiteral("total")).setAsFloat(987654.32 + venda);
            insert.ExecSQL();
            // The same Query is reused for the item; its code and sale both bind :c, so item 100
            // belongs to sale 100, with product 10 whose description was lengthened above.
            insert.setSQL(QStringLiteral(
                "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, PRECO_UNIT, "
                "VALORSUBTOTAL) values (:c, :c, 10, 1234.5, 8765.43, 10820923.34)"));
            insert.ParamByName(QStringLiteral("c")).setAsInteger(venda);
            insert.ExecSQL();
        }
        // Three receivables on sale 100: number 1 paid, 2 and 3 late, feeding the received amounts
        // and the arrears.
        for (int titulo = 1; titulo <= 3; ++titulo) {
            banco().ExecuteDirect(
                QStringLiteral("insert into TCONTREC (CODIGO, VENDA, CLIENTE, VALOR, ESTADO, "
                               "DATA_PAGAMENTO) values (%1, 100, 7, 123456.78, '%2', "
                               "'2024-06-10')")
                    .arg(titulo)
                    .arg(titulo == 1 ? QStringLiteral("PAGO") : QStringLiteral("ATRASADO")));
        }
    }

    // Shows the window and waits briefly before grabbing it, so the picture is taken after the
    // window is shown.
    void saveWindow(QWidget& window, const QString& name) {
        window.show();
        QTest::qWait(20);
        EXPECT_TRUE(window.grab().save(folder_ + "/" + name + ".png"));
    }

    // Only page 1 is pictured, at 1.5 scale, but every page is checked for texts printed over each
    // other or outside the report's printable area.
    void savePage(Report& report, const QString& name) {
        const PreparedReport& pages = report.Prepare();
        // Fatal, since page 1 is read right after.
        ASSERT_GE(pages.PageCount(), 1);
        EXPECT_TRUE(pages.page(1).toImage(1.5).save(folder_ + "/" + name + ".png"));
        for (int number = 1; number <= pages.PageCount(); ++number) {
            SCOPED_TRACE(name.toStdString() + " page " + std::to_string(number));
            expectTextsApart(pages.page(number), printableArea(report));
        }
    }

    QString folder_;
};

// Same as the ranking tests' period helper: the whole of 2024, typed as dd/MM/yyyy.
void ano2024(ListReportFilter& filtro) {
    filtro.txtDataInicial->setText(QStringLiteral("01/01/2024"));
    filtro.txtDataFinal->setText(QStringLiteral("31/12/2024"));
}

}  // namespace

TEST_F(RenderRelatorios, SalesListAndItsFilters) {
    // Client 7 is chosen before the filter is built, as the other tests choose their row first.
    escolher("CLIENTE", 7);
    TFFiltroRelatorioVendasPorCliente cliente(nullptr);
    saveWindow(cliente, QStringLiteral("filtro-vendas-cliente"));
    ano2024(cliente);
    cliente.gerar_relatorio();
    savePage(*FRelatorioVendas->QuickRep1, QStringLiteral("relatorio-vendas"));
    TFFiltroRelatorioVendasDia dia(nullptr);
    saveWindow(dia, QStringLiteral("filtro-vendas-dia"));
    TFFiltroRelatorioVendasMes mes(nullptr);
    saveWindow(mes, QStringLiteral("filtro-vendas-mes"));
    TFFiltroRelatorioVendasPorEstado estado(nullptr);
    saveWindow(estado, QStringLiteral("filtro-vendas-estado"));
}

TEST_F(RenderRelatorios, ProductAndGroupLists) {
    escolher("PRODUTOS", 10);
    TFFiltroRelatorioVendasProduto produto(nullptr);
    saveWindow(produto, QStringLiteral("filtro-vendas-produto"));
    ano2024(produto);
    produto.gerar_relatorio();
    savePage(*FRelatorioProdutosVendidos->QuickRep1, QStringLiteral("relatorio-produtos-vendidos"));
    // No period is typed for the group list, so the filter's default range applies.
    escolher("GRUPO", 30);
    TFFiltroRelatorioItensVendidosPorGrupo grupo(nullptr);
    saveWindow(grupo, QStringLiteral("filtro-itens-grupo"));
    grupo.gerar_relatorio();
    savePage(*FRelatorioItensVendidos->QuickRep1, QStringLiteral("relatorio-itens-grupo"));
}

TEST_F(RenderRelatorios, Rankings) {
    // The arrears filter takes no period, only its default name bounds.
    TFFiltroRelatorioClientesInadimplentes inadimplentes(nullptr);
    saveWindow(inadimplentes, QStringLiteral("filtro-inadimplentes"));
    inadimplentes.gerar_relatorio();
    savePage(*FRelatorioClientesInadiplentes->QuickRep1, QStringLiteral("relatorio-inadimplentes"));
    TFFiltroRelatorioClientesMaisComp clientes(nullptr);
    ano2024(clientes);
    clientes.gerar_relatorio();
    savePage(*FRelatorioClientesMaisCompram->QuickRep1, QStringLiteral("relatorio-clientes-mais"));
    TFFiltroRelatorioProdutosMaisVendidos produtos(nullptr);
    saveWindow(produtos, QStringLiteral("filtro-produtos-mais"));
    ano2024(produtos);
    produtos.gerar_relatorio();
    savePage(*FRelatorioProdutosMaisVend->QuickRep1, QStringLiteral("relatorio-produtos-mais"));
    TFFiltroRelatorioRendimentoVendedores vendedores(nullptr);
    ano2024(vendedores);
    vendedores.gerar_relatorio();
    savePage(*FRelatorioRendimentoVendedores->QuickRep1,
             QStringLiteral("relatorio-rendimento-vendedores"));
}
