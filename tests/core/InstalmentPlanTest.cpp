// The instalment plan as one table of cases, without any window or database:
// due dates across month ends, December and February, the due day's default
// and cut, down payments, cash kinds of sales and purchases, and the plans
// refused before anything is written.
#include "core/InstalmentPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// The credit kind, used by default in terms below.
const QString kAPrazo = QStringLiteral("À PRAZO");

// One row of the table: the kind and terms, then either the expected header values and titles, or
// the expected refusal.
struct PlanCase {
    const char* name;
    // Points to the sale or the purchase kind, defined below.
    const DocumentKind* kind;
    PaymentTerms terms;
    // Accepted: the header's due day and down payment afterwards and the rows
    // as "valor|vencimento|pagamento|estado|descricao".
    int diaVencimento = 0;
    // The down payment the plan keeps, which can differ from the terms'. A cash kind keeps the
    // whole total, and a zero-instalment credit plan keeps 0.
    double valorEntrada = 0;
    QStringList titulos;
    // Refused: why, and what the user reads.
    std::optional<PlanRefusal::Reason> recusa = std::nullopt;
    // Compared as UTF-8 against the refusal's message.
    const char* mensagem = "";
};

// Document 42, party 7. A null mostrado makes the shown kind equal tipo.
PaymentTerms terms(QDate data, int parcelas, int dia, double entrada, double total,
                   const QString& tipo = kAPrazo, const QString& mostrado = QString()) {
    return {42, 7, data, parcelas, dia, entrada, total, tipo, mostrado.isNull() ? tipo : mostrado};
}

// 17 significant digits expose binary rounding, so 33.33 reads 33.329999999999998. An invalid date
// prints empty, which is why open titles show two bars in a row.
QString rowText(const TitleRow& row) {
    auto date = [](const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); };
    return QStringList{QString::number(row.valor, 'g', 17), date(row.vencimento),
                       date(row.pagamento), row.estado, row.descricao}
        .join(QLatin1Char('|'));
}

// The cases store these kinds' addresses.
const DocumentKind& venda = DocumentKind::venda();
const DocumentKind& compra = DocumentKind::compra();
using Reason = PlanRefusal::Reason;

