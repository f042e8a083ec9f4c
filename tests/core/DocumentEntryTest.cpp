// The document entry's rule for titles to write again before a conclusion,
// and desktops concluding sales at once through the server: every exit
// counts, codes stay distinct and are never given twice, no desktop stands
// still waiting on another, a concluded sale is never concluded again.
#include "core/DocumentEntry.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include "core/InstallData.h"
#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "tests/support/TestDatabase.h"

namespace {

// Builds terms for document 12 with party 7, due day 10 and a fixed date. tipoMostrado copies
// tipo, so the kind the list shows never differs from the header's.
PaymentTerms terms(const char* tipo, int parcelas, double entrada, double total) {
    PaymentTerms t;
    t.documento = 12;
    t.parte = 7;
    t.data = QDate(2026, 12, 15);
    t.parcelas = parcelas;
    t.diaVencimento = 10;
    t.valorEntrada = entrada;
    t.valorTotal = total;
    t.tipo = QString::fromUtf8(tipo);
    t.tipoMostrado = t.tipo;
    return t;
}

// Each case compares stored title amounts with what the terms would plan. With a 150 down payment
// on 900 in three, the plan is 250, 250, 250 plus 150, so that stored set is current. Three rows
// of 200 add up to an older 600, not 900, so they are out of date. Amounts off by under a cent,
// like 300.004 and 299.996, still match.
TEST(TitlesOutOfDate, CountOrAmountsOfAnotherPlanMeanWritingThemAgain) {
    const struct {
        const char* name;
        // Amounts of the titles already stored for the document; empty means none were ever
        // generated.
        std::vector<double> guardados;
        PaymentTerms terms;
        // Expected answer of titlesOutOfDate for this case.
        bool outOfDate;
    } cases[] = {
        {"never generated, no instalments", {}, terms("À PRAZO", 0, 0, 500), false},
        {"never generated, three instalments", {}, terms("À PRAZO", 3, 0, 900), true},
        {"the plan's three", {300, 300, 300}, terms("À PRAZO", 3, 0, 900), false},
        {"three and the down payment", {250, 250, 250, 150}, terms("À PRAZO", 3, 150, 900), false},
        {"within a cent of the plan", {300.004, 300, 299.996}, terms("À PRAZO", 3, 0, 900), false},
        {"of an older total", {200, 200, 200}, terms("À PRAZO", 3, 0, 900), true},
        {"count matching N + 1 but not the plan's",
         {300, 300, 300, 0},
         terms("À PRAZO", 3, 0, 900),
         true},
        {"two where three are asked", {450, 450}, terms("À PRAZO", 3, 0, 900), true},
        {"no total: the count alone decides", {100}, terms("À PRAZO", 1, 0, 0), false},
        {"a cash kind's paid row of the total", {900}, terms("À VISTA", 0, 0, 900), false},
    };
    for (const auto& c : cases) {
        // Names the failing case in the test output, since all cases share one EXPECT.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titlesOutOfDate(c.guardados, c.terms, DocumentKind::venda()), c.outOfDate);
    }
}

// Four desktops conclude sales of the same product at the same moment, each
// with a down payment on the day's one cash row.
TEST(DocumentEntryDesktops, SalesOfOneProductConcludedAtOnceAllCount) {
    // Needs a real server: each desktop is a separate session, and only the server can make them
    // contend.
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    // The database file lives in this directory and goes away with it at the end of the test.
    QTemporaryDir servidor;
    const QString arquivo = servidor.filePath("MERIVOX.GDB");
    install::createMainDatabase(arquivo, TestDatabase::user(), TestDatabase::password(), "ADMIN",
                                "ADMIN");
    // The server line is the server variable, a colon, then the file path, so every desktop opens
    // the same database.
    const QString linhaServidor = qEnvironmentVariable("VX_TEST_SERVER") + ":" + arquivo;
    auto connect = [&](TDM& desktop) {
        desktop.SQLConnection1->setDatabase(linhaServidor);
        desktop.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
        desktop.SQLConnection1->Open();
    };
    // 4 desktops of 3 sales each is 12 sales, each taking 2 from the stock of 100.
    constexpr int kDesktops = 4;
    constexpr int kVendas = 3;
    const QDate data(2026, 12, 15);
    {
        // The preparing module lives only inside this block, so its connection closes before any
        // desktop starts.
        TDM preparo;
        connect(preparo);
        Connection& banco = *preparo.SQLConnection1;
        banco.ExecuteDirect(
            "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (1, 'CAMISA', 100)");
        banco.ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA')");
        // Sales 1 to 12 are cash sales, each with one item that shares its code: product 1, 2
        // units at 10, subtotal 20.
        for (int venda = 1; venda <= kDesktops * kVendas; ++venda) {
            banco.ExecuteDirect(QStringLiteral("insert into TVENDAS (CODIGO, TIPO) values (%1, "
                                               "'À VISTA')")
                                    .arg(venda));
            banco.ExecuteDirect(QStringLiteral("insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, "
                                               "PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL) values "
                                               "(%1, %1, 1, 10, 2, 20)")
                                    .arg(venda));
        }
    }
    // Counts desktops ready to conclude; each spins until all are, so the conclusions start
    // together rather than one after another.
    std::atomic<int> prontos{0};
    auto desktop = [&](int numero) {
        try {
            TDM tdm;
            connect(tdm);
            // The entry is built before the count goes up, so setup time does not stagger the
            // start.
            DocumentEntry entrada(DocumentKind::venda(), tdm);
            ++prontos;
            while (prontos < kDesktops) std::this_thread::yield();
            for (int i = 0; i < kVendas; ++i) {
                DocumentConclusion c;
                // Desktop 0 takes sales 1 to 3 and desktop 3 takes 10 to 12, so no two desktops
                // conclude the same sale.
                c.documento = numero * kVendas + i + 1;
                c.nota = QString::number(c.documento);
                c.data = data;
                c.parte = 7;
                // A down payment of 20 equals the sale's subtotal, so each sale posts 20 to the
                // day's cash row.
                c.valorEntrada = 20;
                c.header = {{QStringLiteral("NR_NOTA"), c.nota},
                            {QStringLiteral("CLIENTE"), 7},
                            {QStringLiteral("DATA"), data}};
                // The items come from the entry reading the sale prepared above.
                c.itens = entrada.items(c.documento);
                // The result goes unchecked here; the counts after the join show whether every
                // conclusion took effect.
                entrada.conclude(c);
            }
        } catch (const std::exception& error) {
            // The failure is recorded against the test rather than escaping the thread.
            ADD_FAILURE() << error.what();
            // Raising the count releases the other desktops from their wait if this one failed
            // before counting itself ready.
            prontos = kDesktops;
        }
    };
    std::vector<std::thread> desktops;
    // Each thread is one desktop, numbered 0 to 3.
    for (int i = 0; i < kDesktops; ++i) desktops.emplace_back(desktop, i);
    for (std::thread& thread : desktops) thread.join();

    // A fresh session after every thread has joined reads only what the server committed.
    TDM conferencia;
    connect(conferencia);
    Connection& banco = *conferencia.SQLConnection1;
    const int vendas = kDesktops * kVendas;
    // 100 - 12 × 2 = 76; a lost exit would leave more stock.
    EXPECT_EQ(Query::scalarFloat(banco, "select ESTOQUEATUAL from TPRODUTO"), 100 - vendas * 2);
    // One distinct exit code per sale means no code was handed out twice.
    EXPECT_EQ(Query::scalarInt(banco,
                               "select count(distinct CODIGO) from TMOVIMENTACAO "
                               "where TIPO = 'SAIDA'"),
              vendas);
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct VENDA) from TMOVIMENTACAO"), vendas);
    // Likewise, 12 distinct cash posting codes with a total of 12 × 20 = 240.
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct CODIGO) from TMOV_CAIXA"), vendas);
    EXPECT_EQ(Query::scalarFloat(banco, "select sum(VALOR) from TMOV_CAIXA"), vendas * 20);
    // Every sale's header got its note number, so no conclusion stopped partway.
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TVENDAS where NR_NOTA is not null"),
              vendas);
}

