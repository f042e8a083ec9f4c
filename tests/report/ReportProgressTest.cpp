// A report's preparation that lasts says how far it is (pages prepared and
// rows read of all of them), while the window that asked for it keeps painting
// and takes no click or close until the pages are ready.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "platform/report/Report.h"
#include "tests/report/TableDataset.h"
#include "tests/support/ProgressWatch.h"

namespace {

// Three hundred rows of 18 dots must fill more than three pages, which the first test asserts
// before reading the progress messages.
constexpr int kLinhas = 300;
constexpr double kAlturaDaLinha = 18.0;

struct Relatorio {
    explicit Relatorio(ReportDataset* rows) {
        report.setReportTitle(QStringLiteral("Relatório de Estoque"));
        report.setDataSet(rows);
        ReportBand* detail = report.addBand(BandType::Detail);
        detail->setHeight(kAlturaDaLinha);
        detail->addDataText(QRectF(0, 0, 100, kAlturaDaLinha), QStringLiteral("N"));
        detail->addDataText(QRectF(120, 0, 300, kAlturaDaLinha), QStringLiteral("TEXTO"));
    }
    Report report;
};

// The filter window the person asked from.
struct Filtro {
    // The window is shown and made active before the work starts, so the click and the close sent
    // during preparation reach it.
    Filtro() : btnVisualizar(new QPushButton(QStringLiteral("Visualizar"), &janela)) {
        QObject::connect(btnVisualizar, &QPushButton::clicked, [this] { ++cliques; });
        janela.show();
        janela.activateWindow();
        (void)QTest::qWaitForWindowActive(&janela);
    }
    QWidget janela;
    QPushButton* btnVisualizar;
    int cliques = 0;
};

TEST(ReportProgress, PagesAndRowsAreToldWhileTheWindowKeepsPainting) {
    TableDataset rows = numberedRows(kLinhas);
    Relatorio relatorio(&rows);
    Filtro filtro;
    ProgressWatch watch;
    bool fechamentoRecusado = false;
    // This runs while Prepare is working: the click must not reach the button's handler, and the
    // close must leave the window visible.
    watch.duringTheWork([&](ProgressWindow&) {
        QTest::mouseClick(filtro.btnVisualizar, Qt::LeftButton);
        filtro.janela.close();
        fechamentoRecusado = filtro.janela.isVisible();
    });
    const PreparedReport& pages = relatorio.report.Prepare();

    ASSERT_GT(pages.PageCount(), 3);
    ASSERT_FALSE(watch.seen().isEmpty());
    EXPECT_TRUE(watch.seen().first().startsWith(
        "Preparando o relatório | Relatório de Estoque | 1 página preparada ("))
        << watch.seen().first().toStdString();
    // The last message counts every page and all 300 rows, so progress is reported up to the final
    // row.
    EXPECT_EQ(watch.seen().last(),
              QStringLiteral("Preparando o relatório | Relatório de Estoque | %1 páginas "
                             "preparadas (300 de 300 linhas)")
                  .arg(pages.PageCount()));
    EXPECT_TRUE(fechamentoRecusado);
    EXPECT_EQ(filtro.cliques, 0);
    // Once Prepare returns, no progress window may still be visible.
    EXPECT_TRUE(ProgressWatch::visibleWindows().isEmpty());
    EXPECT_TRUE(filtro.janela.isVisible());
}

TEST(ReportProgress, AShortPreparationShowsNothing) {
    TableDataset rows = numberedRows(kLinhas);
    Relatorio relatorio(&rows);
    bool progressoVisto = false;
    // A zero-interval timer fires whenever the event loop runs during Prepare, so it samples
    // whether any progress window is shown; without a ProgressWatch, none should be.
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout,
                     [&] { progressoVisto |= !ProgressWatch::visibleWindows().isEmpty(); });
    olhar.start(0);
    relatorio.report.Prepare();
    EXPECT_FALSE(progressoVisto);
}

}  // namespace
