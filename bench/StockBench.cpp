// The stock windows on an empty database and on the ten-year one: a new
// entry (Novo, the product and quantity, Salvar, through TFEntrada with the
// data module's rows loaded as after start-up) and the movement consult's
// Buscar over one month, beside the raw fetch of the same rows; a thousand
// price labels of one product added at once to the label list.
//
// Run: bench_stock [--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true].
// The ten-year database is VX_BENCH_DB (default /tmp/vertexa-bench/MERIVOX.GDB,
// generated on first run); the benchmark works on a copy of it, whose stock
// movements are given the two movement types.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "bench/BenchDatabase.h"
#include "bench/BenchSeam.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Seams.h"
#include "stock/LabelJob.h"
#include "stock/UConsultaMovimentacoes.h"
#include "stock/UEntrada.h"
#include "stock/UFiltroEtiquetasPersonalizavel.h"

namespace {

const QString kUser = QStringLiteral("SYSDBA");
// The month the consult reads in the ten-year database.
const QString kInicioMes = QStringLiteral("01/06/2020");
const QString kFimMes = QStringLiteral("30/06/2020");

// One desktop on a database: the data module with the rows the stock windows
// use loaded, the entry window and the consult shown.
struct Desktop {
    explicit Desktop(const QString& path) {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        dm->SQLConnection1->setDatabase(path);
        dm->SQLConnection1->setAccount(kUser, QString());
        dm->SQLConnection1->Open();
        dm->SQLConnection1->ExecuteDirect(
            "update or insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUE_MAXIMO)"
            " values (1, 'PARAFUSO SEXTAVADO 10 MM', 1e15) matching (CODIGO)");
        for (ClientDataset* dataset :
             {dm->TBMOVIMENTACAO, dm->TBPRODUTOS, dm->TBFORNECEDOR, dm->TBCLIENTE, dm->TBCENTRO})
            dataset->Open();
        entrada = &createForm(FEntrada, nullptr);
        entrada->show();
        ModoConsultaMovimentacoes = true;
        consulta = &createForm(FConsultaMovimentacoes, nullptr);
        consulta->show();
        consulta->txtDataInicial->setText(kInicioMes);
        consulta->txtDataFinal->setText(kFimMes);
    }
    ~Desktop() {
        delete etiquetas;
        delete consulta;
        delete entrada;
        dm.reset();
        DM = nullptr;
    }

    std::unique_ptr<TDM> dm;
    TFEntrada* entrada = nullptr;
    TFConsultaMovimentacoes* consulta = nullptr;
    TFFiltroEtiquetasPersonalizavel* etiquetas = nullptr;
};

QTemporaryDir& workFolder() {
    static QTemporaryDir folder;
    return folder;
}

// A copy of the ten-year database whose movements are entries and exits.
QString tenYearDatabase() {
    static const QString path = [] {
        const QString source = ensureBenchDatabase(10);
        const QString file = workFolder().filePath(QStringLiteral("DEZANOS.GDB"));
        if (!QFile::copy(source, file))
            throw std::runtime_error("cannot copy the benchmark database");
        Connection connection(QStringLiteral("BENCH_STOCK"));
        connection.setDatabase(file);
        connection.setAccount(kUser, QString());
        connection.Open();
        connection.ExecuteDirect(
            "update TMOVIMENTACAO set TIPO = iif(mod(CODIGO, 2) = 0, 'ENTRADA', 'SAIDA')");
        return file;
    }();
    return path;
}

// The desktop of the last database used; gone before the application ends.
std::unique_ptr<Desktop> desktop;
QString desktopPath;

Desktop& desktopOn(const QString& path) {
    if (!desktop || desktopPath != path) {
        desktop.reset();
        desktop = std::make_unique<Desktop>(path);
        desktopPath = path;
    }
    return *desktop;
}

void novaEntrada(benchmark::State& state, QString (*database)()) {
    TFEntrada& w = *desktopOn(database()).entrada;
    ClientDataset& movimento = *DM->TBMOVIMENTACAO;
    for (auto _ : state) {
        w.btnNovoClick();
        movimento.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(1);
        movimento.FieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(2);
        w.btnSalvarClick();
    }
    state.counters["movements"] = movimento.RecordCount();
}

void buscarMes(benchmark::State& state, QString (*database)()) {
    TFConsultaMovimentacoes& w = *desktopOn(database()).consulta;
    for (auto _ : state) w.btnBuscarClick();
    state.counters["rows"] = w.TBMovimentacao->RecordCount();
}

// The consult's rows read with the engine's client library alone.
void rawMonth(benchmark::State& state, QString (*database)()) {
    Connection& connection = *desktopOn(database()).dm->SQLConnection1;
    const QString sql = QStringLiteral(
        "select TMOVIMENTACAO.CODIGO, TPRODUTO.DESCRICAO as produto, TMOVIMENTACAO.QUANTIDADE,"
        " TMOVIMENTACAO.PRECO_TOTAL, TMOVIMENTACAO.DATA, TMOVIMENTACAO.NOTA_COMPRA,"
        " TMOVIMENTACAO.CENTRO_CUSTO, TMOVIMENTACAO.HORARIO, TFORNECEDOR.DESCRICAO as fornecedor,"
        " TCLIENTE.NOME from TMOVIMENTACAO"
        " left join TFORNECEDOR on TFORNECEDOR.CODIGO = TMOVIMENTACAO.FORNECEDOR"
        " left join TCLIENTE on TCLIENTE.CODIGO = TMOVIMENTACAO.CLIENTE"
        " left join TPRODUTO on TPRODUTO.CODIGO = TMOVIMENTACAO.PRODUTO"
        " where TMOVIMENTACAO.TIPO = 'ENTRADA'"
        " and TMOVIMENTACAO.DATA between '2020-06-01' and '2020-06-30'"
        " order by TMOVIMENTACAO.DATA");
    RawFetchResult fetched;
    for (auto _ : state) fetched = rawFetch(connection, sql);
    state.counters["rows"] = static_cast<double>(fetched.rows);
}

// "Acrescentar" with 1000 in the quantity panel, the list emptied between runs.
void milEtiquetas(benchmark::State& state, QString (*database)()) {
    Desktop& d = desktopOn(database());
    if (d.etiquetas == nullptr) {
        d.etiquetas = &createForm(FFiltroEtiquetasPersonalizavel, nullptr);
        d.etiquetas->show();
    }
    TFFiltroEtiquetasPersonalizavel& w = *d.etiquetas;
    for (auto _ : state) {
        state.PauseTiming();
        clearLabelJob(*DM->TBTMP_ETI);
        w.btnAcrescentarClick();
        w.txtQuantidade->setText(QStringLiteral("1000"));
        state.ResumeTiming();
        w.btnSalvarClick();
    }
    state.counters["labels"] = DM->TBTMP_ETI->RecordCount();
}

}  // namespace

BENCHMARK_CAPTURE(milEtiquetas, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(novaEntrada, empty, &benchEmptyDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(novaEntrada, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscarMes, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rawMonth, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FailingSeam seam;
    installUiSeam(&seam);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    desktop.reset();
    installUiSeam(nullptr);
    return 0;
}
