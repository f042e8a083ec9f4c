/*
 * Writes hand-entered titles to the table a DocumentKind names, using the kind's own column names
 * for the link, the party and the title date. Both entry points bind the same nine values through
 * bindValues and run the write on the data module's first connection. Each then calls
 * showStoredRow on the kind's title dataset, so it shows the row just written. A new title gets
 * its code from insertWithNewCode, which passes the code to insertTitle. An alteration reports
 * whether any row matched the code.
 */
#include "finance/Titulos.h"

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"

namespace {

// An absent value clears the parameter, so the statement receives a null instead of a zero.
void bindOptional(Query& query, const QString& name, const std::optional<double>& value) {
    if (value)
        query.ParamByName(name).setAsFloat(*value);
    else
        query.ParamByName(name).Clear();
}

void bindOptional(Query& query, const QString& name, const std::optional<qint64>& value) {
    if (value)
        query.ParamByName(name).setAsInteger(*value);
    else
        query.ParamByName(name).Clear();
}

// An invalid QDate, such as a default-constructed one from a blank box, binds as null.
void bindDate(Query& query, const QString& name, const QDate& value) {
    if (value.isValid())
        query.ParamByName(name).setAsDate(value);
    else
        query.ParamByName(name).Clear();
}

void bindValues(Query& query, const TituloDigitado& titulo) {
    bindOptional(query, QStringLiteral("valor"), titulo.valor);
    bindOptional(query, QStringLiteral("documento"), titulo.documento);
    bindOptional(query, QStringLiteral("parte"), titulo.parte);
    bindDate(query, QStringLiteral("vencimento"), titulo.vencimento);
    bindDate(query, QStringLiteral("data_documento"), titulo.dataDocumento);
    bindDate(query, QStringLiteral("pagamento"), titulo.pagamento);
    query.ParamByName(QStringLiteral("estado")).setAsString(titulo.estado);
    // Cut to kDescricaoTituloMaxima, so a 30-character description stores only its first 25.
    query.ParamByName(QStringLiteral("descricao"))
        .setAsString(titulo.descricao.left(kDescricaoTituloMaxima));
}

void insertTitle(Connection& connection, const DocumentKind& kind, qint64 codigo,
                 const TituloDigitado& titulo) {
    Query insert(connection);
    // The table and column names come from the kind and go through sqlIdentifier, because SQL
    // cannot bind names as parameters; only the values are bound.
    insert.SQL() << QStringLiteral("insert into %1 (CODIGO, VALOR, %2, %3, DATA_VENCIMENTO, %4,")
                        .arg(sqlIdentifier(kind.titleTable), sqlIdentifier(kind.linkColumn),
                             sqlIdentifier(kind.partyColumn), sqlIdentifier(kind.titleDateColumn))
                 << QStringLiteral("DATA_PAGAMENTO, ESTADO, DESCRICAO)")
                 << QStringLiteral("values (:codigo, :valor, :documento, :parte, :vencimento,")
                 << QStringLiteral(":data_documento, :pagamento, :estado, :descricao)");
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    bindValues(insert, titulo);
    insert.ExecSQL();
}

// Blank dates and an unmatched party keep what the title holds.
int updateTitle(Connection& connection, const DocumentKind& kind, qint64 codigo,
                const TituloDigitado& titulo) {
    Query update(connection);
    update.SQL()
        << QStringLiteral("update %1 set VALOR = :valor, %2 = :documento,")
               .arg(sqlIdentifier(kind.titleTable), sqlIdentifier(kind.linkColumn))
        << QStringLiteral("%1 = coalesce(cast(:parte as integer), %1),")
               .arg(sqlIdentifier(kind.partyColumn))
        << QStringLiteral("DATA_VENCIMENTO = coalesce(cast(:vencimento as date), DATA_VENCIMENTO),")
        << QStringLiteral("%1 = coalesce(cast(:data_documento as date), %1),")
               .arg(sqlIdentifier(kind.titleDateColumn))
        << QStringLiteral("DATA_PAGAMENTO = coalesce(cast(:pagamento as date), DATA_PAGAMENTO),")
        << QStringLiteral("ESTADO = :estado, DESCRICAO = :descricao where CODIGO = :codigo");
    update.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    bindValues(update, titulo);
    update.ExecSQL();
    // The count is zero when no title has this code any more.
    return update.RowsAffected();
}

// The data module's loaded titles show the stored row.
void showTitle(TDM& dm, const DocumentKind& kind, qint64 codigo) {
    showStoredRow(dm.dataset(kind.titleChain), codigo);
}

}  // namespace

qint64 incluirTitulo(TDM& dm, const DocumentKind& kind, const TituloDigitado& titulo) {
    Connection& connection = *dm.SQLConnection1;
    const qint64 codigo = insertWithNewCode(connection, kind.titleTable, [&](qint64 code) {
        insertTitle(connection, kind, code, titulo);
    });
    showTitle(dm, kind, codigo);
    return codigo;
}

bool alterarTitulo(TDM& dm, const DocumentKind& kind, qint64 codigo, const TituloDigitado& titulo) {
    Connection& connection = *dm.SQLConnection1;
    const bool altered =
        runOperation(connection, [&] { return updateTitle(connection, kind, codigo, titulo) > 0; });
    // The dataset is refreshed whether or not a row matched.
    showTitle(dm, kind, codigo);
    return altered;
}
