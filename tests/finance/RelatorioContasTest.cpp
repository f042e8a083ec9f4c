// The title lists through their six filters: each filter's titles, sentence
// and total for both kinds; "PAGAS" by payment date in the period filter and
// by due date in the party filters; the leap February; an empty day; the
// stripes; a date that cannot be read builds no report.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QTest>
#include <functional>
#include <memory>

#include "core/ModeVariables.h"
#include "finance/UFiltroRelatorioContas.h"
#include "platform/data/ClientDataset.h"
#include "platform/report/PreparedReport.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "tests/finance/TitleFixture.h"
#include "tests/report/PageChecks.h"

namespace {

// Detail rows alternate between these two colours, cream first: the striping test expects five
// rows as cream, white, cream, white, cream.
const QColor kCream(255, 251, 240);
const QColor kWhite(255, 255, 255);

using FilterFactory = std::function<TFFiltroRelatorioContas*()>;

// Sets the global ModoContas before constructing the filter, so a shared filter class reads its
// kind (payables or receivables) from the mode at construction. The test for the shared filters
// shows that "pagar" and "receber" give different pagar() results and window titles from the same
// class.
template <class T>
FilterFactory make(const char* modo) {
    return [modo] {
        ModoContas = QString::fromLatin1(modo);
        return new T(nullptr);
    };
}

// Walks pages from 1 to PageCount() and keeps, in page and item order, the text of each item whose
// name matches. Tests use it to pick out one named field, such as every "CODIGO" of the listed
// titles.
QStringList textsNamed(const PreparedReport& pages, const QString& name) {
    QStringList texts;
    for (int number = 1; number <= pages.PageCount(); ++number)
        for (const PageItem& item : pages.page(number).texts())
            if (item.name == name)
                texts << item.text;
    return texts;
}

QStringList textsOf(const PreparedReport& pages) {
    QStringList texts;
    for (int number = 1; number <= pages.PageCount(); ++number)
        for (const PageItem& item : pages.page(number).texts()) texts << item.text;
    return texts;
}

// Returns the text printed right after the first text equal to the caption. For example, the texts
// "Total à Receber: ", "R$300,00" give "R$300,00". If the caption is absent or is the last text,
// it returns a "<sem '...'>" marker instead, so EXPECT_EQ fails and names the missing caption
// rather than reading past the end.
QString valueAfter(const PreparedReport& pages, const QString& caption) {
    const QStringList texts = textsOf(pages);
    const qsizetype at = texts.indexOf(caption);
    return at < 0 || at + 1 >= texts.size() ? QStringLiteral("<sem '%1'>").arg(caption)
                                            : texts.at(at + 1);
}

// The dates are plain ASCII, so Latin-1 conversion keeps them as typed.
void periodo(TFFiltroRelatorioContas& f, const char* inicial, const char* final) {
    f.txtDataInicial->setText(QString::fromLatin1(inicial));
    f.txtDataFinal->setText(QString::fromLatin1(final));
}

// Checks the radio button whose id in FGFiltrarPor equals the enum's integer value, so the group's
// ids must match EscolhaEstado.
void estado(TFFiltroRelatorioContas& f, EscolhaEstado escolha) {
    f.FGFiltrarPor->button(static_cast<int>(escolha))->setChecked(true);
}

// Receivables: 1 open (due 10/02/2024), 2 paid on 05/03/2024 (due 29/02/2024),
// 3 overdue (29/02/2024), 4 cancelled (15/02/2024), 5 "Pago" without client
// (01/03/2024). Payables: 1 open of supplier 20 (29/02/2024), 2 paid on
// 29/02/2024 (due 10/01/2024) of supplier 21, 3 "ABERTO" without supplier.
class RelatorioContas : public TitleFixture {
  protected:
    RelatorioContas() {
        titulo("TCONTREC", 1, 1000, 7, 7, "10/02/2024", "ABERTO", "1ª PARCELA");
        titulo("TCONTREC", 2, 250.5, 7, 7, "29/02/2024", "PAGO", "2ª PARCELA", "05/03/2024");
        titulo("TCONTREC", 3, 300, 8, 0, "29/02/2024", "ATRASADO", "SERVIÇO");
        titulo("TCONTREC", 4, 40, 8, 0, "15/02/2024", "CANCELADO", "DEVOLVIDA");
        titulo("TCONTREC", 5, 5, 0, 0, "01/03/2024", "Pago", "AVULSA");
        titulo("TCONTPAG", 1, 4800, 20, 9, "29/02/2024", "ABERTO", "MADEIRA");
        titulo("TCONTPAG", 2, 90, 21, 0, "10/01/2024", "PAGO", "PARAFUSOS", "29/02/2024");
        titulo("TCONTPAG", 3, 12.3, 0, 0, "01/03/2024", "ABERTO", "FRETE");
    }

