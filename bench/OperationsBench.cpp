// Everyday operations on the databases of 1, 3 and 10 years, measured side by
// side: each round runs every operation once per age, one age after the other,
// so that the three ages meet the same load. Printed at the end as a table of
// medians (and fastest runs) with the ratio of 10 years to 1 year, which the
// goals bound (flat costs: at most 1.5).
//
// Run: bench_operations [rounds] (default 7); the databases are generated on
// first use (see BenchDatabase.h); VX_BENCH_PNG=<folder> keeps the client
// list's first page of each age as a picture.
#include <malloc.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "bench/BenchDatabase.h"
#include "bench/BenchSeam.h"
#include "core/Schema.h"
#include "core/TitulosAtrasados.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/RecordCodes.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Edit.h"
#include "registrations/UCliente.h"
#include "registrations/UImpressaoCliente.h"

namespace {

// The keystrokes of one search, as a person types a surname.
const QStringList kTyped = {"S", "SI", "SIL", "SILV", "SILVA"};

double elapsedMs(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Bytes of the heap in use: what a piece of work still holds at a moment.
size_t heapBytes() {
    return mallinfo2().uordblks;
}

std::unique_ptr<ClientDataset> tableDataset(Connection& connection, const char* table) {
    auto dataset = std::make_unique<ClientDataset>();
    dataset->setConnection(&connection);
    dataset->setTableName(QString::fromLatin1(table));
    dataset->setFieldDefs(schema::fieldDefs(*schema::findTable(QString::fromLatin1(table))));
    dataset->Open();
    return dataset;
}

// The datasets and windows of one age, opened once before the rounds.
struct Age {
    int years = 0;
    Connection* connection = nullptr;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<ClientDataset> movementsByDate;
    std::unique_ptr<ClientDataset> movementsByProduct;
    std::unique_ptr<ClientDataset> products;
    std::unique_ptr<ClientDataset> sales;
    std::unique_ptr<ClientDataset> saleItems;
    std::unique_ptr<DataSource> salesSource;
    QRandomGenerator random{21};
};

void openAge(Age& age) {
    age.connection = &benchConnection(age.years);
    age.movementsByDate = tableDataset(*age.connection, "TMOVIMENTACAO");
    age.movementsByDate->setIndexFieldNames("DATA");
    age.movementsByProduct = tableDataset(*age.connection, "TMOVIMENTACAO");
    age.movementsByProduct->setIndexFieldNames("DESC_PRODUTO");
    age.products = tableDataset(*age.connection, "TPRODUTO");
    age.products->setIndexFieldNames("DESCRICAO");
    // The sale entry's pair: a sale and its items, which follow the sale.
    age.sales = tableDataset(*age.connection, "TVENDAS");
    age.salesSource = std::make_unique<DataSource>(age.sales.get());
    age.saleItems = std::make_unique<ClientDataset>();
    age.saleItems->setConnection(age.connection);
    age.saleItems->setTableName("ITEN_VENDAS");
    age.saleItems->setFieldDefs(schema::fieldDefs(*schema::findTable("ITEN_VENDAS")));
    age.saleItems->setMasterSource(age.salesSource.get(), "CODIGO", "VENDA");
    age.saleItems->Open();
    age.saleItems->setIndexFieldNames("VENDA");

    // The data module on this age's database, with the clients ordered by name.
    age.dm = std::make_unique<TDM>();
    DM = age.dm.get();
    age.dm->SQLConnection1->setDatabase(benchDatabasePath(age.years));
    age.dm->SQLConnection1->setAccount(kBenchUser, QString());
    age.dm->SQLConnection1->Open();
    age.dm->TBCLIENTE->Open();
    age.dm->OrdenarDataSet(*age.dm->TBCLIENTE, "NOME");
}

// One posted edit of an ordered set: a random row gets another row's key.
double postedEdit(ClientDataset& rows, const QString& column, QRandomGenerator& random) {
    rows.setRecNo(random.bounded(1, rows.RecordCount() + 1));
    const QVariant other =
        rows.valueAt(random.bounded(rows.RecordCount()), rows.FieldByName(column).Index());
    return elapsedMs([&] {
        rows.Edit();
        rows.FieldByName(column).setValue(other);
        rows.Post();
    });
}

double appendedMovement(ClientDataset& rows, QRandomGenerator& random) {
    return elapsedMs([&] {
        rows.Append();
        rows.FieldByName("CODIGO").setAsInteger(10000000 + random.bounded(1000000));
        rows.FieldByName("DATA").setValue(Clock::today());
        rows.FieldByName("TIPO").setAsString("SAIDA");
        rows.FieldByName("QUANTIDADE").setAsFloat(1);
        rows.Post();
    });
}

double stockChange(Age& age) {
    const qint64 code = age.random.bounded(1, age.products->RecordCount() + 1);
    const double ms = elapsedMs([&] {
        addToColumn(*age.connection, "TPRODUTO", "ESTOQUEATUAL", 1, code);
        age.products->RefreshRecord(code);
    });
    addToColumn(*age.connection, "TPRODUTO", "ESTOQUEATUAL", -1, code);
    return ms;
}

double salesScroll(Age& age) {
    age.sales->setRecNo(age.random.bounded(1, age.sales->RecordCount()));
    return elapsedMs([&] { age.sales->Next(); });
}

// The client window's search, per keystroke, on the clients ordered by name.
double searchKeystroke(Age& age) {
    DM = age.dm.get();
    TFCliente window(nullptr);
    window.show();
    window.PageControl1->setCurrentIndex(1);
    double total = 0;
    for (const QString& text : kTyped) total += elapsedMs([&] { window.txtNome->setText(text); });
    window.txtNome->clear();
    window.hide();
    return total / static_cast<double>(kTyped.size());
}

double clientEdit(Age& age) {
    return postedEdit(*age.dm->TBCLIENTE, "NOME", age.random);
}

double overdueMarking(Age& age) {
    return elapsedMs([&] { marcarAtrasadosNaPartida(*age.connection, Clock::today()); });
}

struct ListFigures {
    double ms = 0;
    int pages = 0;
    double megabytes = 0;
};

ListFigures clientList(Age& age) {
    DM = age.dm.get();
    ListFigures figures;
    const size_t before = heapBytes();
    figures.ms = elapsedMs([&] {
        TFImpressaoCliente list(nullptr);
        list.TBCliente->Open();
        const PreparedReport& pages = list.QuickRep1->Prepare();
        figures.pages = pages.PageCount();
        // VX_BENCH_PNG names a folder to keep the list's first page in, to look at.
        const QString folder = qEnvironmentVariable("VX_BENCH_PNG");
        if (!folder.isEmpty() && figures.pages > 0)
            pages.page(1).toImage(1.5).save(
                QStringLiteral("%1/lista-clientes-%2A.png").arg(folder).arg(age.years));
        figures.megabytes = static_cast<double>(heapBytes() - before) / 1e6;
    });
    return figures;
}

struct Series {
    std::map<int, std::vector<double>> byAge;
    static double median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSeam seam;
    installUiSeam(&seam);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;

    std::vector<std::unique_ptr<Age>> ages;
    for (int years : kBenchYears) {
        ages.push_back(std::make_unique<Age>());
        ages.back()->years = years;
        std::fprintf(stderr, "opening the database of %d years ...\n", years);
        openAge(*ages.back());
    }

    using Operation = std::function<double(Age&)>;
    const std::vector<std::pair<const char*, Operation>> operations = {
        {"posted edit, movements ordered by date",
         [](Age& a) { return postedEdit(*a.movementsByDate, "DATA", a.random); }},
        {"posted edit, movements ordered by product description",
         [](Age& a) { return postedEdit(*a.movementsByProduct, "DESC_PRODUTO", a.random); }},
        {"new movement posted, ordered by date",
         [](Age& a) { return appendedMovement(*a.movementsByDate, a.random); }},
        {"stock change, products ordered by description (relative update + row refresh)",
         stockChange},
        {"client search, per keystroke", searchKeystroke},
        {"edit posted on the clients ordered by name", clientEdit},
        {"overdue marking at start (in the loader)", overdueMarking},
        {"next sale, its items following (master-detail)", salesScroll},
    };
    std::vector<Series> results(operations.size());
    std::map<int, std::vector<ListFigures>> lists;
    for (int round = 1; round <= rounds; ++round) {
        std::fprintf(stderr, "round %d of %d\n", round, rounds);
        for (size_t op = 0; op < operations.size(); ++op)
            for (auto& age : ages)
                results[op].byAge[age->years].push_back(operations[op].second(*age));
        for (auto& age : ages) lists[age->years].push_back(clientList(*age));
    }

    std::printf("\n| operation (median, fastest) |");
    for (auto& age : ages) std::printf(" %d y |", age->years);
    std::printf(" 10 y / 1 y |\n|---|");
    for (size_t i = 0; i <= ages.size(); ++i) std::printf("---:|");
    std::printf("\n");
    for (size_t op = 0; op < operations.size(); ++op) {
        std::printf("| %s |", operations[op].first);
        for (auto& age : ages) {
            const std::vector<double>& v = results[op].byAge[age->years];
            std::printf(" %.2f ms (%.2f) |", Series::median(v),
                        *std::min_element(v.begin(), v.end()));
        }
        std::printf(" %.2f |\n", Series::median(results[op].byAge[kBenchYears.back()]) /
                                     Series::median(results[op].byAge[kBenchYears.front()]));
    }
    std::printf("| client list: open and prepare, per page (pages; memory) |");
    for (auto& age : ages) {
        std::vector<double> perPage;
        double megabytes = 0;
        int pages = 0;
        for (const ListFigures& f : lists[age->years]) {
            perPage.push_back(f.ms / std::max(f.pages, 1));
            megabytes = std::max(megabytes, f.megabytes);
            pages = f.pages;
        }
        std::printf(" %.2f ms (%d; +%.0f MB) |", Series::median(perPage), pages, megabytes);
    }
    std::printf(" |\n");
    for (auto& age : ages) {
        age->dm->TBCLIENTE->CancelUpdates();
        age->movementsByDate->CancelUpdates();
    }
    DM = nullptr;
    ages.clear();
    installUiSeam(nullptr);
    return 0;
}
