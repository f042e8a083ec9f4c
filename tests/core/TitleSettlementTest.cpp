// Settling and deleting receivables and payables with their cash postings:
// the posting settlement writes, titles it refuses, the deletion taking back
// exactly the title's own movement among others of the same value and day, a
// failure in the middle leaving nothing, and two desktops settling one title
// at once through a server.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>

#include "core/DocumentKind.h"
#include "core/InstallData.h"
#include "core/TitleSettlement.h"
#include "core/UDM.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

namespace {

// The accounts of the installation data.
constexpr qint64 kVenda = 1;          // RECEITA
constexpr qint64 kContaAReceber = 2;  // RECEITA
constexpr qint64 kCompra = 3;         // DESPESA
constexpr qint64 kContaAPagar = 4;    // DESPESA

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

std::string lines(const QStringList& rows) {
    return rows.join(QLatin1Char('\n')).toStdString();
}

std::string dayRows(Connection& connection) {
    return lines(rows(connection,
                      "select DATA, VALOR_ENTRADAS, VALOR_SAIDAS, SALDO_DIA from TCAIXA_DIARIO"
                      " order by DATA"));
}

std::string movementRows(Connection& connection) {
    return lines(rows(connection,
                      "select CODIGO, DATA, VALOR, CONTA, DOCUMENTO, DESCRICAO from TMOV_CAIXA"
                      " order by CODIGO"));
}

std::string titleRow(Connection& connection, const DocumentKind& kind, qint64 codigo) {
    return lines(rows(connection, QStringLiteral("select ESTADO, DATA_PAGAMENTO from %1"
                                                 " where CODIGO = %2")
                                      .arg(kind.titleTable)
                                      .arg(codigo)));
}

const DocumentKind& receber = DocumentKind::venda();
const DocumentKind& pagar = DocumentKind::compra();

class TitleSettlement : public ::testing::Test {
  protected:
    TitleSettlement() {
        banco().ExecuteDirect("insert into TVENDAS (CODIGO, NR_NOTA) values (7, '004512')");
        banco().ExecuteDirect("insert into TCOMPRAS (CODIGO, NR_NOTA) values (9, '778')");
    }

    Connection& banco() { return *dm.SQLConnection1; }
    void titulo(const DocumentKind& kind, qint64 codigo, double valor, qint64 documento,
                const QString& estado, const QString& descricao, const QString& pagamento = {}) {
        banco().ExecuteDirect(
            QStringLiteral("insert into %1 (CODIGO, VALOR, %2, ESTADO, DESCRICAO, DATA_VENCIMENTO,"
                           " DATA_PAGAMENTO) values (%3, %4, %5, '%6', '%7', '2024-05-01', %8)")
                .arg(kind.titleTable, kind.linkColumn)
                .arg(codigo)
                .arg(valor)
                .arg(documento)
                .arg(estado, descricao,
                     pagamento.isEmpty() ? QStringLiteral("null") : "'" + pagamento + "'"));
    }