    // Builds one report end to end: it creates a fresh filter, shows it, lets the case fill its
    // boxes, then calls gerar_relatorio(). The prepared pages come from whichever global report
    // form matches the filter's pagar().
    const PreparedReport& gerar(const FilterFactory& factory,
                                const std::function<void(TFFiltroRelatorioContas&)>& fill) {
        // reset() destroys the previous case's filter before the next one is made, so no state
        // carries over between cases.
        filtro_.reset(factory());
        filtro_->show();
        fill(*filtro_);
        filtro_->gerar_relatorio();
        TFRelatorioContas* relatorio =
            filtro_->pagar() ? static_cast<TFRelatorioContas*>(FRelatorioContPag.data())
                             : static_cast<TFRelatorioContas*>(FRelatorioContRec.data());
        return relatorio->QuickRep1->Prepare();
    }

    // Opens the named dataset if it is closed and moves its current row to the given code. The
    // party filters then report for that row, as the expected sentence naming the client shows.
    // ASSERT_TRUE in a void function returns early if the code is not found.
    static void escolher(const char* chain, qint64 codigo) {
        ClientDataset& rows = *DM->dataset(QString::fromLatin1(chain));
        if (!rows.Active())
            rows.Open();
        ASSERT_TRUE(rows.Locate(QStringLiteral("CODIGO"), codigo));
    }

    // Kept as a member so a test can still ask filtro_->pagar() after gerar() returns.
    std::unique_ptr<TFFiltroRelatorioContas> filtro_;
};

// One row of the table-driven test. titulo must appear among the texts, and descricao must be the
// only "txtDescricao" text. listados gives the "CODIGO" texts in printed order, and total is the
// text after the total caption.
struct FilterCase {
    const char* name;
    FilterFactory factory;
    std::function<void(TFFiltroRelatorioContas&)> fill;
    const char* titulo;
    const char* descricao;
    QStringList listados;
    const char* total;
};

}  // namespace

