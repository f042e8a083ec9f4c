// Settling and deleting a title (one row of TCONTREC or TCONTPAG), shared by
// the title windows and the sales and purchases consults. Each is one
// operation (runOperation) on the data module's main connection (`dm`, a
// desktop): the title's
// write and its cash posting (or the posting's reversal) are stored together
// or not at all. Several desktops: the title is read and held inside the
// operation, so a title another desktop settled meanwhile is seen as settled
// and never posted twice.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/DocumentKind.h"

class TDM;

// The state word of a settled title.
inline const QString kEstadoPago = QStringLiteral("PAGO");
// The state words the sales and purchases consults take for settled.
inline const QStringList kEstadosQuitados = {kEstadoPago, QStringLiteral("Pago"),
                                             QStringLiteral("pago")};

enum class SettlementResult { Settled, AlreadySettled, TitleNotFound };

// Sets the title "PAGO" with the payment date and posts its VALOR on the
// kind's settlement account (atualizar_caixa) with the document of the
// title's sale or purchase (prefix + NR_NOTA, empty when the document is not
// stored) and the title's DESCRICAO. Without that account the title is settled
// and nothing is posted. A title whose stored state is "PAGO" is left alone.
SettlementResult settleTitle(TDM& dm, const DocumentKind& kind, qint64 titulo,
                             const QDate& pagamento);

// Deletes the title; a "PAGO" one takes its own cash posting back with it
// (estornar_caixa): the movement of its payment date and value on an
// account of the kind's nature named as the settlement account or the
// document's own account, whose document is the one settlement writes; among
// several, the one described as the title, then the lowest code. None found:
// the cash book stays as it is. False when the title no longer exists.
bool deleteTitle(TDM& dm, const DocumentKind& kind, qint64 titulo);

// What the person typed in a consult's settlement panel: the title takes the
// description, the value paid and the due date as typed, with the payment
// date. `restRow`: the stored value less the paid one, when above a cent,
// becomes a new "ABERTO" title of the same document, party, document date,
// due date and description (a smaller payment leaves the rest to pay).
struct TypedSettlement {
    QString descricao;
    double valor = 0;
    QDate vencimento;
    QDate pagamento;
    bool restRow = false;
};

struct TypedSettlementResult {
    SettlementResult result = SettlementResult::TitleNotFound;
    // The new title holding the rest; 0 when none was made.
    qint64 restTitle = 0;
};

// The settlement with typed values: as settleTitle, the typed value posted
// (nothing posted without the settlement account), title, posting and rest
// row stored together or not at all. A title whose stored state is one of
// kEstadosQuitados is left alone (AlreadySettled).
TypedSettlementResult settleTypedTitle(TDM& dm, const DocumentKind& kind, qint64 titulo,
                                       const TypedSettlement& typed);
