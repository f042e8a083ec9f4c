// A server that goes away in the middle of a session (a cut network, a
// stopped server): the loss is said once, in Portuguese, nothing of the
// operation in progress is stored, the rows being typed are named, and the
// next operation connects again as soon as the server answers. What the
// person is told follows what is known of the commit, and what is read again
// after a commit waits for the connection to return.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <optional>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/Transaction.h"
#include "tests/support/TcpRelay.h"
#include "tests/support/TestDatabase.h"

namespace {

const QStringList kTables = {
    "CREATE TABLE TCLIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), "
    "CIDADE VARCHAR(40), LIMITE DOUBLE PRECISION, NASCIMENTO DATE)",
    "insert into TCLIENTE (CODIGO, NOME, CIDADE) values (1, 'JOSÉ CARLOS', 'CAMPINAS')",
};

class ConnectionLoss : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TestDatabase::serverAvailable())
            GTEST_SKIP() << "VX_TEST_SERVER is not set";
        db.execute(kTables);
        db.connection().Close();  // the server keeps the file to itself
        relay = std::make_unique<TcpRelay>(qEnvironmentVariable("VX_TEST_SERVER"));
        desktop.setDatabase(relay->databaseString(db.path()));
        desktop.setAccount(TestDatabase::user(), TestDatabase::password());
        desktop.Open();
        check = db.serverConnection("CONFERENCIA");
    }

    qint64 clientes() { return Query::scalarInt(*check, "select count(*) from TCLIENTE"); }
    qint64 clientesAqui() { return Query::scalarInt(desktop, "select count(*) from TCLIENTE"); }

    TestDatabase db;
    std::unique_ptr<TcpRelay> relay;
    Connection desktop{"DESKTOP"};
    std::unique_ptr<Connection> check;
};

TEST_F(ConnectionLoss, TheLossIsSaidOnceAndTheNextOperationConnectsAgain) {
    EXPECT_EQ(clientesAqui(), 1);
    relay->cutConnections();
    try {
        clientesAqui();
        FAIL() << "read through a cut connection";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.isConnectionLost());
        EXPECT_EQ(error.message(), DatabaseError::connectionLostMessage());
    }
    EXPECT_FALSE(desktop.Connected());
    EXPECT_EQ(clientesAqui(), 1);
    EXPECT_TRUE(desktop.Connected());
}

// While the server is down every operation says that it cannot connect,
// naming the database; once it answers again, work goes on.
TEST_F(ConnectionLoss, WhileTheServerIsDownOperationsSaySoUntilItIsBack) {
    relay->cutConnections();
    relay->stopListening();
    EXPECT_THROW(clientesAqui(), DatabaseError);
    for (int vez = 0; vez < 2; ++vez) {
        try {
            clientesAqui();
            FAIL() << "connected to a server that is down";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().startsWith(
                "Não foi possível conectar ao banco de dados \"" + desktop.databaseString() + "\""))
                << error.message().toStdString();
        }
    }
    relay->listenAgain();
    EXPECT_EQ(clientesAqui(), 1);
}

// Cut in the middle of an operation: none of it is stored, the scope is
// gone, and the same operation goes through once the connection is back.
TEST_F(ConnectionLoss, AnOperationCutInTheMiddleStoresNothing) {
    auto inserir = [&](int codigo) {
        desktop.ExecuteDirect(
            QStringLiteral("insert into TCLIENTE (CODIGO) values (%1)").arg(codigo));
    };
    bool cortar = true;
    auto operacao = [&] {
        inserir(2);
        if (cortar)
            relay->cutConnections();
        inserir(3);
    };
    try {
        runOperation(desktop, operacao);
        FAIL() << "stored through a cut connection";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.isConnectionLost());
        EXPECT_EQ(error.message(), DatabaseError::notStoredMessage());
        EXPECT_EQ(error.workStored(), DatabaseError::WorkStored::No);
    }
    EXPECT_EQ(desktop.activeScope(), nullptr);
    EXPECT_EQ(clientes(), 1);
    cortar = false;
    runOperation(desktop, operacao);
    EXPECT_EQ(clientes(), 3);
}

