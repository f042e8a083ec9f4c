// Answers lost on the way and desktops gone: a desktop whose connection to the
// server falls right after a commit reached it (cut through a relay between
// it and the server) reads what the database holds and tells and acts from
// that (a concluded sale ends as concluded, Esc deletes nothing of it, a
// stored settlement is told settled, a stored deletion deleted); a sale left
// unconcluded by a desktop that died leaves no title and is listed, and
// deleted, as not concluded, while one another desktop is still entering is
// left alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <memory>

#include "core/DocumentEntry.h"
#include "core/Globals.h"
#include "core/UDM.h"
#include "finance/UContasAReceber.h"
#include "forms/ParcelasPanel.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "sales/UConsultaVendas.h"
#include "sales/UNovaVenda.h"
#include "tests/sales/DocumentConsultFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TcpRelay.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestDatabase.h"

namespace {

using testdb::lines;

const QString kVendaRealizada = QStringLiteral("Venda Realizada com Sucesso !");
const QString kRecibo = QStringLiteral("Você deseja imprimir o recibo?");
const QString kNaoConcluida = QStringLiteral("NÃO CONCLUÍDA");
const QString kRestoGerado = QStringLiteral(
    "Valor pago parcialmente, será gerada uma nova parcela com o restante a ser pago!");
const QDate kHoje(2026, 12, 15);

// A sale being entered on `dm`'s connection, as the main window's new-sale
// button stores it, left in edit for the sale window.
qint64 iniciarVenda(TDM& dm) {
    ClientDataset& venda = *dm.TBVENDA;
    if (!venda.Active())
        venda.Open();
    const qint64 codigo = appendWithNewCode(venda, [](ClientDataset& row) {
        row.FieldByName("TIPO").setAsString(QStringLiteral("À VISTA"));
        row.FieldByName("DATA").setAsDate(kHoje);
        markBeingEntered(row);
    });
    venda.Locate("CODIGO", codigo);
    venda.Edit();
    return codigo;
}

// The commit confirmed by the server next is lost on the way back (and, with
// `serverGone`, the server stays out of reach until the test brings it back).
class LostAnswer : public CutAtTheNextCommit {
  public:
    LostAnswer(TcpRelay& relay, bool serverGone)
        : CutAtTheNextCommit(relay, Answer::Lost, serverGone ? Server::Gone : Server::Reachable) {}
};

// The commit reaches the server and its answer the desktop; the network falls
// right after, and the server stays out of reach until the test brings it back.
class NetworkFallsAfterTheCommit : public CutAtTheNextCommit {
  public:
    explicit NetworkFallsAfterTheCommit(TcpRelay& relay)
        : CutAtTheNextCommit(relay, Answer::Received, Server::Gone) {}
};

// One desktop on a server database, its connection through a relay; the
// consults' rows of DocumentConsultFixture, today 15/12/2026.
class ThroughARelay : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TestDatabase::serverAvailable())
            GTEST_SKIP() << "VX_TEST_SERVER is not set";
        desktop_ = std::make_unique<testdb::ServerDesktop>();
        relay_ = std::make_unique<TcpRelay>(qEnvironmentVariable("VX_TEST_SERVER"));
        Connection& banco = *DM->SQLConnection1;
        banco.Close();
        banco.setDatabase(relay_->databaseString(desktop_->servidor.path));
        banco.Open();
        fillDocumentConsultData(banco);
    }
    void TearDown() override {
        delete FNovaVenda.data();
        LoginUsuario.clear();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    QStringList rows(const QString& sql) { return testdb::rows(banco(), sql); }

    // The sale window on a new sale of two chairs (product 1) for client 7,
    // paid in cash.
    TFNovaVenda& vendaDeDuasCadeiras() {
        venda_ = iniciarVenda(*DM);
        TFNovaVenda& janela = createForm(FNovaVenda, nullptr);
        janela.DBComboBox1->setCurrentText(QStringLiteral("À VISTA"));
        janela.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
        DM->TBVENDA->FieldByName("CLIENTE").setAsInteger(7);
        janela.btnNovoIten->click();
        DM->TBITENVENDA->FieldByName("PRODUTO").setAsInteger(1);
        janela.DBEdit13Exit();
        DM->TBITENVENDA->FieldByName("PRECO_UNIT").setAsFloat(500);
        DM->TBITENVENDA->FieldByName("QUANTIDADE").setAsFloat(2);
        janela.btnSalvarIten->click();
        return janela;
    }
    // What the sale's conclusion stores, once each.
    QStringList daVenda() {
        return rows(QStringLiteral("select 'estoque', ESTOQUEATUAL from TPRODUTO where CODIGO = 1 "
                                   "union all select 'saidas', count(*) from TMOVIMENTACAO where "
                                   "VENDA = %1 union all select 'caixa', count(*) from "
                                   "TMOV_CAIXA where DESCRICAO = 'VENDA %1' union all select "
                                   "'titulos', count(*) from TCONTREC where VENDA = %1 union all "
                                   "select CONCLUIDA, count(*) from TVENDAS where CODIGO = %1 "
                                   "group by CONCLUIDA")
                        .arg(venda_));
    }
    QStringList concluidaUmaVez() {
        return {"estoque|48", "saidas|1", "caixa|1", "titulos|1", "SIM|1"};
    }

    const FixedClock relogio_{QDateTime(kHoje, QTime(10, 0))};
    std::unique_ptr<testdb::ServerDesktop> desktop_;
    std::unique_ptr<TcpRelay> relay_;
    qint64 venda_ = 0;
};

}  // namespace