// Totals count only open, overdue and cancelled titles minus those left out by the cases below.
// For receivables in February, 1000 + 300 = R$1.300,00: title 2 (paid) and title 4 (cancelled, 40)
// are listed but not summed.
TEST_F(RelatorioContas, EachFilterListsItsTitlesWithItsSentenceAndTotal) {
    const FilterCase cases[] = {
        {"período, todas: two blanks, every title, paid and cancelled not summed",
         make<TFFiltroRelatorioContRecPeriodo>("receber"),
         [](auto& f) { periodo(f, "01/02/2024", "29/02/2024"); },
         "Relatório de Contas à Receber",
         "Este relatório se refere as contas à receber  no período de 01/02/2024 a 29/02/2024",
         {"1", "2", "3", "4"},
         "R$1.300,00"},
        {"período, pagas: by payment date",
         make<TFFiltroRelatorioContRecPeriodo>("receber"),
         [](auto& f) {
             // In March only title 2 was paid (on 05/03). Title 5 is due 01/03 but its state is
             // written "Pago" in mixed case, so it is not listed.
             periodo(f, "01/03/2024", "31/03/2024");
             estado(f, EscolhaEstado::Pagas);
         },
         "Relatório de Contas à Receber",
         "Este relatório se refere as contas à receber Pagas no período de 01/03/2024 a "
         "31/03/2024",
         {"2"},
         "R$0,00"},
        {"período, pendentes keep the cancelled, leave every 'pago' out",
         make<TFFiltroRelatorioContRecPeriodo>("receber"),
         [](auto& f) {
             // Over the whole year: 1 (open), 3 (overdue) and 4 (cancelled) are listed, and the
             // total stays 1000 + 300.
             periodo(f, "01/01/2024", "31/12/2024");
             estado(f, EscolhaEstado::Pendentes);
         },
         "Relatório de Contas à Receber",
         "Este relatório se refere as contas à receber Pendentes no período de 01/01/2024 a "
         "31/12/2024",
         {"1", "3", "4"},
         "R$1.300,00"},
        {"período of payables, titles without supplier included",
         make<TFFiltroRelatorioContRecPeriodo>("pagar"),
         [](auto& f) {
             // Payables 1 and 3 are open; title 3 has no supplier. The total is 4800 + 12,30 =
             // R$4.812,30.
             periodo(f, "01/01/2024", "31/03/2024");
             estado(f, EscolhaEstado::Abertas);
         },
         "Relatório de Contas à Pagar",
         "Este relatório se refere as contas à pagar Abertas no período de 01/01/2024 a "
         "31/03/2024",
         {"1", "3"},
         "R$4.812,30"},
        {"dia, pendentes",
         make<TFFiltroRelatorioContRecDia>("receber"),
         [](auto& f) { f.txtDia->setText(QStringLiteral("29/02/2024")); },
         "Relatório de Contas à Receber",
         "Este relatório se refere as contas à receber do dia 29/02/2024",
         {"3"},
         "R$300,00"},
        {"dia, all",
         make<TFFiltroRelatorioContRecDia>("pagar"),
         [](auto& f) {
             // Unchecking the pending box lets the paid payable 2, due 10/01, be listed with a
             // zero total.
             f.txtDia->setText(QStringLiteral("10/01/2024"));
             f.chkPendentes->setChecked(false);
         },
         "Relatório de Contas à Pagar",
         "Este relatório se refere as contas à pagar do dia 10/01/2024",
         {"2"},
         "R$0,00"},
        {"mês: leap February covers the 29th, ordered by due date",
         make<TFFiltroRelatorioContRecMes>("receber"),
         [](auto& f) {
             // February 2024 ends on the 29th, so titles 2 and 3 fall in it. The rows come out by
             // due date: 1 (10/02), 4 (15/02), 2 and 3 (29/02).
             f.txtMes->setText(QStringLiteral("Fevereiro"));
             f.txtAno->setText(QStringLiteral("2024"));
             f.chkPendentes->setChecked(false);
         },
         "Relatório de Contas à Receber",
         "Este relatório se refere as contas à receber do mês de Fevereiro",
         {"1", "4", "2", "3"},
         "R$1.300,00"},
        {"todas, pendentes",
         make<TFFiltroRelatorioContRecTodas>("pagar"),
         [](auto&) {},
         "Relatório de Contas à Pagar",
         "Este relatório se refere a todas as contas à pagar registradas no sistema",
         {"1", "3"},
         "R$4.812,30"},
        {"cliente, pagas by due date",
         make<TFFiltroRelatorioContRecCliente>(""),
         [](auto& f) {
             // The party filters select by due date: title 2 is due 29/02 but paid 05/03, and it
             // is still listed as paid in February.
             periodo(f, "01/02/2024", "29/02/2024");
             estado(f, EscolhaEstado::Pagas);
             escolher("CLIENTE", 7);
         },
         "Relatório de Contas à Receber",
         "Este relatório se refere as contas à receber Pagas do cliente: MARIA APARECIDA DOS "
         "SANTOS OLIVEIRA",
         {"2"},
         "R$0,00"},
        {"fornecedor, todas",
         make<TFFiltroRelatorioContPagFornecedor>(""),
         [](auto& f) {
             // Supplier 20 owns only payable 1, so the total is R$4.800,00.
             periodo(f, "01/01/2024", "31/12/2024");
             escolher("FORNECEDOR", 20);
         },
         "Relatório de Contas à Pagar",
         "Este relatório se refere as contas à pagar  do fornecedor: MADEIREIRA SUL "
         "BRASILEIRA LTDA",
         {"1"},
         "R$4.800,00"},
    };
    for (const FilterCase& c : cases) {
        // Labels any failure with the case's name, since every case runs in one test.
        SCOPED_TRACE(c.name);
        const PreparedReport& pages = gerar(c.factory, c.fill);
        const QStringList texts = textsOf(pages);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.titulo)));
        EXPECT_EQ(textsNamed(pages, "txtDescricao"), QStringList{QString::fromUtf8(c.descricao)});
        EXPECT_EQ(textsNamed(pages, "CODIGO"), c.listados);
        const bool pagar = filtro_->pagar();
        EXPECT_EQ(valueAfter(pages, pagar ? "Total à Pagar: " : "Total à Receber: "), c.total);
        // Every report must also carry the fixed text "Nerabel".
        EXPECT_TRUE(texts.contains("Nerabel"));
    }
}

