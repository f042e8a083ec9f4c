// The purchase window on an empty database and on the ten-year one (15 000
// purchases, 60 000 items, their payables and 350 000 movements), with the
// data module's rows loaded as after start-up: a thirty-item credit purchase
// of three instalments with a down payment concluded (the payables written
// again, each item's stock entry and "ENTRADA" row, the cash posting and the
// header in one operation). The header, the window and the items are made
// outside the timing, as the person types them; the figure is the conclusion
// alone, which should cost about the same on both.
//
// Run: bench_purchase [--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true].
// The ten-year database is VX_BENCH_DB (default /tmp/vertexa-bench/10A), of
// which the benchmark works on a copy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <stdexcept>

#include "bench/BenchDatabase.h"
#include "bench/BenchDesktop.h"
#include "bench/BenchSeam.h"
#include "core/Globals.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/RecordCodes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Seams.h"
#include "purchases/UNovaCompra.h"

namespace {

constexpr int kItens = 30;
constexpr int kParcelas = 3;
constexpr qint64 kFornecedor = 1;

// Only the conclusion's message is expected; anything else ends the run.
class PurchaseSeam : public FailingSeam {
  public:
    void information(const QString& text) override {
        if (text != kCompraRealizada)
            fail(text);
    }
};

// A supplier and thirty products at the price the items take (no price question).
void prepare(Connection& connection) {
    connection.ExecuteDirect(
        "update or insert into TFORNECEDOR (CODIGO, DESCRICAO) values (1, "
        "'INDÚSTRIA DE MÓVEIS SÃO JOÃO DA BOA VISTA LTDA') matching (CODIGO)");
    for (int produto = 1; produto <= kItens; ++produto)
        connection.ExecuteDirect(
            QStringLiteral("update or insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_COMPRA, "
                           "ESTOQUEATUAL) values (%1, 'PRODUTO %1', 845.5, 0) matching (CODIGO)")
                .arg(produto));
}

// One desktop: the data module on the database, its chains loaded as after start-up.
struct Desktop {
    explicit Desktop(const QString& path) {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        dm->SQLConnection1->setDatabase(path);
        dm->SQLConnection1->setAccount(kBenchUser, QString());
        dm->SQLConnection1->Open();
        prepare(*dm->SQLConnection1);
        for (ClientDataset* dataset :
             {dm->TBCOMPRA, dm->TBITENCOMPRA, dm->TBPRODUTOS, dm->TBFORNECEDOR, dm->TBEMPRESA,
              dm->TBTRANSPORTADORA, dm->TBCONTPAG, dm->TBMOVIMENTACAO, dm->TBCONTA,
              dm->TBCAIXADIARIO, dm->TBMOV_CAIXA})
            dataset->Open();
        LoginUsuario = QStringLiteral("ADMIN");
    }
    ~Desktop() {
        delete FNovaCompra.data();
        dm.reset();
        DM = nullptr;
    }

    // What the main window does before the purchase window shows, then the
    // person's thirty items and payment terms.
    TFNovaCompra& novaCompra() {
        ClientDataset& compra = *DM->TBCOMPRA;
        const qint64 codigo = appendWithNewCode(compra, [](ClientDataset& row) {
            row.FieldByName(QStringLiteral("DATA")).setAsDate(QDate(2026, 12, 15));
        });
        compra.Locate(QStringLiteral("CODIGO"), codigo);
        compra.Edit();
        TFNovaCompra& w = createForm(FNovaCompra, nullptr);
        w.show();
        for (int produto = 1; produto <= kItens; ++produto) {
            w.btnNovoItenClick();
            DM->TBITENCOMPRA->FieldByName(QStringLiteral("PRODUTO")).setAsInteger(produto);
            w.DBEdit13Exit();
            DM->TBITENCOMPRA->FieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(4);
            w.btnSalvarItenClick();
        }
        compra.FieldByName(QStringLiteral("NR_NOTA")).setAsString(QString::number(codigo));
        compra.FieldByName(QStringLiteral("FORNECEDOR")).setAsInteger(kFornecedor);
        w.DBComboBox1->setText(QStringLiteral("À PRAZO"));
        compra.FieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("À PRAZO"));
        compra.FieldByName(QStringLiteral("NR_PREST")).setAsInteger(kParcelas);
        compra.FieldByName(QStringLiteral("DIA_VENC")).setAsInteger(10);
        compra.FieldByName(QStringLiteral("VALOR_ENTRADA")).setAsFloat(5000);
        return w;
    }

    std::unique_ptr<TDM> dm;
};

QString tenYearDatabase() {
    return benchDatabaseCopy(10);
}

void concluirCompra(benchmark::State& state, QString (*database)()) {
    Desktop& d = desktopOn<Desktop>(database());
    for (auto _ : state) {
        state.PauseTiming();
        TFNovaCompra& w = d.novaCompra();
        state.ResumeTiming();
        w.btnConcluirClick();
    }
    state.counters["purchases"] = DM->TBCOMPRA->RecordCount();
}

}  // namespace

BENCHMARK_CAPTURE(concluirCompra, empty, &benchEmptyDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(concluirCompra, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PurchaseSeam seam;
    installUiSeam(&seam);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeDesktop<Desktop>();
    installUiSeam(nullptr);
    return 0;
}
