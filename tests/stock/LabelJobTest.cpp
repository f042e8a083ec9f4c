// The label job: lines numbered in their order, replaced whole, one added
// after the highest; codes a symbology cannot encode refused before anything
// prints; and two desktops preparing jobs at once, each reading only its own.
#include "stock/LabelJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "tests/stock/LabelFixture.h"
#include "tests/support/TestDatabase.h"

namespace {

// Builds one job line. The defaults leave description empty, price zero and product zero, so most
// cases vary only the barcode.
LabelLine line(const QString& code, const QString& descricao = QString(), double preco = 0,
               qint64 produto = 0) {
    LabelLine made;
    made.codigoBarras = code;
    made.descricao = descricao;
    made.precoVenda = preco;
    made.produto = produto;
    return made;
}

// The job as the reports read it: "CODIGO|CODIGOBARRAS" in their order.
QStringList jobRows(Connection& connection) {
    Query rows(connection);
    // openLabelJobRows fills the query with the job rows. The loop runs until Eof, so an empty job
    // yields an empty list, which the emptiness checks below rely on.
    openLabelJobRows(rows);
    QStringList read;
    for (; !rows.Eof(); rows.Next())
        read << rows.FieldByName("CODIGO").AsString() + "|" +
                    rows.FieldByName("CODIGOBARRAS").AsString();
    return read;
}

// Each test starts with the fixture's product and company already written through DM's connection.
class LabelJobTest : public labels::LabelFixture {};

}  // namespace

TEST_F(LabelJobTest, AJobIsReplacedWholeAndALineGoesAfterTheHighest) {
    // The dataset is opened before any call that changes it. Both the replace and the append are
    // handed it, and its RecordCount is checked against the table.
    ClientDataset& trabalho = *DM->TBTMP_ETI;
    trabalho.Open();
    replaceLabelJob(trabalho, {line("111"), line("222"), line("333")});
    EXPECT_EQ(jobRows(banco()), (QStringList{"1|111", "2|222", "3|333"}));
    EXPECT_EQ(trabalho.RecordCount(), 3);

    replaceLabelJob(trabalho, {line("444", "PORCA", 2.5, 1)});
    EXPECT_EQ(jobRows(banco()), (QStringList{"1|444"}));
    EXPECT_EQ(queryRows(banco(), "select DESCRICAO, PRECO_VENDA, PRODUTO from TMP_ETIQUETAS"),
              (QStringList{"PORCA|2,5|1"}));

    EXPECT_EQ(appendLabelLine(trabalho, line("555")), 2);
    EXPECT_EQ(jobRows(banco()), (QStringList{"1|444", "2|555"}));
    EXPECT_EQ(trabalho.RecordCount(), 2);

    // An empty list leaves no lines. The 666 appended next is then removed by clearLabelJob, which
    // also brings the dataset's count to zero.
    replaceLabelJob(trabalho, {});
    EXPECT_TRUE(jobRows(banco()).isEmpty());
    appendLabelLine(trabalho, line("666"));
    clearLabelJob(trabalho);
    EXPECT_TRUE(jobRows(banco()).isEmpty());
    EXPECT_EQ(trabalho.RecordCount(), 0);
}