// A server database with three products of stock 100 and a client, and the
// desktops that conclude sales on it, each a data module of its own.
class SalesOnTheServer {
  public:
    // The database is created first, then products 1 to 3 with stock 100 and client 7 are inserted
    // through a module that closes when the constructor ends.
    SalesOnTheServer() {
        install::createMainDatabase(servidor_.filePath("MERIVOX.GDB"), TestDatabase::user(),
                                    TestDatabase::password(), "ADMIN", "ADMIN");
        TDM preparo;
        connect(preparo);
        Connection& banco = *preparo.SQLConnection1;
        for (int produto = 1; produto <= kProdutos; ++produto)
            banco.ExecuteDirect(QStringLiteral("insert into TPRODUTO (CODIGO, DESCRICAO, "
                                               "ESTOQUEATUAL) values (%1, 'PRODUTO %1', 100)")
                                    .arg(produto));
        banco.ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA')");
    }
    static constexpr int kProdutos = 3;

    // Every call opens a new session on the same file, so each module passed in acts as a separate
    // desktop.
    void connect(TDM& desktop) const {
        desktop.SQLConnection1->setDatabase(qEnvironmentVariable("VX_TEST_SERVER") + ":" +
                                            servidor_.filePath("MERIVOX.GDB"));
        desktop.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
        desktop.SQLConnection1->Open();
    }

