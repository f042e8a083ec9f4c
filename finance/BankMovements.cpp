#include "finance/BankMovements.h"

#include <QVariant>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kSaldo = QStringLiteral("SALDO");
const QString kContas = QStringLiteral("TCONTA_BANCARIA");

// What a movement counts in the balance of one account.
struct BalanceShare {
    QVariant conta;
    double valor = 0;
};

// The share of the movement as stored now (nothing when it is gone), locked
// until the operation ends so that no other desktop changes it meanwhile.
BalanceShare storedShare(Connection& banco, qint64 codigo) {
    Query query(banco);
    query.SQL() << QStringLiteral("select NATUREZA, CONTA_BANCARIA, VALOR")
                << QStringLiteral("from TMOVIMENTACAO_BANCARIA where CODIGO = :codigo with lock");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    query.Open();
    if (query.IsEmpty())
        return {};
    return {query.FieldByName(QStringLiteral("CONTA_BANCARIA")).Value(),
            balanceChange(query.FieldByName(QStringLiteral("NATUREZA")).AsString(),
                          query.FieldByName(QStringLiteral("VALOR")).AsFloat())};
}

// The movement's account, held until the operation ends so that no other
// desktop deletes it meanwhile; a movement on no stored account would count in
// no balance, and an account stored later under its code would pay for it.
void requireAccount(Connection& banco, const QVariant& conta) {
    if (conta.isNull())
        throw DatabaseError(kInformeContaBancaria);
    Query query(banco);
    query.SQL() << QStringLiteral("select CODIGO from TCONTA_BANCARIA where CODIGO = :conta")
                << QStringLiteral("with lock");
    query.ParamByName(QStringLiteral("conta")).setAsInteger(conta.toLongLong());
    query.Open();
    if (query.IsEmpty())
        throw DatabaseError(contaBancariaNaoCadastrada(conta.toLongLong()));
}

void addToBalance(Connection& banco, ClientDataset* accounts, const QVariant& conta, double delta) {
    if (conta.isNull() || delta == 0)
        return;
    if (accounts)
        addToColumn(*accounts, kSaldo, delta, conta);
    else
        addToColumn(banco, kContas, kSaldo, delta, conta);
}

// The share taken back and the one applied; two accounts are changed in the
// order of their codes, as every desktop takes them.
void moveBalances(Connection& banco, ClientDataset* accounts, const BalanceShare& taken,
                  const BalanceShare& applied) {
    if (!taken.conta.isNull() && !applied.conta.isNull() &&
        taken.conta.toLongLong() == applied.conta.toLongLong()) {
        addToBalance(banco, accounts, applied.conta, applied.valor - taken.valor);
        return;
    }
    std::vector<std::pair<QVariant, double>> changes{{taken.conta, -taken.valor},
                                                     {applied.conta, applied.valor}};
    if (changes[0].first.toLongLong() > changes[1].first.toLongLong())
        std::swap(changes[0], changes[1]);
    for (const auto& [conta, delta] : changes) addToBalance(banco, accounts, conta, delta);
}

}  // namespace

QString contaBancariaNaoCadastrada(qint64 conta) {
    return QStringLiteral(
               "A conta bancária %1 não está cadastrada! Informe uma conta bancária existente.")
        .arg(conta);
}

double balanceChange(const QString& natureza, double valor) {
    if (natureza == kDeposito)
        return valor;
    if (natureza == kSaque)
        return -valor;
    return 0;
}

void saveBankMovement(ClientDataset& movements, ClientDataset* accounts) {
    Connection& banco = *movements.connection();
    const qint64 codigo = movements.FieldByName(kCodigo).AsInteger();
    BalanceShare before;
    applyKeepingTyped(
        movements, [&] { before = storedShare(banco, codigo); },
        [&] {
            const BalanceShare after = storedShare(banco, codigo);
            requireAccount(banco, after.conta);
            moveBalances(banco, accounts, before, after);
        });
    movements.Locate(kCodigo, codigo);
}

void deleteBankMovement(ClientDataset& movements, ClientDataset* accounts) {
    Connection& banco = *movements.connection();
    const qint64 codigo = movements.FieldByName(kCodigo).AsInteger();
    runOperation(banco, [&] {
        const BalanceShare stored = storedShare(banco, codigo);
        if (movements.Locate(kCodigo, codigo)) {
            movements.Delete();
            movements.ApplyUpdates(0);
        }
        moveBalances(banco, accounts, stored, {});
    });
}