// The conclusion's commit reached the server and its answer was lost: the
// window reads the sale concluded and ends as after a success.
TEST_F(ThroughARelay, AConcludedSaleWhoseAnswerWasLostEndsAsConcluded) {
    TFNovaVenda& janela = vendaDeDuasCadeiras();
    SeamScript script;
    script.expectInformation(kVendaRealizada).expectConfirm(kImprimirComprovante, false);
    {
        LostAnswer perdida(*relay_, false);
        janela.triggerShortcut(QKeySequence(Qt::Key_F5));
    }
    script.verify();
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(lines(daVenda()), lines(concluidaUmaVez()));
}

// The answer was lost and the server could not be read either: the error is
// shown and the window stays. Once the server answers, Esc finds the sale
// concluded: it deletes nothing and the window ends as concluded; F5 would
// have stored nothing again.
TEST_F(ThroughARelay, EscAfterALostAnswerDeletesNothingOfAConcludedSale) {
    TFNovaVenda& janela = vendaDeDuasCadeiras();
    {
        SeamScript script;
        script.expectErrorContaining(QStringLiteral("confira se ela foi gravada"));
        LostAnswer perdida(*relay_, true);
        janela.triggerShortcut(QKeySequence(Qt::Key_F5));
        script.verify();
    }
    EXPECT_TRUE(janela.isVisible());
    relay_->listenAgain();

    SeamScript script;
    script.expectInformation(kVendaRealizada).expectConfirm(kImprimirComprovante, false);
    janela.triggerShortcut(QKeySequence(Qt::Key_Escape));
    script.verify();
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(lines(daVenda()), lines(concluidaUmaVez()));
}

// A settlement stored, its answer lost: told settled, posted once.
TEST_F(ThroughARelay, ASettlementStoredWhoseAnswerWasLostIsToldSettled) {
    TFConsultaVendas consulta(nullptr);
    consulta.show();
    ASSERT_TRUE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), 7));
    ASSERT_TRUE(consulta.TBPARCELA->Locate(QStringLiteral("CODIGO"), 11));
    consulta.QuitarParcela1Click();
    SeamScript script;
    script.expectInformation(kParcelaQuitada).expectConfirm(kRecibo, false);
    {
        LostAnswer perdida(*relay_, false);
        consulta.btnBaixarClick();
    }
    script.verify();
    EXPECT_EQ(lines(rows("select ESTADO, DATA_PAGAMENTO from TCONTREC where CODIGO = 11")),
              lines({"PAGO|15/12/2026"}));
    EXPECT_EQ(lines(rows("select count(*) from TMOV_CAIXA where DESCRICAO = '1ª PARCELA'")),
              lines({"1"}));
}

