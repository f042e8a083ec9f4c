// The sales consult on an empty database and on the ten-year one (100 000
// sales, 300 000 items, their titles and movements): the list of a month of
// one client read again ("Atualizar" with "Filtrar por Cliente"), a partial
// settlement from the panel (the instalment, its cash posting and the rest
// row in one operation, then the list read again), and the deletion of a
// three-item sale (stock returned, items, titles and header deleted). The
// sale to settle or delete is stored outside the timing; the figure is the
// button alone.
//
// Run: bench_consults [--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true].
// The ten-year database is made on first use (see BenchDatabase.h); the
// benchmark works on a copy of it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <memory>
#include <stdexcept>

#include "bench/BenchDatabase.h"
#include "bench/BenchDesktop.h"
#include "bench/BenchSeam.h"
#include "core/Globals.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/ui/Edit.h"
#include "sales/UConsultaVendas.h"

namespace {

// A client of the ten-year database with sales in the month (stored on the
// empty one, without sales), whose list is read again; and the client of the
// sales stored to be settled or deleted.
constexpr qint64 kClienteDoMes = 1324;
constexpr qint64 kCliente = 900001;
constexpr int kItens = 3;
const QString kInicioDoMes = QStringLiteral("01/11/2026");
const QString kFimDoMes = QStringLiteral("30/11/2026");
const QString kDataVenda = QStringLiteral("2026-11-15");

// The settlement's and the deletion's boxes are answered (the receipt
// refused, the deletion confirmed); anything else ends the run.
class ConsultSeam : public FailingSeam {
  public:
    void information(const QString& text) override {
        if (text != kParcelaQuitada && !text.startsWith(QLatin1String("Valor pago parcialmente")))
            fail(text);
    }
    bool confirm(const QString& text) override {
        if (text == QStringLiteral("Você realmente deseja excluir o registro?"))
            return true;
        if (text != QStringLiteral("Você deseja imprimir o recibo?"))
            fail(text);
        return false;
    }
};

void prepare(Connection& connection) {
    connection.ExecuteDirect("update TUSUARIO set EXCLUIR_CADASTROS = 'SIM'");
    for (const qint64 cliente : {kClienteDoMes, kCliente})
        connection.ExecuteDirect(
            QStringLiteral("update or insert into TCLIENTE (CODIGO, NOME) values (%1, 'MARIA "
                           "APARECIDA DOS SANTOS OLIVEIRA') matching (CODIGO)")
                .arg(cliente));
    for (int produto = 1; produto <= kItens; ++produto)
        connection.ExecuteDirect(
            QStringLiteral("update or insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) "
                           "values (%1, 'PRODUTO %1', 1000) matching (CODIGO)")
                .arg(produto));
}

void execute(Connection& connection, const QString& sql) {
    Query query(connection);
    query.setSQL(sql);
    query.ExecSQL();
}

// A concluded credit sale of the client in the month: three items and two
// open instalments of 1 247,05. Returns its code.
qint64 storeSale(Connection& connection) {
    const qint64 venda = insertWithNewCode(connection, QStringLiteral("TVENDAS"), [&](qint64 c) {
        execute(connection, QStringLiteral("insert into TVENDAS (CODIGO, NR_NOTA, DATA, CLIENTE, "
                                           "TIPO, VALOR_TOTAL) values (%1, '%1', '%2', %3, "
                                           "'À PRAZO', 2494.1)")
                                .arg(c)
                                .arg(kDataVenda)
                                .arg(kCliente));
    });
    for (int produto = 1; produto <= kItens; ++produto)
        insertWithNewCode(connection, QStringLiteral("ITEN_VENDAS"), [&](qint64 c) {
            execute(connection, QStringLiteral("insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, "
                                               "QUANTIDADE) values (%1, %2, %3, 2)")
                                    .arg(c)
                                    .arg(venda)
                                    .arg(produto));
        });
    for (int parcela = 1; parcela <= 2; ++parcela)
        insertWithNewCode(connection, QStringLiteral("TCONTREC"), [&](qint64 c) {
            execute(connection,
                    QStringLiteral("insert into TCONTREC (CODIGO, VALOR, DATA_VENCIMENTO, "
                                   "DATA_VENDA, ESTADO, DESCRICAO, VENDA, CLIENTE) values (%1, "
                                   "1247.05, '2026-12-15', '%2', 'ABERTO', '%3ª PARCELA', %4, %5)")
                        .arg(c)
                        .arg(kDataVenda)
                        .arg(parcela)
                        .arg(venda)
                        .arg(kCliente));
        });
    return venda;
}

// One desktop with the consult open on the client's month.
struct Desktop {
    explicit Desktop(const QString& path) {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        dm->SQLConnection1->setDatabase(path);
        dm->SQLConnection1->setAccount(kBenchUser, QString());
        dm->SQLConnection1->Open();
        prepare(*dm->SQLConnection1);
        dm->TBCLIENTE->Open();
        LoginUsuario = QStringLiteral("ADMIN");
        window = std::make_unique<TFConsultaVendas>(nullptr);
        window->show();
        window->txtDataInicial->setText(kInicioDoMes);
        window->txtDataFinal->setText(kFimDoMes);
        window->txtCodigoCliente->setText(QString::number(kCliente));
        window->CheckBox1->setChecked(true);
    }
    ~Desktop() {
        window.reset();
        dm.reset();
        DM = nullptr;
    }

    // A new sale stored and listed, current in the consult.
    qint64 newSale() {
        const qint64 venda = storeSale(*dm->SQLConnection1);
        window->btnAtualizarClick();
        if (!window->TBLista->Locate(QStringLiteral("CODIGO"), venda))
            throw std::runtime_error("the new sale is not listed");
        return venda;
    }

    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFConsultaVendas> window;
};

QString tenYearDatabase() {
    return benchDatabaseCopy(10);
}

void atualizarConsulta(benchmark::State& state, QString (*database)()) {
    Desktop& d = desktopOn<Desktop>(database());
    d.window->txtCodigoCliente->setText(QString::number(kClienteDoMes));
    for (auto _ : state) d.window->btnAtualizarClick();
    state.counters["sales"] = d.window->TBLista->RecordCount();
    d.window->txtCodigoCliente->setText(QString::number(kCliente));
}

void baixarParcela(benchmark::State& state, QString (*database)()) {
    Desktop& d = desktopOn<Desktop>(database());
    for (auto _ : state) {
        state.PauseTiming();
        d.newSale();
        d.window->QuitarParcela1Click();
        d.window->txtValor->setText(QStringLiteral("600,00"));
        state.ResumeTiming();
        d.window->btnBaixarClick();
    }
}

void excluirVenda(benchmark::State& state, QString (*database)()) {
    Desktop& d = desktopOn<Desktop>(database());
    for (auto _ : state) {
        state.PauseTiming();
        d.newSale();
        state.ResumeTiming();
        d.window->btnExcluirClick();
    }
}

}  // namespace

BENCHMARK_CAPTURE(atualizarConsulta, empty, &benchEmptyDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(atualizarConsulta, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(baixarParcela, empty, &benchEmptyDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(baixarParcela, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(excluirVenda, empty, &benchEmptyDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(excluirVenda, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ConsultSeam seam;
    installUiSeam(&seam);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeDesktop<Desktop>();
    installUiSeam(nullptr);
    return 0;
}
