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
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "app/UCarregandoSistema.h"
#include "app/ULogin.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchSeam.h"
#include "core/UCarregamento.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Settings.h"

namespace {

struct StartRound {
    double toMainWindowMs = 0;
    double loadingMs = 0;  // loading window shown to hand-over
    double rawMs = 0;
    int errors = 0;
};

double msSince(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

std::vector<QString> stepSelects() {
    TDM layout;
    std::vector<QString> selects;
    std::set<ClientDataset*> seen;
    for (const PassoCarregamento& step : passosCarregamento()) {
        ClientDataset* dataset = layout.*(step.dataset);
        if (seen.insert(dataset).second)
            selects.push_back(datasetSelect(dataset->TableName(), dataset->FieldDefs()));
    }
    return selects;
}

double rawFetchMs(int years, const std::vector<QString>& selects) {
    Connection& connection = benchConnection(years);
    QElapsedTimer clock;
    clock.start();
    for (const QString& sql : selects) rawFetch(connection, sql);
    return msSince(clock);
}

StartRound startOnce(int years) {
    StartRound round;
    setInstallDirForTests(benchInstallDir(years));
    InstallationSettings::forgetCurrentForTests();
    BenchSeam seam;
    UiSeam* previous = installUiSeam(&seam);
    QElapsedTimer clock;
    double loadingShown = 0;
    seam.onModal = [&](QDialog& window) -> int {
        if (qobject_cast<TFCarregandoSistema*>(&window) != nullptr) {
            loadingShown = msSince(clock);
            return window.exec();
        }
        // The main window: shown, with its showing steps, then closed again.
        round.loadingMs = msSince(clock) - loadingShown;
        window.show();
        QCoreApplication::processEvents();
        round.toMainWindowMs = msSince(clock);
        window.hide();
        return 0;
    };
    seam.onEnd = [] {
        if (FCarregandoSistema)
            FCarregandoSistema->done(0);
    };
    clock.start();
    auto* login = new TFLogin;
    FLogin = login;
    login->btnEntrarClick();
    round.errors = seam.errors;
    delete login;
    DM = nullptr;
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
    QApplication::setQuitOnLastWindowClosed(false);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const std::vector<QString> selects = stepSelects();
    for (int years : kBenchYears) {
        ensureBenchDatabase(years);
        startOnce(years);  // the first start: the engine's cache is warmed
    }
    std::map<int, std::vector<StartRound>> runs;
    for (int round = 1; round <= rounds; ++round)
        for (int years : kBenchYears) {
            StartRound run = startOnce(years);
            run.rawMs = rawFetchMs(years, selects);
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
        std::printf("| %d y | %.0f ms (%.0f) | %.0f ms | %.0f ms | %.2f |\n", years, median(total),
                    *std::min_element(total.begin(), total.end()), median(loading), median(raw),
                    median(ratio));
    }
    return 0;
}
