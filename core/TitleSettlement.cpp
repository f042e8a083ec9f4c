/*
 * Settles and deletes payable and receivable titles, each as one transaction that also writes or
 * reverses the cash posting. Each public function runs a private operation through
 * readingBackAfterError, passing a second lambda that reads the title again without a lock. That
 * lambda decides whether the operation went through when its answer was lost after the commit.
 * Inside each operation, heldTitle reads and locks the title first, the state check decides
 * whether anything is written, and scope.involve names the changed rows of the title chain. At the
 * end the chain's dataset shows the title, plus any rest title the typed settlement made.
 */
#include "core/TitleSettlement.h"

#include <cmath>
#include <optional>

#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"

namespace {

// A rest of a cent or less is no rest.
constexpr double kRestoMinimo = 0.01;
// Amounts closer than this are the amount stored.
constexpr double kMeioCentavo = 0.005;
const QString kEstadoAberto = QStringLiteral("ABERTO");

// heldTitle fills every field; storedTitle fills only estado, valor and pagamento and leaves the
// rest at their defaults.
struct StoredTitle {
    QString estado;
    double valor = 0;
    qint64 documento = 0;
    QString descricao;
    QDate pagamento;
    QVariant parte;
    QDate dataDocumento;
};

// The title as stored, held until the operation ends: a second desktop
// settling it waits, then runs again and reads it settled.
std::optional<StoredTitle> heldTitle(Connection& connection, const DocumentKind& kind,
                                     qint64 titulo) {
    Query query(connection);
    // The kind's own column names are aliased to DOCUMENTO, PARTE and DATA_DOCUMENTO, so the reads
    // below stay the same for every kind.
    query.SQL() << QStringLiteral(
                       "select ESTADO, VALOR, %1 as DOCUMENTO, DESCRICAO, DATA_PAGAMENTO,")
                       .arg(sqlIdentifier(kind.linkColumn))
                << QStringLiteral("%1 as PARTE, %2 as DATA_DOCUMENTO")
                       .arg(sqlIdentifier(kind.partyColumn), sqlIdentifier(kind.titleDateColumn))
                << QStringLiteral("from %1 where CODIGO = :codigo with lock")
                       .arg(sqlIdentifier(kind.titleTable));
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(titulo);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return StoredTitle{query.FieldByName(QStringLiteral("ESTADO")).AsString(),
                       query.FieldByName(QStringLiteral("VALOR")).AsFloat(),
                       query.FieldByName(QStringLiteral("DOCUMENTO")).AsInteger(),
                       query.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                       query.FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate(),
                       query.FieldByName(QStringLiteral("PARTE")).Value(),
                       query.FieldByName(QStringLiteral("DATA_DOCUMENTO")).AsDate()};
}

// Only the state and payment date change; VALOR, DESCRICAO and the due date keep their stored
// values.
void markSettled(Connection& connection, const DocumentKind& kind, qint64 titulo,
                 const QDate& pagamento) {
    Query update(connection);
    update.SQL() << QStringLiteral("update %1").arg(sqlIdentifier(kind.titleTable))
                 << QStringLiteral("set ESTADO = :estado, DATA_PAGAMENTO = :pagamento")
                 << QStringLiteral("where CODIGO = :codigo");
    update.ParamByName(QStringLiteral("estado")).setAsString(kEstadoPago);
    update.ParamByName(QStringLiteral("pagamento")).setAsDate(pagamento);
    update.ParamByName(QStringLiteral("codigo")).setAsInteger(titulo);
    update.ExecSQL();
}

// Unlike markSettled, this also overwrites DESCRICAO, VALOR and DATA_VENCIMENTO, so a settled
// title holds the value paid and not the value it was opened with.
void writeTypedSettlement(Connection& connection, const DocumentKind& kind, qint64 titulo,
                          const TypedSettlement& typed) {
    Query update(connection);
    update.SQL() << QStringLiteral("update %1").arg(sqlIdentifier(kind.titleTable))
                 << QStringLiteral("set ESTADO = :estado, DATA_PAGAMENTO = :pagamento,")
                 << QStringLiteral("DESCRICAO = :descricao, VALOR = :valor,")
                 << QStringLiteral("DATA_VENCIMENTO = :vencimento where CODIGO = :codigo");
    update.ParamByName(QStringLiteral("estado")).setAsString(kEstadoPago);
    update.ParamByName(QStringLiteral("pagamento")).setAsDate(typed.pagamento);
    update.ParamByName(QStringLiteral("descricao")).setAsString(typed.descricao);
    update.ParamByName(QStringLiteral("valor")).setAsFloat(typed.valor);
    update.ParamByName(QStringLiteral("vencimento")).setAsDate(typed.vencimento);
    update.ParamByName(QStringLiteral("codigo")).setAsInteger(titulo);
    update.ExecSQL();
}

// The open title of the rest: the settled title's document, party and
// document date, with the typed due date and description.
qint64 storeRest(Connection& connection, const DocumentKind& kind, const StoredTitle& title,
                 const TypedSettlement& typed, double resto) {
    // insertWithNewCode supplies the new code and returns it; the lambda only writes the row with
    // that code.
    return insertWithNewCode(connection, kind.titleTable, [&](qint64 codigo) {
        Query insert(connection);
        insert.SQL()
            << QStringLiteral("insert into %1 (CODIGO, VALOR, %2, %3, DATA_VENCIMENTO,")
                   .arg(sqlIdentifier(kind.titleTable), sqlIdentifier(kind.linkColumn),
                        sqlIdentifier(kind.partyColumn))
            << QStringLiteral("%1, ESTADO, DESCRICAO)").arg(sqlIdentifier(kind.titleDateColumn))
            << QStringLiteral("values (:codigo, :valor, :documento, :parte, :vencimento,")
            << QStringLiteral(":data_documento, :estado, :descricao)");
        insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
        insert.ParamByName(QStringLiteral("valor")).setAsFloat(resto);
        insert.ParamByName(QStringLiteral("documento")).setAsInteger(title.documento);
        insert.ParamByName(QStringLiteral("parte")).setValue(title.parte);
        insert.ParamByName(QStringLiteral("vencimento")).setAsDate(typed.vencimento);
        insert.ParamByName(QStringLiteral("data_documento")).setAsDate(title.dataDocumento);
        insert.ParamByName(QStringLiteral("estado")).setAsString(kEstadoAberto);
        insert.ParamByName(QStringLiteral("descricao")).setAsString(typed.descricao);
        insert.ExecSQL();
    });
}

void removeTitle(Connection& connection, const DocumentKind& kind, qint64 titulo) {
    Query remove(connection);
    remove.SQL() << QStringLiteral("delete from %1 where CODIGO = :codigo")
                        .arg(sqlIdentifier(kind.titleTable));
    remove.ParamByName(QStringLiteral("codigo")).setAsInteger(titulo);
    remove.ExecSQL();
}

// When several accounts share the name, the lowest code is used; with none, the caller posts
// nothing.
std::optional<qint64> accountNamed(Connection& connection, const QString& nome) {
    Query query(connection);
    query.SQL() << QStringLiteral("select first 1 CODIGO from TCONTAS where NOME = :nome")
                << QStringLiteral("order by CODIGO");
    query.ParamByName(QStringLiteral("nome")).setAsString(nome);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

// The document settlement writes: the prefix and the note of the title's
// sale (purchase) when it is stored, else empty.
QString settlementDocument(Connection& connection, const DocumentKind& kind, qint64 documento) {
    Query query(connection);
    query.SQL() << QStringLiteral("select NR_NOTA from %1 where CODIGO = :documento")
                       .arg(sqlIdentifier(kind.headerTable));
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    query.Open();
    // A title whose sale or purchase header is not stored gets an empty document, which
    // ownMovement then matches against cash rows with no document.
    if (query.Eof())
        return {};
    return kind.documentPrefix + query.FieldByName(QStringLiteral("NR_NOTA")).AsString();
}

std::optional<qint64> ownMovement(Connection& connection, const DocumentKind& kind,
                                  const StoredTitle& title) {
    // A title with no payment date cannot match a posting by date, so no query runs.
    if (!title.pagamento.isValid())
        return std::nullopt;
    Query query(connection);
    query.SQL() << QStringLiteral("select first 1 TMOV_CAIXA.CODIGO from TMOV_CAIXA")
                << QStringLiteral("join TCONTAS on TCONTAS.CODIGO = TMOV_CAIXA.CONTA")
                << QStringLiteral("where TMOV_CAIXA.DATA = :data and TMOV_CAIXA.VALOR = :valor")
                << QStringLiteral("and TCONTAS.NATUREZA = :natureza")
                << QStringLiteral("and TCONTAS.NOME in (:conta_baixa, :conta_documento)")
                << QStringLiteral("and coalesce(TMOV_CAIXA.DOCUMENTO, '') = :documento")
                << QStringLiteral("order by case when TMOV_CAIXA.DESCRICAO = :descricao")
                << QStringLiteral("then 0 else 1 end, TMOV_CAIXA.CODIGO");
    query.ParamByName(QStringLiteral("data")).setAsDate(title.pagamento);
    query.ParamByName(QStringLiteral("valor")).setAsFloat(title.valor);
    query.ParamByName(QStringLiteral("natureza")).setAsString(kind.nature);
    query.ParamByName(QStringLiteral("conta_baixa")).setAsString(kind.settlementAccount);
    query.ParamByName(QStringLiteral("conta_documento")).setAsString(kind.cashAccount);
    query.ParamByName(QStringLiteral("documento"))
        .setAsString(settlementDocument(connection, kind, title.documento));
    query.ParamByName(QStringLiteral("descricao")).setAsString(title.descricao);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

// The settlement's cash posting on the kind's settlement account; none
// without that account.
void postSettlement(TDM& dm, const DocumentKind& kind, qint64 documento, double valor,
                    const QDate& pagamento, const QString& descricao) {
    Connection& connection = *dm.SQLConnection1;
    // Without the settlement account, the title is still settled inside the same operation but no
    // cash row is written.
    if (const std::optional<qint64> conta = accountNamed(connection, kind.settlementAccount))
        dm.atualizar_caixa(*conta, settlementDocument(connection, kind, documento), valor,
                           pagamento, kind.nature, descricao);
}

// The title as stored now, without holding it (read after an error).
std::optional<StoredTitle> storedTitle(Connection& connection, const DocumentKind& kind,
                                       qint64 titulo) {
    Query query(connection);
    query.SQL() << QStringLiteral("select ESTADO, VALOR, DATA_PAGAMENTO from %1")
                       .arg(sqlIdentifier(kind.titleTable))
                << QStringLiteral("where CODIGO = :codigo");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(titulo);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    StoredTitle title;
    title.estado = query.FieldByName(QStringLiteral("ESTADO")).AsString();
    title.valor = query.FieldByName(QStringLiteral("VALOR")).AsFloat();
    title.pagamento = query.FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate();
    return title;
}

// Whether the title stands settled as this settlement leaves it: its answer
// was lost after the commit.
bool settledAs(const std::optional<StoredTitle>& title, const QDate& pagamento,
               std::optional<double> valor = std::nullopt) {
    // With no value given, only state and date are compared. With a value, for example a stored
    // 99.996 against a typed 100.00, the difference of 0.004 is below half a cent, so the title
    // counts as settled with that value.
    return title && kEstadosQuitados.contains(title->estado) && title->pagamento == pagamento &&
           (!valor || std::abs(title->valor - *valor) < kMeioCentavo);
}

// The open title a settlement left with the rest, found again by what it holds.
qint64 storedRest(Connection& connection, const DocumentKind& kind, qint64 documento,
                  const TypedSettlement& typed, double resto) {
    // The newest matching open title is taken, so the rest this settlement just inserted is found
    // before an older rest of the same document; 0 means none was found.
    Query query(connection);
    query.SQL() << QStringLiteral("select first 1 CODIGO from %1 where %2 = :documento")
                       .arg(sqlIdentifier(kind.titleTable), sqlIdentifier(kind.linkColumn))
                << QStringLiteral("and ESTADO = :estado and DESCRICAO = :descricao")
                << QStringLiteral("and abs(VALOR - :resto) < :meio_centavo order by CODIGO desc");
    query.ParamByName(QStringLiteral("documento")).setAsInteger(documento);
    query.ParamByName(QStringLiteral("estado")).setAsString(kEstadoAberto);
    query.ParamByName(QStringLiteral("descricao")).setAsString(typed.descricao);
    query.ParamByName(QStringLiteral("resto")).setAsFloat(resto);
    query.ParamByName(QStringLiteral("meio_centavo")).setAsFloat(kMeioCentavo);
    query.Open();
    return query.Eof() ? 0 : query.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

// The operations themselves; their callers read the title again after an error.
SettlementResult storeSettlement(TDM& dm, const DocumentKind& kind, qint64 titulo,
                                 const QDate& pagamento);
// These are declared ahead of their definitions so the public functions below can call them.
TypedSettlementResult storeTypedSettlement(TDM& dm, const DocumentKind& kind, qint64 titulo,
                                           const TypedSettlement& typed,
                                           std::optional<StoredTitle>& before);
bool removeStoredTitle(TDM& dm, const DocumentKind& kind, qint64 titulo);

// showStoredRow is handed the title chain's dataset and the code, so the window sees the row as it
// is stored after the operation.
void showTitle(TDM& dm, const DocumentKind& kind, qint64 titulo) {
    showStoredRow(dm.dataset(kind.titleChain), titulo);
}

}  // namespace

SettlementResult settleTitle(TDM& dm, const DocumentKind& kind, qint64 titulo,
                             const QDate& pagamento) {
    Connection& connection = *dm.SQLConnection1;
    // On an error, the title is read again; if it stands settled with this payment date, the lost
    // answer is taken as Settled, otherwise nullopt is returned.
    const SettlementResult result =
        readingBackAfterError([&] { return storeSettlement(dm, kind, titulo, pagamento); },
                              [&]() -> std::optional<SettlementResult> {
                                  if (settledAs(storedTitle(connection, kind, titulo), pagamento))
                                      return SettlementResult::Settled;
                                  return std::nullopt;
                              });
    // The title is shown whatever the result, so the dataset matches what is stored.
    showTitle(dm, kind, titulo);
    return result;
}

namespace {

SettlementResult storeSettlement(TDM& dm, const DocumentKind& kind, qint64 titulo,
                                 const QDate& pagamento) {
    Connection& connection = *dm.SQLConnection1;
    return runOperation(connection, [&](TransactionScope& scope) {
        const std::optional<StoredTitle> title = heldTitle(connection, kind, titulo);
        if (!title)
            return SettlementResult::TitleNotFound;
        // This untyped path checks only the exact "PAGO" word, while the typed path checks every
        // word in kEstadosQuitados.
        if (title->estado == kEstadoPago)
            return SettlementResult::AlreadySettled;
        markSettled(connection, kind, titulo, pagamento);
        // The row is involved before the cash posting, so the dataset can show the title written
        // by this operation.
        scope.involve(dm.dataset(kind.titleChain), titulo);
        postSettlement(dm, kind, title->documento, title->valor, pagamento, title->descricao);
        return SettlementResult::Settled;
    });
}

}  // namespace

TypedSettlementResult settleTypedTitle(TDM& dm, const DocumentKind& kind, qint64 titulo,
                                       const TypedSettlement& typed) {
    Connection& connection = *dm.SQLConnection1;
    // The operation fills `before` with the title it read, so the read-back can rebuild the rest
    // from the value held before the settlement overwrote it.
    std::optional<StoredTitle> before;
    const TypedSettlementResult result = readingBackAfterError(
        [&] { return storeTypedSettlement(dm, kind, titulo, typed, before); },
        [&]() -> std::optional<TypedSettlementResult> {
            // An empty `before` means the operation failed before reading the title, so nothing is
            // known about it and no result is produced.
            if (!before ||
                !settledAs(storedTitle(connection, kind, titulo), typed.pagamento, typed.valor))
                return std::nullopt;
            // The rest is worked out as the operation did: a stored 100 paid with 60 leaves 40,
            // which is above a cent, so with restRow set the open 40 title is searched for; not
            // finding it gives 0.
            const double resto = before->valor - typed.valor;
            const bool comResto = typed.restRow && resto > kRestoMinimo;
            return TypedSettlementResult{
                SettlementResult::Settled,
                comResto ? storedRest(connection, kind, before->documento, typed, resto) : 0};
        });
    showTitle(dm, kind, titulo);
    // The rest title is shown only when one was made or found again.
    if (result.restTitle != 0)
        showTitle(dm, kind, result.restTitle);
    return result;
}

namespace {

TypedSettlementResult storeTypedSettlement(TDM& dm, const DocumentKind& kind, qint64 titulo,
                                           const TypedSettlement& typed,
                                           std::optional<StoredTitle>& before) {
    Connection& connection = *dm.SQLConnection1;
    return runOperation(connection, [&](TransactionScope& scope) {
        const std::optional<StoredTitle> title = heldTitle(connection, kind, titulo);
        // `before` is set before any check, so the read-back sees the title even when the
        // operation fails after this line.
        before = title;
        if (!title)
            return TypedSettlementResult{SettlementResult::TitleNotFound, 0};
        if (kEstadosQuitados.contains(title->estado))
            return TypedSettlementResult{SettlementResult::AlreadySettled, 0};
        writeTypedSettlement(connection, kind, titulo, typed);
        scope.involve(dm.dataset(kind.titleChain), titulo);
        postSettlement(dm, kind, title->documento, typed.valor, typed.pagamento, typed.descricao);
        // Equal values give no rest; an overpayment gives a negative rest, and a gap of a cent or
        // less, such as 100 against 99.995, is below kRestoMinimo, so neither makes a rest title.
        const double resto = title->valor != typed.valor ? title->valor - typed.valor : 0;
        if (!typed.restRow || resto <= kRestoMinimo)
            return TypedSettlementResult{SettlementResult::Settled, 0};
        const qint64 restante = storeRest(connection, kind, *title, typed, resto);
        // The new rest title is involved as well, so the dataset can show both rows.
        scope.involve(dm.dataset(kind.titleChain), restante);
        return TypedSettlementResult{SettlementResult::Settled, restante};
    });
}

}  // namespace

bool deleteTitle(TDM& dm, const DocumentKind& kind, qint64 titulo) {
    Connection& connection = *dm.SQLConnection1;
    const bool deleted = readingBackAfterError([&] { return removeStoredTitle(dm, kind, titulo); },
                                               [&]() -> std::optional<bool> {
                                                   // A title that is gone after the error is taken as
                                                   // deleted; one still stored leaves the result to
                                                   // readingBackAfterError.
                                                   if (!storedTitle(connection, kind, titulo))
                                                       return true;
                                                   return std::nullopt;
                                               });
    showTitle(dm, kind, titulo);
    return deleted;
}

namespace {

bool removeStoredTitle(TDM& dm, const DocumentKind& kind, qint64 titulo) {
    Connection& connection = *dm.SQLConnection1;
    return runOperation(connection, [&](TransactionScope& scope) {
        const std::optional<StoredTitle> title = heldTitle(connection, kind, titulo);
        if (!title)
            return false;
        // Only a title whose state is exactly "PAGO" has its posting reversed; the lookup uses the
        // stored date, value and description, so it must run before the delete.
        if (title->estado == kEstadoPago)
            if (const std::optional<qint64> movimento = ownMovement(connection, kind, *title))
                dm.estornar_caixa(*movimento);
        removeTitle(connection, kind, titulo);
        scope.involve(dm.dataset(kind.titleChain), titulo);
        return true;
    });
}

}  // namespace
