// The loading window and its loader thread: the 47 steps in order, the data
// they load, the single hand-over to the main window, and a failed step.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include "core/UCarregamento.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Controls.h"
#include "tests/app/LoginTestFixture.h"
#include "tests/support/SeamScript.h"

using namespace logintest;

namespace {

const QStringList kLegendas = {
    "CUSTO FIXO",
    "FORNECEDORES",
    "ADM IMOBILIZADO",
    "IMOBILIZADO",
    "SETORES",
    "ENCARGOS",
    "FUNCIONÁRIOS",
    "CLIENTES",
    "COMPRA MATÉRIA PRIMA",
    "ITEM COMPRA MAT. PRIMA",
    "GRUPOS",
    "SUBGRUPOS",
    "PRODUTOS",
    "ORDEM PRODUÇÃO",
    "ITEM ORD.PROD.",
    "MAT.ORD.PROD.",
    "ITEM MAT.PROD.",
    "FUNC.ORD.PROD.",
    "MOVIMENTAÇÕES NO ESTOQUE",
    "DADOS DA EMPRESA",
    "CENTROS DE CUSTOS",
    "PEDIDOS DE COMPRA",
    "ITENS DOS PEDIDOS DE COMPRAS",
    "ORÇAMENTOS",
    "MATÉRIAS PRIMAS",
    "ITENS DOS ORÇAMENTOS",
    "ITENS MAT. PROD.",
    "VENDAS",
    "ITENS DAS VENDAS",
    "BANCOS",
    "VENDEDORES",
    "CONTAS À RECEBER",
    "CONTAS À PAGAR",
    "MOV. MAT. PRIMA",
    "COMPRAS",
    "ITENS DAS COMPRAS",
    "MOVIMENTAÇÕES BANCÁRIAS",
    "CHEQUES",
    "PARÂMETROS",
    "CAIXAS MENSAIS",
    "CAIXAS DIÁRIOS",
    "TIPOS DE CONTAS",
    "TRANSPORTADORAS",
    "PROMISSÓRIAS",
    "DADOS DA VERSÃO",
    "CONTAS BANCÁRIAS",
    "MOVIMENTAÇÕES CAIXA",
};

const QList<int> kPosicoes = {2,  5,  6,  8,  9,  10, 12, 15, 16, 17, 18, 20, 30, 32, 32, 34,
                              34, 36, 38, 43, 44, 45, 46, 47, 48, 50, 52, 55, 62, 63, 64, 67,
                              68, 70, 75, 77, 79, 81, 82, 86, 90, 92, 94, 95, 96, 98, 100};

QStringList itens(const QListWidget& lista) {
    QStringList textos;
    for (int i = 0; i < lista.count(); ++i) textos << lista.item(i)->text();
    return textos;
}

// The data module on a copy of the template databases, as after a login, and
// the loading window shown modally through the seam.
class CarregandoSistemaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        login = abrirLogin();
        ASSERT_TRUE(login->loginDisponivel());
    }

    TFCarregandoSistema& abrirCarregamento() {
        TFCarregandoSistema& janela = createForm(FCarregandoSistema, login.get());
        // Every position and caption as the user-interface thread receives them.
        QObject::connect(janela.ProgressBar1, &QProgressBar::valueChanged, &janela,
                         [this](int valor) {
                             posicoes << valor;
                             EXPECT_EQ(QThread::currentThread(), qApp->thread());
                         });
        QObject::connect(
            janela.ListBox1->model(), &QAbstractItemModel::rowsInserted, &janela, [this, &janela] {
                legendasNaEntrega << janela.ListBox1->item(janela.ListBox1->count() - 1)->text();
            });
        return janela;
    }

    Instalacao instalacao;
    std::unique_ptr<TFLogin> login;
    QList<int> posicoes;
    QStringList legendasNaEntrega;
};