    // A sale being entered on the desktop, with one item of 2 of each product
    // in the order given; its code comes as a new sale's does.
    static qint64 newSale(TDM& desktop, const std::vector<int>& produtos) {
        Connection& banco = *desktop.SQLConnection1;
        // The code insertWithNewCode returns becomes each item's VENDA below.
        const qint64 venda = insertWithNewCode(banco, "TVENDAS", [&](qint64 codigo) {
            // The %1 column list and the %3 value list are appended in pairs after TIPO, so
            // columns and values keep the same count.
            banco.ExecuteDirect(QStringLiteral("insert into TVENDAS (CODIGO, TIPO%1) values (%2, "
                                               "'À VISTA'%3)")
                                    .arg(entryMarkColumns())
                                    .arg(codigo)
                                    .arg(entryMarkValues(false)));
        });
        // One item per product, in the order given; the order is what the next test varies between
        // desktops.
        for (const int produto : produtos)
            insertWithNewCode(banco, "ITEN_VENDAS", [&](qint64 codigo) {
                banco.ExecuteDirect(QStringLiteral("insert into ITEN_VENDAS (CODIGO, VENDA, "
                                                   "PRODUTO, PRECO_UNIT, QUANTIDADE, "
                                                   "VALORSUBTOTAL) values (%1, %2, %3, 10, 2, 20)")
                                        .arg(codigo)
                                        .arg(venda)
                                        .arg(produto));
            });
        return venda;
    }

    // Concludes with client 7, the fixed day and the note number set to the sale's code, and
    // returns the conclusion's answer.
    static ConclusionResult conclude(DocumentEntry& entrada, qint64 venda, double entradaPaga) {
        DocumentConclusion c;
        c.documento = venda;
        c.nota = QString::number(venda);
        c.data = kDia;
        c.parte = 7;
        c.valorEntrada = entradaPaga;
        c.header = {{QStringLiteral("NR_NOTA"), c.nota},
                    {QStringLiteral("CLIENTE"), 7},
                    {QStringLiteral("DATA"), kDia}};
        c.itens = entrada.items(venda);
        return entrada.conclude(c);
    }

    // One day for every conclusion, so all of them land on the same cash row.
    static inline const QDate kDia{2026, 12, 15};

  private:
    // Owns the database file for as long as the fixture lives.
    QTemporaryDir servidor_;
};

}  // namespace

// Desktops conclude sales of the same products at the same moment, each
// listing them in another order, with a down payment on the day's one cash
// row: every desktop takes its codes first and the products' stock in product
// order, the day row last, so none ever waits on another that waits on it
// (no attempt lasts the lock timeout), and every exit counts.
TEST(DocumentEntryDesktops, SalesOfTheSameProductsInAnyOrderNeverStandStill) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    SalesOnTheServer servidor;
    // Four desktops, each listing the three products in another order; the first and second are
    // reverses of each other.
    const std::vector<std::vector<int>> ordens = {{1, 2, 3}, {3, 2, 1}, {2, 3, 1}, {3, 1, 2}};
    constexpr int kVendas = 4;
    // Read before the run, so only stalls caused by this test fail the check at the end.
    const long paradasAntes = attemptsThatStoodStill();
    std::atomic<int> prontos{0};
    auto desktop = [&](int numero) {
        try {
            TDM tdm;
            servidor.connect(tdm);
            DocumentEntry entrada(DocumentKind::venda(), tdm);
            std::vector<qint64> vendas;
            // The sales are created before the wait, so only the conclusions run at the same
            // moment.
            for (int i = 0; i < kVendas; ++i)
                vendas.push_back(SalesOnTheServer::newSale(tdm, ordens[numero]));
            ++prontos;
            while (prontos < static_cast<int>(ordens.size())) std::this_thread::yield();
            // A down payment of 60 is 3 items × 20.
            for (const qint64 venda : vendas)
                EXPECT_EQ(SalesOnTheServer::conclude(entrada, venda, 60),
                          ConclusionResult::Concluded);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            // Releases the others from their wait if this desktop failed early.
            prontos = static_cast<int>(ordens.size());
        }
    };
    std::vector<std::thread> desktops;
    for (std::size_t i = 0; i < ordens.size(); ++i)
        desktops.emplace_back(desktop, static_cast<int>(i));
    for (std::thread& thread : desktops) thread.join();

    EXPECT_EQ(attemptsThatStoodStill(), paradasAntes);
    TDM conferencia;
    servidor.connect(conferencia);
    Connection& banco = *conferencia.SQLConnection1;
    // 4 desktops × 4 sales = 16 sales.
    const int vendas = static_cast<int>(ordens.size()) * kVendas;
    // Each product loses 16 × 2 = 32, leaving 68; the three together hold 204.
    EXPECT_EQ(Query::scalarFloat(banco, "select sum(ESTOQUEATUAL) from TPRODUTO"),
              SalesOnTheServer::kProdutos * (100 - vendas * 2));
    // 16 sales × 3 items = 48 exits, one per item.
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TMOVIMENTACAO"),
              vendas * SalesOnTheServer::kProdutos);
    // 16 × 60 = 960 across the day's rows.
    EXPECT_EQ(Query::scalarFloat(banco, "select sum(VALOR_ENTRADAS) from TCAIXA_DIARIO"),
              vendas * 60);
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TVENDAS where CONCLUIDA = 'SIM'"),
              vendas);
}