// Refused cases leave the due day and down payment at 0 and list no titles.
const PlanCase kCases[] = {
    {"31 January, day 31, three instalments: month ends of February, March and April",
     &venda,
     terms({2025, 1, 31}, 3, 31, 0, 300),
     31,
     0,
     {"100|28/02/2025||ABERTO|1ª PARCELA", "100|31/03/2025||ABERTO|2ª PARCELA",
      "100|30/04/2025||ABERTO|3ª PARCELA"}},
    {"June, September and November also stop at the 30th",
     &venda,
     terms({2025, 5, 31}, 6, 31, 0, 60),
     31,
     0,
     {"10|30/06/2025||ABERTO|1ª PARCELA", "10|31/07/2025||ABERTO|2ª PARCELA",
      "10|31/08/2025||ABERTO|3ª PARCELA", "10|30/09/2025||ABERTO|4ª PARCELA",
      "10|31/10/2025||ABERTO|5ª PARCELA", "10|30/11/2025||ABERTO|6ª PARCELA"}},
    {"December: the first instalment in January of the next year",
     &venda,
     terms({2024, 12, 10}, 2, 5, 0, 200),
     5,
     0,
     {"100|05/01/2025||ABERTO|1ª PARCELA", "100|05/02/2025||ABERTO|2ª PARCELA"}},
    {"February of a leap year stops at 28 too",
     &venda,
     terms({2024, 1, 15}, 1, 29, 0, 50),
     29,
     0,
     {"50|28/02/2024||ABERTO|1ª PARCELA"}},
    {"an empty due day is 15",
     &venda,
     terms({2025, 3, 3}, 1, 0, 0, 80),
     15,
     0,
     {"80|15/04/2025||ABERTO|1ª PARCELA"}},
    {"a due day written with three characters keeps its first two",
     &venda,
     terms({2025, 3, 3}, 1, 150, 0, 80),
     15,
     0,
     {"80|15/04/2025||ABERTO|1ª PARCELA"}},
    {"three instalments on 100.00 with 10.00 down, then the down payment",
     &venda,
     terms({2025, 6, 20}, 3, 10, 10, 100),
     10,
     10,
     {"30|10/07/2025||ABERTO|1ª PARCELA", "30|10/08/2025||ABERTO|2ª PARCELA",
      "30|10/09/2025||ABERTO|3ª PARCELA", "10|20/06/2025|20/06/2025|PAGO|ENTRADA - VENDA 42"}},
    {"amounts in cents, the last taking the difference",
     &venda,
     terms({2025, 6, 20}, 3, 10, 0, 100),
     10,
     0,
     {"33.329999999999998|10/07/2025||ABERTO|1ª PARCELA",
      "33.329999999999998|10/08/2025||ABERTO|2ª PARCELA",
      "33.340000000000003|10/09/2025||ABERTO|3ª PARCELA"}},
    {"265,67 in three: 88,56, 88,56 and 88,55",
     &venda,
     terms({2025, 6, 20}, 3, 10, 0, 265.67),
     10,
     0,
     {"88.560000000000002|10/07/2025||ABERTO|1ª PARCELA",
      "88.560000000000002|10/08/2025||ABERTO|2ª PARCELA",
      "88.549999999999997|10/09/2025||ABERTO|3ª PARCELA"}},
    {"a total and a down payment with fractions of a cent are taken to the cent",
     &compra,
     terms({2025, 6, 20}, 2, 10, 10.004, 100.006),
     10,
     10,
     {"45.009999999999998|10/07/2025||ABERTO|1ª PARCELA", "45|10/08/2025||ABERTO|2ª PARCELA",
      "10|20/06/2025|20/06/2025|PAGO|ENTRADA - COMPRA 42"}},
    {"no instalments on credit without down payment: one paid row of 0",
     &venda,
     terms({2025, 6, 20}, 0, 10, 0, 100),
     10,
     0,
     {"0|20/06/2025|20/06/2025|PAGO|VENDA À VISTA"}},
    {"cash with no instalments: one paid row of the total",
     &venda,
     terms({2025, 6, 20}, 0, 10, 0, 250, QStringLiteral("À VISTA")),
     10,
     250,
     {"250|20/06/2025|20/06/2025|PAGO|VENDA À VISTA"}},
    {"a cash kind with instalments writes what no instalments write",
     &venda,
     terms({2025, 6, 20}, 3, 10, 50, 300, QStringLiteral("CARTÃO À VISTA")),
     10,
     300,
     {"300|20/06/2025|20/06/2025|PAGO|VENDA À VISTA"}},
    {"the kind the list shows counts as the header's",
     &venda,
     terms({2025, 6, 20}, 2, 10, 0, 300, kAPrazo, QStringLiteral("CHEQUE À VISTA")),
     10,
     300,
     {"300|20/06/2025|20/06/2025|PAGO|VENDA À VISTA"}},
    {"a down payment of the whole total on credit leaves paid instalments of 0",
     &venda,
     terms({2025, 6, 20}, 2, 10, 100, 100),
     10,
     100,
     {"0|10/07/2025||PAGO|1ª PARCELA", "0|10/08/2025||PAGO|2ª PARCELA",
      "100|20/06/2025|20/06/2025|PAGO|ENTRADA - VENDA 42"}},
    {"purchase: 15/11/2025, day 31, three instalments over the year's end",
     &compra,
     terms({2025, 11, 15}, 3, 31, 100, 400),
     31,
     100,
     {"100|31/12/2025||ABERTO|1ª PARCELA", "100|31/01/2026||ABERTO|2ª PARCELA",
      "100|28/02/2026||ABERTO|3ª PARCELA", "100|15/11/2025|15/11/2025|PAGO|ENTRADA - COMPRA 42"}},
    {"purchase: only À VISTA is cash",
     &compra,
     terms({2025, 6, 20}, 0, 10, 0, 100, QStringLiteral("CARTÃO À VISTA")),
     10,
     0,
     {"0|20/06/2025|20/06/2025|PAGO|COMPRA À VISTA"}},
    {"purchase: À VISTA pays the total",
     &compra,
     terms({2025, 6, 20}, 0, 0, 0, 100, QStringLiteral("À VISTA")),
     15,
     100,
     {"100|20/06/2025|20/06/2025|PAGO|COMPRA À VISTA"}},
    {"refused: no total",
     &venda,
     terms({2025, 6, 20}, 3, 10, 0, 0),
     0,
     0,
     {},
     Reason::TotalNotPositive,
     "Valor total igual a zero!"},
    {"refused: no client",
     &venda,
     {42, 0, {2025, 6, 20}, 3, 10, 0, 100, kAPrazo, kAPrazo},
     0,
     0,
     {},
     Reason::PartyMissing,
     "Informe o cliente antes de gerar as parcelas!"},
    {"refused: no supplier",
     &compra,
     {42, 0, {2025, 6, 20}, 3, 10, 0, 100, kAPrazo, kAPrazo},
     0,
     0,
     {},
     Reason::PartyMissing,
     "Informe um fornecedor!"},
    {"refused: no date",
     &venda,
     terms(QDate(), 3, 10, 0, 100),
     0,
     0,
     {},
     Reason::DateMissing,
     "Informe a data da venda!"},
    {"refused: a due day of 32",
     &venda,
     terms({2025, 6, 20}, 3, 32, 0, 100),
     0,
     0,
     {},
     Reason::DueDayOutOfRange,
     "Informe um dia de vencimento entre 1 e 31!"},
    {"refused: a due day above 31 after the cut",
     &venda,
     terms({2025, 6, 20}, 3, 999, 0, 100),
     0,
     0,
     {},
     Reason::DueDayOutOfRange,
     "Informe um dia de vencimento entre 1 e 31!"},
    {"refused: a purchase's due day is not cut",
     &compra,
     terms({2025, 6, 20}, 3, 150, 0, 100),
     0,
     0,
     {},
     Reason::DueDayOutOfRange,
     "Informe um dia de vencimento entre 1 e 31!"},
    {"refused: a negative count",
     &venda,
     terms({2025, 6, 20}, -2, 10, 0, 100),
     0,
     0,
     {},
     Reason::NegativeCount,
     "Informe um número de parcelas válido!"},
};

