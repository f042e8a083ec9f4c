// The overdue marking reads only the titles it has still to mark (through the
// index on their due date "still to mark") and ends with exactly the titles
// the whole statement of every start marks: every title due before today
// whose state is none of the settled and cancelled words, none marked without
// a state, none ever unmarked.
#include <gtest/gtest.h>

#include "core/TitulosAtrasados.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

namespace {

const QDate kHoje(2026, 12, 15);

// Titles of every state word, case and due date around today.
void fillTitles(Connection& connection, const QString& table, const QString& partyColumn) {
    const char* estados[] = {"ABERTO",    "Aberto",    "PAGO",     "Pago",     "pago", "CANCELADO",
                             "Cancelado", "cancelado", "ATRASADO", "atrasado", "",     nullptr};
    const int dias[] = {-4000, -31, -1, 0, 1, 90};
    int codigo = 0;
    for (const char* estado : estados)
        for (int dia : dias) {
            Query insert(connection);
            insert.setSQL(QStringLiteral("insert into %1 (CODIGO, %2, VALOR, DATA_VENCIMENTO, "
                                         "ESTADO) values (:c, 1, 10, :v, :e)")
                              .arg(table, partyColumn));
            insert.ParamByName("c").setAsInteger(++codigo);
            insert.ParamByName("v").setAsDate(kHoje.addDays(dia));
            estado ? insert.ParamByName("e").setAsString(QString::fromLatin1(estado))
                   : insert.ParamByName("e").Clear();
            insert.ExecSQL();
        }
}

// The statement every start ran on every title.
void markEveryTitle(Connection& connection, const QString& table, const QDate& today) {
    Query update(connection);
    update.setSQL(QStringLiteral("update %1 set ESTADO = 'ATRASADO' where DATA_VENCIMENTO < :data "
                                 "and ESTADO not in ('Pago', 'pago', 'PAGO', 'Cancelado', "
                                 "'cancelado', 'CANCELADO')")
                      .arg(table));
    update.ParamByName("data").setAsDate(today);
    update.ExecSQL();
}

QStringList states(Connection& connection, const QString& table) {
    return queryRows(
        connection,
        QStringLiteral("select CODIGO, coalesce(ESTADO, 'null') from %1 order by 1").arg(table));
}

}  // namespace

TEST(TitulosAtrasados, MarksTheSameTitlesAsTheWholeStatement) {
    testdb::DatabaseFolder marked;
    testdb::DatabaseFolder whole;
    auto flat = testdb::openConnection(marked.mainPath(), "flat");
    auto every = testdb::openConnection(whole.mainPath(), "every");
    const std::pair<QString, QString> tables[] = {{"TCONTREC", "CLIENTE"},
                                                  {"TCONTPAG", "FORNECEDOR"}};
    for (const auto& [table, party] : tables) {
        SCOPED_TRACE(table.toStdString());
        fillTitles(*flat, table, party);
        fillTitles(*every, table, party);
        marcarTitulosAtrasados(*flat, table, kHoje);
        markEveryTitle(*every, table, kHoje);
        EXPECT_EQ(states(*flat, table), states(*every, table));
        EXPECT_EQ(marcarTitulosAtrasados(*flat, table, kHoje), 0);  // nothing left to mark

        // Between two starts: titles written with a past due date, a state set
        // back to open, a due date moved back; the next start is days later.
        for (Connection* connection : {flat.get(), every.get()})
            connection->ExecuteDirect(
                QStringLiteral("update %1 set ESTADO = 'ABERTO' where CODIGO in (1, 9)")
                    .arg(table));
        for (Connection* connection : {flat.get(), every.get()})
            connection->ExecuteDirect(
                QStringLiteral("update %1 set DATA_VENCIMENTO = '2020-01-01' where CODIGO = 6")
                    .arg(table));
        const QDate later = kHoje.addDays(3);
        marcarTitulosAtrasados(*flat, table, later);
        markEveryTitle(*every, table, later);
        EXPECT_EQ(states(*flat, table), states(*every, table));
    }
}
