/*
 * Turns a document's payment terms into its title rows. planInstalments first asks planRefusal and
 * throws on a refusal. It then uses planDueDay for the stored due day, instalmentAmounts to split
 * in cents what the down payment leaves, and instalmentDueDate to date each instalment. Every
 * function works on values alone and keeps no state between calls.
 */
#include "core/InstalmentPlan.h"

#include <cmath>
#include <stdexcept>

#include "platform/sys/Money.h"

namespace {

constexpr int kDiaVencimentoPadrao = 15;
constexpr int kUltimoDiaDoMes = 31;
// A due day keeps at most this many characters (the box's width).
constexpr int kCaracteresDoDia = 2;
constexpr int kMesesNoAno = 12;
constexpr int kFevereiro = 2;
constexpr int kUltimoDiaDeFevereiro = 28;
constexpr int kUltimoDiaDosMesesDe30 = 30;

bool isThirtyDayMonth(int month) {
    return month == 4 || month == 6 || month == 9 || month == 11;
}

std::optional<PlanRefusal> refusal(PlanRefusal::Reason reason, const QString& message) {
    return PlanRefusal{reason, message};
}

TitleRow paidRow(double valor, const QDate& data, const QString& descricao) {
    return {valor, data, data, kPago, descricao};
}

}  // namespace

// The cut is made on the decimal text, so 123 becomes 12 when the kind cuts. Without the cut, or
// for a two-character day such as 45, the day is returned as typed, and planRefusal refuses
// anything above 31.
int planDueDay(int diaVencimento, const DocumentKind& kind) {
    if (diaVencimento < 1)
        return kDiaVencimentoPadrao;
    const QString written = QString::number(diaVencimento);
    if (kind.dueDayCutToTwoCharacters && written.size() > kCaracteresDoDia)
        return written.left(kCaracteresDoDia).toInt();
    return diaVencimento;
}

QDate instalmentDueDate(const QDate& data, int n, int dia) {
    // Months are counted from zero so that the division carries the year: November 2024 with n = 3
    // gives 10 + 3 = 13, so the year is 2025 and the month is 13 % 12 + 1 = 2, where a day of 31
    // becomes 28.
    const int months = data.month() - 1 + n;
    const int year = data.year() + months / kMesesNoAno;
    const int month = months % kMesesNoAno + 1;
    if (month == kFevereiro)
        dia = qMin(dia, kUltimoDiaDeFevereiro);
    else if (isThirtyDayMonth(month))
        dia = qMin(dia, kUltimoDiaDosMesesDe30);
    return QDate(year, month, dia);
}

std::vector<double> instalmentAmounts(double rest, int count) {
    std::vector<double> amounts;
    if (count < 1)
        return amounts;
    const qint64 restCents = toCents(rest);
    // The share is rounded to the nearest cent and the last instalment takes what remains, so it
    // may be above or below the others: 100,00 in three is 3333 cents twice and 3334 last.
    const qint64 each = std::llround(static_cast<double>(restCents) / count);
    for (int n = 1; n < count; ++n) amounts.push_back(fromCents(each));
    amounts.push_back(fromCents(restCents - each * (count - 1)));
    return amounts;
}

std::optional<PlanRefusal> planRefusal(const PaymentTerms& terms, const DocumentKind& kind) {
    using Reason = PlanRefusal::Reason;
    // The checks run in this order and only the first failing one is reported; the negated
    // comparison also refuses a total that is not a number.
    if (!(terms.valorTotal > 0))
        return refusal(Reason::TotalNotPositive, QStringLiteral("Valor total igual a zero!"));
    if (terms.parte < 1)
        return refusal(Reason::PartyMissing, kind.partyMissing);
    if (!terms.data.isValid())
        return refusal(Reason::DateMissing, kind.dateMissing);
    if (planDueDay(terms.diaVencimento, kind) > kUltimoDiaDoMes)
        return refusal(Reason::DueDayOutOfRange,
                       QStringLiteral("Informe um dia de vencimento entre 1 e 31!"));
    if (terms.parcelas < 0)
        return refusal(Reason::NegativeCount,
                       QStringLiteral("Informe um número de parcelas válido!"));
    return std::nullopt;
}

InstalmentPlan planInstalments(const PaymentTerms& terms, const DocumentKind& kind) {
    if (const std::optional<PlanRefusal> refused = planRefusal(terms, kind))
        throw std::invalid_argument(refused->message.toStdString());
    // Either the stored kind or the shown text makes the document cash.
    const bool cash = kind.isCashKind(terms.tipo) || kind.isCashKind(terms.tipoMostrado);
    InstalmentPlan plan{terms.documento,
                        terms.parte,
                        terms.data,
                        planDueDay(terms.diaVencimento, kind),
                        roundedToCents(cash ? terms.valorTotal : terms.valorEntrada),
                        {}};
    // A cash kind writes what no instalments write, whatever count was typed.
    const int parcelas = cash ? 0 : terms.parcelas;
    if (parcelas == 0) {
        plan.titulos.push_back(paidRow(plan.valorEntrada, terms.data, kind.cashTitle));
        return plan;
    }
    const std::vector<double> valores =
        instalmentAmounts(roundedToCents(terms.valorTotal) - plan.valorEntrada, parcelas);
    // All instalment rows share one state, ABERTO whenever the total exceeds the down payment.
    const QString estado = terms.valorTotal > plan.valorEntrada ? kAberto : kPago;
    for (int n = 1; n <= parcelas; ++n)
        plan.titulos.push_back({valores[static_cast<size_t>(n - 1)],
                                instalmentDueDate(terms.data, n, plan.diaVencimento), QDate(),
                                estado, QString::number(n) + kind.instalmentSuffix});
    // The down payment's paid row comes after the instalment rows, which is the order titulos is
    // stored in.
    if (plan.valorEntrada > 0)
        plan.titulos.push_back(paidRow(plan.valorEntrada, terms.data,
                                       kind.downPaymentPrefix + QString::number(terms.documento)));
    return plan;
}