TEST_F(CarregandoSistemaTest, RunsTheStepsInOrderAndHandsOverToTheMainWindowOnce) {
    instalacao.executar("insert into TCLIENTE (CODIGO, NOME) values (1, 'CLIENTE UM')");
    instalacao.executar("insert into TCLIENTE (CODIGO, NOME) values (2, 'CLIENTE DOIS')");
    JanelaPrincipalContada principal;
    TFCarregandoSistema& janela = abrirCarregamento();
    EXPECT_EQ(janela.windowTitle(), "Carregando o Sistema...");
    EXPECT_EQ(janela.Label1->text(), "PROGRESSO");
    EXPECT_EQ(janela.Label2->text(), "DADOS CARREGADOS:");
    EXPECT_EQ(janela.Timer1->interval(), 500);
    EXPECT_TRUE(janela.Timer1->isActive());
    EXPECT_FALSE(janela.windowFlags() & Qt::WindowCloseButtonHint);

    SeamScript script;
    script.expectModal("TFCarregandoSistema", [&](QDialog&) {
        EXPECT_TRUE(esperarAte([&] { return !janela.isVisible(); }, 60000));
        janela.grab().save("/tmp/login/TFCarregandoSistema.png");
        // The timer keeps firing after the hand-over.
        esperar(1200);
    });
    script.expectModal("Form").expectEndProgram();
    showModal(janela);
    script.verify();

    EXPECT_EQ(principal.criacoes.loadAcquire(), 1);
    EXPECT_EQ(itens(*janela.ListBox1), kLegendas);
    EXPECT_EQ(legendasNaEntrega, kLegendas);
    EXPECT_EQ(janela.Label1->text(), "PROGRESSO 100%");
    EXPECT_EQ(janela.ProgressBar1->value(), 100);
    // Positions as the bar shows them (from 0, a repeated position does not move it).
    QList<int> esperadas;
    for (int posicao : kPosicoes)
        if (esperadas.isEmpty() || esperadas.last() != posicao)
            esperadas << posicao;
    EXPECT_EQ(posicoes, esperadas);

    // Every step's dataset is open with the table's rows, the empty ones too.
    for (const PassoCarregamento& passo : passosCarregamento())
        EXPECT_TRUE((DM->*passo.dataset)->Active())
            << (DM->*passo.dataset)->objectName().toStdString();
    EXPECT_EQ(DM->TBCLIENTE->RecordCount(), 2);
    ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 2));
    EXPECT_EQ(DM->TBCLIENTE->FieldByName("NOME").AsString(), "CLIENTE DOIS");
    EXPECT_TRUE(DM->TBVENDA->IsEmpty());
    EXPECT_EQ(DM->TBCONTA->RecordCount(), 4);
    // Left to their own windows.
    EXPECT_FALSE(DM->TBCONFIG->Active());
    EXPECT_FALSE(DM->TBIDIOMA->Active());
    EXPECT_FALSE(DM->TBCODIGOS->Active());
    EXPECT_FALSE(DM->TBTMP_ETI->Active());
}

// The loader marks the overdue titles before it reads them, so the loaded rows
// show the marking; a marking that fails (here the payables refuse every
// update) is left for the next start and the start-up goes on to the main
// window, with nothing shown to the person.
TEST_F(CarregandoSistemaTest, MarksOverdueTitlesBeforeReadingThemAndGoesOnWhenMarkingFails) {
    FixedClock relogio(QDate(2024, 3, 15));
    instalacao.executar(
        "insert into TCONTREC (CODIGO, DATA_VENCIMENTO, ESTADO) values (1, '2024-03-14', "
        "'ABERTO')");
    instalacao.executar(
        "insert into TCONTREC (CODIGO, DATA_VENCIMENTO, ESTADO) values (2, '2024-03-15', "
        "'ABERTO')");
    instalacao.executar(
        "insert into TCONTPAG (CODIGO, DATA_VENCIMENTO, ESTADO) values (1, '2024-03-14', "
        "'ABERTO')");
    instalacao.executar("create exception TITULO_BLOQUEADO 'titulo bloqueado'");
    instalacao.executar(
        "create trigger TCONTPAG_BLOQUEIO for TCONTPAG before update as "
        "begin exception TITULO_BLOQUEADO; end");
    JanelaPrincipalContada principal;
    TFCarregandoSistema& janela = abrirCarregamento();
    SeamScript script;
    script.expectModal("TFCarregandoSistema", [&](QDialog&) {
        EXPECT_TRUE(esperarAte([&] { return !janela.isVisible(); }, 60000));
    });
    script.expectModal("Form").expectEndProgram();
    showModal(janela);
    script.verify();
    EXPECT_EQ(principal.criacoes.loadAcquire(), 1);
    ASSERT_TRUE(DM->TBCONTREC->Locate("CODIGO", 1));
    EXPECT_EQ(DM->TBCONTREC->FieldByName("ESTADO").AsString(), "ATRASADO");
    ASSERT_TRUE(DM->TBCONTREC->Locate("CODIGO", 2));
    EXPECT_EQ(DM->TBCONTREC->FieldByName("ESTADO").AsString(), "ABERTO");
    ASSERT_TRUE(DM->TBCONTPAG->Locate("CODIGO", 1));
    EXPECT_EQ(DM->TBCONTPAG->FieldByName("ESTADO").AsString(), "ABERTO");
}

// A table that cannot be read stops the loader: the error is shown once and
// the program ends; no main window is made and nothing waits forever.
TEST_F(CarregandoSistemaTest, AStepThatFailsShowsTheErrorOnceAndEndsTheProgram) {
    instalacao.executar("drop table TCHEQUE");
    JanelaPrincipalContada principal;
    TFCarregandoSistema& janela = abrirCarregamento();
    SeamScript script;
    script.expectModal("TFCarregandoSistema", [&](QDialog&) {
        EXPECT_TRUE(esperarAte([&] { return !janela.isVisible(); }, 60000));
        esperar(1200);
    });
    script.expectErrorContaining("TCHEQUE").expectEndProgram();
    showModal(janela);
    script.verify();
    EXPECT_EQ(principal.criacoes.loadAcquire(), 0);
    EXPECT_EQ(itens(*janela.ListBox1), kLegendas.mid(0, 37));
    EXPECT_FALSE(janela.Timer1->isActive());
}

}  // namespace