// A sale concluded and then deleted (its stock exits and its cash posting
// stay, as the deletion leaves them) keeps its code taken: the next sale,
// started on another desktop, gets a code of its own and finds none of
// them under it.
TEST(DocumentEntryDesktops, ANewSaleNeverTakesTheCodeOfADeletedOne) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    SalesOnTheServer servidor;
    TDM primeiro;
    servidor.connect(primeiro);
    DocumentEntry entrada(DocumentKind::venda(), primeiro);
    // A sale of product 1, concluded with 20 down, then its items and header are deleted by hand.
    // Its exit and cash posting are left in place.
    const qint64 apagada = SalesOnTheServer::newSale(primeiro, {1});
    SalesOnTheServer::conclude(entrada, apagada, 20);
    Connection& banco1 = *primeiro.SQLConnection1;
    banco1.ExecuteDirect(QStringLiteral("delete from ITEN_VENDAS where VENDA = %1").arg(apagada));
    banco1.ExecuteDirect(QStringLiteral("delete from TVENDAS where CODIGO = %1").arg(apagada));

    TDM segundo;
    servidor.connect(segundo);
    // The second sale is created on a separate session, so its code cannot come from the first
    // desktop's memory.
    const qint64 nova = SalesOnTheServer::newSale(segundo, {2});
    EXPECT_NE(nova, apagada);
    Connection& banco = *segundo.SQLConnection1;
    // A reused code would find the deleted sale's exit under it.
    EXPECT_EQ(Query::scalarInt(banco, QStringLiteral("select count(*) from TMOVIMENTACAO where "
                                                     "VENDA = %1")
                                          .arg(nova)),
              0);
    // The cash posting is found by its description, built from the sale's code.
    EXPECT_EQ(Query::scalarInt(banco, QStringLiteral("select count(*) from TMOV_CAIXA where "
                                                     "DESCRICAO = 'VENDA %1'")
                                          .arg(nova)),
              0);
}

// The conclusion refuses a document concluded already, inside its operation:
// a second conclusion (the first one's answer lost) stores nothing again.
TEST(DocumentEntryDesktops, ASecondConclusionOfTheSameSaleStoresNothingAgain) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    SalesOnTheServer servidor;
    TDM tdm;
    servidor.connect(tdm);
    DocumentEntry entrada(DocumentKind::venda(), tdm);
    // Two items at 20 each, so 40 pays the whole sale down.
    const qint64 venda = SalesOnTheServer::newSale(tdm, {1, 2});
    EXPECT_EQ(SalesOnTheServer::conclude(entrada, venda, 40), ConclusionResult::Concluded);
    EXPECT_EQ(SalesOnTheServer::conclude(entrada, venda, 40), ConclusionResult::AlreadyConcluded);
    // Cancelling is refused too, since the sale is already concluded.
    EXPECT_EQ(entrada.cancel(venda, 0), CancelResult::AlreadyConcluded);
    Connection& banco = *tdm.SQLConnection1;
    // Still one exit per item and one cash posting; the stock of product 1 shows 100 - 2 = 98, not
    // 96.
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TMOVIMENTACAO"), 2);
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TMOV_CAIXA"), 1);
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from ITEN_VENDAS"), 2);
    EXPECT_EQ(Query::scalarFloat(banco, "select ESTOQUEATUAL from TPRODUTO where CODIGO = 1"), 98);
}
