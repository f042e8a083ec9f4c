// Opening big tables into a client dataset against the raw fetch of the same
// rows through the engine's client library, keyed locate and code allocation.
// Run: bench_data [--benchmark_filter=...]; VX_BENCH_DB names the database file
// (default /tmp/vertexa-bench/MERIVOX.GDB, generated on first run).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>

#include "bench/BenchDatabase.h"
#include "core/Schema.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/FirebirdSession.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/SqlText.h"

namespace {

const char* const kTables[] = {"TMOVIMENTACAO", "ITEN_VENDAS", "TCONTREC", "TCLIENTE"};

Connection& benchConnection() {
    static Connection* connection = [] {
        const QString path = qEnvironmentVariable("VX_BENCH_DB", "/tmp/vertexa-bench/MERIVOX.GDB");
        ensureBenchDatabase(path, "SYSDBA", QString());
        auto* c = new Connection("BENCH");
        c->setDatabase(path);
        c->setAccount("SYSDBA", QString());
        c->Open();
        return c;
    }();
    return *connection;
}

std::vector<FieldDef> chainFields(const char* table) {
    return schema::fieldDefs(*schema::findTable(QString::fromLatin1(table)));
}

QString selectOf(const char* table) {
    QStringList names;
    for (const FieldDef& def : chainFields(table))
        if (!def.lookup)
            names << sqlIdentifier(def.name);
    return QStringLiteral("SELECT %1 FROM %2").arg(names.join(", "), QString::fromLatin1(table));
}

// Bytes of the values a fetch returns (actual text lengths, fixed sizes of the rest).
size_t rawRowBytes(const XSQLDA* sqlda) {
    size_t bytes = 0;
    for (int i = 0; i < sqlda->sqld; ++i) {
        const XSQLVAR& var = sqlda->sqlvar[i];
        if (*var.sqlind < 0)
            continue;
        if ((var.sqltype & ~1) == SQL_VARYING)
            bytes += *reinterpret_cast<const unsigned short*>(var.sqldata);
        else
            bytes += var.sqllen;
    }
    return bytes;
}

void BM_RawFetch(benchmark::State& state) {
    const char* table = kTables[state.range(0)];
    Connection& connection = benchConnection();
    size_t rows = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        TransactionLease lease(connection, true);
        isc_stmt_handle statement = 0;
        ISC_STATUS_ARRAY status;
        isc_dsql_allocate_statement(status, lease.db(), &statement);
        std::vector<char> area(XSQLDA_LENGTH(64));
        auto* sqlda = reinterpret_cast<XSQLDA*>(area.data());
        sqlda->version = SQLDA_VERSION1;
        sqlda->sqln = 64;
        const QByteArray sql = selectOf(table).toUtf8();
        isc_dsql_prepare(status, lease.handle(), &statement, 0, sql.constData(), 3, sqlda);
        checkStatus(status);
        std::vector<std::vector<char>> buffers(sqlda->sqld);
        std::vector<short> nulls(sqlda->sqld);
        for (int i = 0; i < sqlda->sqld; ++i) {
            buffers[i].resize(sqlda->sqlvar[i].sqllen + 2);
            sqlda->sqlvar[i].sqldata = buffers[i].data();
            sqlda->sqlvar[i].sqlind = &nulls[i];
            sqlda->sqlvar[i].sqltype |= 1;
        }
        isc_dsql_execute(status, lease.handle(), &statement, 3, nullptr);
        checkStatus(status);
        rows = 0;
        bytes = 0;
        while (isc_dsql_fetch(status, &statement, 3, sqlda) == 0) {
            ++rows;
            bytes += rawRowBytes(sqlda);
        }
        isc_dsql_free_statement(status, &statement, DSQL_drop);
        lease.finish();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["raw_bytes"] = static_cast<double>(bytes);
    state.SetLabel(table);
}

void BM_OpenClientDataset(benchmark::State& state) {
    const char* table = kTables[state.range(0)];
    Connection& connection = benchConnection();
    ClientDataset dataset;
    dataset.setConnection(&connection);
    dataset.setTableName(QString::fromLatin1(table));
    dataset.setFieldDefs(chainFields(table));
    for (auto _ : state) {
        dataset.Open();
        benchmark::DoNotOptimize(dataset.RecordCount());
        dataset.Close();
    }
    state.counters["rows"] = static_cast<double>(dataset.fetchRows(connection).rowCount());
    state.counters["dataset_bytes"] =
        static_cast<double>(dataset.fetchRows(connection).memoryBytes());
    state.SetLabel(table);
}

void BM_LocateByKey(benchmark::State& state) {
    Connection& connection = benchConnection();
    ClientDataset dataset;
    dataset.setConnection(&connection);
    dataset.setTableName("TMOVIMENTACAO");
    dataset.setFieldDefs(chainFields("TMOVIMENTACAO"));
    dataset.Open();
    dataset.Locate("CODIGO", 1);  // builds the key hash once
    QRandomGenerator random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(dataset.Locate("CODIGO", random.bounded(1, kMovementRows)));
}

void BM_NextCode(benchmark::State& state) {
    Connection& connection = benchConnection();
    for (auto _ : state) benchmark::DoNotOptimize(nextCode(connection, "TMOVIMENTACAO"));
}

void BM_AppendWithNewCode(benchmark::State& state) {
    Connection& connection = benchConnection();
    ClientDataset dataset;
    dataset.setConnection(&connection);
    dataset.setTableName("TMOVIMENTACAO");
    dataset.setFieldDefs(chainFields("TMOVIMENTACAO"));
    dataset.Open();
    std::vector<qint64> codes;
    for (auto _ : state)
        codes.push_back(appendWithNewCode(dataset));
    for (qint64 code : codes)  // leave the database as generated
        connection.ExecuteDirect(
            QStringLiteral("DELETE FROM TMOVIMENTACAO WHERE CODIGO = %1").arg(code));
}

BENCHMARK(BM_RawFetch)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenClientDataset)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendWithNewCode)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
