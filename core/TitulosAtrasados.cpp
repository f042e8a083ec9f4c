#include "core/TitulosAtrasados.h"

#include <exception>

#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

namespace {

// The condition is the indexed expression itself: only the titles still to
// mark are read (those that fell due since the last start, and any written
// since with an earlier due date), not every title of the years behind.
int marcarUmaVez(Connection& connection, const QString& table, const QDate& today) {
    Query query(connection);
    query.SQL() << QStringLiteral("update ") + table << QStringLiteral("set ESTADO = 'ATRASADO'")
                << QStringLiteral("where (%1) < :data").arg(kVencimentoAMarcar);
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
