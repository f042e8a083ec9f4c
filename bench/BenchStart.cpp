/*
 * Starts the program the way its login button does and times it through the seam's modal callback:
 * when the loading window appears and when the main window is shown. The loading steps' tables
 * become the SELECTs their datasets send, so the raw fetch of those rows gives the floor the
 * loading time is compared with.
 */
#include "bench/BenchStart.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <set>

#include "app/UCarregandoSistema.h"
#include "app/ULogin.h"
#include "app/UMenu.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchSeam.h"
#include "core/UCarregamento.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"

double msSince(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

std::vector<QString> loadingStepSelects() {
    TDM layout;
    std::vector<QString> selects;
    std::set<ClientDataset*> seen;
    for (const PassoCarregamento& step : passosCarregamento()) {
        ClientDataset* dataset = layout.*(step.dataset);
        // Several steps can name the same dataset member; the set keeps its first occurrence, so
        // each table is fetched once.
        if (seen.insert(dataset).second)
            selects.push_back(datasetSelect(dataset->TableName(), dataset->FieldDefs()));
    }
    return selects;
}

double rawFetchMs(Connection& connection, const std::vector<QString>& selects) {
    QElapsedTimer clock;
    clock.start();
    for (const QString& sql : selects) rawFetch(connection, sql);
    return msSince(clock);
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper middle value (4 values give index 2); an empty list
    // gives 0.
    return values.empty() ? 0 : values[values.size() / 2];
}

StartTimes startProgram(BenchSeam& seam, const std::function<void(TFMenu&)>& atMainWindow) {
    StartTimes times;
    UiSeam* previous = installUiSeam(&seam);
    QElapsedTimer clock;
    double loadingShown = 0;
    seam.onModal = [&](QDialog& window) -> int {
        if (qobject_cast<TFCarregandoSistema*>(&window) != nullptr) {
            loadingShown = msSince(clock);
            // The loading window runs its own event loop here; the main window's modal show
            // arrives while that loop is still running.
            return window.exec();
        }
        auto* menu = qobject_cast<TFMenu*>(&window);
        if (menu == nullptr) {
            std::fprintf(stderr, "unexpected window %s\n", window.metaObject()->className());
            return 0;
        }
        times.loadingMs = msSince(clock) - loadingShown;
        window.show();
        QCoreApplication::processEvents();
        times.toMainWindowMs = msSince(clock);
        if (atMainWindow)
            atMainWindow(*menu);
        window.hide();
        return 0;
    };
    // Ending the program closes the loading window's loop instead of quitting, so that control
    // returns here and btnEntrarClick can return.
    seam.onEnd = [] {
        if (FCarregandoSistema)
            FCarregandoSistema->done(0);
    };
    clock.start();
    auto* login = new TFLogin;
    FLogin = login;
    login->btnEntrarClick();
    delete login;
    DM = nullptr;
    installUiSeam(previous);
    return times;
}
