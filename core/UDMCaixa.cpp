// The cash-book posting of the data module. Several desktops post at once on
// one server database, so a posting is one transaction that finds its day row
// in the database by date, changes the day's sums by relative updates and
// stores the movement; the unique date of TCAIXA_DIARIO keeps one row per day.
#include <optional>

#include "core/UDM.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"

namespace {

const QString kCaixaDiario = QStringLiteral("TCAIXA_DIARIO");
const QString kMovCaixa = QStringLiteral("TMOV_CAIXA");
const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");

// How far back a new day row looks for the balance of an earlier day.
constexpr int kDiasSaldoAnterior = 365;
// Day-row creations refused because another desktop stored the date or the
// code first.
constexpr int kDayRowAttempts = 20;

struct Posting {
    qint64 dayRow;
    qint64 movement;
};

// The account's NATUREZA; nothing when the account does not exist.
std::optional<QString> accountNature(Connection& connection, qint64 conta) {
    Query query(connection);
    query.SQL() << QStringLiteral("select NATUREZA from TCONTAS where CODIGO = :conta");
    query.ParamByName(QStringLiteral("conta")).setAsInteger(conta);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.FieldByName(QStringLiteral("NATUREZA")).AsString();
}

std::optional<qint64> storedDayRow(Connection& connection, const QDate& data) {
    Query query(connection);
    query.SQL() << QStringLiteral("select CODIGO from TCAIXA_DIARIO where DATA = :data");
    query.ParamByName(QStringLiteral("data")).setAsDate(data);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

// SALDO_DIA of the nearest earlier day row within the look-back; 0 without one.
double previousBalance(Connection& connection, const QDate& data) {
    return Query::scalarFloat(
        connection,
        QStringLiteral("select first 1 SALDO_DIA from TCAIXA_DIARIO"
                       " where DATA < :data and DATA >= :desde order by DATA desc"),
        {{QStringLiteral("data"), data},
         {QStringLiteral("desde"), data.addDays(-kDiasSaldoAnterior)}});
}

void insertDayRow(Connection& connection, qint64 codigo, const QDate& data, double saldoAnterior) {
    Query insert(connection);
    insert.SQL() << QStringLiteral("insert into TCAIXA_DIARIO (CODIGO, DATA, SALDO_ANTERIOR)")
                 << QStringLiteral("values (:codigo, :data, :saldo_anterior)");
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insert.ParamByName(QStringLiteral("data")).setAsDate(data);
    insert.ParamByName(QStringLiteral("saldo_anterior")).setAsFloat(saldoAnterior);
    insert.ExecSQL();
}

// The day row of the date, created when the date has none. A refusal of the
// new row means another desktop stored this date (or took this code) first:
// the date is read again and that desktop's row is used.
qint64 dayRowFor(Connection& connection, const QDate& data) {
    for (int attempt = 1;; ++attempt) {
        if (const std::optional<qint64> stored = storedDayRow(connection, data))
            return *stored;
        const double saldoAnterior = previousBalance(connection, data);
        const qint64 codigo = nextCode(connection, kCaixaDiario);
        try {
            insertDayRow(connection, codigo, data, saldoAnterior);
            return codigo;
        } catch (const DatabaseError& error) {
            if (!error.isDuplicateKey() || attempt >= kDayRowAttempts)
                throw;
        }
        backOffBeforeRetry(attempt);
    }
}

// Entries raise VALOR_ENTRADAS and SALDO_DIA, exits raise VALOR_SAIDAS and
// lower SALDO_DIA; any other nature leaves the sums as they are.
void addToDaySums(Connection& connection, qint64 dayRow, const QString& natureza, double valor) {
    if (natureza == kReceita) {
        addToColumn(connection, kCaixaDiario, QStringLiteral("VALOR_ENTRADAS"), valor, dayRow);
        addToColumn(connection, kCaixaDiario, QStringLiteral("SALDO_DIA"), valor, dayRow);
    } else if (natureza == kDespesa) {
        addToColumn(connection, kCaixaDiario, QStringLiteral("VALOR_SAIDAS"), valor, dayRow);
        addToColumn(connection, kCaixaDiario, QStringLiteral("SALDO_DIA"), -valor, dayRow);
    }
}

qint64 insertMovement(Connection& connection, qint64 dayRow, qint64 conta, const QString& documento,
                      double valor, const QDate& data, const QString& descricao) {
    return insertWithNewCode(connection, kMovCaixa, [&](qint64 codigo) {
        Query insert(connection);
        insert.SQL() << QStringLiteral(
                            "insert into TMOV_CAIXA (CODIGO, DATA, VALOR, CONTA, CAIXA_DIARIO,"
                            " DOCUMENTO, DESCRICAO)")
                     << QStringLiteral(
                            "values (:codigo, :data, :valor, :conta, :caixa_diario, :documento,"
                            " :descricao)");
        insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
        insert.ParamByName(QStringLiteral("data")).setAsDate(data);
        insert.ParamByName(QStringLiteral("valor")).setAsFloat(valor);
        insert.ParamByName(QStringLiteral("conta")).setAsInteger(conta);
        insert.ParamByName(QStringLiteral("caixa_diario")).setAsInteger(dayRow);
        insert.ParamByName(QStringLiteral("documento")).setAsString(documento);
        insert.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
        insert.ExecSQL();
    });
}

// The loaded rows show what was stored, and each dataset stands on the
// posting's row.
void showPosting(ClientDataset& dias, ClientDataset& movimentos, const Posting& posting) {
    const QString codigo = QStringLiteral("CODIGO");
    if (dias.Active() && dias.RefreshRecord(posting.dayRow))
        dias.Locate(codigo, posting.dayRow);
    if (movimentos.Active() && movimentos.RefreshRecord(posting.movement))
        movimentos.Locate(codigo, posting.movement);
}

}  // namespace

// One operation (runOperation): a posting that met another desktop's change
// on the day row is run again from its start; inside a caller's operation it
// is part of that operation, which is repeated whole.
void TDM::atualizar_caixa(qint64 conta, const QString& documento, double valor, const QDate& data,
                          const QString& /*natureza*/, const QString& descricao) {
    Connection& connection = *SQLConnection1;
    const std::optional<Posting> posting =
        runOperation(connection, [&](TransactionScope& scope) -> std::optional<Posting> {
            const std::optional<QString> natureza = accountNature(connection, conta);
            if (!natureza)
                return std::nullopt;  // nothing written; a caller's operation goes on
            const qint64 dayRow = dayRowFor(connection, data);
            addToDaySums(connection, dayRow, *natureza, valor);
            const qint64 movement =
                insertMovement(connection, dayRow, conta, documento, valor, data, descricao);
            // Rolled back later by the caller's transaction, they show the
            // database's state again.
            scope.involve(TBCAIXADIARIO, dayRow);
            scope.involve(TBMOV_CAIXA, movement);
            return Posting{dayRow, movement};
        });
    if (posting)
        showPosting(*TBCAIXADIARIO, *TBMOV_CAIXA, *posting);
}

namespace {

struct StoredMovement {
    double valor = 0;
    qint64 conta = 0;
    qint64 dayRow = 0;
};

std::optional<StoredMovement> storedMovement(Connection& connection, qint64 movimento) {
    Query query(connection);
    query.SQL() << QStringLiteral(
                       "select VALOR, CONTA, CAIXA_DIARIO from TMOV_CAIXA where CODIGO = :codigo")
                << QStringLiteral("with lock");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(movimento);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return StoredMovement{query.FieldByName(QStringLiteral("VALOR")).AsFloat(),
                          query.FieldByName(QStringLiteral("CONTA")).AsInteger(),
                          query.FieldByName(QStringLiteral("CAIXA_DIARIO")).AsInteger()};
}

bool dayRowExists(Connection& connection, qint64 dayRow) {
    return Query::scalarInt(
               connection,
               QStringLiteral("select count(*) from TCAIXA_DIARIO where CODIGO = :codigo"),
               {{QStringLiteral("codigo"), dayRow}}) > 0;
}

void deleteMovement(Connection& connection, qint64 movimento) {
    Query remove(connection);
    remove.SQL() << QStringLiteral("delete from TMOV_CAIXA where CODIGO = :codigo");
    remove.ParamByName(QStringLiteral("codigo")).setAsInteger(movimento);
    remove.ExecSQL();
}

}  // namespace

// One operation, or part of the caller's: the movement is read (and held)
// inside it, so two desktops taking the same movement back lower the day
// row's sums once.
bool TDM::estornar_caixa(qint64 movimento) {
    Connection& connection = *SQLConnection1;
    const std::optional<Posting> taken =
        runOperation(connection, [&](TransactionScope& scope) -> std::optional<Posting> {
            const std::optional<StoredMovement> stored = storedMovement(connection, movimento);
            if (!stored || !dayRowExists(connection, stored->dayRow))
                return std::nullopt;
            if (const std::optional<QString> natureza = accountNature(connection, stored->conta))
                addToDaySums(connection, stored->dayRow, *natureza, -stored->valor);
            deleteMovement(connection, movimento);
            scope.involve(TBCAIXADIARIO, stored->dayRow);
            scope.involve(TBMOV_CAIXA, movimento);
            return Posting{stored->dayRow, movimento};
        });
    if (!taken)
        return false;
    if (TBCAIXADIARIO->Active())
        TBCAIXADIARIO->RefreshRecord(taken->dayRow);
    if (TBMOV_CAIXA->Active())
        TBMOV_CAIXA->RefreshRecord(taken->movement);
    return true;
}