// Whatever the total and the count, the instalments are whole cents and add
// up to the rest to the cent.
TEST(InstalmentPlan, InstalmentsAddUpToTheRestToTheCent) {
    // Rests range from one cent to millions, with one negative, each split into 1 to 13
    // instalments.
    const double rests[] = {265.67, 100, 0.01, 0.05, 1234567.89, 9999999.99, -10.01};
    for (const double rest : rests) {
        for (int count = 1; count <= 13; ++count) {
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(rest).arg(count).toStdString());
            const std::vector<double> amounts = instalmentAmounts(rest, count);
            ASSERT_EQ(amounts.size(), static_cast<size_t>(count));
            qint64 sum = 0;
            for (const double amount : amounts) {
                // Each amount must already be a whole number of cents.
                EXPECT_EQ(amount, std::round(amount * 100) / 100);
                // Adding whole cents avoids float drift in the sum. For 265.67 in three, 8856 +
                // 8856 + 8855 = 26567.
                sum += std::llround(amount * 100);
            }
            EXPECT_EQ(sum, std::llround(rest * 100));
        }
    }
    // A count of zero gives no instalments at all.
    EXPECT_TRUE(instalmentAmounts(100, 0).empty());
}

TEST(InstalmentPlan, TableOfCases) {
    for (const PlanCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The refusal is checked first. planInstalments must throw invalid_argument for exactly
        // the terms it refuses.
        const std::optional<PlanRefusal> refused = planRefusal(c.terms, *c.kind);
        if (c.recusa) {
            ASSERT_TRUE(refused.has_value());
            EXPECT_EQ(refused->reason, *c.recusa);
            EXPECT_EQ(refused->message, QString::fromUtf8(c.mensagem));
            EXPECT_THROW(planInstalments(c.terms, *c.kind), std::invalid_argument);
            // A refused case has no plan to compare.
            continue;
        }
        // An unexpected refusal prints its message, showing which rule tripped.
        ASSERT_FALSE(refused.has_value()) << refused->message.toStdString();
        const InstalmentPlan plan = planInstalments(c.terms, *c.kind);
        EXPECT_EQ(plan.documento, c.terms.documento);
        EXPECT_EQ(plan.parte, c.terms.parte);
        EXPECT_EQ(plan.data, c.terms.data);
        EXPECT_EQ(plan.diaVencimento, c.diaVencimento);
        EXPECT_EQ(plan.valorEntrada, c.valorEntrada);
        QStringList titulos;
        for (const TitleRow& row : plan.titulos) titulos << rowText(row);
        // The rows are joined into one text, so a mismatch prints the whole expected and actual
        // listing side by side.
        EXPECT_EQ(titulos.join('\n').toStdString(), c.titulos.join('\n').toStdString());
    }
}

}  // namespace
