// The engine's operations that take codes, each on a database whose code
// generators are behind the codes its rows hold (rows an import, a script or
// the SQL console wrote with codes of their own, among them a cash book of
// more days than a code-taking path used to try): the cash posting on a new
// day and under a code taken before, a document's titles, a settlement with
// and without its rest, stock movements of products and raw materials, an
// item placeholder and a sale's conclusion. Each stores its rows past the
// codes already there. Two desktops posting on the same new day at once, the
// generators behind, each store under a code of their own in one day row.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "core/DocumentEntry.h"
#include "core/DocumentKind.h"
#include "core/DocumentTitles.h"
#include "core/InstallData.h"
#include "core/InstalmentPlan.h"
#include "core/StockMovement.h"
#include "core/TitleSettlement.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

namespace {

constexpr qint64 kVenda = 1;  // the installation's "VENDA" account, RECEITA
const QDate kDia(2026, 12, 15);

// Rows of codes of their own: products 1 to 3 and raw material 1 with their
// movements 1 to 5 and 1 to 3; sales 1 to 5 of client 7, sale 1 with items 1
// to 5, sale 4 with open titles 1 to 5; and the old cash book. Every
// generator is then set back to 0.
class CodesBehindGenerator : public ::testing::Test {
  protected:
    CodesBehindGenerator() {
        executar("insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA APARECIDA DOS SANTOS')");
        executar(
            "insert into TMATERIA_PRIMA (CODIGO, NOME, ESTOQUE_ATUAL) values (1, 'MDF 15MM', "
            "100)");
        for (int produto = 1; produto <= 3; ++produto)
            executar(QStringLiteral("insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) "
                                    "values (%1, 'PRODUTO %1', 100)")
                         .arg(produto));
        for (int codigo = 1; codigo <= 5; ++codigo) {
            const int produto = (codigo - 1) % 3 + 1;
            executar(QStringLiteral("insert into TVENDAS (CODIGO, NR_NOTA, CLIENTE, DATA) values "
                                    "(%1, '00000%1', 7, '2026-12-01')")
                         .arg(codigo));
            executar(QStringLiteral("insert into TCONTREC (CODIGO, VALOR, VENDA, CLIENTE, "
                                    "DATA_VENCIMENTO, ESTADO, DESCRICAO) values (%1, 100, 4, 7, "
                                    "'2027-01-10', 'ABERTO', '%1ª PARCELA')")
                         .arg(codigo));
            executar(QStringLiteral("insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, PRECO_UNIT, "
                                    "QUANTIDADE, VALORSUBTOTAL) values (%1, 1, %2, 10, 1, 10)")
                         .arg(codigo)
                         .arg(produto));
            executar(QStringLiteral("insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, "
                                    "TIPO) values (%1, %2, 1, 'ENTRADA')")
                         .arg(codigo)
                         .arg(produto));
        }
        for (int codigo = 1; codigo <= 3; ++codigo)
            executar(QStringLiteral("insert into TMOV_MATERIA (CODIGO, MATERIA, QUANTIDADE, TIPO) "
                                    "values (%1, 1, 1, 'ENTRADA')")
                         .arg(codigo));
        testdb::leaveGeneratorsBehind(banco());
    }

    Connection& banco() { return *dm.SQLConnection1; }
    void executar(const QString& sql) { banco().ExecuteDirect(sql); }
    qint64 count(const QString& table) {
        return Query::scalarInt(banco(), "select count(*) from " + table);
    }

