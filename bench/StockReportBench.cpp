// The stock report and the purchase price list of the ten-year database
// (10 000 products): pages prepared per second once the rows are read, beside
// the time to read them; the stock report prepared and exported to a
// spreadsheet as the person meets them, with their progress showing and the
// window thread's longest stretch without a turn.
//
// Run: bench_stock_report [--benchmark_repetitions=5].
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "bench/BenchDatabase.h"
#include "bench/WindowTurns.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/SpreadsheetWriter.h"
#include "platform/sys/Processes.h"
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

// The preparation as the person meets it: its progress shows once it has lasted,
// and the window thread turns at every page.
void stockPagesAsSeen(benchmark::State& state) {
    Desktop& d = theDesktop();
    d.estoque->montar_relatorio();
    Report& report = *FRelatorioEstoque->QuickRep1;
    WindowTurns turns;
    for (auto _ : state) {
        turns.restart();
        report.Prepare();
    }
    state.counters["turns"] = turns.turns();
    state.counters["longest gap ms"] = static_cast<double>(turns.longestGapMs());
}

// "Gerar em Excel" of every product: the rows copied from the report's
// dataset and the workbook written, its progress showing (the file is opened
// by nothing: the launcher records it).
void stockSpreadsheet(benchmark::State& state) {
    Desktop& d = theDesktop();
    d.estoque->montar_relatorio();
    ProcessRecorder launcher;
    WindowTurns turns;
    for (auto _ : state) {
        turns.restart();
        SpreadsheetWriter::fromDataset(*FRelatorioEstoque->TBRelatorio,
                                       QStringLiteral("Relatório de Estoque"))
            .saveAndOpen();
    }
    state.counters["rows"] = FRelatorioEstoque->TBRelatorio->RecordCount();
    for (const QUrl& written : launcher.opened)
        QDir(QFileInfo(written.toLocalFile()).absolutePath()).removeRecursively();
    state.counters["turns"] = turns.turns();
    state.counters["longest gap ms"] = static_cast<double>(turns.longestGapMs());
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
BENCHMARK(stockPagesAsSeen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(stockSpreadsheet)->Unit(benchmark::kMillisecond)->UseRealTime();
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