    testdb::TestDataModule module_;
    TDM& dm = module_.dm();
};

// Any state but "PAGO" is settled: the title becomes "PAGO" with the payment
// date, and its value is posted on the kind's settlement account under the
// document's note (empty when the document is not stored) and its description.
TEST_F(TitleSettlement, SettlingPostsTheTitleOnTheSettlementAccount) {
    titulo(receber, 1, 1250.75, 7, "ABERTO", "1ª PARCELA");
    titulo(receber, 2, 300, 0, "CANCELADO", "SERVIÇO AVULSO");
    titulo(pagar, 1, 4800, 9, "ATRASADO", "2ª PARCELA");
    titulo(pagar, 2, 90.5, 0, "ABERTO", "MATÉRIA PRIMA");
    struct Case {
        const DocumentKind& kind;
        qint64 codigo;
        QDate pagamento;
    };
    const Case casos[] = {
        {receber, 1, QDate(2024, 5, 10)},
        {receber, 2, QDate(2024, 5, 10)},
        {pagar, 1, QDate(2024, 5, 11)},
        {pagar, 2, QDate(2024, 5, 10)},
    };
    dm.TBCONTREC->Open();
    for (const Case& caso : casos) {
        SCOPED_TRACE(caso.kind.titleTable.toStdString() + " " + std::to_string(caso.codigo));
        EXPECT_EQ(settleTitle(dm, caso.kind, caso.codigo, caso.pagamento),
                  SettlementResult::Settled);
        EXPECT_EQ(titleRow(banco(), caso.kind, caso.codigo),
                  "PAGO|" + caso.pagamento.toString("dd/MM/yyyy").toStdString());
    }
    EXPECT_EQ(movementRows(banco()), lines({
                                         "1|10/05/2024|1250,75|2|NV 004512|1ª PARCELA",
                                         "2|10/05/2024|300|2||SERVIÇO AVULSO",
                                         "3|11/05/2024|4800|4|NC 778|2ª PARCELA",
                                         "4|10/05/2024|90,5|4||MATÉRIA PRIMA",
                                     }));
    EXPECT_EQ(dayRows(banco()),
              lines({"10/05/2024|1550,75|90,5|1460,25", "11/05/2024|null|4800|-4800"}));
    // The loaded titles show the settlement.
    ASSERT_TRUE(dm.TBCONTREC->Locate("CODIGO", 1));
    EXPECT_EQ(dm.TBCONTREC->FieldByName("ESTADO").AsString(), "PAGO");
}

// A settled title is refused and posts nothing, a title gone is told, and
// without the settlement account the title is settled with no posting.
TEST_F(TitleSettlement, RefusedTitlesAndAMissingAccountPostNothing) {
    titulo(receber, 1, 100, 7, "PAGO", "1ª PARCELA", "2024-05-02");
    titulo(receber, 2, 200, 7, "ABERTO", "2ª PARCELA");
    EXPECT_EQ(settleTitle(dm, receber, 1, QDate(2024, 6, 1)), SettlementResult::AlreadySettled);
    EXPECT_EQ(titleRow(banco(), receber, 1), "PAGO|02/05/2024");
    EXPECT_EQ(settleTitle(dm, receber, 99, QDate(2024, 6, 1)), SettlementResult::TitleNotFound);

    banco().ExecuteDirect("delete from TCONTAS where NOME = 'CONTA A RECEBER'");
    EXPECT_EQ(settleTitle(dm, receber, 2, QDate(2024, 6, 1)), SettlementResult::Settled);
    EXPECT_EQ(titleRow(banco(), receber, 2), "PAGO|01/06/2024");
    EXPECT_EQ(movementRows(banco()), "");
    EXPECT_EQ(dayRows(banco()), "");
}

// Two movements of the title's value on its payment day besides its own: one
// on the same account and document but described otherwise (and stored
// first), one of another document. Deleting the settled title takes back its
// own only; a down payment is found on the document's own account.
TEST_F(TitleSettlement, DeletingASettledTitleTakesBackOnlyItsOwnPosting) {
    struct Case {
        const DocumentKind& kind;
        qint64 conta;
        const char* descricao;
        const char* documento;
        const char* diaDepois;  // the day row once the title is deleted
    };
    const Case casos[] = {
        {receber, kContaAReceber, "1ª PARCELA", "NV 004512", "10/05/2024|1000|null|1000"},
        {pagar, kContaAPagar, "2ª PARCELA", "NC 778", "10/05/2024|null|1000|-1000"},
        {pagar, kCompra, "ENTRADA - COMPRA 9", "NC 778", "10/05/2024|null|1000|-1000"},
        {receber, kVenda, "VENDA À VISTA", "NV 004512", "10/05/2024|1000|null|1000"},
    };
    const QDate dia(2024, 5, 10);
    for (const Case& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        banco().ExecuteDirect("delete from TMOV_CAIXA");
        banco().ExecuteDirect("delete from TCAIXA_DIARIO");
        const qint64 documento = caso.kind.linkColumn == "VENDA" ? 7 : 9;
        titulo(caso.kind, 1, 500, documento, "PAGO", caso.descricao, "2024-05-10");
        dm.atualizar_caixa(caso.conta, caso.documento, 500, dia, "", "OUTRO TÍTULO");
        dm.atualizar_caixa(caso.conta, "NV 999", 500, dia, "", caso.descricao);
        dm.atualizar_caixa(caso.conta, caso.documento, 500, dia, "", caso.descricao);
        const qint64 proprio = Query::scalarInt(banco(), "select max(CODIGO) from TMOV_CAIXA");

        EXPECT_TRUE(deleteTitle(dm, caso.kind, 1));
        EXPECT_EQ(titleRow(banco(), caso.kind, 1), "");
        EXPECT_EQ(Query::scalarInt(banco(), "select count(*) from TMOV_CAIXA"), 2);
        EXPECT_EQ(
            Query::scalarInt(
                banco(),
                QStringLiteral("select count(*) from TMOV_CAIXA where CODIGO = %1").arg(proprio)),
            0);
        EXPECT_EQ(dayRows(banco()), caso.diaDepois);
    }
}

// An open title is deleted without touching the cash book, and so is a
// settled one whose posting is not there (settled without the account, or
// its movement of another value).
TEST_F(TitleSettlement, DeletingWithoutAnOwnPostingLeavesTheCashBook) {
    dm.atualizar_caixa(kContaAReceber, "NV 004512", 499.99, QDate(2024, 5, 10), "", "1ª PARCELA");
    dm.atualizar_caixa(kContaAReceber, "", 80, QDate(2024, 5, 10), "", "AVULSO");
    const std::string dias = dayRows(banco());
    const std::string movimentos = movementRows(banco());
    titulo(receber, 1, 500, 7, "PAGO", "1ª PARCELA", "2024-05-10");
    titulo(receber, 2, 80, 7, "ABERTO", "AVULSO");
    titulo(receber, 3, 80, 0, "PAGO", "AVULSO", "2024-05-11");
    for (const qint64 codigo : {1, 2, 3}) {
        SCOPED_TRACE(codigo);
        EXPECT_TRUE(deleteTitle(dm, receber, codigo));
        EXPECT_EQ(titleRow(banco(), receber, codigo), "");
    }
    EXPECT_FALSE(deleteTitle(dm, receber, 1));
    EXPECT_EQ(dayRows(banco()), dias);
    EXPECT_EQ(movementRows(banco()), movimentos);
}

// The database refuses the movement after the title was written, or the
// title's deletion after its movement was taken back: all stays as it was.
TEST_F(TitleSettlement, AFailureInTheMiddleLeavesTitleAndCashBookAsTheyWere) {
    banco().ExecuteDirect("create exception E_FALHA_FORCADA 'falha forçada'");
    titulo(receber, 1, 700, 7, "ABERTO", "1ª PARCELA");
    titulo(receber, 2, 300, 7, "ABERTO", "2ª PARCELA");
    ASSERT_EQ(settleTitle(dm, receber, 2, QDate(2024, 5, 10)), SettlementResult::Settled);
    const std::string dias = dayRows(banco());
    const std::string movimentos = movementRows(banco());
    dm.TBCONTREC->Open();

    banco().ExecuteDirect(
        "create trigger T_FALHA_MOV for TMOV_CAIXA before insert as"
        " begin exception E_FALHA_FORCADA; end");
    EXPECT_THROW(settleTitle(dm, receber, 1, QDate(2024, 5, 10)), DatabaseError);
    EXPECT_EQ(titleRow(banco(), receber, 1), "ABERTO|null");
    ASSERT_TRUE(dm.TBCONTREC->Locate("CODIGO", 1));
    EXPECT_EQ(dm.TBCONTREC->FieldByName("ESTADO").AsString(), "ABERTO");
    EXPECT_EQ(dayRows(banco()), dias);
    EXPECT_EQ(movementRows(banco()), movimentos);
    banco().ExecuteDirect("drop trigger T_FALHA_MOV");

    banco().ExecuteDirect(
        "create trigger T_FALHA_TITULO for TCONTREC before delete as"
        " begin exception E_FALHA_FORCADA; end");
    EXPECT_THROW(deleteTitle(dm, receber, 2), DatabaseError);
    EXPECT_EQ(titleRow(banco(), receber, 2), "PAGO|10/05/2024");
    EXPECT_EQ(dayRows(banco()), dias);
    EXPECT_EQ(movementRows(banco()), movimentos);
}

// A movement taken back lowers its day's sums as its account's nature says;
// the day row stays at zero; one that is gone is not taken back twice.
TEST_F(TitleSettlement, EstornarCaixaReversesOneMovement) {
    const QDate dia(2024, 7, 1);
    dm.atualizar_caixa(kVenda, "NV 1", 150, dia, "", "VENDA 1");
    dm.atualizar_caixa(kCompra, "NC 1", 40, dia, "", "COMPRA 1");
    EXPECT_TRUE(dm.estornar_caixa(2));
    EXPECT_EQ(dayRows(banco()), "01/07/2024|150|0|150");
    EXPECT_TRUE(dm.estornar_caixa(1));
    EXPECT_FALSE(dm.estornar_caixa(1));
    EXPECT_EQ(dayRows(banco()), "01/07/2024|0|0|0");
    EXPECT_EQ(movementRows(banco()), "");
}

// Two desktops settle one receivable through the server: the first holds
// it in its open operation while the second tries; the second is refused as
// already settled, and the title is posted once.
TEST(TitleSettlementDesktops, TwoDesktopsSettlingOneTitlePostItOnce) {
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
    TDM primeiro;
    connect(primeiro);
    Connection& banco = *primeiro.SQLConnection1;
    banco.ExecuteDirect(
        "insert into TCONTREC (CODIGO, VALOR, VENDA, ESTADO, DESCRICAO, DATA_VENCIMENTO)"
        " values (1, 2350.4, 0, 'ABERTO', '3ª PARCELA', '2024-05-01')");

    SettlementResult doSegundo = SettlementResult::Settled;
    {
        TransactionScope operacao(banco);
        ASSERT_EQ(settleTitle(primeiro, receber, 1, QDate(2024, 5, 20)), SettlementResult::Settled);
        std::thread segundo([&] {
            try {
                TDM desktop;
                connect(desktop);
                doSegundo = settleTitle(desktop, receber, 1, QDate(2024, 5, 21));
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
        });
        operacao.Commit();
        segundo.join();
    }
    EXPECT_EQ(doSegundo, SettlementResult::AlreadySettled);
    EXPECT_EQ(titleRow(banco, receber, 1), "PAGO|20/05/2024");
    EXPECT_EQ(movementRows(banco), "1|20/05/2024|2350,4|2||3ª PARCELA");
    EXPECT_EQ(dayRows(banco), "20/05/2024|2350,4|null|2350,4");
}

}  // namespace