// The rows typed but not stored are listed with their values, so that the
// person can type them again; after that the dataset stores as usual.
TEST_F(ConnectionLoss, TheRowsThatCouldNotBeStoredAreNamedWithTheirValues) {
    ClientDataset tabela;
    tabela.setConnection(&desktop);
    tabela.setTableName("TCLIENTE");
    tabela.setKeyFields("CODIGO");
    tabela.Open();
    tabela.Edit();
    tabela.FieldByName("CIDADE").setAsString("SÃO JOSÉ DOS CAMPOS");
    tabela.Post();
    tabela.Append();
    tabela.FieldByName("CODIGO").setAsInteger(7);
    tabela.FieldByName("NOME").setAsString("MARIA DAS GRAÇAS DE OLIVEIRA");
    tabela.FieldByName("LIMITE").setAsFloat(2500.5);
    tabela.FieldByName("NASCIMENTO").setAsDate(QDate(1984, 3, 9));
    tabela.Post();
    relay->cutConnections();
    try {
        tabela.ApplyUpdates(0);
        FAIL() << "stored through a cut connection";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(),
                  DatabaseError::notStoredMessage() +
                      "\n\nNão foi gravado em TCLIENTE:\n"
                      "- alteração do registro CODIGO 1 (CIDADE: SÃO JOSÉ DOS CAMPOS)\n"
                      "- inclusão do registro CODIGO 7 (CODIGO: 7; NOME: MARIA DAS GRAÇAS DE "
                      "OLIVEIRA; LIMITE: 2500,5; NASCIMENTO: 09/03/1984)");
    }
    EXPECT_EQ(tabela.ChangeCount(), 0);
    EXPECT_EQ(clientes(), 1);

    tabela.Append();
    tabela.FieldByName("CODIGO").setAsInteger(7);
    tabela.FieldByName("NOME").setAsString("MARIA DAS GRAÇAS DE OLIVEIRA");
    tabela.ApplyUpdates(0);
    EXPECT_EQ(clientes(), 2);
}

void inserirCliente(Connection& connection, int codigo) {
    connection.ExecuteDirect(
        QStringLiteral("insert into TCLIENTE (CODIGO, NOME) values (%1, 'ANA LÚCIA')").arg(codigo));
}

// Only work that never reached its commit is told "não foi salvo": a commit
// whose answer was lost is told that nobody knows yet, unless reading the
// database again tells (found: done; the database answers and it is not
// there: not saved).
TEST_F(ConnectionLoss, WhatIsToldFollowsWhatIsKnownOfTheCommit) {
    struct Case {
        const char* name;
        bool serverGone;
        std::optional<bool> readBackFinds;  // nothing: the operation is not read back
        const char* told;                   // "" when the operation ends as done
        DatabaseError::WorkStored stored;
    };
    const QString unknown = DatabaseError::storedUnknownMessage();
    const Case cases[] = {
        {"answer lost, not read back", false, std::nullopt, "unknown",
         DatabaseError::WorkStored::Unknown},
        {"answer lost, read back and found", false, true, "", {}},
        {"answer lost, read back and not there", false, false, "not stored",
         DatabaseError::WorkStored::No},
        {"answer lost, the server out of reach", true, true, "unknown",
         DatabaseError::WorkStored::Unknown},
    };
    int codigo = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++codigo;
        CutAtTheNextCommit cut(*relay, CutAtTheNextCommit::Answer::Lost,
                               c.serverGone ? CutAtTheNextCommit::Server::Gone
                                            : CutAtTheNextCommit::Server::Reachable);
        auto operacao = [&] {
            runOperation(desktop, [&] { inserirCliente(desktop, codigo); });
            return true;
        };
        auto lida = [&]() -> std::optional<bool> {
            Query::scalarInt(desktop, "select count(*) from TCLIENTE");
            return *c.readBackFinds ? std::optional<bool>(true) : std::nullopt;
        };
        try {
            const bool done = c.readBackFinds ? readingBackAfterError(operacao, lida) : operacao();
            EXPECT_STREQ(c.told, "");
            EXPECT_TRUE(done);
        } catch (const DatabaseError& error) {
            const QString expected = QString::fromLatin1(c.told) == "unknown"
                                         ? unknown
                                         : DatabaseError::notStoredMessage();
            EXPECT_EQ(error.message(), expected);
            EXPECT_EQ(error.workStored(), c.stored);
            EXPECT_TRUE(error.isConnectionLost());
        }
        if (c.serverGone)
            relay->listenAgain();
        EXPECT_EQ(Query::scalarInt(*check, QStringLiteral("select count(*) from TCLIENTE where "
                                                          "CODIGO = %1")
                                               .arg(codigo)),
                  1);  // the server stored it every time
    }
}

