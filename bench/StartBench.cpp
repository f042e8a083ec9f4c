// From the start of the program to its main window, on the installations of
// 1, 3 and 10 years, as a person starts it: the login window made as the
// program makes it (configuration file, data module, default account offer),
// Entrar clicked with the offered account, the loading window and its loader
// thread (47 steps, the overdue marking among them), the main window made and
// shown with its showing steps. Beside it, in the same round, the raw fetch of
// the tables the 47 steps read: loading is given as a ratio to it.
// A first start of each age warms the engine's page cache ("later starts").
//
// Run: bench_start [rounds] (default 5); the installations are generated on
// first use (see BenchDatabase.h).
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/BenchDatabase.h"
#include "bench/BenchSeam.h"
#include "bench/BenchStart.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Settings.h"

namespace {

struct StartRound {
    double toMainWindowMs = 0;
    double loadingMs = 0;  // loading window shown to hand-over
    double rawMs = 0;
    int errors = 0;
};

StartRound startOnce(int years) {
    setInstallDirForTests(benchInstallDir(years));
    InstallationSettings::forgetCurrentForTests();
    BenchSeam seam;
    const StartTimes times = startProgram(seam);
    StartRound round;
    round.loadingMs = times.loadingMs;
    round.toMainWindowMs = times.toMainWindowMs;
    round.errors = seam.errors;
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const std::vector<QString> selects = loadingStepSelects();
    for (int years : kBenchYears) {
        ensureBenchDatabase(years);
        startOnce(years);  // the first start: the engine's cache is warmed
    }
    std::map<int, std::vector<StartRound>> runs;
    for (int round = 1; round <= rounds; ++round)
        for (int years : kBenchYears) {
            StartRound run = startOnce(years);
            run.rawMs = rawFetchMs(benchConnection(years), selects);
            if (run.errors > 0 || run.toMainWindowMs == 0)
                std::fprintf(stderr,
                             "%d years, round %d: the start did not reach the main window\n", years,
                             round);
            std::fprintf(stderr, "%d years, round %d: %.0f ms to the main window\n", years, round,
                         run.toMainWindowMs);
            runs[years].push_back(run);
        }
    std::printf(
        "\n| age | start to main window (median, fastest) | loading | raw fetch | ratio |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (int years : kBenchYears) {
        std::vector<double> total, loading, raw, ratio;
        for (const StartRound& r : runs[years]) {
            total.push_back(r.toMainWindowMs);
            loading.push_back(r.loadingMs);
            raw.push_back(r.rawMs);
            ratio.push_back(r.loadingMs / r.rawMs);
        }
        std::printf("| %d y | %.0f ms (%.0f) | %.0f ms | %.0f ms | %.2f |\n", years,
                    medianOf(total), *std::min_element(total.begin(), total.end()),
                    medianOf(loading), medianOf(raw), medianOf(ratio));
    }
    return 0;
}
