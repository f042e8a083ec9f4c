// The cash-book posting: day rows and movements in the database after
// postings on revenue and expense accounts over several days, the previous
// balance, accounts of another or no nature, the loaded rows, one transaction
// per posting, and two desktops posting at once through a server.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include "core/InstallData.h"
#include "core/UDM.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

namespace {

// The accounts of the installation data.
constexpr qint64 kVenda = 1;          // "VENDA", RECEITA
constexpr qint64 kContaAReceber = 2;  // "CONTA A RECEBER", RECEITA
constexpr qint64 kCompra = 3;         // "COMPRA", DESPESA
constexpr qint64 kContaAPagar = 4;    // "CONTA A PAGAR", DESPESA
constexpr qint64 kOutraNatureza = 5;  // added by the fixture: "AJUSTE", "OUTROS"
constexpr qint64 kSemNatureza = 6;    // added by the fixture: no nature
constexpr qint64 kContaInexistente = 99;

// Every row of a query, one text per row with its values joined by "|";
// NULL reads "null" so that an empty sum is told apart from 0.
QStringList rows(Connection& connection, const QString& sql) {
    Query query(connection);
    query.setSQL(sql);
    query.Open();
    QStringList result;
    for (; !query.Eof(); query.Next()) {
        QStringList values;
        for (int i = 0; i < query.FieldCount(); ++i) {
            Field& field = query.Fields(i);
            values << (field.IsNull() ? QStringLiteral("null") : field.AsString());
        }
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// Rows as one text of lines, so that a difference reads plainly.
std::string lines(const QStringList& rows) {
    return rows.join(QLatin1Char('\n')).toStdString();
}

std::string dayRows(Connection& connection) {
    return lines(
        rows(connection,
             "select CODIGO, DATA, SALDO_ANTERIOR, VALOR_ENTRADAS, VALOR_SAIDAS, SALDO_DIA,"
             " CAIXA_MES from TCAIXA_DIARIO order by CODIGO"));
}

std::string movementRows(Connection& connection) {
    return lines(
        rows(connection,
             "select CODIGO, DATA, HORARIO, VALOR, CONTA, CAIXA_DIARIO, DOCUMENTO, DESCRICAO"
             " from TMOV_CAIXA order by CODIGO"));
}

class AtualizarCaixa : public ::testing::Test {
  protected:
    AtualizarCaixa() {
        banco().ExecuteDirect(
            "insert into TCONTAS (CODIGO, NOME, NATUREZA) values (5, 'AJUSTE', 'OUTROS')");
        banco().ExecuteDirect("insert into TCONTAS (CODIGO, NOME) values (6, 'SEM NATUREZA')");
    }

    Connection& banco() { return *dm.SQLConnection1; }
    void postar(qint64 conta, double valor, const QDate& data,
                const QString& documento = QStringLiteral("DOC"),
                const QString& descricao = QStringLiteral("DESCRICAO")) {
        dm.atualizar_caixa(conta, documento, valor, data, QStringLiteral("RECEITA"), descricao);
    }

    testdb::TestDataModule module_;
    TDM& dm = module_.dm();
};

// Postings over several days, in the order they are made: each line of the
// day table is CODIGO|DATA|SALDO_ANTERIOR|VALOR_ENTRADAS|VALOR_SAIDAS|SALDO_DIA|CAIXA_MES.
TEST_F(AtualizarCaixa, PostingsOverSeveralDaysGiveTheDayRowsAndMovements) {
    const QDate dia(2024, 3, 10);
    const QDate dezDiasDepois = dia.addDays(10);
    const QDate antes = dia.addDays(-5);
    const QDate umAnoDepois = dezDiasDepois.addDays(365);  // last day the search reaches
    const QDate alemDoAno = umAnoDepois.addDays(366);      // one day past it
    const QDate seguinte = alemDoAno.addDays(1);

    postar(kVenda, 100, dia, "NV 123", "VENDA 7");  // first posting ever
    postar(kCompra, 30, dia, "NC 9", "COMPRA 2");
    postar(kContaAPagar, 20, dezDiasDepois);  // takes the day's net 70
    postar(kContaAReceber, 15.5, antes);      // before every day row
    postar(kVenda, 5, umAnoDepois);           // finds the row 365 days back
    postar(kCompra, 8, alemDoAno);            // 366 days back is too far
    postar(kOutraNatureza, 9, dia);           // another nature: sums stay
    postar(kSemNatureza, 4, seguinte);        // creates a day with empty sums
    postar(kContaInexistente, 50, dia);       // posts nothing at all
    postar(kContaInexistente, 50, seguinte.addDays(1));

    EXPECT_EQ(dayRows(banco()), lines({
                                    "1|10/03/2024|0|100|30|70|null",
                                    "2|20/03/2024|70|null|20|-20|null",
                                    "3|05/03/2024|0|15,5|null|15,5|null",
                                    "4|20/03/2025|-20|5|null|5|null",
                                    "5|21/03/2026|0|null|8|-8|null",
                                    "6|22/03/2026|-8|null|null|null|null",
                                }));
    EXPECT_EQ(movementRows(banco()), lines({
                                         "1|10/03/2024|null|100|1|1|NV 123|VENDA 7",
                                         "2|10/03/2024|null|30|3|1|NC 9|COMPRA 2",
                                         "3|20/03/2024|null|20|4|2|DOC|DESCRICAO",
                                         "4|05/03/2024|null|15,5|2|3|DOC|DESCRICAO",
                                         "5|20/03/2025|null|5|1|4|DOC|DESCRICAO",
                                         "6|21/03/2026|null|8|3|5|DOC|DESCRICAO",
                                         "7|10/03/2024|null|9|5|1|DOC|DESCRICAO",
                                         "8|22/03/2026|null|4|6|6|DOC|DESCRICAO",
                                     }));
}

// The caller's nature is not read: an expense account posts an exit even
// when the caller says "RECEITA".
TEST_F(AtualizarCaixa, TheAccountsOwnNatureDecidesTheDirection) {
    dm.atualizar_caixa(kCompra, "", 40, QDate(2024, 5, 2), "RECEITA", "");
    dm.atualizar_caixa(kVenda, "", 25, QDate(2024, 5, 2), "DESPESA", "");
    EXPECT_EQ(dayRows(banco()), lines({"1|02/05/2024|0|25|40|-15|null"}));
}

// A day row stored by another desktop after this one loaded its rows is the
// day's row: it is found in the database, and no second row is made.
TEST_F(AtualizarCaixa, ADayRowStoredByAnotherDesktopSinceLoadingIsUsed) {
    dm.TBCAIXADIARIO->Open();
    dm.TBMOV_CAIXA->Open();
    auto outro = testdb::openConnection(module_.mainPath(), "OUTRO_DESKTOP");
    outro->ExecuteDirect(
        "insert into TCAIXA_DIARIO (CODIGO, DATA, SALDO_ANTERIOR, VALOR_ENTRADAS, SALDO_DIA)"
        " values (1, '2024-06-01', 0, 50, 50)");
    outro->ExecuteDirect(
        "insert into TMOV_CAIXA (CODIGO, DATA, VALOR, CONTA, CAIXA_DIARIO)"
        " values (1, '2024-06-01', 50, 1, 1)");
    outro->Close();
    EXPECT_EQ(dm.TBCAIXADIARIO->RecordCount(), 0);

    postar(kCompra, 20, QDate(2024, 6, 1), "NC 1", "COMPRA 1");

    EXPECT_EQ(dayRows(banco()), lines({"1|01/06/2024|0|50|20|30|null"}));
    EXPECT_EQ(movementRows(banco()), lines({"1|01/06/2024|null|50|1|1|null|null",
                                            "2|01/06/2024|null|20|3|1|NC 1|COMPRA 1"}));
    // The loaded rows show the posting and stand on it.
    ClientDataset& dias = *dm.TBCAIXADIARIO;
    ASSERT_EQ(dias.RecordCount(), 1);
    EXPECT_EQ(dias.FieldByName("SALDO_DIA").AsFloat(), 30);
    EXPECT_EQ(dias.FieldByName("VALOR_SAIDAS").AsFloat(), 20);
    ClientDataset& movimentos = *dm.TBMOV_CAIXA;
    EXPECT_EQ(movimentos.RecordCount(), 1);  // the other desktop's stays unseen until reloaded
    EXPECT_EQ(movimentos.FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(movimentos.FieldByName("DESCRICAO").AsString(), "COMPRA 1");
}

TEST_F(AtualizarCaixa, LoadedRowsFollowEveryPostingAndStandOnTheNewest) {
    dm.TBCAIXADIARIO->Open();
    dm.TBMOV_CAIXA->Open();
    postar(kVenda, 10, QDate(2024, 7, 1));
    postar(kVenda, 20, QDate(2024, 7, 2));
    postar(kCompra, 5, QDate(2024, 7, 1));
    ClientDataset& dias = *dm.TBCAIXADIARIO;
    EXPECT_EQ(dias.RecordCount(), 2);
    EXPECT_EQ(dias.FieldByName("DATA").AsDate(), QDate(2024, 7, 1));
    EXPECT_EQ(dias.FieldByName("SALDO_DIA").AsFloat(), 5);
    EXPECT_EQ(dias.State(), DatasetState::Browse);
    ClientDataset& movimentos = *dm.TBMOV_CAIXA;
    EXPECT_EQ(movimentos.RecordCount(), 3);
    EXPECT_EQ(movimentos.FieldByName("CODIGO").AsInteger(), 3);
    EXPECT_EQ(movimentos.ChangeCount(), 0);
}

// A movement the database refuses (here a document longer than its column)
// takes the day row's change back with it, on a new day and on a known one.
TEST_F(AtualizarCaixa, AFailedPostingLeavesNeitherDayRowNorMovement) {
    dm.TBCAIXADIARIO->Open();
    postar(kVenda, 100, QDate(2024, 8, 1));
    const std::string dias = dayRows(banco());
    const std::string movimentos = movementRows(banco());
    const QString longo(61, QLatin1Char('X'));
    for (const QDate& data : {QDate(2024, 8, 1), QDate(2024, 8, 2)}) {
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        EXPECT_THROW(postar(kVenda, 30, data, longo), DatabaseError);
        EXPECT_EQ(dayRows(banco()), dias);
        EXPECT_EQ(movementRows(banco()), movimentos);
        EXPECT_EQ(dm.TBCAIXADIARIO->RecordCount(), 1);
        EXPECT_EQ(dm.TBCAIXADIARIO->FieldByName("SALDO_DIA").AsFloat(), 100);
    }
    // The next posting goes through as usual; the code the refused day row
    // took is not given again.
    postar(kVenda, 30, QDate(2024, 8, 2));
    EXPECT_EQ(dayRows(banco()),
              lines({"1|01/08/2024|0|100|null|100|null", "3|02/08/2024|100|30|null|30|null"}));
}

// Inside an operation of several writes, the posting is part of the
// operation's transaction: its day row is changed at the operation's end and
// shown once committed, so a rollback leaves nothing stored or shown. An
// account that does not exist posts nothing and lets the operation commit.
TEST_F(AtualizarCaixa, APostingInsideAnOperationIsUndoneWithIt) {
    dm.TBCAIXADIARIO->Open();
    dm.TBMOV_CAIXA->Open();
    {
        TransactionScope operacao(banco());
        postar(kVenda, 70, QDate(2024, 9, 1));
        EXPECT_EQ(dm.TBCAIXADIARIO->RecordCount(), 0);
        operacao.Rollback();
    }
    EXPECT_EQ(dayRows(banco()), "");
    EXPECT_EQ(movementRows(banco()), "");
    EXPECT_EQ(dm.TBCAIXADIARIO->RecordCount(), 0);
    EXPECT_EQ(dm.TBMOV_CAIXA->RecordCount(), 0);

    {
        TransactionScope operacao(banco());
        postar(kContaInexistente, 70, QDate(2024, 9, 1));
        postar(kVenda, 70, QDate(2024, 9, 1));
        EXPECT_NO_THROW(operacao.Commit());
    }
    EXPECT_EQ(dayRows(banco()), lines({"1|01/09/2024|0|70|null|70|null"}));
    EXPECT_EQ(Query::scalarInt(banco(), "select count(*) from TMOV_CAIXA"), 1);
    EXPECT_EQ(dm.TBCAIXADIARIO->RecordCount(), 1);
    EXPECT_EQ(dm.TBMOV_CAIXA->RecordCount(), 1);
}

// Four desktops post at the same moment through the server, on the same new
// days, half of the postings inside a settlement of the caller's own that
// also raises a bank balance: none fails, each day has one row whose sums
// hold every posting, every movement is stored once, under its day, with a
// code of its own, and the balance holds every settlement.
TEST(AtualizarCaixaDesktops, FourDesktopsPostingAtOnceAddUpInOneDayRow) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    QTemporaryDir servidor;
    const QString arquivo = servidor.filePath("MERIVOX.GDB");
    install::createMainDatabase(arquivo, TestDatabase::user(), TestDatabase::password(), "ADMIN",
                                "ADMIN");
    const QString linha = qEnvironmentVariable("VX_TEST_SERVER") + ":" + arquivo;
    auto connect = [&](TDM& desktop) {
        desktop.SQLConnection1->setDatabase(linha);
        desktop.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
        desktop.SQLConnection1->Open();
    };

    constexpr int kDesktops = 4;
    constexpr int kPostagens = 24;
    constexpr int kDias = 3;
    constexpr double kReceita = 10;
    constexpr double kDespesa = 4;
    const QDate inicio(2024, 10, 1);
    // Revenue on even postings, each inside a settlement that raises the bank
    // balance; expense on odd ones, on their own.
    auto postarTudo = [&](TDM& desktop) {
        Connection& banco = *desktop.SQLConnection1;
        for (int i = 0; i < kPostagens; ++i) {
            const QDate data = inicio.addDays(i % kDias);
            if (i % 2 == 1) {
                desktop.atualizar_caixa(kCompra, "D", kDespesa, data, "", "");
                continue;
            }
            runOperation(banco, [&] {
                desktop.atualizar_caixa(kContaAReceber, "D", kReceita, data, "", "");
                addToColumn(banco, "TCONTA_BANCARIA", "SALDO", kReceita, 1);
            });
        }
    };

    std::atomic<int> prontos{0};
    auto desktop = [&] {
        try {
            TDM desktop;
            connect(desktop);
            ++prontos;
            while (prontos < kDesktops) std::this_thread::yield();
            postarTudo(desktop);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            prontos = kDesktops;
        }
    };
    {
        TDM preparo;
        connect(preparo);
        preparo.SQLConnection1->ExecuteDirect(
            "insert into TCONTA_BANCARIA (CODIGO, SALDO) values (1, 0)");
    }
    std::vector<std::thread> desktops;
    for (int i = 0; i < kDesktops; ++i) desktops.emplace_back(desktop);
    for (std::thread& thread : desktops) thread.join();

    TDM conferencia;
    connect(conferencia);
    Connection& banco = *conferencia.SQLConnection1;
    // Per day: kDesktops x kPostagens/kDias postings, half revenue, half expense.
    const int porDia = kDesktops * kPostagens / kDias;
    QStringList esperado;
    for (int d = 0; d < kDias; ++d)
        esperado << QStringLiteral("%1|%2|%3|%4")
                        .arg(inicio.addDays(d).toString("dd/MM/yyyy"))
                        .arg(porDia / 2 * kReceita)
                        .arg(porDia / 2 * kDespesa)
                        .arg(porDia / 2 * (kReceita - kDespesa));
    EXPECT_EQ(rows(banco,
                   "select DATA, VALOR_ENTRADAS, VALOR_SAIDAS, SALDO_DIA from TCAIXA_DIARIO"
                   " order by DATA"),
              esperado);
    const int total = kDesktops * kPostagens;
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TMOV_CAIXA"), total);
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct CODIGO) from TMOV_CAIXA"), total);
    // Every movement is filed under the day row of its own date.
    EXPECT_EQ(Query::scalarInt(banco,
                               "select count(*) from TMOV_CAIXA m join TCAIXA_DIARIO d"
                               " on d.CODIGO = m.CAIXA_DIARIO and d.DATA = m.DATA"),
              total);
    EXPECT_EQ(Query::scalarFloat(banco, "select SALDO from TCONTA_BANCARIA"), total / 2 * kReceita);
    // The first day was created with nothing before it.
    EXPECT_EQ(Query::scalarFloat(banco,
                                 "select SALDO_ANTERIOR from TCAIXA_DIARIO where DATA = "
                                 "'2024-10-01'"),
              0);
}

}  // namespace
