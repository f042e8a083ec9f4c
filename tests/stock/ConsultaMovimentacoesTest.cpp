// The movement consult: the current month, one type over the period narrowed
// by product, supplier and client typed in any case, the dates, the row
// handed back on every close (also a row another desktop stored after
// start-up), the keyboard, and the print button waiting for the report filter.
#include <QDialog>
#include <QTest>

#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "stock/UConsultaMovimentacoes.h"
#include "stock/UEntrada.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SeamScript.h"

namespace {

class Consulta : public StockFixture {
  protected:
    Consulta() {
        produto(1, "Camisa Polo Azul");
        produto(2, "CALÇA JEANS");
        banco().ExecuteDirect(
            "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (1, 'TECIDOS SUL LTDA')");
        banco().ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (1, 'MARIA DA SILVA')");
        banco().ExecuteDirect(
            "insert into CENTRO_CUSTO (CODIGO, DESCRICAO) values (1, 'LOJA CENTRO')");
        movimento(1, "ENTRADA", 1, 10, QDate(2024, 2, 29),
                  {{"FORNECEDOR", 1}, {"CENTRO_CUSTO", 1}, {"NOTA_COMPRA", "NF 123"}});
        movimento(2, "ENTRADA", 2, 5, QDate(2024, 2, 1));
        movimento(3, "SAIDA", 1, 2, QDate(2024, 2, 10), {{"CLIENTE", 1}});
        movimento(4, "ENTRADA", 1, 7, QDate(2024, 3, 1));
        movimento(5, "ENTRADA", 2, 1, QDate(2024, 1, 31));
        carregar();
    }
    // The codes the grid lists, in its order.
    QString listados(TFConsultaMovimentacoes& w) {
        QStringList codes;
        for (int row = 0; row < w.TBMovimentacao->RecordCount(); ++row)
            codes << w.DBGrid1->cellText(row, 0);
        return codes.join(QLatin1Char(','));
    }
    TFConsultaMovimentacoes& abrir(bool entradas) {
        ModoConsultaMovimentacoes = entradas;
        return open(FConsultaMovimentacoes);
    }
};

TEST_F(Consulta, ThePeriodIsTheCurrentMonthToItsLastDay) {
    const struct {
        QDate today;
        const char* inicial;
        const char* final;
    } cases[] = {
        {QDate(2024, 2, 10), "01/02/2024", "29/02/2024"},
        {QDate(2023, 2, 28), "01/02/2023", "28/02/2023"},
        {QDate(2000, 2, 1), "01/02/2000", "29/02/2000"},
        {QDate(2100, 2, 1), "01/02/2100", "28/02/2100"},
        {QDate(2024, 4, 30), "01/04/2024", "30/04/2024"},
        {QDate(2024, 12, 1), "01/12/2024", "31/12/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        FixedClock relogio(c.today);
        TFConsultaMovimentacoes& w = abrir(true);
        EXPECT_EQ(w.txtDataInicial->Text(), c.inicial);
        EXPECT_EQ(w.txtDataFinal->Text(), c.final);
        w.close();
    }
}

// Showing lists the month's rows of the type, by date; the choices narrow
// them by the row whose text is typed, in any case; a text that names no
// row narrows nothing; one empty date drops the period.
TEST_F(Consulta, BuscarListsOneTypeNarrowedByTheChoicesTyped) {
    FixedClock relogio(QDate(2024, 2, 15));
    TFConsultaMovimentacoes& w = abrir(true);
    EXPECT_EQ(listados(w), "2,1");
    EXPECT_TRUE(w.CBProduto->hasFocus());
    EXPECT_EQ(w.DBGrid1->cellText(1, 1), "NF 123");
    EXPECT_EQ(w.DBGrid1->cellText(1, 2), "Camisa Polo Azul");
    EXPECT_EQ(w.DBGrid1->cellText(1, 7), "TECIDOS SUL LTDA");
    EXPECT_EQ(w.DBGrid1->cellText(1, 9), "LOJA CENTRO");
    const struct {
        const char* produto;
        const char* fornecedor;
        const char* inicial;
        const char* final;
        const char* expected;
    } cases[] = {
        {"camisa polo azul", "", "01/02/2024", "29/02/2024", "1"},
        {"CAMISA POLO AZUL", "", "", "29/02/2024", "1,4"},
        {"CAMISA", "", "01/01/2024", "31/03/2024", "5,2,1,4"},
        {"", "tecidos sul ltda", "01/01/2024", "31/03/2024", "1"},
        {"calça jeans", "TECIDOS SUL LTDA", "01/01/2024", "31/03/2024", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.produto);
        w.CBProduto->setEditText(QString::fromUtf8(c.produto).toUpper());
        w.CBFornecedor->setEditText(QString::fromUtf8(c.fornecedor).toUpper());
        w.txtDataInicial->setText(QString::fromLatin1(c.inicial));
        w.txtDataFinal->setText(QString::fromLatin1(c.final));
        w.btnBuscar->click();
        EXPECT_EQ(listados(w), c.expected);
    }
    // Typed in the box, the text is upper-cased and completed from the list;
    // Enter searches.
    w.CBFornecedor->setEditText(QString());
    w.CBProduto->setFocus();
    w.CBProduto->lineEdit()->clear();
    teclar(w.CBProduto->lineEdit(), "calça");
    EXPECT_EQ(w.CBProduto->Text(), "CALÇA JEANS");
    w.CBProduto->setEditText("calça jeans");
    QTest::keyClick(w.CBProduto, Qt::Key_Return);
    EXPECT_EQ(listados(w), "5,2");
    EXPECT_FALSE(w.CBProduto->hasFocus());

    TFConsultaMovimentacoes& saidas = abrir(false);
    EXPECT_EQ(listados(saidas), "3");
    EXPECT_EQ(saidas.DBGrid1->cellText(0, 8), "MARIA DA SILVA");
    saidas.CBCliente->setEditText("MARIA");
    saidas.btnBuscar->click();
    EXPECT_EQ(listados(saidas), "3");
}

TEST_F(Consulta, ADateThatIsNoDateEndsBuscarWithTheConversionError) {
    FixedClock relogio(QDate(2024, 2, 15));
    TFConsultaMovimentacoes& w = abrir(true);
    w.txtDataFinal->setText("31/02/2024");
    SeamScript script;
    script.expectErrorContaining("31/02/2024");
    QTest::keyClick(w.txtDataFinal, Qt::Key_Return);
    script.verify();
    EXPECT_FALSE(w.TBMovimentacao->Active());
}

// Whatever closes the consult, the data module's movement stands on the
// grid's current row and the entry window shows it with its product; a row
// another desktop stored after start-up is read in first.
TEST_F(Consulta, EveryCloseHandsTheGridsRowBack) {
    FixedClock relogio(QDate(2024, 2, 15));
    movimento(6, "ENTRADA", 2, 3, QDate(2024, 2, 20));  // stored after the rows were loaded
    TFEntrada& entrada = open(FEntrada);
    const struct {
        const char* how;
        qint64 codigo;
        std::function<void(TFConsultaMovimentacoes&)> close;
    } cases[] = {
        {"double-click", 1, [](TFConsultaMovimentacoes& w) { emit w.DBGrid1->DblClick(); }},
        {"Sair", 2, [](TFConsultaMovimentacoes& w) { w.btnSair->click(); }},
        {"close box", 6, [](TFConsultaMovimentacoes& w) { w.close(); }},
    };
    SeamScript script;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        script.expectModal("TFConsultaMovimentacoes", [&](QDialog& d) {
            auto& w = static_cast<TFConsultaMovimentacoes&>(d);
            ASSERT_TRUE(w.TBMovimentacao->Locate("CODIGO", c.codigo));
            c.close(w);
        });
        entrada.btnConsultar->click();
        script.verify();
        EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("CODIGO").AsInteger(), c.codigo);
        EXPECT_EQ(entrada.DBEdit1->text(), QString::number(c.codigo));
        EXPECT_EQ(DM->TBPRODUTOS->FieldByName("CODIGO").AsInteger(),
                  DM->TBMOVIMENTACAO->FieldByName("PRODUTO").AsInteger());
    }
    EXPECT_TRUE(ModoConsultaMovimentacoes);
    // An empty list positions nothing.
    DM->TBMOVIMENTACAO->Locate("CODIGO", 4);
    script.expectModal("TFConsultaMovimentacoes", [](QDialog& d) {
        auto& w = static_cast<TFConsultaMovimentacoes&>(d);
        w.CBProduto->setEditText("CALÇA JEANS");
        w.txtDataInicial->setText("01/01/2020");
        w.txtDataFinal->setText("02/01/2020");
        w.btnBuscar->click();
        EXPECT_TRUE(w.TBMovimentacao->IsEmpty());
    });
    entrada.btnConsultar->click();
    script.verify();
    EXPECT_EQ(DM->TBMOVIMENTACAO->FieldByName("CODIGO").AsInteger(), 4);
}

