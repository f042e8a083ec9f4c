// The program's way in, shared by the benchmarks that start it: the login
// window made as the program makes it, Entrar with the offered account, the
// loading window and its loader thread, the main window shown.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <vector>

class BenchSeam;
class Connection;
class TFMenu;

double msSince(const QElapsedTimer& clock);

// The SELECTs of the tables the loading steps read, each once.
std::vector<QString> loadingStepSelects();

// The time the engine's client library alone takes to fetch `selects`.
double rawFetchMs(Connection& connection, const std::vector<QString>& selects);

double medianOf(std::vector<double> values);

struct StartTimes {
    double loadingMs = 0;       // the loading window shown to the hand-over
    double toMainWindowMs = 0;  // Entrar to the main window shown; 0 when never reached
};

// Starts the program on the current installation folder through `seam`,
// runs `atMainWindow` with the main window shown, then hides it and lets the
// program end. Any other window the seam meets first is written out.
StartTimes startProgram(BenchSeam& seam, const std::function<void(TFMenu&)>& atMainWindow = {});
