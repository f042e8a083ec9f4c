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

#include "core/DocumentKind.h"

class TDM;

// The state word of a settled title.
inline const QString kEstadoPago = QStringLiteral("PAGO");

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