// A stand-in for the movement report filter of a later folder (a plain
// Form to the seam).
class StandInFilter : public Form {
  public:
    explicit StandInFilter(QWidget* owner) : Form(owner) {
        setObjectName(QStringLiteral("TFFiltroMovimentacoes"));
    }
};

TEST_F(Consulta, ThePrintButtonWaitsForTheMovementReportFilter) {
    unregisterMenuWindow("TFFiltroMovimentacoes");
    TFConsultaMovimentacoes& w = abrir(true);
    EXPECT_FALSE(w.btnImprimir->isEnabled());
    SeamScript script;
    EXPECT_TRUE(w.triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_P)));  // does nothing
    w.close();

    QPointer<StandInFilter> filtro;
    registerMenuWindow("TFFiltroMovimentacoes",
                       [&filtro](QWidget* owner) -> Form& { return createForm(filtro, owner); });
    TFConsultaMovimentacoes& outra = abrir(true);
    EXPECT_TRUE(outra.btnImprimir->isEnabled());
    script.expectModal("Form", [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TFFiltroMovimentacoes");
        EXPECT_EQ(d.windowTitle(), "Relatório de Movimentações no Estoque");
        EXPECT_EQ(d.parent(), &outra);
    });
    outra.triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    script.verify();
    unregisterMenuWindow("TFFiltroMovimentacoes");
}

}  // namespace
