// The cash-book posting of the data module. Several desktops post at once on
// one server database, so a posting is one transaction that finds its day row
// in the database by date, changes the day's sums by relative updates and
// stores the movement; the unique date of TCAIXA_DIARIO keeps one row per day.
// The day row is the row nearly every operation with money changes: it is
// changed at the end of the outermost operation, after its other shared rows
// (changeAtEnd, core/SharedRows.h), and held for the shortest time.
#include <optional>

#include "core/SharedRows.h"
#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/data/ReadAgain.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"

namespace {

const QString kCaixaDiario = QStringLiteral("TCAIXA_DIARIO");
const QString kMovCaixa = QStringLiteral("TMOV_CAIXA");
const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");

// How far back a new day row looks for the balance of an earlier day.
constexpr int kDiasSaldoAnterior = 365;
// Day-row creations refused because another desktop stored the date first.
// The program never deletes a day row, so the next reading finds that
// desktop's row.
constexpr int kDayRowAttempts = 3;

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

// The day row of the date, created when the date has none. A new row
// refused on its date means another desktop stored this date first (its row
// committed, and so read at once): that desktop's row is used. One refused on
// its code (the generator behind rows stored with codes of their own) goes on
// with the next code, as every insert that takes a code does.
qint64 dayRowFor(Connection& connection, const QDate& data) {
    for (int attempt = 1;; ++attempt) {
        if (const std::optional<qint64> stored = storedDayRow(connection, data))
            return *stored;
        const double saldoAnterior = previousBalance(connection, data);
        const std::optional<qint64> created = insertWithNewCodeUnlessStored(
            connection, kCaixaDiario,
            [&](qint64 codigo) { insertDayRow(connection, codigo, data, saldoAnterior); });
        if (created)
            return *created;
        if (attempt >= kDayRowAttempts)
            throw ConcurrentChangeError();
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

struct Movement {
    qint64 conta;
    QString documento;
    double valor;
    QDate data;
    QString descricao;
};

void insertMovement(Connection& connection, qint64 codigo, qint64 dayRow,
                    const Movement& movement) {
    Query insert(connection);
    insert.SQL() << QStringLiteral(
                        "insert into TMOV_CAIXA (CODIGO, DATA, VALOR, CONTA, CAIXA_DIARIO,"
                        " DOCUMENTO, DESCRICAO)")
                 << QStringLiteral(
                        "values (:codigo, :data, :valor, :conta, :caixa_diario, :documento,"
                        " :descricao)");
    insert.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insert.ParamByName(QStringLiteral("data")).setAsDate(movement.data);
    insert.ParamByName(QStringLiteral("valor")).setAsFloat(movement.valor);
    insert.ParamByName(QStringLiteral("conta")).setAsInteger(movement.conta);
    insert.ParamByName(QStringLiteral("caixa_diario")).setAsInteger(dayRow);
    insert.ParamByName(QStringLiteral("documento")).setAsString(movement.documento);
    insert.ParamByName(QStringLiteral("descricao")).setAsString(movement.descricao);
    insert.ExecSQL();
}

// The loaded rows show what was stored, and each dataset stands on the
// posting's row.
void showPosting(ClientDataset& dias, ClientDataset& movimentos, const Posting& posting) {
    const QString codigo = QStringLiteral("CODIGO");
    if (dias.Active() && showStoredRow(&dias, posting.dayRow))
        dias.Locate(codigo, posting.dayRow);
    if (movimentos.Active() && showStoredRow(&movimentos, posting.movement))
        movimentos.Locate(codigo, posting.movement);
}

}  // namespace

// One operation (runOperation): a posting that met another desktop's change
// on the day row is run again from its start; inside a caller's operation it
// is part of that operation, which is repeated whole. The movement's code is
// taken at once; the day row is found (or made) and changed at the end, and
// the movement stored under it then.
void TDM::atualizar_caixa(qint64 conta, const QString& documento, double valor, const QDate& data,
                          const QString& /*natureza*/, const QString& descricao, qint64 codigo) {
    Connection& connection = *SQLConnection1;
    runOperation(connection, [&] {
        const std::optional<QString> natureza = accountNature(connection, conta);
        if (!natureza)
            return;  // nothing written; a caller's operation goes on
        const qint64 movimento = codigo > 0 ? codigo : nextCode(connection, kMovCaixa);
        changeAtEnd(connection, sharedrows::kCaixaDoDia, data.toJulianDay(),
                    [this, &connection, natureza = *natureza, movimento,
                     movement = Movement{conta, documento, valor, data, descricao}] {
                        const qint64 dayRow = dayRowFor(connection, movement.data);
                        addToDaySums(connection, dayRow, natureza, movement.valor);
                        const qint64 stored =
                            insertWithTakenCode(connection, kMovCaixa, movimento, [&](qint64 code) {
                                insertMovement(connection, code, dayRow, movement);
                            });
                        afterCommit(connection, [this, posting = Posting{dayRow, stored}] {
                            showPosting(*TBCAIXADIARIO, *TBMOV_CAIXA, posting);
                        });
                    });
    });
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

// The date of the day row; nothing when the row is gone.
std::optional<QDate> dayRowDate(Connection& connection, qint64 dayRow) {
    Query query(connection);
    query.SQL() << QStringLiteral("select DATA from TCAIXA_DIARIO where CODIGO = :codigo");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(dayRow);
    query.Open();
    if (query.Eof())
        return std::nullopt;
    return query.Fields(0).AsDate();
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
// row's sums once; the day row's sums change at the end, as a posting's do.
bool TDM::estornar_caixa(qint64 movimento) {
    Connection& connection = *SQLConnection1;
    return runOperation(connection, [&] {
        const std::optional<StoredMovement> stored = storedMovement(connection, movimento);
        const std::optional<QDate> dia =
            stored ? dayRowDate(connection, stored->dayRow) : std::nullopt;
        if (!dia)
            return false;
        deleteMovement(connection, movimento);
        const std::optional<QString> natureza = accountNature(connection, stored->conta);
        changeAtEnd(connection, sharedrows::kCaixaDoDia, dia->toJulianDay(),
                    [this, &connection, natureza, taken = *stored, movimento] {
                        if (natureza)
                            addToDaySums(connection, taken.dayRow, *natureza, -taken.valor);
                        afterCommit(connection, [this, posting = Posting{taken.dayRow, movimento}] {
                            showStoredRow(TBCAIXADIARIO, posting.dayRow);
                            showStoredRow(TBMOV_CAIXA, posting.movement);
                        });
                    });
        return true;
    });
}
