// The title writer: a document's titles replaced by a plan in one operation
// (whatever their state, other documents' titles kept, the loaded rows
// refreshed one by one), a failed replacement leaving the previous titles, the
// deletion, the due-date change that stores nothing else, and two desktops
// generating at once through a server.
#include "core/DocumentTitles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

namespace {

using testdb::lines;

const QString kTitulos = QStringLiteral(
    "select CODIGO, VALOR, VENDA, CLIENTE, DATA_VENDA, DATA_VENCIMENTO, DATA_PAGAMENTO, ESTADO,"
    " DESCRICAO from TCONTREC order by CODIGO");

PaymentTerms credito(qint64 venda, int parcelas, double entrada, double total) {
    return {venda, 7, QDate(2025, 1, 31), parcelas, 31, entrada, total, "À PRAZO", "À PRAZO"};
}

// Sale 5 has a paid and an open title, sale 6 one open title; a title of sale
// 9 is stored behind the loaded dataset's back.
class DocumentTitlesTest : public ::testing::Test {
  protected:
    DocumentTitlesTest() {
        for (const char* sql : {
                 "insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA APARECIDA DOS SANTOS')",
                 "insert into TVENDAS (CODIGO, DATA, CLIENTE) values (5, '2025-01-31', 7)",
                 "insert into TVENDAS (CODIGO, DATA, CLIENTE) values (6, '2025-01-10', 7)",
                 "insert into TCONTREC (CODIGO, VALOR, VENDA, CLIENTE, DATA_VENCIMENTO, "
                 "DATA_PAGAMENTO, ESTADO, DESCRICAO) values (1, 50, 5, 7, '2025-01-31', "
                 "'2025-01-31', 'PAGO', 'ENTRADA - VENDA 5')",
                 "insert into TCONTREC (CODIGO, VALOR, VENDA, CLIENTE, DATA_VENCIMENTO, ESTADO, "
                 "DESCRICAO) values (2, 150, 5, 7, '2025-02-28', 'ABERTO', '1ª PARCELA')",
                 "insert into TCONTREC (CODIGO, VALOR, VENDA, CLIENTE, DATA_VENCIMENTO, ESTADO, "
                 "DESCRICAO) values (3, 80, 6, 7, '2025-02-10', 'ABERTO', '1ª PARCELA')",
             })
            banco().ExecuteDirect(QString::fromUtf8(sql));
        DM->TBCONTREC->Open();
        banco().ExecuteDirect(
            "insert into TCONTREC (CODIGO, VALOR, VENDA, CLIENTE, DATA_VENCIMENTO, ESTADO) "
            "values (100, 10, 9, 7, '2025-03-01', 'ABERTO')");
        // As if the system had stored them: their codes are taken.
        moveGeneratorPastHighestCode(banco(), "TCONTREC");
    }