// A deletion stored, its answer lost: nothing said, the sale gone from the list.
TEST_F(ThroughARelay, ADeletionStoredWhoseAnswerWasLostIsDone) {
    TFConsultaVendas consulta(nullptr);
    consulta.show();
    ASSERT_TRUE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), 8));
    SeamScript script;
    script.expectConfirm(QStringLiteral("Você realmente deseja excluir o registro?"), true);
    {
        LostAnswer perdida(*relay_, false);
        consulta.btnExcluirClick();
    }
    script.verify();
    EXPECT_FALSE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), 8));
    EXPECT_EQ(lines(rows("select count(*) from TVENDAS where CODIGO = 8")), lines({"0"}));
}

// The network falls right after the conclusion's commit, whose answer came
// back: the sale is stored once and told concluded, with the note that the
// lists will be read again when the connection returns; they are, at the next
// statement that connects.
TEST_F(ThroughARelay, ASaleConcludedRightBeforeTheNetworkFellIsToldConcluded) {
    TFNovaVenda& janela = vendaDeDuasCadeiras();
    SeamScript script;
    script.expectInformation(kVendaRealizada + "\n\n" + DatabaseError::notReadAgainNote())
        .expectConfirm(kImprimirComprovante, false);
    {
        NetworkFallsAfterTheCommit queda(*relay_);
        janela.triggerShortcut(QKeySequence(Qt::Key_F5));
    }
    script.verify();
    EXPECT_FALSE(janela.isVisible());

    relay_->listenAgain();
    EXPECT_EQ(lines(daVenda()), lines(concluidaUmaVez()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(DM->TBVENDA->Locate(QStringLiteral("CODIGO"), venda_));
    EXPECT_EQ(DM->TBVENDA->FieldByName(QStringLiteral("CONCLUIDA")).AsString(), "SIM");
}

// A partial settlement in the sales consult, the network cut while "Valor
// pago parcialmente…" is on the screen (after the commit): told settled, the
// title paid, the rest a new title, the posting there; the consult's lists
// are read again once a statement connects again.
TEST_F(ThroughARelay, APartialSettlementCutAfterItsCommitIsToldSettled) {
    TFConsultaVendas consulta(nullptr);
    consulta.show();
    ASSERT_TRUE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), 7));
    ASSERT_TRUE(consulta.TBPARCELA->Locate(QStringLiteral("CODIGO"), 11));
    consulta.QuitarParcela1Click();
    consulta.txtValor->setText(QStringLiteral("60"));
    SeamScript script;
    script.expectInformation(kRestoGerado, [&] { relay_->cutConnections(); })
        .expectInformation(kParcelaQuitada + "\n\n" + DatabaseError::notReadAgainNote())
        .expectConfirm(kRecibo, false);
    consulta.btnBaixar->click();
    script.verify();

    EXPECT_EQ(lines(rows("select VALOR, ESTADO, DESCRICAO from TCONTREC where VENDA = 7 and "
                         "DESCRICAO = '1ª PARCELA' order by CODIGO")),
              lines({"60|PAGO|1ª PARCELA", "40|ABERTO|1ª PARCELA"}));
    EXPECT_EQ(lines(rows("select VALOR from TMOV_CAIXA where DESCRICAO = '1ª PARCELA'")),
              lines({"60"}));
    QCoreApplication::processEvents();
    QStringList parcelas;
    for (consulta.TBPARCELA->First(); !consulta.TBPARCELA->Eof(); consulta.TBPARCELA->Next())
        parcelas << consulta.TBPARCELA->FieldByName(QStringLiteral("VALOR")).AsString() + "|" +
                        consulta.TBPARCELA->FieldByName(QStringLiteral("ESTADO")).AsString();
    EXPECT_TRUE(parcelas.contains("60|PAGO")) << parcelas.join(", ").toStdString();
    EXPECT_TRUE(parcelas.contains("40|ABERTO")) << parcelas.join(", ").toStdString();
}

