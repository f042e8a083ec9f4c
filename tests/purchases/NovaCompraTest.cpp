// The purchase window on a header stored as the main window's purchase
// commands store it: the payment conditions concluded (items, stock,
// "ENTRADA" rows, payables, cash posting), the cancellation, a failure forced
// inside the conclusion and a second conclusion afterwards, refused plans
// that stop it, the item rules (quantity, unknown product, the purchase price
// question), the discount over an empty purchase, a product gone at the
// conclusion, the rights on the pickers, and two desktops through the server.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/DocumentEntry.h"
#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/StockMovement.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "forms/ParcelasPanel.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "purchases/MenuRegistrations.h"
#include "purchases/UNovaCompra.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TestDatabase.h"

namespace {

using testdb::lines;

// The folder where RendersWithLongValues saves its pictures; the fixture's constructor creates it.
const QString kPngFolder = QStringLiteral("/work/notes/png/i36");
// Every header opened here carries this date; the paid rows and the movements expect it back as
// 15/11/2025.
const QDate kDataCompra(2025, 11, 15);
constexpr int kFornecedor = 5;
constexpr int kPoltrona = 1;  // stock 20, bought at 100.00, margin 35 %
constexpr int kArmario = 2;   // stock 4, bought at 1845.50

// Run in this order by each NovaCompra test's constructor and by the server test: supplier 5, the
// company's trade name, carrier 2 and the two products.
const char* const kCadastros[] = {
    "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (5, 'INDÚSTRIA DE MÓVEIS SÃO "
    "JOÃO DA BOA VISTA LTDA')",
    "update TEMPRESA set NOME_FANTASIA = 'MARCENARIA IRMÃOS ALBUQUERQUE DE CAMPINAS' "
    "where CODIGO = 1",
    "insert into TTRANSPORTADORA (CODIGO, NOME) values (2, 'TRANSPORTADORA RODOVIÁRIA "
    "VALE DO PARAÍBA LTDA')",
    "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA, PRECO_VENDA, MARGEM_LUCRO, "
    "ESTOQUEATUAL) values (1, 'POLTRONA DECORATIVA ESTOFADA EM LINHO CINZA', 100, 135, 35, 20)",
    "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA, PRECO_VENDA, MARGEM_LUCRO, "
    "ESTOQUEATUAL) values (2, 'ARMÁRIO MULTIUSO DE AÇO COM QUATRO PORTAS', 1845.5, 2500, 0, 4)",
};

// Seeds the registrations and logs in as ADMIN; abrirCompra opens a purchase the way the main
// window does, and the other helpers fill it, conclude it and read back what was stored.
class NovaCompra : public ::testing::Test {
  public:
    NovaCompra() {
        for (const char* sql : kCadastros) banco().ExecuteDirect(QString::fromUtf8(sql));
        LoginUsuario = QStringLiteral("ADMIN");
        QDir().mkpath(kPngFolder);
    }
    // Deletes the window FNovaCompra points to and clears the login, so the next test starts
    // without either.
    ~NovaCompra() override {
        delete FNovaCompra.data();
        LoginUsuario.clear();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    QStringList rows(const QString& sql) { return testdb::rows(banco(), sql); }

    // What the main window's purchase button does before showing the window.
    TFNovaCompra& abrirCompra(const QString& tipo = QStringLiteral("À PRAZO")) {
        ClientDataset& compra = *DM->TBCOMPRA;
        // Opened only when closed, so the loops that call this once per case reuse the same
        // dataset.
        if (!compra.Active())
            compra.Open();
        // The new code goes to codigo_, which c(), vestigios() and pagar() use to pick this
        // purchase's rows.
        codigo_ = appendWithNewCode(compra, [&](ClientDataset& row) {
            row.FieldByName("TIPO").setAsString(tipo);
            row.FieldByName("DATA").setAsDate(kDataCompra);
            markBeingEntered(row);
        });
        compra.Locate("CODIGO", codigo_);
        // The header stays in edit while the form is created and filled through campo().
        compra.Edit();
        TFNovaCompra& window = createForm(FNovaCompra, nullptr);
        // Set after the form exists so the list shows the same TIPO just written to the row.
        window.DBComboBox1->setCurrentText(tipo);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }
    TFNovaCompra& w() { return *FNovaCompra; }
    Field& campo(const char* name) { return DM->TBCOMPRA->FieldByName(name); }
    Field& itemCampo(const char* name) { return DM->TBITENCOMPRA->FieldByName(name); }

    // An item at the product's purchase price, or at another one (answered No).
    void item(int produto, double quantidade, double preco = 0) {
        w().btnNovoIten->click();
        itemCampo("PRODUTO").setAsInteger(produto);
        // Called as leaving the product field would, before the quantity, so the item takes the
        // product's purchase price.
        w().DBEdit13Exit();
        itemCampo("QUANTIDADE").setAsFloat(quantidade);
        SeamScript script;
        // Only a different price brings the question; it is answered No so the product keeps its
        // price, and verify() right after the save fails if the question did not come.
        if (preco > 0) {
            itemCampo("PRECO_UNIT").setAsFloat(preco);
            script.expectConfirm(kAtualizarPrecoCompra, false);
        }
        w().btnSalvarIten->click();
        script.verify();
    }
    void cabecalho(const QString& nota) {
        campo("NR_NOTA").setAsString(nota);
        campo("FORNECEDOR").setAsInteger(kFornecedor);
        campo("EMPRESA").setAsInteger(1);
        campo("TRANSPORTADORA").setAsInteger(2);
        // The freight is stored, yet the conclusion test still expects TOTAL_BRUTO and VALOR_TOTAL
        // of 400, the items alone.
        campo("VALOR_FRETE").setAsFloat(250);
    }
    // As the person chooses in the list, which writes TIPO.
    void pagamento(const QString& tipo, int parcelas, int dia, double entrada) {
        w().DBComboBox1->setCurrentText(tipo);
        campo("TIPO").setAsString(tipo);
        campo("NR_PREST").setAsInteger(parcelas);
        campo("DIA_VENC").setAsInteger(dia);
        campo("VALOR_ENTRADA").setAsFloat(entrada);
    }
    // Passes only when the success box comes and the window is hidden afterwards.
    void concluir() {
        SeamScript script;
        script.expectInformation(kCompraRealizada);
        w().btnConcluir->click();
        script.verify();
        EXPECT_FALSE(w().isVisible());
    }

    QString c() const { return QString::number(codigo_); }
    QStringList estoque() { return rows("select CODIGO, ESTOQUEATUAL from TPRODUTO order by 1"); }
    // Every count is over the whole table except C, which counts only this purchase's header; all
    // five at 0 mean nothing was stored.
    QStringList vestigios() {
        return rows(QStringLiteral("select 'C', count(*) from TCOMPRAS where CODIGO = %1 "
                                   "union all select 'I', count(*) from ITEN_COMPRAS "
                                   "union all select 'P', count(*) from TCONTPAG "
                                   "union all select 'M', count(*) from TMOVIMENTACAO "
                                   "union all select 'X', count(*) from TMOV_CAIXA")
                        .arg(codigo_));
    }
    // Rows of this purchase only, in code order, as
    // value|state|description|due|paid|supplier|purchase date.
    QStringList pagar() {
        return rows(
            "select VALOR, ESTADO, DESCRICAO, DATA_VENCIMENTO, DATA_PAGAMENTO, "
            "FORNECEDOR, DATA_COMPRA from TCONTPAG where COMPRA = " +
            c() + " order by CODIGO");
    }
    // All cash postings; each case of the payment test deletes them at its end.
    QStringList caixa() {
        return rows("select CONTA, DOCUMENTO, VALOR, DESCRICAO from TMOV_CAIXA order by CODIGO");
    }

    testdb::TestDataModule module_;
    qint64 codigo_ = 0;
};

// A paid row: "value|PAGO|description|date|date|supplier|date".
QString pago(const QString& valor, const QString& descricao) {
    return valor + "|PAGO|" + descricao + "|15/11/2025|15/11/2025|5|15/11/2025";
}

// Three items: armchair 2 + 1 at 100 and the cabinet 1 at 100, so the gross total is 400 and the
// stock becomes 23 and 5. On credit, 400 less the 100 down payment is three instalments of 100,
// day 31 falling to 28/02/2026 in February; the card splits 400 − 50 into two of 175; credit with
// no instalments and day 0 pays 0 at once and stores day 15.
TEST_F(NovaCompra, EachPaymentConditionConcludesWithStockMovementsPayablesAndCash) {
    const struct {
        const char* name;
        QString tipo;
        int parcelas;
        int dia;
        double entrada;
        QStringList titulos;  // %1: the purchase code
        QStringList caixa;
        int diaGuardado;
    } cases[] = {
        {"credit, day 31, three instalments and a down payment",
         QStringLiteral("À PRAZO"),
         3,
         31,
         100,
         {"100|ABERTO|1ª PARCELA|31/12/2025|null|5|15/11/2025",
          "100|ABERTO|2ª PARCELA|31/01/2026|null|5|15/11/2025",
          "100|ABERTO|3ª PARCELA|28/02/2026|null|5|15/11/2025", pago("100", "ENTRADA - COMPRA %1")},
         {"3|NC 004512|100|COMPRA %1"},
         31},
        {"cash without instalments pays the total",
         QStringLiteral("À VISTA"),
         0,
         10,
         0,
         {pago("400", "COMPRA À VISTA")},
         {"3|NC 004512|400|COMPRA %1"},
         10},
        {"cash with instalments typed: one paid row of the total",
         QStringLiteral("À VISTA"),
         3,
         10,
         50,
         {pago("400", "COMPRA À VISTA")},
         {"3|NC 004512|400|COMPRA %1"},
         10},
        {"credit without instalments nor down payment, day 0 becomes 15",
         QStringLiteral("À PRAZO"),
         0,
         0,
         0,
         {pago("0", "COMPRA À VISTA")},
         {},
         15},
        {"card 'à vista' keeps the typed down payment",
         QStringLiteral("CARTÃO À VISTA"),
         2,
         10,
         50,
         {"175|ABERTO|1ª PARCELA|10/12/2025|null|5|15/11/2025",
          "175|ABERTO|2ª PARCELA|10/01/2026|null|5|15/11/2025", pago("50", "ENTRADA - COMPRA %1")},
         {"3|NC 004512|50|COMPRA %1"},
         10},
    };
    // Each case opens a new purchase; cash and stock are reset at its end, while payables and
    // movements stay and are read through the purchase code.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        abrirCompra();
        cabecalho(QStringLiteral("004512"));
        item(kPoltrona, 2);
        item(kPoltrona, 1);
        item(kArmario, 1, 100);  // at another price, kept by answering No
        EXPECT_DOUBLE_EQ(campo("TOTAL_BRUTO").AsFloat(), 400);
        pagamento(k.tipo, k.parcelas, k.dia, k.entrada);
        concluir();

        QStringList titulos;
        // The purchase code is known only after abrirCompra, so the expected texts are filled in
        // here.
        for (const QString& t : k.titulos) titulos << QString(t).replace("%1", c());
        EXPECT_EQ(lines(pagar()), lines(titulos));
        QStringList lancamentos;
        for (const QString& t : k.caixa) lancamentos << QString(t).replace("%1", c());
        EXPECT_EQ(lines(caixa()), lines(lancamentos));
        // Two items of one product: its stock twice, two movement rows.
        EXPECT_EQ(lines(estoque()), lines({"1|23", "2|5"}));
        const QString obs = "Compra - " + c() + " Nota 004512";
        EXPECT_EQ(lines(rows("select PRODUTO, QUANTIDADE, PRECO_UNITARIO, PRECO_TOTAL, "
                             "FORNECEDOR, DATA, NOTA_COMPRA, TIPO, OBSERVACAO, COMPRA, "
                             "HORARIO from TMOVIMENTACAO where COMPRA = " +
                             c() + " order by CODIGO")),
                  lines({"1|2|100|200|5|15/11/2025|004512|ENTRADA|" + obs + "|" + c() + "|null",
                         "1|1|100|100|5|15/11/2025|004512|ENTRADA|" + obs + "|" + c() + "|null",
                         "2|1|100|100|5|15/11/2025|004512|ENTRADA|" + obs + "|" + c() + "|null"}));
        EXPECT_EQ(
            lines(rows("select NR_NOTA, TIPO, FORNECEDOR, EMPRESA, TRANSPORTADORA, "
                       "VALOR_FRETE, TOTAL_BRUTO, VALOR_TOTAL, DIA_VENC from TCOMPRAS "
                       "where CODIGO = " +
                       c())),
            lines({"004512|" + k.tipo + "|5|1|2|250|400|400|" + QString::number(k.diaGuardado)}));
        EXPECT_TRUE(rows("select CODIGO from ITEN_COMPRAS where COMPRA is null").isEmpty());
        // Without this reset the next case would start from 23 and 5, and the cash list would hold
        // the previous postings.
        banco().ExecuteDirect("delete from TMOV_CAIXA");
        banco().ExecuteDirect(
            "update TPRODUTO set ESTOQUEATUAL = case CODIGO when 1 then 20 else 4 end");
    }
}

// Two ways out, the Cancelar button and a close() as the window manager sends; both must leave no
// header, item, payable, movement or cash row and the stock as seeded.
TEST_F(NovaCompra, ACancelledPurchaseLeavesNoRow) {
    const struct {
        const char* name;
        std::function<void(NovaCompra&)> cancelar;
    } cases[] = {
        {"Cancelar Compra", [](NovaCompra& t) { t.w().btnCancelar->click(); }},
        {"a close by the window manager", [](NovaCompra& t) { t.w().close(); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        abrirCompra();
        cabecalho(QStringLiteral("77"));
        item(kPoltrona, 3);
        pagamento(QStringLiteral("À PRAZO"), 3, 10, 0);
        // Instalments are generated and an item placeholder opened before cancelling, to show that
        // neither reaches the tables.
        w().parcelas->btnGerarParcelas->click();
        w().btnNovoIten->click();  // a placeholder left open
        // The instalments are kept with the window, none stored yet.
        ASSERT_EQ(w().parcelas->TBPARCELA->RecordCount(), 3);
        ASSERT_EQ(rows("select count(*) from TCONTPAG").front(), "0");
        k.cancelar(*this);
        EXPECT_FALSE(w().isVisible());
        // The global still holds the code of the purchase just cancelled.
        EXPECT_EQ(CodigoCompraAtual, codigo_);
        EXPECT_EQ(lines(vestigios()), lines({"C|0", "I|0", "P|0", "M|0", "X|0"}));
        EXPECT_EQ(lines(estoque()), lines({"1|20", "2|4"}));
    }
}

// The payables, the stock, the movements, the cash and the header are one
// operation: the header's update failing last leaves none of them; once the
// fault is gone, concluding again adds the stock once.
TEST_F(NovaCompra, AFailedConclusionStoresNothingAndASecondOneAddsTheStockOnce) {
    banco().ExecuteDirect("create exception E_FALHA_TESTE 'falha forçada na conclusão'");
    // The trigger fires only on an update that sets NR_NOTA to '999', so changing the note to 1000
    // clears the fault without dropping it.
    banco().ExecuteDirect(
        "create trigger T_FALHA_TESTE for TCOMPRAS before update as begin "
        "if (new.NR_NOTA = '999') then exception E_FALHA_TESTE; end");
    abrirCompra();
    cabecalho(QStringLiteral("999"));
    item(kPoltrona, 5);
    pagamento(QStringLiteral("À PRAZO"), 2, 10, 100);
    // Taken before the failing click; the same counts afterwards show the click stored nothing.
    const QStringList antes = vestigios();

    SeamScript script;
    script.expectErrorContaining(QStringLiteral("falha forçada"));
    w().btnConcluir->click();
    script.verify();

    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(lines(vestigios()), lines(antes));
    EXPECT_EQ(lines(estoque()), lines({"1|20", "2|4"}));
    EXPECT_TRUE(pagar().isEmpty());

    campo("NR_NOTA").setAsString(QStringLiteral("1000"));
    concluir();
    // The stock rises from 20 to 25 once, by the five armchairs; the payables are the two
    // instalments and the down payment, three rows, and the cash posting is the 100 down payment.
    EXPECT_EQ(lines(estoque()), lines({"1|25", "2|4"}));
    EXPECT_EQ(lines(rows("select PRODUTO, QUANTIDADE from TMOVIMENTACAO")), lines({"1|5"}));
    EXPECT_EQ(pagar().size(), 3);
    EXPECT_EQ(lines(caixa()), lines({"3|NC 1000|100|COMPRA " + c()}));
}

// Refused: before anything is written, the old payables stay and the window
// stays open on the purchase.
TEST_F(NovaCompra, ARefusedConclusionWritesNothing) {
    const struct {
        const char* name;
        std::function<void(NovaCompra&)> preparar;
        QString mensagem;
    } cases[] = {
        {"no items", [](NovaCompra&) {},
         QStringLiteral("Para concluir a compra é necessário incluir itens!")},
        {"supplier not registered",
         [](NovaCompra& t) {
             t.item(kPoltrona, 1);
             t.campo("FORNECEDOR").setAsInteger(404);
         },
         QStringLiteral("Fornecedor não encontrado!")},
        {"a total of zero",
         [](NovaCompra& t) {
             t.item(kPoltrona, 1);
             t.campo("DESCONTO_PORC").setAsFloat(100);
         },
         QStringLiteral("Valor total igual a zero!")},
        {"a due day above 31",
         [](NovaCompra& t) {
             t.item(kPoltrona, 1);
             t.campo("DIA_VENC").setAsInteger(40);
         },
         QStringLiteral("Informe um dia de vencimento entre 1 e 31!")},
        {"a negative number of instalments",
         [](NovaCompra& t) {
             t.item(kPoltrona, 1);
             t.campo("NR_PREST").setAsInteger(-2);
         },
         QStringLiteral("Informe um número de parcelas válido!")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        abrirCompra();
        // A payable 900 of this purchase, inserted before the refusal, must be the only one left;
        // after Cancelar even it is gone, as P|0 shows.
        banco().ExecuteDirect(
            "insert into TCONTPAG (CODIGO, COMPRA, VALOR, DESCRICAO, ESTADO) values (900, " + c() +
            ", 1, 'ANTIGA', 'ABERTO')");
        cabecalho(QStringLiteral("31"));
        // One instalment on day 10 is valid, so only what preparar changes makes the conclusion
        // refused.
        pagamento(QStringLiteral("À PRAZO"), 1, 10, 0);
        k.preparar(*this);
        SeamScript script;
        script.expectInformation(k.mensagem);
        w().btnConcluir->click();
        script.verify();
        EXPECT_TRUE(w().isVisible());
        EXPECT_EQ(lines(rows("select DESCRICAO from TCONTPAG")), lines({"ANTIGA"}));
        EXPECT_EQ(lines(estoque()), lines({"1|20", "2|4"}));
        EXPECT_TRUE(rows("select CODIGO from TMOVIMENTACAO").isEmpty());
        w().btnCancelar->click();
        EXPECT_EQ(lines(vestigios()), lines({"C|0", "I|0", "P|0", "M|0", "X|0"}));
    }
}

TEST_F(NovaCompra, SalvarItemNeedsAQuantityAndARegisteredProduct) {
    const struct {
        const char* name;
        int produto;
        double quantidade;
        const char* mensagem;  // null: silent
        bool salvo;
    } cases[] = {
        {"saved", kArmario, 2, nullptr, true},
        {"quantity 0", kArmario, 0, "Informe uma quantidade!", false},
        {"negative quantity", kArmario, -1, "Informe uma quantidade!", false},
        {"unregistered product: silent", 4040, 2, nullptr, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        abrirCompra();
        w().btnNovoIten->click();
        itemCampo("PRODUTO").setAsInteger(k.produto);
        w().DBEdit13Exit();
        itemCampo("QUANTIDADE").setAsFloat(k.quantidade);
        SeamScript script;
        if (k.mensagem != nullptr)
            script.expectInformation(QString::fromUtf8(k.mensagem));
        w().btnSalvarIten->click();
        script.verify();
        EXPECT_EQ(w().TBITEN->RecordCount(), k.salvo ? 1 : 0);
        // The save button is disabled once an item is saved and stays enabled while the item is
        // refused.
        EXPECT_EQ(w().btnSalvarIten->isEnabled(), !k.salvo);
        if (k.salvo) {
            EXPECT_DOUBLE_EQ(w().TBITEN->FieldByName("PRECO_UNIT").AsFloat(), 1845.5);
            EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").AsFloat(), 3691);
        }
        // Cancelar Item drops the placeholder: no item row without a purchase.
        w().btnCancelarIten->click();
        EXPECT_TRUE(rows("select CODIGO from ITEN_COMPRAS where COMPRA is null").isEmpty());
        w().btnCancelar->click();
    }
}

TEST_F(NovaCompra, AnItemAtAnotherPriceAsksWhetherTheProductFollows) {
    const struct {
        const char* name;
        double preco;
        bool perguntada;
        bool sim;
        const char* produto;  // PRECO_COMPRA|PRECO_VENDA of the armchair afterwards
    } cases[] = {
        {"the product's own price: not asked", 100, false, false, "100|135"},
        {"another price, No", 120.4, true, false, "100|135"},
        {"another price, Yes: the sale price follows the margin", 120.4, true, true,
         "120,4|162,54"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Reset on each pass, since the Yes case changes the armchair's prices.
        banco().ExecuteDirect(
            "update TPRODUTO set PRECO_COMPRA = 100, PRECO_VENDA = 135 where CODIGO = 1");
        abrirCompra();
        w().btnNovoIten->click();
        itemCampo("PRODUTO").setAsInteger(kPoltrona);
        w().DBEdit13Exit();
        itemCampo("PRECO_UNIT").setAsFloat(k.preco);
        SeamScript script;
        if (k.perguntada)
            script.expectConfirm(kAtualizarPrecoCompra, k.sim);
        w().btnSalvarIten->click();
        script.verify();
        EXPECT_EQ(lines(rows("select PRECO_COMPRA, PRECO_VENDA from TPRODUTO where CODIGO = 1")),
                  lines({QString::fromUtf8(k.produto)}));
        EXPECT_DOUBLE_EQ(w().TBITEN->FieldByName("PRECO_UNIT").AsFloat(), k.preco);
        w().btnCancelar->click();
    }
    // With Yes the purchase price becomes 120.4 and the sale price follows the 35 % margin: 120.4
    // × 1.35 = 162.54; with No, or at the same price, both stay at 100 and 135.
    EXPECT_DOUBLE_EQ(precoVendaPorMargem(120.4, 35), 162.54);
}

// With no items the total is 0, so the 100 discount leaves VALOR_TOTAL at −100 and the percentage
// becomes 0 instead of the 5 typed, with no box.
TEST_F(NovaCompra, AMoneyDiscountOverAnEmptyPurchaseLeavesAPercentageOfZero) {
    abrirCompra();
    campo("DESCONTO_PORC").setAsFloat(5);
    campo("VALOR_DESCONTOS").setAsFloat(100);
    SeamScript script;  // no box
    w().DBEdit8Exit();
    script.verify();
    EXPECT_DOUBLE_EQ(campo("DESCONTO_PORC").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").AsFloat(), -100);
    w().btnCancelar->click();
}

// Named once for each such item, before anything is stored; the rest concludes.
TEST_F(NovaCompra, AnItemWhoseProductIsGoneRaisesNoStock) {
    abrirCompra();
    cabecalho(QStringLiteral("55"));
    item(kPoltrona, 1);
    item(kArmario, 2);
    // Product 2 is deleted after both items are saved, so only the conclusion finds it gone: one
    // movement and a stock of 21 for the armchair, while both item rows stay with the purchase.
    banco().ExecuteDirect("delete from TPRODUTO where CODIGO = 2");
    SeamScript script;
    script.expectInformation(kItensNaoCadastrados).expectInformation(kCompraRealizada);
    w().btnConcluir->click();
    script.verify();
    EXPECT_EQ(lines(rows("select PRODUTO, QUANTIDADE from TMOVIMENTACAO")), lines({"1|1"}));
    EXPECT_EQ(lines(estoque()), lines({"1|21"}));
    EXPECT_EQ(rows("select count(*) from ITEN_COMPRAS where COMPRA = " + c()).front(), "2");
}

TEST_F(NovaCompra, ThePickersFollowTheUsersRegistrationRight) {
    const struct {
        const char* name;
        const char* login;
        const char* acesso;
        bool pickers;
    } cases[] = {
        {"right given", "ADMIN", "SIM", true},
        {"right taken away", "ADMIN", "NAO", false},
        {"lower case does not take it away", "ADMIN", "nao", true},
        {"user not found keeps them", "NINGUEM", "NAO", true},
    };
    // The pickers' windows belong to another folder: stand-ins registered here.
    const QStringList janelas = {"TFFornecedor", "TFEmpresa", "TFTransportadora", "TFProdutos"};
    // The four picker windows are registered as plain forms so the buttons can be checked here;
    // they are removed after the loop.
    for (const QString& janela : janelas)
        registerMenuWindow(janela, [](QWidget* owner) -> Form& { return *new Form(owner); });
    // NAO for the logged user disables the pickers; "nao" in lower case and an unknown login leave
    // them enabled.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        banco().ExecuteDirect(
            QStringLiteral("update TUSUARIO set ACESSO_CADASTROS = '%1'").arg(k.acesso));
        LoginUsuario = QString::fromLatin1(k.login);
        abrirCompra();
        EXPECT_EQ(w().btnCliente->isEnabled(), k.pickers);
        EXPECT_EQ(w().btnVendedor->isEnabled(), k.pickers);
        EXPECT_EQ(w().btnTransportadora->isEnabled(), k.pickers);
        // The product picker is checked after an item is opened.
        w().btnNovoIten->click();
        EXPECT_EQ(w().btnProduto->isEnabled(), k.pickers);
        w().btnCancelar->click();
    }
    for (const QString& janela : janelas) unregisterMenuWindow(janela);
}

TEST_F(NovaCompra, TheFolderRegistersTheWindowTheMainWindowOpens) {
    // The main window finds the purchase window only through this registration, under the name
    // TFNovaCompra.
    registerPurchasesWindows();
    EXPECT_TRUE(menuWindowRegistered(QStringLiteral("TFNovaCompra")));
}

// The window at the desktop's usual size, long names and amounts in the
// thousands, with its instalments.
TEST_F(NovaCompra, RendersWithLongValues) {
    abrirCompra();
    cabecalho(QStringLiteral("000184523"));
    item(kPoltrona, 48);
    item(kArmario, 12);
    // Six cheque instalments on day 28 after a 5000 down payment, generated before the pictures so
    // the window shows them.
    pagamento(QStringLiteral("CHEQUE À PRAZO"), 6, 28, 5000);
    w().parcelas->btnGerarParcelas->click();
    // One picture per usual screen width, saved as NovaCompra-1366 and NovaCompra-1920.
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        w().resize(size.width() - 16, size.height() - 60);
        QTest::qWait(20);
        w().grab().save(QStringLiteral("%1/NovaCompra-%2.png").arg(kPngFolder).arg(size.width()));
    }
    w().btnCancelar->click();
}

}  // namespace

// Two desktops through the server: while this desktop's purchase is open,
// the other stores a supplier and sells from the same product's stock. The
// conclusion finds the new supplier and adds to the stock as stored.
TEST(NovaCompraServidor, TheConclusionAddsToTheStockAnotherDesktopChanged) {
    // Without a configured server the test is skipped.
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    testdb::ServerDesktop desktop;
    LoginUsuario = "ADMIN";
    Connection& banco = *DM->SQLConnection1;
    for (const char* sql : kCadastros) banco.ExecuteDirect(QString::fromUtf8(sql));
    ClientDataset& compra = *DM->TBCOMPRA;
    // The header is opened as abrirCompra does, without a TIPO, and held in edit while the other
    // desktop writes.
    openIfClosed(compra);
    const qint64 codigo = appendWithNewCode(
        compra, [](ClientDataset& row) { row.FieldByName("DATA").setAsDate(kDataCompra); });
    compra.Locate("CODIGO", codigo);
    compra.Edit();
    TFNovaCompra& w = createForm(FNovaCompra, nullptr);
    w.show();
    w.btnNovoIten->click();
    DM->TBITENCOMPRA->FieldByName("PRODUTO").setAsInteger(kPoltrona);
    w.DBEdit13Exit();
    DM->TBITENCOMPRA->FieldByName("QUANTIDADE").setAsFloat(10);
    w.btnSalvarIten->click();
    {
        // The second data module lives only inside this block, so it is destroyed before this
        // desktop concludes.
        TDM segundo;
        segundo.SQLConnection1->setDatabase(desktop.linha);
        segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
        segundo.SQLConnection1->Open();
        segundo.SQLConnection1->ExecuteDirect(
            "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (6, 'COMERCIAL ATACADISTA "
            "NORDESTE')");
        // The other desktop takes 3 armchairs out, 20 becoming 17 in the table, while this window
        // still holds its own item of 10.
        StockMovements(StockKind::produtos(), segundo)
            .store({"SAIDA", kPoltrona, 3, {{"VENDA", 1}}});
    }
    compra.FieldByName("FORNECEDOR").setAsInteger(6);
    compra.FieldByName("NR_PREST").setAsInteger(0);
    SeamScript script;
    script.expectInformation(kCompraRealizada);
    w.btnConcluir->click();
    script.verify();
    // 20 − 3 + 10 = 27: the entry is added to the stock as stored, not to the 20 there when the
    // purchase began.
    EXPECT_DOUBLE_EQ(
        Query::scalarFloat(banco, QStringLiteral("select ESTOQUEATUAL from TPRODUTO where "
                                                 "CODIGO = 1")),
        27);
    // The other desktop's SAIDA comes first in code order, then this purchase's ENTRADA.
    EXPECT_EQ(testdb::lines(testdb::rows(
                  banco, "select TIPO, QUANTIDADE from TMOVIMENTACAO order by CODIGO")),
              testdb::lines({"SAIDA|3", "ENTRADA|10"}));
    // There is no fixture here, so the window and the login are cleaned up by hand.
    delete &w;
    LoginUsuario.clear();
}
