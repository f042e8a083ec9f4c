// Titles entered and altered by hand in the title windows: each write is one
// operation on the data module's main connection, so a failure leaves the
// table as it was. A new title takes its code when it is stored (never a
// placeholder row kept while the person types), so an entry that is
// cancelled, closed or refused leaves nothing behind, and two desktops
// entering at once get different codes.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "core/DocumentKind.h"

class TDM;

// The values typed in an entry row or the alteration panel. An absent value
// (a blank box) is not written by an alteration; a new title stores it empty.
struct TituloDigitado {
    std::optional<double> valor;
    std::optional<qint64> documento;  // the sale (purchase) code
    std::optional<qint64> parte;      // the client (supplier) code
    QDate vencimento;
    QDate dataDocumento;  // the sale (purchase) date
    QDate pagamento;
    QString estado;
    QString descricao;  // cut to the column's 25 characters
};

// The longest description a title stores.
inline constexpr int kDescricaoTituloMaxima = 25;

// Stores a new title of the kind's title table; returns its code.
qint64 incluirTitulo(TDM& dm, const DocumentKind& kind, const TituloDigitado& titulo);

// Writes the alteration of a stored title: value, document, state and
// description always; the party and each date only when given. False when
// the title no longer exists.
bool alterarTitulo(TDM& dm, const DocumentKind& kind, qint64 codigo, const TituloDigitado& titulo);
