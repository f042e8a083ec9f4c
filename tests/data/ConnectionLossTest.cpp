// A server that goes away in the middle of a session (a cut network, a
// stopped server): the loss is said once, in Portuguese, nothing of the
// operation in progress is stored, the rows being typed are named, and the
// next operation connects again as soon as the server answers.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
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
                  DatabaseError::connectionLostMessage() +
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

}  // namespace
