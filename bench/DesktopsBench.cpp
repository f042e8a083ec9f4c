// Several desktops on one server database at once, for longer than the tests
// run: each desktop (a thread with its own data module and connection) posts
// into the cash book on the same day and changes the same product's stock with
// its movement row, as fast as it can. Reports the operations per second, the
// attempts the conflicts cost, any operation that failed, and whether the
// sums still hold (the day's sums the sum of its movements, the stock its
// initial value plus its movements).
//
// Run: bench_desktops [desktops=4] [operations per desktop=500]; the server
// and account come from VX_TEST_SERVER (default localhost), VX_TEST_DB_USER
// and VX_TEST_DB_PASSWORD, as for the tests of several desktops.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/InstallData.h"
#include "core/UDM.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"

namespace {

constexpr qint64 kVenda = 1;  // cash-book account "VENDA" of the installation data
constexpr qint64 kProduto = 1;
constexpr double kEstoqueInicial = 1000;
const QDate kDia(2025, 3, 14);

struct Tally {
    std::atomic<long> operations{0};
    std::atomic<long> attempts{0};
    std::atomic<long> failures{0};
    std::atomic<int> mostAttempts{0};

    void count(int tries) {
        ++operations;
        attempts += tries;
        int seen = mostAttempts.load();
        while (tries > seen && !mostAttempts.compare_exchange_weak(seen, tries)) {
        }
    }
};

QString env(const char* name, const char* fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

void changeStock(Connection& banco, double quantidade, int& tries) {
    runOperation(banco, [&] {
        ++tries;
        addToColumn(banco, "TPRODUTO", "ESTOQUEATUAL", quantidade, kProduto);
        insertWithNewCode(banco, "TMOVIMENTACAO", [&](qint64 codigo) {
            Query insert(banco);
            insert.setSQL(
                "insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, TIPO)"
                " values (:c, :p, :q, 'SAIDA')");
            insert.ParamByName("c").setAsInteger(codigo);
            insert.ParamByName("p").setAsInteger(kProduto);
            insert.ParamByName("q").setAsFloat(quantidade);
            insert.ExecSQL();
        });
    });
}

void desktop(const QString& linha, const QString& user, const QString& password, int operations,
             std::atomic<int>& ready, int desktops, Tally& tally) {
    TDM dm;
    dm.SQLConnection1->setDatabase(linha);
    dm.SQLConnection1->setAccount(user, password);
    dm.SQLConnection1->Open();
    ++ready;
    while (ready < desktops) std::this_thread::yield();
    for (int i = 0; i < operations; ++i) {
        int tries = 0;
        try {
            if (i % 2 == 0) {
                runOperation(*dm.SQLConnection1, [&] {
                    ++tries;
                    dm.atualizar_caixa(kVenda, "NV", 10, kDia, "", "VENDA");
                });
            } else {
                changeStock(*dm.SQLConnection1, -1, tries);
            }
            tally.count(tries);
        } catch (const std::exception& error) {
            ++tally.failures;
            std::fprintf(stderr, "failed: %s\n", error.what());
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int desktops = argc > 1 ? std::max(1, atoi(argv[1])) : 4;
    const int operations = argc > 2 ? std::max(1, atoi(argv[2])) : 500;
    const QString server = env("VX_TEST_SERVER", "localhost");
    const QString user = env("VX_TEST_DB_USER", "SYSDBA");
    const QString password = qEnvironmentVariable("VX_TEST_DB_PASSWORD");

    QTemporaryDir folder;
    const QString arquivo = folder.filePath("MERIVOX.GDB");
    install::createMainDatabase(arquivo, user, password, "ADMIN", "ADMIN");
    const QString linha = server + ":" + arquivo;
    {
        TDM preparo;
        preparo.SQLConnection1->setDatabase(linha);
        preparo.SQLConnection1->setAccount(user, password);
        preparo.SQLConnection1->ExecuteDirect(
            QStringLiteral("insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (%1, "
                           "'PRODUTO DISPUTADO', %2)")
                .arg(kProduto)
                .arg(kEstoqueInicial));
    }

    Tally tally;
    std::atomic<int> ready{0};
    QElapsedTimer clock;
    std::vector<std::thread> threads;
    for (int i = 0; i < desktops; ++i)
        threads.emplace_back(desktop, linha, user, password, operations, std::ref(ready), desktops,
                             std::ref(tally));
    while (ready < desktops) std::this_thread::yield();
    clock.start();
    for (std::thread& thread : threads) thread.join();
    const double seconds = clock.elapsed() / 1000.0;

    TDM conferencia;
    conferencia.SQLConnection1->setDatabase(linha);
    conferencia.SQLConnection1->setAccount(user, password);
    Connection& banco = *conferencia.SQLConnection1;
    const double estoque = Query::scalarFloat(banco, "select ESTOQUEATUAL from TPRODUTO");
    const double movimentos =
        Query::scalarFloat(banco, "select sum(QUANTIDADE) from TMOVIMENTACAO");
    const double entradas =
        Query::scalarFloat(banco, "select sum(VALOR_ENTRADAS) from TCAIXA_DIARIO");
    const double lancamentos = Query::scalarFloat(banco, "select sum(VALOR) from TMOV_CAIXA");
    const qint64 dias = Query::scalarInt(banco, "select count(*) from TCAIXA_DIARIO");
    const bool somasCertas =
        estoque == kEstoqueInicial + movimentos && entradas == lancamentos && dias == 1;

    std::printf("desktops %d, operations %ld in %.1f s: %.0f per second\n", desktops,
                tally.operations.load(), seconds, tally.operations.load() / seconds);
    std::printf("attempts %ld (%.2f per operation, at most %d for one), failures %ld\n",
                tally.attempts.load(),
                double(tally.attempts.load()) / std::max(1L, tally.operations.load()),
                tally.mostAttempts.load(), tally.failures.load());
    std::printf(
        "stock %.0f = %.0f + movements %.0f; day entries %.0f, postings %.0f, day rows %lld: %s\n",
        estoque, kEstoqueInicial, movimentos, entradas, lancamentos, static_cast<long long>(dias),
        somasCertas ? "sums hold" : "SUMS DO NOT HOLD");
    return tally.failures.load() == 0 && somasCertas ? 0 : 1;
}
