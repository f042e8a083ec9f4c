// The program as a person uses it, on the installations of 1 and 10 years run
// alternately, each round on fresh copies: the login window made as the
// program makes it, Entrar with the offered account, the loading window and
// its loader thread, the main window shown; then, from the main window's own
// buttons and menu items, the windows opened and their buttons pressed. Each
// operation is timed twice in a session: cold (the first of the session) and
// warm (the next). In the same round, the raw fetch of the loading steps'
// SELECTs through the engine's client library, and the overdue marking of the
// copy as a start runs it (before the start, on the copy as generated).
//
// Run: bench_windows [rounds] (default 5); with VX_PNG_DIR set, the chart
// window's pages are saved there as pictures (see saveChartPictures). The
// installations are generated on first use (see BenchDatabase.h); before the
// first round each is opened once as the program opens it, so that what a
// start adds to an older database (its missing indexes) is made once and
// copied with it.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/BusinessWindows.h"
#include "app/UMenu.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchSeam.h"
#include "bench/BenchStart.h"
#include "core/SchemaCheck.h"
#include "core/TitulosAtrasados.h"
#include "core/UDM.h"
#include "finance/UContasAReceber.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report/DatasetChart.h"
#include "platform/sys/Clock.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "registrations/UCliente.h"
#include "sales/UNovaVenda.h"
#include "stock/UEntrada.h"
#include "stock/UGraficos.h"

namespace {

const std::vector<int> kAges = {1, 10};
constexpr int kSaleItems = 3;
constexpr int kInstalments = 3;
constexpr int kDueDay = 10;
constexpr double kDownPayment = 100;
// The rows of the receivables list a person reaches with a few turns of the
// wheel, where the open title settled is looked for.
constexpr int kFirstScreenRows = 200;
// The longest one turn of the event loop runs while the chart's rows come.
constexpr int kChartTurnMs = 10;
// How long a chart is given to lay itself out before it is saved as a picture.
constexpr int kSettleMs = 300;
// The longest the lists opened before the chart window are let read their rows.
constexpr qint64 kRestMs = 60000;

// Every figure of one round, by operation.
using Figures = std::map<QString, double>;

// Answers the boxes a person answers on the way: the sale's and the
// settlement's messages, No to printing; anything else is written out.
class WindowsSeam : public BenchSeam {
  public:
    bool confirm(const QString& text) override {
        if (text.contains(QStringLiteral("crédito")) || text.contains(QStringLiteral("limite")))
            return true;  // a sale over the client's credit goes on
        return false;     // no receipt, voucher or deletion question answered Yes here
    }
    void information(const QString& text) override {
        if (text != QLatin1String("Venda Realizada com Sucesso !") &&
            text != QLatin1String("Título baixado!"))
            BenchSeam::information(text);
    }
};

// Stops the clock when a window has been shown and painted.
double shownAfter(QDialog& window, const QElapsedTimer& clock) {
    window.show();
    QCoreApplication::processEvents();
    return msSince(clock);
}

struct Session {
    int years = 0;
    TFMenu* menu = nullptr;
    WindowsSeam* seam = nullptr;
    Figures figures;
    QElapsedTimer clock;

    // Clicks `press` on the main window, times until `windowClass` shows,
    // runs `inside` on it, then closes it.
    void openFromMenu(const std::function<void()>& press, const char* windowClass,
                      const QString& figure, const std::function<void(QDialog&)>& inside = {}) {
        auto previous = seam->onModal;
        seam->onModal = [&](QDialog& window) -> int {
            if (QString::fromLatin1(window.metaObject()->className()) != QLatin1String(windowClass))
                return previous(window);
            figures[figure] = shownAfter(window, clock);
            seam->onModal = previous;
            if (inside)
                inside(window);
            window.close();
            return 0;
        };
        clock.start();
        press();
        seam->onModal = previous;
        if (figures.count(figure) == 0)
            throw std::runtime_error("the window did not open: " + figure.toStdString());
    }

    void clickButton(const char* name, const char* windowClass, const QString& figure,
                     const std::function<void(QDialog&)>& inside = {}) {
        QPushButton* button = menu->button(QString::fromLatin1(name));
        if (button == nullptr || !button->isEnabled())
            throw std::runtime_error(std::string("no enabled button ") + name);
        openFromMenu([button] { button->click(); }, windowClass, figure, inside);
    }