TEST(LabelCodes, ACodeTheSymbologyCannotEncodeIsRefusedNamingBoth) {
    struct Case {
        BarcodeType type;
        const char* code;
        const char* refusal;  // nullptr: accepted
    };
    // A null refusal means requireEncodable must not throw. Otherwise it must throw LabelCodeError
    // with exactly that text. The second EAN-13 code differs from the accepted one only in its
    // last digit and is refused. Blank and space-only codes get the no-barcode message instead of
    // one naming the type.
    const Case cases[] = {
        {BarcodeType::CodeEAN13, "7891234567895", nullptr},
        {BarcodeType::CodeEAN13, "ABC-123",
         "O código de barras \"ABC-123\" não pode ser impresso no tipo CodeEAN13."},
        {BarcodeType::CodeEAN13, "7891234567890",
         "O código de barras \"7891234567890\" não pode ser impresso no tipo CodeEAN13."},
        {BarcodeType::Code39, "ABC-123", nullptr},
        {BarcodeType::Code128B, "abc 123", nullptr},
        {BarcodeType::CodePostNet, "PSX-M8-40",
         "O código de barras \"PSX-M8-40\" não pode ser impresso no tipo CodePostNet."},
        {BarcodeType::CodeEAN13, "", "O produto escolhido não tem código de barras."},
        {BarcodeType::Code39, "   ", "O produto escolhido não tem código de barras."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Barcode::typeName(c.type).toStdString() + " " + c.code);
        LabelBarcodeSettings settings;
        settings.type = c.type;
        if (c.refusal == nullptr) {
            EXPECT_NO_THROW(requireEncodable(settings, QString::fromUtf8(c.code)));
            continue;
        }
        try {
            requireEncodable(settings, QString::fromUtf8(c.code));
            // Reached only when a case that expects a refusal threw nothing.
            ADD_FAILURE() << "accepted";
        } catch (const LabelCodeError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(c.refusal));
        }
    }
}

// Two desktops on one server database prepare label jobs over and over at the
// same moment: each always reads back exactly its own job, and emptying its
// job never touches the other's.
TEST(LabelJobTwoDesktops, EachDesktopReadsAndEmptiesOnlyItsOwnJob) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    testdb::ServerDatabase servidor;
    // The threads and the first desktop all open the same server database, named as the server
    // variable, a colon and the database path.
    const QString linha = qEnvironmentVariable("VX_TEST_SERVER") + ":" + servidor.path;
    auto connect = [&](TDM& desktop) {
        desktop.SQLConnection1->setDatabase(linha);
        desktop.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
        desktop.SQLConnection1->Open();
        desktop.TBTMP_ETI->Open();
    };
    constexpr int kRounds = 15;
    // Counts desktops that have connected. Each thread spins until both have, so their rounds
    // overlap.
    std::atomic<int> ready{0};
    auto desktop = [&](const QString& code, int lines) {
        try {
            TDM dm;
            connect(dm);
            ++ready;
            while (ready < 2) std::this_thread::yield();
            QStringList expected;
            for (int i = 1; i <= lines; ++i) expected << QString::number(i) + "|" + code;
            for (int round = 0; round < kRounds; ++round) {
                // Each round replaces the whole job with `lines` copies of the thread's own code.
                // Reading back exactly 1..lines with that code shows the other desktop's lines
                // never show up.
                replaceLabelJob(*dm.TBTMP_ETI, std::vector<LabelLine>(lines, line(code)));
                EXPECT_EQ(jobRows(*dm.SQLConnection1), expected);
                EXPECT_EQ(dm.TBTMP_ETI->RecordCount(), lines);
            }
            clearLabelJob(*dm.TBTMP_ETI);
            EXPECT_TRUE(jobRows(*dm.SQLConnection1).isEmpty());
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            // After a failure, setting ready to 2 releases the other thread if it is still
            // spinning.
            ready = 2;
        }
    };
    TDM primeiro;
    connect(primeiro);
    // Written before the threads start and checked after both join. Both threads clear their own
    // jobs, so finding these two lines intact shows that clearing touches only the clearing
    // desktop's job.
    replaceLabelJob(*primeiro.TBTMP_ETI, {line("7891234567895"), line("7891234567895")});
    std::thread a(desktop, QStringLiteral("7890000000017"), 7);
    std::thread b(desktop, QStringLiteral("7890000000024"), 4);
    a.join();
    b.join();
    // The first desktop's job outlived both others, untouched.
    EXPECT_EQ(jobRows(*primeiro.SQLConnection1),
              (QStringList{"1|7891234567895", "2|7891234567895"}));
}
