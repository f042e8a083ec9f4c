// The sales reports on the ten-year database, once their queries are open:
// the preparation of a year's sales list (by the year filter) and of the
// sellers' performance over the same year, in pages a second. The received
// amounts and the lookups are found by hashed locates, never a scan per row.
//
// Run: bench_sales_reports [--benchmark_repetitions=5]. The ten-year
// installation is made on first use (see BenchDatabase.h).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <memory>

#include "bench/BenchDatabase.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/ui/Edit.h"
#include "sales/UFiltroRelatorioVendas.h"
#include "sales/UFiltroRelatoriosRanking.h"
#include "sales/URelatoriosRanking.h"

namespace {

constexpr int kYears = 10;

// The last whole year of the generated history, which ends today.
int anoCompleto() {
    return QDate::currentDate().year() - 1;
}

struct Desktop {
    Desktop() {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        dm->SQLConnection1->setDatabase(ensureBenchDatabase(kYears));
        dm->SQLConnection1->setAccount(kBenchUser, QString());
        dm->SQLConnection1->Open();
        for (ClientDataset* dataset : {dm->TBPRODUTOS, dm->TBCLIENTE, dm->TBVENDEDOR})
            dataset->Open();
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

void pagesPerSecond(benchmark::State& state, Report& report) {
    int pages = 0;
    for (auto _ : state) {
        pages += report.Prepare().PageCount();
    }
    state.counters["pages"] = report.PageCount();
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void vendasDoAno(benchmark::State& state) {
    desktop();
    TFFiltroRelatorioVendasAno filtro(nullptr);
    filtro.show();
    filtro.txtAno->setText(QString::number(anoCompleto()));
    filtro.gerar_relatorio();
    state.counters["rows"] = FRelatorioVendas->QVendas->RecordCount();
    pagesPerSecond(state, *FRelatorioVendas->QuickRep1);
}

void rendimentoVendedores(benchmark::State& state) {
    desktop();
    TFFiltroRelatorioRendimentoVendedores filtro(nullptr);
    filtro.show();
    filtro.txtDataInicial->setText(QStringLiteral("01/01/%1").arg(anoCompleto()));
    filtro.txtDataFinal->setText(QStringLiteral("31/12/%1").arg(anoCompleto()));
    filtro.gerar_relatorio();
    state.counters["rows"] = FRelatorioRendimentoVendedores->QRendimento->RecordCount();
    pagesPerSecond(state, *FRelatorioRendimentoVendedores->QuickRep1);
}

}  // namespace

BENCHMARK(vendasDoAno)->Unit(benchmark::kMillisecond);
BENCHMARK(rendimentoVendedores)->Unit(benchmark::kMillisecond);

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