    void triggerItem(const char* name, const char* windowClass, const QString& figure,
                     const std::function<void(QDialog&)>& inside = {}) {
        QAction* item = menu->item(QString::fromLatin1(name));
        if (item == nullptr || !item->isEnabled())
            throw std::runtime_error(std::string("no enabled menu item ") + name);
        openFromMenu([item] { item->trigger(); }, windowClass, figure, inside);
    }

    double timed(const std::function<void()>& action) {
        QElapsedTimer watch;
        watch.start();
        action();
        QCoreApplication::processEvents();
        return msSince(watch);
    }
};

// ---- The operations.

// A credit sale of three items in three instalments with a down payment,
// typed as a person does and concluded.
void sellOnCredit(Session& s, const QString& figure) {
    s.clickButton(
        "btnVenda", "TFNovaVenda", QStringLiteral("sale window opened"), [&](QDialog& window) {
            auto& w = static_cast<TFNovaVenda&>(window);
            ClientDataset& venda = *DM->TBVENDA;
            for (int produto = 1; produto <= kSaleItems; ++produto) {
                w.btnNovoItenClick();
                DM->TBITENVENDA->FieldByName(QStringLiteral("PRODUTO")).setAsInteger(produto);
                w.DBEdit13Exit();
                DM->TBITENVENDA->FieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(2);
                w.btnSalvarItenClick();
            }
            venda.FieldByName(QStringLiteral("CLIENTE")).setAsInteger(1);
            w.DBComboBox1->setCurrentText(QStringLiteral("À PRAZO"));
            venda.FieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("À PRAZO"));
            venda.FieldByName(QStringLiteral("NR_PREST")).setAsInteger(kInstalments);
            venda.FieldByName(QStringLiteral("DIA_VENC")).setAsInteger(kDueDay);
            venda.FieldByName(QStringLiteral("VALOR_ENTRADA")).setAsFloat(kDownPayment);
            s.figures[figure] = s.timed([&] { w.btnConcluirClick(); });
        });
}

// The first open title among the first rows of the list.
bool selectOpenTitle(TFContasAReceber& w) {
    ClientDataset& list = *w.TBTitulos;
    list.First();
    for (int row = 0; row < kFirstScreenRows && !list.Eof(); ++row, list.Next()) {
        const QString estado = list.FieldByName(QStringLiteral("ESTADO")).AsString();
        if (estado != QLatin1String("PAGO") && estado != QLatin1String("Pago"))
            return true;
    }
    return false;
}

void settleOne(Session& s, TFContasAReceber& w, const QString& figure) {
    if (!selectOpenTitle(w))
        throw std::runtime_error("no open title among the first rows");
    w.btnBaixarTituloClick();
    s.figures[figure] = s.timed([&] { w.btnBaixarClick(); });
}

void receivables(Session& s, const QString& opened) {
    s.clickButton("btnContRec", "TFContasAReceber", opened, [&](QDialog& window) {
        auto& w = static_cast<TFContasAReceber&>(window);
        if (opened.endsWith(QLatin1String("cold"))) {
            settleOne(s, w, QStringLiteral("receivables: settlement, cold"));
            settleOne(s, w, QStringLiteral("receivables: settlement, warm"));
            s.figures[QStringLiteral("receivables: Atualizar, unchanged period")] =
                s.timed([&] { w.btnAtualizarClick(); });
        }
    });
}

void clientWindow(Session& s, const QString& figure) {
    s.clickButton("btnContato", "TFCliente", figure);
}

void stockEntry(Session& s, const QString& figure) {
    s.triggerItem("EntradaProdutos1", "TFEntrada", figure);
}