    testdb::TestDataModule module_;
    TDM& dm = module_.dm();
};

// A path and the rows it adds to each table. Each runs with every generator
// behind again: the rows added take the codes right past the highest ones.
struct Path {
    const char* name;
    std::map<QString, int> added;
    std::function<void()> run;
};

TEST_F(CodesBehindGenerator, EveryOperationThatTakesCodesStoresPastTheCodesThere) {
    const DocumentKind& venda = DocumentKind::venda();
    auto conclusao = [&](qint64 documento, double entrada) {
        DocumentEntry entry(venda, dm);
        DocumentConclusion c;
        c.documento = documento;
        c.nota = QStringLiteral("00000%1").arg(documento);
        c.data = kDia.addDays(3);
        c.parte = 7;
        c.valorEntrada = entrada;
        c.header = {{QStringLiteral("NR_NOTA"), c.nota}, {QStringLiteral("CLIENTE"), 7}};
        c.itens = entry.items(documento);
        c.titulos =
            planInstalments({documento, 7, kDia, 2, 10, entrada, 30, "À PRAZO", "À PRAZO"}, venda);
        ASSERT_EQ(entry.conclude(c), ConclusionResult::Concluded);
    };
    const Path paths[] = {
        {"a cash posting on a new day",
         {{"TCAIXA_DIARIO", 1}, {"TMOV_CAIXA", 1}},
         [&] { dm.atualizar_caixa(kVenda, "NV 1", 150, kDia, "", "VENDA 1"); }},
        {"a cash posting under a code taken before and stored since (a cash entry's)",
         {{"TMOV_CAIXA", 1}},
         [&] { dm.atualizar_caixa(kVenda, "REC 2", 20, kDia, "", "SUCATA", 3); }},
        {"a document's titles replaced by a plan",
         {{"TCONTREC", 3}},
         [&] {
             DocumentTitles::ofDataModule(venda).replace(
                 planInstalments({2, 7, kDia, 3, 10, 0, 300, "À PRAZO", "À PRAZO"}, venda));
         }},
        {"a settlement, its posting on a new day",
         {{"TCAIXA_DIARIO", 1}, {"TMOV_CAIXA", 1}},
         [&] { EXPECT_EQ(settleTitle(dm, venda, 1, kDia.addDays(1)), SettlementResult::Settled); }},
        {"a settlement of part of a title, the rest a new title",
         {{"TCAIXA_DIARIO", 1}, {"TMOV_CAIXA", 1}, {"TCONTREC", 1}},
         [&] {
             const TypedSettlementResult result = settleTypedTitle(
                 dm, venda, 2,
                 {"2ª PARCELA", 60, QDate(2027, 1, 10), kDia.addDays(2), /*restRow=*/true});
             EXPECT_EQ(result.result, SettlementResult::Settled);
             EXPECT_GT(result.restTitle, 0);
         }},
        {"a product's stock movement",
         {{"TMOVIMENTACAO", 1}},
         [&] {
             StockMovements(StockKind::produtos(), dm).store({"ENTRADA", 1, 4, {}});
         }},
        {"a raw material's stock movement",
         {{"TMOV_MATERIA", 1}},
         [&] {
             StockMovements(StockKind::materiasPrimas(), dm).store({"ENTRADA", 1, 10, {}});
         }},
        {"a document's item placeholder",
         {{"ITEN_VENDAS", 1}},
         [&] {
             DocumentEntry(venda, dm).newPlaceholder();
             dm.TBITENVENDA->Cancel();
         }},
        {"a sale concluded with a down payment on a new day",
         {{"TMOVIMENTACAO", 5}, {"TCONTREC", 3}, {"TCAIXA_DIARIO", 1}, {"TMOV_CAIXA", 1}},
         [&] { conclusao(1, 10); }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        testdb::putGeneratorsBehind(banco());
        std::map<QString, std::pair<qint64, qint64>> before;  // count, highest code
        for (const auto& [table, rows] : path.added)
            before[table] = {count(table), highestCode(banco(), table)};
        EXPECT_NO_THROW(path.run());
        for (const auto& [table, rows] : path.added) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_EQ(count(table), before[table].first + rows);
            EXPECT_EQ(highestCode(banco(), table), before[table].second + rows);
        }
    }
    // One day row a date, each posting under the day row of its date.
    EXPECT_EQ(Query::scalarInt(banco(),
                               "select count(*) - count(distinct DATA) from "
                               "TCAIXA_DIARIO"),
              0);
    EXPECT_EQ(Query::scalarInt(banco(),
                               "select count(*) from TMOV_CAIXA m join TCAIXA_DIARIO d"
                               " on d.CODIGO = m.CAIXA_DIARIO and d.DATA = m.DATA"),
              count("TMOV_CAIXA"));
}

// Two desktops post on the same new day at the same moment, with every
// generator behind the cash book's codes: one stores the day row and the
// other uses it (a refusal on the date, not on the code), each movement is
// stored under a code of its own, and neither posting fails.
TEST(CodesBehindGeneratorDesktops, TwoDesktopsPostingOnANewDayAtOnceBothStore) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    testdb::ServerDatabase servidor;
    const QString linha = qEnvironmentVariable("VX_TEST_SERVER") + ":" + servidor.path;
    auto connect = [&](TDM& desktop) {
        desktop.SQLConnection1->setDatabase(linha);
        desktop.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
        desktop.SQLConnection1->Open();
    };
    constexpr int kDesktops = 2;
    constexpr int kRounds = 8;
    {
        TDM preparo;
        connect(preparo);
        testdb::leaveGeneratorsBehind(*preparo.SQLConnection1);
    }
    std::atomic<int> prontos{0};
    auto desktop = [&](int numero) {
        try {
            TDM desktop;
            connect(desktop);
            for (int rodada = 0; rodada < kRounds; ++rodada) {
                ++prontos;
                while (prontos < kDesktops * (rodada + 1)) std::this_thread::yield();
                desktop.atualizar_caixa(kVenda, QStringLiteral("NV %1").arg(numero), 10,
                                        kDia.addDays(rodada), "", "");
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            prontos = kDesktops * kRounds;
        }
    };
    std::vector<std::thread> desktops;
    for (int i = 0; i < kDesktops; ++i) desktops.emplace_back(desktop, i + 1);
    for (std::thread& thread : desktops) thread.join();

    TDM conferencia;
    connect(conferencia);
    Connection& banco = *conferencia.SQLConnection1;
    QStringList esperado;
    for (int rodada = 0; rodada < kRounds; ++rodada)
        esperado << kDia.addDays(rodada).toString("dd/MM/yyyy") + "|" +
                        QString::number(kDesktops * 10);
    EXPECT_EQ(testdb::rows(banco, QStringLiteral("select DATA, VALOR_ENTRADAS from TCAIXA_DIARIO "
                                                 "where DATA >= '%1' order by DATA")
                                      .arg(kDia.toString(Qt::ISODate))),
              esperado);
    const int movimentos = testdb::kOldCashDays + kDesktops * kRounds;
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct CODIGO) from TMOV_CAIXA"), movimentos);
    EXPECT_EQ(Query::scalarInt(banco,
                               "select count(*) from TMOV_CAIXA m join TCAIXA_DIARIO d"
                               " on d.CODIGO = m.CAIXA_DIARIO and d.DATA = m.DATA"),
              movimentos);
}

}  // namespace
