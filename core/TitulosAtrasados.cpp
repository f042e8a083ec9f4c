#include "core/TitulosAtrasados.h"

#include <exception>

#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

namespace {

// The titles are read in table order ("+ 0" keeps the due-date index out):
// nearly every title of a database some years old is past due, and going
// through the index would only add a look-up per row (twice the work).
int marcarUmaVez(Connection& connection, const QString& table, const QDate& today) {
    Query query(connection);
    query.SQL() << QStringLiteral("update ") + table << QStringLiteral("set ESTADO = 'ATRASADO'")
                << QStringLiteral("where DATA_VENCIMENTO + 0 < :data")
                << QStringLiteral(
                       "and ESTADO not in ('Pago', 'pago', 'PAGO', "
                       "'Cancelado', 'cancelado', 'CANCELADO', 'ATRASADO')");
    query.ParamByName(QStringLiteral("data")).setAsDate(today);
    query.ExecSQL();
    return query.RowsAffected();
}

}  // namespace

// Another desktop starting at the same moment marks the same titles: the
// operation waits for it and runs again, then finds them marked.
int marcarTitulosAtrasados(Connection& connection, const QString& table, const QDate& today) {
    return runOperation(connection, [&] { return marcarUmaVez(connection, table, today); });
}

bool marcarAtrasadosNaPartida(Connection& connection, const QDate& today) {
    bool marcados = true;
    for (const QString& table : {QStringLiteral("TCONTREC"), QStringLiteral("TCONTPAG")}) {
        try {
            marcarTitulosAtrasados(connection, table, today);
        } catch (const std::exception& error) {
            qWarning("Marcação de títulos atrasados em %s deixada para a próxima entrada: %s",
                     qUtf8Printable(table), error.what());
            marcados = false;
        }
    }
    return marcados;
}
