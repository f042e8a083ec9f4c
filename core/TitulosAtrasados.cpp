#include "core/TitulosAtrasados.h"

#include <ibase.h>

#include <QThread>
#include <exception>

#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

namespace {

// A conflict with another desktop marking the same titles lasts as long as
// its transaction: a few tries a moment apart outlast it.
constexpr int kTentativas = 3;
constexpr int kEsperaEntreTentativasMs = 200;

bool isUpdateConflict(const DatabaseError& error) {
    const long code = error.engineCode();
    return code == isc_deadlock || code == isc_lock_conflict || code == isc_update_conflict;
}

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

int marcarTitulosAtrasados(Connection& connection, const QString& table, const QDate& today) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            return marcarUmaVez(connection, table, today);
        } catch (const DatabaseError& error) {
            if (tentativa >= kTentativas || !isUpdateConflict(error))
                throw;
        }
        QThread::msleep(kEsperaEntreTentativasMs * tentativa);
    }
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
