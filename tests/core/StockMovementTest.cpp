// The stock-movement piece: rows stored, changed and deleted with their
// item's stock for products and raw materials, a failed write, a write inside
// a caller's operation, the loaded rows, the product window's manual change,
// the limit rule, and several desktops moving one stock at once.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "core/InstallData.h"
#include "core/StockMovement.h"
#include "core/StockMovementEditor.h"
#include "core/UDM.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

namespace {

using testdb::lines;
using testdb::rows;

class StockMovementsTest : public ::testing::Test {
  protected:
    StockMovementsTest() {
        banco().ExecuteDirect(
            "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (1, 'CAMISA', 10)");
        banco().ExecuteDirect(
            "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (2, 'CALÇA', 5)");
    }

    Connection& banco() { return *dm.SQLConnection1; }
    std::string estoques() {
        return lines(rows(banco(), "select CODIGO, ESTOQUEATUAL from TPRODUTO order by 1"));
    }
    std::string movimentos() {
        return lines(rows(banco(),
                          "select CODIGO, TIPO, PRODUTO, QUANTIDADE, NOTA_COMPRA"
                          " from TMOVIMENTACAO order by CODIGO"));
    }

    testdb::TestDataModule module_;
    TDM& dm = module_.dm();
    StockMovements produtos{StockKind::produtos(), dm};
};

StockMovement linha(const char* tipo, QVariant produto, double quantidade,
                    const QString& nota = QStringLiteral("NF 1")) {
    return {QString::fromUtf8(tipo), produto, quantidade, {{QStringLiteral("NOTA_COMPRA"), nota}}};
}

// One write after another; each line of stock is CODIGO|ESTOQUEATUAL.
TEST_F(StockMovementsTest, EveryWriteMovesItsItemsStockByTheRowsType) {
    const struct {
        const char* what;
        std::function<void()> write;
        std::vector<QString> stock;
    } steps[] = {
        {"entry of 4", [&] { produtos.store(linha("ENTRADA", 1, 4)); }, {"1|14", "2|5"}},
        {"exit of 3", [&] { produtos.store(linha("SAIDA", 1, 3)); }, {"1|11", "2|5"}},
        {"exit below zero", [&] { produtos.store(linha("SAIDA", 2, 7)); }, {"1|11", "2|-2"}},
        {"entry changed to 6",
         [&] { produtos.change(1, linha("ENTRADA", 1, 6)); },
         {"1|13", "2|-2"}},
        {"entry moved to product 2",
         [&] { produtos.change(1, linha("ENTRADA", 2, 6)); },
         {"1|7", "2|4"}},
        {"exit moved to product 2, quantity kept",
         [&] { produtos.change(2, linha("SAIDA", 2, 3)); },
         {"1|10", "2|1"}},
        {"exit deleted", [&] { EXPECT_TRUE(produtos.remove(3)); }, {"1|10", "2|8"}},
        {"another word moves nothing",
         [&] { produtos.store(linha("OUTRO", 1, 5)); },
         {"1|10", "2|8"}},
        {"no product moves nothing",
         [&] { produtos.store(linha("ENTRADA", {}, 5)); },
         {"1|10", "2|8"}},
        {"a row of no product takes one",
         [&] { produtos.change(5, linha("SAIDA", 1, 2)); },
         {"1|8", "2|8"}},
        {"stock alone", [&] { produtos.changeStock(1, -2.5); }, {"1|5,5", "2|8"}},
        {"a row that is not there deletes nothing",
         [&] { EXPECT_FALSE(produtos.remove(9)); },
         {"1|5,5", "2|8"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        EXPECT_EQ(estoques(), lines(QStringList(step.stock.begin(), step.stock.end())));
    }
    // What a question before a write reads.
    EXPECT_EQ(produtos.stock(1), 5.5);
    EXPECT_EQ(produtos.stock(99), std::nullopt);
    ASSERT_TRUE(produtos.stored(5).has_value());
    EXPECT_EQ(produtos.stored(5)->tipo, "SAIDA");
    EXPECT_EQ(produtos.stored(5)->quantidade, 2);
    EXPECT_FALSE(produtos.stored(9).has_value());
    // Code 3 is not given again after its row's deletion.
    EXPECT_EQ(movimentos(), lines({"1|ENTRADA|2|6|NF 1", "2|SAIDA|2|3|NF 1", "4|OUTRO|1|5|NF 1",
                                   "5|SAIDA|1|2|NF 1"}));
}

TEST_F(StockMovementsTest, RawMaterialsMoveTheirOwnStockWithTheAccentedExit) {
    banco().ExecuteDirect(
        "insert into TMATERIA_PRIMA (CODIGO, NOME, ESTOQUE_ATUAL) values (1, 'LINHA', 5)");
    StockMovements materias(StockKind::materiasPrimas(), dm);
    materias.store({"ENTRADA", 1, 10, {{"SETOR", 3}}});
    materias.store({"SAÍDA", 1, 3, {}});
    materias.store({"SAIDA", 1, 100, {}});  // the product word is no raw-material exit
    EXPECT_EQ(lines(rows(banco(), "select ESTOQUE_ATUAL from TMATERIA_PRIMA")), "12");
    EXPECT_EQ(lines(rows(banco(),
                         "select CODIGO, TIPO, MATERIA, QUANTIDADE, SETOR from TMOV_MATERIA"
                         " order by 1")),
              lines({"1|ENTRADA|1|10|3", "2|SAÍDA|1|3|null", "3|SAIDA|1|100|null"}));
    EXPECT_EQ(estoques(), lines({"1|10", "2|5"}));
}

// A row the database refuses (a note longer than its column) leaves neither
// the row nor the stock change; a row deleted meanwhile is not written again.
TEST_F(StockMovementsTest, AFailedWriteStoresNeitherRowNorStock) {
    produtos.store(linha("ENTRADA", 1, 4));
    const std::string antes = movimentos();
    const QString longa(51, QLatin1Char('N'));
    EXPECT_THROW(produtos.store(linha("ENTRADA", 1, 4, longa)), DatabaseError);
    EXPECT_THROW(produtos.change(1, linha("ENTRADA", 2, 9, longa)), DatabaseError);
    EXPECT_EQ(movimentos(), antes);
    EXPECT_EQ(estoques(), lines({"1|14", "2|5"}));

    banco().ExecuteDirect("delete from TMOVIMENTACAO where CODIGO = 1");
    EXPECT_THROW(produtos.change(1, linha("ENTRADA", 1, 9)), DatabaseError);
    EXPECT_EQ(movimentos(), "");
    EXPECT_EQ(estoques(), lines({"1|14", "2|5"}));
}

// Inside a caller's operation (a sale's conclusion) the writes are part of
// it: the stock moves at its end and the loaded rows show the writes once it
// is committed, so a rollback leaves nothing stored or shown.
TEST_F(StockMovementsTest, WritesInsideACallersOperationAreUndoneWithIt) {
    dm.TBMOVIMENTACAO->Open();
    dm.TBPRODUTOS->Open();
    {
        TransactionScope venda(banco());
        produtos.store(linha("SAIDA", 1, 2));
        produtos.changeStock(2, -1);
        EXPECT_EQ(dm.TBMOVIMENTACAO->RecordCount(), 0);
        EXPECT_TRUE(dm.TBPRODUTOS->Locate("CODIGO", 1));
        EXPECT_EQ(dm.TBPRODUTOS->FieldByName("ESTOQUEATUAL").AsFloat(), 10);
        venda.Rollback();
    }
    EXPECT_EQ(movimentos(), "");
    EXPECT_EQ(estoques(), lines({"1|10", "2|5"}));
    EXPECT_EQ(dm.TBMOVIMENTACAO->RecordCount(), 0);
    EXPECT_TRUE(dm.TBPRODUTOS->Locate("CODIGO", 1));
    EXPECT_EQ(dm.TBPRODUTOS->FieldByName("ESTOQUEATUAL").AsFloat(), 10);
}

// The loaded rows follow each write; the cursors stay where they were.
TEST_F(StockMovementsTest, TheLoadedRowsFollowEveryWrite) {
    ClientDataset& movimentacoes = *dm.TBMOVIMENTACAO;
    ClientDataset& itens = *dm.TBPRODUTOS;
    movimentacoes.Open();
    itens.Open();
    itens.Locate("CODIGO", 2);
    const qint64 codigo = produtos.store(linha("ENTRADA", 1, 4));
    EXPECT_EQ(movimentacoes.RecordCount(), 1);
    EXPECT_EQ(itens.FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(itens.Lookup("CODIGO", {1}, "ESTOQUEATUAL").toDouble(), 14);

    produtos.change(codigo, linha("ENTRADA", 2, 1));
    EXPECT_EQ(itens.Lookup("CODIGO", {1}, "ESTOQUEATUAL").toDouble(), 10);
    EXPECT_EQ(itens.Lookup("CODIGO", {2}, "ESTOQUEATUAL").toDouble(), 6);
    EXPECT_EQ(movimentacoes.Lookup("CODIGO", {codigo}, "PRODUTO").toLongLong(), 2);

    produtos.remove(codigo);
    EXPECT_EQ(movimentacoes.RecordCount(), 0);
    EXPECT_EQ(itens.Lookup("CODIGO", {2}, "ESTOQUEATUAL").toDouble(), 5);
    EXPECT_EQ(movimentacoes.ChangeCount(), 0);
    EXPECT_EQ(itens.ChangeCount(), 0);
}

// The product window's rows hold the signed difference; the stock moves by
// it, an exit row's negative quantity lowering the stock once.
TEST_F(StockMovementsTest, TheProductWindowsManualChangeRecordsTheSignedDifference) {
    FixedClock relogio(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    storeManualStockChange(1, -3, 20, 35, dm);
    storeManualStockChange(1, 4, 20, 35, dm);
    EXPECT_EQ(estoques(), lines({"1|11", "2|5"}));
    EXPECT_EQ(
        lines(rows(banco(),
                   "select TIPO, QUANTIDADE, PRECO_UNITARIO, PRECO_TOTAL, DATA, HORARIO,"
                   " OBSERVACAO, FORNECEDOR, VENDA from TMOVIMENTACAO order by CODIGO")),
        lines({"SAIDA|-3|35|-105|05/03/2024|14:30:15|" + kAlteracaoManualEstoque + "|null|null",
               "ENTRADA|4|20|80|05/03/2024|14:30:15|" + kAlteracaoManualEstoque + "|null|null"}));
}

// Entries are questioned against the maximum, exits against the minimum;
// an empty limit is 0 and a stock exactly at a limit passes.
TEST(StockLimits, AnEntryCrossesTheMaximumAndAnExitTheMinimum) {
    const struct {
        const char* what;
        int direction;
        double estoque, minimo, maximo;
        StockLimit expected;
    } cases[] = {
        {"entry, no maximum, stock above 0", 1, 3, 0, 0, StockLimit::Maximum},
        {"entry, no maximum, stock 0", 1, 0, 0, 0, StockLimit::None},
        {"entry, stock at the maximum", 1, 50, 0, 50, StockLimit::None},
        {"entry, above the maximum", 1, 50.5, 0, 50, StockLimit::Maximum},
        {"entry, below the minimum", 1, 1, 5, 50, StockLimit::None},
        {"exit, no minimum, stock 0", -1, 0, 0, 0, StockLimit::None},
        {"exit, no minimum, negative stock", -1, -1, 0, 0, StockLimit::Minimum},
        {"exit, stock at the minimum", -1, 5, 5, 50, StockLimit::None},
        {"exit, below the minimum", -1, 4, 5, 50, StockLimit::Minimum},
        {"exit, above the maximum", -1, 90, 5, 50, StockLimit::None},
        {"another type", 0, -90, 5, 50, StockLimit::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(crossedLimit(c.direction, c.estoque, c.minimo, c.maximo), c.expected);
    }
}

// Four desktops move one product's stock at the same moment through the
// server: entries, exits, changes and deletions of their own rows. None
// fails, every row has a code of its own, and the stock is the first stock
// plus the effect of every row left.
TEST(StockMovementsDesktops, FourDesktopsMovingOneStockAtOnceAddUp) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    QTemporaryDir servidor;
    const QString arquivo = servidor.filePath("MERIVOX.GDB");
    install::createMainDatabase(arquivo, TestDatabase::user(), TestDatabase::password(), "ADMIN",
                                "ADMIN");
    const QString linhaServidor = qEnvironmentVariable("VX_TEST_SERVER") + ":" + arquivo;
    auto connect = [&](TDM& desktop) {
        desktop.SQLConnection1->setDatabase(linhaServidor);
        desktop.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
        desktop.SQLConnection1->Open();
    };
    constexpr int kDesktops = 4;
    constexpr int kRounds = 5;
    std::atomic<int> prontos{0};
    auto desktop = [&] {
        try {
            TDM tdm;
            connect(tdm);
            StockMovements estoque(StockKind::produtos(), tdm);
            ++prontos;
            while (prontos < kDesktops) std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                const qint64 entrada = estoque.store({"ENTRADA", 1, 5, {}});
                const qint64 saida = estoque.store({"SAIDA", 1, 2, {}});
                estoque.change(entrada, {"ENTRADA", 1, 7, {}});  // +2
                estoque.remove(saida);                           // +2
                estoque.changeStock(1, -1);
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            prontos = kDesktops;
        }
    };
    {
        TDM preparo;
        connect(preparo);
        preparo.SQLConnection1->ExecuteDirect(
            "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (1, 'CAMISA', 100)");
    }
    std::vector<std::thread> desktops;
    for (int i = 0; i < kDesktops; ++i) desktops.emplace_back(desktop);
    for (std::thread& thread : desktops) thread.join();

    TDM conferencia;
    connect(conferencia);
    Connection& banco = *conferencia.SQLConnection1;
    const int rows = kDesktops * kRounds;
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TMOVIMENTACAO"), rows);
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct CODIGO) from TMOVIMENTACAO"), rows);
    EXPECT_EQ(Query::scalarFloat(banco, "select sum(QUANTIDADE) from TMOVIMENTACAO"), rows * 7);
    EXPECT_EQ(Query::scalarFloat(banco, "select ESTOQUEATUAL from TPRODUTO"),
              100 + rows * 7 - rows * 1);
}

}  // namespace
