// Several desktops concluding sales of the same products at the same moment
// on one server database: each desktop (a thread with its own data module and
// connection) first starts its sales (a header being entered and one item of
// each of the same three products, listed in an order of its own), then all
// conclude them at once, each with a down payment on the day's one cash row.
// Reports, for each number of desktops, every conclusion's time (median, 95th
// percentile, longest), the attempts that lasted the whole lock timeout (a
// desktop standing still), the failures, and whether the stock and the cash
// book still add up.
//
// Run: bench_sale_desktops [sales per desktop=25] [desktops...=4 8]; the
// server and account come from VX_TEST_SERVER (default localhost),
// VX_TEST_DB_USER and VX_TEST_DB_PASSWORD, as for the tests of several desktops.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "core/DocumentEntry.h"
#include "core/InstallData.h"
#include "core/UDM.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"

namespace {

constexpr int kProdutos = 3;
constexpr double kEstoqueInicial = 100000;
constexpr double kQuantidade = 2;
constexpr double kPreco = 10;
constexpr double kEntrada = 60;
constexpr int kCliente = 7;
const QDate kDia(2025, 3, 14);

QString env(const char* name, const char* fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

struct Server {
    QString linha;
    QString user;
    QString password;

    void connect(TDM& dm) const {
        dm.SQLConnection1->setDatabase(linha);
        dm.SQLConnection1->setAccount(user, password);
        dm.SQLConnection1->Open();
    }
};

// The products in the order desktop `n` lists them: every desktop another.
std::vector<int> ordemDoDesktop(int n) {
    std::vector<int> produtos;
    for (int i = 0; i < kProdutos; ++i) produtos.push_back((n + i) % kProdutos + 1);
    if (n % 2 == 1)
        std::reverse(produtos.begin(), produtos.end());
    return produtos;
}

qint64 novaVenda(Connection& banco, const std::vector<int>& produtos) {
    const qint64 venda = insertWithNewCode(banco, "TVENDAS", [&](qint64 codigo) {
        banco.ExecuteDirect(
            QStringLiteral("insert into TVENDAS (CODIGO, TIPO%1) values (%2, 'À VISTA'%3)")
                .arg(entryMarkColumns())
                .arg(codigo)
                .arg(entryMarkValues(false)));
    });
    for (const int produto : produtos)
        insertWithNewCode(banco, "ITEN_VENDAS", [&](qint64 codigo) {
            banco.ExecuteDirect(QStringLiteral("insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, "
                                               "PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL) values "
                                               "(%1, %2, %3, %4, %5, %6)")
                                    .arg(codigo)
                                    .arg(venda)
                                    .arg(produto)
                                    .arg(kPreco)
                                    .arg(kQuantidade)
                                    .arg(kPreco * kQuantidade));
        });
    return venda;
}

DocumentConclusion conclusao(DocumentEntry& entrada, qint64 venda) {
    DocumentConclusion c;
    c.documento = venda;
    c.nota = QString::number(venda);
    c.data = kDia;
    c.parte = kCliente;
    c.valorEntrada = kEntrada;
    c.header = {{QStringLiteral("NR_NOTA"), c.nota},
                {QStringLiteral("CLIENTE"), kCliente},
                {QStringLiteral("DATA"), kDia}};
    c.itens = entrada.items(venda);
    return c;
}

struct Tally {
    std::mutex mutex;
    std::vector<double> millis;
    std::atomic<long> failures{0};
};

void desktop(const Server& server, int numero, int vendas, std::atomic<int>& prontos, int desktops,
             Tally& tally) {
    TDM dm;
    server.connect(dm);
    DocumentEntry entrada(DocumentKind::venda(), dm);
    std::vector<DocumentConclusion> aConcluir;
    for (int i = 0; i < vendas; ++i)
        aConcluir.push_back(
            conclusao(entrada, novaVenda(*dm.SQLConnection1, ordemDoDesktop(numero))));
    ++prontos;
    while (prontos < desktops) std::this_thread::yield();
    for (const DocumentConclusion& c : aConcluir) {
        QElapsedTimer relogio;
        relogio.start();
        try {
            entrada.conclude(c);
        } catch (const std::exception& error) {
            ++tally.failures;
            std::fprintf(stderr, "failed: %s\n", error.what());
        }
        const double ms = relogio.nsecsElapsed() / 1e6;
        const std::lock_guard<std::mutex> guard(tally.mutex);
        tally.millis.push_back(ms);
    }
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

// A database of its own for each run: the products' stock and the day row
// start from nothing.
bool run(const QString& server, const QString& user, const QString& password, int desktops,
         int vendas) {
    QTemporaryDir folder;
    const QString arquivo = folder.filePath("MERIVOX.GDB");
    install::createMainDatabase(arquivo, user, password, "ADMIN", "ADMIN");
    const Server servidor{server + ":" + arquivo, user, password};
    {
        TDM preparo;
        servidor.connect(preparo);
        Connection& banco = *preparo.SQLConnection1;
        for (int produto = 1; produto <= kProdutos; ++produto)
            banco.ExecuteDirect(QStringLiteral("insert into TPRODUTO (CODIGO, DESCRICAO, "
                                               "ESTOQUEATUAL) values (%1, 'PRODUTO %1', %2)")
                                    .arg(produto)
                                    .arg(kEstoqueInicial));
        banco.ExecuteDirect(
            QStringLiteral("insert into TCLIENTE (CODIGO, NOME) values (%1, 'MARIA')")
                .arg(kCliente));
    }
    Tally tally;
    std::atomic<int> prontos{0};
    const long paradasAntes = attemptsThatStoodStill();
    QElapsedTimer relogio;
    std::vector<std::thread> threads;
    for (int i = 0; i < desktops; ++i)
        threads.emplace_back(desktop, std::cref(servidor), i, vendas, std::ref(prontos), desktops,
                             std::ref(tally));
    while (prontos < desktops) std::this_thread::yield();
    relogio.start();
    for (std::thread& thread : threads) thread.join();
    const double segundos = relogio.elapsed() / 1000.0;
    const long paradas = attemptsThatStoodStill() - paradasAntes;

    TDM conferencia;
    servidor.connect(conferencia);
    Connection& banco = *conferencia.SQLConnection1;
    const double concluidas = desktops * vendas;
    const double estoque = Query::scalarFloat(banco, "select sum(ESTOQUEATUAL) from TPRODUTO");
    const double saidas = Query::scalarFloat(banco, "select sum(QUANTIDADE) from TMOVIMENTACAO");
    const double entradas =
        Query::scalarFloat(banco, "select sum(VALOR_ENTRADAS) from TCAIXA_DIARIO");
    const double lancamentos = Query::scalarFloat(banco, "select sum(VALOR) from TMOV_CAIXA");
    const bool somasCertas = estoque == kProdutos * kEstoqueInicial - saidas &&
                             saidas == concluidas * kProdutos * kQuantidade &&
                             entradas == lancamentos && lancamentos == concluidas * kEntrada;

    std::printf("desktops %d, conclusions %zu in %.1f s (%.1f per second)\n", desktops,
                tally.millis.size(), segundos, tally.millis.size() / segundos);
    std::printf("conclusion ms: median %.0f, 95%% %.0f, longest %.0f\n",
                percentile(tally.millis, 0.5), percentile(tally.millis, 0.95),
                percentile(tally.millis, 1.0));
    std::printf("attempts that stood still (the lock timeout): %ld; failures %ld\n", paradas,
                tally.failures.load());
    std::printf("stock %.0f = %.0f - exits %.0f; day entries %.0f, postings %.0f: %s\n\n", estoque,
                kProdutos * kEstoqueInicial, saidas, entradas, lancamentos,
                somasCertas ? "sums hold" : "SUMS DO NOT HOLD");
    return tally.failures == 0 && somasCertas && paradas == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int vendas = argc > 1 ? std::max(1, atoi(argv[1])) : 25;
    std::vector<int> desktops;
    for (int i = 2; i < argc; ++i) desktops.push_back(std::max(1, atoi(argv[i])));
    if (desktops.empty())
        desktops = {4, 8};
    const QString server = env("VX_TEST_SERVER", "localhost");
    const QString user = env("VX_TEST_DB_USER", "SYSDBA");
    const QString password = qEnvironmentVariable("VX_TEST_DB_PASSWORD");
    bool ok = true;
    for (const int n : desktops) ok = run(server, user, password, n, vendas) && ok;
    return ok ? 0 : 1;
}
