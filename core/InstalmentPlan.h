// The instalment plan of a document: from what its header says of the payment
// (date, number of instalments, due day, down payment, total, payment kind) to
// the title rows it owns. A plain function of values, so that the sale and the
// purchase windows, their conclusions and the tests share one rule:
//
// - no instalments: one paid row of the down payment, dated the document date;
// - n instalments: n rows of (total - down payment) / n worked in cents, each
//   rounded to the cent and the last taking the difference, so that the rows
//   (and what is shown, printed and settled from them) add up to the total to
//   the cent; they fall due on the due day of the n months after the
//   document's month (a day of 31 falls on the 30th in April, June, September
//   and November, a day of 29 or more on the 28th in February, leap years
//   too), open while the total exceeds the down payment; then, with a down
//   payment, its paid row (the down payment taken to the cent);
// - a due day below 1 is 15, and (sales) one written with more than two
//   characters keeps its first two;
// - a cash kind pays the whole total at once: one paid row of the total,
//   whatever the number of instalments typed.
//
// A plan that cannot be stored is refused before anything is written: no
// total, no party, no date, a due day above 31 or a negative number of
// instalments.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/DocumentKind.h"

// What the header of a document says of its payment.
struct PaymentTerms {
    qint64 documento = 0;     // CODIGO
    qint64 parte = 0;         // CLIENTE or FORNECEDOR
    QDate data;               // DATA
    int parcelas = 0;         // NR_PREST
    int diaVencimento = 0;    // DIA_VENC
    double valorEntrada = 0;  // VALOR_ENTRADA
    double valorTotal = 0;    // VALOR_TOTAL
    QString tipo;             // TIPO
    QString tipoMostrado;     // the text the window's payment-kind list shows
};

// One title of the plan.
struct TitleRow {
    double valor = 0;
    QDate vencimento;
    QDate pagamento;  // null while the title is open
    QString estado;
    QString descricao;

    friend bool operator==(const TitleRow&, const TitleRow&) = default;
};

struct InstalmentPlan {
    qint64 documento = 0;
    qint64 parte = 0;
    QDate data;
    // The due day and the down payment as the header keeps them afterwards.
    int diaVencimento = 0;
    double valorEntrada = 0;
    // In the order they are stored.
    std::vector<TitleRow> titulos;
};

// Why a plan is refused, so that the window can focus the box at fault, and
// the message it shows.
struct PlanRefusal {
    enum class Reason {
        TotalNotPositive,
        PartyMissing,
        DateMissing,
        DueDayOutOfRange,
        NegativeCount
    };
    Reason reason;
    QString message;
};

inline const QString kAberto = QStringLiteral("ABERTO");
inline const QString kPago = QStringLiteral("PAGO");

// The refusal of these terms, or nothing when they give a plan.
std::optional<PlanRefusal> planRefusal(const PaymentTerms& terms, const DocumentKind& kind);

// The plan of terms that planRefusal accepts; raises std::invalid_argument
// with the refusal's message otherwise.
InstalmentPlan planInstalments(const PaymentTerms& terms, const DocumentKind& kind);

// `rest` shared among `count` instalments in cents: each the rest divided by
// the count and rounded to the cent, the last the difference (265,67 in three:
// 88,56, 88,56 and 88,55). Empty for a count below 1.
std::vector<double> instalmentAmounts(double rest, int count);

// The due day the plan uses for a typed one (15 below 1; the two-character cut).
int planDueDay(int diaVencimento, const DocumentKind& kind);

// The due date of instalment n (1, 2, ...) of a document dated `data`, on due day `dia` (1..31).
QDate instalmentDueDate(const QDate& data, int n, int dia);