// The receivables window's settlement, the server gone right after its
// commit: told settled with the note, posted once.
TEST_F(ThroughARelay, ATitleSettledRightBeforeTheServerWentIsToldSettled) {
    TFContasAReceber janela(nullptr);
    janela.show();
    ASSERT_TRUE(janela.TBTitulos->Locate(QStringLiteral("CODIGO"), 11));
    janela.btnBaixarTitulo->click();
    SeamScript script;
    script.expectInformation("Título baixado!\n\n" + DatabaseError::notReadAgainNote())
        .expectConfirm(kRecibo, false);
    {
        NetworkFallsAfterTheCommit queda(*relay_);
        janela.btnBaixar->click();
    }
    script.verify();
    relay_->listenAgain();
    EXPECT_EQ(lines(rows("select ESTADO, DATA_PAGAMENTO from TCONTREC where CODIGO = 11")),
              lines({"PAGO|15/12/2026"}));
    EXPECT_EQ(lines(rows("select count(*) from TMOV_CAIXA where DESCRICAO = '1ª PARCELA'")),
              lines({"1"}));
}

// A deletion says nothing when it is done; cut right after its commit, the
// window that could not read its list again says so when the click ends.
TEST_F(ThroughARelay, ADeletionCutRightAfterItsCommitSaysTheListWasNotRead) {
    TFConsultaVendas consulta(nullptr);
    consulta.show();
    ASSERT_TRUE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), 8));
    SeamScript script;
    script.expectConfirm(QStringLiteral("Você realmente deseja excluir o registro?"), true)
        .expectInformation(DatabaseError::notReadAgainNote());
    {
        NetworkFallsAfterTheCommit queda(*relay_);
        consulta.btnExcluir->click();
    }
    script.verify();
    relay_->listenAgain();
    EXPECT_EQ(lines(rows("select count(*) from TVENDAS where CODIGO = 8")), lines({"0"}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), 8));
}

// A sale another desktop is still entering is listed as not concluded, out
// of the sums, and its deletion is refused; once that desktop is gone, the
// deletion removes it and gives no stock back (it moved none).
TEST_F(ThroughARelay, ASaleBeingEnteredElsewhereIsLeftAloneUntilItsDesktopIsGone) {
    auto outro = std::make_unique<TDM>();
    outro->SQLConnection1->setDatabase(desktop_->linha);
    outro->SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    outro->SQLConnection1->Open();
    const qint64 venda = iniciarVenda(*outro);
    outro->SQLConnection1->ExecuteDirect(
        QStringLiteral("insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, PRECO_UNIT, QUANTIDADE, "
                       "VALORSUBTOTAL) "
                       "values (900, %1, 1, 500, 3, 1500)")
            .arg(venda));
    outro->SQLConnection1->ExecuteDirect(
        QStringLiteral("update TVENDAS set VALOR_TOTAL = 1500 where CODIGO = %1").arg(venda));

    TFConsultaVendas consulta(nullptr);
    consulta.show();
    ASSERT_TRUE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), venda));
    EXPECT_EQ(consulta.TBLista->FieldByName(QStringLiteral("SITUACAO")).AsString(), kNaoConcluida);
    EXPECT_EQ(consulta.txtVendas->text(), "R$5.980,55");  // sales 7 and 8 alone
    const QStringList antes = rows("select CODIGO, ESTOQUEATUAL from TPRODUTO order by 1");
    {
        SeamScript script;
        script.expectConfirm(QStringLiteral("Você realmente deseja excluir o registro?"), true)
            .expectInformation(QStringLiteral("Esta venda ainda está sendo lançada em outro "
                                              "computador e não pode ser excluída!"));
        consulta.btnExcluirClick();
        script.verify();
    }
    EXPECT_TRUE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), venda));

    outro.reset();  // its desktop is gone
    ASSERT_TRUE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), venda));
    SeamScript script;
    script.expectConfirm(QStringLiteral("Você realmente deseja excluir o registro?"), true);
    consulta.btnExcluirClick();
    script.verify();
    EXPECT_FALSE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), venda));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from ITEN_VENDAS where VENDA = %1").arg(venda)),
              QStringList{"0"});
    EXPECT_EQ(rows("select CODIGO, ESTOQUEATUAL from TPRODUTO order by 1"), antes);
}

