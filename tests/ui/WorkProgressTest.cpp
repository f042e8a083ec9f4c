// Long work on the window thread: nothing shows while it is short; once it has
// lasted, a progress window says what it does and how far it is, the window
// thread keeps turning, and the person's clicks, keys and close on the window
// at work go nowhere until the work ends. Message boxes of the work still answer.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/Form.h"
#include "platform/ui/WorkProgress.h"
#include "tests/support/ProgressWatch.h"
#include "tests/ui/TestWindow.h"

namespace {

constexpr int kPassos = 5;

// A window with a button that counts its clicks.
struct JanelaDeTrabalho {
    JanelaDeTrabalho() : botao(new QPushButton(QStringLiteral("Gerar em Excel"), &janela)) {
        QObject::connect(botao, &QPushButton::clicked, [this] { ++cliques; });
        janela.resize(400, 200);
        showActive(janela);
    }
    Form janela{nullptr};
    QPushButton* botao;
    int cliques = 0;
};

TEST(WorkProgress, ShortWorkShowsNothingAndTouchesNoEvent) {
    JanelaDeTrabalho trabalho;
    bool turned = false;
    QTimer tick;  // goes with the test, fired or not
    tick.setSingleShot(true);
    QObject::connect(&tick, &QTimer::timeout, [&] { turned = true; });
    tick.start(0);
    {
        WorkProgress progress(QStringLiteral("Gerando a planilha"), QStringLiteral("Estoque"));
        for (int passo = 1; passo <= kPassos; ++passo) progress.step(QStringLiteral("passo"));
        EXPECT_FALSE(progress.shown());
    }
    EXPECT_TRUE(ProgressWatch::visibleWindows().isEmpty());
    EXPECT_FALSE(turned);  // nothing of the window thread ran inside the work
}

TEST(WorkProgress, LongWorkSaysHowFarItIsAndHoldsTheWindow) {
    JanelaDeTrabalho trabalho;
    ProgressWatch watch;
    bool closeRefused = false;
    int barMaximum = -1;
    watch.duringTheWork([&](ProgressWindow& shown) {
        QTest::mouseClick(trabalho.botao, Qt::LeftButton);
        QTest::keyClick(trabalho.botao, Qt::Key_Space);
        trabalho.janela.close();
        closeRefused = trabalho.janela.isVisible();
        barMaximum = shown.pbAndamento->maximum();
    });
    {
        WorkProgress progress(QStringLiteral("Gerando a planilha"),
                              QStringLiteral("Relatório de Estoque"));
        for (int passo = 1; passo <= kPassos; ++passo) {
            progress.step(QStringLiteral("%1 de %2 linhas gravadas")
                              .arg(progressCount(passo * 1000), progressCount(kPassos * 1000)),
                          passo * 1000, kPassos * 1000);
            EXPECT_TRUE(progress.shown());
        }
    }
    EXPECT_EQ(watch.seen().first(),
              "Gerando a planilha | Relatório de Estoque | 1.000 de 5.000 linhas gravadas");
    EXPECT_EQ(watch.seen().last(),
              "Gerando a planilha | Relatório de Estoque | 5.000 de 5.000 linhas gravadas");
    EXPECT_TRUE(closeRefused);
    EXPECT_GT(barMaximum, 0);
    EXPECT_EQ(trabalho.cliques, 0);
    EXPECT_TRUE(ProgressWatch::visibleWindows().isEmpty());

    QTest::mouseClick(trabalho.botao, Qt::LeftButton);  // the work is over: the window answers
    EXPECT_EQ(trabalho.cliques, 1);
    trabalho.janela.close();
    EXPECT_FALSE(trabalho.janela.isVisible());
}

// A message box the work shows over its window takes the person's answer.
TEST(WorkProgress, AMessageBoxOfTheWorkIsAnswered) {
    JanelaDeTrabalho trabalho;
    ProgressWatch watch;
    WorkProgress progress(QStringLiteral("Importação de NF-e"), QStringLiteral("notas.xml"),
                          &trabalho.janela);
    progress.step(QStringLiteral("0 de 2 notas importadas"), 0, 2);
    ASSERT_TRUE(progress.shown());
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QMessageBox::information(&trabalho.janela, QStringLiteral("Vertexa"),
                             QStringLiteral("Já foi dado baixa nesta Nota Fiscal Eletrônica!"));
    progress.step(QStringLiteral("1 de 2 notas importadas"), 1, 2);
    EXPECT_EQ(watch.seen().last(), "Importação de NF-e | notas.xml | 1 de 2 notas importadas");
}

// The window as the person sees it over a long report, with long texts.
TEST(WorkProgress, PictureOfTheProgressWindow) {
    JanelaDeTrabalho trabalho;
    ProgressWatch watch;
    WorkProgress progress(QStringLiteral("Preparando o relatório"),
                          QStringLiteral("Relatório de Movimentações de Estoque — Entradas e "
                                         "Saídas de 01/01/2016 a 31/12/2025"),
                          &trabalho.janela);
    progress.step(QStringLiteral("1.285 páginas preparadas (35.096 de 120.000 linhas)"), 35096,
                  120000);
    ASSERT_EQ(ProgressWatch::visibleWindows().size(), 1);
    ProgressWindow& shown = *ProgressWatch::visibleWindows().first();
    EXPECT_TRUE(shown.grab().save(QDir::tempPath() + QStringLiteral("/ui-progresso.png")));
    EXPECT_LE(shown.lblAndamento->sizeHint().width(), shown.lblAndamento->width());
}

}  // namespace
