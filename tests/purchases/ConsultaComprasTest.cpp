// The purchases consult driven as a person does: every purchase listed with
// its sums, items and payables; a payable settled with the typed value (no
// row for a rest) and its posting on "CONTA A PAGAR"; a settled one refused;
// a purchase deleted taking back only what entered the stock; the refusal
// without the right; the report filter by period; the window rendered.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <memory>

#include "core/TitleSettlement.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/Edit.h"
#include "purchases/MenuRegistrations.h"
#include "purchases/UConsultaCompras.h"
#include "tests/sales/DocumentConsultFixture.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kTitulo = QStringLiteral(
    "select VALOR, ESTADO, DESCRICAO, DATA_VENCIMENTO, DATA_PAGAMENTO from TCONTPAG where "
    "CODIGO = %1");
const QString kCaixa = QStringLiteral(
    "select VALOR, CONTA, DOCUMENTO, DESCRICAO, DATA from TMOV_CAIXA where CODIGO > 1 and "
    "DESCRICAO = '%1'");

class ConsultaCompras : public DocumentConsultFixture {
  protected:
    TFConsultaCompras& abrir() {
        window_ = std::make_unique<TFConsultaCompras>(nullptr);
        window_->show();
        return *window_;
    }

    void quitar(qint64 parcela) {
        window_->btnAtualizarClick();
        ASSERT_TRUE(window_->TBLista->Locate(QStringLiteral("CODIGO"), 9));
        ASSERT_TRUE(window_->TBPARCELA->Locate(QStringLiteral("CODIGO"), parcela));
        window_->QuitarParcela1Click();
    }

    std::unique_ptr<TFConsultaCompras> window_;
};

}  // namespace

TEST_F(ConsultaCompras, ListsEveryPurchaseWithItsItemsAndPayables) {
    banco().ExecuteDirect(
        "insert into TCOMPRAS (CODIGO, NR_NOTA, DATA, FORNECEDOR, VALOR_TOTAL, VALOR_ENTRADA) "
        "values (3, '000770', '2026-11-02', 20, 1000, 0)");
    TFConsultaCompras& w = abrir();
    EXPECT_EQ(w.windowTitle(), "Sorvani - Consulta de Compras");
    EXPECT_EQ(w.txtDataInicial->Text(), "01/01/2000");
    EXPECT_EQ(w.txtDataFinal->Text(), "31/12/2100");
    EXPECT_EQ(w.TBLista->RecordCount(), 2);
    EXPECT_EQ(w.TBLista->FieldByName("CODIGO").AsInteger(), 3) << "oldest first";
    EXPECT_EQ(w.txtVendas->text(), "R$8.150,00");
    EXPECT_EQ(w.txtValorVista->text(), "R$350,00");
    ASSERT_TRUE(w.TBLista->Locate(QStringLiteral("CODIGO"), 9));
    EXPECT_EQ(w.TBLista->FieldByName("FORNECEDORES").AsString(),
              "MADEIREIRA SUL BRASILEIRA INDÚSTRIA E COMÉRCIO LTDA");
    EXPECT_EQ(w.TBLista->FieldByName("TRANSPORTADORAS").AsString(),
              "TRANSPORTADORA RODOVIÁRIA VALE DO PARAÍBA");
    EXPECT_EQ(w.TBITEN->RecordCount(), 2);
    EXPECT_EQ(w.TBPARCELA->RecordCount(), 2);
}