namespace {

// A desktop that dies in the middle of a sale: instalments generated, the
// window still open. Its folder holds the installation it works in.
VX_TEST_CHILD(vendaMorta) {
    setInstallDirForTests(args.at(0));
    InstallationSettings::forgetCurrentForTests();
    TDM dm;
    DM = &dm;
    dm.DataModuleCreate();
    fillDocumentConsultData(*dm.SQLConnection1);
    const FixedClock relogio{QDateTime(kHoje, QTime(10, 0))};
    SeamScript script;
    iniciarVenda(dm);
    TFNovaVenda& janela = createForm(FNovaVenda, nullptr);
    janela.show();
    dm.TBVENDA->FieldByName("CLIENTE").setAsInteger(7);
    janela.btnNovoIten->click();
    dm.TBITENVENDA->FieldByName("PRODUTO").setAsInteger(1);
    janela.DBEdit13Exit();
    dm.TBITENVENDA->FieldByName("PRECO_UNIT").setAsFloat(500);
    dm.TBITENVENDA->FieldByName("QUANTIDADE").setAsFloat(3);
    janela.btnSalvarIten->click();
    janela.DBComboBox1->setCurrentText(QStringLiteral("À PRAZO"));
    dm.TBVENDA->FieldByName("TIPO").setAsString(QStringLiteral("À PRAZO"));
    dm.TBVENDA->FieldByName("NR_PREST").setAsInteger(3);
    janela.parcelas->btnGerarParcelas->click();
    if (janela.parcelas->TBPARCELA->RecordCount() != 3)
        return 2;
    childReady();
    QTest::qWait(60000);
    return 1;  // killed before
}

}  // namespace

// The desktop died with the sale's window open: its three instalments were
// never stored (no receivable, no credit used), and the sale is listed as
// not concluded; its desktop being gone, the consult deletes it without
// giving stock back.
TEST(DesktopGone, ASaleLeftUnconcludedLeavesNoTitleAndCanBeRemovedFromTheConsult) {
    TempInstall install;
    testdb::copyMainDatabase(install.filePath("MERIVOX.GDB"));
    testdb::copyConfigDatabase(install.filePath("CONFIG.GDB"));
    install.writeText("ConfiguracoesMERIVOX.txt", install.filePath("MERIVOX.GDB"));
    {
        ChildProcess filho("vendaMorta", {install.dir()});
        ASSERT_TRUE(filho.waitUntilReady()) << filho.errors().toStdString();
        filho.kill();
        EXPECT_TRUE(filho.waitForEnd().killed);
    }
    const FixedClock relogio{QDateTime(kHoje, QTime(10, 0))};
    TDM dm;
    DM = &dm;
    dm.DataModuleCreate();
    LoginUsuario = QStringLiteral("ADMIN");
    Connection& banco = *dm.SQLConnection1;
    const qint64 venda =
        Query::scalarInt(banco, "select CODIGO from TVENDAS where CODIGO not in (6, 7, 8)");
    ASSERT_NE(venda, 0);
    EXPECT_EQ(
        testdb::rows(banco,
                     QStringLiteral("select count(*) from TCONTREC where VENDA = %1").arg(venda)),
        QStringList{"0"});
    {
        TFConsultaVendas consulta(nullptr);
        consulta.show();
        ASSERT_TRUE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), venda));
        EXPECT_EQ(consulta.TBLista->FieldByName(QStringLiteral("SITUACAO")).AsString(),
                  kNaoConcluida);
        SeamScript script;
        script.expectConfirm(QStringLiteral("Você realmente deseja excluir o registro?"), true);
        consulta.btnExcluirClick();
        script.verify();
        EXPECT_FALSE(consulta.TBLista->Locate(QStringLiteral("CODIGO"), venda));
    }
    EXPECT_EQ(testdb::rows(banco, "select ESTOQUEATUAL from TPRODUTO where CODIGO = 1"),
              QStringList{"50"});
    EXPECT_EQ(testdb::rows(banco, QStringLiteral("select count(*) from ITEN_VENDAS where VENDA = "
                                                 "%1")
                                      .arg(venda)),
              QStringList{"0"});
    LoginUsuario.clear();
    DM = nullptr;
}
