// The stock report and the purchase price list of the ten-year database
// (10 000 products): pages prepared per second once the rows are read, beside
// the time to read them.
//
// Run: bench_stock_report [--benchmark_repetitions=5].
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/BenchDatabase.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include "stock/UFiltroEstoque.h"
#include "stock/UFiltroRelatorioListaPrecos.h"
#include "stock/UListaPrecosCompra.h"
#include "stock/URelatorioEstoque.h"

namespace {

constexpr int kYears = 10;

// The data module on the ten-year database with the report filters created.
struct Desktop {
    Desktop() {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        dm->SQLConnection1->setDatabase(ensureBenchDatabase(kYears));
        dm->SQLConnection1->setAccount(kBenchUser, QString());
        dm->SQLConnection1->Open();
        for (ClientDataset* dataset : {dm->TBPRODUTOS, dm->TBGRUPO, dm->TBSUBGRUPO,
                                       dm->TBFORNECEDOR, dm->TBEMPRESA, dm->TBVERSAO})
            dataset->Open();
        estoque = &createForm(FFiltroEstoque, nullptr);
        TipoListaPrecos = QStringLiteral("COMPRA");
        lista = &createForm(FFiltroRelatorioListaPrecos, nullptr);
    }
    ~Desktop() {
        delete lista;
        delete estoque;
        dm.reset();
        DM = nullptr;
    }
    std::unique_ptr<TDM> dm;
    TFFiltroEstoque* estoque = nullptr;
    TFFiltroRelatorioListaPrecos* lista = nullptr;
};

std::unique_ptr<Desktop> desktop;

Desktop& theDesktop() {
    if (!desktop)
        desktop = std::make_unique<Desktop>();
    return *desktop;
}

// Every product's row read for the stock report (the query opened).
void stockRows(benchmark::State& state) {
    Desktop& d = theDesktop();
    for (auto _ : state) d.estoque->montar_relatorio();
    state.counters["rows"] = FRelatorioEstoque->TBRelatorio->RecordCount();
}

void stockPages(benchmark::State& state) {
    Desktop& d = theDesktop();
    d.estoque->montar_relatorio();
    Report& report = *FRelatorioEstoque->QuickRep1;
    int pages = 0;
    for (auto _ : state) pages = report.Prepare().PageCount();
    state.counters["pages"] = pages;
    state.counters["pages/s"] =
        benchmark::Counter(pages * double(state.iterations()), benchmark::Counter::kIsRate);
}

void purchaseListPages(benchmark::State& state) {
    Desktop& d = theDesktop();
    d.lista->montar_relatorio();
    Report& report = *FListaPrecosCompra->QuickRep1;
    int pages = 0;
    for (auto _ : state) pages = report.Prepare().PageCount();
    state.counters["pages"] = pages;
    state.counters["pages/s"] =
        benchmark::Counter(pages * double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(stockRows)->Unit(benchmark::kMillisecond);
BENCHMARK(stockPages)->Unit(benchmark::kMillisecond);
BENCHMARK(purchaseListPages)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    desktop.reset();
    return 0;
}
