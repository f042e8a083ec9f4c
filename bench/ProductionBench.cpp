// Re-pricing a raw material used by a thousand products on the ten-year
// database: the composition rows of the material take the new price and each
// product its costs and sale price again, in one operation, with the data
// module's composition and product rows loaded as after start-up (both are
// read again for the rows changed).
//
// Run: bench_production [--benchmark_repetitions=5].
// The ten-year database is made on first use (bench/BenchDatabase.h); the
// benchmark works on a copy of it, where material 1 goes into the first
// thousand products beside a second material.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "bench/BenchDatabase.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "production/ReprecificacaoMateria.h"

namespace {

constexpr int kProdutos = 1000;
constexpr int kAnos = 10;
constexpr qint64 kMateria = 1;
constexpr qint64 kOutraMateria = 2;

QTemporaryDir& workFolder() {
    static QTemporaryDir folder;
    return folder;
}

void composicao(Connection& banco, qint64 codigo, qint64 produto, qint64 materia,
                double quantidade) {
    Query insert(banco);
    insert.setSQL(QStringLiteral(
        "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE, PRECO_UNIT,"
        " SUBTOTAL) values (:codigo, :produto, :materia, :quantidade, 1, :quantidade)"));
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insert.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    insert.ParamByName(QStringLiteral("materia")).setAsInteger(materia);
    insert.ParamByName(QStringLiteral("quantidade")).setAsFloat(quantidade);
    insert.ExecSQL();
}

// The products that go into the compositions: the first thousand by code.
std::vector<qint64> primeirosProdutos(Connection& banco) {
    Query query(banco);
    query.setSQL(
        QStringLiteral("select first %1 CODIGO from TPRODUTO order by CODIGO").arg(kProdutos));
    query.Open();
    std::vector<qint64> codigos;
    for (; !query.Eof(); query.Next()) codigos.push_back(query.Fields(0).AsInteger());
    return codigos;
}

void comporProdutos(Connection& banco) {
    banco.ExecuteDirect(
        "update or insert into TMATERIA_PRIMA (CODIGO, NOME, PRECO_COMPRA) values"
        " (1, 'CHAPA DE AÇO', 1) matching (CODIGO)");
    banco.ExecuteDirect(
        "update or insert into TMATERIA_PRIMA (CODIGO, NOME, PRECO_COMPRA) values"
        " (2, 'PARAFUSO', 1) matching (CODIGO)");
    const qint64 base = Query::scalarInt(
        banco, QStringLiteral("select coalesce(max(CODIGO), 0) from TITEM_MATERIA_DO_PRODUTO"));
    const std::vector<qint64> produtos = primeirosProdutos(banco);
    if (produtos.size() < size_t(kProdutos))
        throw std::runtime_error("the benchmark database holds too few products");
    runOperation(banco, [&] {
        qint64 codigo = base;
        for (const qint64 produto : produtos) {
            composicao(banco, ++codigo, produto, kMateria, 2);
            composicao(banco, ++codigo, produto, kOutraMateria, 0.5);
        }
    });
}

QString tenYearDatabase() {
    static const QString path = [] {
        const QString source = ensureBenchDatabase(kAnos);
        const QString file = workFolder().filePath(QStringLiteral("DEZANOS.GDB"));
        if (!QFile::copy(source, file))
            throw std::runtime_error("cannot copy the benchmark database");
        Connection banco(QStringLiteral("BENCH_PRODUCTION"));
        banco.setDatabase(file);
        banco.setAccount(kBenchUser, QString());
        banco.Open();
        comporProdutos(banco);
        return file;
    }();
    return path;
}

struct Desktop {
    explicit Desktop(const QString& path) : dm(std::make_unique<TDM>()) {
        DM = dm.get();
        dm->SQLConnection1->setDatabase(path);
        dm->SQLConnection1->setAccount(kBenchUser, QString());
        dm->SQLConnection1->Open();
        for (ClientDataset* dataset : {dm->TBITEM_MAT_PROD, dm->TBPRODUTOS, dm->TBMATERIAPRIMA})
            dataset->Open();
    }
    ~Desktop() {
        dm.reset();
        DM = nullptr;
    }
    std::unique_ptr<TDM> dm;
};

void reprecificarMil(benchmark::State& state) {
    Desktop desktop(tenYearDatabase());
    double preco = 1;
    Reprecificacao feita;
    for (auto _ : state) feita = reprecificarMateriaPrima(kMateria, preco += 0.01, *desktop.dm);
    state.counters["products"] = feita.produtos;
    state.counters["compositions"] = feita.composicoes;
}

}  // namespace

BENCHMARK(reprecificarMil)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
