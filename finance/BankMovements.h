// Withdrawals and deposits in their accounts' balances: each stored movement
// (TMOVIMENTACAO_BANCARIA) counts exactly once in TCONTA_BANCARIA.SALDO of its
// account, a deposit adding its value, a withdrawal taking it off, any other
// nature nothing. Every change of a movement is one operation with the
// relative change of the balances it moves, so that movements several
// desktops store on one account at once all count. A movement is stored only
// on an account TCONTA_BANCARIA holds, read inside the save: one with no
// account, or with a code no account has, is refused with nothing changed. A
// movement stored before on an account that is gone is deleted all the same
// and moves no balance.
#pragma once

#include <QString>
#include <QtGlobal>

class ClientDataset;

inline const QString kSaque = QStringLiteral("SAQUE");
inline const QString kDeposito = QStringLiteral("DEPÓSITO");

inline const QString kInformeContaBancaria = QStringLiteral("Informe a conta bancária!");
// The refusal of a movement on an account code that no account has.
QString contaBancariaNaoCadastrada(qint64 conta);

// What a movement of this nature and value adds to its account's balance.
double balanceChange(const QString& natureza, double valor);

// Applies the movement row being edited in `movements` (a new one's
// placeholder or an alteration), in one operation with its balances: what
// the stored row counted before, read in that operation, is taken back and
// what it counts once applied is added. On failure (an account that is not
// stored among them: kInformeContaBancaria, contaBancariaNaoCadastrada)
// nothing is stored and the row is back in editing with what was typed. `accounts` (the data
// module's accounts, may be null) shows the new balances.
void saveBankMovement(ClientDataset& movements, ClientDataset* accounts);

// Deletes the current movement of `movements` and takes what it counted out
// of its account's balance, in one operation.
void deleteBankMovement(ClientDataset& movements, ClientDataset* accounts);