// Until the movement chart is drawn from every row the window reads: a
// window that reads its rows in turns of the event loop and draws the chart
// again as they come is waited for to its last drawing, not to its first.
void waitForTheWholeChart(TFGraficos& w) {
    while (w.TBMovimentacoes->Fetching() ||
           w.DBChart2->values().size() != static_cast<size_t>(w.TBMovimentacoes->RecordCount()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, kChartTurnMs);
}

// "Atualizar" until the chart is drawn from every row the window reads.
double chartUpdated(Session& s, TFGraficos& w) {
    return s.timed([&] {
        w.btnBuscar2->click();
        waitForTheWholeChart(w);
    });
}

// With VX_PNG_DIR set, the chart window at 1366x768 is saved there: the stock
// pie, every product's entries and the first listed product's, named by age,
// to be looked at and compared between builds.
void saveChartPictures(const Session& s, TFGraficos& w) {
    const QString folder = qEnvironmentVariable("VX_PNG_DIR");
    if (folder.isEmpty())
        return;
    const auto save = [&](const char* name) {
        // The chart lays itself out and lets its old axes go.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < kSettleMs) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents(QEventLoop::AllEvents, kChartTurnMs);
        }
        w.grab().save(QStringLiteral("%1/graficos-%2a-%3.png").arg(folder).arg(s.years).arg(name));
    };
    w.resize(1366, 768);
    w.PageControl1->setCurrentIndex(0);
    save("estoque");
    w.PageControl1->setCurrentIndex(1);
    w.btnBuscar2->click();
    waitForTheWholeChart(w);
    save("entradas");
    w.DBLookupComboBox5->choose(0);
    waitForTheWholeChart(w);
    save("entradas-produto");
}

