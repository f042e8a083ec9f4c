// The receivables window on the ten-year database: opening it with its
// default period (every title whose client exists), beside the raw fetch of
// the same rows; the list read again after a settlement; and the settlement
// itself (the title, its cash movement and the day row) on the one- and
// ten-year databases, whose time must not grow with the number of titles.
//
// Run: bench_titles [--benchmark_repetitions=5]. The installations are made
// on first use (see BenchDatabase.h); the benchmark works on copies of them,
// since settling changes titles and the cash book.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "bench/BenchDatabase.h"
#include "core/DocumentKind.h"
#include "core/TitleSettlement.h"
#include "core/UDM.h"
#include "finance/UContasAReceber.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/sys/Clock.h"

namespace {

// The list the window reads on showing, with its default period.
const QString kListaPadrao = QStringLiteral(
    "select TCONTREC.*, TCLIENTE.NOME as NOME_PARTE from TCONTREC, TCLIENTE"
    " where TCONTREC.CLIENTE = TCLIENTE.CODIGO"
    " and TCONTREC.DATA_VENCIMENTO between '2000-01-01' and '2100-12-31'"
    " order by TCONTREC.DATA_VENCIMENTO");

QTemporaryDir& copies() {
    static QTemporaryDir folder;
    return folder;
}

QString copyOf(int years) {
    const QString copy = copies().filePath(QStringLiteral("MERIVOX%1.GDB").arg(years));
    if (!QFile::exists(copy) && !QFile::copy(ensureBenchDatabase(years), copy)) {
        std::fprintf(stderr, "cannot copy the %d-year database\n", years);
        std::abort();
    }
    return copy;
}

// One desktop: the data module with the clients loaded as after start-up.
struct Desktop {
    explicit Desktop(int years) {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        dm->SQLConnection1->setDatabase(copyOf(years));
        dm->SQLConnection1->setAccount(kBenchUser, QString());
        dm->SQLConnection1->Open();
        dm->TBCLIENTE->Open();
    }
    ~Desktop() {
        dm.reset();
        DM = nullptr;
    }
    std::unique_ptr<TDM> dm;
};

std::unique_ptr<Desktop> opened;
int openedYears = 0;

Desktop& desktop(int years) {
    if (!opened || openedYears != years) {
        opened.reset();
        opened = std::make_unique<Desktop>(years);
        openedYears = years;
    }
    return *opened;
}

// The open title of highest code, settled next.
qint64 openTitle() {
    Query query(*DM->SQLConnection1);
    query.setSQL(QStringLiteral(
        "select max(CODIGO) as CODIGO from TCONTREC where ESTADO <> 'PAGO' and CLIENTE > 0"));
    query.Open();
    return query.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

void abrirContasAReceber(benchmark::State& state) {
    desktop(10);
    int rows = 0;
    for (auto _ : state) {
        TFContasAReceber window(nullptr);
        window.show();
        rows = window.TBTitulos->RecordCount();
    }
    state.counters["rows"] = rows;
}

void rawListaPadrao(benchmark::State& state) {
    desktop(10);
    RawFetchResult fetched;
    for (auto _ : state) fetched = rawFetch(*DM->SQLConnection1, kListaPadrao);
    state.counters["rows"] = static_cast<double>(fetched.rows);
}

void atualizarAposBaixa(benchmark::State& state) {
    desktop(10);
    TFContasAReceber window(nullptr);
    window.show();
    for (auto _ : state) {
        state.PauseTiming();
        settleTitle(*DM, DocumentKind::venda(), openTitle(), Clock::today());
        state.ResumeTiming();
        window.btnAtualizarClick();
    }
    state.counters["rows"] = window.TBTitulos->RecordCount();
}

void baixarTitulo(benchmark::State& state) {
    desktop(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 titulo = openTitle();
        state.ResumeTiming();
        settleTitle(*DM, DocumentKind::venda(), titulo, Clock::today());
    }
}

}  // namespace

BENCHMARK(abrirContasAReceber)->Unit(benchmark::kMillisecond);
BENCHMARK(rawListaPadrao)->Unit(benchmark::kMillisecond);
BENCHMARK(atualizarAposBaixa)->Unit(benchmark::kMillisecond);
BENCHMARK(baixarTitulo)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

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
