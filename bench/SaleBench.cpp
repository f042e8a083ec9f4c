// The sale window on an empty database and on the ten-year one (100 000
// sales, 300 000 items, their titles and movements), with the data module's
// rows loaded as after start-up: a ten-item credit sale of three instalments
// concluded (the stock exits, their movement rows, the titles written again,
// the cash posting and the header in one operation), and a sale of ten items
// cancelled. The header, the window and the items are made outside the
// timing, as the person types them; the figure is the conclusion or the
// cancellation alone.
//
// Run: bench_sale [--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true].
// The ten-year database is VX_BENCH_DB (default /tmp/vertexa-bench/10A), of
// which the benchmark works on a copy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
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
#include "platform/ui/ComboBox.h"
#include "platform/ui/Seams.h"
#include "sales/UNovaVenda.h"

namespace {

constexpr int kItens = 10;
constexpr int kParcelas = 3;
constexpr qint64 kCliente = 1;
constexpr int kDiaVencimento = 10;

// The conclusion's two boxes are answered (no print); anything else ends the run.
class SaleSeam : public FailingSeam {
  public:
    void information(const QString& text) override {
        if (text != QLatin1String("Venda Realizada com Sucesso !"))
            fail(text);
    }
    bool confirm(const QString& text) override {
        if (text != kImprimirComprovante)
            fail(text);
        return false;
    }
};

// A database with the stock check off (the generated stock is not the
// point) and a client without a credit limit.
void prepare(Connection& connection) {
    connection.ExecuteDirect(
        "update or insert into TPARAMETROS (CODIGO, DESCRICAO) values (3, "
        "'1') matching (CODIGO)");
    connection.ExecuteDirect(
        "update or insert into TCLIENTE (CODIGO, NOME, LIMITE_CREDITO) values (1, "
        "'MARIA APARECIDA DOS SANTOS OLIVEIRA', 0) matching (CODIGO)");
    for (int produto = 1; produto <= kItens; ++produto)
        connection.ExecuteDirect(
            QStringLiteral("update or insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA, "
                           "ESTOQUEATUAL) values (%1, 'PRODUTO %1', 1247.05, 1e9) matching "
                           "(CODIGO)")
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
             {dm->TBVENDA, dm->TBITENVENDA, dm->TBPRODUTOS, dm->TBCLIENTE, dm->TBVENDEDOR,
              dm->TBCONTREC, dm->TBMOVIMENTACAO, dm->TBCONTA, dm->TBCAIXADIARIO, dm->TBMOV_CAIXA})
            dataset->Open();
        LoginUsuario = QStringLiteral("ADMIN");
    }
    ~Desktop() {
        delete FNovaVenda.data();
        dm.reset();
        DM = nullptr;
    }

    // What the main window does before the sale window shows, then the
    // person's ten items and payment terms.
    TFNovaVenda& novaVenda() {
        ClientDataset& venda = *DM->TBVENDA;
        const qint64 codigo = appendWithNewCode(venda, [](ClientDataset& row) {
            row.FieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("À VISTA"));
            row.FieldByName(QStringLiteral("DATA")).setAsDate(QDate(2026, 12, 15));
        });
        venda.Locate(QStringLiteral("CODIGO"), codigo);
        venda.Edit();
        TFNovaVenda& w = createForm(FNovaVenda, nullptr);
        w.show();
        for (int produto = 1; produto <= kItens; ++produto) {
            w.btnNovoItenClick();
            DM->TBITENVENDA->FieldByName(QStringLiteral("PRODUTO")).setAsInteger(produto);
            w.DBEdit13Exit();
            DM->TBITENVENDA->FieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(2);
            w.btnSalvarItenClick();
        }
        // The payment chosen in the list writes the header's TIPO, as the
        // person's choice does: a credit sale, its titles planned at the conclusion.
        venda.FieldByName(QStringLiteral("CLIENTE")).setAsInteger(kCliente);
        w.DBComboBox1->setCurrentText(QStringLiteral("À PRAZO"));
        venda.FieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("À PRAZO"));
        venda.FieldByName(QStringLiteral("NR_PREST")).setAsInteger(kParcelas);
        venda.FieldByName(QStringLiteral("DIA_VENC")).setAsInteger(kDiaVencimento);
        venda.FieldByName(QStringLiteral("VALOR_ENTRADA")).setAsFloat(1000);
        return w;
    }

    std::unique_ptr<TDM> dm;
};

// The sale concluded is a credit sale: its three instalments stored open
// beside the paid down payment.
void requireCreditSale(qint64 venda) {
    Query titles(*DM->SQLConnection1);
    titles.setSQL(
        QStringLiteral("select count(*) from TCONTREC where VENDA = :venda and ESTADO = 'ABERTO'"));
    titles.ParamByName(QStringLiteral("venda")).setAsInteger(venda);
    titles.Open();
    if (titles.Fields(0).AsInteger() != kParcelas) {
        std::fprintf(stderr, "sale %lld concluded with %lld open titles, not %d\n",
                     static_cast<long long>(venda),
                     static_cast<long long>(titles.Fields(0).AsInteger()), kParcelas);
        std::abort();
    }
}

QString tenYearDatabase() {
    return benchDatabaseCopy(10);
}

void concluirVenda(benchmark::State& state, QString (*database)()) {
    Desktop& d = desktopOn<Desktop>(database());
    for (auto _ : state) {
        state.PauseTiming();
        TFNovaVenda& w = d.novaVenda();
        state.ResumeTiming();
        w.btnConcluirClick();
        state.PauseTiming();
        requireCreditSale(w.documento());
        state.ResumeTiming();
    }
    state.counters["sales"] = DM->TBVENDA->RecordCount();
}

void cancelarVenda(benchmark::State& state, QString (*database)()) {
    Desktop& d = desktopOn<Desktop>(database());
    for (auto _ : state) {
        state.PauseTiming();
        TFNovaVenda& w = d.novaVenda();
        state.ResumeTiming();
        w.btnCancelarClick();
    }
    state.counters["sales"] = DM->TBVENDA->RecordCount();
}

}  // namespace

BENCHMARK_CAPTURE(concluirVenda, empty, &benchEmptyDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(concluirVenda, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cancelarVenda, empty, &benchEmptyDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cancelarVenda, tenYears, &tenYearDatabase)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SaleSeam seam;
    installUiSeam(&seam);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeDesktop<Desktop>();
    installUiSeam(nullptr);
    return 0;
}