// Lets the lists opened before read the rest of their rows (the receivables
// lists read 150 000 titles at ten years in turns of the event loop, seconds
// after their windows closed), as they do while a person moves on: the chart
// window is timed on a desktop at rest, not together with them.
void letListsFinish() {
    const auto reading = [] {
        QList<QObject*> owners{DM};
        for (QWidget* window : QApplication::topLevelWidgets()) owners << window;
        for (QObject* owner : owners)
            for (ClientDataset* rows : owner->findChildren<ClientDataset*>())
                if (rows->Fetching())
                    return true;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (reading() && waited.elapsed() < kRestMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, kChartTurnMs);
}

void charts(Session& s, const QString& opened) {
    letListsFinish();
    s.triggerItem("GraficosMovimentacoes1", "TFGraficos", opened, [&](QDialog& window) {
        auto& w = static_cast<TFGraficos&>(window);
        if (!opened.endsWith(QLatin1String("cold")))
            return;
        w.PageControl1->setCurrentIndex(1);
        QCoreApplication::processEvents();
        s.figures[QStringLiteral("charts: Atualizar, stored period, cold")] = chartUpdated(s, w);
        s.figures[QStringLiteral("charts: Atualizar, stored period, warm")] = chartUpdated(s, w);
        saveChartPictures(s, w);
    });
}

void runSession(Session& s) {
    sellOnCredit(s, QStringLiteral("sale concluded, cold"));
    sellOnCredit(s, QStringLiteral("sale concluded, warm"));
    receivables(s, QStringLiteral("receivables: opened, cold"));
    receivables(s, QStringLiteral("receivables: opened, warm"));
    clientWindow(s, QStringLiteral("client window opened, cold"));
    clientWindow(s, QStringLiteral("client window opened, warm"));
    stockEntry(s, QStringLiteral("stock entry opened, cold"));
    stockEntry(s, QStringLiteral("stock entry opened, warm"));
    charts(s, QStringLiteral("charts: opened, cold"));
    charts(s, QStringLiteral("charts: opened, warm"));
}

// ---- One round on one age.

// A fresh installation folder on a copy of the generated database.
QString freshInstallation(QTemporaryDir& folder, int years, int round) {
    const QString dir = folder.filePath(QStringLiteral("%1A-%2/").arg(years).arg(round));
    QDir().mkpath(dir);
    const QString source = benchInstallDir(years);
    const QString database = dir + QStringLiteral("MERIVOX.GDB");
    for (const auto& [from, to] :
         {std::pair{benchDatabasePath(years), database},
          std::pair{source + QStringLiteral("CONFIG.GDB"), dir + QStringLiteral("CONFIG.GDB")},
          std::pair{source + QLatin1String(InstallationSettings::kFileName),
                    dir + QLatin1String(InstallationSettings::kFileName)}})
        if (!QFile::copy(from, to))
            throw std::runtime_error("cannot copy " + from.toStdString());
    QFile config(dir + QStringLiteral("ConfiguracoesMERIVOX.txt"));
    if (!config.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the configuration file");
    config.write(database.toUtf8());
    return dir;
}

// A connection of the benchmark's own on the round's copy.
std::unique_ptr<Connection> connectTo(const QString& database, const QString& name) {
    auto connection = std::make_unique<Connection>(name);
    connection->setDatabase(database);
    connection->setAccount(kBenchUser, QString());
    connection->Open();
    return connection;
}

double overdueMarking(const QString& database) {
    const auto connection = connectTo(database, QStringLiteral("BENCH_MARCACAO"));
    QElapsedTimer clock;
    clock.start();
    marcarAtrasadosNaPartida(*connection, Clock::today());
    return msSince(clock);
}

Figures runRound(QTemporaryDir& folder, int years, int round, const std::vector<QString>& selects) {
    const QString dir = freshInstallation(folder, years, round);
    const QString database = dir + QStringLiteral("MERIVOX.GDB");
    Figures figures;
    figures[QStringLiteral("overdue marking")] = overdueMarking(database);
    figures[QStringLiteral("raw fetch of the loading steps")] =
        rawFetchMs(*connectTo(database, QStringLiteral("BENCH_RAW")), selects);

    setInstallDirForTests(dir);
    InstallationSettings::forgetCurrentForTests();
    WindowsSeam seam;
    Session session;
    session.years = years;
    session.seam = &seam;
    const StartTimes times = startProgram(seam, [&](TFMenu& menu) {
        session.menu = &menu;
        try {
            runSession(session);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "the session stopped: %s\n", error.what());
        }
    });
    figures[QStringLiteral("loading")] = times.loadingMs;
    figures[QStringLiteral("start to main window")] = times.toMainWindowMs;
    for (const auto& [name, ms] : session.figures) figures[name] = ms;
    if (seam.errors > 0)
        std::fprintf(stderr, "%d years, round %d: %d error boxes\n", years, round, seam.errors);
    QFile::remove(database);
    return figures;
}

// What the program adds to an older database when it opens it (its missing
// indexes and change log) is made once, on the generated database itself,
// before it is copied: the installation folder's configuration line may name
// another copy.
void completeAsTheProgramDoes(int years) {
    schema::completeDatabase(
        *connectTo(benchDatabasePath(years), QStringLiteral("BENCH_COMPLETAR")),
        schema::DatabaseKind::Main);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // As the program does: the main window's items open only registered windows.
    registerBusinessWindows();
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const std::vector<QString> selects = loadingStepSelects();
    for (int years : kAges) {
        ensureBenchDatabase(years);
        completeAsTheProgramDoes(years);
    }
    QTemporaryDir folder;
    std::map<int, std::map<QString, std::vector<double>>> runs;
    for (int round = 0; round <= rounds; ++round)
        for (int years : kAges) {
            const Figures figures = runRound(folder, years, round, selects);
            std::fprintf(stderr, "%d years, round %d: start %.0f ms\n", years, round,
                         figures.count(QStringLiteral("start to main window"))
                             ? figures.at(QStringLiteral("start to main window"))
                             : 0.0);
            if (round == 0)
                continue;  // the first round warms the engine's and the system's caches
            for (const auto& [name, ms] : figures) runs[years][name].push_back(ms);
        }
    std::printf("\n| operation | 1 y | 10 y | 10 y / 1 y |\n|---|---:|---:|---:|\n");
    for (const auto& [name, values] : runs[10]) {
        const double one = medianOf(runs[1][name]);
        const double ten = medianOf(values);
        std::printf("| %s | %.1f ms | %.1f ms | %.2f |\n", qPrintable(name), one, ten,
                    one > 0 ? ten / one : 0.0);
    }
    const double loading1 = medianOf(runs[1][QStringLiteral("loading")]);
    const double loading10 = medianOf(runs[10][QStringLiteral("loading")]);
    const double raw1 = medianOf(runs[1][QStringLiteral("raw fetch of the loading steps")]);
    const double raw10 = medianOf(runs[10][QStringLiteral("raw fetch of the loading steps")]);
    const double start10 = medianOf(runs[10][QStringLiteral("start to main window")]);
    std::printf("\nloading / raw fetch: 1 y %.2f, 10 y %.2f; start / raw fetch, 10 y: %.2f\n",
                loading1 / raw1, loading10 / raw10, start10 / raw10);
    return 0;
}
