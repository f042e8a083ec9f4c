/*
 * Writes a document kind's title rows. Each public method is one runOperation on the connection.
 * Replace and remove first lock the header row, then read the document's title codes and delete
 * each title by its code; replace then inserts the plan's rows under fresh codes. The loaded
 * dataset joins the operation, and after it ends only the codes deleted or stored are shown again.
 * The helpers take table and column names from the DocumentKind through sqlIdentifier, and pass
 * every value as a parameter.
 */
#include "core/DocumentTitles.h"

#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"

namespace {

// Holds the header row until the operation ends: a second desktop replacing
// the same document's titles waits, then runs again and sees these.
void lockHeader(Connection& connection, const DocumentKind& kind, qint64 documento) {
    Query lock(connection);
    lock.SQL() << QStringLiteral("select CODIGO from %1").arg(sqlIdentifier(kind.headerTable))
               << QStringLiteral("where CODIGO = :documento with lock");
    lock.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    lock.Open();
}

// The codes are read before anything is deleted, so that they can be returned and the loaded
// dataset can be refreshed on exactly these rows afterwards.
std::vector<qint64> titleCodes(Connection& connection, const DocumentKind& kind, qint64 documento) {
    Query query(connection);
    query.SQL() << QStringLiteral("select CODIGO from %1").arg(sqlIdentifier(kind.titleTable))
                << QStringLiteral("where %1 = :documento").arg(sqlIdentifier(kind.linkColumn));
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    query.Open();
    std::vector<qint64> codes;
    for (; !query.Eof(); query.Next())
        codes.push_back(query.FieldByName(QStringLiteral("CODIGO")).AsInteger());
    return codes;
}

void deleteTitle(Connection& connection, const DocumentKind& kind, qint64 codigo) {
    Query remove(connection);
    remove.SQL() << QStringLiteral("delete from %1").arg(sqlIdentifier(kind.titleTable))
                 << QStringLiteral("where CODIGO = :codigo");
    remove.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    remove.ExecSQL();
}

// An invalid QDate, such as a title row with no payment date, is stored as SQL null.
void setDateOrNull(Query& query, const QString& name, const QDate& date) {
    if (date.isValid())
        query.ParamByName(name).setAsDate(date);
    else
        query.ParamByName(name).Clear();
}

// The link, party and date columns are filled from the plan (documento, parte, data), so every
// title of one plan carries the same document, party and date. Only value, due date, payment date,
// state and description come from the row.
void insertTitle(Connection& connection, const DocumentKind& kind, qint64 codigo,
                 const InstalmentPlan& plan, const TitleRow& row) {
    Query insert(connection);
    insert.SQL() << QStringLiteral("insert into %1 (CODIGO, VALOR, %2, %3, %4,")
                        .arg(sqlIdentifier(kind.titleTable), sqlIdentifier(kind.linkColumn),
                             sqlIdentifier(kind.partyColumn), sqlIdentifier(kind.titleDateColumn))
                 << QStringLiteral("DATA_VENCIMENTO, DATA_PAGAMENTO, ESTADO, DESCRICAO)")
                 << QStringLiteral("values (:codigo, :valor, :documento, :parte, :data,")
                 << QStringLiteral(":vencimento, :pagamento, :estado, :descricao)");
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insert.ParamByName(QStringLiteral("valor")).setAsFloat(row.valor);
    insert.ParamByName(QStringLiteral("documento")).setAsInteger(plan.documento);
    insert.ParamByName(QStringLiteral("parte")).setAsInteger(plan.parte);
    insert.ParamByName(QStringLiteral("data")).setAsDate(plan.data);
    setDateOrNull(insert, QStringLiteral("vencimento"), row.vencimento);
    setDateOrNull(insert, QStringLiteral("pagamento"), row.pagamento);
    insert.ParamByName(QStringLiteral("estado")).setAsString(row.estado);
    insert.ParamByName(QStringLiteral("descricao")).setAsString(row.descricao);
    insert.ExecSQL();
}

// The row count lets the caller tell an existing title (1) from one already gone (0).
int updateDueDate(Connection& connection, const DocumentKind& kind, qint64 codigo,
                  const QDate& vencimento) {
    Query update(connection);
    update.SQL() << QStringLiteral("update %1").arg(sqlIdentifier(kind.titleTable))
                 << QStringLiteral("set DATA_VENCIMENTO = :vencimento")
                 << QStringLiteral("where CODIGO = :codigo");
    update.ParamByName(QStringLiteral("vencimento")).setAsDate(vencimento);
    update.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    update.ExecSQL();
    return update.RowsAffected();
}

}  // namespace

DocumentTitles::DocumentTitles(const DocumentKind& kind, Connection& connection,
                               ClientDataset* loaded)
    : kind_(kind), connection_(connection), loaded_(loaded) {}

DocumentTitles DocumentTitles::ofDataModule(const DocumentKind& kind) {
    return DocumentTitles(kind, *DM->SQLConnection1, DM->dataset(kind.titleChain));
}

// Codes are handed out in the plan's order, so stored[i] is the code of plan.titulos[i].
std::vector<qint64> DocumentTitles::replace(const InstalmentPlan& plan) {
    std::vector<qint64> removed;
    std::vector<qint64> stored;
    runOperation(connection_, [&](TransactionScope& scope) {
        lockHeader(connection_, kind_, plan.documento);
        removed = titleCodes(connection_, kind_, plan.documento);
        for (const qint64 codigo : removed) deleteTitle(connection_, kind_, codigo);
        // The lambda may run again when the operation is retried. Clearing the list keeps a second
        // pass from adding its codes after those of the first; `removed` is reassigned on every
        // pass.
        stored.clear();
        for (const TitleRow& row : plan.titulos)
            stored.push_back(insertWithNewCode(connection_, kind_.titleTable, [&](qint64 codigo) {
                insertTitle(connection_, kind_, codigo, plan, row);
            }));
        scope.involve(loaded_);
    });
    // The loaded rows show what is stored now: deleted ones go, new ones come.
    showStoredRows(loaded_, removed);
    showStoredRows(loaded_, stored);
    return stored;
}

// Locks the header like replace, so a replace running at the same time ends before or after the
// delete, never interleaved with it.
int DocumentTitles::remove(qint64 documento) {
    std::vector<qint64> removed;
    runOperation(connection_, [&](TransactionScope& scope) {
        lockHeader(connection_, kind_, documento);
        removed = titleCodes(connection_, kind_, documento);
        for (const qint64 codigo : removed) deleteTitle(connection_, kind_, codigo);
        scope.involve(loaded_);
    });
    showStoredRows(loaded_, removed);
    return static_cast<int>(removed.size());
}

// No header lock is taken, because only one title's due date changes.
bool DocumentTitles::changeDueDate(qint64 titulo, const QDate& vencimento) {
    const bool changed = runOperation(connection_, [&](TransactionScope& scope) {
        scope.involve(loaded_);
        return updateDueDate(connection_, kind_, titulo, vencimento) > 0;
    });
    // The title is refreshed even when nothing changed, so a title another desktop deleted
    // disappears from the loaded dataset.
    showStoredRow(loaded_, titulo);
    return changed;
}
