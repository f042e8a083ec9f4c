// Opening big tables into a client dataset against the raw fetch of the same
// rows through the engine's client library, keyed locate and code allocation.
// Run: bench_data [--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true];
// VX_BENCH_DB names the database file (default /tmp/vertexa-bench/MERIVOX.GDB,
// generated on first run). After the runs a table sets each table's dataset
// figures beside its raw fetch.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench/BenchDatabase.h"
#include "core/Schema.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/RecordCodes.h"

namespace {

const char* const kTables[] = {"TMOVIMENTACAO", "ITEN_VENDAS", "TMOV_CAIXA", "TCONTREC",
                               "TVENDAS",       "TCLIENTE",    "TPRODUTO"};

// Opening and locating are measured on the ten-year database.
constexpr int kYears = 10;

Connection& benchConnection() {
    return ::benchConnection(kYears);
}

std::vector<FieldDef> chainFields(const char* table) {
    return schema::fieldDefs(*schema::findTable(QString::fromLatin1(table)));
}

void rawFetchBench(benchmark::State& state, const char* table) {
    Connection& connection = benchConnection();
    const QString sql = datasetSelect(QString::fromLatin1(table), chainFields(table));
    RawFetchResult fetched;
    for (auto _ : state) fetched = rawFetch(connection, sql);
    state.counters["rows"] = static_cast<double>(fetched.rows);
    state.counters["bytes"] = static_cast<double>(fetched.bytes);
}

void openDatasetBench(benchmark::State& state, const char* table) {
    Connection& connection = benchConnection();
    ClientDataset dataset;
    dataset.setConnection(&connection);
    dataset.setTableName(QString::fromLatin1(table));
    dataset.setFieldDefs(chainFields(table));
    size_t bytes = 0;
    for (auto _ : state) {
        // What Open does once the key is known, with the memory read in between.
        RowSet rows = dataset.fetchRows(connection);
        bytes = rows.memoryBytes();
        dataset.adoptRows(std::move(rows));
        benchmark::DoNotOptimize(dataset.RecordCount());
        dataset.Close();
    }
    dataset.Open();
    state.counters["rows"] = static_cast<double>(dataset.RecordCount());
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Keyed locate on a small and on the biggest table: the same time is constant-time.
void locateByKeyBench(benchmark::State& state, const char* table) {
    Connection& connection = benchConnection();
    ClientDataset dataset;
    dataset.setConnection(&connection);
    dataset.setTableName(QString::fromLatin1(table));
    dataset.setFieldDefs(chainFields(table));
    dataset.Open();
    const int rows = dataset.RecordCount();
    dataset.Locate("CODIGO", 1);  // builds the key hash once
    QRandomGenerator random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(dataset.Locate("CODIGO", random.bounded(1, rows + 1)));
    state.counters["rows"] = rows;
}

void BM_NextCode(benchmark::State& state) {
    Connection& connection = benchConnection();
    for (auto _ : state) benchmark::DoNotOptimize(nextCode(connection, "TMOVIMENTACAO"));
}

void BM_AppendWithNewCode(benchmark::State& state) {
    Connection& connection = benchConnection();
    ClientDataset dataset;
    dataset.setConnection(&connection);
    dataset.setTableName("TMOVIMENTACAO");
    dataset.setFieldDefs(chainFields("TMOVIMENTACAO"));
    dataset.Open();
    std::vector<qint64> codes;
    for (auto _ : state) codes.push_back(appendWithNewCode(dataset));
    for (qint64 code : codes)  // leave the database as generated
        connection.ExecuteDirect(
            QStringLiteral("DELETE FROM TMOVIMENTACAO WHERE CODIGO = %1").arg(code));
}

BENCHMARK_CAPTURE(locateByKeyBench, TPRODUTO, "TPRODUTO")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(locateByKeyBench, TMOVIMENTACAO, "TMOVIMENTACAO")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendWithNewCode)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Whether a run ended without figures of its own. Google Benchmark 1.8 put
// the run's skipped state where its error flag was (Debian 12 ships 1.7,
// Debian 13 1.9).
template <typename BenchmarkRun>
bool endedWithoutFigures(const BenchmarkRun& run) {
    if constexpr (requires { run.skipped; })
        return run.skipped != decltype(run.skipped){};
    else
        return run.error_occurred;
}

// Keeps the time of every run of the fetch benchmarks and prints, per table,
// the fastest and the median run of each side and their ratios.
class SideBySideReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || endedWithoutFigures(run))
                continue;
            Figures& figures = figures_[run.run_name.function_name];
            figures.times.push_back(run.GetAdjustedRealTime());
            const auto rows = run.counters.find("rows");
            const auto bytes = run.counters.find("bytes");
            if (rows != run.counters.end())
                figures.rows = rows->second.value;
            if (bytes != run.counters.end())
                figures.bytes = bytes->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %8s | %9s %9s | %9s %9s | %5s %5s | %8s %8s %5s\n", "table", "rows",
                    "raw min", "raw med", "open min", "open med", "min", "med", "raw MB", "set MB",
                    "ratio");
        for (const char* table : kTables) {
            const auto raw = figures_.find(std::string("RawFetch/") + table);
            const auto open = figures_.find(std::string("OpenClientDataset/") + table);
            if (raw == figures_.end() || open == figures_.end())
                continue;
            const Figures& r = raw->second;
            const Figures& o = open->second;
            std::printf(
                "%-14s %8.0f | %9.1f %9.1f | %9.1f %9.1f | %5.2f %5.2f | %8.1f %8.1f %5.2f\n",
                table, r.rows, r.min(), r.median(), o.min(), o.median(), o.min() / r.min(),
                o.median() / r.median(), r.bytes / 1e6, o.bytes / 1e6, o.bytes / r.bytes);
        }
    }

  private:
    struct Figures {
        std::vector<double> times;
        double rows = 0;
        double bytes = 0;
        double min() const { return *std::min_element(times.begin(), times.end()); }
        double median() const {
            std::vector<double> sorted = times;
            std::sort(sorted.begin(), sorted.end());
            return sorted[sorted.size() / 2];
        }
    };
    std::map<std::string, Figures> figures_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Each table's two sides are registered one after the other so that they
    // run side by side, under the same load.
    for (const char* table : kTables) {
        benchmark::RegisterBenchmark((std::string("RawFetch/") + table).c_str(), rawFetchBench,
                                     table)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("OpenClientDataset/") + table).c_str(),
                                     openDatasetBench, table)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