// The typed value replaces the payable's (no row for a rest); a cancelled
// payable is settled too; the posting is a "DESPESA" on "CONTA A PAGAR" with
// the purchase's note.
TEST_F(ConsultaCompras, SettlesWithTheTypedValueAndNoRestRow) {
    banco().ExecuteDirect(
        "insert into TCONTPAG (CODIGO, VALOR, DATA_VENCIMENTO, ESTADO, DESCRICAO, COMPRA, "
        "FORNECEDOR) values (23, 80.5, '2027-02-10', 'CANCELADO', '3ª PARCELA', 9, 20)");
    struct Case {
        qint64 parcela;
        const char* proposto;
        const char* valor;
        QStringList titulo;
        QStringList caixa;
    };
    const Case cases[] = {
        {21,
         "100",
         "60",
         {"60|PAGO|1ª PARCELA|10/01/2027|15/12/2026"},
         {"60|4|NC 000778|1ª PARCELA|15/12/2026"}},
        {23,
         "80,5",
         nullptr,
         {"80,5|PAGO|3ª PARCELA|10/02/2027|15/12/2026"},
         {"80,5|4|NC 000778|3ª PARCELA|15/12/2026"}},
    };
    TFConsultaCompras& w = abrir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parcela);
        quitar(c.parcela);
        ASSERT_TRUE(w.PanelBaixa->isVisibleTo(&w));
        EXPECT_EQ(w.PanelBaixa->objectName(), "Panel7");
        EXPECT_EQ(w.txtValor->Text(), c.proposto);
        if (c.valor)
            w.txtValor->setText(QString::fromUtf8(c.valor));
        SeamScript script;
        script.expectInformation(kParcelaQuitada);
        w.btnBaixar->click();
        script.verify();
        EXPECT_EQ(rows(kTitulo.arg(c.parcela)), c.titulo);
        EXPECT_EQ(rows(kCaixa.arg(c.titulo.front().section('|', 2, 2))), c.caixa);
    }
    EXPECT_EQ(rows("select count(*) from TCONTPAG"), QStringList{"3"});

    SeamScript script;
    script.expectInformation(kParcelaJaQuitada);
    quitar(22);
    script.verify();
    EXPECT_FALSE(w.PanelBaixa->isVisibleTo(&w));
}

// The stock goes down by the purchase's "ENTRADA" rows: product 2, whose row
// was never written, keeps its stock. Items, payables (the settled one too)
// and header go; the movement row and the cash postings stay.
TEST_F(ConsultaCompras, DeletesAPurchaseTakingBackItsStockEntries) {
    TFConsultaCompras& w = abrir();
    ASSERT_TRUE(w.TBLista->Locate(QStringLiteral("CODIGO"), 9));
    SeamScript script;
    script.expectConfirm("Você realmente deseja excluir o registro?", true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(rows("select CODIGO, ESTOQUEATUAL from TPRODUTO order by CODIGO"),
              (QStringList{"1|45", "2|10"}));
    EXPECT_EQ(rows("select CODIGO from TCOMPRAS"), QStringList{});
    EXPECT_EQ(rows("select CODIGO from ITEN_COMPRAS"), QStringList{});
    EXPECT_EQ(rows("select CODIGO from TCONTPAG"), QStringList{});
    EXPECT_EQ(rows("select CODIGO from TMOVIMENTACAO where COMPRA = 9"), QStringList{"3"});
    EXPECT_EQ(w.TBLista->RecordCount(), 0);
}

TEST_F(ConsultaCompras, DeletionIsRefusedWithoutTheRight) {
    banco().ExecuteDirect("update TUSUARIO set EXCLUIR_CADASTROS = 'NAO'");
    const std::string antes = everything();
    TFConsultaCompras& w = abrir();
    SeamScript script;
    script.expectInformation("É necessário estar logado como administrador para excluir compras");
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(everything(), antes);
}

// "Imprimir" opens the purchase report filter by period, once the purchase
// reports are registered.
TEST_F(ConsultaCompras, PrintOpensThePeriodReportFilter) {
    registerPurchasesWindows();
    ASSERT_TRUE(menuWindowRegistered(QStringLiteral("TFConsultaCompras")));
    if (!menuWindowRegistered(QStringLiteral("TFFiltroRelatorioCompraPeriodo")))
        GTEST_SKIP() << "the purchase reports are not registered";
    TFConsultaCompras& w = abrir();
    SeamScript script;
    script.expectModal("TFFiltroRelatorioCompraPeriodo");
    w.SpeedButton1->click();
    script.verify();
}

TEST_F(ConsultaCompras, RendersWithLongValues) {
    banco().ExecuteDirect(
        "update TCOMPRAS set TOTAL_BRUTO = 987654.32, VALOR_DESCONTOS = 12345.67, VALOR_TOTAL = "
        "975308.65, VALOR_FRETE = 4580.9, TIPO = 'CHEQUE À PRAZO', NR_NOTA = '0007781234'");
    banco().ExecuteDirect(
        "insert into TCOMPRAS (CODIGO, DATA, FORNECEDOR, TRANSPORTADORA, TIPO, VALOR_TOTAL, "
        "CONCLUIDA) values (10, '2026-12-12', 20, 5, 'À VISTA', 3250.75, 'NAO')");
    TFConsultaCompras& w = abrir();
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        w.setWindowState(Qt::WindowNoState);
        w.resize(size);
        quitar(21);
        w.grab().save(
            QStringLiteral("%1/ConsultaCompras-%2.png").arg(kPngFolder).arg(size.width()));
        w.btnCancelar->click();
    }
}
