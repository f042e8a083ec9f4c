// The NF-e import into sales on an empty database and on the ten-year one:
// invoices of three items each imported one by one (ImportacaoNFe, one
// operation per invoice) with the data module's rows loaded as after
// start-up. Of each invoice's items one names a registered product in
// another letter case, one a product the import created before and one a
// new product; every other invoice's client is registered already.
//
// Run: bench_nfe [--benchmark_repetitions=3]. The ten-year database is
// VX_BENCH_DIR's (default /tmp/vertexa-bench, generated on first run); the
// benchmark works on a copy of it, given the indexes of the table list it may
// lack (a database generated before they were added).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "bench/BenchDatabase.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "stock/ImportacaoNFe.h"
#include "stock/NFeArquivo.h"

namespace {

constexpr int kNotasPorRodada = 100;
constexpr int kAnosDoBanco = 10;

QTemporaryDir& workFolder() {
    static QTemporaryDir folder;
    return folder;
}

// The index statements of the tables the import reads; one already there
// is refused and left.
void addMissingIndexes(Connection& connection) {
    for (const char* table : {"TVENDAS", "ITEN_VENDAS", "TCLIENTE", "TPRODUTO"}) {
        for (const QString& statement :
             schema::indexStatements(*schema::findTable(QString::fromLatin1(table)))) {
            try {
                connection.ExecuteDirect(statement);
            } catch (const DatabaseError&) {
            }
        }
    }
}

QString tenYearDatabase() {
    static const QString path = [] {
        const QString source = ensureBenchDatabase(kAnosDoBanco);
        const QString file = workFolder().filePath(QStringLiteral("DEZANOS.GDB"));
        if (!QFile::copy(source, file))
            throw std::runtime_error("cannot copy the benchmark database");
        Connection connection(QStringLiteral("BENCH_NFE"));
        connection.setDatabase(file);
        connection.setAccount(kBenchUser, QString());
        connection.Open();
        addMissingIndexes(connection);
        return file;
    }();
    return path;
}

// One desktop: the data module with the rows of sales, clients and products
// loaded, as after start-up.
struct Desktop {
    explicit Desktop(const QString& path) {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        dm->SQLConnection1->setDatabase(path);
        dm->SQLConnection1->setAccount(kBenchUser, QString());
        dm->SQLConnection1->Open();
        dm->SQLConnection1->ExecuteDirect(
            "update or insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL)"
            " values (1, 'PARAFUSO SEXTAVADO 10 MM', 1000000) matching (CODIGO)");
        dm->SQLConnection1->ExecuteDirect(
            "update or insert into TCLIENTE (CODIGO, NOME)"
            " values (1, 'COMERCIAL HORIZONTE LTDA') matching (CODIGO)");
        for (ClientDataset* dataset : {dm->TBVENDA, dm->TBITENVENDA, dm->TBCLIENTE, dm->TBPRODUTOS})
            dataset->Open();
    }
    ~Desktop() {
        dm.reset();
        DM = nullptr;
    }
    std::unique_ptr<TDM> dm;
};

nfe::Item item(int numero, const QString& descricao) {
    nfe::Item det(nfe::camposItem().size());
    det[nfe::kItemDescricao] = descricao;
    det[nfe::kItemQuantidade] = QStringLiteral("2.0000");
    det[nfe::kItemPrecoUnitario] = QStringLiteral("10.50");
    det[nfe::kItemSubtotal] = QStringLiteral("21.00");
    det[nfe::kItemUnidade] = QStringLiteral("un");
    det[0] = QString::number(numero);
    return det;
}

void definir(nfe::Nota& nota, const char* campo, const QString& valor) {
    nota.valores[nfe::camposNota().indexOf(QString::fromLatin1(campo))] = valor;
}

// An invoice whose number no sale holds.
nfe::Nota nota(int numero) {
    nfe::Nota nota;
    nota.valores = QStringList(nfe::camposNota().size());
    definir(nota, "nNF", QStringLiteral("BENCH%1").arg(numero));
    definir(nota, "ide_dEmi", QStringLiteral("2024-03-05"));
    definir(nota, "vNF", QStringLiteral("63.00"));
    definir(nota, "dest_xNome",
            numero % 2 == 0 ? QStringLiteral("Comercial Horizonte Ltda")
                            : QStringLiteral("Cliente %1").arg(numero));
    nota.det = {item(1, QStringLiteral("Parafuso sextavado 10 mm")),
                item(2, QStringLiteral("Arruela lisa %1").arg(numero % 10)),
                item(3, QStringLiteral("Produto novo %1").arg(numero))};
    return nota;
}

void importarNotas(benchmark::State& state, QString (*database)()) {
    Desktop desktop(database());
    ImportacaoNFe importacao(*desktop.dm);
    static int numero = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const nfe::Nota proxima = nota(++numero);
        state.ResumeTiming();
        if (importacao.importar(proxima).jaImportada)
            state.SkipWithError("an invoice was taken for a duplicate");
    }
    state.counters["sales"] = desktop.dm->TBVENDA->RecordCount();
}

}  // namespace

BENCHMARK_CAPTURE(importarNotas, empty, &benchEmptyDatabase)
    ->Iterations(kNotasPorRodada)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importarNotas, tenYears, &tenYearDatabase)
    ->Iterations(kNotasPorRodada)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