// A dataset's own commit whose answer was lost names its rows as rows to
// check, not as rows lost.
TEST_F(ConnectionLoss, AnApplyWhoseAnswerWasLostNamesTheRowsToCheck) {
    ClientDataset tabela;
    tabela.setConnection(&desktop);
    tabela.setTableName("TCLIENTE");
    tabela.setKeyFields("CODIGO");
    tabela.Open();
    tabela.Append();
    tabela.FieldByName("CODIGO").setAsInteger(7);
    tabela.FieldByName("NOME").setAsString("MARIA DAS GRAÇAS DE OLIVEIRA");
    tabela.Post();
    CutAtTheNextCommit cut(*relay, CutAtTheNextCommit::Answer::Lost,
                           CutAtTheNextCommit::Server::Reachable);
    try {
        tabela.ApplyUpdates(0);
        FAIL() << "the answer was lost";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), DatabaseError::storedUnknownMessage() +
                                       "\n\nConfira em TCLIENTE:\n"
                                       "- inclusão do registro CODIGO 7 (CODIGO: 7; NOME: MARIA "
                                       "DAS GRAÇAS DE OLIVEIRA)");
    }
    EXPECT_EQ(clientes(), 2);
}

// Once committed, what is read again and meets the loss waits for the
// connection: the success is told with the note (once), and the reading runs
// as soon as a statement has connected again; a reading whose window is gone
// by then is dropped.
TEST_F(ConnectionLoss, AReadingAfterACommitWaitsForTheConnectionToReturn) {
    ClientDataset tabela;
    tabela.setConnection(&desktop);
    tabela.setTableName("TCLIENTE");
    tabela.setKeyFields("CODIGO");
    tabela.Open();
    {
        CutAtTheNextCommit cut(*relay, CutAtTheNextCommit::Answer::Received,
                               CutAtTheNextCommit::Server::Gone);
        runOperation(desktop, [&] { inserirCliente(desktop, 2); });
    }
    EXPECT_EQ(clientes(), 2);
    EXPECT_FALSE(showStoredRow(&tabela, 2));
    int lidas = 0;
    auto janela = std::make_unique<QObject>();
    EXPECT_FALSE(readAgainAfterCommit(desktop, *janela, [&] {
        clientesAqui();
        ++lidas;
    }));
    const QString gravado = QStringLiteral("Registro gravado!");
    EXPECT_EQ(storedMessage(gravado), gravado + "\n\n" + DatabaseError::notReadAgainNote());
    EXPECT_EQ(untoldNotReadAgainNote(), "");  // told already
    janela.reset();

    relay->listenAgain();
    EXPECT_EQ(clientesAqui(), 2);  // the next statement connects again
    EXPECT_FALSE(tabela.Locate("CODIGO", 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tabela.Locate("CODIGO", 2));
    EXPECT_EQ(lidas, 0);
    EXPECT_EQ(storedMessage(gravado), gravado);
}

// A handler that stored and read again without a message of its own ends
// with the note, once.
TEST_F(ConnectionLoss, AReadingNoMessageToldIsToldOnce) {
    relay->cutConnections();
    relay->stopListening();
    QObject janela;
    EXPECT_FALSE(readAgainAfterCommit(desktop, janela, [&] { clientesAqui(); }));
    EXPECT_EQ(untoldNotReadAgainNote(), DatabaseError::notReadAgainNote());
    EXPECT_EQ(untoldNotReadAgainNote(), "");
    relay->listenAgain();
    clientesAqui();
    QCoreApplication::processEvents();
    EXPECT_EQ(storedMessage("x"), "x");
}

}  // namespace
