// Loading the benchmark database through the loading window and its loader
// thread (the 47 steps that fill the data module), against the raw fetch of the
// same tables with the engine's client library, measured side by side in
// alternating rounds. While the loader runs, a 1 ms timer on the window's
// thread measures how long the event loop ever stays away, and the progress
// bar's values are recorded.
//
// Run: bench_loading [rounds [years]] (default 5 rounds on the ten-year database,
// generated on first run; see BenchDatabase.h).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <vector>

#include "app/UCarregandoSistema.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchSeam.h"
#include "core/UCarregamento.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/ui/Controls.h"

namespace {

const QString kUser = kBenchUser;

// The datasets the steps read, each once, in step order.
std::vector<ClientDataset*> datasetsOfSteps(TDM& dm) {
    std::vector<ClientDataset*> result;
    std::set<ClientDataset*> seen;
    for (const PassoCarregamento& step : passosCarregamento()) {
        ClientDataset* dataset = dm.*(step.dataset);
        if (seen.insert(dataset).second)
            result.push_back(dataset);
    }
    return result;
}

// Processor time of the whole process, every thread.
double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct RawRound {
    double ms = 0;
    double cpuMs = 0;
    size_t rows = 0;
    size_t bytes = 0;
};

RawRound rawRound(Connection& connection, const std::vector<QString>& selects) {
    RawRound round;
    QElapsedTimer clock;
    const double cpuStart = processCpuMs();
    clock.start();
    for (const QString& sql : selects) {
        const RawFetchResult fetched = rawFetch(connection, sql);
        round.rows += fetched.rows;
        round.bytes += fetched.bytes;
    }
    round.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    round.cpuMs = processCpuMs() - cpuStart;
    return round;
}

struct LoaderRound {
    double ms = 0;
    double cpuMs = 0;
    size_t rows = 0;
    double longestGapMs = 0;  // longest stretch without an event-loop turn
    int barChanges = 0;
    int lastBarValue = 0;
    bool barInOrder = true;
    int captions = 0;
    QString failure;
};

LoaderRound loaderRound(const QString& database) {
    LoaderRound round;
    auto* dm = new TDM();
    DM = dm;
    dm->SQLConnection1->setDatabase(database);
    dm->SQLConnection1->setAccount(kUser, QString());
    dm->SQLConnection1->Open();

    // The hand-over makes a bare window in the main window's place, shown
    // through the seam without a loop of its own: loading ends there.
    BenchSeam seam;
    UiSeam* previous = installUiSeam(&seam);
    setCriadorJanelaPrincipal([](QWidget* owner) -> QDialog& { return *new QDialog(owner); });
    auto* window = new TFCarregandoSistema(nullptr);
    QObject::connect(window->ProgressBar1, &QProgressBar::valueChanged, [&round](int value) {
        if (value < round.lastBarValue)
            round.barInOrder = false;
        round.lastBarValue = value;
        ++round.barChanges;
    });

    QEventLoop loop;
    QElapsedTimer clock;
    qint64 lastTurn = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        round.longestGapMs =
            std::max(round.longestGapMs, static_cast<double>(now - lastTurn) / 1e6);
        lastTurn = now;
        if (!window->isVisible())
            loop.quit();
    });

    const double cpuStart = processCpuMs();
    clock.start();
    heartbeat.start();
    window->show();  // FormShow starts the loader thread
    loop.exec();
    round.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    round.cpuMs = processCpuMs() - cpuStart;
    heartbeat.stop();

    if (round.captions = window->ListBox1->count(); round.captions != 47)
        round.failure = QStringLiteral("the loader did not complete");
    round.captions = window->ListBox1->count();
    for (ClientDataset* dataset : datasetsOfSteps(*dm))
        round.rows += static_cast<size_t>(dataset->Active() ? dataset->RecordCount() : 0);
    delete window;
    delete dm;
    setCriadorJanelaPrincipal(nullptr);
    installUiSeam(previous);
    return round;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const int years = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
    const QString database = ensureBenchDatabase(years);

    std::vector<QString> selects;
    {
        TDM layout;
        for (ClientDataset* dataset : datasetsOfSteps(layout))
            selects.push_back(datasetSelect(dataset->TableName(), dataset->FieldDefs()));
    }
    Connection rawConnection(QStringLiteral("BENCH_RAW"));
    rawConnection.setDatabase(database);
    rawConnection.setAccount(kUser, QString());
    rawConnection.Open();

    std::printf("%zu tables read by the 47 steps\n\n", selects.size());
    std::printf("%5s | %10s %8s %10s | %10s %8s %6s | %9s | %7s %8s %8s\n", "round", "raw ms",
                "cpu ms", "rows", "loader ms", "cpu ms", "ratio", "max gap", "bar", "changes",
                "captions");
    rawRound(rawConnection, selects);  // warms the engine's page cache for both sides

    std::vector<double> raws;
    std::vector<double> loaders;
    std::vector<double> ratios;
    double worstGap = 0;
    for (int round = 1; round <= rounds; ++round) {
        const RawRound raw = rawRound(rawConnection, selects);
        const LoaderRound loader = loaderRound(database);
        if (!loader.failure.isEmpty()) {
            std::fprintf(stderr, "round %d: %s\n", round, qPrintable(loader.failure));
            return 1;
        }
        if (loader.rows != raw.rows)
            std::fprintf(stderr, "round %d: the loader holds %zu rows, the raw fetch read %zu\n",
                         round, loader.rows, raw.rows);
        raws.push_back(raw.ms);
        loaders.push_back(loader.ms);
        ratios.push_back(loader.ms / raw.ms);
        worstGap = std::max(worstGap, loader.longestGapMs);
        std::printf("%5d | %10.1f %8.1f %10zu | %10.1f %8.1f %6.2f | %6.1f ms | %3d %-3s %8d %8d\n",
                    round, raw.ms, raw.cpuMs, raw.rows, loader.ms, loader.cpuMs, loader.ms / raw.ms,
                    loader.longestGapMs, loader.lastBarValue, loader.barInOrder ? "ok" : "BAD",
                    loader.barChanges, loader.captions);
    }
    const double fastestRaw = *std::min_element(raws.begin(), raws.end());
    const double fastestLoader = *std::min_element(loaders.begin(), loaders.end());
    std::printf(
        "\nmedian: raw %.1f ms, loader %.1f ms, ratio %.2f (per-round median %.2f)\n"
        "fastest: raw %.1f ms, loader %.1f ms, ratio %.2f\n"
        "longest event-loop gap %.1f ms\n",
        median(raws), median(loaders), median(loaders) / median(raws), median(ratios), fastestRaw,
        fastestLoader, fastestLoader / fastestRaw, worstGap);
    return 0;
}
