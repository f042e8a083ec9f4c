// The movement report and the movement chart on the ten-year database: a year
// of movements of every kind ("Entradas e Saídas", "Selecionar tudo") built by
// the filter and prepared page by page, beside the raw fetch of the same rows;
// and the chart of every entry in the stored period (2000 to 2050) read and
// drawn on screen.
//
// Run: bench_movement_reports [--benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true]. The benchmark works on a copy of the ten-year
// database whose movements are given the two movement types, a supplier on entries and a client on
// exits.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "bench/BenchDatabase.h"
#include "bench/BenchSeam.h"
#include "bench/WindowTurns.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/report/DatasetChart.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/SpreadsheetWriter.h"
#include "platform/sys/Processes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Seams.h"
#include "stock/UFiltroMovimentacoes.h"
#include "stock/UGraficos.h"
#include "stock/URelatorioMovimentacoes.h"

namespace {

// The year the report lists.
const QString kInicioAno = QStringLiteral("01/01/2020");
const QString kFimAno = QStringLiteral("31/12/2020");
constexpr int kSelecionarTudo = 5;
constexpr int kEntradasESaidas = 2;
// The size of the chart window on a common desktop screen.
constexpr QSize kScreen{1366, 740};

QTemporaryDir& workFolder() {
    static QTemporaryDir folder;
    return folder;
}

// A copy of the ten-year database with realistic movements: entries from a
// supplier, exits to a client.
QString tenYearDatabase() {
    static const QString path = [] {
        const QString source = ensureBenchDatabase(10);
        const QString file = workFolder().filePath(QStringLiteral("DEZANOS.GDB"));
        if (!QFile::copy(source, file))
            throw std::runtime_error("cannot copy the benchmark database");
        Connection connection(QStringLiteral("BENCH_MOVEMENT_REPORTS"));
        connection.setDatabase(file);
        connection.setAccount(kBenchUser, QString());
        connection.Open();
        connection.ExecuteDirect(
            "update TMOVIMENTACAO set TIPO = iif(mod(CODIGO, 2) = 0, 'ENTRADA', 'SAIDA'),"
            " FORNECEDOR = iif(mod(CODIGO, 2) = 0, 1 + mod(CODIGO, 400), null),"
            " CLIENTE = iif(mod(CODIGO, 2) = 0, null, 1 + mod(CODIGO, 20000))");
        return file;
    }();
    return path;
}

// One desktop: the data module with the rows the stock windows use, the
// movement filter and the chart window shown.
struct Desktop {
    Desktop() {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        dm->SQLConnection1->setDatabase(tenYearDatabase());
        dm->SQLConnection1->setAccount(kBenchUser, QString());
        dm->SQLConnection1->Open();
        for (ClientDataset* dataset :
             {dm->TBMOVIMENTACAO, dm->TBPRODUTOS, dm->TBFORNECEDOR, dm->TBCLIENTE, dm->TBGRUPO,
              dm->TBSUBGRUPO, dm->TBEMPRESA, dm->TBVERSAO})
            dataset->Open();
        filtro = &createForm(FFiltroMovimentacoes, nullptr);
        filtro->show();
        filtro->RGRelatorio->setItemIndex(kEntradasESaidas);
        filtro->RGFiltro->setItemIndex(kSelecionarTudo);
        filtro->txtDataInicial->setText(kInicioAno);
        filtro->txtDataFinal->setText(kFimAno);
        graficos = &createForm(FGraficos, nullptr);
        graficos->resize(kScreen);
        graficos->show();
        QApplication::processEvents();
        graficos->PageControl1->setCurrentIndex(1);
        QApplication::processEvents();
    }
    ~Desktop() {
        delete graficos;
        delete filtro;
        dm.reset();
        DM = nullptr;
    }