    Connection& banco() { return *DM->SQLConnection1; }
    QStringList titulos() { return testdb::rows(banco(), kTitulos); }
    QList<qint64> loadedCodes() {
        QList<qint64> codes;
        ClientDataset& loaded = *DM->TBCONTREC;
        const int codigo = loaded.FieldByName("CODIGO").Index();
        for (int row = 0; row < loaded.RecordCount(); ++row)
            codes << loaded.valueAt(row, codigo).toLongLong();
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    testdb::TestDataModule module_;
    DocumentTitles writer_ = DocumentTitles::ofDataModule(DocumentKind::venda());
};

TEST_F(DocumentTitlesTest, ReplacingDeletesEveryTitleOfTheDocumentAndStoresThePlanInOrder) {
    const std::vector<qint64> stored =
        writer_.replace(planInstalments(credito(5, 3, 60, 360), DocumentKind::venda()));

    EXPECT_EQ(stored, std::vector<qint64>({101, 102, 103, 104}));
    EXPECT_EQ(lines(titulos()),
              lines({"3|80|6|7|null|10/02/2025|null|ABERTO|1ª PARCELA",
                     "100|10|9|7|null|01/03/2025|null|ABERTO|null",
                     "101|100|5|7|31/01/2025|28/02/2025|null|ABERTO|1ª PARCELA",
                     "102|100|5|7|31/01/2025|31/03/2025|null|ABERTO|2ª PARCELA",
                     "103|100|5|7|31/01/2025|30/04/2025|null|ABERTO|3ª PARCELA",
                     "104|60|5|7|31/01/2025|31/01/2025|31/01/2025|PAGO|ENTRADA - VENDA 5"}));
    // The loaded rows lose the deleted titles and gain the new ones; the one
    // stored behind their back is not read: nothing was fetched whole.
    EXPECT_EQ(loadedCodes(), QList<qint64>({3, 101, 102, 103, 104}));
}

TEST_F(DocumentTitlesTest, AFailedReplacementLeavesThePreviousTitles) {
    InstalmentPlan plan = planInstalments(credito(5, 2, 0, 100), DocumentKind::venda());
    plan.titulos.back().descricao = QStringLiteral("UMA DESCRIÇÃO MAIS LONGA QUE A COLUNA");
    const QStringList before = titulos();

    EXPECT_THROW(writer_.replace(plan), DatabaseError);

    EXPECT_EQ(lines(titulos()), lines(before));
    EXPECT_EQ(loadedCodes(), QList<qint64>({1, 2, 3}));
}

TEST_F(DocumentTitlesTest, RemovingDeletesTheDocumentsTitlesOnly) {
    EXPECT_EQ(writer_.remove(5), 2);
    EXPECT_EQ(writer_.remove(5), 0);

    EXPECT_EQ(lines(titulos()), lines({"3|80|6|7|null|10/02/2025|null|ABERTO|1ª PARCELA",
                                       "100|10|9|7|null|01/03/2025|null|ABERTO|null"}));
    EXPECT_EQ(loadedCodes(), QList<qint64>({3}));
}

TEST_F(DocumentTitlesTest, ADueDateChangeStoresTheDueDateOnly) {
    EXPECT_TRUE(writer_.changeDueDate(1, QDate(2025, 12, 25)));
    EXPECT_FALSE(writer_.changeDueDate(55, QDate(2025, 12, 25)));

    EXPECT_EQ(titulos().first().toStdString(),
              "1|50|5|7|null|25/12/2025|31/01/2025|PAGO|ENTRADA - VENDA 5");
    EXPECT_EQ(DM->TBCONTREC->Lookup("CODIGO", {1}, "DATA_VENCIMENTO").toDate(),
              QDate(2025, 12, 25));
}

// Two desktops through the server: each generates its own sale's instalments
// again and again while both also generate the same third sale's. Every sale
// ends with one whole set of titles, every code stored once.
TEST(DocumentTitlesDesktops, GeneratingAtOnceLeavesOneSetPerSale) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    testdb::ServerDatabase servidor;
    const QString linha = qEnvironmentVariable("VX_TEST_SERVER") + ":" + servidor.path;
    auto connect = [&](const QString& name) {
        auto connection = std::make_unique<Connection>(name);
        connection->setDatabase(linha);
        connection->setAccount(TestDatabase::user(), TestDatabase::password());
        connection->Open();
        return connection;
    };
    {
        auto preparo = connect("PREPARO");
        preparo->ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (7, 'JOSÉ')");
        for (int venda = 1; venda <= 3; ++venda)
            preparo->ExecuteDirect(
                QStringLiteral("insert into TVENDAS (CODIGO, DATA, CLIENTE) values (%1, "
                               "'2025-01-31', 7)")
                    .arg(venda));
    }
    constexpr int kGeracoes = 12;
    std::atomic<int> prontos{0};
    // Desktop d writes d + 1 instalments of its own total on sale d and on sale 3.
    auto desktop = [&](int d) {
        try {
            auto banco = connect(QStringLiteral("DESKTOP%1").arg(d));
            DocumentTitles writer(DocumentKind::venda(), *banco);
            ++prontos;
            while (prontos < 2) std::this_thread::yield();
            for (int i = 0; i < kGeracoes; ++i)
                for (const qint64 venda : {qint64(d), qint64(3)})
                    writer.replace(planInstalments(credito(venda, d + 1, 0, 100.0 * (d + 1)),
                                                   DocumentKind::venda()));
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            prontos = 2;
        }
    };
    std::thread primeiro(desktop, 1);
    std::thread segundo(desktop, 2);
    primeiro.join();
    segundo.join();

    auto conferencia = connect("CONFERENCIA");
    auto sale = [&](int venda) {
        return testdb::rows(*conferencia,
                            QStringLiteral("select VALOR, DESCRICAO from TCONTREC where VENDA = %1"
                                           " order by CODIGO")
                                .arg(venda));
    };
    const QStringList doPrimeiro = {"100|1ª PARCELA", "100|2ª PARCELA"};
    const QStringList doSegundo = {"100|1ª PARCELA", "100|2ª PARCELA", "100|3ª PARCELA"};
    EXPECT_EQ(sale(1), doPrimeiro);
    EXPECT_EQ(sale(2), doSegundo);
    EXPECT_TRUE(sale(3) == doPrimeiro || sale(3) == doSegundo) << lines(sale(3));
}

}  // namespace
