// The production order reports on the ten-year database, once their queries
// are open: the preparation of the list of every order, of the products of
// every order grouped by product and status, and of the raw materials they
// take, in pages a second.
//
// Run: bench_production_reports [--benchmark_repetitions=5]. The ten-year
// installation is made on first use (see BenchDatabase.h).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/BenchDatabase.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "production/UFiltrosOrdemProducao.h"
#include "production/URelatorioOrdemProducao.h"

namespace {

constexpr int kYears = 10;

struct Desktop {
    Desktop() {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        dm->SQLConnection1->setDatabase(ensureBenchDatabase(kYears));
        dm->SQLConnection1->setAccount(kBenchUser, QString());
        dm->SQLConnection1->Open();
    }
    ~Desktop() {
        dm.reset();
        DM = nullptr;
    }
    std::unique_ptr<TDM> dm;
};

// Gone before the application ends.
std::unique_ptr<Desktop> opened;

Desktop& desktop() {
    if (!opened)
        opened = std::make_unique<Desktop>();
    return *opened;
}

void pagesPerSecond(benchmark::State& state, Report& report, const ClientDataset& rows) {
    int pages = 0;
    for (auto _ : state) {
        pages += report.Prepare().PageCount();
    }
    state.counters["rows"] = rows.RecordCount();
    state.counters["pages"] = report.PageCount();
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void todasAsOrdens(benchmark::State& state) {
    desktop();
    TFFiltroRelatorioOrdemProducao filtro(nullptr);
    filtro.show();
    filtro.gerar_relatorio();
    pagesPerSecond(state, *FRelatorioOrdemProducao->QuickRep1,
                   *FRelatorioOrdemProducao->TBOrdemProducao);
}

void produtosDasOrdens(benchmark::State& state) {
    desktop();
    TFFiltroProdFabricados filtro(nullptr);
    filtro.show();
    filtro.gerar_relatorio();
    pagesPerSecond(state, *FRelatorioProdutosOP->QuickRep1, *FRelatorioProdutosOP->TBProdutosOP);
}

void materiasDasOrdens(benchmark::State& state) {
    desktop();
    TFFiltroMateriaOrdemProducao filtro(nullptr);
    filtro.show();
    filtro.gerar_relatorio();
    pagesPerSecond(state, *FRelatorioMateriaOrdemProducao->QuickRep1,
                   *FRelatorioMateriaOrdemProducao->TBMatOP);
}

}  // namespace

BENCHMARK(todasAsOrdens)->Unit(benchmark::kMillisecond);
BENCHMARK(produtosDasOrdens)->Unit(benchmark::kMillisecond);
BENCHMARK(materiasDasOrdens)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    opened.reset();
    return 0;
}