    std::unique_ptr<TDM> dm;
    TFFiltroMovimentacoes* filtro = nullptr;
    TFGraficos* graficos = nullptr;
};

Desktop& desktop() {
    static Desktop* shared = new Desktop();  // ended before the application, in main
    return *shared;
}

// The filter builds the report of the year and every page is prepared.
void relatorioAno(benchmark::State& state) {
    TFFiltroMovimentacoes& w = *desktop().filtro;
    int pages = 0;
    int rows = 0;
    for (auto _ : state) {
        w.montar_relatorio();
        pages = FRelatorioMovimentacoes->QuickRep1->Prepare().PageCount();
        rows = FRelatorioMovimentacoes->TBRelatorio->RecordCount();
        delete FRelatorioMovimentacoes.data();
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// "Gerar em Excel" of the year: its rows read, copied and written, the progress
// showing (the file is opened by nothing: the launcher records it).
void planilhaAno(benchmark::State& state) {
    TFFiltroMovimentacoes& w = *desktop().filtro;
    ProcessRecorder launcher;
    WindowTurns turns;
    int rows = 0;
    for (auto _ : state) {
        w.montar_relatorio();
        turns.restart();
        SpreadsheetWriter::fromDataset(*FRelatorioMovimentacoes->TBRelatorio,
                                       QStringLiteral("Relatório de Movimentações"))
            .saveAndOpen();
        rows = FRelatorioMovimentacoes->TBRelatorio->RecordCount();
        delete FRelatorioMovimentacoes.data();
    }
    state.counters["rows"] = rows;
    for (const QUrl& written : launcher.opened)
        QDir(QFileInfo(written.toLocalFile()).absolutePath()).removeRecursively();
    state.counters["turns"] = turns.turns();
    state.counters["longest gap ms"] = static_cast<double>(turns.longestGapMs());
}

// The report's rows read with the engine's client library alone.
void rawYear(benchmark::State& state) {
    Connection& connection = *desktop().dm->SQLConnection1;
    CriteriosMovimentacoes criterios;
    const QString sql = consultaRelatorioMovimentacoes(criterios)
                            .replace(QStringLiteral(":datainicial"), QStringLiteral("'2020-01-01'"))
                            .replace(QStringLiteral(":datafinal"), QStringLiteral("'2020-12-31'"));
    RawFetchResult fetched;
    for (auto _ : state) fetched = rawFetch(connection, sql);
    state.counters["rows"] = static_cast<double>(fetched.rows);
}

// "Atualizar" over the stored period, then the chart drawn.
void graficoEntradas(benchmark::State& state) {
    TFGraficos& w = *desktop().graficos;
    for (auto _ : state) {
        w.btnBuscar2Click();
        w.DBChart2->repaint();
        QApplication::processEvents();
    }
    state.counters["points"] = static_cast<double>(w.DBChart2->values().size());
}

// With VX_PNG_DIR set, the first and a middle page of the year's report and
// the chart of every entry are saved there as PNGs, to be looked at.
void savePictures() {
    const QString folder = qEnvironmentVariable("VX_PNG_DIR");
    if (folder.isEmpty())
        return;
    Desktop& shown = desktop();
    shown.filtro->montar_relatorio();
    const PreparedReport& pages = FRelatorioMovimentacoes->QuickRep1->Prepare();
    constexpr double kPngScale = 1.5;
    pages.page(1).toImage(kPngScale).save(folder + QStringLiteral("/movimentacoes-p1.png"));
    pages.page(pages.PageCount() / 2)
        .toImage(kPngScale)
        .save(folder + QStringLiteral("/movimentacoes-meio.png"));
    delete FRelatorioMovimentacoes.data();
    shown.graficos->btnBuscar2Click();
    QApplication::processEvents();
    shown.graficos->grab().save(folder + QStringLiteral("/grafico-entradas.png"));
}

}  // namespace

BENCHMARK(relatorioAno)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(planilhaAno)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rawYear)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(graficoEntradas)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FailingSeam seam;
    installUiSeam(&seam);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    savePictures();
    delete &desktop();
    installUiSeam(nullptr);
    return 0;
}
