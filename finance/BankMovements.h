// Withdrawals and deposits in their accounts' balances: each stored movement
// (TMOVIMENTACAO_BANCARIA) counts exactly once in TCONTA_BANCARIA.SALDO of its
// account, a deposit adding its value, a withdrawal taking it off, any other
// nature nothing. Every change of a movement is one operation with the
// relative change of the balances it moves, so that movements several
// desktops store on one account at once all count. A movement whose account
// does not exist is stored, changed or deleted all the same and moves no
// balance.
#pragma once

#include <QString>

class ClientDataset;

inline const QString kSaque = QStringLiteral("SAQUE");
inline const QString kDeposito = QStringLiteral("DEPÓSITO");

// What a movement of this nature and value adds to its account's balance.
double balanceChange(const QString& natureza, double valor);

// Applies the movement row being edited in `movements` (a new one's
// placeholder or an alteration), in one operation with its balances: what
// the stored row counted before, read in that operation, is taken back and
// what it counts once applied is added. On failure nothing is stored and the
// row is back in editing with what was typed. `accounts` (the data module's
// accounts, may be null) shows the new balances.
void saveBankMovement(ClientDataset& movements, ClientDataset* accounts);

// Deletes the current movement of `movements` and takes what it counted out
// of its account's balance, in one operation.
void deleteBankMovement(ClientDataset& movements, ClientDataset* accounts);