// A day without titles prints the header, no row and the total 0; rows are
// striped cream first.
TEST_F(RelatorioContas, AnEmptyDayPrintsTheHeaderAndAZeroTotalAndRowsAreStriped) {
    // No title falls on 25/12/2024, so the report shows only its header and a zero total.
    const PreparedReport& vazio = gerar(make<TFFiltroRelatorioContRecDia>("receber"), [](auto& f) {
        f.txtDia->setText(QStringLiteral("25/12/2024"));
    });
    EXPECT_TRUE(textsNamed(vazio, "CODIGO").isEmpty());
    EXPECT_TRUE(textsOf(vazio).contains("INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA"));
    EXPECT_EQ(valueAfter(vazio, "Total à Receber: "), "R$0,00");

    // With the pending box unchecked, the "todas" filter lists all five receivables. Each of them
    // gives one "QRBandDetalhe" band on page 1.
    const PreparedReport& pages = gerar(make<TFFiltroRelatorioContRecTodas>("receber"),
                                        [](auto& f) { f.chkPendentes->setChecked(false); });
    std::vector<QColor> cores;
    // Only detail bands count; header and total bands are skipped.
    for (const PageItem& band : pages.page(1).itemsOfKind(PageItem::Kind::Band))
        if (band.name == QStringLiteral("QRBandDetalhe"))
            cores.push_back(band.color);
    EXPECT_EQ(cores, (std::vector<QColor>{kCream, kWhite, kCream, kWhite, kCream}));
}

// A date, month or year that cannot be read builds no report.
TEST_F(RelatorioContas, AnUnreadableCriterionBuildsNoReport) {
    struct Case {
        const char* name;
        FilterFactory factory;
        std::function<void(TFFiltroRelatorioContas&)> fill;
    };
    const Case cases[] = {
        {"date", make<TFFiltroRelatorioContRecPeriodo>("receber"),
         [](auto& f) { periodo(f, "31/02/2024", "01/03/2024"); }},
        {"month", make<TFFiltroRelatorioContRecMes>("pagar"),
         [](auto& f) { f.txtMes->setText(QStringLiteral("fevereiro")); }},
        {"year", make<TFFiltroRelatorioContRecMes>("receber"),
         [](auto& f) { f.txtAno->setText(QStringLiteral("20x4")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first so that the isNull check below proves this case created no report form.
        FRelatorioContRec = nullptr;
        FRelatorioContPag = nullptr;
        filtro_.reset(c.factory());
        filtro_->show();
        c.fill(*filtro_);
        // "31/02/2024" is no date, "20x4" no year, and "fevereiro" in lower case is not read as a
        // month, while "Fevereiro" is.
        EXPECT_THROW(filtro_->gerar_relatorio(), ConversionError);
        EXPECT_TRUE(FRelatorioContRec.isNull() && FRelatorioContPag.isNull());
    }
}

// The shared filters take their kind and caption from ModoContas.
TEST_F(RelatorioContas, SharedFiltersTakeTheirKindFromTheMode) {
    // The factory is called at once, so the mode is set just before this construction.
    filtro_.reset(make<TFFiltroRelatorioContRecMes>("pagar")());
    EXPECT_TRUE(filtro_->pagar());
    EXPECT_EQ(filtro_->windowTitle(), "Filtro de Relatório de Contas à Pagar do Mês");
    filtro_.reset(make<TFFiltroRelatorioContRecMes>("receber")());
    EXPECT_FALSE(filtro_->pagar());
    EXPECT_EQ(filtro_->windowTitle(), "Filtro de Relatório de Contas à Receber do Mês");
}
